// The week grid as the user drives it: drawing a block and naming it,
// dragging a block onto another day, a drag that is lost, taps and the week
// buttons, against a task store with recording chat and Notion doubles.
// Pictures for review go to artifacts/ beside the test.

#include "model/TaskStoreFixture.h"
#include "schedule/week/CalendarDayColumn.h"
#include "schedule/week/ScheduleExportActions.h"
#include "schedule/week/WeekCalendarGridView.h"
#include "schedule/week/WeekDraftEditor.h"
#include "support/DrawnText.h"
#include "support/GridPixels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cmath>

using namespace weekgrid;

namespace {

// The contrast of two opaque colours as the web's accessibility rules count it.
double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// 64 points of labels and seven columns of 100.
constexpr int gridWidth = 764;

// A pointer event as the platform delivers it to the pressed column, which
// keeps the pointer until the release (also outside its own rectangle).
void send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void press(QWidget* w, QPointF pos) { send(w, QEvent::MouseButtonPress, pos, Qt::LeftButton); }
void move(QWidget* w, QPointF pos) { send(w, QEvent::MouseMove, pos, Qt::LeftButton); }
void release(QWidget* w, QPointF pos) { send(w, QEvent::MouseButtonRelease, pos, Qt::NoButton); }

void saveArtifact(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    QVERIFY(w.grab().save(dir + QLatin1Char('/') + name));
}

struct GridFixture {
    StoreFixture f;
    WeekCalendarGridView grid;

    explicit GridFixture(const QList<Task>& tasks = {})
        : f(tasks)
        , grid(*f.store, f.defaults, f.clock)
    {
        grid.setSelectedDay(at(0, 0, 1)); // Tuesday
        grid.resize(gridWidth, 760);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.columnWidth(), 100.0);
    }
    CalendarDayColumn* column(int i) const { return grid.columns().at(i); }
};

} // namespace

class WeekGridTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheWeekOfTheSelectedDay();
    void drawToCreate();
    void drawThenCancelCreatesNothing();
    void drawReleasedOnTheLastLine();
    void shortPressesDoNothing();
    void crossDayDrag();
    void lostDragLeavesNoGhost();
    void tapReportsTheTask();
    void weekButtonsMoveTheSelectedDay();
    void followsTheDayStartSetting();
    void exportActions();
    void linesLieWhereTheirBlocksBegin();
    void earlyBlocksLieWithinTheirOwnHours();
    void shortBlocksKeepTheirTexts();
    void todaysWeekdayIsReadable_data();
    void todaysWeekdayIsReadable();
};

void WeekGridTest::showsTheWeekOfTheSelectedDay()
{
    const Task tuesday = makeTask(QStringLiteral("Tuesday block"), at(10, 0, 1), at(11, 30, 1));
    const Task sunday = makeTask(QStringLiteral("Sunday block"), at(9, 0, 6), at(9, 10, 6));
    const Task nextWeek = makeTask(QStringLiteral("Next week"), at(9, 0, 7), at(10, 0, 7));
    GridFixture g({ tuesday, sunday, nextWeek });

    QCOMPARE(g.grid.columns().size(), 7);
    QCOMPARE(g.column(0)->day(), at(0, 0));
    QCOMPARE(g.column(6)->day(), at(0, 0, 6));
    QCOMPARE(g.column(1)->dayTasks().size(), 1);
    QCOMPARE(g.column(6)->dayTasks().size(), 1);
    // Tuesday 10:00 lies four hours below the 6:00 top; a 10-minute block is drawn 26 high.
    QCOMPARE(*g.column(1)->blockRect(tuesday.id), QRectF(4, 240, 92, 90));
    QCOMPARE(g.column(6)->blockRect(sunday.id)->height(), 26.0);

    // A store change shows at once.
    g.f.store->addTask(makeTask(QStringLiteral("Added"), at(14, 0, 3), at(15, 0, 3)));
    QCOMPARE(g.column(3)->dayTasks().size(), 1);
    saveArtifact(g.grid, QStringLiteral("week-grid.png"));
}

void WeekGridTest::drawToCreate()
{
    GridFixture g;
    CalendarDayColumn* wednesday = g.column(2);
    press(wednesday, { 50, 70 });
    move(wednesday, { 50, 100 });
    QCOMPARE(*wednesday->previewRect(), QRectF(4, 60, 92, 30));
    move(wednesday, { 50, 130 });
    release(wednesday, { 50, 130 });
    QVERIFY(!wednesday->previewRect());
    QVERIFY(wednesday->draft());
    QCOMPARE(wednesday->draft()->startY, 60.0);
    QCOMPARE(wednesday->draft()->endY, 120.0);
    QVERIFY(wednesday->editor() && wednesday->editor()->isVisible());
    QCOMPARE(wednesday->editor()->y(), 60);

    // A second draw while naming shows no preview and keeps the editor.
    press(wednesday, { 50, 400 });
    move(wednesday, { 50, 460 });
    QVERIFY(!wednesday->previewRect());
    release(wednesday, { 50, 460 });
    QCOMPARE(wednesday->draft()->startY, 60.0);

    // The column keeps its draft across a change of the store.
    g.f.store->addTask(makeTask(QStringLiteral("Elsewhere"), at(9, 0, 4), at(10, 0, 4)));
    QVERIFY(wednesday->draft());

    QTest::keyClicks(wednesday->editor()->titleField(), QStringLiteral("Plan week"));
    wednesday->editor()->setColorIndex(2);
    saveArtifact(g.grid, QStringLiteral("week-grid-draft.png"));
    g.f.log.clear();
    QTest::mouseClick(wednesday->editor()->addButton(), Qt::LeftButton);

    QVERIFY(!wednesday->draft());
    const Task& created = g.f.store->tasks().last();
    QCOMPARE(created.title, QStringLiteral("Plan week"));
    QCOMPARE(created.emoji, QStringLiteral("✦"));
    QCOMPARE(created.colorIndex, 2);
    QCOMPARE(created.startTime, std::optional<QDateTime>(at(7, 0, 2)));
    QCOMPARE(created.endTime, std::optional<QDateTime>(at(8, 0, 2)));
    QCOMPARE(g.f.log, (QStringList { "store", "save" }));
    QVERIFY(g.f.reported().contains(created.id));
    QCOMPARE(wednesday->dayTasks().size(), 1);
}

void WeekGridTest::drawReleasedOnTheLastLine()
{
    // From 22:45 down to the grid's last line (23:00, 1020 points down).
    GridFixture g;
    CalendarDayColumn* friday = g.column(4);
    press(friday, { 50, 1007 });
    move(friday, { 50, 1013 });
    move(friday, { 50, 1020 });
    release(friday, { 50, 1020 });
    QVERIFY(friday->draft());
    QCOMPARE(friday->draft()->startDate, at(22, 45, 4));
    QCOMPARE(friday->draft()->endDate, at(23, 0, 4));
    // Its editor shows whole, above the column's bottom.
    QVERIFY(friday->editor()->isVisible());
    QVERIFY(friday->rect().contains(friday->editor()->geometry()));

    QTest::keyClicks(friday->editor()->titleField(), QStringLiteral("Wind down"));
    QScrollArea* scroll = g.grid.findChild<QScrollArea*>();
    QVERIFY(scroll);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    saveArtifact(g.grid, QStringLiteral("week-grid-last-line.png"));
    QTest::mouseClick(friday->editor()->addButton(), Qt::LeftButton);
    const Task& created = g.f.store->tasks().last();
    QCOMPARE(created.startTime, std::optional(at(22, 45, 4)));
    QCOMPARE(created.endTime, std::optional(at(23, 0, 4)));
}

void WeekGridTest::drawThenCancelCreatesNothing()
{
    GridFixture g;
    CalendarDayColumn* friday = g.column(4);
    press(friday, { 30, 200 });
    move(friday, { 30, 150 });
    release(friday, { 30, 150 });
    QVERIFY(friday->draft());
    QTest::keyClick(friday->editor()->titleField(), Qt::Key_Escape);
    QVERIFY(!friday->draft());
    QVERIFY(g.f.store->tasks().isEmpty());

    // A draft open when the week changes closes with its columns.
    press(friday, { 30, 200 });
    move(friday, { 30, 260 });
    release(friday, { 30, 260 });
    QVERIFY(friday->draft());
    const QPointer<CalendarDayColumn> oldFriday = friday;
    QTest::mouseClick(g.grid.nextWeekButton(), Qt::LeftButton);
    QVERIFY(g.f.store->tasks().isEmpty());
    QVERIFY(!oldFriday);
    QVERIFY(!g.column(4)->draft());
}

void WeekGridTest::shortPressesDoNothing()
{
    const Task t = makeTask(QStringLiteral("Block"), at(10, 0, 1), at(11, 0, 1));
    GridFixture g({ t });
    // Less than 8 points on empty space: no draw.
    press(g.column(3), { 50, 100 });
    move(g.column(3), { 50, 107 });
    release(g.column(3), { 50, 107 });
    QVERIFY(!g.column(3)->draft());
    // Less than 6 points on a block: no drag (a tap instead).
    press(g.column(1), { 50, 260 });
    move(g.column(1), { 50, 265 });
    QVERIFY(!g.grid.crossDrag());
    release(g.column(1), { 50, 265 });
    QCOMPARE(g.f.task(t.id), t);
}

void WeekGridTest::crossDayDrag()
{
    // Tuesday 10:00-11:30, linked to a Slack thread, a Discord message and a Notion page.
    const Task t = linkedTask(QStringLiteral("Review"), at(10, 0, 1), at(11, 30, 1), true, true, true);
    GridFixture g({ t });
    CalendarDayColumn* tuesday = g.column(1);

    press(tuesday, { 50, 260 });
    move(tuesday, { 52, 270 });
    QVERIFY(g.grid.crossDrag());
    QCOMPARE(g.grid.crossDrag()->baseY, 240.0);
    QCOMPARE(g.grid.crossDrag()->startLocY, 260.0);
    // 70 points down, over Thursday's column.
    move(tuesday, { 250, 330 });
    QCOMPARE(g.grid.crossDrag()->targetDayIdx, 3);
    QCOMPARE(ghostTop(g.grid.geometry(), *g.grid.crossDrag()), 300.0);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(g.column(i)->isDropTarget(), i == 3);
    saveArtifact(g.grid, QStringLiteral("week-grid-drag.png"));
    QVERIFY(g.f.log.isEmpty());

    release(tuesday, { 250, 330 });
    QVERIFY(!g.grid.crossDrag());
    QCOMPARE(g.f.task(t.id).startTime, std::optional<QDateTime>(at(11, 0, 3)));
    QCOMPARE(g.f.task(t.id).endTime, std::optional<QDateTime>(at(12, 30, 3)));
    QCOMPARE(g.f.log, (QStringList { "slack.update", "discord.update", "store", "notion.time", "save" }));
    QCOMPARE(g.f.slack.updates.size(), 1);
    QCOMPARE(g.f.discord.updates.size(), 1);
    QCOMPARE(g.f.notion.timesSeen[0].first, std::optional<QDateTime>(at(11, 0, 3)));
    QVERIFY(g.f.reported().contains(t.id));
    // The block now lives in Thursday's column, and no column keeps a drag look.
    QVERIFY(g.column(1)->dayTasks().isEmpty());
    QCOMPARE(g.column(3)->dayTasks().size(), 1);
    for (int i = 0; i < 7; ++i)
        QVERIFY(!g.column(i)->isDropTarget());
}

void WeekGridTest::lostDragLeavesNoGhost()
{
    const Task t = linkedTask(QStringLiteral("Review"), at(10, 0, 1), at(11, 30, 1), true, false, true);
    GridFixture g({ t });
    CalendarDayColumn* tuesday = g.column(1);

    // Escape while dragging.
    press(tuesday, { 50, 260 });
    move(tuesday, { 250, 330 });
    QVERIFY(g.grid.crossDrag());
    QTest::keyClick(tuesday, Qt::Key_Escape);
    QVERIFY(!g.grid.crossDrag());
    QVERIFY(!g.column(3)->isDropTarget());
    // The release that may still come changes nothing.
    release(tuesday, { 250, 330 });

    // The grid hidden mid-drag (the drawer closed): no release ever comes.
    press(tuesday, { 50, 260 });
    move(tuesday, { 350, 400 });
    QVERIFY(g.grid.crossDrag());
    g.grid.hide();
    QVERIFY(!g.grid.crossDrag());
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));

    // A fresh drag starts from the block, not from the lost one.
    press(tuesday, { 50, 260 });
    move(tuesday, { 50, 300 });
    QCOMPARE(g.grid.crossDrag()->targetDayIdx, 1);
    release(tuesday, { 50, 300 });
    QCOMPARE(g.f.task(t.id).startTime, std::optional<QDateTime>(at(10, 30, 1)));
    QCOMPARE(g.f.log.count(QStringLiteral("store")), 1);
}

void WeekGridTest::tapReportsTheTask()
{
    const Task t = makeTask(QStringLiteral("Block"), at(10, 0, 1), at(11, 0, 1));
    GridFixture g({ t });
    QList<QUuid> tapped;
    g.grid.setOnTaskTap([&](const Task& task) { tapped << task.id; });
    press(g.column(1), { 50, 250 });
    release(g.column(1), { 50, 250 });
    QCOMPARE(tapped, QList<QUuid> { t.id });
    // A tap on empty space taps nothing.
    press(g.column(1), { 50, 500 });
    release(g.column(1), { 50, 500 });
    QCOMPARE(tapped.size(), 1);
}

void WeekGridTest::weekButtonsMoveTheSelectedDay()
{
    GridFixture g;
    QList<QDateTime> asked;
    QObject::connect(&g.grid, &WeekCalendarGridView::selectedDayChanged, [&](const QDateTime& d) { asked << d; });
    QTest::mouseClick(g.grid.previousWeekButton(), Qt::LeftButton);
    QCOMPARE(asked, QList<QDateTime> { at(0, 0, -6) });
    QCOMPARE(g.column(0)->day(), at(0, 0, -7));
    QTest::mouseClick(g.grid.nextWeekButton(), Qt::LeftButton);
    QTest::mouseClick(g.grid.nextWeekButton(), Qt::LeftButton);
    QCOMPARE(g.grid.selectedDay(), at(0, 0, 8));
    QCOMPARE(g.column(0)->day(), at(0, 0, 7));
}

void WeekGridTest::followsTheDayStartSetting()
{
    // 02:00 on Wednesday belongs to Tuesday once the day starts at 04:00.
    const Task small = makeTask(QStringLiteral("Small hours"), at(2, 0, 2), at(3, 0, 2));
    GridFixture g({ small });
    QCOMPARE(g.column(2)->dayTasks().size(), 1);
    g.f.defaults.set(QStringLiteral("dayStartMinutes"), qint64(240));
    QCOMPARE(g.column(1)->day(), at(4, 0, 1));
    QCOMPARE(g.column(1)->dayTasks().size(), 1);
    QVERIFY(g.column(2)->dayTasks().isEmpty());
}

namespace {

class ChooserDouble : public ScheduleSaveChooser {
public:
    explicit ChooserDouble(std::optional<QString> path)
        : path(std::move(path))
    {
    }
    std::optional<QString> chooseSavePath(const QString& fileName, const QString&) override
    {
        offered << fileName;
        return path;
    }
    std::optional<QString> path;
    QStringList offered;
};

} // namespace

void WeekGridTest::exportActions()
{
    QTemporaryDir dir;
    QStringList shown;
    int asked = 0;
    ScheduleExportActions actions(
        [&] {
            ++asked;
            return ScheduleExportActions::Request { ScheduleExport::Range::week, at(0, 0, 2), 0, true,
                { makeTask(QStringLiteral("Block"), at(9, 0, 1), at(10, 0, 1)) }, at(8, 0, 3) };
        },
        nullptr);
    actions.setFailureReporter([&](const QString& message) { shown << message; });
    QMenu menu;
    actions.addTo(menu);
    QCOMPARE(menu.actions().size(), 2);
    QCOMPARE(menu.actions()[0]->text(), QStringLiteral("Export as PDF…"));
    QCOMPARE(menu.actions()[1]->text(), QStringLiteral("Export as CSV…"));

    // Cancelled: nothing written, nothing shown.
    auto chooser = std::make_unique<ChooserDouble>(std::nullopt);
    ChooserDouble* cancelling = chooser.get();
    actions.setChooser(std::move(chooser));
    menu.actions()[1]->trigger();
    QCOMPARE(asked, 1);
    QCOMPARE(cancelling->offered, QStringList { QStringLiteral("Quorent Schedule 2025-03-06.csv") });
    QVERIFY(shown.isEmpty());

    // Saved.
    actions.setChooser(std::make_unique<ChooserDouble>(dir.filePath(QStringLiteral("week.pdf"))));
    menu.actions()[0]->trigger();
    QVERIFY(shown.isEmpty());
    QFile pdf(dir.filePath(QStringLiteral("week.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");

    // A folder that is not there: the user is told why.
    actions.setChooser(std::make_unique<ChooserDouble>(dir.filePath(QStringLiteral("gone/week.csv"))));
    menu.actions()[1]->trigger();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].startsWith(QStringLiteral("The schedule could not be saved: ")));
}

// A time has one pixel row on the week grid: the lines of 8:00, 12:30 and
// 15:00 and the now line at 14:08 lie on the row where a block starting then
// begins.
void WeekGridTest::linesLieWhereTheirBlocksBegin()
{
    StoreFixture f;
    f.clock.setNow(at(14, 8, 1)); // Tuesday
    WeekCalendarGridView grid(*f.store, f.defaults, f.clock);
    grid.setSelectedDay(at(0, 0, 1));
    grid.resize(gridWidth, 760);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage without = grid.content()->grab().toImage();
    QCOMPARE(without.devicePixelRatio(), 1.0);

    QList<gridpixels::Mark> marks;
    for (const QTime time : { QTime(8, 0), QTime(12, 30), QTime(15, 0), QTime(14, 8) }) {
        const QDateTime start = at(time.hour(), time.minute(), 1);
        f.store->addTask(makeTask(QStringLiteral("Block"), start, start.addSecs(30 * 60)));
        marks << gridpixels::Mark { time.toString(), grid.geometry().yPosition(start), time == QTime(14, 8) };
    }
    QCOMPARE(grid.columns().at(1)->dayTasks().size(), 4);
    const QImage with = grid.content()->grab().toImage();
    // Near the right end of Tuesday's blocks, clear of their texts.
    const int x = int(labelWidth + grid.columnWidth() * 2) - 12;
    const QStringList problems = gridpixels::misplaced(with, without, x, marks);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A block that starts before the first hour (6:00) is cut there and ends on
// the line of its own end; it does not cover the blocks that follow it.
void WeekGridTest::earlyBlocksLieWithinTheirOwnHours()
{
    StoreFixture f;
    WeekCalendarGridView grid(*f.store, f.defaults, f.clock);
    grid.setSelectedDay(at(0, 0, 1));
    grid.resize(gridWidth, 760);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage without = grid.content()->grab().toImage();

    const Task night = makeTask(QStringLiteral("Night"), at(0, 1, 1), at(7, 45, 1));
    const Task eight = makeTask(QStringLiteral("Eight"), at(8, 0, 1), at(9, 0, 1));
    const Task dawn = makeTask(QStringLiteral("Dawn"), at(5, 30, 2), at(6, 30, 2));
    for (const Task& task : { night, eight, dawn })
        f.store->addTask(task);
    const QImage with = grid.content()->grab().toImage();
    saveArtifact(grid, QStringLiteral("week-grid-early-blocks.png"));

    struct Expected {
        QString what;
        int day;
        QTime end;
        // Where to stop looking: the next block's line, or well below.
        QTime clearUntil;
    };
    const WeekGridGeometry& geometry = grid.geometry();
    for (const Expected& e : { Expected { QStringLiteral("00:01 – 07:45"), 1, QTime(7, 45), QTime(8, 0) },
             Expected { QStringLiteral("05:30 – 06:30"), 2, QTime(6, 30), QTime(9, 0) } }) {
        // Near the right end of the day's blocks, clear of their texts.
        const int x = int(labelWidth + grid.columnWidth() * (e.day + 1)) - 12;
        const double endY = geometry.yPosition(at(e.end.hour(), e.end.minute(), e.day));
        const int until = int(geometry.yPosition(at(e.clearUntil.hour(), e.clearUntil.minute(), e.day))) - 1;
        const std::optional<int> top = gridpixels::topEdge(with, without, x, 0, until);
        const std::optional<int> bottom = gridpixels::bottomEdge(with, without, x, 0, until);
        QVERIFY2(top && bottom, qPrintable(e.what));
        QVERIFY2(*top <= 1, qPrintable(QStringLiteral("%1 begins on row %2").arg(e.what).arg(*top)));
        // The outline ends on the end's line, its shadow two rows lower.
        QVERIFY2(*bottom >= endY - 1 && *bottom <= endY + 3,
            qPrintable(
                QStringLiteral("%1 ends on row %2, its end's line is row %3").arg(e.what).arg(*bottom).arg(endY)));
    }
    // The 8:00 block still begins on its own line, uncovered.
    const int x = int(labelWidth + grid.columnWidth() * 2) - 12;
    const QStringList problems = gridpixels::misplaced(
        with, without, x, { gridpixels::Mark { QStringLiteral("08:00"), geometry.yPosition(at(8, 0, 1)) } });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(WeekGridTest)
// Blocks of 15 minutes and up, side by side in time, some on others, some
// alone: a block alone shows its title, time range and length, running on
// below its shape; the others' texts stop where the next block begins,
// lines without room left out whole; no text lies over another block.
void WeekGridTest::shortBlocksKeepTheirTexts()
{
    QList<Task> tasks;
    const auto add = [&](const QString& title, QTime start, int minutes) {
        const QDateTime from = at(start.hour(), start.minute(), 1);
        tasks << makeTask(title, from, from.addSecs(minutes * 60));
    };
    add(QStringLiteral("Stand-up"), QTime(9, 0), 15);
    add(QStringLiteral("Email"), QTime(9, 15), 15);
    add(QStringLiteral("Planning session with the whole team"), QTime(9, 30), 30);
    add(QStringLiteral("Review the pull requests"), QTime(10, 0), 15);
    add(QStringLiteral("Write the quarterly report"), QTime(10, 15), 45);
    add(QStringLiteral("Lunch"), QTime(11, 0), 60);
    // One block lying over the middle of another.
    add(QStringLiteral("Workshop"), QTime(13, 0), 90);
    add(QStringLiteral("Call"), QTime(13, 30), 15);
    // Alone, with nothing below them for hours.
    add(QStringLiteral("Break"), QTime(16, 0), 15);
    add(QStringLiteral("Walk"), QTime(17, 0), 30);
    add(QStringLiteral("Read"), QTime(18, 0), 45);
    GridFixture g(tasks);
    CalendarDayColumn* tuesday = g.column(1);
    QCOMPARE(tuesday->dayTasks().size(), tasks.size());
    saveArtifact(*g.grid.content(), QStringLiteral("week-grid-short-blocks.png"));

    QList<QRectF> blocks;
    for (const Task& task : tuesday->dayTasks())
        blocks << *tuesday->blockRect(task.id);
    const QStringList problems = textsOverOtherBlocks(tuesday, blocks);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    QStringList drawn;
    for (const DrawnTextEngine::Item& item : drawnTexts(tuesday))
        drawn << item.text;
    // Each short block keeps its title; the hour keeps all three lines.
    for (const char* title : { "Stand-up", "Email", "Planning", "Lunch", "Call", "Break", "Walk", "Read" })
        QVERIFY2(drawn.contains(QString::fromLatin1(title)), title);
    QVERIFY(drawn.contains(QStringLiteral("(1h)")));
    // The short blocks alone keep their time and length; those with a block
    // right below them, or lying on a longer one, have no room for them.
    // (The range is cut short to the column's width: its start is whole.)
    const auto rangeOf = [](const Task& task) {
        return timeRangeText(*task.startTime, *task.endTime, false).section(QStringLiteral(" – "), 0, 0);
    };
    const auto drawsRangeOf = [&](const Task& task) {
        return std::any_of(drawn.cbegin(), drawn.cend(),
            [&](const QString& text) { return text.startsWith(rangeOf(task) + QStringLiteral(" –")); });
    };
    for (const Task& task : tasks.mid(tasks.size() - 3))
        QVERIFY2(drawsRangeOf(task), qPrintable(task.title + QLatin1Char('|') + drawn.join(QLatin1Char('|'))));
    QCOMPARE(drawn.count(QStringLiteral("(15m)")), 1);
    QCOMPARE(drawn.count(QStringLiteral("(30m)")), 1);
    QCOMPARE(drawn.count(QStringLiteral("(45m)")), 1);
    QVERIFY(!drawsRangeOf(tasks[0]));
    // A title with no room for its second line is cut short, not broken off.
    QVERIFY2(std::any_of(drawn.cbegin(), drawn.cend(),
                 [](const QString& text) {
                     return text.startsWith(QStringLiteral("Review")) && text.endsWith(QChar(0x2026));
                 }),
        qPrintable(drawn.join(QLatin1Char('|'))));
}

void WeekGridTest::todaysWeekdayIsReadable_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("light") << "Light";
    QTest::newRow("dark") << "Dark";
}

// Today's weekday in the header, as drawn on the theme's background: the
// colour of its strongest pixel against the cell's colour beside it.
void WeekGridTest::todaysWeekdayIsReadable()
{
    QFETCH(QString, theme);
    const AppTheme appTheme = AppTheme::named(theme);
    StoreFixture f;
    QWidget host;
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, appTheme.background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    host.resize(gridWidth, 300);
    WeekCalendarGridView grid(*f.store, f.defaults, f.clock, &host);
    grid.setTheme(appTheme);
    grid.setSelectedDay(at(0, 0)); // today, Monday: the first column
    grid.resize(host.size());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage image = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
    saveArtifact(host, QStringLiteral("week-grid-today-%1.png").arg(theme.toLower()));

    // The weekday stands in the top 20 points of today's cell (64 to 164).
    const QColor background = image.pixelColor(66, 2);
    QColor text = background;
    for (int y = 3; y < 20; ++y)
        for (int x = 66; x < 162; ++x)
            if (contrastRatio(image.pixelColor(x, y), background) > contrastRatio(text, background))
                text = image.pixelColor(x, y);
    QVERIFY2(text != background, "no weekday drawn");
    const double ratio = contrastRatio(text, background);
    QVERIFY2(ratio >= 4.5,
        qPrintable(QStringLiteral("%1 on %2: %3:1").arg(text.name(), background.name()).arg(ratio, 0, 'f', 2)));
}

#include "tst_weekgrid.moc"
