// Pictures of the schedule drawer's day, list and month modes for review,
// over one fixed week: blocks of every colour, a running block, a done one,
// untimed tasks, a crowded day and calendar events. Not pixel-compared; each
// picture is checked to show its mode's parts where they belong.

#include "ScheduleDrawerFixture.h"
#include "grid/InlineTaskEditor.h"
#include "grid/TimeGridStack.h"
#include "grid/TimelineExpandCap.h"
#include "grid/WeekDayTimeGrid.h"
#include "schedule/DayListView.h"
#include "schedule/MonthCalendarView.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

using namespace scheduledrawer;

// Fills a fixture with tasks and events, opens the drawer on it at a fixed clock and saves a
// picture, once for each row of the mode table. The view mode and the tasks are stored before the
// drawer opens. The checks on each mode's parts come before the save, and a failed check leaves
// the method at once, so a mode that fails them saves no new picture.
class ScheduleViewshotTest : public QObject {
    Q_OBJECT
private slots:
    void modes_data();
    void modes();
};

void ScheduleViewshotTest::modes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("day") << "day";
    // Blocks before the first hour shown, next to events.
    QTest::newRow("day-early") << "day-early";
    // The next day, with a block drawn on it and named.
    QTest::newRow("day-drawn") << "day-drawn";
    QTest::newRow("list") << "list";
    QTest::newRow("month") << "month";
}

void ScheduleViewshotTest::modes()
{
    QFETCH(QString, mode);
    Fixture f(at("2026-12-09 10:20"));
    const bool drawn = mode == QStringLiteral("day-drawn");
    const bool early = mode == QStringLiteral("day-early");
    // The two extra day rows are stored as plain day mode; their own names choose the set-up and
    // checks here and the picture's file name.
    settings::scheduleViewMode.write(f.defaults, drawn || early ? QStringLiteral("day") : mode);
    if (early) {
        f.store->addTask(block("Gym", "2026-12-09 04:00", "2026-12-09 04:45", 2, QStringLiteral("🏋️")));
        f.store->addTask(block("Read", "2026-12-09 05:00", "2026-12-09 05:30", 4, QStringLiteral("📖")));
    }
    f.source->events = { calendarEvent("g-1", "Design sync", "2026-12-09 11:00", 45),
        calendarEvent("apple-2", "Dentist", "2026-12-09 16:00", 60) };
    Task done = block("Inbox zero", "2026-12-09 08:00", "2026-12-09 08:30", 2, QStringLiteral("📬"));
    done.isCompleted = true;
    Task running
        = block("Write the quarterly plan", "2026-12-09 10:00", "2026-12-09 11:00", 1, QStringLiteral("✍️"));
    running.notes = QStringLiteral("Outline first");
    ChecklistItem step;
    step.title = QStringLiteral("Outline");
    step.isDone = true;
    ChecklistItem draft;
    draft.title = QStringLiteral("Draft");
    running.checklist = { step, draft };
    Task lunch = block("Lunch", "2026-12-09 12:30", "2026-12-09 13:30", 3, QStringLiteral("🥗"));
    Task review = block("Review pull requests", "2026-12-09 14:00", "2026-12-09 15:30", 4, QStringLiteral("🔍"));
    review.deadline = at("2026-12-09 18:00");
    Task untimed = block("Call the bank", "", "", 0, QStringLiteral("📞"));
    // With no start or end, the task has this as the only date set here. It counts among the five
    // expected in the day and the list.
    untimed.createdAt = at("2026-12-09 07:00");
    untimed.durationIndex = 1;
    for (const Task& t : { done, running, lunch, review, untimed })
        f.store->addTask(t);
    for (int i = 0; i < 5; ++i)
        f.store->addTask(block(QStringLiteral("Focus %1").arg(i + 1), QStringLiteral("2026-12-15 %1:00").arg(9 + i),
            QStringLiteral("2026-12-15 %1:45").arg(9 + i), i));
    // These two lie outside the 9th, so the day and list counts leave them out. A six-week
    // December grid reaches both: with weeks from Monday it runs from 30 November to 10 January.
    f.store->addTask(block("Offsite", "2026-12-03 09:00", "2026-12-03 17:00", 2));
    f.store->addTask(block("Holiday prep", "2027-01-02 10:00", "2027-01-02 11:00", 3));

    WeekDrawerView& drawer = f.open();
    drawer.resize(720, 960);
    drawer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drawer));
    QCoreApplication::processEvents();

    if (drawn) {
        drawer.step(1);
        QCoreApplication::processEvents();
        // The drag's points follow from 64 points an hour below a 6:00 top: 256 is four hours
        // down, and 352 is 96 points more, an hour and a half.
        TimeGridStack& stack = *drawer.dayGrid()->stack();
        // 10:00 to 11:30.
        drawDrag(stack, 256, 352);
        QVERIFY(stack.inlineEditor());
        QTest::keyClicks(stack.inlineEditor()->titleField(), QStringLiteral("Drawn on Thursday"));
        QTest::keyClick(stack.inlineEditor()->titleField(), Qt::Key_Return);
        const Task made = f.store->tasks().last();
        QCOMPARE(made.startTime, std::optional(at("2026-12-10 10:00")));
        QVERIFY(drawer.dayGrid()->stack()->taskSlot(made.id));
        QVERIFY(drawer.dayGrid()->topCap()->isVisible());
        QVERIFY(drawer.dayGrid()->bottomCap()->isVisible());
        QCoreApplication::processEvents();
    } else if (mode == QStringLiteral("day") || early) {
        QVERIFY(drawer.dayGrid());
        // Retries until both events have arrived, while the task count is compared once. Early
        // mode adds Gym and Read to the day's five.
        QTRY_COMPARE(drawer.dayGrid()->stack()->events().size(), 2);
        QCOMPARE(drawer.dayGrid()->stack()->tasks().size(), early ? 7 : 5);
    } else if (mode == QStringLiteral("list")) {
        QVERIFY(drawer.dayList());
        QCOMPARE(drawer.dayList()->rows().size(), 5);
        // 30 minutes done, 60 running, 60 of lunch and 90 of review make 4h. The untimed task
        // counts as a block but adds no time, though it has a durationIndex.
        QCOMPARE(drawer.dayList()->summaryText(), QStringLiteral("5 blocks \u00B7 4h \u00B7 1 done"));
    } else {
        QVERIFY(drawer.monthView());
        QCOMPARE(drawer.monthView()->cells()->grid().days.size(), 42);
    }

    // Twice the size in pixels with a ratio of 2 lets the drawer paint in its own units: 720 by
    // 960 gives 1440 by 1920 pixels. A new QImage is uninitialised, hence the fill.
    QImage image(drawer.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawer.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.end();
    const QDir out(QStringLiteral(ARTIFACTS_DIR));
    QVERIFY(QDir().mkpath(out.path()));
    QVERIFY(image.save(out.filePath(QStringLiteral("schedule-%1.png").arg(mode))));
    // The drawer's own background fills the corner-free middle of the picture.
    QVERIFY(QColor(image.pixel(image.width() / 2, image.height() - 40)).alpha() > 0);
}

QTEST_MAIN(ScheduleViewshotTest)
#include "tst_schedule_viewshot.moc"
