#pragma once

#include "model/Task.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class ClockTimer;
class DayIndex;
class Defaults;
class TaskListManager;
class TaskManager;

// The window a smart list is measured against: the logical day holding `now`.
struct SmartListContext {
    QDateTime now;
    QDateTime dayStart;
    // dayStart plus exactly 86,400 seconds.
    QDateTime dayEnd;

    // Minutes outside 0...1439 are clamped, like the setting everywhere else.
    SmartListContext(const QDateTime& now, qint64 dayStartMinutes);
};

// One of the four automatic lists. Stored and exchanged as its raw text.
class SmartList {
    Q_DECLARE_TR_FUNCTIONS(SmartList)
public:
    enum Case { today, upcoming, overdue, completed };

    constexpr SmartList(Case c) // NOLINT: a case converts to its list
        : m_case(c)
    {
    }

    static const QList<SmartList>& allCases();
    static std::optional<SmartList> fromRawValue(QStringView raw);

    Case value() const { return m_case; }
    QString rawValue() const;
    QString title() const;
    QString emptyMessage() const;

    bool contains(const Task& task, const SmartListContext& context) const;
    // The members in display order; ties keep the order of `tasks`.
    QList<Task> tasks(const QList<Task>& tasks, const SmartListContext& context) const;
    // The same over the index's store, read from its UTC instants: no task's
    // local time is worked out again.
    QList<Task> tasks(const DayIndex& index, const SmartListContext& context) const;

    friend bool operator==(SmartList, SmartList) = default;
    friend auto operator<=>(SmartList, SmartList) = default;

private:
    Case m_case;
};
size_t qHash(SmartList list, size_t seed = 0) noexcept;

// The number of tasks in every smart list, every user list and in no list,
// kept current as tasks, lists and the time of day change.
class SmartListCounts : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 refreshIntervalMs = 60000;

    SmartListCounts(
        Defaults& defaults, Clock& clock, TaskManager& tasks, TaskListManager& lists, QObject* parent = nullptr);
    ~SmartListCounts() override;

    static SmartListCounts& shared();

    const QHash<SmartList, qint64>& smart() const { return m_smart; }
    const QHash<QUuid, qint64>& custom() const { return m_custom; }
    qint64 unlisted() const { return m_unlisted; }

    // Counts again and publishes each value that changed. The store's own
    // list is counted from its day index.
    void recount(const QList<Task>& tasks);

signals:
    void smartChanged(const QHash<SmartList, qint64>& smart);
    void customChanged(const QHash<QUuid, qint64>& custom);
    void unlistedChanged(qint64 unlisted);

private:
    Defaults& m_defaults;
    Clock& m_clock;
    TaskManager& m_tasks;
    TaskListManager& m_lists;
    ClockTimer* m_tickTimer = nullptr;

    QHash<SmartList, qint64> m_smart;
    QHash<QUuid, qint64> m_custom;
    qint64 m_unlisted = 0;
};
