// The schedule drawer as the user meets it: it opens on today's logical day
// in the stored mode, the header switches modes and steps, the pills fetch
// their day and take dropped tasks (keeping the wall time, across clock
// changes too), the month opens a clicked day, and the day list's toggle
// completes and reopens tasks through the store.

#include "ScheduleDrawerFixture.h"
#include "grid/InlineTaskEditor.h"
#include "grid/TimeGridStack.h"
#include "grid/TimelineExpandCap.h"
#include "grid/WeekDayTimeGrid.h"
#include "schedule/DayListView.h"
#include "schedule/MonthCalendarView.h"
#include "schedule/ScheduleHeader.h"
#include "schedule/WeekDayPill.h"
#include "support/Animations.h"
#include "support/GridPixels.h"
#include "ui/FaceWidgets.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace scheduledrawer;

// Drives a whole drawer, built by the Fixture over a store, settings and an event source, with
// real mouse, key and drag events. A test passes the Fixture its current time, writes settings and
// tasks, then calls open(), since the drawer takes its mode and day from them on opening. User
// actions go in through the header, pills, month cells, list rows or grid, and the results are
// read back from the drawer, the store, the settings and the days asked of the source. Results
// that arrive through the event loop are awaited with QTRY checks. Widgets are fetched from the
// drawer again after a change of day or mode, since their content may have been rebuilt.
Q_DECLARE_METATYPE(Task)

namespace {

// Matches on the calendar date, so a pill whose day starts at 04:00 is found as well as one
// starting at midnight. The result is null when the date lies outside the week the drawer shows.
WeekDayPill* pillOn(WeekDrawerView& drawer, QDate date)
{
    for (WeekDayPill* pill : drawer.pills()) {
        if (pill->day().date() == date)
            return pill;
    }
    return nullptr;
}

// Goes through the menu's own action, so the path from the menu to the drawer is tested along with
// the mode change.
void chooseMode(WeekDrawerView& drawer, const QString& title)
{
    for (QAction* action : drawer.header()->modeMenu()->actions()) {
        if (action->text() == title) {
            action->trigger();
            // Leaving here keeps a successful choice from reaching the QFAIL after the loop.
            return;
        }
    }
    // QFAIL returns from this helper alone. The failure is recorded, but the calling test carries
    // on with its next line.
    QFAIL(qPrintable(QStringLiteral("no mode item ") + title));
}

// A drag that enters the pill and drops there.
void dragOnto(WeekDayPill* pill, const Task& task)
{
    // The events hold a bare pointer to this data, so it has to outlive both the enter and the
    // drop.
    std::unique_ptr<QMimeData> mime(task.toMimeData());
    const QPointF centre = QRectF(pill->rect()).center();
    QDragEnterEvent enter(centre.toPoint(), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    // Starts the event as refused, so an accepted state afterwards can have come from nothing but
    // the pill.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(pill, &enter);
    // A pill that refuses the drag gets no drop, because a failed check leaves the helper here.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(centre, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pill, &drop);
}

// The pill's fill, read just inside its top edge.
QColor pillFill(WeekDayPill* pill) { return pill->grab().toImage().pixelColor(pill->width() / 2, 4); }

// Allows each channel to differ by 3, for rounding in blended colours: 100 and 103 match, 100 and
// 104 do not. Alpha is not compared.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

} // namespace

class ScheduleDrawerTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTodaysLogicalDay_data();
    void opensOnTodaysLogicalDay();
    void headerSwitchesModesAndSteps();
    void weekModeSeam();
    void pillsShowTheWeekAndFetchTheirDay();
    void pillsEaseBetweenTheirLooks();
    void dropOnPill_data();
    void dropOnPill();
    void dropRingFollowsTheDrag();
    void monthGridAndCellClick();
    void dayListToggle();
    void dayModeDrawsOnTheShownDay_data();
    void dayModeDrawsOnTheShownDay();
    void dayModeIsTheOneDayGrid();
    void dayModeFirstScroll_data();
    void dayModeFirstScroll();
    void dayModeLinesLieWhereTheirBlocksBegin();
};

void ScheduleDrawerTest::opensOnTodaysLogicalDay_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("content");
    // The null string means that nothing is written to the settings, which differs from storing a
    // mode the drawer does not know.
    QTest::newRow("nothing stored: day") << QString() << "WeekDayTimeGrid";
    QTest::newRow("list") << "list"
                          << "DayListView";
    QTest::newRow("month") << "month"
                           << "MonthCalendarView";
    QTest::newRow("an unknown mode reads as day") << "agenda"
                                                  << "WeekDayTimeGrid";
}

void ScheduleDrawerTest::opensOnTodaysLogicalDay()
{
    QFETCH(QString, stored);
    QFETCH(QString, content);
    // 02:30 with a 04:00 day start still belongs to the 13th.
    Fixture f(at("2026-12-14 02:30"), 240);
    // Has to happen before open(), which is when the drawer reads the stored mode.
    if (!stored.isEmpty())
        settings::scheduleViewMode.write(f.defaults, stored);
    // These two tasks lie on either side of the boundary at 04:00 on the 14th. The first still
    // belongs to the 13th, the second does not.
    f.store->addTask(block("late", "2026-12-14 02:00", "2026-12-14 03:00"));
    f.store->addTask(block("next day", "2026-12-14 04:00", "2026-12-14 05:00"));
    WeekDrawerView& drawer = f.open();
    QCOMPARE(drawer.selectedDay(), at("2026-12-13 04:00"));
    // The class name of the content widget shows which view the stored mode led to.
    QCOMPARE(drawer.content()->metaObject()->className(), content.toLatin1());
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(drawer.dayTasks().size(), 1);
    QCOMPARE(drawer.dayTasks().first().title, QStringLiteral("late"));
    // An unknown stored mode is not written back.
    QCOMPARE(settings::scheduleViewMode.read(f.defaults), stored.isEmpty() ? QStringLiteral("day") : stored);
}

void ScheduleDrawerTest::headerSwitchesModesAndSteps()
{
    // 12 December 2026 is a Saturday, and the titles below follow from it. One step back gives the
    // 11th, a week on is the 18th, and a month on is 18 January.
    Fixture f(at("2026-12-12 10:00"));
    WeekDrawerView& drawer = f.open();
    ScheduleHeader* header = drawer.header();
    QCOMPARE(header->title(), QStringLiteral("Sat, Dec 12"));
    QCOMPARE(header->modeMenu()->actions().size(), 4);
    QCOMPARE(header->modeButton()->face().text, QStringLiteral("Day"));

    QTest::mouseClick(header->previousButton(), Qt::LeftButton);
    QCOMPARE(header->title(), QStringLiteral("Fri, Dec 11"));

    chooseMode(drawer, QStringLiteral("Week"));
    QCOMPARE(drawer.mode(), ScheduleViewMode::week);
    QCOMPARE(settings::scheduleViewMode.read(f.defaults), QStringLiteral("week"));
    QCOMPARE(header->modeButton()->face().text, QStringLiteral("Week"));
    // The week around Friday the 11th with Monday first, so it runs from the 7th to the 13th.
    QCOMPARE(header->title(), QStringLiteral("Dec 7 \u2013 Dec 13"));
    // The drawer is not shown in this test, so isVisible() would be false for any pill.
    // isVisibleTo() asks whether the pill would show along with the drawer, which also covers a
    // hidden parent.
    QVERIFY(drawer.pills().first()->isHidden() || !drawer.pills().first()->isVisibleTo(&drawer));
    QTest::mouseClick(header->nextButton(), Qt::LeftButton);
    QCOMPARE(header->title(), QStringLiteral("Dec 14 \u2013 Dec 20"));

    chooseMode(drawer, QStringLiteral("Month"));
    QCOMPARE(header->title(), QStringLiteral("December 2026"));
    QTest::mouseClick(header->nextButton(), Qt::LeftButton);
    QCOMPARE(header->title(), QStringLiteral("January 2027"));

    QTest::mouseClick(header->closeButton(), Qt::LeftButton);
    QCOMPARE(f.closes, 1);

    // A new drawer starts on today again, in the stored mode.
    WeekDrawerView& again = f.open();
    QCOMPARE(again.mode(), ScheduleViewMode::month);
    // The first drawer had moved on to January. The mode is kept in the settings, but the selected
    // day is not.
    QCOMPARE(again.selectedDay(), at("2026-12-12 00:00"));
}

// Week mode gets its grid from a function handed to open(). Without one the drawer puts a
// placeholder in its place.
void ScheduleDrawerTest::weekModeSeam()
{
    Fixture f(at("2026-12-12 10:00"), 120);
    settings::scheduleViewMode.write(f.defaults, QStringLiteral("week"));
    {
        WeekDrawerView& drawer = f.open();
        QCOMPARE(drawer.content()->objectName(), QStringLiteral("WeekGridPlaceholder"));
    }
    // The function below writes to these two by reference, so they have to outlive its calls, the
    // later one from setMode() included.
    WeekDrawerView::WeekGridContext seen;
    int made = 0;
    WeekDrawerView& drawer = f.open([&](const WeekDrawerView::WeekGridContext& context) -> QWidget* {
        seen = context;
        ++made;
        auto* grid = new QWidget;
        grid->setObjectName(QStringLiteral("FakeWeekGrid"));
        return grid;
    });
    QCOMPARE(made, 1);
    QCOMPARE(drawer.content()->objectName(), QStringLiteral("FakeWeekGrid"));
    // The function receives the very store the drawer works on and the day start in minutes, not
    // copies or defaults.
    QCOMPARE(seen.store, f.store.get());
    QCOMPARE(seen.dayStartMinutes, 120);
    // Stepping moves the title; the week grid keeps its own week.
    drawer.step(1);
    // Stepping while in week mode must not call the function again, or the grid would lose the
    // state it holds.
    QCOMPARE(made, 1);
    // Entering week mode again builds a fresh grid.
    drawer.setMode(ScheduleViewMode::day);
    drawer.setMode(ScheduleViewMode::week);
    QCOMPARE(made, 2);
}

void ScheduleDrawerTest::pillsShowTheWeekAndFetchTheirDay()
{
    // The third argument lists the hidden event ids. One of the two events on the 13th carries
    // such an id, so one is left for the grid.
    Fixture f(at("2026-12-13 10:00"), 0, { QStringLiteral("hidden-1") });
    f.source->events = { calendarEvent("g-1", "Standup", "2026-12-13 09:00", 30),
        calendarEvent("hidden-1", "Private", "2026-12-13 11:00", 60),
        calendarEvent("g-2", "Review", "2026-12-10 14:00", 60) };
    f.store->addTask(block("Wednesday", "2026-12-09 09:00", "2026-12-09 10:00"));
    // Created on the 8th but without a start: the day's list would take it by its creation, while
    // the pill's dot must stay off.
    Task untimed = block("untimed", "", "");
    untimed.createdAt = at("2026-12-08 10:00");
    f.store->addTask(untimed);
    WeekDrawerView& drawer = f.open();

    // Monday first: the Sunday the 13th closes its week.
    QCOMPARE(drawer.pills().size(), 7);
    QCOMPARE(drawer.pills().first()->day(), at("2026-12-07 00:00"));
    QCOMPARE(drawer.pills().last()->day(), at("2026-12-13 00:00"));
    QVERIFY(drawer.pills().last()->isSelected());
    QVERIFY(pillOn(drawer, QDate(2026, 12, 9))->hasTasks());
    QVERIFY(!pillOn(drawer, QDate(2026, 12, 8))->hasTasks());

    // The pills asked for their day; the grid got its events minus the hidden one.
    QCOMPARE(f.source->asked, QList<QDateTime>({ at("2026-12-13 00:00") }));
    // The answer reaches the grid through the event loop, so the check is repeated until it does.
    QTRY_COMPARE(drawer.dayGrid()->stack()->events().size(), 1);
    QCOMPARE(drawer.dayGrid()->stack()->events().first().id, QStringLiteral("g-1"));

    // A tap selects Thursday and fetches it.
    QTest::mouseClick(pillOn(drawer, QDate(2026, 12, 10)), Qt::LeftButton);
    QCOMPARE(drawer.selectedDay(), at("2026-12-10 00:00"));
    QVERIFY(pillOn(drawer, QDate(2026, 12, 10))->isSelected());
    QVERIFY(!drawer.pills().last()->isSelected());
    QCOMPARE(f.source->asked.last(), at("2026-12-10 00:00"));
    // Both days have one visible event, so the count cannot tell them apart. The id on the next
    // line does.
    QTRY_COMPARE(drawer.dayGrid()->stack()->events().size(), 1);
    QCOMPARE(drawer.dayGrid()->stack()->events().first().id, QStringLiteral("g-2"));

    // A store change moves the dots at once.
    f.store->addTask(block("Monday", "2026-12-07 09:00", "2026-12-07 10:00"));
    // Checked without waiting: the dot must be right as soon as addTask() returns.
    QVERIFY(pillOn(drawer, QDate(2026, 12, 7))->hasTasks());
}

// A tap eases the colours over 0.15 s: the newly selected pill from card to
// accent with its accent shadow, the old one back; a drag over a pill fades
// its ring in. The animations are stepped by hand, never waited for.
void ScheduleDrawerTest::pillsEaseBetweenTheirLooks()
{
    Fixture f(at("2026-12-13 10:00"), 0, {});
    WeekDrawerView& drawer = f.open();
    // The pill colours are compared with this theme's accent and card colours, so it has to be the
    // one the drawer is drawn in.
    const AppTheme theme = AppTheme::named(QStringLiteral("System"));
    WeekDayPill* thursday = pillOn(drawer, QDate(2026, 12, 10));
    WeekDayPill* sunday = pillOn(drawer, QDate(2026, 12, 13));
    // Off screen a pill takes its look at once; on screen it eases.
    drawer.show();
    // Without this wait the tap below could find the pill still off screen, where it changes its
    // look at once and runs no animation.
    QTRY_VERIFY(thursday->isVisible());
    QVERIFY(near(pillFill(sunday), theme.accent));
    QVERIFY(near(pillFill(thursday), theme.card));

    QTest::mouseClick(thursday, Qt::LeftButton);
    QVariantAnimation* selecting = animations::named(thursday, QStringLiteral("pillSelection"));
    QVERIFY(selecting);
    QCOMPARE(selecting->state(), QAbstractAnimation::Running);
    QCOMPARE(selecting->duration(), 150);
    // Both pills are stepped because each runs its own animation. At 0 ms they must still show the
    // old colours, which proves that the change does not jump.
    animations::stepTo(thursday, 0);
    animations::stepTo(sunday, 0);
    QVERIFY(near(pillFill(thursday), theme.card));
    QVERIFY(near(pillFill(sunday), theme.accent));
    // 75 of 150 ms is half way, where the fill must be neither the card colour nor the accent.
    animations::stepTo(thursday, 75);
    const QColor halfway = pillFill(thursday);
    QVERIFY2(!near(halfway, theme.card) && !near(halfway, theme.accent), qPrintable(halfway.name()));
    animations::finish(thursday);
    animations::finish(sunday);
    QVERIFY(near(pillFill(thursday), theme.accent));
    QVERIFY(near(pillFill(sunday), theme.card));
    // The cast gives null when the effect is missing or of another kind, which is why the next
    // check tests the pointer first.
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(thursday->graphicsEffect());
    QVERIFY(shadow && shadow->isEnabled());
    QCOMPARE(shadow->offset(), QPointF(0, 2));
    // An opacity of 0.35 as an 8-bit alpha: 0.35 * 255 = 89.25, rounded to 89.
    QCOMPARE(shadow->color().alpha(), qRound(0.35 * 255));
    // The pill that lost the selection keeps its effect object; the effect is switched off, not
    // removed.
    QVERIFY(!sunday->graphicsEffect()->isEnabled());

    // A task dragged over an unselected pill: the ring fades in over 0.12 s.
    WeekDayPill* monday = pillOn(drawer, QDate(2026, 12, 7));
    std::unique_ptr<QMimeData> mime(block("dragged", "2026-12-09 09:00", "2026-12-09 10:00").toMimeData());
    QDragEnterEvent enter(QPoint(5, 20), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(monday, &enter);
    // The drop target state is set at once, while the ring that shows it still has to fade in.
    QVERIFY(monday->isDropTarget());
    QVariantAnimation* ring = animations::named(monday, QStringLiteral("pillDropRing"));
    QVERIFY(ring);
    QCOMPARE(ring->duration(), 120);
    animations::stepTo(monday, 0);
    // Row 1 lies on the ring, closer to the edge than row 4, where pillFill() reads the fill.
    const QColor edgeBefore = monday->grab().toImage().pixelColor(monday->width() / 2, 1);
    animations::finish(monday);
    const QColor edgeAfter = monday->grab().toImage().pixelColor(monday->width() / 2, 1);
    // Both ends are checked: an edge in the accent colour from the start would mean that nothing
    // faded in. Monday is not selected, so its own fill cannot supply that colour.
    QVERIFY2(near(edgeAfter, theme.accent) && !near(edgeBefore, theme.accent),
        qPrintable(edgeBefore.name() + u' ' + edgeAfter.name()));
}

void ScheduleDrawerTest::dropOnPill_data()
{
    // The current time picks the week the drawer opens on, so it has to lie in the same
    // Monday-first week as the pill: 29 October and 1 November share one, for example.
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<Task>("dropped");
    QTest::addColumn<QDate>("pill");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::newRow("keeps the wall time and the length")
        << "2026-12-08 12:00" << 0 << block("t", "2026-12-08 09:30:15", "2026-12-08 10:30:15") << QDate(2026, 12, 10)
        << at("2026-12-10 09:30:15") << at("2026-12-10 10:30:15");
    // 02:00 on the 10th comes before that day's 04:00 start, yet the task lands on the date the
    // pill names.
    QTest::newRow("early hours keep the pill's date")
        << "2026-12-08 12:00" << 240 << block("t", "2026-12-08 02:00", "2026-12-08 03:00") << QDate(2026, 12, 10)
        << at("2026-12-10 02:00") << at("2026-12-10 03:00");
    // The start moves from 02:30 to 03:00, which is 07:00 UTC, and the end follows 30 minutes
    // later. Keeping the old end of 03:00 instead would leave a task of no length.
    QTest::newRow("into the spring gap: the first time after it")
        << "2026-03-05 12:00" << 0 << block("t", "2026-03-05 02:30", "2026-03-05 03:00") << QDate(2026, 3, 8)
        << QDateTime(QDate(2026, 3, 8), QTime(7, 0), Qt::UTC) << QDateTime(QDate(2026, 3, 8), QTime(7, 30), Qt::UTC);
    // The first 01:30 is 05:30 UTC, so 30 minutes later is 06:00 UTC. Keeping 02:00 on the wall
    // clock would stretch the task to an hour and a half across the repeated hour.
    QTest::newRow("onto the autumn fold: the first of the two")
        << "2026-10-29 12:00" << 0 << block("t", "2026-10-29 01:30", "2026-10-29 02:00") << QDate(2026, 11, 1)
        << QDateTime(QDate(2026, 11, 1), QTime(5, 30), Qt::UTC) << QDateTime(QDate(2026, 11, 1), QTime(6, 0), Qt::UTC);
}

void ScheduleDrawerTest::dropOnPill()
{
    QFETCH(QString, now);
    QFETCH(int, dayStart);
    QFETCH(Task, dropped);
    QFETCH(QDate, pill);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    Fixture f(at(now), dayStart);
    // The drop finds its task in the store by id, so the task must be there before the drag.
    f.store->addTask(dropped);
    WeekDrawerView& drawer = f.open();
    WeekDayPill* target = pillOn(drawer, pill);
    QVERIFY(target);
    // Copied before the drop, because the drop changes the selected day and may refresh the pills.
    const QDateTime pillDay = target->day();

    // The drop carries the dragged copy; the store moves its stored task.
    dragOnto(target, dropped);
    const Task* moved = f.store->task(dropped.id);
    // Compared as instants, since a wall time in the repeated hour of 1 November names two of
    // them.
    QCOMPARE(moved->startTime->toMSecsSinceEpoch(), start.toMSecsSinceEpoch());
    QCOMPARE(moved->endTime->toMSecsSinceEpoch(), end.toMSecsSinceEpoch());
    // The drawer follows the pill, not the moved start. In the early-hours row it shows the 10th
    // from 04:00, although 02:00 belongs to the logical day before.
    QCOMPARE(drawer.selectedDay(), pillDay);
    QCOMPARE(f.source->asked.last(), pillDay);
}

void ScheduleDrawerTest::dropRingFollowsTheDrag()
{
    Fixture f(at("2026-12-08 12:00"));
    // Empty strings make a block without start and end, which is used for the ring and for the
    // drop at the end.
    Task untimed = block("untimed", "", "");
    f.store->addTask(untimed);
    WeekDrawerView& drawer = f.open();
    WeekDayPill* thursday = pillOn(drawer, QDate(2026, 12, 10));
    std::unique_ptr<QMimeData> mime(untimed.toMimeData());
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(thursday, &enter);
    QVERIFY(thursday->isDropTarget());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(thursday, &leave);
    // A drag that leaves without dropping must clear the ring, or the pill would go on looking
    // like a target.
    QVERIFY(!thursday->isDropTarget());

    // Other content is not taken.
    QMimeData text;
    text.setText(QStringLiteral("not a task"));
    QDragEnterEvent other(QPoint(5, 5), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Set to refused first, so the check below shows that the pill did not accept plain text.
    other.setAccepted(false);
    QCoreApplication::sendEvent(thursday, &other);
    QVERIFY(!other.isAccepted());
    QVERIFY(!thursday->isDropTarget());

    // A task without times stays as it was; the day is still selected.
    const QList<Task> before = f.store->tasks();
    dragOnto(thursday, untimed);
    // The whole task lists are compared, so a time given to the untimed task by mistake would show
    // here.
    QCOMPARE(f.store->tasks(), before);
    QCOMPARE(drawer.selectedDay(), at("2026-12-10 00:00"));
}

void ScheduleDrawerTest::monthGridAndCellClick()
{
    Fixture f(at("2026-12-08 12:00"), 240);
    settings::scheduleViewMode.write(f.defaults, QStringLiteral("month"));
    // Four tasks from 10:00 to 13:30 on the 16th, one more than the cell has chips for, so the
    // overflow below is 1.
    for (int i = 0; i < 4; ++i)
        f.store->addTask(block(QStringLiteral("T%1").arg(i), QStringLiteral("2026-12-16 %1:00").arg(10 + i),
            QStringLiteral("2026-12-16 %1:30").arg(10 + i)));
    WeekDrawerView& drawer = f.open();
    drawer.show();
    // The cell positions used for the click are valid only once the window has been laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&drawer));
    MonthDayCells* cells = drawer.monthView()->cells();
    // Six full weeks of seven days.
    QCOMPARE(cells->grid().days.size(), 42);
    // Monday first: 30 November opens the grid.
    QCOMPARE(cells->grid().days.first().date, QDate(2026, 11, 30));
    // Days are stored in date order from the first cell, so the distance in days is the index: 16
    // for 16 December, the Wednesday of the third row.
    const int index = int(QDate(2026, 11, 30).daysTo(QDate(2026, 12, 16)));
    QCOMPARE(cells->grid().days.at(index).tasks.size(), 4);
    QCOMPARE(cells->grid().days.at(index).overflow(MonthGrid::maxChips), 1);
    QVERIFY(cells->grid().days.at(int(QDate(2026, 11, 30).daysTo(QDate(2026, 12, 8)))).isToday);

    // Remembered so that the check after the click can ask for exactly one more fetch, neither
    // none nor a double one.
    const int asked = int(f.source->asked.size());
    // Aims three pixels in from the cell's bottom right corner, which is inside the cell but away
    // from its middle.
    QTest::mouseClick(cells, Qt::LeftButton, {}, cells->cellRect(index).bottomRight() - QPoint(3, 3));
    QCOMPARE(drawer.mode(), ScheduleViewMode::day);
    // The cell knows a date, and the drawer turns it into that date's logical day start.
    QCOMPARE(drawer.selectedDay(), at("2026-12-16 04:00"));
    QVERIFY(pillOn(drawer, QDate(2026, 12, 16))->isSelected());
    QCOMPARE(f.source->asked.size(), asked + 1);
    QCOMPARE(f.source->asked.last(), at("2026-12-16 04:00"));
    QCOMPARE(drawer.dayGrid()->stack()->tasks().size(), 4);
}

void ScheduleDrawerTest::dayListToggle()
{
    // 09:15 falls inside the first block and before the second, so the first row alone counts as
    // current.
    Fixture f(at("2026-12-08 09:15"));
    settings::scheduleViewMode.write(f.defaults, QStringLiteral("list"));
    Task open = block("Open", "2026-12-08 09:00", "2026-12-08 10:00");
    Task done = block("Done", "2026-12-08 11:00", "2026-12-08 12:00");
    done.isCompleted = true;
    f.store->addTask(open);
    f.store->addTask(done);
    WeekDrawerView& drawer = f.open();
    drawer.show();
    DayListView* list = drawer.dayList();
    QCOMPARE(list->rows().size(), 2);
    QVERIFY(list->rows().at(0)->isCurrent());
    QVERIFY(!list->rows().at(1)->isCurrent());
    // Two blocks of one hour each make 2h, and the completed one counts towards both the length
    // and the number of blocks.
    QCOMPARE(list->summaryText(), QStringLiteral("2 blocks \u00B7 2h \u00B7 1 done"));

    // Completing goes through the store.
    QTest::mouseClick(list->rows().at(0)->doneToggle(), Qt::LeftButton);
    QVERIFY(f.store->task(open.id)->isCompleted);
    // The rows are read from the drawer again, because completing a task may replace them.
    QTRY_COMPARE(drawer.dayList()->rows().size(), 2);

    // Reopening from a row built before the notes were edited keeps the notes.
    DayListRow* doneRow = drawer.dayList()->rows().at(1);
    QCOMPARE(doneRow->task().id, done.id);
    // The row fetched above still carries the task as it was before this edit. Writing that copy
    // back to the store would wipe out the new notes.
    f.store->updateNotes(done.id, QStringLiteral("written meanwhile"));
    // Called directly, with no event loop run since the edit, so the older row is the one that
    // acts.
    doneRow->onToggleComplete();
    const Task* reopened = f.store->task(done.id);
    QVERIFY(!reopened->isCompleted);
    QCOMPARE(reopened->notes, std::optional<QString>(QStringLiteral("written meanwhile")));
    QCOMPARE(reopened->startTime, done.startTime);

    // A row whose task is gone changes nothing.
    DayListRow* stale = drawer.dayList()->rows().at(0);
    // The row outlives its task here. Its toggle looks up an id the store no longer has.
    f.store->removeTasks({ stale->task().id });
    const QList<Task> before = f.store->tasks();
    stale->onToggleComplete();
    QCOMPARE(f.store->tasks(), before);

    // A tap opens the task.
    QTest::mouseClick(drawer.dayList()->rows().at(0), Qt::LeftButton, {}, QPoint(5, 5));
    // With the other task removed, the first row is the one titled Done.
    QCOMPARE(f.tapped, QList<QUuid>({ done.id }));
}

void ScheduleDrawerTest::dayModeDrawsOnTheShownDay_data()
{
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QDateTime>("start");
    QTest::newRow("today") << 0 << 0 << at("2026-12-12 09:00");
    QTest::newRow("the next day") << 0 << 1 << at("2026-12-13 09:00");
    // A negative count steps back, here from the 12th to the 9th.
    QTest::newRow("three days back") << 0 << -3 << at("2026-12-09 09:00");
    // The logical day starts at 04:00; the grid's hours are those of its date.
    QTest::newRow("the next day, late day start") << 240 << 1 << at("2026-12-13 09:00");
}

void ScheduleDrawerTest::dayModeDrawsOnTheShownDay()
{
    QFETCH(int, dayStart);
    QFETCH(int, steps);
    QFETCH(QDateTime, start);
    Fixture f(at("2026-12-12 10:00"), dayStart);
    WeekDrawerView& drawer = f.open();
    drawer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drawer));
    drawer.step(steps);
    QCOMPARE(drawer.dayGrid()->date().date(), start.date());
    // Taken after the step, because a change of day makes a new grid and an earlier reference
    // would point to the old one.
    TimeGridStack& stack = *drawer.dayGrid()->stack();
    // The drag below uses pixel positions, so the grid must be visible and have its real width
    // first.
    QTRY_VERIFY(stack.isVisible() && stack.width() > 200);

    // 9:00 to 10:00 at 64 points an hour from 6:00.
    drawDrag(stack, 192, 256);
    QVERIFY(stack.inlineEditor());
    // Return confirms the block with nothing typed into the title field.
    QTest::keyClick(stack.inlineEditor()->titleField(), Qt::Key_Return);

    // The new task is the last one added to the store.
    const Task made = f.store->tasks().last();
    QCOMPARE(made.startTime, std::optional(start));
    QCOMPARE(made.endTime, std::optional(start.addSecs(3600)));
    // It stays on the day the user drew on.
    QCOMPARE(drawer.dayGrid()->date().date(), start.date());
    // The block has its place in the grid at once, without another fetch or step.
    QVERIFY(drawer.dayGrid()->stack()->taskSlot(made.id));
}

void ScheduleDrawerTest::dayModeIsTheOneDayGrid()
{
    Fixture f(at("2026-12-12 10:00"));
    const Task t = block("Review", "2026-12-12 11:00", "2026-12-12 12:00");
    f.store->addTask(t);
    WeekDrawerView& drawer = f.open();
    drawer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drawer));
    WeekDayTimeGrid* grid = drawer.dayGrid();
    QVERIFY(grid);
    QVERIFY(grid->topCap()->isVisible());
    QVERIFY(grid->bottomCap()->isVisible());
    TimeGridStack& stack = *grid->stack();
    // The block has no rectangle until the grid has been laid out, so this is repeated until there
    // is one to click on.
    QTRY_VERIFY(stack.taskBlockRect(t.id));
    QVERIFY(stack.options().nowLine);

    // A click opens the quick-edit popover, not the full editor.
    QTest::mouseClick(&stack, Qt::LeftButton, {}, stack.taskBlockRect(t.id)->center().toPoint());
    QCOMPARE(stack.editingTaskID(), std::optional(t.id));
    QVERIFY(stack.popoverWindow());
    // The tap that opens the full editor must stay silent, or both editors would open for one
    // click.
    QVERIFY(f.tapped.isEmpty());

    // A cap widens the hours of the grid shown.
    QTest::mouseClick(grid->topCap()->plusButton(), Qt::LeftButton);
    // The grid starts at 6:00, so one press on the top cap gives 5. The setting is stored and, as
    // the next line checks, the open grid takes it over as well.
    QCOMPARE(settings::timelineStartHour.read(f.defaults), 5);
    QCOMPARE(stack.geometry().settings().startHour, 5);

    // Another day has no now line.
    drawer.step(1);
    QVERIFY(!drawer.dayGrid()->stack()->options().nowLine);
}

void ScheduleDrawerTest::dayModeFirstScroll_data()
{
    // Steps taken once the drawer shows: the grid is then made while shown.
    QTest::addColumn<QString>("now");
    // Steps are taken one after another: 1 and then -1 ends on today, but in a grid made anew.
    QTest::addColumn<QList<int>>("steps");
    // The anchor is a fraction of the grid's height. For 14:30 it is 8.5 / 17 - 0.2 = 0.3, and for
    // another day 3 / 17 - 0.08, or about 0.096.
    QTest::addColumn<double>("anchor");
    // (14:30 - 6:00) of 17 hours, less a fifth.
    QTest::newRow("today at 14:30") << "2026-12-12 14:30" << QList<int>() << 8.5 / 17 - 0.2;
    // Coming back to today must give today's anchor again, not the one of the day stepped from.
    QTest::newRow("today again after another day") << "2026-12-12 14:30" << QList<int> { 1, -1 } << 8.5 / 17 - 0.2;
    // Above the focus hours (9:00), whatever the time.
    QTest::newRow("the next day") << "2026-12-12 14:30" << QList<int> { 1 } << 3.0 / 17 - 0.08;
}

void ScheduleDrawerTest::dayModeFirstScroll()
{
    QFETCH(QString, now);
    QFETCH(QList<int>, steps);
    QFETCH(double, anchor);
    Fixture f(at(now));
    WeekDrawerView& drawer = f.open();
    drawer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drawer));
    for (int n : steps)
        drawer.step(n);
    // Fetched after the steps, since the last step decides which grid is shown.
    WeekDayTimeGrid* grid = drawer.dayGrid();
    // The anchor is a computed fraction, so a tiny rounding difference is allowed.
    QVERIFY(qAbs(grid->initialScrollAnchor() - anchor) < 1e-9);
    // Placed for the height the drawer's layout gave the grid.
    QScrollArea* scroll = grid->scrollArea();
    QScrollBar* bar = scroll->verticalScrollBar();
    // A function rather than a value, so that every retry below uses the current heights while the
    // layout is still settling.
    const auto expected = [&] {
        const double viewport = scroll->viewport()->height();
        const double content = grid->stack()->height();
        // Puts the anchor's point of the content at the same fraction of the viewport. With 1088
        // pixels of content, a viewport of 600 and an anchor of 0.3, that is 0.3 * 488 = 146.4, so
        // 146. The clamp keeps it within what the bar can reach.
        return std::clamp(int(std::lround(anchor * content - anchor * viewport)), 0, bar->maximum());
    };
    QTRY_COMPARE(bar->value(), expected());
    // Rules out a match at 0, which a grid that never scrolled would also give.
    QVERIFY(bar->value() > 0);
}

// A time has one pixel row in the day mode's grid: the lines of 8:00, 12:30
// and 15:00 and the now line at 14:08 lie on the row where an event starting
// then begins.
void ScheduleDrawerTest::dayModeLinesLieWhereTheirBlocksBegin()
{
    Fixture f(at("2026-12-12 14:08"));
    WeekDrawerView& drawer = f.open();
    drawer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drawer));
    QCOMPARE(drawer.mode(), ScheduleViewMode::day);
    // Taken before the source has any events, so this picture shows the lines alone.
    const QImage without = drawer.dayGrid()->stack()->grab().toImage();
    // At a ratio of 1 a row of the image is a row of the widget, so the grid's positions can be
    // used on the image directly.
    QCOMPARE(without.devicePixelRatio(), 1.0);

    QList<gridpixels::Mark> marks;
    for (const QString time : { "08:00", "12:30", "15:00", "14:08" }) {
        const GoogleCalendarEvent e = calendarEvent(time, time, QStringLiteral("2026-12-12 ") + time, 30);
        // The drawer has already fetched this day, so these events stay unseen until it is fetched
        // again below.
        f.source->events << e;
        // At 64 points an hour from 6:00, 8:00 lies at 128, 12:30 at 416 and 15:00 at 576, while
        // 14:08 falls at about 520.5, between two rows. The last value marks the now line's entry.
        marks << gridpixels::Mark { time, drawer.dayGrid()->stack()->geometry().yPosition(e.start),
            time == QStringLiteral("14:08") };
    }
    // Back to the day from the next: it is fetched anew.
    drawer.step(1);
    drawer.step(-1);
    TimeGridStack& stack = *drawer.dayGrid()->stack();
    // The second picture must not be taken before all four events are in the grid.
    QTRY_COMPARE(stack.events().size(), 4);
    QVERIFY(stack.options().nowLine);
    const QImage with = stack.grab().toImage();
    const QStringList problems = gridpixels::misplaced(with, without, stack.width() - 40, marks);
    // The problems found are joined into one message, so a failure names every misplaced time at
    // once.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Widgets, painting and mouse events need a full application, so this is not the GUI-less main.
QTEST_MAIN(ScheduleDrawerTest)
#include "tst_schedule_drawer.moc"
