/*
 * Turns a list of tasks into the figures of the analytics report: breakdowns into buckets, top
 * titles and timer accuracy. A breakdown pairs a spec, which holds a classifier and either a fixed
 * bucket order or a limit, with AnalyticsBreakdown::make(), which runs the classifier on each task
 * and sums counts and hours per key. Top titles go through TopTaskTally, a small hash table that
 * keeps groups in order of first appearance until result() sorts them. Timer insights are built
 * per finished timer task, and averageTimerAccuracy() then works on that list.
 */
#include "analytics/AnalyticsBreakdowns.h"

#include "model/Formatters.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

// A block whose end is not after its start, such as 23:00 to 01:00 on the same date, counts by its
// duration bucket, so the result is never negative for it. From 09:00 to 10:30 is 5,400,000 ms, or
// 1.5 hours.
double blockHours(const Task& task)
{
    if (task.startTime && task.endTime && *task.endTime > *task.startTime)
        return double(task.startTime->msecsTo(*task.endTime)) / 3'600'000.0;
    const qint64 index = task.durationIndex;
    const int minutes = index >= 0 && index < qint64(durationBuckets.size()) ? durationBuckets[size_t(index)] : 60;
    return minutes / 60.0;
}

namespace {

// Each upper bound is exclusive: exactly 0.5 hours is "30–60m" and exactly 2 hours is "2h+". The
// keys must match the fixed order given in all() character for character, en dashes included,
// because make() finds the buckets by key.
std::optional<AnalyticsClassification> classifyLength(const Task& task, const AnalyticsClassifierContext& context)
{
    const double h = context.hours ? context.hours(task) : blockHours(task);
    QString key;
    if (h < 0.5)
        key = QStringLiteral("<30m");
    else if (h < 1)
        key = QStringLiteral("30–60m");
    else if (h < 2)
        key = QStringLiteral("1–2h");
    else
        key = QStringLiteral("2h+");
    return AnalyticsClassification { key, key };
}

std::optional<AnalyticsClassification> classifyTimeOfDay(const Task& task, const AnalyticsClassifierContext&)
{
    // A task without a start is placed by its creation time. Only the hour counts, so 11:59 is
    // still morning and 12:00 is afternoon.
    const QDateTime moment = task.startTime ? *task.startTime : task.createdAt;
    const int hour = moment.toLocalTime().time().hour();
    if (hour >= 5 && hour <= 11)
        //: Time-of-day analytics bucket: 5am–12pm
        return AnalyticsClassification { QStringLiteral("morning"),
            QCoreApplication::translate("Analytics", "Morning") };
    if (hour >= 12 && hour <= 16)
        return AnalyticsClassification { QStringLiteral("afternoon"),
            //: Time-of-day analytics bucket: 12pm–5pm
            QCoreApplication::translate("Analytics", "Afternoon") };
    if (hour >= 17 && hour <= 20)
        //: Time-of-day analytics bucket: 5pm–9pm
        return AnalyticsClassification { QStringLiteral("evening"),
            QCoreApplication::translate("Analytics", "Evening") };
    //: Time-of-day analytics bucket: 9pm–5am
    return AnalyticsClassification { QStringLiteral("night"), QCoreApplication::translate("Analytics", "Night") };
}

// Three cases in order: no template id, an id missing from the context's names, and a known
// template. The two underscore keys cannot clash with a template's key, which is the text of a
// UUID.
std::optional<AnalyticsClassification> classifyTemplate(const Task& task, const AnalyticsClassifierContext& context)
{
    if (!task.sourceTemplateID)
        return AnalyticsClassification { QStringLiteral("__none"),
            //: Analytics bucket for blocks that did not come from a routine template
            QCoreApplication::translate("Analytics", "No template") };
    const auto it = context.templateNames.constFind(*task.sourceTemplateID);
    if (it == context.templateNames.cend())
        return AnalyticsClassification { QStringLiteral("__deleted"),
            //: Analytics bucket for blocks whose routine template has since been deleted
            QCoreApplication::translate("Analytics", "Deleted template") };
    // The id is the key, not the name, so two templates with the same name stay separate buckets.
    const QString key = task.sourceTemplateID->toString(QUuid::WithoutBraces).toUpper();
    return AnalyticsClassification { key,
        it->isEmpty() ?
                      //: Analytics bucket name for a routine template the user left unnamed
            QCoreApplication::translate("Analytics", "Untitled template")
                      : *it };
}

AnalyticsBreakdownSpec makeSpec(const char* key, AnalyticsBreakdownSpec::Presentation presentation,
    QStringList fixedOrder, int limit,
    std::optional<AnalyticsClassification> (*classify)(const Task&, const AnalyticsClassifierContext&))
{
    AnalyticsBreakdownSpec spec;
    spec.key = QString::fromLatin1(key);
    spec.presentation = presentation;
    spec.fixedOrder = std::move(fixedOrder);
    spec.limit = limit;
    spec.classify = classify;
    return spec;
}

} // namespace

// Looked up on each call and not stored in the spec, since the specs are built once and the
// language may differ later. An unknown key serves as its own title.
QString AnalyticsBreakdownSpec::title() const
{
    if (key == QLatin1String("blockLength"))
        //: Analytics breakdown card title: how long the user's blocks are
        return QCoreApplication::translate("Analytics", "Block Lengths");
    if (key == QLatin1String("timeOfDay"))
        //: Analytics breakdown card title: when in the day the user blocks time
        return QCoreApplication::translate("Analytics", "Time of Day");
    if (key == QLatin1String("sourceTemplate"))
        //: Analytics breakdown card title: which routine template the blocks came from
        return QCoreApplication::translate("Analytics", "By Template");
    return key;
}

// These three rely on the order of the list in all(); a spec inserted before the end there would
// shift them.
const AnalyticsBreakdownSpec& AnalyticsBreakdownSpec::blockLength() { return all().at(0); }
const AnalyticsBreakdownSpec& AnalyticsBreakdownSpec::timeOfDay() { return all().at(1); }
const AnalyticsBreakdownSpec& AnalyticsBreakdownSpec::sourceTemplate() { return all().at(2); }

// Built on first use and kept for the life of the program, so the references handed out stay
// valid. The two specs with a fixed order have no effective limit; only the template spec, sorted
// by hours, is cut, to 8 buckets.
const QList<AnalyticsBreakdownSpec>& AnalyticsBreakdownSpec::all()
{
    static const QList<AnalyticsBreakdownSpec> specs {
        makeSpec("blockLength", Presentation::bars,
            { QStringLiteral("<30m"), QStringLiteral("30–60m"), QStringLiteral("1–2h"), QStringLiteral("2h+") },
            std::numeric_limits<int>::max(), classifyLength),
        makeSpec("timeOfDay", Presentation::bars,
            { QStringLiteral("morning"), QStringLiteral("afternoon"), QStringLiteral("evening"),
                QStringLiteral("night") },
            std::numeric_limits<int>::max(), classifyTimeOfDay),
        makeSpec("sourceTemplate", Presentation::rows, {}, 8, classifyTemplate),
    };
    return specs;
}

// Works in two passes: first it gathers buckets in order of occurrence, then it arranges them by
// the fixed order or by hours. With a fixed order, a bucket whose key is not in that order is left
// out of the result, and the limit is not applied.
AnalyticsBreakdown AnalyticsBreakdown::make(
    const AnalyticsBreakdownSpec& spec, const QList<Task>& tasks, const AnalyticsClassifierContext& context)
{
    // Keys in the order they first occurred, so the unordered case is stable.
    QList<AnalyticsBucket> occurred;
    QHash<QString, qsizetype> position;
    for (const Task& task : tasks) {
        const auto classification = spec.classify ? spec.classify(task, context) : std::nullopt;
        if (!classification)
            continue;
        auto it = position.constFind(classification->key);
        if (it == position.cend()) {
            // The size before the append is the index the new bucket is about to get.
            it = position.insert(classification->key, occurred.size());
            occurred.append(AnalyticsBucket { classification->key, {}, 0, 0 });
        }
        AnalyticsBucket& bucket = occurred[*it];
        bucket.count += 1;
        bucket.hours += context.hours ? context.hours(task) : blockHours(task);
        bucket.label = classification->label;
    }

    AnalyticsBreakdown result { spec.key, spec.title(), spec.presentation, {} };
    if (!spec.fixedOrder.isEmpty()) {
        for (const QString& key : spec.fixedOrder) {
            const auto it = position.constFind(key);
            result.buckets.append(it == position.cend() ? AnalyticsBucket { key, key, 0, 0 } : occurred.at(*it));
        }
        return result;
    }
    // Hours are compared exactly, without a tolerance, to keep the ordering consistent for the
    // sort. Buckets of 3, 5 and 3 hours labelled B, C and A come out as C, A, B.
    std::stable_sort(occurred.begin(), occurred.end(), [](const AnalyticsBucket& a, const AnalyticsBucket& b) {
        if (a.hours != b.hours)
            return a.hours > b.hours;
        return a.label < b.label;
    });
    // A negative limit keeps everything.
    if (spec.limit >= 0 && occurred.size() > spec.limit)
        occurred.resize(spec.limit);
    result.buckets = std::move(occurred);
    return result;
}

// Probes linearly from the hash's slot until it meets the title or a free slot. m_hashes and
// m_groups grow together, so one position indexes both.
void TopTaskTally::add(const Task& task, double hours)
{
    // A table of its own: one hash of the title and a plain comparison on a
    // hit, the bulk of a year's work being this lookup.
    const QStringView title(task.title);
    const size_t hash = qHash(title, 0);
    if (m_slots.empty())
        m_slots.assign(64, -1);
    // The table starts at 64 slots and only doubles, so its size stays a power of two and the mask
    // replaces a modulo.
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const qsizetype position = m_slots[slot];
        if (position < 0) {
            m_slots[slot] = m_groups.size();
            m_hashes.push_back(hash);
            m_groups.append(AnalyticsTopTask { task.title, task.emoji, task.title, hours, 1 });
            // Keeps the table at most half full, so the probing loop always finds a free slot. The
            // 33rd title makes 66 > 64 and doubles the table to 128.
            if (size_t(m_groups.size()) * 2 > m_slots.size())
                grow();
            return;
        }
        // The stored hash is compared first, so titles are compared only when the hashes are
        // equal; the title still decides, as different titles can share a hash.
        if (m_hashes[size_t(position)] == hash && QStringView(m_groups.at(position).title) == title) {
            AnalyticsTopTask& group = m_groups[position];
            group.hours += hours;
            group.blockCount += 1;
            return;
        }
    }
}

// Only the slots are rebuilt; the groups keep their positions. The stored hashes spare rehashing,
// and as the titles are already distinct, any free slot on the probe path will do.
void TopTaskTally::grow()
{
    m_slots.assign(m_slots.size() * 2, -1);
    const size_t mask = m_slots.size() - 1;
    for (qsizetype position = 0; position < m_groups.size(); ++position) {
        size_t slot = m_hashes[size_t(position)] & mask;
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = position;
    }
}

// Moves the groups out while the slots still hold their positions, so the tally is spent
// afterwards; the && makes callers say so with std::move.
QList<AnalyticsTopTask> TopTaskTally::result(int limit) &&
{
    QList<AnalyticsTopTask> groups = std::move(m_groups);
    std::stable_sort(groups.begin(), groups.end(),
        [](const AnalyticsTopTask& a, const AnalyticsTopTask& b) { return a.hours > b.hours; });
    if (limit >= 0 && groups.size() > limit)
        groups.resize(limit);
    return groups;
}

// The pointers must not be null; they are read only during the call.
QList<AnalyticsTopTask> topTasks(const std::vector<const Task*>& tasks, int limit)
{
    TopTaskTally tally;
    for (const Task* task : tasks)
        tally.add(*task, blockHours(*task));
    return std::move(tally).result(limit);
}

QList<AnalyticsTopTask> topTasks(const QList<Task>& tasks, int limit)
{
    // Points into the caller's list, which stays unchanged during the call, so no task is copied.
    std::vector<const Task*> pointers;
    pointers.reserve(size_t(tasks.size()));
    for (const Task& task : tasks)
        pointers.push_back(&task);
    return topTasks(pointers, limit);
}

// An end exactly at now counts as finished.
std::optional<AnalyticsTimerInsight> AnalyticsTimerInsight::of(const Task& task, const QDateTime& now)
{
    if (!task.startTime || !task.endTime || *task.endTime > now)
        return std::nullopt;
    const qint64 index = task.durationIndex;
    const int planned = index >= 0 && index < qint64(durationBuckets.size()) ? durationBuckets[size_t(index)] : 30;
    // Whole minutes toward zero; a block stopped within its first minute still took one.
    const qint64 actual = std::max<qint64>(1, task.startTime->secsTo(*task.endTime) / 60);
    return AnalyticsTimerInsight { task.id, task.emoji, task.title, planned,
        int(std::min<qint64>(actual, std::numeric_limits<int>::max())) };
}

// Planned 30 against actual 40 gives 0.75; planned 30 against actual 20 is capped at 1, so
// finishing early costs nothing. The guard also keeps the division away from zero.
double AnalyticsTimerInsight::accuracy() const
{
    if (planned < 1 || actual < 1)
        return 1.0;
    return std::min(1.0, double(planned) / double(actual));
}

QList<AnalyticsTimerInsight> timerInsights(const QList<Task>& tasks, const QDateTime& now)
{
    QList<AnalyticsTimerInsight> insights;
    for (const Task& task : tasks) {
        if (!task.isTimerTask)
            continue;
        if (auto insight = AnalyticsTimerInsight::of(task, now))
            insights.append(std::move(*insight));
    }
    std::stable_sort(insights.begin(), insights.end(),
        [](const AnalyticsTimerInsight& a, const AnalyticsTimerInsight& b) { return a.actual > b.actual; });
    if (insights.size() > 8)
        insights.resize(8);
    return insights;
}

// Each insight weighs the same however long it ran: 0.75 and 1.0 average 0.875. Given the list
// from timerInsights(), it covers at most the 8 longest.
std::optional<double> averageTimerAccuracy(const QList<AnalyticsTimerInsight>& insights)
{
    if (insights.isEmpty())
        return std::nullopt;
    double sum = 0;
    for (const AnalyticsTimerInsight& insight : insights)
        sum += insight.accuracy();
    return sum / double(insights.size());
}
