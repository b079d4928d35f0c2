#include "drawer/DayTimelineSection.h"

#include "drawer/RowParts.h"
#include "drawer/TaskSelection.h"
#include "drawer/TimelineMarkers.h"
#include "drawer/TimelineSectionView.h"
#include "model/Formatters.h"
#include "ui/Fonts.h"

#include <QAbstractListModel>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// The lines as a list model, for the row list to follow.
class DayTimelineSection::Rows : public QAbstractListModel {
public:
    const QList<Line>* lines = nullptr;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !lines ? 0 : int(lines->size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }

    void replace(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }
    void changedAll()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1));
    }
};

namespace {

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
    : LazyRowList(
        new Rows, [this](int row, QWidget*) { return lineWidget(row); }, parent)
    , m_env(env)
    , m_theme(theme)
    , m_selection(selection)
    , m_model(static_cast<Rows*>(model()))
{
    setObjectName(QStringLiteral("DayTimelineSection"));
    m_model->setParent(this);
    m_model->lines = &m_lines;
}

DayTimelineSection::~DayTimelineSection() = default;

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
    m_setting = true;
    for (TimelineSectionView* list : std::as_const(m_lists))
        list->setEditMode(editMode);
    m_setting = false;
    refreshLines();
}

TimelineSectionView* DayTimelineSection::makeList()
{
    auto* list = new TimelineSectionView(m_env, m_theme, this);
    list->setRowHost(viewport());
    list->setEditMode(m_editMode);
    list->setSelection(m_selection);
    list->setOnTaskTap(m_onTaskTap);
    list->setOnNotes(m_onNotes);
    connect(list, &TimelineSectionView::hostedRowsChanged, this, [this] {
        if (!m_setting)
            refreshLines();
    });
    m_lists << list;
    return list;
}

void DayTimelineSection::build(const Shape& shape)
{
    // Every row goes before the lists and markers it came from.
    m_model->replace([this] { m_lines.clear(); });
    for (TimelineSectionView* list : std::as_const(m_lists)) {
        list->retireUnclaimed();
        list->deleteLater();
    }
    for (QWidget* w : std::as_const(m_fixed)) {
        w->hide();
        w->deleteLater();
    }
    m_lists.clear();
    m_fixed.clear();
    m_topMarker = m_bottomMarker = nullptr;
    m_focusStart = m_focusEnd = nullptr;
    m_emptyFocus = nullptr;

    QWidget* host = viewport();
    const bool markers = shape.dayStartMinutes != 0;
    const QString dayStartLabel = formatTimeOfDay(shape.dayStartMinutes, shape.use24HourClock);
    if (markers) {
        m_topMarker = new DayResetMarker(dayStartLabel, m_theme);
        m_fixed << padded(m_topMarker, QMargins(16, 6, 16, 2), host);
    }
    makeList();
    if (shape.focusHoursEnabled) {
        m_focusStart
            = new FocusBoundaryBar(formatTimeOfDay(shape.focusHoursStart, shape.use24HourClock), true, m_theme, host);
        m_fixed << m_focusStart;
        makeList();
        QColor dim = m_theme.secondary;
        dim.setAlphaF(0.5f);
        //: Shown in the focus-hours block of the day list when nothing is planned then
        m_emptyFocus = makeTextLabel(tr("No tasks during focus hours"), fonts::rounded(13, QFont::Medium), dim, host);
        m_emptyFocus->setAlignment(Qt::AlignCenter);
        m_emptyFocus->setContentsMargins(0, 20, 0, 20);
        m_fixed << m_emptyFocus;
        m_focusEnd
            = new FocusBoundaryBar(formatTimeOfDay(shape.focusHoursEnd, shape.use24HourClock), false, m_theme, host);
        m_fixed << m_focusEnd;
        makeList();
    }
    if (markers) {
        m_bottomMarker = new DayResetMarker(dayStartLabel, m_theme);
        m_fixed << padded(m_bottomMarker, QMargins(16, 6, 16, 4), host);
    }
    // Shown by the list when their line comes into view.
    for (QWidget* w : std::as_const(m_fixed))
        w->hide();
    m_shape = shape;
}

void DayTimelineSection::set(
    const QList<TimelineItem>& timeline, const daytimeline::FocusWindow& window, const Shape& shape)
{
    if (!m_shape || !(*m_shape == shape))
        build(shape);
    m_setting = true;
    if (!shape.focusHoursEnabled) {
        m_lists.at(0)->setEntries(timeline);
    } else {
        const daytimeline::Slices slices = daytimeline::slice(timeline, window);
        m_lists.at(0)->setEntries(slices.before);
        m_lists.at(1)->setEntries(slices.inFocus);
        m_lists.at(2)->setEntries(slices.after);
    }
    m_setting = false;
    refreshLines();
}

void DayTimelineSection::refreshLines()
{
    if (!m_shape)
        return;
    QList<Line> lines;
    const auto addFixed = [&](QWidget* widget, bool inFocus) {
        if (widget)
            lines << Line { widget, -1, -1, inFocus, QString::number(quintptr(widget)) };
    };
    const auto addList = [&](int list, bool inFocus) {
        TimelineSectionView* view = m_lists.at(list);
        for (qsizetype i = 0; i < view->entries().size(); ++i)
            lines << Line { nullptr, list, i, inFocus, QString::number(list) + QLatin1Char(':') + view->rowKey(i) };
    };
    addFixed(m_topMarker ? m_topMarker->parentWidget() : nullptr, false);
    addList(0, false);
    if (m_lists.size() == 3) {
        addFixed(m_focusStart, false);
        addList(1, true);
        if (m_lists.at(1)->entries().isEmpty())
            addFixed(m_emptyFocus, true);
        addFixed(m_focusEnd, false);
        addList(2, false);
    }
    addFixed(m_bottomMarker ? m_bottomMarker->parentWidget() : nullptr, false);

    bool sameLines = lines.size() == m_lines.size();
    for (qsizetype i = 0; sameLines && i < lines.size(); ++i)
        sameLines = lines.at(i).key == m_lines.at(i).key;
    // Rows let go meanwhile are kept for the entries that stay.
    m_refreshing = true;
    if (sameLines) {
        // Same rows in the same places: each shown row is brought up to date.
        m_lines = lines;
        m_model->changedAll();
    } else {
        m_model->replace([&] { m_lines = lines; });
    }
    m_refreshing = false;
    for (TimelineSectionView* list : std::as_const(m_lists))
        list->retireUnclaimed();
    viewport()->update();
}

QWidget* DayTimelineSection::lineWidget(int row)
{
    const Line& line = m_lines.at(row);
    if (line.fixed)
        return line.fixed;
    return m_lists.at(line.list)->hostedRow(line.entry);
}

int DayTimelineSection::gapAbove(int row) const
{
    const Line& line = m_lines.at(row);
    return line.list < 0 ? 0 : m_lists.at(line.list)->gaps().value(line.entry);
}

bool DayTimelineSection::setsEstimate(int row) const
{
    // Markers are thinner than the rows they stand among.
    return m_lines.at(row).list >= 0;
}

void DayTimelineSection::releaseRow(QWidget* widget)
{
    if (m_fixed.contains(widget))
        return;
    for (TimelineSectionView* list : std::as_const(m_lists))
        if (list->releaseHostedRow(widget, m_refreshing))
            return;
    LazyRowList::releaseRow(widget);
}

void DayTimelineSection::paintBehindRows(QPainter& painter)
{
    // The focus hours' block lies on a faint wash of the accent colour.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (!m_lines.at(i).inFocus)
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    if (first < 0)
        return;
    const QRect top = rowRect(int(first));
    const QRect bottom = rowRect(int(last));
    QColor wash = m_theme.accent;
    wash.setAlphaF(0.06f);
    painter.fillRect(QRect(0, top.top(), viewport()->width(), bottom.bottom() - top.top() + 1), wash);
}

void DayTimelineSection::scrollContentsBy(int dx, int dy)
{
    LazyRowList::scrollContentsBy(dx, dy);
    // The wash moves with the rows.
    if (m_lists.size() == 3)
        viewport()->update();
}
