/*
 * Applies the popover's edits to the task store. The session holds the edited title, colour and
 * notes beside a copy of what was last written. commitEdits(), saveNotes() and close() bring those
 * copies up to date, and close() compares against them to find what is still unsaved. These three
 * look the task up by its id first and write nothing once it is gone.
 */
#include "grid/geometry/QuickEdit.h"

#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "model/TaskRecurrence.h"

namespace {

// Only spaces and tabs count as blank, so a title holding another white-space character is kept.
// An empty text is blank too, since the loop never runs.
bool isBlank(const QString& text)
{
    for (QChar c : text)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

} // namespace

QuickEditSession::QuickEditSession(TaskManager& store, const Task& task)
    : m_store(store)
    , m_task(task)
    , m_title(task.title)
    , m_colorIndex(task.colorIndex)
    , m_notes(task.notes.value_or(QString()))
    , m_savedTitle(m_title)
    , m_savedColorIndex(m_colorIndex)
    , m_savedNotes(m_notes)
{
}

// The reference may point at the store's own record. A caller that still needs the values after
// writing to the store should take a copy.
const Task& QuickEditSession::liveTask() const
{
    const Task* t = m_store.task(m_task.id);
    return t ? *t : m_task;
}

bool QuickEditSession::taskStillExists() const { return m_store.task(m_task.id) != nullptr; }

void QuickEditSession::commitEdits(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    if (!taskStillExists())
        return;
    // A copy, because the values are still needed while the commit changes the stored task.
    const Task live = liveTask();
    // A blank title keeps the stored one; any other is stored as typed.
    const QString title = isBlank(m_title) ? live.title : m_title;
    const qint64 colorIndex = m_colorIndex;
    // Without a given time the stored one is written back, so a change of title or colour does not
    // move the block.
    const std::optional<QDateTime> newStart = start ? start : live.startTime;
    const std::optional<QDateTime> newEnd = end ? end : live.endTime;
    m_store.commitEdit(m_task.id, [&](Task& t) {
        t.title = title;
        t.colorIndex = colorIndex;
        t.startTime = newStart;
        t.endTime = newEnd;
    });
    m_savedTitle = m_title;
    m_savedColorIndex = m_colorIndex;
}

void QuickEditSession::shift(qint64 minutes)
{
    const Task& live = liveTask();
    if (!live.startTime || !live.endTime)
        return;
    // Both new times are worked out before the commit runs, so holding a reference is enough here.
    // 90 minutes adds 5400 seconds to each, and a negative count moves the block earlier. The
    // typed title and the colour are written along with them.
    commitEdits(live.startTime->addSecs(minutes * 60), live.endTime->addSecs(minutes * 60));
}

void QuickEditSession::moveToTomorrow() { m_store.moveToTomorrow(liveTask().id); }

bool QuickEditSession::toggleCompleted()
{
    if (!taskStillExists())
        return false;
    const Task live = liveTask();
    if (!live.isCompleted) {
        m_store.completeTask(live.id);
        return true;
    }
    m_store.commitTimeChange(live.id, false, live.startTime, live.endTime);
    return false;
}

void QuickEditSession::saveNotes()
{
    if (!taskStillExists())
        return;
    m_store.updateNotes(m_task.id, m_notes);
    m_savedNotes = m_notes;
}

// Goes through commitEdits(), so a title typed but not yet saved is stored together with the
// colour.
void QuickEditSession::selectColor(qint64 index)
{
    m_colorIndex = index;
    commitEdits();
}

void QuickEditSession::clearRepeat()
{
    if (taskStillExists())
        TaskRecurrence::of(m_store).setRecurrence(m_task.id, std::nullopt);
}

void QuickEditSession::setRepeat(RecurrenceRule::Frequency frequency)
{
    if (!taskStillExists())
        return;
    RecurrenceRule rule;
    rule.frequency = frequency;
    rule.interval = 1;
    TaskRecurrence::of(m_store).setRecurrence(m_task.id, rule);
}

void QuickEditSession::deleteTask() { m_store.removeTasks({ m_task.id }); }

void QuickEditSession::close()
{
    if (!taskStillExists())
        return;
    // A title left blank is dropped here, and the stored one stays. The two flags are kept apart
    // so that the commit sets only the edited field: after a change of colour alone, a title
    // changed elsewhere while the popover was open survives.
    const bool titleEdited = m_title != m_savedTitle && !isBlank(m_title);
    const bool colorEdited = m_colorIndex != m_savedColorIndex;
    if (titleEdited || colorEdited) {
        const QString title = m_title;
        const qint64 colorIndex = m_colorIndex;
        m_store.commitEdit(m_task.id, [&](Task& t) {
            if (titleEdited)
                t.title = title;
            if (colorEdited)
                t.colorIndex = colorIndex;
        });
        m_savedTitle = m_title;
        m_savedColorIndex = m_colorIndex;
    }
    if (m_notes != m_savedNotes)
        saveNotes();
}

QString QuickEditSession::timeRangeText(bool use24Hour) const
{
    const Task& live = liveTask();
    if (!live.startTime)
        //: Shown in place of a time range for a block with no start time
        return tr("Unscheduled");
    const QString start = formatClockTime(*live.startTime, use24Hour);
    if (!live.endTime)
        return start;
    return formatClockRange(*live.startTime, *live.endTime, use24Hour);
}
