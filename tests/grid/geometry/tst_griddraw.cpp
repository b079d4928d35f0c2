// Drawing a new block on an hour grid and dropping a to-do item on it: the
// drafts a drag gives, the task a confirmed draft or a dropped item becomes
// and the store calls each makes. Run in New York.

#include "grid/GridEditFixture.h"
#include "grid/geometry/GridDraw.h"
#include "grid/geometry/TodoDrop.h"
#include "grid/geometry/WeekGridGeometry.h"

#include <QTest>

namespace {

// Sets only the three values the tests vary and leaves the rest of GridSettings at its defaults.
// At the default height of 64 points a quarter hour is 16 points, the step behind most expected
// values below.
GridSettings hours(int start, int end, double height = 64)
{
    GridSettings s;
    s.startHour = start;
    s.endHour = end;
    s.hourHeight = height;
    return s;
}

const QDateTime today = at(0, 0);

} // namespace

// Lets QTest hold GridSettings in a data column, which stores its values as QVariant. The macro
// has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(GridSettings)

class GridDrawTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots. It pins the default locale so that expected texts such as
    // "7:30 AM" do not depend on the machine's language settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // QTest pairs a slot with the one of the same name plus _data and runs it once per row, so the
    // two must be renamed together.
    void draftOfADrag_data();
    void draftOfADrag();
    void drawnEndIsAlwaysAQuarterHourAfterTheStart();
    void drawEndOnBothGrids_data();
    void drawEndOnBothGrids();
    void drawingStates();
    void confirmCreatesOneTask_data();
    void confirmCreatesOneTask();
    void rangeText_data();
    void rangeText();

    void dropMakesOneTaskAndMarksTheItem();
    void dropLength_data();
    void dropLength();
    void emptyDropIsRefused();
};

void GridDrawTest::draftOfADrag_data()
{
    QTest::addColumn<GridSettings>("settings");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("startY");
    QTest::addColumn<double>("endY");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");

    const GridSettings d = hours(6, 23);
    QTest::newRow("short drag gets a quarter hour") << d << 100.0 << 110.0 << 96.0 << 112.0 << at(7, 30) << at(7, 45);
    QTest::newRow("upwards is the same block") << d << 110.0 << 100.0 << 96.0 << 112.0 << at(7, 30) << at(7, 45);
    // 150 floors to 144 although 160 is nearer, so the block ends at 8:15 and not at 8:30.
    QTest::newRow("both ends floored") << d << 70.0 << 150.0 << 64.0 << 144.0 << at(7, 0) << at(8, 15);
    QTest::newRow("past the top starts at the first hour")
        << d << 40.0 << -30.0 << 0.0 << 32.0 << at(6, 0) << at(6, 30);
    // The hour of a bottom on or below the last line is no longer folded
    // back into the last row.
    QTest::newRow("exactly the last hour") << d << 1024.0 << 1088.0 << 1024.0 << 1088.0 << at(22, 0) << at(23, 0);
    // The two ends of the result differ here: endY stays at the floored 1104, below the grid's
    // height of 1088, while the end time stops at 23:00.
    QTest::newRow("dragged below the grid") << d << 1060.0 << 1110.0 << 1056.0 << 1104.0 << at(22, 30) << at(23, 0);
    // An end hour of 24 has no time on the same day, so the end is 0:00 of the next day. The end
    // of 288 points would be 4.5 hours after 20:00 and is held at the fourth.
    QTest::newRow("grid ending at midnight")
        << hours(20, 24) << 192.0 << 300.0 << 192.0 << 288.0 << at(23, 0) << at(0, 0, 1);
    // At 120 points an hour the quarter is 30 points, so the rounding step has to follow the hour
    // height: 35 floors to 30 and 250 to 240.
    QTest::newRow("tall hours") << hours(8, 18, 120) << 35.0 << 250.0 << 30.0 << 240.0 << at(8, 15) << at(10, 0);
}

void GridDrawTest::draftOfADrag()
{
    QFETCH(GridSettings, settings);
    QFETCH(double, y0);
    QFETCH(double, y1);
    const GridGeometry g(settings);

    // The day is passed with a time of 15:20 on purpose. The expected times come from the grid
    // alone, so only the date of this argument may count.
    const NewTaskDraft d = griddraw::draftFrom(g, y0, y1, at(15, 20));

    QTEST(d.startY, "startY");
    QTEST(d.endY, "endY");
    QTEST(d.startDate, "start");
    QTEST(d.endDate, "end");
    QCOMPARE(d.title, QString());
    QCOMPARE(d.colorIndex, 0);
}

// Sweeps start and end independently, so upward drags are covered too. The steps of 13 and 29
// points are no multiples of a quarter's height and land at many offsets within a quarter.
void GridDrawTest::drawnEndIsAlwaysAQuarterHourAfterTheStart()
{
    // Every drag over the grid, its margin and beyond, on a plain day and
    // on the day the clocks go forward.
    for (const QDateTime& day : { at(0, 0), QDateTime(QDate(2025, 3, 9), QTime(0, 0)) })
        for (const GridSettings& s : { hours(6, 23), hours(0, 24), hours(20, 24, 30) }) {
            const GridGeometry g(s);
            for (double y0 = -40; y0 < g.gridHeight() + 60; y0 += 13)
                for (double y1 = -40; y1 < g.gridHeight() + 60; y1 += 29) {
                    const NewTaskDraft d = griddraw::draftFrom(g, y0, y1, day);
                    // secsTo measures elapsed time, not the difference of clock readings, so a
                    // block next to the skipped hour on March 9 must still last 15 real minutes.
                    const qint64 length = d.startDate.secsTo(d.endDate);
                    QVERIFY2(length >= 15 * 60, qPrintable(QStringLiteral("%1 -> %2").arg(y0).arg(y1)));
                    QVERIFY(d.endY >= d.startY + g.hourHeight() / 4);
                    // The start must not run into the next day, even when the drag begins below a
                    // grid that ends at midnight.
                    QCOMPARE(d.startDate.date(), day.date());
                }
        }
}

void GridDrawTest::drawEndOnBothGrids_data()
{
    // The day grid at 64 points an hour, the week grid's day column at 60;
    // a release at or below the last line ends the block at the last hour.
    QTest::addColumn<bool>("week");
    QTest::addColumn<int>("endHour");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::newRow("day: released on the last line") << false << 23 << 1072.0 << 1088.0 << at(22, 45) << at(23, 0);
    QTest::newRow("day: released below the grid") << false << 23 << 1040.0 << 1300.0 << at(22, 15) << at(23, 0);
    QTest::newRow("week: released on the last line") << true << 23 << 1005.0 << 1020.0 << at(22, 45) << at(23, 0);
    QTest::newRow("week: from the last line upwards") << true << 23 << 1020.0 << 990.0 << at(22, 30) << at(23, 0);
    QTest::newRow("week: released below the grid") << true << 23 << 975.0 << 1200.0 << at(22, 15) << at(23, 0);
    // A start below the grid keeps its minutes but has its hour moved into the last row: 1100
    // floors to 1095, or 18.25 hours after 6:00, and becomes 22:15. The end is held at the last
    // line, 23:00.
    QTest::newRow("week: started below the grid") << true << 23 << 1100.0 << 1150.0 << at(22, 15) << at(23, 0);
    QTest::newRow("week: grid ending at midnight") << true << 24 << 1050.0 << 1080.0 << at(23, 30) << at(0, 0, 1);
    QTest::newRow("week: inside the grid") << true << 23 << 70.0 << 130.0 << at(7, 0) << at(8, 0);
}

void GridDrawTest::drawEndOnBothGrids()
{
    QFETCH(bool, week);
    QFETCH(int, endHour);
    QFETCH(double, y0);
    QFETCH(double, y1);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);

    // The two grids return different NewTaskDraft types, one of them in the weekgrid namespace, so
    // the dates are copied out to share the checks below.
    QDateTime startDate;
    QDateTime endDate;
    if (week) {
        const weekgrid::NewTaskDraft d = weekgrid::makeDraft(weekgrid::WeekGridGeometry(6, endHour), y0, y1, today);
        startDate = d.startDate;
        endDate = d.endDate;
    } else {
        const NewTaskDraft d = griddraw::draftFrom(GridGeometry(hours(6, endHour)), y0, y1, today);
        startDate = d.startDate;
        endDate = d.endDate;
    }
    QCOMPARE(startDate, start);
    QCOMPARE(endDate, end);
    QVERIFY(startDate.secsTo(endDate) >= 15 * 60);
}

// Walks one Drawing through its states: idle, dragging with an outline, open draft, cancelled and
// dragging again. The steps build on each other, so their order matters.
void GridDrawTest::drawingStates()
{
    EditFixture e;
    const GridGeometry g;
    griddraw::Drawing drawing;

    // A release with no drag under way leaves no draft.
    drawing.dragEnded(300, g, today);
    QVERIFY(!drawing.draft());

    drawing.dragChanged(100, 105);
    drawing.dragChanged(999, 120); // the start stays where the drag began
    // 100 floors to 96 and 120 to 112. Had the second call's 999 replaced the start, the outline
    // would lie far lower.
    QCOMPARE(drawing.outline(g), std::optional(griddraw::Range { 96, 112 }));
    // The end handler's y counts, not the last change.
    drawing.dragEnded(150, g, today);
    QVERIFY(!drawing.outline(g));
    QCOMPARE(drawing.draft()->startDate, at(7, 30));
    QCOMPARE(drawing.draft()->endDate, at(8, 15));

    // While the draft is open, drags draw nothing and leave it as it is.
    const NewTaskDraft open = *drawing.draft();
    drawing.dragChanged(500, 600);
    QVERIFY(!drawing.outline(g));
    drawing.dragEnded(600, g, today);
    QCOMPARE(*drawing.draft(), open);

    // Cancelling creates nothing; a later drag draws again.
    drawing.cancel();
    QVERIFY(!drawing.draft());
    // With no draft, confirm returns no id and must leave the store alone, which the empty log
    // proves.
    QVERIFY(!drawing.confirm(*e.f.store));
    QVERIFY(e.f.log.isEmpty());
    QVERIFY(e.f.store->tasks().isEmpty());
    drawing.dragChanged(200, 260);
    drawing.dragEnded(260, g, today);
    QVERIFY(drawing.draft());
}

// Only spaces and tabs are trimmed from the typed title, and a title left empty by that gets the
// default text. A line break is kept, so a general whitespace trim would fail the last row.
void GridDrawTest::confirmCreatesOneTask_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty") << QString() << QStringLiteral("New task");
    QTest::newRow("spaces and tabs only") << QStringLiteral(" \t  ") << QStringLiteral("New task");
    QTest::newRow("trimmed") << QStringLiteral("  Plan sprint\t") << QStringLiteral("Plan sprint");
    QTest::newRow("line breaks stay") << QStringLiteral(" Notes\n") << QStringLiteral("Notes\n");
}

void GridDrawTest::confirmCreatesOneTask()
{
    QFETCH(QString, typed);
    QFETCH(QString, title);
    // A task already in the store shows that the new one goes behind it and that confirming leaves
    // the existing one unchanged.
    const Task other = makeTask(QStringLiteral("Standup"), at(9, 0), at(9, 15));
    EditFixture e({ other });
    griddraw::Drawing drawing;
    drawing.dragChanged(100, 110);
    drawing.dragEnded(110, GridGeometry(), today);
    drawing.setTitle(typed);
    drawing.setColorIndex(3);

    const std::optional<QUuid> id = drawing.confirm(*e.f.store);

    QVERIFY(id);
    QVERIFY(!drawing.draft());
    // Appended last; one store change, one save, one upload mark.
    QCOMPARE(e.f.log, (QStringList { "store", "save", "changed" }));
    QCOMPARE(e.outbox.changed, QList<QUuid> { *id });
    QCOMPARE(e.f.store->tasks().size(), 2);
    const Task& t = e.f.store->tasks().last();
    QCOMPARE(t.id, *id);
    QCOMPARE(t.title, title);
    QCOMPARE(t.emoji, QStringLiteral("\u2726"));
    QCOMPARE(t.colorIndex, 3);
    QCOMPARE(t.durationIndex, 2);
    QCOMPARE(t.timeIndex, 0);
    QCOMPARE(t.startTime, std::optional(at(7, 30)));
    QCOMPARE(t.endTime, std::optional(at(7, 45)));
    QCOMPARE(t.createdAt, e.f.clock.now());
    QVERIFY(!t.isTimerTask && !t.isCompleted && !t.recurrence && !t.notes && !t.listID && t.checklist.isEmpty());
    QCOMPARE(e.f.task(other.id), other);
}

// The length in brackets leaves out a part that is zero: 60 minutes give "1h", 90 give "1h 30m"
// and 45 give "45m".
void GridDrawTest::rangeText_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("use24Hour");
    QTest::addColumn<QString>("text");
    QTest::newRow("45 minutes") << 45 << false << QStringLiteral("7:30 AM \u2013 8:15 AM (45m)");
    QTest::newRow("24-hour clock") << 45 << true << QStringLiteral("07:30 \u2013 08:15 (45m)");
    QTest::newRow("an hour") << 60 << false << QStringLiteral("7:30 AM \u2013 8:30 AM (1h)");
    QTest::newRow("hour and a half") << 90 << true << QStringLiteral("07:30 \u2013 09:00 (1h 30m)");
    QTest::newRow("into the afternoon") << 300 << false << QStringLiteral("7:30 AM \u2013 12:30 PM (5h)");
}

void GridDrawTest::rangeText()
{
    QFETCH(int, minutes);
    QFETCH(bool, use24Hour);
    NewTaskDraft d;
    d.startDate = at(7, 30);
    d.endDate = at(7, 30).addSecs(minutes * 60);
    QTEST(griddraw::rangeText(d, use24Hour), "text");
}

void GridDrawTest::dropMakesOneTaskAndMarksTheItem()
{
    EditFixture e;
    const QUuid list = e.todos.addList(QStringLiteral("Errands"), std::nullopt);
    e.todos.setDefaultDuration(45, list);
    const QUuid first = *e.todos.addItem(QStringLiteral("  Call Ana "), list);
    const QUuid second = *e.todos.addItem(QStringLiteral("Post office"), list);
    QList<TodoItem> items = e.todos.list(list)->items;
    // Changes only this local copy, not the item held by the manager. The colour 4 checked below
    // therefore shows that the task takes its colour from the dropped item.
    items[0].colorIndex = 4;
    e.f.log.clear();

    // Two dropped at once: only the first counts. 40 pt is 37.5 minutes,
    // floored to the half hour.
    QVERIFY(tododrop::dropTodoItems(*e.f.store, e.todos, items, GridGeometry(), 40, at(16, 0)));

    // The item is marked as scheduled last, once the task is stored, saved and marked for upload.
    QCOMPARE(e.f.log, (QStringList { "store", "save", "changed", "todo" }));
    QCOMPARE(e.f.store->tasks().size(), 1);
    const Task& t = e.f.store->tasks().first();
    // Unlike the title of a drawn block, the item's title is taken over untrimmed.
    QCOMPARE(t.title, QStringLiteral("  Call Ana "));
    QCOMPARE(t.emoji, QStringLiteral("\u2713"));
    QCOMPARE(t.colorIndex, 4);
    QCOMPARE(t.durationIndex, 2);
    QCOMPARE(t.startTime, std::optional(at(6, 30)));
    QCOMPARE(t.endTime, std::optional(at(7, 15)));
    QVERIFY(!t.listID && !t.isTimerTask && !t.isCompleted);
    // The list is read again because the earlier copy of its items cannot show the new scheduled
    // mark.
    const TodoList after = *e.todos.list(list);
    QVERIFY(after.items[0].id == first && after.items[0].isScheduled);
    QVERIFY(after.items[1].id == second && !after.items[1].isScheduled);

    // A scheduled item dropped again makes another task; below the last
    // hour the hour is kept in the last row.
    QVERIFY(tododrop::dropTodoItems(*e.f.store, e.todos, { after.items[0] }, GridGeometry(), 1150, at(16, 0)));
    QCOMPARE(e.f.store->tasks().size(), 2);
    QCOMPARE(e.f.store->tasks().last().startTime, std::optional(at(22, 45)));
}

// The length comes from the default of the item's list, with 30 minutes when that is negative, far
// too large or the list is gone. Zero is accepted and gives a task that ends when it starts, so
// the quarter-hour minimum of drawn blocks does not apply to drops.
void GridDrawTest::dropLength_data()
{
    QTest::addColumn<bool>("listExists");
    QTest::addColumn<qint64>("listMinutes");
    QTest::addColumn<qint64>("minutes");
    QTest::newRow("list default") << true << qint64(45) << qint64(45);
    QTest::newRow("zero length") << true << qint64(0) << qint64(0);
    QTest::newRow("negative falls back") << true << qint64(-20) << qint64(30);
    QTest::newRow("absurd falls back") << true << std::numeric_limits<qint64>::max() << qint64(30);
    QTest::newRow("list gone") << false << qint64(90) << qint64(30);
}

void GridDrawTest::dropLength()
{
    QFETCH(bool, listExists);
    QFETCH(qint64, listMinutes);
    QFETCH(qint64, minutes);
    EditFixture e;
    const QUuid list = e.todos.addList(QStringLiteral("Errands"), std::nullopt);
    e.todos.setDefaultDuration(listMinutes, list);
    e.todos.addItem(QStringLiteral("Call Ana"), list);
    // Copied before the list may be deleted, so the drop can still be made with an item whose list
    // no longer exists.
    const TodoItem item = e.todos.list(list)->items.first();
    if (!listExists)
        e.todos.deleteList(list);

    QVERIFY(tododrop::dropTodoItems(*e.f.store, e.todos, { item }, GridGeometry(), 128, at(16, 0)));

    const Task& t = e.f.store->tasks().first();
    QCOMPARE(t.startTime, std::optional(at(8, 0)));
    QCOMPARE(t.endTime, std::optional(at(8, 0).addSecs(minutes * 60)));
}

// With no items the drop returns false and logs nothing, neither a store change nor a to-do
// update.
void GridDrawTest::emptyDropIsRefused()
{
    EditFixture e;
    QVERIFY(!tododrop::dropTodoItems(*e.f.store, e.todos, {}, GridGeometry(), 100, at(16, 0)));
    QVERIFY(e.f.log.isEmpty());
    QVERIFY(e.f.store->tasks().isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(GridDrawTest)
#include "tst_griddraw.moc"
