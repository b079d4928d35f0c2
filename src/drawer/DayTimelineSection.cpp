#include "drawer/DayTimelineSection.h"

#include "drawer/RowParts.h"
#include "drawer/TaskSelection.h"
#include "drawer/TimelineMarkers.h"
#include "drawer/TimelineSectionView.h"
#include "model/Formatters.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The focus hours' block lies on a faint wash of the accent colour.
class FocusBlock : public QWidget {
public:
    FocusBlock(const QColor& accent, QWidget* parent)
        : QWidget(parent)
        , m_wash(accent)
    {
        m_wash.setAlphaF(0.06f);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_wash); }

private:
    QColor m_wash;
};

QWidget* padded(QWidget* child, const QMargins& margins, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->addWidget(child);
    return box;
}

} // namespace

DayTimelineSection::DayTimelineSection(
    const TimelineEnvironment& env, const AppTheme& theme, TaskSelection* selection, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_theme(theme)
    , m_selection(selection)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("DayTimelineSection"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void DayTimelineSection::setOnTaskTap(std::function<void(const Task&)> onTaskTap)
{
    m_onTaskTap = std::move(onTaskTap);
    for (TimelineSectionView* list : std::as_const(m_lists))
        list->setOnTaskTap(m_onTaskTap);
}

void DayTimelineSection::setOnNotes(std::function<void(const Task&)> onNotes)
{
    m_onNotes = std::move(onNotes);
    for (TimelineSectionView* list : std::as_const(m_lists))
        list->setOnNotes(m_onNotes);
}

void DayTimelineSection::setEditMode(bool editMode)
{
    m_editMode = editMode;
    for (TimelineSectionView* list : std::as_const(m_lists))
        list->setEditMode(editMode);
}

TimelineSectionView* DayTimelineSection::makeList(QWidget* parent)
{
    auto* list = new TimelineSectionView(m_env, m_theme, parent);
    list->setEditMode(m_editMode);
    list->setSelection(m_selection);
    list->setOnTaskTap(m_onTaskTap);
    list->setOnNotes(m_onNotes);
    m_lists << list;
    return list;
}

void DayTimelineSection::build(const Shape& shape)
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_lists.clear();
    m_topMarker = m_bottomMarker = nullptr;
    m_focusStart = m_focusEnd = nullptr;
    m_focusBlock = nullptr;
    m_emptyFocus = nullptr;

    const bool markers = shape.dayStartMinutes != 0;
    const QString dayStartLabel = formatTimeOfDay(shape.dayStartMinutes, shape.use24HourClock);
    if (markers) {
        m_topMarker = new DayResetMarker(dayStartLabel, m_theme);
        m_layout->addWidget(padded(m_topMarker, QMargins(16, 6, 16, 2), this));
    }
    if (!shape.focusHoursEnabled) {
        m_layout->addWidget(makeList(this));
    } else {
        m_layout->addWidget(makeList(this));
        m_focusStart
            = new FocusBoundaryBar(formatTimeOfDay(shape.focusHoursStart, shape.use24HourClock), true, m_theme, this);
        m_layout->addWidget(m_focusStart);
        m_focusBlock = new FocusBlock(m_theme.accent, this);
        auto* block = new QVBoxLayout(m_focusBlock);
        block->setContentsMargins(0, 0, 0, 0);
        block->setSpacing(0);
        block->addWidget(makeList(m_focusBlock));
        QColor dim = m_theme.secondary;
        dim.setAlphaF(0.5f);
        //: Shown in the focus-hours block of the day list when nothing is planned then
        m_emptyFocus
            = makeTextLabel(tr("No tasks during focus hours"), fonts::rounded(13, QFont::Medium), dim, m_focusBlock);
        m_emptyFocus->setAlignment(Qt::AlignCenter);
        m_emptyFocus->setContentsMargins(0, 20, 0, 20);
        block->addWidget(m_emptyFocus);
        m_layout->addWidget(m_focusBlock);
        m_focusEnd
            = new FocusBoundaryBar(formatTimeOfDay(shape.focusHoursEnd, shape.use24HourClock), false, m_theme, this);
        m_layout->addWidget(m_focusEnd);
        m_layout->addWidget(makeList(this));
    }
    if (markers) {
        m_bottomMarker = new DayResetMarker(dayStartLabel, m_theme);
        m_layout->addWidget(padded(m_bottomMarker, QMargins(16, 6, 16, 4), this));
    }
    m_shape = shape;
}

void DayTimelineSection::set(
    const QList<TimelineItem>& timeline, const daytimeline::FocusWindow& window, const Shape& shape)
{
    if (!m_shape || !(*m_shape == shape))
        build(shape);
    if (!shape.focusHoursEnabled) {
        m_lists.at(0)->setEntries(timeline);
        return;
    }
    const daytimeline::Slices slices = daytimeline::slice(timeline, window);
    m_lists.at(0)->setEntries(slices.before);
    m_lists.at(1)->setEntries(slices.inFocus);
    m_lists.at(2)->setEntries(slices.after);
    m_emptyFocus->setVisible(slices.inFocus.isEmpty());
}
