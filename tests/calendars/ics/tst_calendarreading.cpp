// What the local calendar provider says while it reads and while a folder
// is away: a file it could not open, with the system's reason; the
// calendars a slow read has nothing of the day from yet, the last whole read
// kept meanwhile; a chosen calendar whose folder is away, kept in the choice
// and read again once back.

#include "CalendarFiles.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "support/UnreadableFolder.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

QStringList titles(const QList<GoogleCalendarEvent>& events)
{
    QStringList out;
    for (const GoogleCalendarEvent& e : events)
        out << e.summary.value_or(QString());
    return out;
}

struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { QDateTime(QDate(2024, 3, 31), QTime(12, 0)) };
};

} // namespace

class TestCalendarReading : public QObject {
    Q_OBJECT
private slots:
    void anUnreadableFileIsSaidWithItsReason();
    void aSlowReadKeepsTheLastAndSaysItIsReading();
    void aChosenCalendarAwayKeepsItsPlace_data();
    void aChosenCalendarAwayKeepsItsPlace();
};

// A file no one may open beside one the calendar reads: said on the
// calendar's line with the system's reason, no failure of the folder.
void TestCalendarReading::anUnreadableFileIsSaidWithItsReason()
{
    Fixture f;
    QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/work")));
    QVERIFY(writeFile(root + QStringLiteral("/work/displayname"), "Work\n"));
    QVERIFY(writeFile(root + QStringLiteral("/work/work.ics"),
        oneEvent("work", "DTSTART:20240331T100000\r\nDTEND:20240331T110000\r\nSUMMARY:Work\r\n")));
    QVERIFY(writeFile(root + QStringLiteral("/work/secret.ics"),
        oneEvent("secret", "DTSTART:20240331T120000\r\nDTEND:20240331T130000\r\nSUMMARY:Secret\r\n")));
    settings::localCalendarFolder.write(f.defaults, root);
    settings::localCalendarEventsAccess.write(f.defaults, true);
    AppleCalendarManager manager(f.defaults, f.clock);
    QTRY_COMPARE(manager.availableCalendars().size(), 1);
    QVERIFY(openToAll(folder.path()));
    std::optional<UnreadableFolder> secret(std::in_place, root + QStringLiteral("/work/secret.ics"));
    QVERIFY2(secret->isUnreadable(), qPrintable(secret->why()));
    QSignalSpy finished(&manager, &CalendarProvider::todayFetchFinished);
    manager.fetchTodaysEvents();
    QTRY_COMPARE(finished.count(), 1);
    secret.reset();
    QCOMPARE(finished.takeFirst().at(0).toString(), QString());
    QCOMPARE(titles(manager.todaysEvents()), QStringList { "Work" });
    const QString said = manager.fetchError().value_or(QString());
    QVERIFY2(said.contains(QStringLiteral("“Work”")) && said.contains(QStringLiteral("1 file(s) it could not read ("))
            && said.contains(QString::fromLocal8Bit(strerror(EACCES))) && !said.contains(QStringLiteral("work")),
        qPrintable(said));
}

// A read that takes long (a slow disk, a busy machine) cuts nothing: the
// calendars with nothing of the day yet are said to be read meanwhile, and
// the last whole read stays until the next one is whole.
void TestCalendarReading::aSlowReadKeepsTheLastAndSaysItIsReading()
{
    Fixture f;
    QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/work")));
    QVERIFY(writeFile(root + QStringLiteral("/work/displayname"), "Work\n"));
    QVERIFY(writeFile(root + QStringLiteral("/work/work.ics"),
        oneEvent("work", "DTSTART:20240331T100000\r\nDTEND:20240331T110000\r\nSUMMARY:Work\r\n")));
    settings::localCalendarFolder.write(f.defaults, root);
    settings::localCalendarEventsAccess.write(f.defaults, true);
    AppleCalendarManager manager(f.defaults, f.clock);
    QTRY_COMPARE(manager.availableCalendars().size(), 1);

    // The reader held up, as by a disk that does not answer.
    std::atomic<bool> held { true };
    const auto holdTheReader = [&held] {
        held = true;
        calendarfolder::readerThread().start([&held] {
            while (held)
                QThread::msleep(1);
        });
    };
    holdTheReader();
    QSignalSpy finished(&manager, &CalendarProvider::todayFetchFinished);
    manager.fetchTodaysEvents();
    QCOMPARE(manager.fetchError(), std::nullopt);
    f.clock.advance(AppleCalendarManager::readingNoticeMs);
    QCOMPARE(manager.readingCalendars(), QStringList { "Work" });
    QCOMPARE(manager.fetchError(), std::optional<QString>(QStringLiteral("Local Calendar is still reading “Work”.")));
    QVERIFY(manager.todaysEvents().isEmpty());
    held = false;
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(titles(manager.todaysEvents()), QStringList { "Work" });
    QCOMPARE(manager.fetchError(), std::nullopt);

    // Read again as slowly: the day's last whole read stays and nothing is said.
    QVERIFY(writeFile(root + QStringLiteral("/work/more.ics"),
        oneEvent("more", "DTSTART:20240331T120000\r\nDTEND:20240331T130000\r\nSUMMARY:More\r\n")));
    holdTheReader();
    manager.fetchTodaysEvents();
    f.clock.advance(AppleCalendarManager::readingNoticeMs);
    QCOMPARE(manager.fetchError(), std::nullopt);
    QCOMPARE(titles(manager.todaysEvents()), QStringList { "Work" });
    held = false;
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(titles(manager.todaysEvents()), QStringList({ "Work", "More" }));
}

void TestCalendarReading::aChosenCalendarAwayKeepsItsPlace_data()
{
    // The folder that is away: a calendar's, or the whole calendar folder's.
    QTest::addColumn<QString>("away");
    QTest::newRow("a calendar's folder") << "usb";
    QTest::newRow("the calendar folder") << QString();
}

// A chosen calendar whose folder is away at start (an unmounted drive)
// keeps its place in the stored choice, is said to be unavailable, and is
// read again once its folder is back, without a restart.
void TestCalendarReading::aChosenCalendarAwayKeepsItsPlace()
{
    QFETCH(QString, away);
    Fixture f;
    QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("calendars"));
    for (const QString& calendar : { QStringLiteral("home"), QStringLiteral("usb") })
        QVERIFY(QDir().mkpath(root + u'/' + calendar));
    QVERIFY(writeFile(root + QStringLiteral("/home/home.ics"),
        oneEvent("home", "DTSTART:20240331T100000\r\nDTEND:20240331T110000\r\nSUMMARY:Home\r\n")));
    QVERIFY(writeFile(root + QStringLiteral("/usb/displayname"), "Drive\n"));
    QVERIFY(writeFile(root + QStringLiteral("/usb/usb.ics"),
        oneEvent("usb", "DTSTART:20240331T120000\r\nDTEND:20240331T130000\r\nSUMMARY:Drive\r\n")));
    const QString awayPath = away.isEmpty() ? root : root + u'/' + away;
    QVERIFY(QDir().rename(awayPath, folder.filePath(QStringLiteral("away"))));
    const QString key = QString::fromLatin1(AppleCalendarManager::selectedIDsKey);
    f.defaults.set(key, QVariantList { QStringLiteral("home"), QStringLiteral("usb") });
    settings::localCalendarFolder.write(f.defaults, root);
    settings::localCalendarEventsAccess.write(f.defaults, true);

    AppleCalendarManager manager(f.defaults, f.clock);
    QSignalSpy finished(&manager, &CalendarProvider::todayFetchFinished);
    manager.fetchTodaysEvents();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(manager.availableCalendars().size(), away.isEmpty() ? 0 : 1);
    QCOMPARE(manager.selectedCalendarIDs(), (QSet<QString> { "home", "usb" }));
    const QString error = finished.takeFirst().at(0).toString();
    QVERIFY2(error.contains(awayPath + QStringLiteral(": the folder does not exist")), qPrintable(error));
    QCOMPARE(titles(manager.todaysEvents()), away.isEmpty() ? QStringList() : QStringList { "Home" });
    // Saving the choice keeps it.
    manager.saveSelection();
    QCOMPARE(f.defaults.array(key), (QVariantList { QStringLiteral("home"), QStringLiteral("usb") }));

    // Still away a while later: nothing changes.
    f.clock.advance(AppleCalendarManager::returnCheckMs);
    QTest::qWait(100);
    QCOMPARE(finished.count(), 0);
    // Back: read again without a restart.
    QVERIFY(QDir().rename(folder.filePath(QStringLiteral("away")), awayPath));
    QTRY_VERIFY_WITH_TIMEOUT((f.clock.advance(AppleCalendarManager::returnCheckMs), finished.count() == 1), 10000);
    QCOMPARE(finished.takeFirst().at(0).toString(), QString());
    QCOMPARE(titles(manager.todaysEvents()), QStringList({ "Home", "Drive" }));
    QCOMPARE(manager.fetchError(), std::nullopt);
    QCOMPARE(manager.availableCalendars().size(), 2);
    QVERIFY(manager.unavailableCalendars().isEmpty());
}

QTEST_GUILESS_MAIN(TestCalendarReading)
#include "tst_calendarreading.moc"
