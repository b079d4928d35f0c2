// A new user on the real app: a calendar folder holding today's event is
// chosen and consent given while the app runs, as the Calendar Sync page
// does, and the event is read without a relaunch or a file edited by hand.

#include "support/AppHome.h"
#include "support/Processes.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

namespace {

// One calendar ("work") holding one event that fills today, in local time.
bool writeCalendarFolder(const QString& root)
{
    if (!QDir(root).mkpath(QStringLiteral("work")))
        return false;
    QFile ics(QDir(root).filePath(QStringLiteral("work/standup.ics")));
    if (!ics.open(QIODevice::WriteOnly))
        return false;
    const QByteArray day = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    ics.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:standup\r\n"
              "DTSTAMP:20260101T000000Z\r\nSUMMARY:Standup\r\nDTSTART:"
        + day + "T000100\r\nDTEND:" + day + "T235900\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    return true;
}

} // namespace

class TestAppNewUser : public QObject {
    Q_OBJECT
private slots:
    // The folder chooser is a desktop dialog a process test cannot drive: the
    // settings it and the consent answer write are set in the running app
    // through the settings registry instead.
    void chosenCalendarFolderReachesTheApp()
    {
        AppHome home;
        QVERIFY(home.isValid());
        const QString root = home.filePath(QStringLiteral("Documents/My calendars"));
        QVERIFY(writeCalendarFolder(root));

        // A first launch with the test hooks on and nothing to set: a new
        // user's app, with no calendar folder and no consent.
        QProcess app;
        QProcessEnvironment first = home.offscreenEnvironment();
        first.insert(QStringLiteral("QUORENT_TEST_SET_SETTINGS"), QStringLiteral("{}"));
        app.setProcessEnvironment(first);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        QByteArray out;
        QTRY_VERIFY((out += app.readAll(), out.contains("[AppDelegate] launched")));
        QVERIFY2(!out.contains("Fetched 1 "), out.constData());

        // What the page writes: the folder picked, then the consent given.
        QProcess choose;
        QProcessEnvironment env = home.offscreenEnvironment();
        env.insert(QStringLiteral("QUORENT_TEST_SET_SETTINGS"),
            QString::fromUtf8(QJsonDocument(QJsonObject { { QStringLiteral("localCalendarFolder"), root },
                                                { QStringLiteral("localCalendarEventsAccess"), true } })
                                  .toJson(QJsonDocument::Compact)));
        choose.setProcessEnvironment(env);
        choose.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY(choose.waitForFinished(20000));
        QCOMPARE(choose.exitCode(), 0);

        // The running app reads the folder's calendar and today's event.
        QTRY_VERIFY2(
            (out += app.readAll(), out.contains("Fetched 1 Apple Calendar event(s) for today")), out.constData());
        // The choice is kept for the next launch.
        stopProcess(app, 15000);
        QCOMPARE(
            home.savedSetting(QStringLiteral("localCalendarFolder")).value(QStringLiteral("value")).toString(), root);
    }
};

QTEST_GUILESS_MAIN(TestAppNewUser)
#include "tst_app_new_user.moc"
