#pragma once

#include "model/Task.h"

#include <QObject>
#include <QSet>
#include <QUuid>
#include <optional>

class DayIndex;

// Finds the blocks whose end passed, for the block-end alerts. Each check
// takes every end since the check before, so a late tick loses nothing; a
// first check looks back two seconds, so a block that ended just before the
// app started is still told. A block is announced once: extending it later
// does not announce it again, only rearm() does (a block moved from its
// alert). A completed block is recorded but not announced. After a sleep or
// a long stall, ends more than five minutes back are folded into one alert
// for the latest of them, and into none when a fresh end is announced too.
class BlockEndWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 firstCheckWindowMs = 2000;
    static constexpr qint64 staleAfterMs = 5 * 60 * 1000;

    explicit BlockEndWatcher(DayIndex& index, QObject* parent = nullptr);

    // Handles the ends in (last check, now], `nowMs` as UTC milliseconds.
    void check(qint64 nowMs);
    // The block's next end is announced again.
    void rearm(const QUuid& id);

    bool wasAnnounced(const QUuid& id) const { return m_announced.contains(id); }
    const QSet<QUuid>& announcedIDs() const { return m_announced; }

signals:
    // A block that is not completed ended; a copy of it as it is now.
    void blockEnded(const Task& task);

private:
    DayIndex& m_index;
    std::optional<qint64> m_lastCheckMs;
    QSet<QUuid> m_announced;
};
