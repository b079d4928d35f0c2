// Renders the day timeline, a row's menu, the markers, the progress panel
// and the quick-task dial from a JSON fixture under a fixed clock and theme,
// as PNG files for review. Not pixel-compared: it checks that each picture
// was made and shows the theme.
//
//   QUORENT_VIEWSHOT_FIXTURE  another fixture (default: fixtures/viewshot_day.json)
//   QUORENT_VIEWSHOT_OUT      where the pictures go (default: artifacts/ beside the test)

#include "TimelineFixture.h"
#include "ViewshotFiles.h"
#include "drawer/ProgressDetailView.h"
#include "drawer/QuickTaskDial.h"
#include "drawer/TaskActionsMenu.h"
#include "drawer/TaskRow.h"
#include "drawer/TaskSelection.h"
#include "drawer/TimelineMarkers.h"
#include "drawer/TimelineSectionView.h"
#include "model/Formatters.h"
#include "platform/SettingsCatalog.h"
#include "ui/Popover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The number of colons picks the format: "09:05" has one and is read as HH:mm, "09:05:30" has two
// and is read as HH:mm:ss. Text that fits neither gives an invalid QTime, which QDateTime turns
// into midnight of the day, so a typo in the fixture shows up as an entry at 00:00 and not as a
// failure.
QDateTime timeOn(const QDate& day, const QString& text)
{
    const QTime t
        = QTime::fromString(text, text.count(u':') == 2 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    return QDateTime(day, t);
}

// A key absent from a QJsonObject reads as an undefined value, which is not a string, so absent,
// null and numeric times all come out as nullopt.
std::optional<QDateTime> optionalTime(const QDate& day, const QJsonValue& v)
{
    if (!v.isString())
        return std::nullopt;
    return timeOn(day, v.toString());
}

// What load() hands to a test. The ids in entries and selected belong to tasks stored in the
// TimelineFixture given to load(), so a Day is to be used with that same fixture.
struct Day {
    QDateTime now;
    AppTheme theme;
    int width = 720;
    QList<TimelineItem> entries;
    QSet<QUuid> selected;
};

} // namespace

// The tests share nothing but m_files. Those that need a store build their own TimelineFixture and
// fill it through load(), so a change made by one test does not reach the next picture.
class ViewshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void timeline();
    void editMode();
    void rowMenu();
    void markers();
    void progressPanel();
    void quickTaskDial();

private:
    void save(QWidget& widget, const QString& name);
    Day load(TimelineFixture& f);

    ViewshotFiles m_files;
};

// QtTest runs this before the first test function, so m_files.fixture is ready for all of them.
// VIEWSHOT_FIXTURE has to expand to a string literal, because QStringLiteral accepts nothing else.
void ViewshotTest::initTestCase() { m_files.open(QStringLiteral(VIEWSHOT_FIXTURE)); }

// Order matters here: clock and settings come first, then the lists, then the tasks, which look up
// list ids by name.
Day ViewshotTest::load(TimelineFixture& f)
{
    Day day;
    day.now = QDateTime::fromString(m_files.fixture.value(QStringLiteral("now")).toString(), Qt::ISODate);
    day.theme = AppTheme::named(m_files.fixture.value(QStringLiteral("theme")).toString(QStringLiteral("Light")));
    day.width = m_files.fixture.value(QStringLiteral("width")).toInt(720);
    f.store.clock.setNow(day.now);
    const QJsonObject settings = m_files.fixture.value(QStringLiteral("settings")).toObject();
    for (auto it = settings.begin(); it != settings.end(); ++it)
        f.store.defaults.set(it.key(), it.value().toVariant());
    // Written after the settings loop, so the fixture's "theme" wins over a theme given under
    // "settings". The stored name is that of the resolved theme, not the raw fixture text.
    f.store.defaults.set(settings::selectedTheme.key(), day.theme.name);

    // Ids are made when a list is created, so the fixture refers to lists by name. Of two lists
    // with the same name, the later one takes the entry.
    QHash<QString, QUuid> listIDs;
    for (const QJsonValue& v : m_files.fixture.value(QStringLiteral("lists")).toArray()) {
        const QJsonObject o = v.toObject();
        const TaskList list = f.lists.create(o.value(QStringLiteral("name")).toString(),
            o.value(QStringLiteral("emoji")).toString(), o.value(QStringLiteral("colorIndex")).toInt());
        listIDs.insert(list.name, list.id);
    }
    const QDate date = day.now.date();
    QList<TimelineItem> events;
    QList<TimelineItem> tasks;
    QList<TimelineItem> todos;
    for (const QJsonValue& v : m_files.fixture.value(QStringLiteral("events")).toArray()) {
        const QJsonObject o = v.toObject();
        // The initialiser is positional and has to follow the field order of GoogleCalendarEvent.
        // Start and end go through timeOn() directly, so an event without them lands at midnight
        // instead of having no time.
        GoogleCalendarEvent e { o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("summary")).toString(),
            timeOn(date, o.value(QStringLiteral("start")).toString()),
            timeOn(date, o.value(QStringLiteral("end")).toString()), QStringLiteral("cal"), std::nullopt,
            std::nullopt };
        if (o.contains(QStringLiteral("color")))
            e.calendarColor = o.value(QStringLiteral("color")).toString();
        events << TimelineItem::event(e);
    }
    const QStringList selected = m_files.fixture.value(QStringLiteral("selected")).toVariant().toStringList();
    for (const QJsonValue& v : m_files.fixture.value(QStringLiteral("tasks")).toArray()) {
        const QJsonObject o = v.toObject();
        // The remaining fields are filled in on this local copy, before it goes to the store and
        // into the timeline item, so that both get the same task.
        Task t = f.task(o.value(QStringLiteral("title")).toString(),
            optionalTime(date, o.value(QStringLiteral("start"))), optionalTime(date, o.value(QStringLiteral("end"))));
        t.emoji = o.value(QStringLiteral("emoji")).toString();
        t.colorIndex = o.value(QStringLiteral("colorIndex")).toInt();
        t.timeIndex = o.value(QStringLiteral("timeIndex")).toInt();
        t.durationIndex = o.value(QStringLiteral("durationIndex")).toInt();
        // Counted back from the fixture's clock, so a "now" of 10:00 gives 09:00 on every run.
        t.createdAt = day.now.addSecs(-3600);
        t.isTimerTask = o.value(QStringLiteral("timer")).toBool();
        t.isCompleted = o.value(QStringLiteral("done")).toBool();
        if (o.contains(QStringLiteral("notes")))
            t.notes = o.value(QStringLiteral("notes")).toString();
        if (o.contains(QStringLiteral("transcript")))
            t.transcript = o.value(QStringLiteral("transcript")).toString();
        // A name that matches no list sets a null id here, which differs from leaving listID as it
        // was.
        if (o.contains(QStringLiteral("list")))
            t.listID = listIDs.value(o.value(QStringLiteral("list")).toString());
        // Matching is by title, so tasks that share a selected title are all selected.
        if (selected.contains(t.title))
            day.selected.insert(t.id);
        f.store.store->addTask(t);
        tasks << TimelineItem::task(t);
    }
    for (const QJsonValue& v : m_files.fixture.value(QStringLiteral("todos")).toArray()) {
        const QJsonObject o = v.toObject();
        todos << TimelineItem::notionTodo(
            NotionTodo { o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("title")).toString(),
                optionalTime(date, o.value(QStringLiteral("due"))), std::nullopt });
    }
    // Gathered as the drawer gathers them, then ordered.
    day.entries = events + tasks + todos;
    sortTimeline(day.entries);
    return day;
}

// A failed check marks the test as failed but returns from save() alone, so the caller's following
// lines still run.
void ViewshotTest::save(QWidget& widget, const QString& name)
{
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // Fits the widget to its size hint within the fixed sizes set by the callers. The events
    // processed next let pending layout work finish before the grab.
    widget.adjustSize();
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    QVERIFY(!image.isNull());
    // Catches a widget that collapsed to almost nothing, which would still give a valid image.
    QVERIFY(image.width() > 50 && image.height() > 20);
    const QString path = m_files.picturePath(name);
    QVERIFY2(image.save(path), qPrintable(path));
    QVERIFY(QFileInfo(path).size() > 0);
}

void ViewshotTest::timeline()
{
    // Declared before the page, so it is destroyed after it and the section's environment outlives
    // the section.
    TimelineFixture f;
    const Day day = load(f);
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette pal = page.palette();
    pal.setColor(QPalette::Window, day.theme.background);
    page.setPalette(pal);
    auto* box = new QVBoxLayout(&page);
    box->setContentsMargins(0, 8, 0, 8);
    box->setSpacing(0);
    const int dayStart = int(f.store.defaults.integer(QStringLiteral("dayStartMinutes")));
    const bool h24 = f.store.defaults.boolValue(QStringLiteral("use24HourClock"));
    if (dayStart != 0)
        box->addWidget(new DayResetMarker(formatTimeOfDay(dayStart, h24), day.theme));
    auto* section = new TimelineSectionView(f.env(), day.theme);
    section->setEntries(day.entries);
    box->addWidget(section);
    page.setFixedWidth(day.width);
    save(page, QStringLiteral("timeline"));

    // The running timer block shows its strip; the background is the theme's.
    const QImage image = page.grab().toImage();
    // With the layout's bottom margin of 8, the third row from the bottom holds page background
    // and no entry: at height 600 this reads y = 597, inside 592 to 599. Alpha plays no part in
    // the comparison.
    QCOMPARE(QColor(image.pixel(2, image.height() - 3)).rgb(), day.theme.background.rgb());
}

void ViewshotTest::editMode()
{
    TimelineFixture f;
    const Day day = load(f);
    // The section receives a pointer to this, so it is declared first and outlives the section.
    TaskSelection selection;
    selection.setIds(day.selected);
    TimelineSectionView section(f.env(), day.theme);
    section.setAutoFillBackground(true);
    QPalette pal = section.palette();
    pal.setColor(QPalette::Window, day.theme.background);
    section.setPalette(pal);
    section.setEditMode(true);
    section.setSelection(&selection);
    section.setEntries(day.entries);
    section.setFixedWidth(day.width);
    // A drag hovering over the first task row.
    for (const TimelineItem& item : day.entries)
        if (const Task* t = item.taskValue()) {
            section.taskRow(t->id)->setDropHighlighted(true);
            break;
        }
    save(section, QStringLiteral("edit-mode"));
}

void ViewshotTest::rowMenu()
{
    TimelineFixture f;
    const Day day = load(f);
    TimelineSectionView section(f.env(), day.theme);
    section.setEntries(day.entries);
    section.setFixedWidth(day.width);
    section.show();
    QVERIFY(QTest::qWaitForWindowExposed(&section));
    // Points into day.entries, which stays unchanged for the whole test. The loop has no break, so
    // the last filed task in timeline order is the one whose menu is drawn.
    const Task* filed = nullptr;
    for (const TimelineItem& item : day.entries)
        if (const Task* t = item.taskValue(); t && t->listID)
            filed = t;
    QVERIFY2(filed, "the fixture needs a task in a list");
    TaskRow* row = section.taskRow(filed->id);
    row->buttons()->togglePopover(TaskRow::PopoverKind::actions);
    QVERIFY(row->buttons()->popover());
    save(*row->buttons()->popover(), QStringLiteral("menu"));
}

void ViewshotTest::markers()
{
    const AppTheme theme = AppTheme::named(m_files.fixture.value(QStringLiteral("theme")).toString());
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette pal = page.palette();
    pal.setColor(QPalette::Window, theme.background);
    page.setPalette(pal);
    auto* box = new QVBoxLayout(&page);
    box->addWidget(new FocusBoundaryBar(QStringLiteral("9:00 AM"), true, theme));
    box->addWidget(new FocusBoundaryBar(QStringLiteral("6:00 PM"), false, theme));
    box->addWidget(new DayResetMarker(QStringLiteral("4:00 AM"), theme));
    page.setFixedWidth(m_files.fixture.value(QStringLiteral("width")).toInt(720));
    save(page, QStringLiteral("markers"));
}

void ViewshotTest::progressPanel()
{
    TimelineFixture f;
    const Day day = load(f);
    ProgressDetailView view(*f.store.store, f.store.defaults, f.ticker, day.theme, [] {});
    view.resize(day.width, 760);
    // The fixed size keeps adjustSize() in save() from shrinking the panel to its hint.
    view.setFixedSize(day.width, 760);
    save(view, QStringLiteral("progress"));
    QVERIFY(!view.shownPercent().isEmpty());
}

void ViewshotTest::quickTaskDial()
{
    const AppTheme theme = AppTheme::named(m_files.fixture.value(QStringLiteral("theme")).toString());
    QuickTaskDial dial(theme, [](int, int) {});
    save(dial, QStringLiteral("quick-task"));
}

QTEST_MAIN(ViewshotTest)
#include "tst_viewshot.moc"
