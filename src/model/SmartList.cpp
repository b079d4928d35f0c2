/*
 * Sorts tasks into four built-in lists by time and completion, and keeps live counts of them. A
 * context fixes the current moment and the bounds of the logical day, so that one pass judges all
 * tasks against the same instant. Membership can be worked out from the tasks themselves or from
 * the store's day index in UTC milliseconds, and the two paths must keep the same rules. The
 * counter recounts when tasks or lists change and on a timer, and announces only the counts that
 * differ from the last ones.
 */
#include "model/SmartList.h"

#include "model/BlockClock.h"
#include "model/DayIndex.h"
#include "model/TaskListManager.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"

#include <algorithm>
#include <vector>

// --- SmartListContext --------------------------------------------------------

SmartListContext::SmartListContext(const QDateTime& moment, qint64 dayStartMinutes)
    : now(moment)
{
    const qint64 minutes = logicalday::clampMinutes(dayStartMinutes);
    // Before the day's start hour the logical day is still yesterday's. With a start of 240
    // minutes, 02:00 on the 10th comes before the candidate, 04:00 on the 10th, so the day began
    // at 04:00 on the 9th.
    const QDateTime candidate = moment.toLocalTime().date().startOfDay().addSecs(minutes * 60);
    if (moment >= candidate) {
        dayStart = candidate;
    } else {
        // Calendar arithmetic keeps the wall-clock time across a DST change.
        const QDateTime previous = candidate.addDays(-1);
        dayStart = previous.isValid() ? previous : candidate;
    }
    dayEnd = dayStart.addSecs(86400);
}

// --- SmartList ---------------------------------------------------------------

namespace {

// The time a task is filed and sorted under. A task without a start time falls back to its
// creation time, so an unscheduled one made today belongs to Today.
QDateTime anchorOf(const Task& t) { return t.startTime.value_or(t.createdAt); }

} // namespace

const QList<SmartList>& SmartList::allCases()
{
    static const QList<SmartList> all { today, upcoming, overdue, completed };
    return all;
}

// These words are untranslated because `fromRawValue` compares against them; after a change, text
// holding the old word no longer parses.
QString SmartList::rawValue() const
{
    switch (m_case) {
    case today:
        return QStringLiteral("today");
    case upcoming:
        return QStringLiteral("upcoming");
    case overdue:
        return QStringLiteral("overdue");
    case completed:
        return QStringLiteral("completed");
    }
    return {};
}

// The match is exact and case-sensitive. Unknown text gives nothing, not a default list.
std::optional<SmartList> SmartList::fromRawValue(QStringView raw)
{
    for (SmartList list : allCases())
        if (raw == list.rawValue())
            return list;
    return std::nullopt;
}

QString SmartList::title() const
{
    switch (m_case) {
    case today:
        //: Smart task list: blocks scheduled for today
        return tr("Today");
    case upcoming:
        //: Smart task list: blocks scheduled after today
        return tr("Upcoming");
    case overdue:
        //: Smart task list: blocks past their due date
        return tr("Overdue");
    case completed:
        //: Smart task list: finished blocks
        return tr("Completed");
    }
    return {};
}

QString SmartList::emptyMessage() const
{
    switch (m_case) {
    case today:
        //: Empty state for the Today smart list
        return tr("Nothing scheduled for today yet.");
    case upcoming:
        //: Empty state for the Upcoming smart list
        return tr("No blocks scheduled beyond today.");
    case overdue:
        //: Empty state for the Overdue smart list
        return tr("Nothing past its due date. All clear.");
    case completed:
        //: Empty state for the Completed smart list
        return tr("No completed tasks yet.");
    }
    return {};
}

// The lists are not exclusive: a finished task that started today is in both Today and Completed.
// Today ends just before `dayEnd` and Upcoming begins at it, so those two never share a task. A
// deadline equal to `now` is not yet overdue.
bool SmartList::contains(const Task& task, const SmartListContext& context) const
{
    switch (m_case) {
    case today: {
        const QDateTime anchor = anchorOf(task);
        return context.dayStart <= anchor && anchor < context.dayEnd;
    }
    case upcoming:
        return anchorOf(task) >= context.dayEnd;
    case overdue:
        return task.deadline && !task.isCompleted && *task.deadline < context.now;
    case completed:
        return task.isCompleted;
    }
    return false;
}

// The sorts are stable, so tasks with equal times keep the order of the given list. Completed runs
// newest first, the others oldest first.
QList<Task> SmartList::tasks(const QList<Task>& tasks, const SmartListContext& context) const
{
    QList<Task> members;
    for (const Task& t : tasks)
        if (contains(t, context))
            members.append(t);
    switch (m_case) {
    case today:
    case upcoming:
        std::stable_sort(
            members.begin(), members.end(), [](const Task& a, const Task& b) { return anchorOf(a) < anchorOf(b); });
        break;
    case overdue:
        // Every member has a deadline.
        std::stable_sort(
            members.begin(), members.end(), [](const Task& a, const Task& b) { return *a.deadline < *b.deadline; });
        break;
    case completed:
        std::stable_sort(
            members.begin(), members.end(), [](const Task& a, const Task& b) { return anchorOf(a) > anchorOf(b); });
        break;
    }
    return members;
}

// Gives the lists of the overload above for the index's own store. A place is a position in `all`,
// so the index must describe that list as it stands now. Only pairs of key and place are sorted;
// the tasks are copied once, at the end.
QList<Task> SmartList::tasks(const DayIndex& index, const SmartListContext& context) const
{
    using blockclock::instantMs;
    const QList<Task>& all = index.store().tasks();
    const qint64 startMs = instantMs(context.dayStart);
    const qint64 endMs = instantMs(context.dayEnd);
    // (sort key, store place), in store order before the sort.
    std::vector<std::pair<qint64, qsizetype>> members;
    switch (m_case) {
    case today:
        for (const qsizetype place : index.placesStartingBetween(startMs, endMs))
            members.emplace_back(index.anchorMs(place), place);
        break;
    case upcoming:
        for (qsizetype place = 0; place < all.size(); ++place)
            if (index.anchorMs(place) >= endMs)
                members.emplace_back(index.anchorMs(place), place);
        break;
    case overdue: {
        const qint64 nowMs = instantMs(context.now);
        for (qsizetype place = 0; place < all.size(); ++place) {
            const Task& t = all.at(place);
            // The deadline is tested before `deadlineMs` is used, so a task without one never
            // enters the comparison.
            if (t.deadline && !t.isCompleted && index.deadlineMs(place) < nowMs)
                members.emplace_back(index.deadlineMs(place), place);
        }
        break;
    }
    case completed:
        for (qsizetype place = 0; place < all.size(); ++place)
            if (all.at(place).isCompleted)
                members.emplace_back(index.anchorMs(place), place);
        break;
    }
    // Completed has its own descending comparison. Reversing an ascending sort would also reverse
    // tasks with equal keys.
    if (m_case == completed)
        std::stable_sort(
            members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    else
        std::stable_sort(
            members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Task> out;
    out.reserve(qsizetype(members.size()));
    for (const auto& member : members)
        out.append(all.at(member.second));
    return out;
}

// Lets SmartList be a QHash key, as in the counts below.
size_t qHash(SmartList list, size_t seed) noexcept { return qHash(int(list.value()), seed); }

// --- SmartListCounts -----------------------------------------------------------

namespace {
// Set by `shared()` and cleared by the destructor, so it never points to a deleted object.
SmartListCounts* g_sharedSmartList = nullptr;
}

SmartListCounts::SmartListCounts(
    Defaults& defaults, Clock& clock, TaskManager& tasks, TaskListManager& lists, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_tasks(tasks)
    , m_lists(lists)
{
    // Counts once before anything is connected, so the values are ready when the constructor
    // returns. The signals sent here reach no listener.
    recount(m_tasks.tasks());
    connect(&m_tasks, &TaskManager::tasksChanged, this, &SmartListCounts::recount);
    // Lists announce a change after it is made, so a created or deleted list
    // is counted at once.
    connect(&m_lists, &TaskListManager::listsChanged, this, [this] { recount(m_tasks.tasks()); });
    // Today, Upcoming and Overdue move with the time of day alone.
    m_tickTimer = new ClockTimer(m_clock, this);
    m_tickTimer->setInterval(refreshIntervalMs);
    connect(m_tickTimer, &ClockTimer::timeout, this, [this] { recount(m_tasks.tasks()); });
    m_tickTimer->start();
}

SmartListCounts::~SmartListCounts()
{
    // Another instance going away must not clear the shared one.
    if (g_sharedSmartList == this)
        g_sharedSmartList = nullptr;
}

SmartListCounts& SmartListCounts::shared()
{
    // The application object is the parent and deletes the counter with its other children.
    if (!g_sharedSmartList)
        g_sharedSmartList = new SmartListCounts(Defaults::standard(), Clock::shared(), TaskManager::shared(),
            TaskListManager::shared(), QCoreApplication::instance());
    return *g_sharedSmartList;
}

void SmartListCounts::recount(const QList<Task>& tasks)
{
    const SmartListContext context(m_clock.now(), logicalday::dayStartMinutes(m_defaults));

    QHash<SmartList, qint64> smart;
    // Each list starts with an entry of zero, so an empty list still has a count and the
    // comparison with `m_smart` never differs by a missing key.
    for (SmartList list : SmartList::allCases())
        smart.insert(list, 0);
    QHash<QUuid, qint64> custom;
    for (const TaskList& l : m_lists.lists())
        custom.insert(l.id, 0);
    qint64 unlisted = 0;

    // The store's own list is counted in UTC milliseconds from its day index:
    // no task's local time is worked out again every minute.
    const QList<Task>& stored = m_tasks.tasks();
    // QList copies share their buffer until one is written to, so an equal size and data pointer
    // prove this is the store's list without comparing tasks. An equal list with its own buffer
    // takes the slower path through `contains`.
    const bool isStored = tasks.size() == stored.size() && tasks.constData() == stored.constData();
    const DayIndex* index = isStored ? &DayIndex::of(m_tasks) : nullptr;
    if (index) {
        using blockclock::instantMs;
        const qint64 startMs = instantMs(context.dayStart);
        const qint64 endMs = instantMs(context.dayEnd);
        const qint64 nowMs = instantMs(context.now);
        smart[SmartList::today] = index->countStartingBetween(startMs, endMs);
        qint64 overdue = 0;
        qint64 upcoming = 0;
        qint64 completed = 0;
        // The tests must match those in `SmartList::contains`, or the counts would depend on which
        // list was passed in.
        for (qsizetype place = 0; place < tasks.size(); ++place) {
            const Task& t = tasks.at(place);
            if (index->anchorMs(place) >= endMs)
                ++upcoming;
            if (t.deadline && !t.isCompleted && index->deadlineMs(place) < nowMs)
                ++overdue;
            if (t.isCompleted)
                ++completed;
        }
        smart[SmartList::upcoming] = upcoming;
        smart[SmartList::overdue] = overdue;
        smart[SmartList::completed] = completed;
    }

    for (const Task& t : tasks) {
        if (!index)
            for (SmartList list : SmartList::allCases())
                if (list.contains(t, context))
                    ++smart[list];
        // `find` adds no entry, so an id missing from the current lists counts as unlisted. With
        // one task in an existing list, one without a list and one whose list is gone, the counts
        // are 1 and 2 unlisted.
        auto it = t.listID ? custom.find(*t.listID) : custom.end();
        if (it != custom.end())
            ++*it;
        else
            ++unlisted;
    }

    // Unchanged counts send nothing, so a timer tick is usually silent. Each value is stored just
    // before its own signal, so a slot called directly from `smartChanged` still sees the earlier
    // custom and unlisted counts.
    if (smart != m_smart) {
        m_smart = std::move(smart);
        emit smartChanged(m_smart);
    }
    if (custom != m_custom) {
        m_custom = std::move(custom);
        emit customChanged(m_custom);
    }
    if (unlisted != m_unlisted) {
        m_unlisted = unlisted;
        emit unlistedChanged(m_unlisted);
    }
}
