/*
 * Answers time questions about the store's tasks from sorted tables that are rebuilt lazily. Store
 * signals do no sorting; they only mark the tables dirty, and the next question rebuilds them
 * through ensureBuilt before it searches. The tables hold places in the store's list rather than
 * tasks, so they are usable only while those places still match. That is why additions and
 * removals always dirty them, while an update does so only if it may have moved a time.
 */
#include "model/DayIndex.h"

#include "model/BlockClock.h"
#include "model/TaskManager.h"
#include "platform/LogicalDay.h"

#include <algorithm>
#include <limits>
#include <set>

using blockclock::instantMs;

namespace {

// The first entry whose instant is strictly after `ms`.
std::vector<std::pair<qint64, qsizetype>>::const_iterator firstAfter(
    const std::vector<std::pair<qint64, qsizetype>>& entries, qint64 ms)
{
    // With instants 10, 20, 20 and a moment of 20 this skips both twenties. Callers build on that:
    // a step or start at exactly the moment counts as already reached.
    return std::upper_bound(entries.cbegin(), entries.cend(), ms,
        [](qint64 value, const std::pair<qint64, qsizetype>& entry) { return value < entry.first; });
}

} // namespace

DayIndex::DayIndex(TaskManager& store)
    : QObject(&store)
    , m_store(store)
{
    // Places in the store shift with every addition and removal.
    connect(&store, &TaskManager::tasksAdded, this, [this] { m_dirty = true; });
    connect(&store, &TaskManager::tasksRemoved, this, [this] { m_dirty = true; });
    connect(&store, &TaskManager::tasksUpdated, this, &DayIndex::tasksUpdated);
}

DayIndex& DayIndex::of(TaskManager& store)
{
    // The constructor makes the store the parent, so an index built here is found by the next call
    // and is deleted along with the store.
    if (auto* existing = store.findChild<DayIndex*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new DayIndex(store);
}

DayIndex::Times DayIndex::Times::of(const Task& task)
{
    // Every field begins as none, and instantMs gives an invalid time that same value, so the
    // tables treat absent and invalid times alike.
    Times t;
    if (task.startTime)
        t.start = instantMs(*task.startTime);
    if (task.endTime)
        t.end = instantMs(*task.endTime);
    t.createdAt = instantMs(task.createdAt);
    if (task.deadline)
        t.deadline = instantMs(*task.deadline);
    return t;
}

void DayIndex::tasksUpdated(const QList<QUuid>& ids)
{
    // Once dirty, m_times may no longer line up with the store's places, and a rebuild is due
    // anyway.
    if (m_dirty)
        return;
    const QList<Task>& tasks = m_store.tasks();
    for (const QUuid& id : ids) {
        const qsizetype place = m_store.indexOf(id);
        // The bounds are tested first because the last test indexes both lists. If all four times
        // equal the recorded ones, the edit touched something else and the tables stay. An id held
        // by several tasks cannot be checked this way, since indexOf yields one place for it.
        if (place < 0 || size_t(place) >= m_times.size() || place >= tasks.size() || m_duplicateIDs.contains(id)
            || !(m_times[size_t(place)] == Times::of(tasks.at(place)))) {
            m_dirty = true;
            return;
        }
    }
}

void DayIndex::ensureBuilt() const
{
    // The size check covers a change whose signal has not come yet (inside a batch).
    if (m_dirty || m_builtSize != m_store.tasks().size())
        rebuild();
}

void DayIndex::rebuild() const
{
    const QList<Task>& tasks = m_store.tasks();
    m_times.clear();
    m_duplicateIDs.clear();
    m_starts.clear();
    m_ends.clear();
    m_dayKeys.clear();
    m_steps.clear();
    const size_t count = size_t(tasks.size());
    m_times.reserve(count);
    m_dayKeys.reserve(count);
    std::vector<std::pair<Entry, qint64>> spans; // (start, place), end
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const Task& task = tasks.at(i);
        const Times t = Times::of(task);
        m_times.push_back(t);
        // A later copy of an id: a change to it cannot be told from one to the first.
        if (m_store.indexOf(task.id) != i)
            m_duplicateIDs.insert(task.id);
        // A start that is present but invalid also falls back to the creation time here;
        // tasksStartingBetween drops such tasks afterwards.
        m_dayKeys.emplace_back(t.start != Times::none ? t.start : t.createdAt, i);
        if (t.start != Times::none)
            m_starts.emplace_back(t.start, i);
        if (t.end != Times::none)
            m_ends.emplace_back(t.end, i);
        if (t.start != Times::none && t.end != Times::none && t.start < t.end)
            spans.push_back({ { t.start, i }, t.end });
    }
    // Pairs compare by instant and then by place, which gives nextTask and endsBetween store order
    // among equal instants.
    std::sort(m_starts.begin(), m_starts.end());
    std::sort(m_ends.begin(), m_ends.end());
    std::sort(m_dayKeys.begin(), m_dayKeys.end());

    // Sweep the span bounds in time order; between two bounds the running
    // block is the open span first in store order.
    std::sort(spans.begin(), spans.end());
    std::vector<Entry> closes;
    closes.reserve(spans.size());
    for (const auto& [open, end] : spans)
        closes.emplace_back(end, open.second);
    std::sort(closes.begin(), closes.end());
    std::set<qsizetype> open;
    size_t s = 0;
    size_t c = 0;
    while (s < spans.size() || c < closes.size()) {
        // An exhausted list counts as the largest instant, so the other list alone sets the next
        // bound.
        const qint64 t = std::min(s < spans.size() ? spans[s].first.first : std::numeric_limits<qint64>::max(),
            c < closes.size() ? closes[c].first : std::numeric_limits<qint64>::max());
        // An end is outside its span: it closes before anything opens at the same instant.
        while (c < closes.size() && closes[c].first == t)
            open.erase(closes[c++].second);
        while (s < spans.size() && spans[s].first.first == t)
            open.insert(spans[s++].first.second);
        // The set is ordered by place, so its first element is the open block earliest in the
        // store. Take place 1 running 50 to 150 and place 0 running 100 to 200: the steps become
        // (50, 1), (100, 0) and (200, -1). The bound at 150 adds none, because place 0 is still
        // the one running.
        const qsizetype running = open.empty() ? -1 : *open.begin();
        if (m_steps.empty() || m_steps.back().second != running)
            m_steps.emplace_back(t, running);
    }

    m_builtSize = tasks.size();
    m_dirty = false;
    ++m_rebuilds;
}

const Task* DayIndex::at(qsizetype position) const
{
    // The step table uses -1 for a stretch in which no block runs.
    if (position < 0)
        return nullptr;
    return &m_store.tasks().at(position);
}

const Task* DayIndex::runningTask(qint64 nowMs) const
{
    ensureBuilt();
    // The step in force is the one just before the first later step. If there is none before it,
    // the moment precedes every block.
    const auto step = firstAfter(m_steps, nowMs);
    if (step == m_steps.cbegin())
        return nullptr;
    return at(std::prev(step)->second);
}

const Task* DayIndex::runningTask(const QDateTime& now) const { return runningTask(instantMs(now)); }

const Task* DayIndex::nextTask(qint64 afterMs) const
{
    ensureBuilt();
    const auto next = firstAfter(m_starts, afterMs);
    return next == m_starts.cend() ? nullptr : at(next->second);
}

const Task* DayIndex::nextTask(const QDateTime& after) const { return nextTask(instantMs(after)); }

QList<DayIndex::BlockEnd> DayIndex::endsBetween(qint64 afterMs, qint64 untilMs) const
{
    ensureBuilt();
    QList<BlockEnd> ends;
    // The search skips ends at afterMs itself and the loop keeps those at untilMs, so back-to-back
    // windows report each end once.
    for (auto it = firstAfter(m_ends, afterMs); it != m_ends.cend() && it->first <= untilMs; ++it)
        ends.append(BlockEnd { at(it->second)->id, it->first });
    return ends;
}

DayProgress DayIndex::dayProgress(const QDateTime& now, int dayStartMinutes) const
{
    ensureBuilt();
    const QList<qsizetype> places = placesStartingBetween(
        instantMs(logicalday::start(now, dayStartMinutes)), instantMs(logicalday::end(now, dayStartMinutes)));
    QList<Task> today;
    today.reserve(places.size());
    for (const qsizetype place : places)
        today.append(*at(place));
    // The running block is looked up among all tasks, not just today's, so one that began before
    // the day started is still found.
    return dayProgressOf(std::move(today), runningTask(now), now);
}

QList<Task> DayIndex::tasksStartingBetween(const QDateTime& from, const QDateTime& until) const
{
    QList<Task> tasks;
    if (!from.isValid() || !until.isValid())
        return tasks;
    for (const qsizetype place : placesStartingBetween(from.toMSecsSinceEpoch(), until.toMSecsSinceEpoch()))
        if (const Task* task = at(place); !task->startTime || task->startTime->isValid())
            tasks << *task;
    return tasks;
}

QList<qsizetype> DayIndex::placesStartingBetween(qint64 fromMs, qint64 untilMs) const
{
    ensureBuilt();
    QList<qsizetype> places;
    // Without this, reversed bounds would put last before first, and the loop would run past the
    // end of the table.
    if (untilMs <= fromMs)
        return places;
    // Keys in [from, until), put back in store order.
    const auto first = std::lower_bound(m_dayKeys.cbegin(), m_dayKeys.cend(), Entry { fromMs, 0 });
    // Places start at 0, so an entry with place 0 sorts ahead of or level with every key at that
    // instant. Keys at fromMs are therefore included and keys at untilMs are left out.
    const auto last = std::lower_bound(m_dayKeys.cbegin(), m_dayKeys.cend(), Entry { untilMs, 0 });
    places.reserve(qsizetype(last - first));
    for (auto it = first; it != last; ++it)
        places.append(it->second);
    std::sort(places.begin(), places.end());
    return places;
}

qsizetype DayIndex::countStartingBetween(qint64 fromMs, qint64 untilMs) const
{
    ensureBuilt();
    if (untilMs <= fromMs)
        return 0;
    // The same bounds as in placesStartingBetween, but the distance between them is enough, so
    // nothing is copied or sorted.
    const auto first = std::lower_bound(m_dayKeys.cbegin(), m_dayKeys.cend(), Entry { fromMs, 0 });
    const auto last = std::lower_bound(m_dayKeys.cbegin(), m_dayKeys.cend(), Entry { untilMs, 0 });
    return qsizetype(last - first);
}

qint64 DayIndex::anchorMs(qsizetype place) const
{
    ensureBuilt();
    // The place must be valid in the store's current list; at() throws for one beyond the table,
    // and a negative one becomes a huge index that throws too.
    const Times& t = m_times.at(size_t(place));
    return t.start != Times::none ? t.start : t.createdAt;
}

qint64 DayIndex::deadlineMs(qsizetype place) const
{
    ensureBuilt();
    return m_times.at(size_t(place)).deadline;
}
