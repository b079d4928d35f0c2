/*
 * Turns a list of timeline entries into row widgets and keeps those widgets across updates. A
 * rebuild moves the current rows into m_unclaimed; each entry then claims the row under its key or
 * gets a new one, and leftovers are retired. Without a host, rows go into this view's own layout,
 * a first batch at once and the rest by timer. With a host, only keys and gaps are prepared, and
 * hostedRow() makes rows on request. Task rows act through callbacks that carry the task's id to
 * the shared actions, the selection or the view's handlers.
 */
#include "drawer/TimelineSectionView.h"

#include "drawer/EntryRows.h"
#include "drawer/RowPanels.h"
#include "drawer/TaskSelection.h"
#include "drawer/TimelineActions.h"
#include "drawer/TimelineSymbols.h"
#include "platform/JsonCoding.h"
#include "platform/SettingsCatalog.h"

#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {
// taskRow() looks rows up by this text, so it must match the id that TimelineItem gives a task
// entry.
QString taskEntryID(const QUuid& id) { return QStringLiteral("task-") + json::uuidText(id); }
} // namespace

TimelineSectionView::TimelineSectionView(const TimelineEnvironment& env, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_theme(theme)
    , m_layout(new QVBoxLayout(this))
{
    registerTimelineSymbols();
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

TimelineSectionView::~TimelineSectionView() = default;

void TimelineSectionView::setEntries(const QList<TimelineItem>& entries)
{
    m_entries = entries;
    rebuild();
}

void TimelineSectionView::setEditMode(bool editMode)
{
    if (editMode == m_editMode)
        return;
    m_editMode = editMode;
    // Dropping the id alone is enough: task rows of the other mode fail reuse(), so a highlighted
    // row is replaced rather than kept.
    m_hoveredTaskID.reset();
    rebuild();
}

void TimelineSectionView::setSelection(TaskSelection* selection)
{
    if (selection == m_selection)
        return;
    // Without this, a selection that was swapped out would go on updating the rows.
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_selection = selection;
    if (selection)
        connect(selection, &TaskSelection::changed, this, [this] {
            // Placing comes first because it inserts into m_rows, which must not change during the
            // loop below. A row made later reads the selection when it is built or reused.
            placeAllRows();
            for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
                if (auto* taskRow = qobject_cast<TaskRow*>(it->widget.data()))
                    taskRow->setSelected(m_selection && m_selection->contains(taskRow->task().id));
        });
    rebuild();
}

void TimelineSectionView::setOnTaskTap(std::function<void(const Task&)> onTaskTap)
{
    m_onTaskTap = std::move(onTaskTap);
}

void TimelineSectionView::setOnNotes(std::function<void(const Task&)> onNotes) { m_onNotes = std::move(onNotes); }

TaskRow* TimelineSectionView::taskRow(const QUuid& id) const { return qobject_cast<TaskRow*>(row(taskEntryID(id))); }

// A lookup finishes any pending placement first, so the caller can't mistake a row still waiting
// for its turn for a missing one. With a host, null can also mean that the row has not been asked
// for.
QWidget* TimelineSectionView::row(const QString& entryID) const
{
    placeAllRows();
    const auto it = m_rows.constFind(entryID);
    return it == m_rows.cend() ? nullptr : it->widget.data();
}

QList<int> TimelineSectionView::gaps() const
{
    placeAllRows();
    return m_gaps;
}

void TimelineSectionView::retire(QWidget* widget)
{
    // Later, not now: the row may be running one of its own callbacks.
    widget->hide();
    // Detaching takes the widget out of the parent's children at once, though its deletion waits
    // for the event loop.
    widget->setParent(nullptr);
    widget->deleteLater();
}

void TimelineSectionView::setRowHost(QWidget* host)
{
    m_host = host;
    hide();
    rebuild();
}

void TimelineSectionView::rebuild()
{
    if (m_host) {
        rebuildHosted();
        return;
    }
    // Take the layout apart without deleting the rows it holds.
    while (QLayoutItem* item = m_layout->takeAt(0))
        delete item;
    // Rows placed by an unfinished pass are as reusable as the older ones.
    m_unclaimed.insert(std::exchange(m_rows, {}));
    // The copy counts, gaps and previous kind describe one walk over the entries, so they restart
    // together with m_next.
    m_seen.clear();
    m_gaps.clear();
    m_previousIsTask.reset();
    m_next = 0;
    placeRows(firstRows);
    scheduleMoreRows();
}

void TimelineSectionView::rebuildHosted()
{
    // Every row is let go; the host asks again for those in view.
    m_unclaimed.insert(std::exchange(m_rows, {}));
    m_seen.clear();
    m_gaps.clear();
    m_keys.clear();
    m_previousIsTask.reset();
    for (const TimelineItem& item : std::as_const(m_entries)) {
        const QString entryID = item.id();
        const int copy = m_seen[entryID]++;
        // The first copy keeps the plain id and later ones get a null character and a number: two
        // entries "a" become "a" and "a", null, "1". placeRowsHeld() builds keys the same way,
        // which lets rows survive a switch to a host.
        m_keys << (copy == 0 ? entryID : entryID + QChar(0) + QString::number(copy));
        const bool isTask = item.isTask();
        // A run of task, task, event gives 0, sameKindGap, kindChangeGap. Events and to-dos count
        // as the same kind.
        m_gaps << (!m_previousIsTask ? 0 : *m_previousIsTask == isTask ? sameKindGap : kindChangeGap);
        m_previousIsTask = isTask;
    }
    // Marks the walk as finished, so that no timed placement is scheduled for hosted rows.
    m_next = m_entries.size();
    emit hostedRowsChanged();
}

// Meant for use after setRowHost(), since only rebuildHosted() fills m_keys, one key per entry.
// Asking twice for an index returns the same widget while it exists.
QWidget* TimelineSectionView::hostedRow(qsizetype index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    const QString& id = m_keys.at(index);
    if (const auto it = m_rows.constFind(id); it != m_rows.cend() && it->widget)
        return it->widget;
    const TimelineItem& item = m_entries.at(index);
    Kept entry = m_unclaimed.take(id);
    // A row that can't take on the new content is retired before its replacement is made, as its
    // entry has already left m_unclaimed.
    if (!entry.widget || !reuse(entry, item)) {
        if (entry.widget)
            retire(entry.widget);
        entry = makeEntry(item);
    }
    m_rows.insert(id, entry);
    return entry.widget;
}

// With `keep`, the row moves to m_unclaimed, where hostedRow() can pick it up again; otherwise it
// is retired. False means the widget is in neither hash.
bool TimelineSectionView::releaseHostedRow(QWidget* widget, bool keep)
{
    for (QHash<QString, Kept>* rows : { &m_rows, &m_unclaimed })
        for (auto it = rows->begin(); it != rows->end(); ++it) {
            if (it->widget != widget)
                continue;
            if (keep) {
                if (rows == &m_rows) {
                    const QString key = it.key();
                    m_unclaimed.insert(key, rows->take(key));
                }
            } else {
                retire(widget);
                rows->erase(it);
            }
            // Returning at once matters: taking or erasing the entry has invalidated the iterator.
            return true;
        }
    return false;
}

void TimelineSectionView::retireUnclaimed()
{
    for (const Kept& gone : std::as_const(m_unclaimed))
        if (gone.widget)
            retire(gone.widget);
    m_unclaimed.clear();
    // Checked against the keys and not m_rows, because a hosted task may still be listed while its
    // row is out of view.
    if (m_hoveredTaskID && !m_keys.contains(taskEntryID(*m_hoveredTaskID)))
        m_hoveredTaskID.reset();
}

void TimelineSectionView::scheduleMoreRows()
{
    // The rest once the first rows are on screen, a few at a time; a pause
    // between lets the event loop map and paint the window first.
    if (m_next >= m_entries.size() || m_restScheduled || !isVisible())
        return;
    // The flag allows one pending timer at a time. A hidden view schedules nothing; showEvent()
    // starts the work again.
    m_restScheduled = true;
    QTimer::singleShot(restPauseMs, this, &TimelineSectionView::placeMoreRows);
}

void TimelineSectionView::placeMoreRows()
{
    // Cleared before the next call, which would otherwise see a timer as pending and stop the
    // chain.
    m_restScheduled = false;
    placeRows(m_next + rowsPerTurn);
    scheduleMoreRows();
}

void TimelineSectionView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleMoreRows();
}

void TimelineSectionView::placeAllRows() const
{
    // Hosted rows are made by the host's asking only.
    if (m_host)
        return;
    // Lookups are const to their callers, yet finishing the pending rows changes the view, hence
    // the cast.
    auto* self = const_cast<TimelineSectionView*>(this);
    if (m_next < m_entries.size() || !m_unclaimed.isEmpty())
        self->placeRows(m_entries.size());
}

void TimelineSectionView::placeRows(qsizetype until)
{
    // Showing a row in a shown list lays out the whole list and the views
    // around it at once; with the layout held, the rows of a pass are laid
    // out together once at its end instead of once per row.
    m_layout->setEnabled(false);
    placeRowsHeld(until);
    m_layout->setEnabled(true);
    // Walks up from this view and applies the pending layouts now, stopping at the window or at
    // the first ancestor that is hidden or has no layout.
    for (QWidget* w = this; w && w->isVisible() && w->layout(); w = w->parentWidget()) {
        w->layout()->activate();
        if (w->isWindow())
            break;
    }
    if (m_next < m_entries.size())
        return;
    // Every entry has its row: what no entry claimed goes.
    for (const Kept& gone : std::as_const(m_unclaimed))
        if (gone.widget)
            retire(gone.widget);
    m_unclaimed.clear();
    if (m_hoveredTaskID && !m_rows.contains(taskEntryID(*m_hoveredTaskID)))
        m_hoveredTaskID.reset();
}

void TimelineSectionView::placeRowsHeld(qsizetype until)
{
    // Rows that are only reused cost nothing; only new rows count against the limit.
    for (; m_next < m_entries.size(); ++m_next) {
        const TimelineItem& item = m_entries.at(m_next);
        // Two providers may publish one event id: each copy gets its own row.
        const QString entryID = item.id();
        const int copy = m_seen[entryID]++;
        const QString id = copy == 0 ? entryID : entryID + QChar(0) + QString::number(copy);
        Kept entry = m_unclaimed.take(id);
        QWidget* widget = entry.widget;
        const bool reused = widget && reuse(entry, item);
        // The limit is a position in the list. With `until` at 5 and reusable rows at 0 to 7, the
        // pass runs through all eight and stops at the first entry from 8 on that needs a new
        // widget.
        if (!reused && m_next >= until) {
            // Given back for the next pass.
            --m_seen[entryID];
            if (entry.widget)
                m_unclaimed.insert(id, entry);
            // Out of the layout, a row waits hidden until an entry claims it.
            for (const Kept& waiting : std::as_const(m_unclaimed))
                if (waiting.widget)
                    waiting.widget->hide();
            return;
        }
        if (!reused) {
            if (widget)
                retire(widget);
            entry = makeEntry(item);
        }

        const bool isTask = item.isTask();
        int gap = 0;
        if (m_previousIsTask) {
            gap = *m_previousIsTask == isTask ? sameKindGap : kindChangeGap;
            m_layout->addSpacing(gap);
        }
        m_gaps << gap;
        m_previousIsTask = isTask;
        m_layout->addWidget(entry.widget);
        // Needed for reused rows that were hidden while waiting and for new ones, which
        // setParent() leaves hidden.
        entry.widget->show();
        m_rows.insert(id, entry);
    }
}

// Decides whether a kept row can serve the item. Task rows are updated in place, so a true result
// has already changed the widget; event and to-do rows are kept only when their content is equal.
bool TimelineSectionView::reuse(const Kept& entry, const TimelineItem& item) const
{
    if (const Task* task = item.taskValue()) {
        // Tap behaviour and drop handlers are fixed when a row is built, so a row from the other
        // mode can't be converted.
        if (entry.editShape != m_editMode)
            return false;
        // The cast is unchecked and relies on task entries never sharing a key with another kind
        // of entry.
        auto* taskRow = static_cast<TaskRow*>(entry.widget.data());
        taskRow->setTask(*task);
        taskRow->setSelected(m_selection && m_selection->contains(task->id));
        return true;
    }
    if (const GoogleCalendarEvent* event = item.eventValue())
        return entry.event == *event;
    if (const NotionTodo* todo = item.todoValue())
        return entry.todo == *todo;
    return true;
}

// Stores the mode and a copy of the event or to-do beside the widget, as reuse() compares against
// them later.
TimelineSectionView::Kept TimelineSectionView::makeEntry(const TimelineItem& item)
{
    Kept entry;
    entry.widget = makeRow(item);
    entry.editShape = m_editMode;
    if (const GoogleCalendarEvent* event = item.eventValue())
        entry.event = *event;
    if (const NotionTodo* todo = item.todoValue())
        entry.todo = *todo;
    return entry;
}

bool TimelineSectionView::use24HourClock() const
{
    return m_env.defaults && settings::use24HourClock.read(*m_env.defaults);
}

QWidget* TimelineSectionView::makeRow(const TimelineItem& item)
{
    if (const Task* task = item.taskValue())
        return makeTaskRow(*task);
    QWidget* widget = nullptr;
    if (const GoogleCalendarEvent* event = item.eventValue()) {
        if (m_env.panels && m_env.panels->eventRow)
            widget = m_env.panels->eventRow(*event, m_theme);
        // A maker may be absent or return null; the built-in row stands in for both cases.
        if (!widget)
            widget = EntryRow::forEvent(*event, m_theme, use24HourClock());
    } else if (const NotionTodo* todo = item.todoValue()) {
        if (m_env.panels && m_env.panels->todoRow)
            widget = m_env.panels->todoRow(*todo, m_theme);
        if (!widget)
            widget = EntryRow::forTodo(*todo, m_theme, use24HourClock());
    }
    widget->setParent(rowParent());
    return widget;
}

// The callbacks capture the id and not the widget, so they look up the current row when they run.
// The actions pointer is copied in, so its object must outlive the rows.
TaskRow::Callbacks TimelineSectionView::callbacksFor(const Task& task)
{
    const QUuid id = task.id;
    TimelineActions* actions = m_env.actions;
    // The row holds a copy of its task; the tap hands over the row's
    // current copy, which the list refreshes on every change.
    TaskRow::Callbacks c;
    if (!m_editMode)
        c.onTap = [this, id] {
            if (TaskRow* r = taskRow(id); r && m_onTaskTap)
                m_onTaskTap(r->task());
        };
    else
        c.onTap = [] {};
    c.onSelect = [this, id] {
        if (m_selection)
            m_selection->toggle(id);
    };
    c.onComplete = [actions, id] {
        if (actions)
            actions->completeTask(id);
    };
    c.onDelete = [actions, id] {
        if (actions)
            actions->deleteTask(id);
    };
    // The names cross over here: the menu's snooze calls extendTask(), which counts from now,
    // while the strip's added time calls snoozeTask(), which counts from the block's end. For an
    // end of 10:00 at 9:50, 15 minutes give 10:05 here and 10:15 there.
    c.onSnooze = [actions, id](int minutes) {
        if (actions)
            actions->extendTask(id, minutes);
    };
    c.onNotes = [this, id] {
        if (TaskRow* r = taskRow(id); r && m_onNotes)
            m_onNotes(r->task());
    };
    c.onMoveToTomorrow = [actions, id] {
        if (actions)
            actions->moveToTomorrow(id);
    };
    c.onAddTime = [actions, id](int minutes) {
        if (actions)
            actions->snoozeTask(id, minutes);
    };
    c.onFinishEarly = [actions, id] {
        if (actions)
            actions->finishTaskNow(id);
    };
    c.onAssignList = [actions, id](const std::optional<QUuid>& listID) {
        if (actions)
            actions->assignList(id, listID);
    };
    return c;
}

TaskRow* TimelineSectionView::makeTaskRow(const Task& task)
{
    const bool selected = m_selection && m_selection->contains(task.id);
    auto* row = new TaskRow(task, m_theme, m_editMode, selected, callbacksFor(task), m_env, rowParent());
    // Drag and drop between rows exists in edit mode only.
    if (m_editMode) {
        const QUuid id = task.id;
        TaskRow::DropHandlers drop;
        drop.entered = [this, id] { setHovered(id); };
        // Whatever the hovered row is when the drag leaves, nothing is hovered then.
        drop.left = [this] { setHovered(std::nullopt); };
        drop.dropped = [this, id](const Task& dropped) {
            // A task dropped on itself is refused, as is a drop whose target row is gone or that
            // has no actions to carry it out.
            if (dropped.id == id)
                return false;
            TaskRow* target = taskRow(id);
            if (!target || !m_env.actions)
                return false;
            m_env.actions->moveTaskOnto(dropped, target->task());
            return true;
        };
        row->setDropHandlers(drop);
    }
    return row;
}

// Keeps at most one row highlighted by clearing the old one before lighting the new. Either row
// may be missing, for example when a host has released it, and is then skipped.
void TimelineSectionView::setHovered(const std::optional<QUuid>& id)
{
    if (id == m_hoveredTaskID)
        return;
    if (m_hoveredTaskID)
        if (TaskRow* old = taskRow(*m_hoveredTaskID))
            old->setDropHighlighted(false);
    m_hoveredTaskID = id;
    if (id)
        if (TaskRow* now = taskRow(*id))
            now->setDropHighlighted(true);
}
