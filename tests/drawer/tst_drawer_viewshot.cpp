// Renders the whole main drawer for a fixture day (tasks, calendar events,
// a Notion to-do, a day starting at 4:00 and focus hours) under a fixed
// clock and theme, as PNG files for review: the day, edit mode with the
// bulk bar, and the progress panel over it. Not pixel-compared.
//
//   QUORENT_VIEWSHOT_FIXTURE  another fixture (default: fixtures/drawer_day.json)
//   QUORENT_VIEWSHOT_OUT      where the pictures go (default: artifacts/ beside the test)

#include "DrawerFixture.h"
#include "ViewshotFiles.h"
#include "calendars/ics/CalendarFolder.h"
#include "drawer/DayTimelineSection.h"
#include "drawer/HeaderBar.h"
#include "drawer/TaskSelection.h"
#include "drawer/TimelineSectionView.h"
#include "platform/SettingsCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Draws the main drawer from a JSON fixture and writes PNG pictures of it. initTestCase() opens
// the fixture and picks the theme, which the later slots share. Each picture slot then makes its
// own DrawerFixture, fills it with load(), and builds and shows the view with show(). load() has
// to run before show(), so that the view starts on the fixed clock, settings and data. Three slots
// end in save(), which also checks the background colour; cappedRule() swaps in generated calendar
// events and grabs its picture itself.
QDateTime timeOn(const QDate& day, const QString& text)
{
    // The result is in local time: "09:30" becomes half past nine on the given day.
    return QDateTime(day, QTime::fromString(text, QStringLiteral("HH:mm")));
}

// A key missing from the fixture reads as an undefined value, which is not a string, so it ends as
// nullopt just like an explicit null.
std::optional<QDateTime> optionalTime(const QDate& day, const QJsonValue& v)
{
    if (!v.isString())
        return std::nullopt;
    return timeOn(day, v.toString());
}

} // namespace

class DrawerViewshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void day();
    void editMode();
    void progressPanel();
    void cappedRule();

private:
    // The fixture's day in `f`; returns the names of the tasks to select.
    QSet<QUuid> load(DrawerFixture& f);
    // The view belongs to `f`, so the reference must not outlive it.
    MainDrawerView& show(DrawerFixture& f);
    void save(QWidget& widget, const QString& name);

    ViewshotFiles m_files;
    AppTheme m_theme;
};

void DrawerViewshotTest::initTestCase()
{
    m_files.open(QStringLiteral(DRAWER_VIEWSHOT_FIXTURE));
    // "Light" applies when the fixture has no theme or one that is not a string.
    m_theme = AppTheme::named(m_files.fixture.value(QStringLiteral("theme")).toString(QStringLiteral("Light")));
}

QSet<QUuid> DrawerViewshotTest::load(DrawerFixture& f)
{
    const QDateTime now = QDateTime::fromString(m_files.fixture.value(QStringLiteral("now")).toString(), Qt::ISODate);
    f.store.clock.setNow(now);
    const QJsonObject settings = m_files.fixture.value(QStringLiteral("settings")).toObject();
    for (auto it = settings.begin(); it != settings.end(); ++it)
        f.store.defaults.set(it.key(), it.value().toVariant());
    // Written after the fixture's own settings, so an entry there under the same key cannot make
    // the stored theme differ from the one show() passes to the view.
    f.store.defaults.set(settings::selectedTheme.key(), m_theme.name);

    // The fixture gives times without a date. Taking the day from its "now" puts them on the same
    // day as the fixed clock.
    const QDate date = now.date();
    // Events are split by their "provider": "apple" goes to the Apple list, and anything else, a
    // missing provider included, goes to the Google list.
    QList<GoogleCalendarEvent> google;
    QList<GoogleCalendarEvent> apple;
    for (const QJsonValue& v : m_files.fixture.value(QStringLiteral("events")).toArray()) {
        const QJsonObject o = v.toObject();
        GoogleCalendarEvent e { o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("summary")).toString(),
            timeOn(date, o.value(QStringLiteral("start")).toString()),
            timeOn(date, o.value(QStringLiteral("end")).toString()), QStringLiteral("cal"), std::nullopt,
            std::nullopt };
        if (o.contains(QStringLiteral("color")))
            e.calendarColor = o.value(QStringLiteral("color")).toString();
        (o.value(QStringLiteral("provider")).toString() == QLatin1String("apple") ? apple : google) << e;
    }
    f.google.setTodaysEvents(google);
    f.apple.setTodaysEvents(apple);
    QList<NotionTodo> todos;
    for (const QJsonValue& v : m_files.fixture.value(QStringLiteral("todos")).toArray()) {
        const QJsonObject o = v.toObject();
        todos << NotionTodo { o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("title")).toString(),
            optionalTime(date, o.value(QStringLiteral("due"))), std::nullopt };
    }
    f.notion.setTodos(todos);

    // The fixture names the selected tasks by title, but the selection model takes ids, so the
    // loop below collects the id of each task whose title is listed. Two tasks with the same title
    // would both be selected.
    const QStringList selectedTitles = m_files.fixture.value(QStringLiteral("selected")).toVariant().toStringList();
    QSet<QUuid> selected;
    for (const QJsonValue& v : m_files.fixture.value(QStringLiteral("tasks")).toArray()) {
        const QJsonObject o = v.toObject();
        Task t = makeTask(o.value(QStringLiteral("title")).toString(),
            optionalTime(date, o.value(QStringLiteral("start"))), optionalTime(date, o.value(QStringLiteral("end"))));
        t.emoji = o.value(QStringLiteral("emoji")).toString();
        t.colorIndex = o.value(QStringLiteral("colorIndex")).toInt();
        // One hour before the fixed clock, so the creation time does not depend on when the test
        // runs.
        t.createdAt = now.addSecs(-3600);
        t.isCompleted = o.value(QStringLiteral("done")).toBool();
        if (o.contains(QStringLiteral("notes")))
            t.notes = o.value(QStringLiteral("notes")).toString();
        if (selectedTitles.contains(t.title))
            selected.insert(t.id);
        f.store.store->addTask(t);
    }
    return selected;
}

MainDrawerView& DrawerViewshotTest::show(DrawerFixture& f)
{
    MainDrawerView& view = f.make(m_theme);
    // Has to be set before the native window is created, which happens in show() at the latest.
    view.setAttribute(Qt::WA_TranslucentBackground);
    view.resize(m_files.fixture.value(QStringLiteral("width")).toInt(720),
        m_files.fixture.value(QStringLiteral("height")).toInt(1000));
    view.show();
    // On failure QVERIFY executes a plain return, which does not compile in a function that
    // returns a reference. The lambda gives it a void function to leave; the test is still marked
    // as failed, and show() goes on to return the view.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(&view)); }();
    QCoreApplication::processEvents();
    return view;
}

// The picture is written before its background is compared, so a failed colour check still leaves
// the PNG to look at. The comparison ignores alpha, because a QColor made from a pixel value is
// opaque.
void DrawerViewshotTest::save(QWidget& widget, const QString& name)
{
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    QVERIFY(!image.isNull());
    const QString path = m_files.picturePath(name);
    QVERIFY2(image.save(path), qPrintable(path));
    QVERIFY(QFileInfo(path).size() > 0);
    // The drawer's own background shows at the left edge, halfway down.
    QCOMPARE(QColor(image.pixel(3, image.height() / 2)).rgb(), m_theme.background.rgb());
}

void DrawerViewshotTest::day()
{
    DrawerFixture f;
    load(f);
    MainDrawerView& view = show(f);
    DayTimelineSection* section = view.timelineSection();
    // These checks come before the picture, so a fixture that no longer produces the markers,
    // focus bars or countdown fails here instead of giving a picture without them.
    QVERIFY(section->topMarker() && section->bottomMarker());
    QVERIFY(section->focusStartBar() && section->focusEndBar());
    QVERIFY(!section->lists().at(1)->entries().isEmpty());
    QVERIFY(view.header()->countdownCard()->isRunning());
    save(view, QStringLiteral("drawer"));
}

void DrawerViewshotTest::editMode()
{
    DrawerFixture f;
    const QSet<QUuid> selected = load(f);
    MainDrawerView& view = show(f);
    view.editMode()->toggleEditMode();
    view.editMode()->selectionModel()->setIds(selected);
    // isVisible() is true only when the parents are shown too, so this check depends on show()
    // having run.
    QVERIFY(view.bulkBar()->isVisible());
    save(view, QStringLiteral("drawer-edit"));
}

void DrawerViewshotTest::progressPanel()
{
    DrawerFixture f;
    load(f);
    MainDrawerView& view = show(f);
    view.progress()->setShown(true);
    QVERIFY(view.progress()->isShown());
    save(view, QStringLiteral("drawer-progress"));
}

// A calendar event repeating every second lists only its first occurrences
// of the day: the drawer shows them beside the day's other items.
void DrawerViewshotTest::cappedRule()
{
    DrawerFixture f;
    load(f);
    // load() has already set the clock, so this is the fixture's day and not today.
    const QDate date = f.store.clock.now().date();
    QTemporaryDir root;
    // Opening a QFile for writing does not create missing folders.
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("cal"))));
    {
        // The file is closed, and so flushed, at the end of this block, before
        // calendarfolder::events() reads the folder.
        QFile ics(root.filePath(QStringLiteral("cal/tick.ics")));
        QVERIFY(ics.open(QIODevice::WriteOnly));
        // The start has no zone, so it means 10:30 local time. The rule has neither COUNT nor
        // UNTIL: up to midnight it would give 48600 occurrences, so the limit is what ends the
        // list.
        ics.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:tick\r\n"
                  "DTSTAMP:20240301T000000Z\r\nDTSTART:"
            + date.toString(QStringLiteral("yyyyMMdd")).toLatin1()
            + "T103000\r\nSUMMARY:Every second\r\nRRULE:FREQ=SECONDLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    const calendarfolder::Limits limits;
    const QList<GoogleCalendarEvent> events = calendarfolder::events(
        root.path(), {}, QDateTime(date, QTime(0, 0)), QDateTime(date.addDays(1), QTime(0, 0)), limits);
    QCOMPARE(events.size(), limits.maxOccurrencesPerDay);
    QCOMPARE(events.first().start.time(), QTime(10, 30, 0));
    // The first occurrence is at second 0, hence the minus one: with a limit of 100 the last would
    // start 99 seconds later, at 10:31:39.
    QCOMPARE(events.last().start.time(), QTime(10, 30).addSecs(limits.maxOccurrencesPerDay - 1));
    // Takes the place of the Apple events from load(); the fixture's Google events, to-dos and
    // tasks stay.
    f.apple.setTodaysEvents(events);
    MainDrawerView& view = show(f);
    QCoreApplication::processEvents();
    // Rows fill the middle here, so the background check of save() does not apply.
    const QImage image = view.grab().toImage();
    QVERIFY(!image.isNull());
    const QString path = m_files.picturePath(QStringLiteral("drawer-capped-rule"));
    QVERIFY2(image.save(path), qPrintable(path));
}

QTEST_MAIN(DrawerViewshotTest)
#include "tst_drawer_viewshot.moc"
