#pragma once

#include "model/Task.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

// How the report measures and groups the tasks of its window. Everything here
// is a pure function of the tasks handed in.

// The planned hours of one block: start to end when both are set and the end
// is later; otherwise the minutes of its duration bucket (60 for an index
// outside the buckets) over 60. Completion does not matter.
double blockHours(const Task& task);

// What a classifier may consult. Times of day are read in local time.
struct AnalyticsClassifierContext {
    std::function<double(const Task&)> hours = blockHours;
    // Template id to template name.
    QHash<QUuid, QString> templateNames;
};

struct AnalyticsClassification {
    QString key;
    QString label;
};

// One breakdown: how its tasks are classified and how the card shows them.
struct AnalyticsBreakdownSpec {
    enum class Presentation { bars, rows };

    QString key;
    Presentation presentation = Presentation::bars;
    // The buckets by key, in the order shown; empty when there is no fixed
    // order (then `limit` buckets by hours are kept).
    QStringList fixedOrder;
    int limit = std::numeric_limits<int>::max();
    // The bucket a task falls in, or nothing to leave it out.
    std::function<std::optional<AnalyticsClassification>(const Task&, const AnalyticsClassifierContext&)> classify;

    // The card title in the current language.
    QString title() const;

    // "blockLength": "<30m", "30–60m", "1–2h", "2h+" (en dashes).
    static const AnalyticsBreakdownSpec& blockLength();
    // "timeOfDay": "morning" (5–11), "afternoon" (12–16), "evening" (17–20),
    // "night" (21–4), by the hour of the start (or creation) in local time.
    static const AnalyticsBreakdownSpec& timeOfDay();
    // "sourceTemplate": per template id (canonical upper-case text), "__none"
    // without a template, "__deleted" for an id no template has; at most 8.
    static const AnalyticsBreakdownSpec& sourceTemplate();
    // The three above, in that order.
    static const QList<AnalyticsBreakdownSpec>& all();
};

struct AnalyticsBucket {
    QString id;
    QString label;
    int count = 0;
    double hours = 0;

    friend bool operator==(const AnalyticsBucket&, const AnalyticsBucket&) = default;
};

struct AnalyticsBreakdown {
    QString key;
    QString title;
    AnalyticsBreakdownSpec::Presentation presentation = AnalyticsBreakdownSpec::Presentation::bars;
    QList<AnalyticsBucket> buckets;

    // With a fixed order: one bucket per key of that order (a key no task fell
    // in is labelled with the key itself, zero figures). Otherwise the buckets
    // that occurred by hours, largest first, equal hours by label, cut to the
    // spec's limit.
    static AnalyticsBreakdown make(
        const AnalyticsBreakdownSpec& spec, const QList<Task>& tasks, const AnalyticsClassifierContext& context);

    friend bool operator==(const AnalyticsBreakdown&, const AnalyticsBreakdown&) = default;
};

// Tasks grouped by exact title: the first task's emoji, summed block hours.
struct AnalyticsTopTask {
    QString id; // the title
    QString emoji;
    QString title;
    double hours = 0;
    int blockCount = 0;

    friend bool operator==(const AnalyticsTopTask&, const AnalyticsTopTask&) = default;
};

// The top `limit` titles by hours, largest first; equal hours keep the order
// in which the titles first appeared.
QList<AnalyticsTopTask> topTasks(const QList<Task>& tasks, int limit = 5);
// The same over tasks held elsewhere.
QList<AnalyticsTopTask> topTasks(const std::vector<const Task*>& tasks, int limit = 5);

// Groups tasks by title one at a time, with their hours worked out by the
// caller, for the same result as `topTasks`.
class TopTaskTally {
public:
    void add(const Task& task, double hours);
    QList<AnalyticsTopTask> result(int limit) &&;

private:
    void grow();

    QList<AnalyticsTopTask> m_groups;
    // Each group's title hash, by group.
    std::vector<size_t> m_hashes;
    // Open addressing by title hash: a group's position, or -1 for a free slot.
    std::vector<qsizetype> m_slots;
};

// A finished timer block: planned minutes (its bucket, 30 outside the
// buckets) against the whole minutes it really took (at least 1).
struct AnalyticsTimerInsight {
    QUuid id;
    QString emoji;
    QString title;
    int planned = 0;
    int actual = 0;

    // Nothing unless the task has a start and an end at or before `now`.
    static std::optional<AnalyticsTimerInsight> of(const Task& task, const QDateTime& now);
    // planned / actual, at most 1 (1 when nothing was planned).
    double accuracy() const;

    friend bool operator==(const AnalyticsTimerInsight&, const AnalyticsTimerInsight&) = default;
};

// The timer tasks' insights, longest actual first (ties in list order), at most 8.
QList<AnalyticsTimerInsight> timerInsights(const QList<Task>& tasks, const QDateTime& now);
// The mean accuracy; nothing for no insights.
std::optional<double> averageTimerAccuracy(const QList<AnalyticsTimerInsight>& insights);
