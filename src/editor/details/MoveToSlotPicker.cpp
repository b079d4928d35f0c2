/*
 * Builds a fixed-size card that offers the free start times for one task, a day at a time. The
 * constructor lays out header, tab strip, empty state and slot list once; refresh then fills tabs
 * and rows from the store's free slots. Selecting a day changes one offset and runs refresh again.
 * A click on a slot row reports its start through the move callback and then calls the dismiss
 * callback. The task is held as a copy, so its length stays that of the moment the card was made.
 */
#include "editor/details/MoveToSlotPicker.h"

#include "model/Formatters.h"
#include "model/FreeSlots.h"
#include "model/TaskManager.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using systemcolor::withOpacity;

// Layout item positions in the card's column.
enum Row { topSpace = 0, header, tabs, divider, empty, list, bottomSpace };

// The locale is taken on the first call and kept for the rest of the run.
const DateFormat& dayTabFormatter()
{
    static const DateFormat formatter = DateFormat::withPattern(QStringLiteral("EEE d"), QLocale());
    return formatter;
}

// The widget stays in its layout, hidden and taking no room, until the event loop deletes it, so
// old and new items share the layout for a while.
void discard(QWidget* widget)
{
    // Not deleted at once: the click that led here may still be on its way out of it.
    widget->hide();
    widget->deleteLater();
}

} // namespace

MoveToSlotPicker::MoveToSlotPicker(TaskManager& store, const Task& task, const AppTheme& appTheme,
    std::function<void(const QDateTime&)> onMove, std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_task(task)
    , m_theme(appTheme)
    , m_onMove(std::move(onMove))
    , m_onDismiss(std::move(onDismiss))
{
    setFixedSize(cardWidth, cardHeight);
    // Mouse events the card does not handle stop here instead of travelling on to its parent.
    setAttribute(Qt::WA_NoMousePropagation);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The column's items must be added in the order of Row, from this stretch to the one at the
    // end, because rebuildList sets stretch factors by those positions.
    column->addStretch(0);

    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(18, 16, 18, 10);
    //: Title of the card that moves a block to a free time slot
    headerRow->addWidget(new ClampedTextLabel(tr("Move to"), fonts::system(18, QFont::Bold), m_theme.foreground, 1));
    headerRow->addStretch(1);
    FaceButton::Face close;
    close.symbol = QStringLiteral("xmark");
    close.symbolSize = 13;
    close.foreground = withOpacity(m_theme.foreground, 0.6);
    close.fill = withOpacity(m_theme.foreground, 0.08);
    close.insets = QMargins(6, 6, 6, 6);
    close.circle = true;
    m_closeButton = new FaceButton(close, this);
    //: Tooltip of the close button of the move-to card
    m_closeButton->setToolTip(tr("Close"));
    connect(m_closeButton, &FaceButton::clicked, this, [this] {
        // Calling an empty std::function throws, so either callback may be left out only because
        // of checks like this one.
        if (m_onDismiss)
            m_onDismiss();
    });
    headerRow->addWidget(m_closeButton);
    column->addLayout(headerRow);

    auto* tabStrip = new QWidget;
    m_tabRow = new QHBoxLayout(tabStrip);
    m_tabRow->setContentsMargins(18, 0, 18, 0);
    m_tabRow->setSpacing(6);
    m_tabRow->addStretch(1);
    m_tabArea = new ClearScrollArea(tabStrip, this);
    auto* tabHolder = new QWidget(this);
    auto* tabHolderLayout = new QVBoxLayout(tabHolder);
    tabHolderLayout->setContentsMargins(0, 0, 0, 10);
    tabHolderLayout->addWidget(m_tabArea);
    column->addWidget(tabHolder);

    column->addWidget(new HairlineDivider(withOpacity(m_theme.foreground, 0.2), this));

    m_empty = new QWidget(this);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(0, 30, 0, 30);
    emptyColumn->setSpacing(8);
    auto* emptyIcon = new QLabel(m_empty);
    emptyIcon->setPixmap(
        Symbols::pixmap(QStringLiteral("calendar.badge.exclamationmark"), withOpacity(m_theme.foreground, 0.3), 28));
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyIcon);
    //: Shown in the move-to card when the selected day has no free time for the block
    emptyColumn->addWidget(new ClampedTextLabel(tr("No available slots"), fonts::system(14, QFont::Normal),
        withOpacity(m_theme.foreground, 0.4), 1, Qt::AlignCenter));
    column->addWidget(m_empty);

    auto* listContent = new QWidget;
    m_body = new QVBoxLayout(listContent);
    m_body->setContentsMargins(18, 10, 18, 10);
    m_body->setSpacing(6);
    // Rows are inserted ahead of this stretch, so a day with a single slot shows it at the top.
    m_body->addStretch(1);
    m_list = new ClearScrollArea(listContent, this);
    column->addWidget(m_list);
    column->addStretch(0);

    // Comes last because it uses the tab row, the empty state, the list and the column's stretch
    // positions, which must all exist by then.
    refresh();
}

qint64 MoveToSlotPicker::durationMinutes(const Task& task)
{
    if (!task.startTime || !task.endTime)
        return 30;
    // The division drops part minutes, so 44 min 59 s counts as 44. An end at or before the start
    // gives zero or less and is raised to 15.
    return qMax<qint64>(15, task.startTime->msecsTo(*task.endTime) / 60000);
}

QList<QDateTime> MoveToSlotPicker::days() const
{
    // Calendar days from midnight: the logical day start does not shift them.
    const QDate today = m_store.clock().now().toLocalTime().date();
    QList<QDateTime> out;
    for (int offset = 0; offset < dayCount; ++offset) {
        const QDateTime start = today.addDays(offset).startOfDay();
        // startOfDay gives the first moment of the date, later than 00:00 where a clock change
        // skips midnight. A date without one is left out, so the list can be shorter than
        // dayCount.
        if (start.isValid())
            out << start;
    }
    return out;
}

QList<QDateTime> MoveToSlotPicker::freeSlots(int offset) const
{
    const QList<QDateTime> all = days();
    // Checked against the list itself, not dayCount; an offset outside it gives no slots, which
    // rebuildList shows as the empty state.
    if (offset < 0 || offset >= all.size())
        return {};
    return freeslots::findFreeSlots(m_store, durationMinutes(m_task), all.at(offset), m_task.id);
}

QString MoveToSlotPicker::dayLabel(const QDateTime& day, int offset) const
{
    if (offset == 0)
        //: Day tab in the "move block to a free slot" picker
        return tr("Today");
    if (offset == 1)
        //: Day tab in the "move block to a free slot" picker
        return tr("Tomorrow");
    return dayTabFormatter().format(day);
}

QString MoveToSlotPicker::slotLabel(const QDateTime& start) const
{
    const DateFormat& formatter = timeFormatter(settings::use24HourClock.read(m_store.defaults()));
    // Uses the same length as the search, so the label spans what was searched for: 45 minutes
    // adds 2700 s and turns 14:00 into 14:45. A task without a start or end shows 30 minutes.
    const QDateTime end = start.addSecs(durationMinutes(m_task) * 60);
    return formatter.format(start) + QStringLiteral(" \u2013 ") + formatter.format(end);
}

void MoveToSlotPicker::selectDay(int offset)
{
    // The range checks must precede at(), which needs a valid index. A disabled tab is refused
    // here too, so calling code cannot select a day that a click could not.
    if (offset < 0 || offset >= m_tabs.size() || offset == m_selectedDayOffset || !m_tabs.at(offset)->isEnabled())
        return;
    m_selectedDayOffset = offset;
    refresh();
}

void MoveToSlotPicker::refresh()
{
    rebuildTabs(days());
    rebuildList();
}

void MoveToSlotPicker::rebuildTabs(const QList<QDateTime>& all)
{
    for (FaceButton* tab : std::as_const(m_tabs))
        discard(tab);
    // The old tabs are only scheduled for deletion, so the list is emptied to keep selectDay and
    // dayTabs from reaching them.
    m_tabs.clear();
    for (int offset = 0; offset < all.size(); ++offset) {
        const bool selected = offset == m_selectedDayOffset;
        // One search per day; rebuildList then searches the selected day again, so a refresh costs
        // up to eight searches for seven days.
        const bool hasSlots = !freeSlots(offset).isEmpty();
        FaceButton::Face face;
        face.text = dayLabel(all.at(offset), offset);
        face.font = fonts::system(13, selected ? QFont::Bold : QFont::Medium);
        face.foreground = selected ? QColor(Qt::white)
            : hasSlots             ? m_theme.foreground
                                   : withOpacity(m_theme.foreground, 0.35);
        face.fill = selected ? m_theme.accent : withOpacity(m_theme.card, 0.6);
        face.corner = 10;
        face.insets = QMargins(12, 6, 12, 6);
        face.disabledOpacity = 1.0; // its dimmed title already says so
        auto* tab = new FaceButton(face);
        // The selected tab stays enabled even when its day is full, as can happen when the card
        // opens on offset 1.
        tab->setEnabled(selected || hasSlots);
        connect(tab, &FaceButton::clicked, this, [this, offset] { selectDay(offset); });
        // Inserting from position 0 puts the new tabs ahead of the discarded ones still in the
        // layout and of the closing stretch.
        m_tabRow->insertWidget(offset, tab);
        m_tabs << tab;
    }
    // Measured after the new tabs are in, so the area is as tall as the strip it holds.
    m_tabArea->setFixedHeight(m_tabArea->widget()->sizeHint().height());
}

void MoveToSlotPicker::rebuildList()
{
    for (FaceButton* row : std::as_const(m_rows))
        discard(row);
    m_rows.clear();
    const QList<QDateTime> starts = freeSlots(m_selectedDayOffset);
    const bool isEmpty = starts.isEmpty();
    m_empty->setVisible(isEmpty);
    m_list->setVisible(!isEmpty);
    // The cast holds because the constructor installs a QVBoxLayout on this widget.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The empty state keeps its natural height and the whole card sits in the middle.
    column->setStretch(topSpace, isEmpty ? 1 : 0);
    // With slots the list takes all the spare height; without any, the two outer stretches share
    // it equally.
    column->setStretch(list, isEmpty ? 0 : 1);
    column->setStretch(bottomSpace, isEmpty ? 1 : 0);

    FaceButton::Face face;
    face.symbol = QStringLiteral("clock");
    face.symbolSize = 13;
    face.symbolColor = m_theme.accent;
    face.font = fonts::system(14, QFont::Medium);
    face.foreground = m_theme.foreground;
    face.fill = withOpacity(m_theme.card, 0.5);
    face.corner = 10;
    face.insets = QMargins(14, 10, 14, 10);
    face.expands = true;
    face.trailingSymbol = QStringLiteral("arrow.right");
    face.trailingSymbolSize = 12;
    face.trailingColor = withOpacity(m_theme.foreground, 0.3);
    int index = 0;
    for (const QDateTime& start : starts) {
        face.text = slotLabel(start);
        auto* row = new FaceButton(face);
        // The start is captured by value, since the list it comes from is gone by the time of a
        // click.
        connect(row, &FaceButton::clicked, this, [this, start] {
            if (m_onMove)
                m_onMove(start);
            if (m_onDismiss)
                m_onDismiss();
        });
        m_body->insertWidget(index++, row);
        m_rows << row;
    }
}

// Goes by the rows rather than the visibility of m_empty, which Qt also reports as false while the
// card itself is not shown.
bool MoveToSlotPicker::isShowingEmptyState() const { return m_rows.isEmpty(); }

void MoveToSlotPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_theme.background);
    // The corners outside the curve are left unpainted, so what lies beneath shows there.
    p.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}
