#pragma once

// What a client must keep while a hostile server answers: the main thread
// keeps its beat and memory stays bounded.
//
//     HostileWatch watch;              // from here on
//     ... the client meets the answer ...
//     QUORENT_VERIFY_HOSTILE_WATCH(watch);
//
// The beat is a 20 ms timer on the main thread; its worst gap, less the time
// the thread stood ready while a loaded machine's cores ran others
// (support/OwnTime.h), must stay under 100 ms past its interval. The memory
// is the peak resident set since the watch began (the kernel's high-water
// mark, reset by the watch), which must grow less than 64 MiB.

#include "support/OwnTime.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>

class HostileWatch {
public:
    static constexpr int beatMs = 20;
    static constexpr int allowedLateMs = 100;
#ifdef QUORENT_SANITIZED_CORE
    // Built with the sanitizers, the main thread also does their
    // bookkeeping: its beat is not the app's own, only memory is checked.
    static constexpr bool beatChecked = false;
#else
    static constexpr bool beatChecked = true;
#endif
    static constexpr qint64 allowedGrowthKiB = 64 * 1024;

    HostileWatch()
    {
        m_peakKnown = resetPeak() && peakKiB();
        m_before = peakKiB();
        m_ticker.setInterval(beatMs);
        m_ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 gap = m_beat.lapMs();
            if (std::exchange(m_beating, true))
                m_worstGapMs = std::max(m_worstGapMs, gap);
        });
        m_ticker.start();
    }

    // The longest wait between two beats so far, less the time the main
    // thread was ready to run but waited for a core.
    qint64 worstGapMs() const { return m_worstGapMs; }
    // How far the peak resident set grew; none where the kernel does not tell.
    std::optional<qint64> grownKiB() const
    {
        if (!m_peakKnown || !m_before)
            return std::nullopt;
        const std::optional<qint64> now = peakKiB();
        return now ? std::optional<qint64>(*now - *m_before) : std::nullopt;
    }
    void stop() { m_ticker.stop(); }

    // An empty text when both bounds held, else what broke.
    QString problem() const
    {
        if (beatChecked && m_worstGapMs > beatMs + allowedLateMs)
            return QStringLiteral("the main thread was late by %1 ms").arg(m_worstGapMs - beatMs);
        if (const std::optional<qint64> grown = grownKiB(); grown && *grown >= allowedGrowthKiB)
            return QStringLiteral("memory grew by %1 MiB").arg(*grown / 1024);
        return {};
    }

    static std::optional<qint64> peakKiB()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return std::nullopt;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return std::nullopt;
    }
    static bool resetPeak()
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
    }

private:
    QTimer m_ticker;
    // From the first beat on.
    OwnTime m_beat;
    bool m_beating = false;
    qint64 m_worstGapMs = 0;
    bool m_peakKnown = false;
    std::optional<qint64> m_before;
};

#define QUORENT_VERIFY_HOSTILE_WATCH(watch)                                                                            \
    do {                                                                                                               \
        const QString quorentHostileProblem = (watch).problem();                                                       \
        QVERIFY2(quorentHostileProblem.isEmpty(), qPrintable(quorentHostileProblem));                                  \
    } while (false)
