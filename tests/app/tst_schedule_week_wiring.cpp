// The schedule drawer as the shell builds it: the week grid in week mode on
// the drawer's selected week, both ways, and the export menu in its header.

#include "app/shell/ScheduleWeekWiring.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "schedule/ScheduleDrawerFixture.h"
#include "schedule/ScheduleHeader.h"
#include "schedule/model/ScheduleViewMode.h"
#include "schedule/model/WeekCalendarFetcher.h"
#include "schedule/week/WeekCalendarGridView.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace scheduledrawer;

namespace {

// Builds the drawer through makeScheduleDrawerWithWeek, with the fixture's fake source as its one
// event source. The dependencies take raw pointers into `f`, so the fixture has to outlive the
// drawer: the tests declare `f` first and the drawer after it, and locals go in reverse order.
// Settings a drawer should start with have to be written to `f.defaults` before this call.
std::unique_ptr<WeekDrawerView> openWired(Fixture& f)
{
    WeekDrawerView::Dependencies d;
    d.store = f.store.get();
    d.defaults = &f.defaults;
    d.clock = &f.clock;
    d.hidden = f.hiddenStore.get();
    d.eventSources = { f.source };
    d.theme = AppTheme::named(QStringLiteral("System"));
    // The Monday start decides the dates the tests expect: the week of Thursday 17 December 2026
    // runs from Monday the 14th to Sunday the 20th.
    d.firstWeekday = Qt::Monday;
    std::unique_ptr<WeekDrawerView> drawer(makeScheduleDrawerWithWeek(d));
    drawer->resize(720, 900);
    return drawer;
}

// A provider with one event at 9:00 on 17 December 2026, named for it.
class NineOClock : public CalendarEventSource {
public:
    explicit NineOClock(QString name)
        : m_name(std::move(name))
    {
    }
    // Takes no date, so the event stays on 17 December whatever day the fetcher wants; a test
    // using this source has to fetch that day. The name serves as id, summary and calendar id,
    // which keeps the events of several providers apart and lets a title tell which provider gave
    // it.
    QList<GoogleCalendarEvent> todaysEvents() const override
    {
        GoogleCalendarEvent e;
        e.id = m_name;
        e.summary = m_name;
        e.start = at(QStringLiteral("2026-12-17 09:00"));
        e.end = at(QStringLiteral("2026-12-17 10:00"));
        e.calendarId = m_name;
        return { e };
    }

private:
    QString m_name;
};

// The local calendar with the same event, answering at once.
class LocalNineOClock : public AppleCalendarManager {
public:
    using AppleCalendarManager::AppleCalendarManager;
    // Ignores the date like todaysEvents() and calls the completion before returning. The
    // temporary NineOClock may end with the statement because its list is returned by value.
    void fetchEvents(const QDateTime&, std::function<void(QList<GoogleCalendarEvent>)> completion) override
    {
        completion(NineOClock(QStringLiteral("Apple")).todaysEvents());
    }
};

// The Google provider with one event at 9:00 on whatever day it is asked for.
class GoogleAnyDay : public GoogleOAuthManager {
public:
    using GoogleOAuthManager::GoogleOAuthManager;
    // Days requested, in call order and with repeats kept. Comparing it with a list of one day
    // therefore checks both which day was asked for and that it was asked for once.
    QList<QDate> asked;
    void fetchEvents(const QDateTime& date, Completion completion) override
    {
        // Logged before the completion runs, since that is called from inside this method and a
        // caller may look at `asked` as soon as it has its answer.
        asked << date.date();
        GoogleCalendarEvent e;
        e.id = QStringLiteral("Google");
        e.summary = QStringLiteral("Google");
        // Uses the day of the request and drops its time: a request for 2026-12-21 00:00 gives an
        // event from 09:00 to 10:00 on the 21st.
        e.start = QDateTime(date.date(), QTime(9, 0));
        e.end = QDateTime(date.date(), QTime(10, 0));
        e.calendarId = QStringLiteral("primary");
        completion({ e });
    }
};

// The Notion client with one page dated 9:00 on whatever day it is asked for.
class NotionAnyDay : public NotionCalendarManager {
public:
    using NotionCalendarManager::NotionCalendarManager;
    QList<QDate> asked;
    // Answers inside the call, as GoogleAnyDay does, but with the completion type the Notion
    // client declares. The day is logged first, then an event is built from the day alone.
    void fetchEvents(const QDateTime& date, EventsCompletion completion) override
    {
        asked << date.date();
        GoogleCalendarEvent e;
        e.id = QStringLiteral("notion-page");
        e.summary = QStringLiteral("Notion");
        e.start = QDateTime(date.date(), QTime(9, 0));
        e.end = QDateTime(date.date(), QTime(10, 0));
        e.calendarId = QStringLiteral("notion");
        completion({ e });
    }
};

// A provider with one event at 9:00 on whatever day it is asked for.
template <typename Provider> class AnyDay : public Provider {
public:
    // Passes nothing on to Provider, so the template fits only providers that can be built without
    // arguments.
    explicit AnyDay(QString name)
        : m_name(std::move(name))
    {
    }
    QList<QDate> asked;
    // The `override` ties the template to providers whose virtual fetchEvents has just this
    // signature; with another one the class does not compile, rather than leaving the real request
    // in place.
    void fetchEvents(const QDateTime& date, std::function<void(QList<GoogleCalendarEvent>)> completion) override
    {
        asked << date.date();
        GoogleCalendarEvent e;
        e.id = m_name;
        e.summary = m_name;
        e.start = QDateTime(date.date(), QTime(9, 0));
        e.end = QDateTime(date.date(), QTime(10, 0));
        e.calendarId = m_name;
        completion({ e });
    }

private:
    QString m_name;
};

// Gives null when the drawer's content is some other widget, so a caller has to check the result
// before using it. The pointer belongs to the content of that moment and has to be fetched after
// the mode is chosen.
WeekCalendarGridView* gridOf(const WeekDrawerView& drawer)
{
    return qobject_cast<WeekCalendarGridView*>(drawer.content());
}

} // namespace

// Each slot builds its own Fixture, so no state passes from one test to the next and they can run
// alone or in any order. Qt Test pairs a slot with its table by the `_data` suffix, so the two
// names have to change together.
class ScheduleWeekWiringTest : public QObject {
    Q_OBJECT
private slots:
    void gridFollowsTheDrawer_data();
    void gridFollowsTheDrawer();
    void exportMenuInTheHeader();
    void headerPicture();
    void localCalendarEventsOfAnyDay_data();
    void localCalendarEventsOfAnyDay();
    void sourcesAskedInOrder_data();
    void sourcesAskedInOrder();
    void googleIsAskedForAnyDay();
    void microsoftAndCalendlyAreAskedForAnyDay();
    void notionIsAskedForAnyDay();
};

// Week mode can be reached in two ways, and the grid has to be wired in both: from the stored
// setting while the drawer is built, and by a switch on a drawer that already exists.
void ScheduleWeekWiringTest::gridFollowsTheDrawer_data()
{
    QTest::addColumn<bool>("startsInWeekMode");
    QTest::newRow("opened in week mode") << true;
    QTest::newRow("week mode chosen later") << false;
}

void ScheduleWeekWiringTest::gridFollowsTheDrawer()
{
    QFETCH(bool, startsInWeekMode);
    // Thursday 17 December 2026.
    Fixture f(at(QStringLiteral("2026-12-17 10:00")));
    // The stored mode is written before openWired(), since this row is about a drawer that finds
    // week mode at its start. The other row leaves the setting alone and switches afterwards.
    if (startsInWeekMode)
        schedulemode::write(f.defaults, ScheduleViewMode::week);
    const std::unique_ptr<WeekDrawerView> drawer = openWired(f);
    if (!startsInWeekMode)
        drawer->setMode(ScheduleViewMode::week);
    // Taken once, after week mode is on, and used through all the steps below. The test thus also
    // relies on the drawer keeping this same grid widget while its week changes.
    WeekCalendarGridView* grid = gridOf(*drawer);
    QVERIFY(grid);
    QCOMPARE(grid->weekDays(), drawer->weekDays());
    QCOMPARE(grid->weekDays().first().date(), QDate(2026, 12, 14));

    // The header's step moves the grid; the grid's buttons move the header.
    drawer->step(1);
    // Comparing the two lists shows that they agree; the fixed date after it shows that both
    // moved, from the 14th to the 21st, and did not just stand still together.
    QCOMPARE(grid->weekDays(), drawer->weekDays());
    QCOMPARE(grid->weekDays().first().date(), QDate(2026, 12, 21));
    // Two clicks take the grid from the week of the 21st past the 14th to the week of the 7th, one
    // week further back than where it began, so a click that had no effect would be noticed.
    QTest::mouseClick(grid->previousWeekButton(), Qt::LeftButton);
    QTest::mouseClick(grid->previousWeekButton(), Qt::LeftButton);
    // The selected day keeps its weekday through the moves: Thursday the 17th, the 24th after the
    // step, then the 17th and the 10th after the clicks.
    QCOMPARE(drawer->selectedDay().date(), QDate(2026, 12, 10));
    QCOMPARE(drawer->weekDays(), grid->weekDays());
}

void ScheduleWeekWiringTest::exportMenuInTheHeader()
{
    Fixture f(at(QStringLiteral("2026-12-17 10:00")));
    const std::unique_ptr<WeekDrawerView> drawer = openWired(f);
    QToolButton* exportButton = nullptr;
    // The export button is found by its having a menu, not by a name. The last match wins, so
    // another tool button with a menu anywhere in the drawer could be taken in its place.
    for (QToolButton* b : drawer->findChildren<QToolButton*>())
        if (b->menu())
            exportButton = b;
    QVERIFY(exportButton);
    const QList<QAction*> actions = exportButton->menu()->actions();
    // Checked before the entries are read: a failing QCOMPARE leaves the function, so the two
    // indexes below stay in range.
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("Export as PDF…"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Export as CSV…"));
}

void ScheduleWeekWiringTest::headerPicture()
{
    Fixture f(at(QStringLiteral("2026-12-17 10:00")));
    const std::unique_ptr<WeekDrawerView> drawer = openWired(f);
    // The drawer has to be on screen and laid out before the button's size, position and pixels
    // mean anything.
    drawer->show();
    QVERIFY(QTest::qWaitForWindowExposed(drawer.get()));
    auto* header = drawer->findChild<ScheduleHeader*>();
    QVERIFY(header);
    QToolButton* exportButton = nullptr;
    // Searches the header only, because mapTo() below needs the header to be an ancestor of the
    // button.
    for (QToolButton* b : header->findChildren<QToolButton*>())
        if (b->menu())
            exportButton = b;
    QVERIFY(exportButton);
    const QDir out(QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts"));
    QVERIFY(QDir().mkpath(out.path()));
    QVERIFY(header->grab().save(out.filePath(QStringLiteral("schedule-header.png"))));

    QCOMPARE(exportButton->toolTip(), QStringLiteral("Export schedule"));
    // The pixel positions below rest on this size: with 32 pixels a side, numbered 0 to 31, 16 is
    // the middle and 1 and 30 lie one pixel in from opposite edges.
    QCOMPARE(exportButton->size(), QSize(32, 32));
    // A circle: its corners show the header behind it, its edge midpoints
    // the button's fill.
    const QImage face = exportButton->grab().toImage();
    const QImage behind = header->grab().toImage();
    // The button's top left corner in the header's coordinates, so pixel (1, 1) of the button is
    // compared with the header's pixel at origin + (1, 1). Image pixels match widget coordinates
    // at a device pixel ratio of 1.
    const QPoint origin = exportButton->mapTo(header, QPoint(0, 0));
    QCOMPARE(face.pixelColor(1, 1), behind.pixelColor(origin + QPoint(1, 1)));
    QCOMPARE(face.pixelColor(1, 16), face.pixelColor(30, 16));
    QCOMPARE(face.pixelColor(16, 1), face.pixelColor(1, 16));
    // Keeps the comparisons above from passing on a button of one flat colour, where corners and
    // edges would all be equal.
    QVERIFY(face.pixelColor(1, 16) != face.pixelColor(1, 1));
}

void ScheduleWeekWiringTest::localCalendarEventsOfAnyDay_data()
{
    // Thursday 17 December 2026; the local calendar holds one event on
    // each of three days.
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("shown");
    QTest::newRow("today") << 0 << "Standup";
    QTest::newRow("tomorrow") << 1 << "Dentist";
    QTest::newRow("a week ahead") << 7 << "Party";
    // One step back from the 17th is the 16th, which has no event. The empty string stands for an
    // empty list of titles, not for an event without a title.
    QTest::newRow("the day before: none") << -1 << "";
}

// Follows events the whole way: .ics files on disk, the local calendar manager,
// scheduleDaySources(), the drawer's fetcher and at last the drawer's visible events.
void ScheduleWeekWiringTest::localCalendarEventsOfAnyDay()
{
    QFETCH(int, steps);
    QFETCH(QString, shown);
    Fixture f(at(QStringLiteral("2026-12-17 10:00")));
    // The calendar is a folder of its own inside `vdir`, and the setting written further down
    // names the parent, `vdir`, not this folder.
    const QString calendar = f.dir.filePath(QStringLiteral("vdir/personal"));
    QVERIFY(QDir().mkpath(calendar));
    const struct {
        const char* uid;
        const char* summary;
        const char* start;
        const char* end;
    } events[] = { { "a", "Standup", "20261217T090000", "20261217T091500" },
        { "b", "Dentist", "20261218T140000", "20261218T150000" },
        { "c", "Party", "20261224T180000", "20261224T220000" } };
    for (const auto& e : events) {
        // One file for each event, named after its uid. The QFile goes out of scope at the end of
        // each round, which flushes and closes it before the manager reads the folder.
        QFile file(calendar + QStringLiteral("/%1.ics").arg(QLatin1String(e.uid)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorent tests//EN\r\nBEGIN:VEVENT\r\nUID:")
            + e.uid + "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:" + e.summary + "\r\nDTSTART:" + e.start
            + "\r\nDTEND:" + e.end + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    settings::localCalendarFolder.write(f.defaults, f.dir.filePath(QStringLiteral("vdir")));
    AppleCalendarManager local(f.defaults, f.clock);
    // Stands in for the user's yes, and has to be set before requestAccess(), which would
    // otherwise have no prepared answer.
    local.setConsentPrompt([](std::function<void(bool)> done) { done(true); });
    local.requestAccess();
    QTRY_VERIFY(local.isAuthorized());

    WeekDrawerView::Dependencies d;
    d.store = f.store.get();
    d.defaults = &f.defaults;
    d.clock = &f.clock;
    d.hidden = f.hiddenStore.get();
    ScheduleCalendars calendars;
    calendars.local = &local;
    // Only the local calendar is set, so the titles compared at the end can come from no other
    // provider.
    d.eventSources = scheduleDaySources(calendars);
    d.theme = AppTheme::named(QStringLiteral("System"));
    d.firstWeekday = Qt::Monday;
    const std::unique_ptr<WeekDrawerView> drawer(makeScheduleDrawerWithWeek(d));
    // The sign of `steps` gives the direction and its size the number of single steps: 7 makes
    // seven steps forward to the 24th, -1 one step back, 0 none. Week mode is not chosen here, so
    // a step is a day.
    for (int i = 0; i < std::abs(steps); ++i)
        drawer->step(steps > 0 ? 1 : -1);
    QTRY_VERIFY(!drawer->fetcher().isLoading());

    QStringList titles;
    for (const GoogleCalendarEvent& e : drawer->visibleEvents())
        titles << e.summary.value_or(QString());
    // Compares the whole list, so an event left over from a day passed on the way fails the test
    // as much as a missing one.
    QCOMPARE(titles, shown.isEmpty() ? QStringList() : QStringList { shown });
}

// The order inside "connected" has no effect, since the test only asks whether a name is in it;
// "listed" is the order that is checked. Writing them differently shows that the result does not
// follow the first column.
void ScheduleWeekWiringTest::sourcesAskedInOrder_data()
{
    // Which providers are connected, each with an event at 9:00, and the
    // order the day lists those events in.
    QTest::addColumn<QStringList>("connected");
    QTest::addColumn<QStringList>("listed");
    const QStringList all { "Google", "Outlook", "Apple", "Calendly", "Notion" };
    QTest::newRow("all five") << all << all;
    QTest::newRow("Microsoft 365 before the local calendar")
        << QStringList { "Apple", "Outlook" } << QStringList { "Outlook", "Apple" };
    QTest::newRow("local calendar before Calendly and Notion")
        << QStringList { "Notion", "Calendly", "Apple" } << QStringList { "Apple", "Calendly", "Notion" };
    QTest::newRow("Google first") << QStringList { "Notion", "Google" } << QStringList { "Google", "Notion" };
}

void ScheduleWeekWiringTest::sourcesAskedInOrder()
{
    QFETCH(QStringList, connected);
    QFETCH(QStringList, listed);
    Fixture f(at(QStringLiteral("2026-12-17 10:00")));
    // All five providers exist in every row, but only the connected ones are handed over. Their
    // events share one start and end, so sorting by time cannot decide the order and that of the
    // sources shows.
    NineOClock google(QStringLiteral("Google"));
    NineOClock outlook(QStringLiteral("Outlook"));
    LocalNineOClock local(f.defaults, f.clock);
    NineOClock calendly(QStringLiteral("Calendly"));
    NineOClock notion(QStringLiteral("Notion"));
    ScheduleCalendars calendars;
    if (connected.contains(QStringLiteral("Google")))
        calendars.google = &google;
    if (connected.contains(QStringLiteral("Outlook")))
        calendars.outlook = &outlook;
    if (connected.contains(QStringLiteral("Apple")))
        calendars.local = &local;
    if (connected.contains(QStringLiteral("Calendly")))
        calendars.calendly = &calendly;
    if (connected.contains(QStringLiteral("Notion")))
        calendars.notion = &notion;

    const QList<std::shared_ptr<DayEventSource>> sources = scheduleDaySources(calendars);
    // The fetcher is given bare pointers, so `sources` has to stay in scope as the owner until the
    // fetcher is gone.
    QList<DayEventSource*> raw;
    for (const auto& source : sources)
        raw << source.get();
    WeekCalendarFetcher fetcher(raw);
    // Has to be the 17th: it is today by the fixture's clock and the one day on which NineOClock
    // has its event.
    fetcher.fetch(at(QStringLiteral("2026-12-17 00:00")));
    QTRY_VERIFY(!fetcher.isLoading());
    QStringList titles;
    for (const GoogleCalendarEvent& e : fetcher.events())
        titles << e.summary.value_or(QString());
    QCOMPARE(titles, listed);
}

void ScheduleWeekWiringTest::googleIsAskedForAnyDay()
{
    Fixture f(at(QStringLiteral("2026-12-17 10:00")));
    GoogleAnyDay google(f.defaults);
    ScheduleCalendars calendars;
    calendars.google = &google;
    const QList<std::shared_ptr<DayEventSource>> sources = scheduleDaySources(calendars);
    QList<DayEventSource*> raw;
    for (const auto& source : sources)
        raw << source.get();
    WeekCalendarFetcher fetcher(raw);
    // Asks for the 21st while the clock stands at the 17th. A source that answered with today's
    // events would show the wrong day here.
    fetcher.fetch(at(QStringLiteral("2026-12-21 00:00")));
    QTRY_VERIFY(!fetcher.isLoading());
    QCOMPARE(google.asked, QList<QDate> { QDate(2026, 12, 21) });
    QCOMPARE(fetcher.events().size(), 1);
    QCOMPARE(fetcher.events().at(0).start, at(QStringLiteral("2026-12-21 09:00")));
}

// Both providers are connected at once, so besides the day asked for, the test sees that their
// answers are joined and neither replaces the other.
void ScheduleWeekWiringTest::microsoftAndCalendlyAreAskedForAnyDay()
{
    Fixture f(at(QStringLiteral("2026-12-17 10:00")));
    AnyDay<OutlookOAuthManager> outlook(QStringLiteral("Outlook"));
    AnyDay<CalendlyManager> calendly(QStringLiteral("Calendly"));
    ScheduleCalendars calendars;
    calendars.outlook = &outlook;
    calendars.calendly = &calendly;
    const QList<std::shared_ptr<DayEventSource>> sources = scheduleDaySources(calendars);
    QList<DayEventSource*> raw;
    for (const auto& source : sources)
        raw << source.get();
    WeekCalendarFetcher fetcher(raw);
    fetcher.fetch(at(QStringLiteral("2026-12-21 00:00")));
    QTRY_VERIFY(!fetcher.isLoading());
    QCOMPARE(outlook.asked, QList<QDate> { QDate(2026, 12, 21) });
    QCOMPARE(calendly.asked, QList<QDate> { QDate(2026, 12, 21) });
    QStringList titles;
    // Title and start are put in one string, such as "Outlook 12-21 09:00", so a single comparison
    // covers provider, day, time and order. In the format MM is the month and mm the minutes.
    for (const GoogleCalendarEvent& e : fetcher.events())
        titles << e.summary.value_or(QString()) + " " + e.start.toString(QStringLiteral("MM-dd hh:mm"));
    QCOMPARE(titles, QStringList({ "Outlook 12-21 09:00", "Calendly 12-21 09:00" }));
}

void ScheduleWeekWiringTest::notionIsAskedForAnyDay()
{
    Fixture f(at(QStringLiteral("2026-12-17 10:00")));
    // The client is built on the fixture's settings and its store, so `f` has to be declared
    // before it.
    NotionAnyDay notion(f.defaults, *f.store);
    ScheduleCalendars calendars;
    calendars.notion = &notion;
    const QList<std::shared_ptr<DayEventSource>> sources = scheduleDaySources(calendars);
    QList<DayEventSource*> raw;
    for (const auto& source : sources)
        raw << source.get();
    WeekCalendarFetcher fetcher(raw);
    fetcher.fetch(at(QStringLiteral("2026-12-21 00:00")));
    QTRY_VERIFY(!fetcher.isLoading());
    // One entry shows that a single fetch makes a single request. The start compared below then
    // shows that the event came through with its day and time unchanged.
    QCOMPARE(notion.asked, QList<QDate> { QDate(2026, 12, 21) });
    QCOMPARE(fetcher.events().size(), 1);
    QCOMPARE(fetcher.events().at(0).start, at(QStringLiteral("2026-12-21 09:00")));
}

// The tests need a QApplication, which this macro makes because widgets are in use. The moc
// include after it is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(ScheduleWeekWiringTest)
#include "tst_schedule_week_wiring.moc"
