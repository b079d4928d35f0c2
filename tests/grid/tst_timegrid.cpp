// The drawer's day grid as a user meets it: blocks dragged with the mouse
// and committed through the task store, clicks, the caps, settings that
// arrive from elsewhere and the 30-second clock. Run in New York.

#include "grid/TimeGridStack.h"
#include "grid/TimeGridView.h"
#include "grid/TimelineExpandCap.h"
#include "model/TaskStoreFixture.h"
#include "platform/SettingsCatalog.h"
#include "support/DrawnText.h"
#include "support/GridPixels.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// The day grid over the fixture's store, settings and clock, shown offscreen.
struct GridFixture {
    StoreFixture f;
    std::unique_ptr<TimeGridView> view;

    explicit GridFixture(const QList<Task>& tasks)
        : f(tasks)
    {
        TimeGridView::Dependencies d;
        d.tasks = f.store.get();
        d.defaults = &f.defaults;
        d.clock = &f.clock;
        d.theme = AppTheme::named(QStringLiteral("Dark"));
        d.animate = false;
        view = std::make_unique<TimeGridView>(d);
        view->resize(720, 700);
        view->show();
        // The grid's clock armed itself through the fixture's clock, which
        // logs every delayed call; only what comes after matters.
        f.log.clear();
    }

    TimeGridStack& stack() const { return *view->stack(); }

    QPoint blockCentre(const QUuid& id) const
    {
        const std::optional<QRectF> rect = stack().taskBlockRect(id);
        Q_ASSERT(rect);
        return rect->center().toPoint();
    }

    // Presses on the block, moves it by `dy` in small steps and lets go.
    void drag(const QUuid& id, int dy)
    {
        const QPoint from = blockCentre(id);
        QTest::mousePress(&stack(), Qt::LeftButton, {}, from);
        const int step = dy >= 0 ? 3 : -3;
        for (int moved = step; std::abs(moved) < std::abs(dy); moved += step)
            QTest::mouseMove(&stack(), from + QPoint(0, moved));
        QTest::mouseMove(&stack(), from + QPoint(0, dy));
        QTest::mouseRelease(&stack(), Qt::LeftButton, {}, from + QPoint(0, dy));
    }
};

} // namespace

class TimeGridTest : public QObject {
    Q_OBJECT
private slots:
    void dragMovesInQuarterHours_data();
    void dragMovesInQuarterHours();
    void dragOfLessThanAQuarterHourChangesNothing_data();
    void dragOfLessThanAQuarterHourChangesNothing();
    void blockFollowsThePointerInQuarterHours();
    void taskRemovedDuringAMoveIsNotWritten();
    void clickOpensThePopoverAndTheFullEditorClosesIt();
    void onlyTheTasksOfTheDay();
    void capsStoreTheHours();
    void settingsFromElsewhereAreClamped_data();
    void settingsFromElsewhereAreClamped();
    void clockTicksEveryThirtySeconds();
    void showingAnewScrollsToTheFirstHour();
    void linesLieWhereTheirBlocksBegin();
    void shortBlocksKeepTheirTexts();
};

void TimeGridTest::dragMovesInQuarterHours_data()
{
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("shiftMinutes");
    QTest::newRow("30 pt down") << 30 << 15;
    QTest::newRow("30 pt up") << -30 << -15;
    QTest::newRow("an hour down") << 64 << 60;
}

void TimeGridTest::dragMovesInQuarterHours()
{
    QFETCH(int, dy);
    QFETCH(int, shiftMinutes);
    // Linked to a Slack thread, a Discord message and a Notion page: every
    // step of the commit sequence shows in the log.
    const Task t = linkedTask(QStringLiteral("Review"), at(9, 0), at(10, 0), true, true, true);
    GridFixture g({ t });

    g.drag(t.id, dy);

    QCOMPARE(g.f.log, (QStringList { "slack.update", "discord.update", "store", "notion.time", "save" }));
    QVERIFY(g.f.reported().contains(t.id));
    QCOMPARE(g.f.slack.updates.size(), 1);
    QCOMPARE(g.f.discord.updates.size(), 1);
    QCOMPARE(g.f.notion.timesSeen.size(), 1);
    QCOMPARE(g.f.notion.timesSeen[0].first, std::optional<QDateTime>(at(9, 0).addSecs(shiftMinutes * 60)));
    QCOMPARE(g.f.task(t.id).startTime, std::optional<QDateTime>(at(9, 0).addSecs(shiftMinutes * 60)));
    QCOMPARE(g.f.task(t.id).endTime, std::optional<QDateTime>(at(10, 0).addSecs(shiftMinutes * 60)));
    // Back to rest, the block drawn at its new time.
    QVERIFY(!g.stack().draggingTaskID());
    QCOMPARE(g.stack().dragOffsetY(), 0.0);
    QCOMPARE(g.stack().taskSlot(t.id)->top(), 192.0 + shiftMinutes * 64.0 / 60.0);
    // A release after a move is no click.
    QVERIFY(!g.stack().editingTaskID());
}

void TimeGridTest::dragOfLessThanAQuarterHourChangesNothing_data()
{
    QTest::addColumn<int>("dy");
    QTest::newRow("15 pt down") << 15;
    QTest::newRow("15 pt up") << -15;
}

void TimeGridTest::dragOfLessThanAQuarterHourChangesNothing()
{
    QFETCH(int, dy);
    Task t = linkedTask(QStringLiteral("Review"), at(9, 0), at(10, 0), true, false, true);
    t.isTimerTask = true;
    GridFixture g({ t });

    g.drag(t.id, dy);

    // No post, no rewrite, no save, no upload.
    QVERIFY2(g.f.log.isEmpty(), qPrintable(g.f.log.join(u',')));
    QCOMPARE(g.f.task(t.id), t);
    QVERIFY(!g.f.store->hasUnsavedChanges());
    QVERIFY(g.f.reported().isEmpty());
    QVERIFY(!g.stack().draggingTaskID());
    QVERIFY(!g.stack().editingTaskID());
}

void TimeGridTest::blockFollowsThePointerInQuarterHours()
{
    const Task t = makeTask(QStringLiteral("Deep work"), at(9, 0), at(10, 0));
    const Task other = makeTask(QStringLiteral("Later"), at(11, 0), at(12, 0));
    GridFixture g({ t, other });
    TimeGridStack& stack = g.stack();
    const QPoint from = g.blockCentre(t.id);

    QTest::mousePress(&stack, Qt::LeftButton, {}, from);
    // Within the 6-point threshold the press is still a click.
    QTest::mouseMove(&stack, from + QPoint(0, 5));
    QVERIFY(!stack.draggingTaskID());
    QTest::mouseMove(&stack, from + QPoint(0, 15));
    QCOMPARE(stack.draggingTaskID(), std::optional<QUuid>(t.id));
    QCOMPARE(stack.dragOffsetY(), 0.0);
    QTest::mouseMove(&stack, from + QPoint(0, 30));
    QCOMPARE(stack.dragOffsetY(), 16.0);
    QCOMPARE(stack.taskSlot(t.id)->top(), 192.0 + 16.0);
    // Two hours down it lies over the later block and takes the pointer there.
    QTest::mouseMove(&stack, from + QPoint(0, 128));
    QCOMPARE(stack.dragOffsetY(), 128.0);
    QCOMPARE(stack.taskAt(QPointF(stack.taskSlot(other.id)->center())), std::optional<QUuid>(t.id));
    QTest::mouseMove(&stack, from + QPoint(0, -20));
    QCOMPARE(stack.dragOffsetY(), -16.0);
    // The store is untouched until the release.
    QVERIFY(g.f.log.isEmpty());
    QTest::mouseRelease(&stack, Qt::LeftButton, {}, from + QPoint(0, -20));
    QCOMPARE(g.f.task(t.id).startTime, std::optional<QDateTime>(at(8, 45)));
}

void TimeGridTest::taskRemovedDuringAMoveIsNotWritten()
{
    const Task t = linkedTask(QStringLiteral("Review"), at(9, 0), at(10, 0), true, true, true);
    GridFixture g({ t });
    TimeGridStack& stack = g.stack();
    const QPoint from = g.blockCentre(t.id);
    QTest::mousePress(&stack, Qt::LeftButton, {}, from);
    QTest::mouseMove(&stack, from + QPoint(0, 10));
    QTest::mouseMove(&stack, from + QPoint(0, 40));
    QVERIFY(stack.draggingTaskID());

    // Removed meanwhile, as by sync from another machine.
    g.f.store->removeFetched(t.id);
    g.f.log.clear();
    QVERIFY(!stack.draggingTaskID());
    QCOMPARE(stack.dragOffsetY(), 0.0);
    QTest::mouseRelease(&stack, Qt::LeftButton, {}, from + QPoint(0, 40));
    QVERIFY(g.f.log.isEmpty());
    QVERIFY(!g.f.store->task(t.id));
}

void TimeGridTest::clickOpensThePopoverAndTheFullEditorClosesIt()
{
    const Task t = makeTask(QStringLiteral("Deep work"), at(9, 0), at(11, 0));
    GridFixture g({ t });
    TimeGridStack& stack = g.stack();
    QList<QString> opened;
    g.view->setOnTaskTap([&](const Task& task) {
        // The popover is closed before the editor opens.
        QVERIFY(!stack.editingTaskID());
        opened << task.title;
    });

    // The empty part of a long task's slot is the grid's, not the block's.
    const QRectF slot = *stack.taskSlot(t.id);
    QTest::mouseClick(&stack, Qt::LeftButton, {}, QPoint(int(slot.center().x()), int(slot.top()) + 2));
    QVERIFY(!stack.editingTaskID());

    QTest::mouseClick(&stack, Qt::LeftButton, {}, g.blockCentre(t.id));
    QCOMPARE(stack.editingTaskID(), std::optional<QUuid>(t.id));
    QVERIFY(g.f.log.isEmpty());

    g.view->openFullEditor(t);
    QCOMPARE(opened, QList<QString> { QStringLiteral("Deep work") });
    QVERIFY(!stack.editingTaskID());
}

void TimeGridTest::onlyTheTasksOfTheDay()
{
    // The clock stands at 10:00 on Monday 3 March.
    const Task today = makeTask(QStringLiteral("Today"), at(9, 0), at(10, 0));
    const Task tomorrow = makeTask(QStringLiteral("Tomorrow"), at(9, 0, 1), at(10, 0, 1));
    const Task yesterday = makeTask(QStringLiteral("Yesterday"), at(23, 30, -1), at(23, 59, -1));
    const Task unscheduled = makeTask(QStringLiteral("Someday"));
    const Task noEnd = makeTask(QStringLiteral("No end"), at(12, 0));
    GridFixture g({ today, tomorrow, yesterday, unscheduled, noEnd });

    QVERIFY(g.stack().taskSlot(today.id));
    QVERIFY(!g.stack().taskSlot(tomorrow.id));
    QVERIFY(!g.stack().taskSlot(yesterday.id));
    QVERIFY(!g.stack().taskSlot(unscheduled.id));
    QVERIFY(!g.stack().taskSlot(noEnd.id));

    // At midnight the grid turns to the next day with its next tick.
    g.f.clock.setNow(at(0, 0, 1));
    g.f.clock.advanceSecs(TimeGridView::clockIntervalMs / 1000);
    QVERIFY(!g.stack().taskSlot(today.id));
    QVERIFY(g.stack().taskSlot(tomorrow.id));
}

void TimeGridTest::capsStoreTheHours()
{
    GridFixture g({});
    TimelineExpandCap& top = *g.view->topCap();
    TimelineExpandCap& bottom = *g.view->bottomCap();
    QCOMPARE(top.caption(), QStringLiteral("6 AM"));
    QCOMPARE(bottom.caption(), QStringLiteral("11 PM"));
    QCOMPARE(g.stack().height(), 1088 + TimeGridStack::bottomMargin);

    QTest::mouseClick(top.plusButton(), Qt::LeftButton);
    QCOMPARE(settings::timelineStartHour.read(g.f.defaults), 5);
    QTest::mouseClick(bottom.plusButton(), Qt::LeftButton);
    QCOMPARE(settings::timelineEndHour.read(g.f.defaults), 24);
    QCOMPARE(top.caption(), QStringLiteral("5 AM"));
    QCOMPARE(bottom.caption(), QStringLiteral("12 AM"));
    QVERIFY(!bottom.plusButton()->isEnabled());
    QCOMPARE(g.stack().height(), 19 * 64 + TimeGridStack::bottomMargin);

    // Down to four hours; then the minus buttons give up.
    g.f.defaults.set(settings::timelineStartHour.key(), 10);
    g.f.defaults.set(settings::timelineEndHour.key(), 15);
    QTest::mouseClick(bottom.minusButton(), Qt::LeftButton);
    QCOMPARE(settings::timelineEndHour.read(g.f.defaults), 14);
    QVERIFY(!top.minusButton()->isEnabled());
    QVERIFY(!bottom.minusButton()->isEnabled());
    QTest::mouseClick(top.minusButton(), Qt::LeftButton);
    QCOMPARE(settings::timelineStartHour.read(g.f.defaults), 10);

    // The 24-hour clock shows in the captions, not in the hour rows.
    settings::use24HourClock.write(g.f.defaults, true);
    QCOMPARE(top.caption(), QStringLiteral("10:00"));
    QCOMPARE(bottom.caption(), QStringLiteral("14:00"));
}

void TimeGridTest::settingsFromElsewhereAreClamped_data()
{
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("end");
    QTest::addColumn<QVariant>("height");
    QTest::addColumn<int>("shownStart");
    QTest::addColumn<int>("shownEnd");
    QTest::addColumn<double>("shownHeight");

    QTest::newRow("usable") << QVariant(8) << QVariant(20) << QVariant(100.0) << 8 << 20 << 100.0;
    QTest::newRow("height 0") << QVariant(6) << QVariant(23) << QVariant(0.0) << 6 << 23 << 16.0;
    QTest::newRow("height too tall") << QVariant(6) << QVariant(23) << QVariant(1e300) << 6 << 23 << 400.0;
    QTest::newRow("height negative") << QVariant(6) << QVariant(23) << QVariant(-64.0) << 6 << 23 << 16.0;
    QTest::newRow("hours reversed") << QVariant(20) << QVariant(8) << QVariant(64.0) << 6 << 23 << 64.0;
    QTest::newRow("hours equal") << QVariant(9) << QVariant(9) << QVariant(64.0) << 6 << 23 << 64.0;
    QTest::newRow("hours out of range") << QVariant(-5) << QVariant(99) << QVariant(64.0) << 0 << 24 << 64.0;
    QTest::newRow("hours beyond a 32-bit number")
        << QVariant(qint64(1) << 40) << QVariant(-(qint64(1) << 40)) << QVariant(64.0) << 6 << 23 << 64.0;
    // Text reads as 0, as the settings store converts it.
    QTest::newRow("not numbers") << QVariant(QStringLiteral("x")) << QVariant(QStringLiteral("y"))
                                 << QVariant(QStringLiteral("z")) << 6 << 23 << 16.0;
}

void TimeGridTest::settingsFromElsewhereAreClamped()
{
    QFETCH(QVariant, start);
    QFETCH(QVariant, end);
    QFETCH(QVariant, height);
    QFETCH(int, shownStart);
    QFETCH(int, shownEnd);
    QFETCH(double, shownHeight);
    const Task t = makeTask(QStringLiteral("Deep work"), at(9, 0), at(10, 0));
    GridFixture g({ t });

    // As the settings mirror writes them, while the grid is shown.
    g.f.defaults.set(settings::timelineStartHour.key(), start);
    g.f.defaults.set(settings::timelineEndHour.key(), end);
    g.f.defaults.set(settings::timelineHourHeight.key(), height);

    const GridSettings& s = g.view->settings();
    QCOMPARE(s.startHour, shownStart);
    QCOMPARE(s.endHour, shownEnd);
    QCOMPARE(s.hourHeight, shownHeight);
    QCOMPARE(g.stack().height(), int(std::ceil(shownHeight * (shownEnd - shownStart))) + TimeGridStack::bottomMargin);
    // The grid still paints and still moves blocks.
    QImage image(g.stack().size(), QImage::Format_ARGB32_Premultiplied);
    g.stack().render(&image);
    // Just over a quarter hour, and past the press threshold.
    g.drag(t.id, std::max(int(std::ceil(shownHeight / 4)) + 1, 7));
    QCOMPARE(g.f.task(t.id).startTime, std::optional<QDateTime>(at(9, 15)));
}

void TimeGridTest::clockTicksEveryThirtySeconds()
{
    GridFixture g({});
    QCOMPARE(g.view->now(), at(10, 0));
    g.f.clock.advanceSecs(29);
    QCOMPARE(g.view->now(), at(10, 0));
    g.f.clock.advanceSecs(1);
    QCOMPARE(g.view->now(), at(10, 0, 0, 30));
    QCOMPARE(g.stack().now(), at(10, 0, 0, 30));
    // Hidden, the clock stands still; shown again, it reads the present.
    g.view->hide();
    g.f.clock.advanceSecs(300);
    QCOMPARE(g.view->now(), at(10, 0, 0, 30));
    g.view->show();
    QCOMPARE(g.view->now(), at(10, 5, 0, 30));
}

void TimeGridTest::showingAnewScrollsToTheFirstHour()
{
    const Task t = makeTask(QStringLiteral("Deep work"), at(9, 0), at(10, 0));
    GridFixture g({ t });
    QScrollBar* bar = g.view->scrollArea()->verticalScrollBar();
    bar->setValue(300);
    QCOMPARE(bar->value(), 300);
    QTest::mouseClick(&g.stack(), Qt::LeftButton, {}, g.blockCentre(t.id));
    QVERIFY(g.stack().editingTaskID());

    g.view->hide();
    g.view->show();
    QCOMPARE(bar->value(), 0);
    // The view state starts afresh.
    QVERIFY(!g.stack().editingTaskID());
}

// A time has one pixel row: the lines of 8:00, 12:30 and 15:00 and the now
// line at 14:08 lie on the row where an event starting then begins.
void TimeGridTest::linesLieWhereTheirBlocksBegin()
{
    GridFixture g({});
    g.f.clock.advanceSecs((4 * 60 + 8) * 60);
    QCOMPARE(g.stack().now(), at(14, 8));
    const QImage without = g.stack().grab().toImage();
    QCOMPARE(without.devicePixelRatio(), 1.0);

    QList<TimelineItem> timeline;
    QList<gridpixels::Mark> marks;
    for (const QTime time : { QTime(8, 0), QTime(12, 30), QTime(15, 0), QTime(14, 8) }) {
        GoogleCalendarEvent e;
        e.id = time.toString();
        e.summary = QStringLiteral("Event");
        e.start = at(time.hour(), time.minute());
        e.end = e.start.addSecs(30 * 60);
        e.calendarId = QStringLiteral("cal");
        e.calendarColor = QStringLiteral("#3478F6");
        timeline << TimelineItem::event(e);
        marks << gridpixels::Mark { time.toString(), g.stack().geometry().yPosition(e.start), time == QTime(14, 8) };
    }
    g.view->setTimeline(timeline);
    const QImage with = g.stack().grab().toImage();
    const QStringList problems = gridpixels::misplaced(with, without, g.stack().width() - 40, marks);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Quarter-hour tasks one after another, an event under a task, events one
// after another and one alone: no text lies over another block, an event's
// lines run on below a short frame with nothing under it, lines without
// room are left out.
void TimeGridTest::shortBlocksKeepTheirTexts()
{
    QList<Task> tasks;
    for (const auto& [title, start, minutes] : { std::tuple { "Stand-up", QTime(9, 0), 15 },
             std::tuple { "Email", QTime(9, 15), 15 }, std::tuple { "Review", QTime(9, 30), 15 },
             std::tuple { "Focus", QTime(10, 0), 60 }, std::tuple { "Call", QTime(14, 30), 15 } })
        tasks << makeTask(QString::fromLatin1(title), at(start.hour(), start.minute()),
            at(start.hour(), start.minute()).addSecs(minutes * 60));
    tasks[2].deadline = at(18, 0);
    GridFixture g(tasks);
    QList<TimelineItem> timeline;
    for (const auto& [title, start, minutes] : { std::tuple { "Sync", QTime(12, 0), 15 },
             std::tuple { "Design review of the new onboarding flow", QTime(12, 15), 30 },
             std::tuple { "Offsite planning", QTime(14, 0), 60 }, std::tuple { "Dentist", QTime(16, 30), 15 } }) {
        GoogleCalendarEvent e;
        e.id = QString::fromLatin1(title);
        e.summary = QString::fromLatin1(title);
        e.start = at(start.hour(), start.minute());
        e.end = e.start.addSecs(minutes * 60);
        e.calendarId = QStringLiteral("cal");
        e.calendarName = e.id == QStringLiteral("Dentist") ? QStringLiteral("Personal") : QStringLiteral("Work");
        e.calendarColor = QStringLiteral("#3478F6");
        timeline << TimelineItem::event(e);
    }
    g.view->setTimeline(timeline);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    QVERIFY(g.stack().grab().save(dir + QStringLiteral("/day-grid-short-blocks.png")));

    // As drawn: the events, then the tasks over them.
    QList<QRectF> blocks;
    for (const TimelineItem& item : timeline)
        blocks << *g.stack().eventFrame(item.eventValue()->id);
    for (const Task& task : tasks)
        blocks << *g.stack().taskBlockRect(task.id);
    const QStringList problems = textsOverOtherBlocks(&g.stack(), blocks);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QStringList drawn;
    for (const DrawnTextEngine::Item& item : drawnTexts(&g.stack()))
        drawn << item.text;
    for (const char* title : { "Stand-up", "Email", "Review", "Focus", "Call", "Sync", "Dentist" })
        QVERIFY2(drawn.contains(QString::fromLatin1(title)), qPrintable(drawn.join(QLatin1Char('|'))));
    // A quarter-hour event alone keeps its calendar's name, below its frame.
    QVERIFY2(drawn.contains(QStringLiteral("Personal")), qPrintable(drawn.join(QLatin1Char('|'))));
}

QTEST_MAIN(TimeGridTest)
#include "tst_timegrid.moc"
