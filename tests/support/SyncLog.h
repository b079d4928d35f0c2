#pragma once

// What the slow-disk shim (support/SlowSync.cpp) saw: its log read back.
//
//     SyncLog log(path);
//     for (const SyncLog::Call& c : log.syncs())
//         QVERIFY2(!c.onMainThread(), qPrintable(c.text()));
//
// The shim is preloaded through LD_PRELOAD; a test that needs it starts with
// QUORENT_REQUIRE_SYNC_SHIM() in its initTestCase.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <chrono>

// Without the shim the tests prove nothing: under CI that fails the run,
// elsewhere it skips.
#define QUORENT_REQUIRE_SYNC_SHIM()                                                                                    \
    do {                                                                                                               \
        if (!SyncLog::shimLoaded()) {                                                                                  \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                QFAIL("the slow-disk shim is not preloaded: run this test through ctest");                             \
            QSKIP("the slow-disk shim is not preloaded: run this test through ctest");                                 \
        }                                                                                                              \
    } while (false)

class SyncLog {
public:
    struct Call {
        // "sync" or "rename".
        QByteArray what;
        qint64 beginNs = 0;
        qint64 endNs = 0;
        qint64 pid = 0;
        qint64 tid = 0;
        // fsync, fdatasync or sync_file_range; empty for a rename.
        QByteArray call;
        // dir, file or other; empty for a rename.
        QByteArray type;
        QString path;
        // The new name of a rename.
        QString to;

        bool onMainThread() const { return pid == tid; }
        bool isDirectory() const { return type == "dir"; }
        QString text() const
        {
            return QStringLiteral("%1 %2 (%3) of %4%5 in %6 ms, thread %7 of %8")
                .arg(QString::fromLatin1(what), QString::fromLatin1(call), QString::fromLatin1(type), path,
                    to.isEmpty() ? QString() : QStringLiteral(" to ") + to)
                .arg((endNs - beginNs) / 1000000)
                .arg(tid)
                .arg(pid);
        }
    };

    explicit SyncLog(QString path)
        : m_path(std::move(path))
    {
    }

    // True when this process runs with the shim preloaded.
    static bool shimLoaded()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libquorent_slow_sync");
    }
    static qint64 nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    const QString& path() const { return m_path; }
    // Everything since the start, or since `sinceNs`.
    QList<Call> calls(qint64 sinceNs = 0) const
    {
        QList<Call> out;
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> f = line.split('\t');
            Call c;
            c.what = f.value(0);
            if (c.what == "sync" && f.size() >= 8) {
                c.beginNs = f[1].toLongLong();
                c.endNs = f[2].toLongLong();
                c.pid = f[3].toLongLong();
                c.tid = f[4].toLongLong();
                c.call = f[5];
                c.type = f[6];
                c.path = QString::fromLocal8Bit(f[7]);
            } else if (c.what == "rename" && f.size() >= 6) {
                c.beginNs = c.endNs = f[1].toLongLong();
                c.pid = f[2].toLongLong();
                c.tid = f[3].toLongLong();
                c.path = QString::fromLocal8Bit(f[4]);
                c.to = QString::fromLocal8Bit(f[5]);
            } else {
                continue;
            }
            if (c.beginNs >= sinceNs)
                out.append(c);
        }
        return out;
    }
    QList<Call> syncs(qint64 sinceNs = 0) const
    {
        QList<Call> out;
        for (const Call& c : calls(sinceNs))
            if (c.what == "sync")
                out.append(c);
        return out;
    }
    // The calls of the main threads, as text; empty when there were none.
    QStringList onMainThreads(qint64 sinceNs = 0) const
    {
        QStringList out;
        for (const Call& c : syncs(sinceNs))
            if (c.onMainThread())
                out.append(c.text());
        return out;
    }

private:
    QString m_path;
};
