/*
 * Builds a day picker that draws its state from a TimeChoice and writes taps back to it, keeping
 * no choice of its own. A tap on a pill, a row or the tomorrow button calls selectDay or
 * selectSlot; the resulting changed signal runs refresh, which restyles the pills, rebuilds the
 * rows if the slots differ, marks the selected row and decides how to scroll. The slots and index
 * last drawn are kept so that refresh can tell what changed. Centring is postponed by one event
 * loop turn, because the selected row is taller and positions are valid only after layout.
 */
#include "editor/DaySlotPicker.h"

#include "editor/EditorCard.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

namespace {

using systemcolor::withOpacity;

constexpr int rowSpacing = 6;
constexpr int listPadding = 6;

// Twelve points either side of the text; the selected row twelve above and below, the others four.
QMargins rowPadding(bool selected) { return selected ? QMargins(12, 12, 12, 12) : QMargins(12, 4, 12, 4); }

// Adding the content to the row layout makes the holder its parent, so hiding the holder hides the
// content and its side margins together.
QWidget* padded(QWidget* content, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    row->addWidget(content);
    return holder;
}

} // namespace

// --- SlotRow ----------------------------------------------------------------------------

SlotRow::SlotRow(const QString& label, const AppTheme& theme, QWidget* parent)
    : QAbstractButton(parent)
    , m_theme(theme)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // The fixed vertical policy makes sizeHint decide the row height, while the width stretches to
    // the full list so that the area beside the text can be clicked too.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Both sizeHint and paintEvent take their font from here; if they used different fonts, the text
// would no longer fit the row measured for it.
QFont SlotRow::currentFont() const
{
    return m_selected ? fonts::rounded(24, QFont::Bold) : fonts::rounded(18, QFont::Normal);
}

void SlotRow::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // Font and padding both depend on the selection, so the layout has to ask for the size again;
    // a repaint alone would draw the large text in the small row's height.
    updateGeometry();
    update();
}

QSize SlotRow::sizeHint() const
{
    const QFontMetricsF metrics(currentFont());
    const QMargins pad = rowPadding(m_selected);
    // Rounds the text size up so that no fraction is cut off: an advance of 80.2 gives 81, plus 12
    // on each side makes a width of 105.
    return { qCeil(metrics.horizontalAdvance(text())) + pad.left() + pad.right(),
        qCeil(metrics.height()) + pad.top() + pad.bottom() };
}

void SlotRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = currentFont();
    const QFontMetricsF metrics(font);
    const QMargins pad = rowPadding(m_selected);
    // In a row 300 wide, text 76 wide gives a face of 100, which starts at x = 100. The face is
    // computed for unselected rows as well, since it also places their text.
    const qreal width = metrics.horizontalAdvance(text()) + pad.left() + pad.right();
    // The pill sits behind the text only, centred in the full row.
    const QRectF face((this->width() - width) / 2, 0, width, height());
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(m_theme.accent, 0.22));
        p.drawRoundedRect(face, 18, 18);
    }
    p.setFont(font);
    p.setPen(m_selected ? m_theme.accent : m_theme.foreground);
    p.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, text());
}

// --- DaySlotPicker -----------------------------------------------------------------------

DaySlotPicker::DaySlotPicker(TimeChoice& choice, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_choice(choice)
    , m_theme(theme)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* dayCard = new EditorCard(13, theme, this);
    auto* dayRow = new QHBoxLayout(dayCard);
    dayRow->setContentsMargins(3, 3, 3, 3);
    dayRow->setSpacing(6);
    for (const TimeChoice::DayOption& option : TimeChoice::dayOptions()) {
        auto* pill = new FaceButton(FaceButton::Face {}, dayCard);
        const int offset = option.offset;
        // The offset is captured by value because the loop variable is gone by the time the pill
        // is clicked.
        connect(pill, &FaceButton::clicked, this, [this, offset] { m_choice.selectDay(offset); });
        dayRow->addWidget(pill);
        m_pills << pill;
    }
    dayRow->addStretch(1);
    column->addWidget(padded(dayCard, this));

    // The empty state: nothing of the chosen length fits before the day ends.
    m_emptyCard = new EditorCard(20, theme, this);
    // Both cards have the same fixed height, so swapping the list for the empty state does not
    // move what lies below the picker.
    m_emptyCard->setFixedHeight(listHeight);
    auto* emptyColumn = new QVBoxLayout(m_emptyCard);
    emptyColumn->setSpacing(10);
    emptyColumn->addStretch(1);
    auto* moon = new QLabel(m_emptyCard);
    moon->setPixmap(
        Symbols::pixmap(QStringLiteral("moon.zzz"), withOpacity(theme.secondary, 0.5), 32, moon->devicePixelRatioF()));
    moon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(moon);
    //: Shown in the task editor when no block of the chosen length fits in the rest of the day
    emptyColumn->addWidget(new ClampedTextLabel(QCoreApplication::translate("SubDrawerView", "No slots left today"),
        fonts::rounded(15, QFont::DemiBold), theme.secondary, 1, Qt::AlignCenter, m_emptyCard));
    FaceButton::Face tomorrow;
    //: Button in the task editor's empty slot list: switch to tomorrow's slots
    tomorrow.text = QCoreApplication::translate("SubDrawerView", "Schedule for tomorrow \u2192");
    tomorrow.font = fonts::rounded(13, QFont::Medium);
    tomorrow.foreground = theme.accent;
    tomorrow.fill = Qt::transparent;
    m_tomorrowButton = new FaceButton(tomorrow, m_emptyCard);
    connect(m_tomorrowButton, &FaceButton::clicked, this, [this] { m_choice.selectDay(1); });
    emptyColumn->addWidget(m_tomorrowButton, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    m_emptyHolder = padded(m_emptyCard, this);
    column->addWidget(m_emptyHolder);

    m_listCard = new EditorCard(20, theme, this);
    m_listCard->setFixedHeight(listHeight);
    auto* listColumn = new QVBoxLayout(m_listCard);
    listColumn->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    m_rowsLayout = new QVBoxLayout(content);
    m_rowsLayout->setContentsMargins(0, listPadding, 0, listPadding);
    m_rowsLayout->setSpacing(rowSpacing);
    // The stretch stays last in the column and keeps a short list at the top; rebuildRows inserts
    // its rows in front of it.
    m_rowsLayout->addStretch(1);
    m_list = new ClearScrollArea(content, m_listCard);
    listColumn->addWidget(m_list);
    m_listHolder = padded(m_listCard, this);
    column->addWidget(m_listHolder);

    connect(&m_choice, &TimeChoice::changed, this, &DaySlotPicker::refresh);
    // This only sets a flag, which the next refresh consumes. A reset signalled before changed
    // therefore takes effect in that same refresh, while one signalled after it waits for the
    // following one.
    connect(&m_choice, &TimeChoice::slotListReset, this, [this] { m_resetPending = true; });
    refresh();
}

bool DaySlotPicker::isShowingEmptyState() const { return m_shownSlots.isEmpty(); }

// Brings all widgets in line with the time choice. The order matters: rows must exist before one
// is selected, and the previous slots and index must be compared before they are overwritten.
void DaySlotPicker::refresh()
{
    for (int i = 0; i < m_pills.size(); ++i) {
        // Pill i belongs to day option i, because the constructor created the pills in the order
        // of dayOptions.
        const bool selected = TimeChoice::dayOptions().at(i).offset == m_choice.selectedDayOffset();
        FaceButton::Face face;
        face.text = TimeChoice::dayOptions().at(i).label;
        face.font = fonts::rounded(13, selected ? QFont::Bold : QFont::Medium);
        face.foreground = selected ? QColor(Qt::white) : withOpacity(m_theme.foreground, 0.6);
        face.fill = selected ? m_theme.accent : QColor(Qt::transparent);
        face.corner = 10;
        face.insets = QMargins(16, 7, 16, 7);
        m_pills.at(i)->setFace(face);
    }

    const QList<TimeChoice::TimeSlot> offered = m_choice.availableSlots();
    // Has to be read before rebuildRows replaces m_shownSlots, or the change from empty to filled
    // would go unnoticed below.
    const bool wasEmpty = m_shownSlots.isEmpty();
    if (offered != m_shownSlots)
        rebuildRows(offered);
    // The holders, so that the hidden form takes no spacing either.
    m_emptyHolder->setVisible(offered.isEmpty());
    m_listHolder->setVisible(!offered.isEmpty());

    // An index outside the list highlights nothing.
    const qint64 index = m_choice.selectedTimeIndex();
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setSelected(i == index);

    // At most one kind of scrolling is chosen. A reset wins over centring and jumps to the top, a
    // list that just appeared is centred without animation, and a changed index in a list already
    // shown glides to its row. With none of these, the user's scroll position is left alone.
    if (m_resetPending) {
        m_resetPending = false;
        scrollTo(0, false);
    } else if (wasEmpty && !offered.isEmpty()) {
        // The list just came on screen.
        centreSelection(false);
    } else if (index != m_shownIndex) {
        centreSelection(true);
    }
    m_shownIndex = index;
}

// Makes row i show slot i for the whole list. Existing rows get new labels, missing ones are
// appended and surplus ones are dropped from the end, so a row never changes its index.
void DaySlotPicker::rebuildRows(const QList<TimeChoice::TimeSlot>& offered)
{
    m_shownSlots = offered;
    // Rows are reused; the tap of a row may still be on its way out of it.
    while (m_rows.size() > offered.size()) {
        SlotRow* row = m_rows.takeLast();
        row->hide();
        // Deletion waits for the event loop, since this code may be running inside the click of
        // that very row. Hiding it first takes it out of the layout at once.
        row->deleteLater();
    }
    for (int i = 0; i < offered.size(); ++i) {
        if (i < m_rows.size()) {
            m_rows.at(i)->setText(offered.at(i).label);
            // A new label can have another width, and setText on a button is not relied on to tell
            // the layout about it.
            m_rows.at(i)->updateGeometry();
            m_rows.at(i)->update();
            continue;
        }
        auto* row = new SlotRow(offered.at(i).label, m_theme, m_list->widget());
        // The captured index stays right when the row is reused for another slot, because rows are
        // added and removed at the end only.
        connect(row, &SlotRow::clicked, this, [this, i] { m_choice.selectSlot(i); });
        m_rowsLayout->insertWidget(i, row);
        m_rows << row;
    }
}

// An index without a row gives the current scroll value, so scrolling to the result changes
// nothing.
int DaySlotPicker::centredScrollValue(qint64 index) const
{
    if (index < 0 || index >= m_rows.size())
        return m_list->verticalScrollBar()->value();
    const QRect row = m_rows.at(index)->geometry();
    // A row centred at y = 400 in a viewport 275 high gives 400 - 137 = 263. Rows near the top
    // would give a negative value, which is raised to 0, and rows near the end are held at the
    // scroll bar's maximum.
    const int value = row.center().y() - m_list->viewport()->height() / 2;
    return qBound(0, value, m_list->verticalScrollBar()->maximum());
}

void DaySlotPicker::centreSelection(bool animated)
{
    // A selection outside the list scrolls nowhere.
    const qint64 index = m_choice.selectedTimeIndex();
    if (index < 0 || index >= m_rows.size())
        return;
    // Row heights change with the selection: scroll once the layout has settled.
    QTimer::singleShot(0, this, [this, animated] {
        // Forces any pending layout now, so that centredScrollValue reads the new geometry. The
        // index is read again because the selection or the list may have changed since the timer
        // was set.
        m_rowsLayout->activate();
        const qint64 current = m_choice.selectedTimeIndex();
        if (current >= 0 && current < m_rows.size())
            scrollTo(centredScrollValue(current), animated);
    });
}

void DaySlotPicker::scrollTo(int value, bool animated)
{
    // Ends a running glide first, or it would keep writing its own values over the new position.
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    QScrollBar* bar = m_list->verticalScrollBar();
    // While the picker is not visible there is nothing to watch, so the value is set directly even
    // if animation was asked for.
    if (!animated || !isVisible()) {
        bar->setValue(value);
        return;
    }
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(scrollAnimationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(bar->value());
    animation->setEndValue(value);
    m_scrollAnimation = animation;
    // The animation deletes itself when it ends or is stopped; m_scrollAnimation is a QPointer and
    // becomes null with it.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void DaySlotPicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centring done before the picker was shown may have used provisional sizes, so it is repeated
    // here without animation.
    centreSelection(false);
}
