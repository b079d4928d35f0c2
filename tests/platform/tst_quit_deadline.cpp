// A quit that ends whatever the disk does. Waits for the disk made at quit
// end by the quit's deadline and say whether all was done; while the app
// runs they wait as long as it takes. A process held past the quit's end
// (here by a flush that never returns) is ended, and the stores' reports of
// what they had not saved are in its log. The held process runs as a child
// of this test.
#include "platform/QuitDeadline.h"
#include "platform/WriteBehind.h"

#include <QProcess>
#include <QSemaphore>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The child: begins to quit, with a store that cannot finish its write, and
// is then held by a wait that never ends.
int runHeldChild()
{
    quitdeadline::UnsavedReport saved([] { return QString(); });
    quitdeadline::UnsavedReport held(
        [] { return QStringLiteral("[Store] changes not saved: /home/someone/store.json was not written in time"); });
    quitdeadline::begin(100ms, 300ms);
    std::puts("quitting");
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(1h);
}

} // namespace

class QuitDeadlineTest : public QObject {
    Q_OBJECT

private slots:
    // While the app runs, a flush waits for what is queued however long it
    // takes; given a deadline it says whether everything ran by then.
    void flushWaitsUntilItsDeadline()
    {
        QVERIFY(!quitdeadline::hasBegun());
        QVERIFY(quitdeadline::waitLimit().isForever());
        QSemaphore release;
        QSemaphore ran;
        WriteBehind writes;
        writes.queue([&] {
            release.acquire();
            ran.release();
        });
        QVERIFY(writes.isBusy());
        QVERIFY(!writes.flush(QDeadlineTimer(50)));
        QVERIFY(!writes.flush(QDeadlineTimer(0)));
        release.release();
        QVERIFY(writes.flush());
        QCOMPARE(ran.available(), 1);
        QVERIFY(!writes.isBusy());
    }

    // Held past its end, the process is ended, with what was not saved in its log.
    void aHeldQuitIsEnded()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorent.*=true"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--held-quit") });
        const bool ended = child.waitForFinished(quorent_test::waitDeadlineMs);
        const QByteArray out = child.readAll();
        if (!ended)
            child.kill();
        QVERIFY2(ended, out.constData());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(out.contains("quitting"), out.constData());
        QVERIFY2(out.contains("[Quit] the app had not ended 300 ms after it began to quit"), out.constData());
        QVERIFY2(out.contains("[Store] changes not saved: /home/someone/store.json"), out.constData());
        QCOMPARE(out.count("changes not saved"), 1);
    }
};

int main(int argc, char** argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--held-quit") == 0)
        return runHeldChild();
    QCoreApplication app(argc, argv);
    QuitDeadlineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quit_deadline.moc"
