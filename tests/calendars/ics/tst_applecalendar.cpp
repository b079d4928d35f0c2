// The system calendar and reminders providers over the fixture folder:
// consent, the calendar choice, the one-day fetch and scheduling a to-do.

#include "CalendarFiles.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/ics/RemindersManager.h"
#include "model/FreeSlots.h"
#include "model/TaskManager.h"
#include "net/Client.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "support/HostileHttp.h"
#include "support/LogCapture.h"
#include "support/UnreadableFolder.h"
#include "support/Waits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QDateTime easterNoon(QDate(2024, 3, 31), QTime(12, 0));

// A consent dialog that answers as told and counts how often it was shown.
struct Prompt {
    bool answer = false;
    int shown = 0;
    CalendarConsentPrompt make()
    {
        return [this](std::function<void(bool)> done) {
            ++shown;
            done(answer);
        };
    }
};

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
    ManualClock clock { easterNoon };
    Fixture() { settings::localCalendarFolder.write(defaults, QStringLiteral(QUORENT_CALENDAR_FIXTURE)); }
};

QList<GoogleCalendarEvent> fetch(AppleCalendarManager& manager, const QDateTime& day)
{
    QList<QList<GoogleCalendarEvent>> answers;
    manager.fetchEvents(day, [&answers](QList<GoogleCalendarEvent> events) { answers << events; });
    // Never answered synchronously.
    if (!answers.isEmpty())
        qFatal("fetchEvents answered synchronously");
    if (!QTest::qWaitFor([&answers] { return !answers.isEmpty(); }, quorent_test::waitDeadlineMs))
        qFatal("fetchEvents never answered");
    QTest::qWait(20);
    if (answers.size() != 1)
        qFatal("fetchEvents answered more than once");
    return answers.first();
}
} // namespace

class TestAppleCalendar : public QObject {
    Q_OBJECT
private slots:
    void withoutConsentNothingIsRead();
    void consent();
    void choice_data();
    void choice();
    void todaysEventsFollowTheClock();
    void settingChangesReachARunningProvider_data();
    void settingChangesReachARunningProvider();
    void reminders();
    void scheduleAsTask();
    void refreshesDoNotPileUp();
    void unreadableFolderIsAFailure_data();
    void unreadableFolderIsAFailure();
    void unreadableCalendarFailsOnlyItself_data();
    void unreadableCalendarFailsOnlyItself();
    void chosenCalendarGoneFailsAsUnreadable();
    void leftOutIsSaidPerCalendar();
    void remindersShowAnUnreadableFolder_data();
    void remindersShowAnUnreadableFolder();
    void quittingAbandonsARead();
};

void TestAppleCalendar::withoutConsentNothingIsRead()
{
    Fixture f;
    AppleCalendarManager manager(f.defaults, f.clock);
    QVERIFY(!manager.isAuthorized());
    QVERIFY(fetch(manager, easterNoon).isEmpty());
    // No dialog set: asking gives no access and changes nothing.
    bool answer = true;
    int answers = 0;
    manager.requestAccess([&](bool granted) {
        answer = granted;
        ++answers;
    });
    QTRY_COMPARE(answers, 1);
    QVERIFY(!answer);
    QVERIFY(!manager.isAuthorized());
    QVERIFY(manager.availableCalendars().isEmpty());
}

void TestAppleCalendar::consent()
{
    Fixture f;
    Prompt prompt;
    {
        AppleCalendarManager manager(f.defaults, f.clock);
        manager.setConsentPrompt(prompt.make());
        manager.requestAccess();
        QCOMPARE(prompt.shown, 1);
        QVERIFY(!manager.isAuthorized());
        QCOMPARE(settings::localCalendarEventsAccess.read(f.defaults), false);

        prompt.answer = true;
        QSignalSpy authorized(&manager, &AppleCalendarManager::authorizationChanged);
        manager.requestAccess();
        QCOMPARE(prompt.shown, 2);
        QCOMPARE(authorized.count(), 1);
        QVERIFY(manager.isAuthorized());
        // A yes loads the calendars and today's events.
        QTRY_COMPARE(manager.availableCalendars().size(), 3);
        QTRY_COMPARE(manager.todaysEvents().size(), 9);
        // Asking again with consent held shows nothing.
        manager.requestAccess();
        QCOMPARE(prompt.shown, 2);
    }
    // The next launch: consent held, calendars loaded without a prompt,
    // every calendar chosen, and no events until a refresh.
    AppleCalendarManager relaunched(f.defaults, f.clock);
    relaunched.setConsentPrompt(prompt.make());
    QVERIFY(relaunched.isAuthorized());
    QTRY_COMPARE(relaunched.availableCalendars().size(), 3);
    QCOMPARE(relaunched.selectedCalendarIDs(), (QSet<QString> { "broken", "misc", "work" }));
    QVERIFY(relaunched.todaysEvents().isEmpty());
    QCOMPARE(prompt.shown, 2);
    // Never saved: the choice is not written back.
    QVERIFY(!f.defaults.contains(QString::fromLatin1(AppleCalendarManager::selectedIDsKey)));
}

void TestAppleCalendar::choice_data()
{
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<QSet<QString>>("chosen");
    QTest::addColumn<QStringList>("titles");

    const QStringList all { "Easter", "Every minute", "Night shift", "Vitamins", "Survivor", "Standup (moved)",
        "Every minute", "Dentist", "Call with Tokyo" };
    QTest::newRow("never saved: all") << QVariant() << QSet<QString> { "broken", "misc", "work" } << all;
    QTest::newRow("every calendar switched off: all") << QVariant(QVariantList()) << QSet<QString>() << all;
    // A chosen calendar whose folder is away (an unmounted drive) keeps its
    // place, and no other calendar is read for it.
    QTest::newRow("only calendars whose folders are away: none read")
        << QVariant(QVariantList { QStringLiteral("gone") }) << QSet<QString> { "gone" } << QStringList();
    QTest::newRow("one calendar") << QVariant(QVariantList { QStringLiteral("misc"), QStringLiteral("gone") })
                                  << QSet<QString> { "misc", "gone" } << QStringList { "Dentist" };
}

void TestAppleCalendar::choice()
{
    QFETCH(QVariant, saved);
    QFETCH(QSet<QString>, chosen);
    QFETCH(QStringList, titles);

    Fixture f;
    settings::localCalendarEventsAccess.write(f.defaults, true);
    const QString key = QString::fromLatin1(AppleCalendarManager::selectedIDsKey);
    if (saved.isValid())
        f.defaults.set(key, saved);
    AppleCalendarManager manager(f.defaults, f.clock);
    QTRY_COMPARE(manager.availableCalendars().size(), 3);
    QCOMPARE(manager.selectedCalendarIDs(), chosen);
    QCOMPARE(::titles(fetch(manager, easterNoon)), titles);
    // The stored array is not rewritten by loading.
    QCOMPARE(f.defaults.value(key), saved);

    // Switching a calendar on and saving keeps exactly the choice.
    QSet<QString> next = chosen;
    next.insert(QStringLiteral("work"));
    manager.setSelectedCalendarIDs(next);
    manager.saveSelection();
    QSet<QString> storedIDs;
    for (const QVariant& v : f.defaults.array(key))
        storedIDs.insert(v.toString());
    QCOMPARE(storedIDs, next);
}

void TestAppleCalendar::todaysEventsFollowTheClock()
{
    Fixture f;
    settings::localCalendarEventsAccess.write(f.defaults, true);
    AppleCalendarManager manager(f.defaults, f.clock);
    QTRY_COMPARE(manager.availableCalendars().size(), 3);
    manager.setSelectedCalendarIDs({ QStringLiteral("work") });

    QSignalSpy published(&manager, &CalendarProvider::todaysEventsChanged);
    f.clock.setNow(QDateTime(QDate(2024, 3, 24), QTime(23, 30)));
    manager.fetchTodaysEvents();
    // Two refreshes in a row: only the newer one's day is published.
    f.clock.setNow(QDateTime(QDate(2024, 3, 17), QTime(0, 0)));
    manager.fetchTodaysEvents();
    QTRY_COMPARE(titles(manager.todaysEvents()), QStringList({ "Vitamins", "Standup" }));
    QTest::qWait(50);
    QCOMPARE(published.count(), 1);
}

void TestAppleCalendar::settingChangesReachARunningProvider_data()
{
    QTest::addColumn<bool>("accessBefore");
    QTest::addColumn<bool>("fixtureBefore");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<bool>("authorizedAfter");
    QTest::addColumn<int>("eventsAfter");

    QTest::newRow("folder chosen with consent held") << true << false << "folder" << true << 9;
    QTest::newRow("folder chosen without consent: nothing read") << false << false << "folder" << false << 0;
    QTest::newRow("consent given") << false << true << "grant" << true << 9;
    QTest::newRow("consent withdrawn: events gone") << true << true << "revoke" << false << 0;
}

void TestAppleCalendar::settingChangesReachARunningProvider()
{
    QFETCH(bool, accessBefore);
    QFETCH(bool, fixtureBefore);
    QFETCH(QString, changed);
    QFETCH(bool, authorizedAfter);
    QFETCH(int, eventsAfter);
    Fixture f;
    QTemporaryDir empty;
    if (!fixtureBefore)
        settings::localCalendarFolder.write(f.defaults, empty.path());
    settings::localCalendarEventsAccess.write(f.defaults, accessBefore);
    AppleCalendarManager manager(f.defaults, f.clock);
    if (accessBefore) {
        manager.fetchTodaysEvents();
        QTRY_COMPARE(manager.todaysEvents().size(), fixtureBefore ? 9 : 0);
    }

    if (changed == QLatin1String("folder"))
        settings::localCalendarFolder.write(f.defaults, QStringLiteral(QUORENT_CALENDAR_FIXTURE));
    else
        settings::localCalendarEventsAccess.write(f.defaults, changed == QLatin1String("grant"));

    QCOMPARE(manager.isAuthorized(), authorizedAfter);
    if (eventsAfter > 0) {
        QTRY_COMPARE(manager.availableCalendars().size(), 3);
        QTRY_COMPARE(manager.todaysEvents().size(), eventsAfter);
    } else {
        QTest::qWait(100);
        QVERIFY(manager.todaysEvents().isEmpty());
    }
}

void TestAppleCalendar::reminders()
{
    Fixture f;
    TaskManager tasks(f.defaults, f.clock);
    RemindersManager manager(f.defaults, f.clock, tasks);
    Prompt prompt;
    manager.setConsentPrompt(prompt.make());

    // Without consent a fetch changes nothing.
    manager.fetchReminders();
    QTest::qWait(50);
    QVERIFY(manager.reminders().isEmpty());

    prompt.answer = true;
    QSignalSpy changed(&manager, &RemindersManager::remindersChanged);
    manager.requestAccess();
    QVERIFY(manager.isAuthorized());
    QTRY_COMPARE(changed.count(), 1);
    QStringList ids;
    for (const LocalReminder& r : manager.reminders())
        ids << r.id;
    QCOMPARE(ids, QStringList({ "todo-taxes", "todo-bike", "todo-untitled", "todo-plants" }));
    // The consent is kept apart from the calendar's.
    QCOMPARE(settings::localCalendarRemindersAccess.read(f.defaults), true);
    QCOMPARE(settings::localCalendarEventsAccess.read(f.defaults), false);
}

void TestAppleCalendar::scheduleAsTask()
{
    Fixture f;
    f.clock.setNow(QDateTime(QDate(2024, 3, 31), QTime(9, 12)));
    TaskManager tasks(f.defaults, f.clock);
    RemindersManager manager(f.defaults, f.clock, tasks);

    const LocalReminder due { QStringLiteral("r1"), QStringLiteral("Call mum"),
        QDateTime(QDate(2024, 3, 31), QTime(14, 30)), QStringLiteral("misc") };
    const Task first = manager.scheduleAsTask(due);
    QCOMPARE(first.title, QStringLiteral("Call mum"));
    QCOMPARE(first.emoji, QStringLiteral("📝"));
    QCOMPARE(first.colorIndex, 1);
    QCOMPARE(first.durationIndex, 2);
    QCOMPARE(first.startTime, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 31), QTime(14, 30))));
    QCOMPARE(first.endTime, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 31), QTime(15, 30))));
    QCOMPARE(first.createdAt, f.clock.now());
    QVERIFY(!first.isCompleted && !first.isTimerTask && !first.recurrence && !first.notes);

    // No due date and no title: now, for an hour, titled "Reminder".
    const Task undated = manager.scheduleAsTask(LocalReminder { QStringLiteral("r2"), std::nullopt, std::nullopt, {} });
    QCOMPARE(undated.title, QStringLiteral("Reminder"));
    QCOMPARE(undated.startTime, std::optional<QDateTime>(f.clock.now()));
    QCOMPARE(undated.endTime, std::optional<QDateTime>(f.clock.now().addSecs(3600)));

    // The same reminder twice: two tasks.
    const Task again = manager.scheduleAsTask(due);
    QVERIFY(again.id != first.id);
    QCOMPARE(tasks.tasks().size(), 3);
    QCOMPARE(tasks.tasks().last().id, again.id);
}

void TestAppleCalendar::refreshesDoNotPileUp()
{
    // As on a two-core machine: two threads parse the outside answers.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(2);
    const auto restore = qScopeGuard([threads] { QThreadPool::globalInstance()->setMaxThreadCount(threads); });

    // Files that cost the read all it may spend, beside a plain one.
    Fixture f;
    QTemporaryDir folder;
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("cal"))));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("cal/zone.ics")),
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:Tick\r\nBEGIN:STANDARD\r\n"
        "DTSTART:16010101T000000\r\nRRULE:FREQ=SECONDLY\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0100\r\n"
        "END:STANDARD\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:z\r\nDTSTART;TZID=Tick:20240331T090000\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(writeFile(folder.filePath(QStringLiteral("cal/costly%1.ics").arg(i)),
            oneEvent("c" + QByteArray::number(i),
                "DTSTART:19700101T000000\r\nRRULE:FREQ=SECONDLY;BYSECOND=" + QByteArray::number(i * 10)
                    + ";COUNT=2000000000\r\nDESCRIPTION:" + QByteArray(400, 'x') + "\r\n")));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("cal/plain.ics")),
        oneEvent("plain", "DTSTART:20240331T100000\r\nSUMMARY:Plain\r\nDESCRIPTION:" + QByteArray(300, 'x') + "\r\n")));
    settings::localCalendarFolder.write(f.defaults, folder.path());
    settings::localCalendarEventsAccess.write(f.defaults, true);
    AppleCalendarManager manager(f.defaults, f.clock);
    QTRY_COMPARE(manager.availableCalendars().size(), 1);

    hostile::Trap outside;
    QVERIFY(outside.isListening());
    net::Client client;
    LogCapture log;
    QSignalSpy finished(&manager, &CalendarProvider::todayFetchFinished);
    for (int i = 0; i < 5; ++i)
        manager.fetchTodaysEvents();
    // An outside answer meanwhile comes in its usual time.
    net::Request request(QUrl(outside.base() + QStringLiteral("/events")));
    request.expect = net::Expect::json;
    QElapsedTimer timer;
    timer.start();
    qint64 answeredAfter = -1;
    client.send(std::move(request), [&](const net::Result& result) {
        QVERIFY(result.ok());
        answeredAfter = timer.elapsed();
    });
    QTRY_VERIFY(answeredAfter >= 0);
    QVERIFY2(answeredAfter < 1000, qPrintable(QString::number(answeredAfter)));

    // The newest refresh answers once; the plain file's event shows.
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(titles(manager.todaysEvents()), QStringList { "Plain" });
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    // One read at a time: each ends before the next starts, and the four
    // refreshes after the first wait for one more read together.
    const QStringList reads = log.lines().filter(QStringLiteral("the calendar folder"));
    QStringList expected;
    for (qsizetype i = 0; i < reads.size() / 2; ++i)
        expected << QStringLiteral("start") << QStringLiteral("end");
    QStringList seen;
    for (const QString& line : reads)
        seen << (line.contains(QStringLiteral("Reading the calendar folder")) ? QStringLiteral("start")
                                                                              : QStringLiteral("end"));
    QCOMPARE(seen, expected);
    QVERIFY2(reads.size() >= 2 && reads.size() <= 4, qPrintable(reads.join(u'\n')));
}

void TestAppleCalendar::unreadableFolderIsAFailure_data()
{
    // What becomes of the folder, and what the failure says of it.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("said");
    QTest::newRow("removed") << "remove"
                             << "does not exist";
    QTest::newRow("a file in its place") << "file"
                                         << "not a folder";
    QTest::newRow("not readable") << "chmod"
                                  << "Permission denied";
    QTest::newRow("a calendar's folder not readable") << "chmod calendar"
                                                      << "Permission denied";
}

void TestAppleCalendar::unreadableFolderIsAFailure()
{
    QFETCH(QString, change);
    QFETCH(QString, said);
    Fixture f;
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/cal")));
    QVERIFY(writeFile(root + QStringLiteral("/cal/one.ics"),
        oneEvent("one", "DTSTART:20240331T100000\r\nDTEND:20240331T110000\r\nSUMMARY:One\r\n")));
    settings::localCalendarFolder.write(f.defaults, root);
    settings::localCalendarEventsAccess.write(f.defaults, true);
    QVERIFY(openToAll(home.path()) && openToAll(f.dir.path()));
    AppleCalendarManager manager(f.defaults, f.clock);
    QSignalSpy finished(&manager, &CalendarProvider::todayFetchFinished);
    manager.fetchTodaysEvents();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.takeFirst().at(0).toString(), QString());
    QCOMPARE(titles(manager.todaysEvents()), QStringList { "One" });

    // The calendar's own folder, or the one it is in.
    const QString changed = change == QLatin1String("chmod calendar") ? root + QStringLiteral("/cal") : root;
    std::optional<UnreadableFolder> unreadable;
    if (change.startsWith(QLatin1String("chmod"))) {
        unreadable.emplace(changed);
        QVERIFY2(unreadable->isUnreadable(), qPrintable(unreadable->why()));
    } else {
        QVERIFY(QDir(root).removeRecursively());
        if (change == QLatin1String("file"))
            QVERIFY(writeFile(root, "not a folder"));
    }
    manager.fetchTodaysEvents();
    QTRY_COMPARE(finished.count(), 1);
    // The failure names the provider, the folder and why; the events stay.
    const QString error = finished.takeFirst().at(0).toString();
    QVERIFY2(error.contains(QStringLiteral("Local Calendar")) && error.contains(changed) && error.contains(said),
        qPrintable(error));
    QCOMPARE(manager.fetchError(), std::optional<QString>(error));
    QCOMPARE(titles(manager.todaysEvents()), QStringList { "One" });

    // The folder back: the next refresh clears the failure.
    if (change.startsWith(QLatin1String("chmod"))) {
        unreadable.reset();
    } else {
        QVERIFY(QFile::remove(root) || change == QLatin1String("remove"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/cal")));
        QVERIFY(writeFile(root + QStringLiteral("/cal/two.ics"),
            oneEvent("two", "DTSTART:20240331T120000\r\nDTEND:20240331T130000\r\nSUMMARY:Two\r\n")));
    }
    manager.fetchTodaysEvents();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.takeFirst().at(0).toString(), QString());
    QCOMPARE(manager.fetchError(), std::nullopt);
    QVERIFY(!manager.todaysEvents().isEmpty());
}

void TestAppleCalendar::unreadableCalendarFailsOnlyItself_data()
{
    // The saved choice (none: every calendar), whether "home" was read
    // before it became unreadable, and today's events after.
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<QStringList>("today");
    QTest::newRow("every calendar, unreadable from the start") << QVariant() << false << QStringList { "Work" };
    QTest::newRow("both chosen, unreadable from the start")
        << QVariant(QVariantList { QStringLiteral("home"), QStringLiteral("work") }) << false << QStringList { "Work" };
    QTest::newRow("read before: its last events stay today") << QVariant() << true << QStringList { "Work", "Home" };
}

void TestAppleCalendar::unreadableCalendarFailsOnlyItself()
{
    QFETCH(QVariant, saved);
    QFETCH(bool, readBefore);
    QFETCH(QStringList, today);
    Fixture f;
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    for (const QString& calendar : { QStringLiteral("home"), QStringLiteral("work") })
        QVERIFY(QDir().mkpath(root + u'/' + calendar));
    QVERIFY(writeFile(root + QStringLiteral("/work/work.ics"),
        oneEvent("work", "DTSTART:20240331T100000\r\nDTEND:20240331T110000\r\nSUMMARY:Work\r\n")));
    QVERIFY(writeFile(root + QStringLiteral("/work/tuesday.ics"),
        oneEvent("tuesday", "DTSTART:20240402T090000\r\nDTEND:20240402T100000\r\nSUMMARY:Work on Tuesday\r\n")));
    QVERIFY(writeFile(root + QStringLiteral("/home/home.ics"),
        oneEvent("home", "DTSTART:20240331T120000\r\nDTEND:20240331T130000\r\nSUMMARY:Home\r\n")));
    settings::localCalendarFolder.write(f.defaults, root);
    settings::localCalendarEventsAccess.write(f.defaults, true);
    if (saved.isValid())
        f.defaults.set(QString::fromLatin1(AppleCalendarManager::selectedIDsKey), saved);
    TaskManager tasks(f.defaults, f.clock);
    QVERIFY(openToAll(home.path()) && openToAll(f.dir.path()));

    AppleCalendarManager manager(f.defaults, f.clock);
    QTRY_COMPARE(manager.availableCalendars().size(), 2);
    QSignalSpy finished(&manager, &CalendarProvider::todayFetchFinished);
    if (readBefore) {
        manager.fetchTodaysEvents();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(titles(manager.todaysEvents()), QStringList({ "Work", "Home" }));
        finished.clear();
    }

    const UnreadableFolder unreadable(root + QStringLiteral("/home"));
    QVERIFY2(unreadable.isUnreadable(), qPrintable(unreadable.why()));
    // The failure names the unreadable calendar, and only it.
    const auto namesHomeOnly = [&root](const QString& error) {
        return error.contains(root + QStringLiteral("/home")) && error.contains(QStringLiteral("Permission denied"))
            && !error.contains(root + QStringLiteral("/work"));
    };
    manager.fetchTodaysEvents();
    QTRY_COMPARE(finished.count(), 1);
    const QString error = finished.takeFirst().at(0).toString();
    QVERIFY2(namesHomeOnly(error), qPrintable(error));
    QCOMPARE(manager.fetchError(), std::optional<QString>(error));
    QCOMPARE(titles(manager.todaysEvents()), today);

    // Day mode's one-day fetch: today as the list has it, and another day.
    QCOMPARE(titles(fetch(manager, easterNoon)), today);
    QCOMPARE(titles(fetch(manager, QDateTime(QDate(2024, 4, 2), QTime(12, 0)))), QStringList { "Work on Tuesday" });

    // After a restart: today in the drawer and in the free-slot search.
    AppleCalendarManager relaunched(f.defaults, f.clock);
    QTRY_COMPARE(relaunched.availableCalendars().size(), 2);
    QSignalSpy relaunchedFinished(&relaunched, &CalendarProvider::todayFetchFinished);
    relaunched.fetchTodaysEvents();
    QTRY_COMPARE(relaunchedFinished.count(), 1);
    QVERIFY2(namesHomeOnly(*relaunched.fetchError()), qPrintable(*relaunched.fetchError()));
    QCOMPARE(titles(relaunched.todaysEvents()), QStringList { "Work" });
    TaskNeighbours neighbours;
    neighbours.calendars = { &relaunched };
    tasks.setNeighbours(neighbours);
    const QList<QDateTime> free = freeslots::findFreeSlots(tasks, 60, easterNoon);
    QVERIFY(!free.contains(QDateTime(QDate(2024, 3, 31), QTime(10, 0))));
    QVERIFY(!free.contains(QDateTime(QDate(2024, 3, 31), QTime(9, 30))));
    QVERIFY(free.contains(QDateTime(QDate(2024, 3, 31), QTime(11, 0))));
}

void TestAppleCalendar::chosenCalendarGoneFailsAsUnreadable()
{
    // Two calendars read once; then "home" is renamed away before the next refresh.
    Fixture f;
    QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("calendars"));
    for (const QString& calendar : { QStringLiteral("home"), QStringLiteral("work") })
        QVERIFY(QDir().mkpath(root + u'/' + calendar));
    QVERIFY(writeFile(root + QStringLiteral("/work/work.ics"),
        oneEvent("work", "DTSTART:20240331T100000\r\nDTEND:20240331T110000\r\nSUMMARY:Work\r\n")));
    QVERIFY(writeFile(root + QStringLiteral("/home/home.ics"),
        oneEvent("home", "DTSTART:20240331T120000\r\nDTEND:20240331T130000\r\nSUMMARY:Home\r\n")));
    settings::localCalendarFolder.write(f.defaults, root);
    settings::localCalendarEventsAccess.write(f.defaults, true);
    AppleCalendarManager manager(f.defaults, f.clock);
    QTRY_COMPARE(manager.availableCalendars().size(), 2);
    QSignalSpy finished(&manager, &CalendarProvider::todayFetchFinished);
    manager.fetchTodaysEvents();
    QTRY_COMPARE(finished.count(), 1);
    finished.clear();

    QVERIFY(QDir(root).rename(QStringLiteral("home"), QStringLiteral("home-2023")));
    manager.fetchTodaysEvents();
    QTRY_COMPARE(finished.count(), 1);
    // Named as one that cannot be read, its last events kept, in the list and in day mode.
    const QString error = finished.takeFirst().at(0).toString();
    QVERIFY2(error.contains(root + QStringLiteral("/home")) && error.contains(QStringLiteral("does not exist"))
            && !error.contains(root + QStringLiteral("/work")),
        qPrintable(error));
    QCOMPARE(manager.fetchError(), std::optional<QString>(error));
    QVERIFY(!manager.folderUnavailable());
    QCOMPARE(titles(manager.todaysEvents()), QStringList({ "Work", "Home" }));
    QCOMPARE(titles(fetch(manager, easterNoon)), QStringList({ "Work", "Home" }));
}

void TestAppleCalendar::leftOutIsSaidPerCalendar()
{
    // "work" holds a file past the size bound and one too costly to read
    // whole, "home" a file of 2,001 open to-dos, "other" nothing amiss.
    Fixture f;
    QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("calendars"));
    for (const QString& calendar : { QStringLiteral("home"), QStringLiteral("other"), QStringLiteral("work") })
        QVERIFY(QDir().mkpath(root + u'/' + calendar));
    QVERIFY(writeFile(root + QStringLiteral("/work/displayname"), "Work\n"));
    QVERIFY(writeFile(root + QStringLiteral("/home/displayname"), "Home\n"));
    QVERIFY(writeFile(root + QStringLiteral("/work/work.ics"),
        oneEvent("work", "DTSTART:20240331T100000\r\nDTEND:20240331T110000\r\nSUMMARY:Work\r\n")));
    QVERIFY(writeFile(root + QStringLiteral("/work/big.ics"),
        oneEvent(
            "big", "DTSTART:20240331T080000\r\nSUMMARY:Big\r\nDESCRIPTION:" + QByteArray(300 * 1024, 'x') + "\r\n")));
    QVERIFY(writeFile(root + QStringLiteral("/work/costly.ics"),
        oneEvent("costly", "DTSTART:19700101T000000\r\nRRULE:FREQ=SECONDLY;BYSECOND=7;COUNT=2000000000\r\n")));
    QVERIFY(writeFile(root + QStringLiteral("/other/other.ics"),
        oneEvent("other", "DTSTART:20240331T140000\r\nDTEND:20240331T150000\r\nSUMMARY:Other\r\n")));
    QByteArray todos;
    for (int i = 0; i < 2001; ++i)
        todos += "BEGIN:VTODO\r\nUID:t" + QByteArray::number(i) + "\r\nSUMMARY:To-do\r\nDUE:2024"
            + QByteArray::number(401 + i % 28).rightJustified(4, '0') + "T090000\r\nEND:VTODO\r\n";
    QVERIFY(writeFile(
        root + QStringLiteral("/home/todos.ics"), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + todos + "END:VCALENDAR\r\n"));
    settings::localCalendarFolder.write(f.defaults, root);
    settings::localCalendarEventsAccess.write(f.defaults, true);
    settings::localCalendarRemindersAccess.write(f.defaults, true);
    settings::localCalendarMaxFileBytes.write(f.defaults, 256 * 1024);

    AppleCalendarManager manager(f.defaults, f.clock);
    QTRY_COMPARE(manager.availableCalendars().size(), 3);
    QSignalSpy finished(&manager, &CalendarProvider::todayFetchFinished);
    LogCapture log;
    manager.fetchTodaysEvents();
    QTRY_COMPARE(finished.count(), 1);
    // The read worked: what it left out is no failed fetch, and the rest shows.
    QCOMPARE(finished.takeFirst().at(0).toString(), QString());
    QCOMPARE(titles(manager.todaysEvents()), QStringList({ "Work", "Other" }));
    QVERIFY(!manager.folderUnavailable());
    // One line, naming the calendar and what was left out of it.
    const QString said = manager.fetchError().value_or(QString());
    QCOMPARE(said.count(u'\n'), 0);
    QVERIFY2(said.contains(QStringLiteral("“Work”")) && said.contains(QStringLiteral("larger than 256 KiB"))
            && said.contains(QStringLiteral("more work than one read allows")),
        qPrintable(said));
    // One line of the log names the calendar and each file, and no failure.
    const QStringList work = log.lines().filter(QStringLiteral("In work: "));
    QCOMPARE(work.size(), 1);
    QVERIFY2(work.first().contains(QStringLiteral("larger than the limit of 262144 bytes: big.ics"))
            && work.first().contains(QStringLiteral("need more work than their size allows: costly.ics")),
        qPrintable(work.first()));
    QVERIFY(!log.contains(QStringLiteral("events request failed")));

    // The to-dos past the cap, said on the to-dos' card.
    TaskManager tasks(f.defaults, f.clock);
    RemindersManager reminders(f.defaults, f.clock, tasks);
    reminders.fetchReminders();
    QTRY_VERIFY(reminders.fetchError());
    QVERIFY2(reminders.fetchError()->contains(QStringLiteral("“Home”"))
            && reminders.fetchError()->contains(QStringLiteral("the to-dos due latest")),
        qPrintable(*reminders.fetchError()));
    QCOMPARE(reminders.reminders().size(), 2000);

    // Nothing left out: nothing said.
    QVERIFY(QFile::remove(root + QStringLiteral("/work/big.ics")));
    QVERIFY(QFile::remove(root + QStringLiteral("/work/costly.ics")));
    manager.fetchTodaysEvents();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(manager.fetchError(), std::nullopt);
}

void TestAppleCalendar::remindersShowAnUnreadableFolder_data()
{
    // The folder made unreadable (empty: the calendar folder itself),
    // whether the to-dos were read before, and the to-dos listed after.
    QTest::addColumn<QString>("unreadable");
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("a calendar's folder, read before: its to-dos stay")
        << "home" << true << QStringList { "Open", "At home" };
    QTest::newRow("a calendar's folder, never read") << "home" << false << QStringList { "Open" };
    QTest::newRow("the folder itself, read before: the list stays") << "" << true << QStringList { "Open", "At home" };
}

void TestAppleCalendar::remindersShowAnUnreadableFolder()
{
    QFETCH(QString, unreadable);
    QFETCH(bool, readBefore);
    QFETCH(QStringList, listed);
    Fixture f;
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    for (const QString& calendar : { QStringLiteral("home"), QStringLiteral("todos") })
        QVERIFY(QDir().mkpath(root + u'/' + calendar));
    const auto todo = [](const QByteArray& uid, const QByteArray& properties) {
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VTODO\r\nUID:" + uid + "\r\n" + properties
            + "END:VTODO\r\nEND:VCALENDAR\r\n";
    };
    QVERIFY(
        writeFile(root + QStringLiteral("/todos/open.ics"), todo("open", "DUE:20240401T090000\r\nSUMMARY:Open\r\n")));
    QVERIFY(
        writeFile(root + QStringLiteral("/home/home.ics"), todo("home", "DUE:20240402T090000\r\nSUMMARY:At home\r\n")));
    settings::localCalendarFolder.write(f.defaults, root);
    settings::localCalendarRemindersAccess.write(f.defaults, true);
    TaskManager tasks(f.defaults, f.clock);
    QVERIFY(openToAll(home.path()) && openToAll(f.dir.path()));
    const auto read = [](const RemindersManager& manager) {
        QStringList titles;
        for (const LocalReminder& r : manager.reminders())
            titles << r.title.value_or(QString());
        return titles;
    };

    RemindersManager manager(f.defaults, f.clock, tasks);
    if (readBefore) {
        manager.fetchReminders();
        QTRY_COMPARE(read(manager), QStringList({ "Open", "At home" }));
    }
    const QString folder = unreadable.isEmpty() ? root : root + u'/' + unreadable;
    {
        const UnreadableFolder guard(folder);
        QVERIFY2(guard.isUnreadable(), qPrintable(guard.why()));
        QSignalSpy failed(&manager, &RemindersManager::fetchErrorChanged);
        manager.fetchReminders();
        QTRY_COMPARE(failed.count(), 1);
        const std::optional<QString> error = manager.fetchError();
        QVERIFY(error);
        QVERIFY2(error->contains(folder) && error->contains(QStringLiteral("Permission denied"))
                && !error->contains(root + QStringLiteral("/todos")),
            qPrintable(*error));
        QTest::qWait(50);
        QCOMPARE(read(manager), listed);
    }
    // Readable again: the next fetch clears the failure.
    manager.fetchReminders();
    QTRY_COMPARE(manager.fetchError(), std::nullopt);
    QTRY_COMPARE(read(manager), QStringList({ "Open", "At home" }));
}

namespace {

// Files whose rules, walked minute by minute from 1970 with no limit, take
// minutes to read.
void writeEndlessFolder(const QString& root)
{
    QDir().mkpath(root + QStringLiteral("/cal"));
    for (int i = 0; i < 20; ++i)
        writeFile(root + QStringLiteral("/cal/endless%1.ics").arg(i),
            oneEvent("e" + QByteArray::number(i),
                "DTSTART:19700101T000000\r\nRRULE:FREQ=MINUTELY;BYSECOND=0,10,20,30,40,50;COUNT=2000000000\r\n"));
}

// The child of quittingAbandonsARead: an app whose reader thread runs a
// read without limits, with one of the provider's waiting behind it, that
// quits once the read is under way.
int quitDuringRead(int argc, char** argv)
{
    const QString root = QString::fromLocal8Bit(argv[2]);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    ManualClock clock(QDateTime(QDate(2024, 3, 12), QTime(12, 0)));
    settings::localCalendarFolder.write(defaults, root);
    settings::localCalendarEventsAccess.write(defaults, true);
    calendarfolder::Limits none;
    none.guaranteedStepsPerFile = none.extraStepsPerRead = std::numeric_limits<qint64>::max() / 4;
    calendarfolder::readerThread().start([root, none] {
        std::fputs("reading\n", stdout);
        std::fflush(stdout);
        (void)calendarfolder::events(
            root, {}, QDateTime(QDate(2024, 3, 12), QTime(0, 0)), QDateTime(QDate(2024, 3, 13), QTime(0, 0)), none);
    });
    AppleCalendarManager manager(defaults, clock);
    manager.fetchTodaysEvents();
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace

void TestAppleCalendar::quittingAbandonsARead()
{
    QTemporaryDir home;
    writeEndlessFolder(home.path());
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--quit-during-read"), home.path() });
    QVERIFY(child.waitForStarted());
    QVERIFY(QTest::qWaitFor([&child] { return child.canReadLine(); }, 20000));
    QCOMPARE(child.readLine(), QByteArray("reading\n"));
    QElapsedTimer timer;
    timer.start();
    // It quits 0.3 s after the read began; the read is abandoned, not waited for.
    const bool ended = child.waitForFinished(20000);
    const qint64 took = timer.elapsed();
    if (!ended)
        child.kill();
    QVERIFY2(ended && took < 2000, qPrintable(QString::number(took)));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Quietly: an abandoned read is no problem to log.
    QCOMPARE(child.readAllStandardError(), QByteArray());
}

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--quit-during-read") == 0)
        return quitDuringRead(argc, argv);
    QCoreApplication app(argc, argv);
    TestAppleCalendar test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_applecalendar.moc"
