/*
 * Checks how peers are found and how a machine's sleep is noticed: discovery through a shared
 * folder and through Avahi, the adapter that runs Avahi's poll interface on the Qt event loop, and
 * two ways to detect sleep. Each test builds its own fixture, such as a temporary folder, a pipe,
 * a private bus or a manual clock. Spies are attached before the action they observe, since a
 * signal sent earlier would be lost. Results that arrive through the event loop are awaited with
 * QTRY_COMPARE or a spy's wait(); a plain QCOMPARE right after a call demands that the effect is
 * already there.
 */
#include "platform/Clock.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "support/Waits.h"
#include "sync/peer/AvahiPeerDiscovery.h"
#include "sync/peer/AvahiQtPoll.h"
#include "sync/peer/DirectoryPeerDiscovery.h"
#include "sync/peer/LogindSleepWatch.h"
#include "sync/peer/SleepWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <avahi-common/watch.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Keeps order and repeats, so comparing the names also fixes their order and catches a service
// listed twice.
QStringList names(const QList<PeerService>& services)
{
    QStringList out;
    for (const PeerService& s : services)
        out << s.name;
    return out;
}

// Takes the latest emission as the whole current list. No emission yet reads as an empty list, so
// QTRY_COMPARE can start asking before the first result.
QList<PeerService> lastResults(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QList<PeerService>() : spy.last().first().value<QList<PeerService>>();
}

// Handed to Avahi's C callbacks as userdata: they are lambdas without captures and reach the test
// through this pointer alone. `api` is there so that a callback can free its own watch.
struct PollEvents {
    const AvahiPoll* api = nullptr;
    QList<int> watch;
    int timeouts = 0;
};

} // namespace

class TestPeerDiscovery : public QObject {
    Q_OBJECT
private slots:
    // The spies keep signal arguments as QVariants, so the list type has to be registered before
    // the first of them is used.
    void initTestCase() { qRegisterMetaType<QList<PeerService>>(); }

    // Two instances on one machine see each other through the folder, on
    // loopback, and one leaving is seen too.
    void folderInstancesFindEachOther()
    {
        QTemporaryDir dir;
        DirectoryPeerDiscovery a(dir.path()), b(dir.path());
        QSignalSpy registered(&a, &PeerDiscovery::registered);
        QSignalSpy seenByB(&b, &PeerDiscovery::resultsChanged);
        a.advertise("Quorent-AAAA1111", 4711, "0123456789abcdef");
        b.advertise("Quorent-BBBB2222", 4712, "");
        // Browsing is left to b alone: a must be found by advertising, without looking for others
        // itself.
        b.browse();
        QTRY_COMPARE(registered.size(), 1);
        QCOMPARE(registered.first().first().toString(), QStringLiteral("Quorent-AAAA1111"));
        // The browser's own service is in the list too, so a result is not by itself another peer.
        QTRY_COMPARE(names(lastResults(seenByB)), (QStringList { "Quorent-AAAA1111", "Quorent-BBBB2222" }));
        const PeerService found = lastResults(seenByB).first();
        // No address was given to advertise(). The folder backend reports loopback, and
        // listenAddress() has to agree, or a peer would connect where nobody listens.
        QCOMPARE(found.address, QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(found.port, quint16(4711));
        QCOMPARE(found.shortFingerprint, QStringLiteral("0123456789abcdef"));
        QCOMPARE(a.listenAddress(), QHostAddress(QHostAddress::LocalHost));

        a.stop();
        QTRY_COMPARE(names(lastResults(seenByB)), (QStringList { "Quorent-BBBB2222" }));
    }

    // Files another program left in the folder are read with care: only
    // well-formed, small entries whose name matches their file count.
    void folderIgnoresEntriesThatAreNotServices_data()
    {
        // Each row breaks one rule and keeps the others, so an entry that gets through points at
        // the check that failed.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not json") << "Quorent-X.peer.json" << QByteArray("{{{");
        QTest::newRow("name differs from file")
            << "Quorent-X.peer.json" << QByteArray(R"({"name":"Quorent-Y","port":1})");
        QTest::newRow("no port") << "Quorent-X.peer.json" << QByteArray(R"({"name":"Quorent-X"})");
        // A port has 16 bits: 70000 cut down to them would be 4464 and pass for a real port.
        QTest::newRow("port out of range")
            << "Quorent-X.peer.json" << QByteArray(R"({"name":"Quorent-X","port":70000})");
        // Name and file agree here, so the leading dot is what must rule the entry out.
        QTest::newRow("hidden name") << ".Quorent-X.peer.json" << QByteArray(R"({"name":".Quorent-X","port":1})");
        // Well-formed, with a matching name and a valid port: its size of a little over 5000 bytes
        // is the one ground for refusal.
        QTest::newRow("too large") << "Quorent-X.peer.json"
                                   << QByteArray(R"({"name":"Quorent-X","port":1,"fp":")") + QByteArray(5000, 'f')
                + QByteArray(R"("})");
        QTest::newRow("other suffix") << "Quorent-X.json" << QByteArray(R"({"name":"Quorent-X","port":1})");
    }
    void folderIgnoresEntriesThatAreNotServices()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile file(QDir(dir.path()).filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        DirectoryPeerDiscovery own(dir.path());
        QSignalSpy results(&own, &PeerDiscovery::resultsChanged);
        // The own service is the marker. An empty list would also be seen before the folder was
        // read at all; once this name arrives alone, the folder has been read and the stray entry
        // left out.
        own.advertise("Quorent-OWN", 5000, "");
        own.browse();
        QTRY_COMPARE(names(lastResults(results)), QStringList { "Quorent-OWN" });
    }

    void folderThatCannotBeMadeFails()
    {
        QTemporaryDir dir;
        // A plain file where a parent folder is needed makes creation fail for root as well, which
        // taking away permissions would not.
        QFile blocker(dir.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        DirectoryPeerDiscovery discovery(dir.filePath("file/below"));
        QSignalSpy failed(&discovery, &PeerDiscovery::failed);
        discovery.advertise("Quorent-A", 1, "");
        // Compared without waiting: the failure must be signalled before advertise() returns.
        QCOMPARE(failed.size(), 1);
    }

    // The folder is shared with the other instances: one that is there
    // already keeps its mode whoever made it; one made here is the user's
    // alone, its missing parents too.
    void folderModeIsLeftToWhoeverMadeIt_data()
    {
        // Modes are octal, and -1 stands for a folder that is not made beforehand.
        QTest::addColumn<int>("existingMode");
        QTest::addColumn<int>("expectedMode");
        QTest::newRow("shared with the group") << 0770 << 0770;
        QTest::newRow("open to all, sticky") << 01777 << 01777;
        QTest::newRow("made here") << -1 << 0700;
    }
    void folderModeIsLeftToWhoeverMadeIt()
    {
        QFETCH(int, existingMode);
        QFETCH(int, expectedMode);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("parent/peers"));
        if (existingMode >= 0) {
            QVERIFY(QDir().mkpath(folder));
            // What mkpath() leaves depends on the umask of the machine, so the exact mode is set
            // afterwards.
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(existingMode)), 0);
        }
        DirectoryPeerDiscovery discovery(folder);
        QSignalSpy failed(&discovery, &PeerDiscovery::failed);
        discovery.advertise("Quorent-A", 4711, "");
        discovery.browse();
        QVERIFY(failed.isEmpty());
        // Without this check, an untouched mode could just mean that the folder was never used.
        // The entry has to be there as soon as advertise() and browse() have returned.
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Quorent-A.peer.json")));
        struct stat st { };
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
        // The mask keeps the sticky bit and drops the file type. With 0777 the sticky row would
        // read 0777 and never match 01777.
        QCOMPARE(int(st.st_mode & 07777), expectedMode);
        // The parent is looked at in this row alone, since in the others the test made it.
        if (existingMode < 0) {
            QCOMPARE(::stat(QFile::encodeName(dir.filePath(QStringLiteral("parent"))).constData(), &st), 0);
            QCOMPARE(int(st.st_mode & 07777), 0700);
        }
    }

    // Avahi's main-loop interface on the event loop: a watched pipe reports
    // readable, a timeout fires once at its absolute time, and a watch can
    // be freed from inside its own callback.
    void avahiPollRunsWatchesAndTimeouts()
    {
        AvahiQtPoll qtPoll;
        const AvahiPoll* api = qtPoll.poll();
        int fds[2];
        QCOMPARE(pipe(fds), 0);
        PollEvents events;
        events.api = api;
        api->watch_new(
            api, fds[0], AVAHI_WATCH_IN,
            [](AvahiWatch* w, int fd, AvahiWatchEvent event, void* userdata) {
                auto* e = static_cast<PollEvents*>(userdata);
                char c = 0;
                // The byte has to be taken out: a pipe left readable would call back again and
                // again.
                if (read(fd, &c, 1) != 1)
                    return;
                e->watch << int(event);
                // The event is recorded before the watch is freed, so the count still reaches 2
                // for this byte.
                if (c == 'q')
                    e->api->watch_free(w);
            },
            &events);
        QCOMPARE(write(fds[1], "a", 1), ssize_t(1));
        QTRY_COMPARE(events.watch, QList<int> { AVAHI_WATCH_IN });
        QCOMPARE(write(fds[1], "q", 1), ssize_t(1));
        QTRY_COMPARE(events.watch.size(), 2);
        // Freed: later bytes reach no one.
        QCOMPARE(write(fds[1], "b", 1), ssize_t(1));
        // Nothing can be awaited when nothing should happen, so the loop runs for 50 ms to give a
        // stray callback its chance.
        QTest::qWait(50);
        QCOMPARE(events.watch.size(), 2);

        struct timeval tv { };
        gettimeofday(&tv, nullptr);
        tv.tv_usec += 50000;
        // Microseconds must stay below one million: 980000 + 50000 = 1030000 becomes one more
        // second and 30000.
        if (tv.tv_usec >= 1000000) {
            tv.tv_sec += 1;
            tv.tv_usec -= 1000000;
        }
        AvahiTimeout* timeout = api->timeout_new(
            api, &tv, [](AvahiTimeout*, void* userdata) { ++static_cast<PollEvents*>(userdata)->timeouts; }, &events);
        QTRY_COMPARE(events.timeouts, 1);
        // Twice the original delay, so a timeout that repeats would show up as a second count.
        QTest::qWait(100);
        QCOMPARE(events.timeouts, 1);
        // Disabled, then re-armed in the past: fires at once.
        api->timeout_update(timeout, nullptr);
        // A zeroed timeval is the start of 1970, long past on a running clock. The same timeout
        // object is used again, so neither firing nor disabling may have freed it.
        struct timeval past { };
        api->timeout_update(timeout, &past);
        QTRY_COMPARE(events.timeouts, 2);
        api->timeout_free(timeout);
        // The watch on this end was freed in its callback, so none is left on a closed descriptor,
        // whose number the system may hand out again.
        close(fds[0]);
        close(fds[1]);
    }

    // Without a running avahi-daemon, discovery fails at once and says so
    // in the log once per process, however many times it is tried.
    void avahiWithoutADaemonFailsAndLogsOnce()
    {
        if (QFile::exists(QStringLiteral("/run/avahi-daemon/socket")))
            QSKIP("an Avahi daemon runs on this machine");
        // Has to be in place before the first attempt. As the line is logged once per process, a
        // test that tried Avahi earlier would use it up and the count below would be 0.
        LogCapture log;
        // Two objects, so the limit on logging has to hold across instances and not within one.
        AvahiPeerDiscovery advertising, browsing;
        QSignalSpy advertiseFailed(&advertising, &PeerDiscovery::failed);
        QSignalSpy browseFailed(&browsing, &PeerDiscovery::failed);
        advertising.advertise("Quorent-AAAA1111", 4711, "0123456789abcdef");
        browsing.browse();
        QTRY_COMPARE(advertiseFailed.size(), 1);
        QTRY_COMPARE(browseFailed.size(), 1);
        QCOMPARE(log.linesStartingWith("[LocalPeerSync] Avahi is not available").size(), 1);
        QCOMPARE(advertising.listenAddress(), QHostAddress(QHostAddress::Any));
    }

    // The machine slept when the wall clock ran far ahead of the monotonic one.
    // logind's PrepareForSleep, sent on a private bus by a client that owns
    // logind's name, reaches the watch as sleep and wake; the same signal
    // from anyone else does not.
    void logindSleepSignalsReachTheWatch()
    {
        QUORENT_REQUIRE_TOOL("dbus-daemon");
        QProcess daemon;
        // With --nofork the bus stays this very child process, so killing the child ends the bus.
        // The address goes to standard output, where it is read below.
        daemon.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
        QVERIFY(daemon.waitForStarted());
        QVERIFY(daemon.waitForReadyRead(quorent_test::waitDeadlineMs));
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        QVERIFY(!address.isEmpty());
        // Runs on every way out, a failed QVERIFY included, as that macro returns from the
        // function. Connection names hold for the whole process: one left open would be handed
        // back by a later connectToBus() with the same name. `watch` is declared later and so is
        // destroyed before this runs.
        const auto closeBuses = qScopeGuard([&] {
            QDBusConnection::disconnectFromBus(QStringLiteral("watch"));
            QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
            QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
            daemon.kill();
            daemon.waitForFinished();
        });

        QDBusConnection logind = QDBusConnection::connectToBus(address, QStringLiteral("logind"));
        QDBusConnection stranger = QDBusConnection::connectToBus(address, QStringLiteral("stranger"));
        // Owning this name is all that sets the connection apart from the stranger, which sends
        // the very same message.
        QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
        LogindSleepWatch watch(QDBusConnection::connectToBus(address, QStringLiteral("watch")));
        QVERIFY(watch.isWatching());
        QSignalSpy sleeps(&watch, &LogindSleepWatch::willSleep);
        QSignalSpy wakes(&watch, &LogindSleepWatch::didWake);

        // `starting` is true just before the machine sleeps and false once it is awake again.
        const auto announce = [](QDBusConnection& bus, bool starting) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
            signal << starting;
            QVERIFY(bus.send(signal));
        };
        // The stranger goes first and the counts are read last, after the wake, so a watch that
        // believed it would show two sleeps instead of one.
        announce(stranger, true);
        announce(logind, true);
        QVERIFY(sleeps.wait(quorent_test::waitDeadlineMs));
        announce(logind, false);
        QVERIFY(wakes.wait(quorent_test::waitDeadlineMs));
        QCOMPARE(sleeps.count(), 1);
        QCOMPARE(wakes.count(), 1);
    }

    void aWatchWithoutABusIsNotWatching()
    {
        // Nothing listens at this path, so the watch is built on a connection that was never made;
        // it must cope and report that.
        LogindSleepWatch watch(QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/quorent-test-bus"), QStringLiteral("none")));
        QVERIFY(!watch.isWatching());
        QDBusConnection::disconnectFromBus(QStringLiteral("none"));
    }

    void sleepWatchNoticesAWallClockJump()
    {
        ManualClock clock;
        // check() is called by hand, so the test takes no real time. A step of 5000 ms is no
        // sleep, one of 600000 ms is.
        SleepWatch watch(clock);
        QSignalSpy resumed(&watch, &SleepWatch::resumed);
        clock.advance(5000);
        watch.check();
        QCOMPARE(resumed.size(), 0);
        clock.advance(10 * 60 * 1000);
        watch.check();
        QCOMPARE(resumed.size(), 1);
        // No further step was made: a jump is told once, and the next comparison starts from the
        // new time.
        watch.check();
        QCOMPARE(resumed.size(), 1);
    }

    // An idle app must not be woken to compare clocks: the kernel's notice of
    // a wall-clock jump stands in for the timer.
    void sleepWatchDoesNotPollWhereTheKernelTellsOfJumps()
    {
        ManualClock clock;
        SleepWatch watch(clock);
        // Asked straight after construction, before the event loop has run, so the choice not to
        // poll must be made by then.
        QVERIFY(!watch.isPolling());
    }
};

// No display is needed, yet there is an event loop, on which the socket watches, timeouts and
// D-Bus signals depend.
QTEST_GUILESS_MAIN(TestPeerDiscovery)
#include "tst_peerdiscovery.moc"
