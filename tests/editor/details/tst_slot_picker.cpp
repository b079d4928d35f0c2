// The "Move to" picker: its days and tabs, the block length it searches
// with, the rows and their labels, what blocks a slot, and its callbacks.

#include "alerts/AlertFixture.h"
#include "editor/details/MoveToSlotPicker.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"

#include <QTest>

namespace {

// Builds and shows a picker and writes its callbacks to a log in the order they arrive. The
// callbacks hold a pointer to this object, so it must stay where it was built and not be moved.
// The log is declared before the picker and is therefore destroyed after it.
struct Picker {
    QStringList log;
    std::unique_ptr<MoveToSlotPicker> picker;

    Picker(AlertStore& store, const Task& task)
        : picker(std::make_unique<MoveToSlotPicker>(
            store.tasks, task, AppTheme::named("Dark"),
            [this](const QDateTime& start) { log << QStringLiteral("move ") + start.toString(Qt::ISODate); },
            [this] { log << QStringLiteral("dismiss"); }))
    {
        picker->show();
    }

    QStringList tabTitles() const
    {
        QStringList titles;
        for (const FaceButton* tab : picker->dayTabs())
            titles << tab->face().text;
        return titles;
    }
};

// The null check returns before the widget is used. The click is a real mouse event at the centre,
// so a disabled widget does not react to it, which the tab test relies on.
void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

// Each test that needs a store makes its own, so tasks, settings and clock do not carry over. The
// arguments of at() are hour, minute, second and day offset: at(23, 30, 0, 1) is 23:30 tomorrow.
class TestSlotPicker : public QObject {
    Q_OBJECT

private slots:
    void opensOnTomorrow();
    void blockLength_data();
    void blockLength();
    void rowsForAnEmptyDay_data();
    void rowsForAnEmptyDay();
    void rowLabelsFollowTheClockSetting();
    void whatBlocksASlot();
    void tabsWithoutSlots();
    void rowAndCloseCallbacks();
    void daysAreCalendarDays();
};

void TestSlotPicker::opensOnTomorrow()
{
    AlertStore store;
    const Task task = store.add("Write", at(9, 0), at(10, 0));
    Picker p(store, task);
    QCOMPARE(p.picker->size(), QSize(320, 380));
    QCOMPARE(p.picker->selectedDayOffset(), 1);
    // Seven days starting with the present one: two day words, then weekday and day of the month.
    QCOMPARE(p.tabTitles(), QStringList({ "Today", "Tomorrow", "Wed 4", "Thu 5", "Fri 6", "Sat 7", "Sun 8" }));
    QVERIFY(!p.picker->isShowingEmptyState());
    // Starts lie 15 minutes apart, and the last one must still end by midnight: 23 hours times 4,
    // plus the one at 23:00, makes 93.
    QCOMPARE(p.picker->slotRows().size(), 93); // one hour: 00:00 to 23:00
    QCOMPARE(p.picker->freeSlots(1).first(), at(0, 0, 0, 1));
    QCOMPARE(p.picker->freeSlots(1).last(), at(23, 0, 0, 1));
}

// The length is end minus start in whole minutes, rounded down and raised to at least 15, so a
// negative span of an hour also gives 15. If either time is missing, it is 30.
void TestSlotPicker::blockLength_data()
{
    QTest::addColumn<std::optional<QDateTime>>("start");
    QTest::addColumn<std::optional<QDateTime>>("end");
    QTest::addColumn<qint64>("minutes");
    QTest::newRow("30 minutes") << std::optional(at(9, 0)) << std::optional(at(9, 30)) << qint64(30);
    QTest::newRow("5 minutes count as 15") << std::optional(at(9, 0)) << std::optional(at(9, 5)) << qint64(15);
    QTest::newRow("47m 50s count as 47") << std::optional(at(9, 0)) << std::optional(at(9, 47, 50)) << qint64(47);
    QTest::newRow("end before start counts as 15") << std::optional(at(9, 0)) << std::optional(at(8, 0)) << qint64(15);
    QTest::newRow("no end: 30") << std::optional(at(9, 0)) << std::optional<QDateTime>() << qint64(30);
    QTest::newRow("no start: 30") << std::optional<QDateTime>() << std::optional(at(9, 0)) << qint64(30);
}

void TestSlotPicker::blockLength()
{
    QFETCH(std::optional<QDateTime>, start);
    QFETCH(std::optional<QDateTime>, end);
    QFETCH(qint64, minutes);
    Task task;
    task.startTime = start;
    task.endTime = end;
    QCOMPARE(MoveToSlotPicker::durationMinutes(task), minutes);
}

// The last start is the latest quarter-hour from which the block ends by midnight. For 47 minutes
// that is 23:00, ending 23:47, since 23:15 would run to 00:02; hence 93 rows. For 15 minutes all
// 96 quarter-hours fit.
void TestSlotPicker::rowsForAnEmptyDay_data()
{
    QTest::addColumn<int>("lengthSeconds");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QDateTime>("lastStart");
    QTest::newRow("30 minutes: 95 rows to 23:30") << 30 * 60 << 95 << at(23, 30, 0, 1);
    QTest::newRow("15 minutes: 96 rows to 23:45") << 15 * 60 << 96 << at(23, 45, 0, 1);
    QTest::newRow("5 minutes search as 15") << 5 * 60 << 96 << at(23, 45, 0, 1);
    QTest::newRow("47m 50s search as 47") << 47 * 60 + 50 << 93 << at(23, 0, 0, 1);
}

void TestSlotPicker::rowsForAnEmptyDay()
{
    QFETCH(int, lengthSeconds);
    QFETCH(int, rows);
    QFETCH(QDateTime, lastStart);
    AlertStore store;
    // The task lies on the present day, so tomorrow, the day the picker opens on, is empty.
    const Task task = store.add("Write", at(9, 0), at(9, 0).addSecs(lengthSeconds));
    Picker p(store, task);
    QCOMPARE(p.picker->slotRows().size(), rows);
    QCOMPARE(p.picker->freeSlots(1).last(), lastStart);
}

void TestSlotPicker::rowLabelsFollowTheClockSetting()
{
    AlertStore store;
    const Task task = store.add("Write", at(9, 0), at(9, 30));
    {
        // The last row runs to the following midnight, so its end reads 12:00 AM. The block closes
        // this picker before the setting changes.
        Picker p(store, task);
        QCOMPARE(p.picker->slotLabel(at(9, 0, 0, 1)), QStringLiteral("9:00 AM – 9:30 AM"));
        QCOMPARE(p.picker->slotRows().last()->face().text, QStringLiteral("11:30 PM – 12:00 AM"));
    }
    // A new picker is built after the change, so this checks that the setting is read for a new
    // picker, not that an open one updates itself.
    store.defaults.set(QStringLiteral("use24HourClock"), true);
    Picker p(store, task);
    QCOMPARE(p.picker->slotLabel(at(9, 0, 0, 1)), QStringLiteral("09:00 – 09:30"));
    QCOMPARE(p.picker->slotRows().first()->face().text, QStringLiteral("00:00 – 00:30"));
}

void TestSlotPicker::whatBlocksASlot()
{
    AlertStore store;
    // Tomorrow: a block 10:00–11:00 and a completed one 14:00–15:00.
    store.add("Meeting", at(10, 0, 0, 1), at(11, 0, 0, 1));
    const Task done = store.add("Done", at(14, 0, 0, 1), at(15, 0, 0, 1));
    store.tasks.commitTimeChange(done.id, true, at(14, 0, 0, 1), at(15, 0, 0, 1));
    // The block being moved sits at 12:00 tomorrow; its own time stays offered.
    const Task task = store.add("Write", at(12, 0, 0, 1), at(13, 0, 0, 1));
    Picker p(store, task);
    // The block is an hour long, so each start stands for the hour after it. 9:15 would run into
    // the meeting at 10:00, 10:45 begins before the meeting ends at 11:00, and 13:15 would reach
    // into the completed block at 14:00.
    const QList<QDateTime> starts = p.picker->freeSlots(1);
    // Touching is no overlap: 9:00–10:00 and 11:00–12:00 fit.
    QVERIFY(starts.contains(at(9, 0, 0, 1)));
    QVERIFY(starts.contains(at(11, 0, 0, 1)));
    QVERIFY(!starts.contains(at(9, 15, 0, 1)));
    QVERIFY(!starts.contains(at(10, 45, 0, 1)));
    QVERIFY(starts.contains(at(12, 0, 0, 1)));
    // A completed block still takes its time.
    QVERIFY(!starts.contains(at(14, 0, 0, 1)));
    QVERIFY(!starts.contains(at(13, 15, 0, 1)));
    QVERIFY(starts.contains(at(13, 0, 0, 1)));
    QVERIFY(starts.contains(at(15, 0, 0, 1)));
}

// A tab is enabled when its day has a free start or when it is the selected one. Tomorrow is full
// but selected at opening, so it is enabled; Thursday, three days ahead, is full and not selected.
void TestSlotPicker::tabsWithoutSlots()
{
    AlertStore store;
    // Thursday and tomorrow are taken from midnight to midnight.
    store.add("Offsite", at(0, 0, 0, 3), at(0, 0, 0, 4));
    store.add("Travel", at(0, 0, 0, 1), at(0, 0, 0, 2));
    const Task task = store.add("Write", at(9, 0), at(10, 0));
    Picker p(store, task);
    // The selected tab stays usable with no starts; the list shows the empty state.
    QVERIFY(p.picker->isShowingEmptyState());
    QVERIFY(p.picker->dayTabs().at(1)->isEnabled());
    FaceButton* thursday = p.picker->dayTabs().at(3);
    QVERIFY(!thursday->isEnabled());
    QCOMPARE(thursday->face().foreground, systemcolor::withOpacity(AppTheme::named("Dark").foreground, 0.35));
    // Clicking the disabled tab must leave the selection on tomorrow.
    click(thursday);
    QCOMPARE(p.picker->selectedDayOffset(), 1);

    // Choosing another day also updates the tab that was left, which is checked at the end.
    click(p.picker->dayTabs().at(0));
    QCOMPARE(p.picker->selectedDayOffset(), 0);
    QVERIFY(!p.picker->isShowingEmptyState());
    // Today's times before now (10:00) are listed too; the block's own 9:00 is free for it.
    QCOMPARE(p.picker->slotRows().size(), 93);
    QCOMPARE(p.picker->freeSlots(0).first(), at(0, 0));
    QCOMPARE(p.tabTitles().at(0), QStringLiteral("Today"));
    QCOMPARE(p.picker->dayTabs().at(0)->face().foreground, QColor(Qt::white));
    // Now tomorrow has no starts and is not selected: it cannot be chosen again.
    QVERIFY(!p.picker->dayTabs().at(1)->isEnabled());
}

void TestSlotPicker::rowAndCloseCallbacks()
{
    AlertStore store;
    const Task task = store.add("Write", at(9, 0), at(9, 30));
    Picker p(store, task);
    // Rows are 15 minutes apart from midnight, so index 37 is 37 times 15, or 555 minutes: 9:15
    // tomorrow.
    click(p.picker->slotRows().at(37));
    // Choosing a row reports the new start first and then asks to be dismissed; closing only
    // dismisses. The log is cleared in between so the two do not mix.
    QCOMPARE(p.log, QStringList({ "move " + at(9, 15, 0, 1).toString(Qt::ISODate), "dismiss" }));
    p.log.clear();
    click(p.picker->closeButton());
    QCOMPARE(p.log, QStringList({ "dismiss" }));
    // The picker itself never changes the task.
    QCOMPARE(store.tasks.task(task.id)->startTime, std::optional(at(9, 0)));
}

// With the day set to start at 180 minutes, 3:00, the time 0:30 would still belong to the day
// before. The picker goes by midnight instead: its first day is the new date, and index 2 is
// Thursday the 5th.
void TestSlotPicker::daysAreCalendarDays()
{
    AlertStore store;
    store.defaults.set(QStringLiteral("dayStartMinutes"), 180);
    // The clock is moved before the picker is built, so its days are counted from the new date.
    store.clock.setNow(at(0, 30, 0, 1));
    const Task task = store.add("Write", at(9, 0), at(10, 0));
    Picker p(store, task);
    const QList<QDateTime> days = p.picker->days();
    QCOMPARE(days.size(), 7);
    QCOMPARE(days.first(), at(0, 0, 0, 1));
    QCOMPARE(days.last(), at(0, 0, 0, 7));
    QCOMPARE(p.picker->dayLabel(days.at(2), 2), QStringLiteral("Thu 5"));
}

QTEST_MAIN(TestSlotPicker)
#include "tst_slot_picker.moc"
