/*
 * Builds a strip of painted segments that scrolls sideways and keeps it in step with the list
 * store, the counts and the shared selection. A change of lists or counts runs rebuild(), which
 * discards every segment and makes new ones, while a change of selection only flips flags on the
 * existing segments so that the highlight can fade. A click writes the selection through select(),
 * and the segments react when that selection reports its change. Scrolling the selected segment
 * into view needs a finished layout, so it mostly waits for the next turn of the event loop.
 */
#include "panes/lists/TasksListTypeSwitch.h"

#include "model/Formatters.h"
#include "model/TaskListManager.h"
#include "panes/lists/ListPaneSymbols.h"
#include "panes/lists/logic/TaskListPaneState.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace {

// sizeHint() and paintEvent() of a segment both add up these widths; change them in one and the
// other must follow, or the content is cut off.
constexpr int rowSpacing = 2;
constexpr int sidePadding = 12;
constexpr int itemSpacing = 5;
constexpr int symbolSize = 12;

QFont titleFont() { return fonts::rounded(12, QFont::DemiBold); }
QFont badgeFont() { return fonts::monospaced(10, QFont::Bold); }
QFont emojiFont() { return fonts::system(12); }

// Wide badges: the count with 5 points each side.
int badgeWidth(qint64 count) { return QFontMetrics(badgeFont()).horizontalAdvance(QString::number(count)) + 10; }

// A vertical wheel scrolls the strip sideways.
class SideScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    // One notch of a common wheel is 120 units and moves the strip 60 pixels: a delta of (0, -120)
    // adds 60 to the scroll value, so the strip moves on to the right. A sideways delta wins over
    // a vertical one. The event is accepted even at either end, so the views around do not scroll
    // instead.
    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint delta = event->angleDelta();
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
        event->accept();
    }
};

// A one pixel line at x = 5 in a width of 11, which leaves five pixels free on both sides.
class SwitchSeparator : public QWidget {
public:
    SwitchSeparator(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(systemcolor::withOpacity(color, 0.15))
    {
        setFixedSize(11, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(5, 0, 1, 16), m_color); }

private:
    QColor m_color;
};

} // namespace

// --- Segment ----------------------------------------------------------------

SwitchSegment::SwitchSegment(const Look& look, const TasksListSelection& value, const AppTheme& theme, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_value(value)
    , m_theme(theme)
{
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // Holds the segment at its sizeHint(), so a wide strip does not stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // paintEvent() draws the title from the look; the button's own text and accessible name are
    // set for those who query the widget.
    setText(look.title);
    setAccessibleName(look.title);
}

// Replaces what is drawn but not the value the segment stands for. Title, icon and count all enter
// sizeHint(), so the layout must be told as well as the painter.
void SwitchSegment::setLook(const Look& look)
{
    if (look == m_look)
        return;
    m_look = look;
    setText(look.title);
    setAccessibleName(look.title);
    updateGeometry();
    update();
}

// Text and icon colours follow m_selected at once; just the background fades. A call with the
// current state returns early and lets a running fade finish.
void SwitchSegment::setSelected(bool selected, bool animate)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // Two running fades would both write m_highlight. Stopping the old one also disposes of it,
    // since it was started with DeleteWhenStopped.
    if (m_fade)
        m_fade->stop();
    const qreal target = selected ? 1.0 : 0.0;
    if (!animate) {
        m_highlight = target;
        update();
        return;
    }
    auto* fade = new QVariantAnimation(this);
    // Starts from the present strength, not from 0 or 1, so a fade reversed at 0.4 goes back from
    // 0.4 without a jump.
    fade->setStartValue(m_highlight);
    fade->setEndValue(target);
    fade->setDuration(animationMs);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_highlight = v.toReal();
        update();
    });
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// Adds the parts in the order paintEvent() draws them. A title 40 wide with a symbol needs 24 + 40
// + 17 = 81; a badge whose digits take 12 adds 22 + 5, giving 108.
QSize SwitchSegment::sizeHint() const
{
    int width = 2 * sidePadding + QFontMetrics(titleFont()).horizontalAdvance(m_look.title);
    if (!m_look.emoji.isEmpty())
        width += QFontMetrics(emojiFont()).horizontalAdvance(m_look.emoji) + itemSpacing;
    else if (!m_look.symbol.isEmpty())
        width += symbolSize + itemSpacing;
    if (m_look.count)
        width += badgeWidth(*m_look.count) + itemSpacing;
    return { width, height };
}

void SwitchSegment::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    // Tested on the fade value, not on m_selected, so the background stays while a deselected
    // segment fades out. Half way through, its opacity is 0.075.
    if (m_highlight > 0) {
        QPainterPath shape;
        shape.addRoundedRect(bounds, 8, 8);
        p.fillPath(shape, systemcolor::withOpacity(m_look.tint, 0.15 * m_highlight));
    }
    // x is the left edge of the next part; each part moves it on by its own width plus the
    // spacing, and a part left out takes no room.
    qreal x = sidePadding;
    const qreal mid = bounds.height() / 2;
    if (!m_look.emoji.isEmpty()) {
        p.setFont(emojiFont());
        p.setPen(m_theme.foreground);
        const int w = QFontMetrics(emojiFont()).horizontalAdvance(m_look.emoji);
        p.drawText(QRectF(x, 0, w, bounds.height()), Qt::AlignCenter, m_look.emoji);
        x += w + itemSpacing;
    } else if (!m_look.symbol.isEmpty()) {
        const QColor color = m_selected ? m_look.tint : m_theme.secondary;
        p.drawPixmap(QRectF(x, mid - symbolSize / 2.0, symbolSize, symbolSize).toRect(),
            Symbols::pixmap(m_look.symbol, color, symbolSize, devicePixelRatioF()));
        x += symbolSize + itemSpacing;
    }
    p.setFont(titleFont());
    p.setPen(m_selected ? m_theme.foreground : m_theme.secondary);
    const int titleWidth = QFontMetrics(titleFont()).horizontalAdvance(m_look.title);
    p.drawText(QRectF(x, 0, titleWidth, bounds.height()), Qt::AlignVCenter | Qt::AlignLeft, m_look.title);
    x += titleWidth + itemSpacing;
    if (m_look.count) {
        const QString digits = QString::number(*m_look.count);
        // At a height of 28 the badge runs from 6.5 to 21.5; a corner radius of half its height
        // makes the ends round.
        const QRectF badge(x, mid - 7.5, badgeWidth(*m_look.count), 15);
        QPainterPath capsule;
        capsule.addRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        p.fillPath(capsule, systemcolor::withOpacity(m_selected ? m_look.tint : m_theme.secondary, 0.15));
        p.setFont(badgeFont());
        p.setPen(m_selected ? m_look.tint : systemcolor::withOpacity(m_theme.secondary, 0.8));
        p.drawText(badge, Qt::AlignCenter, digits);
    }
}

// --- Switch -----------------------------------------------------------------

TasksListTypeSwitch::TasksListTypeSwitch(TaskPaneSelection& selection, const AppTheme& appTheme,
    TaskListManager& listManager, SmartListCounts& counts, QWidget* parent)
    : QWidget(parent)
    , m_selection(selection)
    , m_theme(appTheme)
    , m_lists(listManager)
    , m_counts(counts)
{
    registerListPaneSymbols();
    setObjectName(QStringLiteral("TasksListTypeSwitch"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new SideScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    QPalette clear = m_scroll->palette();
    // Palette and fill flags of scroll area, viewport and row must all be cleared, or one of them
    // paints over the background behind the strip.
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    m_scroll->setPalette(clear);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_row = new QWidget;
    m_layout = new QHBoxLayout(m_row);
    // The right margin keeps the last segment off the edge when scrolled to the end; on the left a
    // segment's own padding does.
    m_layout->setContentsMargins(0, 0, sidePadding, 0);
    m_layout->setSpacing(rowSpacing);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_scroll->setWidget(m_row);
    // setWidget() turns the content's background filling on.
    m_row->setAutoFillBackground(false);
    outer->addWidget(m_scroll);
    setFixedHeight(SwitchSegment::height + 8);

    // Lists and counts can change which segments exist or how wide they are, hence the full
    // rebuild; the selection changes neither.
    connect(&m_lists, &TaskListManager::listsChanged, this, &TasksListTypeSwitch::rebuild);
    connect(&m_counts, &SmartListCounts::smartChanged, this, &TasksListTypeSwitch::rebuild);
    connect(&m_counts, &SmartListCounts::customChanged, this, &TasksListTypeSwitch::rebuild);
    connect(&m_selection, &TaskPaneSelection::changed, this, &TasksListTypeSwitch::selectionChanged);
    rebuild();
}

void TasksListTypeSwitch::select(const TasksListSelection& value) { m_selection.set(value); }

// These pointers hold until the next rebuild(), which schedules the widgets for deletion.
QList<SwitchSegment*> TasksListTypeSwitch::segments() const { return m_segments; }

// Null when no segment stands for the value, as for the ID of a list that no longer exists.
SwitchSegment* TasksListTypeSwitch::segment(const TasksListSelection& value) const
{
    for (SwitchSegment* s : m_segments)
        if (s->value() == value)
            return s;
    return nullptr;
}

// With four smart lists and two user lists the positions are 1, 5 and 8.
QList<int> TasksListTypeSwitch::separatorPositions() const { return m_separators; }

QSize TasksListTypeSwitch::sizeHint() const { return { m_row->sizeHint().width(), SwitchSegment::height + 8 }; }

// The count is set even at zero, so a smart list shows a 0 badge where a user list shows none.
SwitchSegment::Look TasksListTypeSwitch::smartLook(SmartList list) const
{
    return { {}, listpane::smartSymbol(list), m_theme.accent, list.title(), m_counts.smart().value(list, 0) };
}

// A colour index without a palette entry falls back to the accent colour.
SwitchSegment::Look TasksListTypeSwitch::listLook(const TaskList& list) const
{
    const qint64 count = m_counts.custom().value(list.id, 0);
    return { list.emoji, {}, paletteColor(list.colorIndex).value_or(m_theme.accent), list.name,
        count >= 1 ? std::optional<qint64>(count) : std::nullopt };
}

void TasksListTypeSwitch::addSegment(const SwitchSegment::Look& look, const TasksListSelection& value)
{
    auto* segment = new SwitchSegment(look, value, m_theme, m_row);
    // Set without a fade, or each change of a count would replay the highlight.
    segment->setSelected(m_selection.value() == value, false);
    connect(segment, &QAbstractButton::clicked, this, [this, value] { select(value); });
    m_layout->addWidget(segment);
    // Shown now, not a turn later as a layout would: the row's size counts it at once.
    segment->show();
    m_segments << segment;
}

void TasksListTypeSwitch::addSeparator()
{
    auto* separator = new SwitchSeparator(m_theme.secondary, m_row);
    m_layout->addWidget(separator);
    separator->show();
    // Counts the segments added so far, so the separator has to be added in its place in the
    // strip.
    m_separators << int(m_segments.size());
}

void TasksListTypeSwitch::rebuild()
{
    // Cheap enough to make anew: a handful of painted buttons.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The widget is hidden at once but deleted later: rebuild() may be running inside a
            // signal of that very segment. The layout item does not own the widget and is deleted
            // separately.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Cleared before the new segments come, so lookups and selectionChanged() do not reach widgets
    // awaiting deletion.
    m_segments.clear();
    m_separators.clear();

    //: Task-pane switch: the main timeline of blocks
    addSegment({ {}, {}, m_theme.accent, tr("Tasks"), std::nullopt }, TasksListSelection::Kind::tasks);
    addSeparator();
    for (SmartList list : SmartList::allCases())
        addSegment(smartLook(list), TasksListSelection::smart(list));
    addSeparator();
    const QList<TaskList> lists = TaskListManager::sortedLists(m_lists.lists());
    //: Task-pane switch: the user's custom task lists
    addSegment({ {}, QStringLiteral("folder"), m_theme.accent, tr("Lists"),
                   lists.isEmpty() ? std::nullopt : std::optional<qint64>(lists.size()) },
        TasksListSelection::Kind::lists);
    for (const TaskList& list : lists)
        addSegment(listLook(list), TasksListSelection::custom(list.id));
    addSeparator();
    //: Task-pane switch: reusable routine templates
    addSegment({ {}, {}, m_theme.accent, tr("Templates"), std::nullopt }, TasksListSelection::Kind::templates);
    m_row->adjustSize();
    revealSelectedLater();
}

void TasksListTypeSwitch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    revealSelectedLater();
}

// A narrower strip can push the selected segment out of view.
void TasksListTypeSwitch::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    revealSelectedLater();
}

// Several rebuilds and resizes in one turn lead to a single scroll. The timer is bound to this
// widget and does not fire once it is destroyed.
void TasksListTypeSwitch::revealSelectedLater()
{
    if (m_revealPending)
        return;
    m_revealPending = true;
    QTimer::singleShot(0, this, [this] {
        m_revealPending = false;
        revealSelected();
    });
}

void TasksListTypeSwitch::revealSelected()
{
    // New segments have no position until the layout has run; without this the scroll would aim at
    // stale geometry.
    m_layout->activate();
    m_row->adjustSize();
    for (SwitchSegment* s : std::as_const(m_segments))
        if (s->isSelected())
            m_scroll->ensureWidgetVisible(s, 24, 0);
}

void TasksListTypeSwitch::selectionChanged()
{
    // Unchanged segments return early, so just those that lose or gain the selection repaint. A
    // hidden strip takes the new state without a fade.
    for (SwitchSegment* s : std::as_const(m_segments))
        s->setSelected(s->value() == m_selection.value(), isVisible());
    // A pane picked elsewhere (a new list, the way back) scrolls into view.
    revealSelected();
}
