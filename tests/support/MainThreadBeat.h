#pragma once

// The main thread's beat: a 20 ms timer on it, each gap between two beats
// taken less the time the thread stood ready while a loaded machine's cores
// ran others (support/OwnTime.h). How far a gap runs past the interval is how
// late the thread was, held by its own work or by a wait.
//
//     MainThreadBeat beat;             // from its first beat on
//     ... the work ...
//     beat.stop();
//     const QString late = beat.problem(50, 150);
//     QVERIFY2(late.isEmpty(), qPrintable(late));
//
// A virtual machine's host may stop it for a moment whatever runs in it,
// which no run-queue count shows: `problem` lets one lone late beat by, so
// long as it stays under a second bound.

#include "support/OwnTime.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <utility>

class MainThreadBeat {
public:
    static constexpr int beatMs = 20;

    MainThreadBeat()
    {
        m_ticker.setInterval(beatMs);
        m_ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 gap = m_beat.lapMs();
            // The first gap is from the start to the first beat: not a beat's.
            if (std::exchange(m_beating, true))
                m_lateMs.append(std::max<qint64>(0, gap - beatMs));
        });
        m_ticker.start();
    }

    void stop() { m_ticker.stop(); }
    int beats() const { return int(m_lateMs.size()); }
    qint64 worstMs() const { return m_lateMs.isEmpty() ? 0 : *std::max_element(m_lateMs.begin(), m_lateMs.end()); }

    // Empty when no beat was later than `allowedMs`, but for one lone beat
    // under `loneMs`; else how late the late ones were.
    QString problem(qint64 allowedMs, qint64 loneMs) const
    {
        QStringList late;
        for (const qint64 ms : m_lateMs)
            if (ms > allowedMs)
                late << QString::number(ms);
        if (late.isEmpty() || (late.size() == 1 && worstMs() < loneMs))
            return {};
        return QStringLiteral("the main thread was late by more than %1 ms at %2 of %3 beats: %4 ms")
            .arg(allowedMs)
            .arg(late.size())
            .arg(m_lateMs.size())
            .arg(late.join(QStringLiteral(", ")));
    }

private:
    QTimer m_ticker;
    OwnTime m_beat;
    bool m_beating = false;
    QList<qint64> m_lateMs;
};
