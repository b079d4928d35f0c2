// Quitting ends the process at once, with transfers still under way on the
// network thread.
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

class TestNetQuit : public QObject {
    Q_OBJECT
private slots:
    void quitsWithinASecond()
    {
        QProcess helper;
        helper.start(QStringLiteral(QUORENT_NETQUIT_HELPER), {});
        QVERIFY(helper.waitForStarted());
        while (!helper.canReadLine() && helper.waitForReadyRead(20000)) { }
        QElapsedTimer sinceQuit;
        sinceQuit.start();
        QCOMPARE(helper.readLine(), QByteArray("quitting\n"));
        // It may have ended already.
        if (helper.state() != QProcess::NotRunning)
            QVERIFY(helper.waitForFinished(10000));
        const qint64 tookMs = sinceQuit.elapsed();
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), 0);
        QVERIFY2(tookMs < 1000, qPrintable(QStringLiteral("the process ended %1 ms after quitting").arg(tookMs)));
        // No request was answered: each was cut by the quit.
        QCOMPARE(helper.readAll(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestNetQuit)
#include "tst_netquit.moc"
