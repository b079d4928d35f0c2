// The drawer header: its numbers from the tasks and the time, and the card,
// countdown, hints and calendar refresh of the widget.

#include "DrawerFixture.h"
#include "calendars/CalendarProvider.h"
#include "calendars/CalendarRefresh.h"
#include "drawer/BarButton.h"
#include "drawer/EventViewModel.h"
#include "drawer/HeaderBar.h"
#include "drawer/HeaderModel.h"

#include <QTest>

namespace {

struct Span {
    QDateTime start;
    QDateTime end;
};

} // namespace

Q_DECLARE_METATYPE(QList<Span>)

class HeaderBarTest : public QObject {
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void unscheduledTaskAddsNothing();
    void labels_data();
    void labels();
    void countdown_data();
    void countdown();

    void widgetFollowsClockAndStore();
    void hintsFollowTheSetting();
    void refreshStatusShowsOnTheButton_data();
    void refreshStatusShowsOnTheButton();
    void refreshWithoutAccount();
    void refreshWithAccount();
};

void HeaderBarTest::numbers_data()
{
    QTest::addColumn<QList<Span>>("spans");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<qint64>("planned");
    QTest::addColumn<qint64>("completed");
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<int>("percent");

    QTest::newRow("one block, a quarter done") << QList<Span> { { at(9, 0), at(10, 0) } } << at(9, 15) << 0
                                               << qint64(3600) << qint64(900) << qint64(2700) << 25;
    QTest::newRow("day from 4:00 at 2:00: last night's block counts, this morning's not")
        << QList<Span> { { at(23, 0, -1), at(1, 0) }, { at(5, 0), at(6, 0) } } << at(2, 0) << 240 << qint64(7200)
        << qint64(7200) << qint64(0) << 100;
    QTest::newRow("12.5 % shows 12 (half to even)") << QList<Span> { { at(10, 0), at(10, 0, 0, 8) } } << at(10, 0, 0, 1)
                                                    << 0 << qint64(8) << qint64(1) << qint64(7) << 12;
    QTest::newRow("37.5 % shows 38 (half to even)") << QList<Span> { { at(10, 0), at(10, 0, 0, 8) } } << at(10, 0, 0, 3)
                                                    << 0 << qint64(8) << qint64(3) << qint64(5) << 38;
    // The block that began before the day adds all its elapsed time.
    QTest::newRow("running block from before the day start caps at 100 %")
        << QList<Span> { { at(4, 30), at(4, 40) }, { at(3, 0), at(6, 0) } } << at(5, 0) << 240 << qint64(600)
        << qint64(600 + 7200) << qint64(3600) << 100;
    QTest::newRow("overlapping blocks: the first in store order runs")
        << QList<Span> { { at(9, 0), at(11, 0) }, { at(9, 30), at(10, 0) } } << at(9, 45) << 0 << qint64(9000)
        << qint64(2700) << qint64(4500) << 30;
    QTest::newRow("nothing planned") << QList<Span> {} << at(9, 45) << 0 << qint64(0) << qint64(0) << qint64(0) << 0;
}

void HeaderBarTest::numbers()
{
    QFETCH(QList<Span>, spans);
    QFETCH(QDateTime, now);
    QFETCH(int, dayStart);
    QFETCH(qint64, planned);
    QFETCH(qint64, completed);
    QFETCH(qint64, remaining);
    QFETCH(int, percent);

    QList<Task> tasks;
    for (const Span& s : spans)
        tasks << makeTask(QStringLiteral("Block"), s.start, s.end);
    QCOMPARE(headerbar::plannedSeconds(tasks, now, dayStart), planned);
    QCOMPARE(headerbar::completedSeconds(tasks, now, dayStart), completed);
    QCOMPARE(headerbar::remainingSeconds(tasks, now), remaining);
    QCOMPARE(headerbar::percent(headerbar::progressFraction(completed, planned)), percent);
}

void HeaderBarTest::unscheduledTaskAddsNothing()
{
    Task unscheduled = makeTask(QStringLiteral("Someday"));
    unscheduled.createdAt = at(8, 0);
    const Task block = makeTask(QStringLiteral("Block"), at(9, 0), at(9, 30));
    QCOMPARE(headerbar::plannedSeconds({ unscheduled, block }, at(12, 0), 0), qint64(1800));
    QCOMPARE(headerbar::completedSeconds({ unscheduled, block }, at(12, 0), 0), qint64(1800));
    QVERIFY(!headerbar::currentTask({ unscheduled }, at(8, 0)));
}

void HeaderBarTest::labels_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("label");
    QTest::newRow("90 minutes") << qint64(5400) << QStringLiteral("1h 30m");
    QTest::newRow("59 minutes") << qint64(3540) << QStringLiteral("59m");
    QTest::newRow("120 minutes") << qint64(7200) << QStringLiteral("2h");
    QTest::newRow("nothing") << qint64(0) << QStringLiteral("0m");
    QTest::newRow("59 seconds") << qint64(59) << QStringLiteral("0m");
}

void HeaderBarTest::labels()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, label);
    QCOMPARE(headerbar::plannedTimeLabel(seconds), label);
}

void HeaderBarTest::countdown_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << qint64(0) << QStringLiteral("00:00:00");
    QTest::newRow("one hour five") << qint64(3909) << QStringLiteral("01:05:09");
    QTest::newRow("100 hours") << qint64(360000) << QStringLiteral("100:00:00");
}

void HeaderBarTest::countdown()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(headerbar::countdownText(seconds), text);
}

void HeaderBarTest::widgetFollowsClockAndStore()
{
    DrawerFixture f({ makeTask(QStringLiteral("Block"), at(9, 0), at(10, 0)) });
    f.store.clock.setNow(at(9, 15));
    EventViewModel events(f.google);
    QStringList taps;
    HeaderBarSection header(*f.store.store, f.store.defaults, f.ticker, events, AppTheme::system(),
        { [&taps] { taps << QStringLiteral("progress"); }, {}, {} });
    header.show();
    QVERIFY(QTest::qWaitForWindowExposed(&header));

    QCOMPARE(header.countdownCard()->countdown(), QStringLiteral("00:45:00"));
    QVERIFY(header.countdownCard()->isRunning());
    QCOMPARE(header.countdownCard()->leftText(), QStringLiteral("left"));
    QCOMPARE(header.progressCard()->shownLabel(), QStringLiteral("1h"));
    QCOMPARE(header.progressCard()->percentText(), QStringLiteral("25%"));

    f.store.clock.advance(1000);
    QCOMPARE(header.countdownCard()->countdown(), QStringLiteral("00:44:59"));

    // A store change shows at once, without waiting for the tick.
    f.store.store->addTask(makeTask(QStringLiteral("Later"), at(11, 0), at(11, 30)));
    QCOMPARE(header.progressCard()->shownLabel(), QStringLiteral("1h 30m"));

    f.store.clock.setNow(at(10, 30));
    f.store.clock.advance(1000);
    QCOMPARE(header.countdownCard()->countdown(), QStringLiteral("00:00:00"));
    QVERIFY(!header.countdownCard()->isRunning());

    QTest::mouseClick(header.progressCard(), Qt::LeftButton);
    QCOMPARE(taps, QStringList { "progress" });
}

void HeaderBarTest::hintsFollowTheSetting()
{
    DrawerFixture f;
    EventViewModel events(f.google);
    HeaderBarSection header(*f.store.store, f.store.defaults, f.ticker, events, AppTheme::system(), {});
    header.show();
    QVERIFY(QTest::qWaitForWindowExposed(&header));
    BarButton* refresh = header.refreshButton();
    QCOMPARE(refresh->toolTip(), QStringLiteral("Refresh Calendar"));
    QCOMPARE(header.quickTaskButton()->toolTip(), QStringLiteral("Quick Task"));

    refresh->setHovered(true);
    QVERIFY(refresh->showsHint());
    refresh->setHovered(false);
    QVERIFY(!refresh->showsHint());

    f.store.defaults.set(QStringLiteral("showButtonHints"), false);
    refresh->setHovered(true);
    QVERIFY(!refresh->showsHint());
    // The system tooltip stays.
    QCOMPARE(refresh->toolTip(), QStringLiteral("Refresh Calendar"));
    f.store.defaults.set(QStringLiteral("showButtonHints"), true);
    QVERIFY(refresh->showsHint());
}

namespace {
class AnsweringProvider : public CalendarProvider {
public:
    void finish(const QString& error) { emit todayFetchFinished(error); }
};
}

// The calendar hot key's round shows on the refresh button: fetching, then
// done or failed with the provider's message.
void HeaderBarTest::refreshStatusShowsOnTheButton_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("hint");

    QTest::newRow("done") << QString() << QStringLiteral("Calendars refreshed");
    QTest::newRow("failed") << QStringLiteral("Calendly answered 401")
                            << QStringLiteral("Calendar refresh failed: Calendly answered 401");
}

void HeaderBarTest::refreshStatusShowsOnTheButton()
{
    QFETCH(QString, answer);
    QFETCH(QString, hint);
    DrawerFixture f;
    EventViewModel events(f.google);
    HeaderBarSection header(*f.store.store, f.store.defaults, f.ticker, events, AppTheme::system(), {});
    AnsweringProvider provider;
    CalendarRefresh::shared().start({ &provider });
    QCOMPARE(header.refreshButton()->toolTip(), QStringLiteral("Refreshing calendars…"));
    provider.finish(answer);
    QCOMPARE(header.refreshButton()->toolTip(), hint);
    // A header made later shows the last round too.
    HeaderBarSection later(*f.store.store, f.store.defaults, f.ticker, events, AppTheme::system(), {});
    QCOMPARE(later.refreshButton()->toolTip(), hint);
}

void HeaderBarTest::refreshWithoutAccount()
{
    DrawerFixture f;
    // Linked, but none chosen: no calendar list is asked for.
    f.google.accountsManager().addAccount(QStringLiteral("acct-1"), QStringLiteral("me@example.com"));
    EventViewModel events(f.google);
    HeaderBarSection header(*f.store.store, f.store.defaults, f.ticker, events, AppTheme::system(), {});
    QTest::mouseClick(header.refreshButton(), Qt::LeftButton);
    QCOMPARE(f.providerLog, QStringList { "google.refresh" });
    // The click's round shows on the button until Google answers.
    QCOMPARE(header.refreshButton()->toolTip(), QStringLiteral("Refreshing calendars…"));
    emit f.google.todayFetchFinished(QStringLiteral("Google Calendar answered 500"));
    QCOMPARE(
        header.refreshButton()->toolTip(), QStringLiteral("Calendar refresh failed: Google Calendar answered 500"));
}

void HeaderBarTest::refreshWithAccount()
{
    DrawerFixture f;
    f.google.setSelectedAccount(GoogleAccount { QStringLiteral("acct-1"), QStringLiteral("me@example.com") });
    f.google.setSelectedCalendarIDs({ QStringLiteral("work"), QStringLiteral("home") });
    f.google.saveSelectedCalendarIDs({ QStringLiteral("home") }, QStringLiteral("acct-1"));
    // The fetch fails: the list comes back empty, yet the stored choice is
    // taken and today's events are refreshed.
    f.google.remoteCalendars = {};
    f.google.setCalendars({ GoogleCalendar { QStringLiteral("old"), std::nullopt, std::nullopt, std::nullopt } });
    EventViewModel events(f.google);
    HeaderBarSection header(*f.store.store, f.store.defaults, f.ticker, events, AppTheme::system(), {});
    QTest::mouseClick(header.refreshButton(), Qt::LeftButton);
    QCOMPARE(f.providerLog, QStringList { "google.fetchCalendars acct-1" });
    QTRY_COMPARE(f.providerLog.size(), 2);
    QCOMPARE(f.providerLog.last(), QStringLiteral("google.refresh"));
    QVERIFY(f.google.calendars().isEmpty());
    QCOMPARE(f.google.selectedCalendarIDs(), QSet<QString> { QStringLiteral("home") });
}

QTEST_MAIN(HeaderBarTest)
#include "tst_header_bar.moc"
