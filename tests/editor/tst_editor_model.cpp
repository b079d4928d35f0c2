// The task editor's state: the offered offered, their one-minute refresh, the
// controls' effect on the selection, and the "Last time took" hint.

#include "editor/EditorTitle.h"
#include "editor/SubDrawerModel.h"
#include "model/TaskManager.h"
#include "model/TaskStoreFixture.h"
#include "platform/SettingsCatalog.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

// Monday 2 March 2026 at hh:mm:ss, `days` later; Berlin keeps its clocks all week.
QDateTime on(int hh, int mm, int ss = 0, int days = 0)
{
    return QDateTime(QDate(2026, 3, 2).addDays(days), QTime(hh, mm, ss));
}

Task finishedTimer(const QString& title, const QDateTime& start, qint64 seconds)
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.emoji = QStringLiteral("🧠");
    t.createdAt = start;
    t.startTime = start;
    t.endTime = start.addSecs(seconds);
    t.isTimerTask = true;
    t.isCompleted = true;
    return t;
}

} // namespace

class EditorModelTest : public QObject {
    Q_OBJECT
private slots:
    void availableSlots_data();
    void availableSlots();
    void slotLabelsFollowTheClockSetting();
    void roundUpToQuarterHour_data();
    void roundUpToQuarterHour();
    void bucketMinutesAndText_data();
    void bucketMinutesAndText();

    void opensNewTask();
    void opensStoredTimerTask();
    void opensOnTheStoredTimes_data();
    void opensOnTheStoredTimes();
    void followsAMoveWhileUntouched();

    void durationAndDayResetTheSelection();
    void refreshClampsOrKeepsTheSlot_data();
    void refreshClampsOrKeepsTheSlot();
    void refreshRunsEveryMinuteOnTheStoreClock();
    void timerModeHasNoSlotClock();

    void lastMatchingTask_data();
    void lastMatchingTask();
    void tookText_data();
    void tookText();
    void lastTimeTookLineFollowsTheTitle();
};

void EditorModelTest::availableSlots_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("dayOffset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QDateTime>("firstStart");
    QTest::addColumn<QDateTime>("secondStart");
    QTest::addColumn<QDateTime>("lastEnd");

    // 10:15 – 10:45, 10:30 – 11:00 … 23:30 – 00:00, which ends at the day's end.
    QTest::newRow("10:07:30 rounds up to 10:15")
        << on(10, 7, 30) << 0 << 30 << 0 << 54 << on(10, 15) << on(10, 30) << on(0, 0, 0, 1);
    QTest::newRow("10:15:00 exactly keeps 10:15")
        << on(10, 15) << 0 << 30 << 0 << 54 << on(10, 15) << on(10, 30) << on(0, 0, 0, 1);
    QTest::newRow("10:15:20 moves on to 10:30")
        << on(10, 15, 20) << 0 << 30 << 0 << 53 << on(10, 30) << on(10, 45) << on(0, 0, 0, 1);
    QTest::newRow("23:50 leaves nothing today")
        << on(23, 50) << 0 << 15 << 0 << 0 << QDateTime() << QDateTime() << QDateTime();
    QTest::newRow("23:50 tomorrow from midnight")
        << on(23, 50) << 0 << 15 << 1 << 96 << on(0, 0, 0, 1) << on(0, 15, 0, 1) << on(0, 0, 0, 2);
    QTest::newRow("two hours over a whole day")
        << on(9, 0) << 0 << 120 << 1 << 89 << on(0, 0, 0, 1) << on(0, 15, 0, 1) << on(0, 0, 0, 2);
    // Before a 02:00 day start the previous day still runs until 02:00.
    QTest::newRow("day start 120, 00:30, today")
        << on(0, 30) << 120 << 15 << 0 << 6 << on(0, 30) << on(0, 45) << on(2, 0);
    QTest::newRow("day start 120, 00:30, tomorrow")
        << on(0, 30) << 120 << 15 << 1 << 96 << on(2, 0) << on(2, 15) << on(2, 0, 0, 1);
    // Tomorrow starts at the day start itself, not on the clock's quarter hours.
    QTest::newRow("day start 130, tomorrow")
        << on(10, 0) << 130 << 15 << 1 << 96 << on(2, 10, 0, 1) << on(2, 25, 0, 1) << on(2, 10, 0, 2);
    // Today's starts stay on the quarter hours: the last one that fits before 02:10 is 01:00.
    // Berlin skips 02:00–03:00 on 29 March: that logical day has 23 hours.
    QTest::newRow("clock change day has 23 hours")
        << QDateTime(QDate(2026, 3, 28), QTime(10, 0)) << 0 << 15 << 1 << 92
        << QDateTime(QDate(2026, 3, 29), QTime(0, 0)) << QDateTime(QDate(2026, 3, 29), QTime(0, 15))
        << QDateTime(QDate(2026, 3, 30), QTime(0, 0));
    QTest::newRow("day start 130, today after it")
        << on(10, 7) << 130 << 60 << 0 << 60 << on(10, 15) << on(10, 30) << on(2, 0, 0, 1);
}

void EditorModelTest::availableSlots()
{
    QFETCH(QDateTime, now);
    QFETCH(int, dayStart);
    QFETCH(int, minutes);
    QFETCH(int, dayOffset);
    QFETCH(int, count);
    QFETCH(QDateTime, firstStart);
    QFETCH(QDateTime, secondStart);
    QFETCH(QDateTime, lastEnd);

    const QList<TimeChoice::TimeSlot> offered = TimeChoice::availableSlots(now, dayOffset, dayStart, minutes, true);
    QCOMPARE(offered.size(), count);
    if (count == 0)
        return;
    QCOMPARE(offered.first().start, firstStart);
    QCOMPARE(offered.at(1).start, secondStart);
    QCOMPARE(offered.last().end, lastEnd);
    for (const TimeChoice::TimeSlot& slot : offered)
        QCOMPARE(slot.start.secsTo(slot.end), qint64(minutes) * 60);
    // A step of fifteen minutes whatever the length.
    for (qsizetype i = 1; i < offered.size(); ++i)
        QCOMPARE(offered.at(i - 1).start.secsTo(offered.at(i).start), qint64(900));
}

void EditorModelTest::slotLabelsFollowTheClockSetting()
{
    const auto first = [](bool use24) { return TimeChoice::availableSlots(on(13, 50), 0, 0, 30, use24).first().label; };
    QCOMPARE(first(true), QStringLiteral("14:00 \u2013 14:30"));
    QCOMPARE(first(false), QStringLiteral("2:00 PM \u2013 2:30 PM"));
}

void EditorModelTest::roundUpToQuarterHour_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("rounded");
    QTest::newRow("on the quarter") << on(10, 15) << on(10, 15);
    QTest::newRow("seconds past the quarter") << on(10, 15, 1) << on(10, 30);
    QTest::newRow("inside a quarter") << on(10, 7, 30) << on(10, 15);
    QTest::newRow("last minute of the hour") << on(10, 59, 59) << on(11, 0);
    QTest::newRow("into the next day") << on(23, 46) << on(0, 0, 0, 1);
    QTest::newRow("a fraction of a second") << on(9, 30).addMSecs(400) << on(9, 30);
}

void EditorModelTest::roundUpToQuarterHour()
{
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, rounded);
    QCOMPARE(TimeChoice::roundUpToQuarterHour(date), rounded);
}

void EditorModelTest::bucketMinutesAndText_data()
{
    QTest::addColumn<qint64>("index");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("15m") << qint64(0) << qint64(15) << "15m";
    QTest::newRow("1h") << qint64(2) << qint64(60) << "1h";
    QTest::newRow("1h 30m") << qint64(3) << qint64(90) << "1h 30m";
    QTest::newRow("2h") << qint64(4) << qint64(120) << "2h";
    QTest::newRow("past the end") << qint64(5) << qint64(30) << "30m";
    QTest::newRow("negative") << qint64(-1) << qint64(30) << "30m";
}

void EditorModelTest::bucketMinutesAndText()
{
    QFETCH(qint64, index);
    QFETCH(qint64, minutes);
    QFETCH(QString, text);
    StoreFixture f;
    Task t = makeTask(QStringLiteral("Odd bucket"));
    t.durationIndex = index;
    SubDrawerModel model(*f.store, t, {}, {});
    QCOMPARE(model.timing().selectedMinutes(), minutes);
    QCOMPARE(model.timing().selectedDurationText(), text);
}

void EditorModelTest::opensNewTask()
{
    StoreFixture f;
    f.clock.setNow(at(10, 7, 0, 30));
    SubDrawerModel model(*f.store, std::nullopt, {}, {});
    QVERIFY(!model.isEditing());
    QCOMPARE(model.inputText(), QString());
    QCOMPARE(model.emoji(), QStringLiteral("\u2615\uFE0F"));
    QCOMPARE(model.selectedColor(), 0);
    QCOMPARE(model.timing().selectedDuration(), 0);
    QCOMPARE(model.timing().selectedTimeIndex(), 0);
    QCOMPARE(model.timing().selectedDayOffset(), 0);
    QVERIFY(!model.timing().isTimerMode());
    QVERIFY(!model.recurrence() && !model.deadline());
    QVERIFY(!model.showMoveTo());
    QCOMPARE(model.timing().now(), at(10, 7, 0, 30));
    QCOMPARE(model.timing().availableSlots().first().start, at(10, 15));
}

void EditorModelTest::opensStoredTimerTask()
{
    StoreFixture f;
    Task t = makeTask(QStringLiteral("Focus"), at(9, 0), at(10, 30));
    t.isTimerTask = true;
    t.colorIndex = 3;
    t.durationIndex = 3;
    t.timeIndex = 7;
    t.emoji = QStringLiteral("🎯");
    t.notes = QStringLiteral("agenda");
    t.recurrence = RecurrenceRule { RecurrenceRule::Frequency::daily, 1, {}, std::nullopt };
    t.deadline = at(18, 0, 2);
    f.clock.setNow(at(11, 0));
    SubDrawerModel model(*f.store, t, {}, {});
    QVERIFY(model.isEditing());
    QCOMPARE(model.inputText(), QStringLiteral("Focus"));
    QCOMPARE(model.emoji(), QStringLiteral("🎯"));
    QCOMPARE(model.selectedColor(), 3);
    QCOMPARE(model.timing().selectedDuration(), 3);
    // The slot of its stored times, not its stored index.
    QCOMPARE(model.timing().selectedDayOffset(), 0);
    QCOMPARE(model.timing().availableSlots().at(model.timing().selectedTimeIndex()).start, at(9, 0));
    QVERIFY(model.timing().isTimerMode());
    QCOMPARE(model.recurrence(), t.recurrence);
    QCOMPARE(model.deadline(), t.deadline);
    QCOMPARE(model.notesText(), QStringLiteral("agenda"));
    QCOMPARE(model.notesAtOpen(), QStringLiteral("agenda"));
    QCOMPARE(model.timing().selectedDurationText(), QStringLiteral("1h 30m"));
    QVERIFY(!model.timing().timingTouched());
}

void EditorModelTest::opensOnTheStoredTimes_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<qint64>("duration");
    // The chip it opens on.
    QTest::addColumn<qint64>("chip");
    QTest::addColumn<int>("dayOffset");
    // Where the stored slot stands in the list, and whether the list had it anyway.
    QTest::addColumn<qint64>("index");
    QTest::addColumn<bool>("offered");

    // Made at 19:30 (index 38 at 10:00) and dragged an hour later.
    QTest::newRow("moved on the quarter hours")
        << at(10, 0) << 0 << at(20, 30) << at(20, 45) << qint64(0) << qint64(0) << 0 << qint64(42) << true;
    // "+15m" from an alert at 14:07.
    QTest::newRow("off the quarter hours")
        << at(14, 7) << 0 << at(14, 22) << at(14, 37) << qint64(0) << qint64(0) << 0 << qint64(1) << false;
    // The running block: its start has passed, so the list does not offer it.
    QTest::newRow("started earlier today")
        << at(9, 20) << 0 << at(9, 0) << at(10, 0) << qint64(2) << qint64(2) << 0 << qint64(0) << false;
    QTest::newRow("tomorrow") << at(10, 0) << 0 << at(8, 0, 1) << at(8, 30, 1) << qint64(1) << qint64(1) << 1
                              << qint64(32) << true;
    QTest::newRow("later in the week") << at(10, 0) << 0 << at(9, 0, 3) << at(10, 0, 3) << qint64(2) << qint64(2) << 3
                                       << qint64(36) << true;
    QTest::newRow("yesterday") << at(10, 0) << 0 << at(16, 0, -1) << at(16, 15, -1) << qint64(0) << qint64(0) << -1
                               << qint64(64) << true;
    // Drawn on the week grid, which gives every block the hour's chip.
    QTest::newRow("a chip of another length")
        << at(10, 0) << 0 << at(14, 30) << at(14, 45) << qint64(2) << qint64(0) << 0 << qint64(18) << true;
    // 45 minutes, set through the local API, under the 15-minute chip.
    QTest::newRow("a length of no chip") << at(10, 0) << 0 << at(11, 0) << at(11, 45) << qint64(0) << qint64(0) << 0
                                         << qint64(4) << false;
    // Before a 02:00 day start, 01:00 still belongs to yesterday's logical day.
    QTest::newRow("after midnight, before the day start")
        << at(23, 0) << 120 << at(1, 0, 1) << at(1, 15, 1) << qint64(0) << qint64(0) << 0 << qint64(8) << true;
}

void EditorModelTest::opensOnTheStoredTimes()
{
    QFETCH(QDateTime, now);
    QFETCH(int, dayStart);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(qint64, duration);
    QFETCH(qint64, chip);
    QFETCH(int, dayOffset);
    QFETCH(qint64, index);
    QFETCH(bool, offered);

    StoreFixture f;
    settings::dayStartMinutes.write(f.defaults, dayStart);
    f.clock.setNow(now);
    Task t = makeTask(QStringLiteral("Moved"), start, end);
    t.durationIndex = duration;
    // The index of the list it was made from, which no move keeps.
    t.timeIndex = 38;
    SubDrawerModel model(*f.store, t, {}, {});
    const TimeChoice& timing = model.timing();
    QCOMPARE(timing.selectedDayOffset(), dayOffset);
    QCOMPARE(timing.selectedDuration(), chip);
    QCOMPARE(timing.selectedTimeIndex(), index);
    const QList<TimeChoice::TimeSlot> offeredNow = timing.availableSlots();
    QCOMPARE(offeredNow.at(index).start, start);
    QCOMPARE(offeredNow.at(index).end, end);
    QVERIFY(offeredNow.at(index).label.contains(QStringLiteral(" \u2013 ")));
    // The day's own list, with the stored slot in its place.
    const QList<TimeChoice::TimeSlot> plain = TimeChoice::availableSlots(
        now, dayOffset, dayStart, TimeChoice::minutesForBucket(chip), timing.use24HourClock());
    QCOMPARE(plain.contains(offeredNow.at(index)), offered);
    QCOMPARE(offeredNow.size(), plain.size() + (offered ? 0 : 1));
    for (qsizetype i = 1; i < offeredNow.size(); ++i)
        QVERIFY(offeredNow.at(i - 1).start <= offeredNow.at(i).start);

    // It stays where it is through the minute refresh.
    f.clock.advanceSecs(15 * 60);
    QCOMPARE(timing.availableSlots().at(timing.selectedTimeIndex()).start, start);
    // Another length offers the day's plain list.
    model.timing().selectDuration(chip == 4 ? 3 : 4);
    QVERIFY(!model.timing().availableSlots().contains(TimeChoice::TimeSlot { offeredNow.at(index).label, start, end }));
}

void EditorModelTest::followsAMoveWhileUntouched()
{
    StoreFixture f({ makeTask(QStringLiteral("Evening"), at(19, 30), at(19, 45)) });
    f.clock.setNow(at(10, 0));
    const Task opened = f.store->tasks().first();
    // The opener's copy from before a move: the editor starts from the store.
    f.store->moveTask(opened.id, at(20, 0));
    SubDrawerModel model(*f.store, opened, {}, {});
    QCOMPARE(model.timing().availableSlots().at(model.timing().selectedTimeIndex()).start, at(20, 0));
    QCOMPARE(model.existingTask()->startTime, std::optional(at(20, 0)));

    // A sync moves it while the editor is open.
    QSignalSpy changed(&model, &SubDrawerModel::changed);
    f.store->moveTask(opened.id, at(20, 30));
    QVERIFY(changed.count() > 0);
    QCOMPARE(model.timing().availableSlots().at(model.timing().selectedTimeIndex()).start, at(20, 30));

    // Once the user chose a time, a move elsewhere leaves the choice alone.
    model.timing().selectSlot(0);
    f.store->moveTask(opened.id, at(21, 0));
    QCOMPARE(model.timing().selectedTimeIndex(), 0);
    QCOMPARE(model.timing().availableSlots().at(0).start, at(10, 0));
}

void EditorModelTest::durationAndDayResetTheSelection()
{
    StoreFixture f;
    f.clock.setNow(at(10, 0));
    SubDrawerModel model(*f.store, std::nullopt, {}, {});
    QSignalSpy resets(&model.timing(), &TimeChoice::slotListReset);

    model.timing().selectSlot(12);
    QCOMPARE(model.timing().selectedTimeIndex(), 12);
    QVERIFY(model.timing().timingTouched());
    model.timing().selectDuration(4);
    QCOMPARE(model.timing().selectedTimeIndex(), 0);
    QCOMPARE(resets.count(), 1);

    model.timing().selectSlot(5);
    model.timing().selectDay(1);
    QCOMPARE(model.timing().selectedDayOffset(), 1);
    QCOMPARE(model.timing().selectedTimeIndex(), 0);
    QCOMPARE(resets.count(), 2);

    // In timer mode the list is not on screen: the duration leaves the index alone.
    model.timing().selectSlot(9);
    model.timing().selectMode(true);
    model.timing().selectDuration(1);
    QCOMPARE(model.timing().selectedTimeIndex(), 9);
    QCOMPARE(resets.count(), 2);

    // Nor does it while the empty state is shown.
    StoreFixture late;
    late.clock.setNow(at(23, 50));
    SubDrawerModel lateModel(*late.store, std::nullopt, {}, {});
    QVERIFY(lateModel.timing().availableSlots().isEmpty());
    lateModel.timing().selectSlot(3);
    lateModel.timing().selectDuration(2);
    QCOMPARE(lateModel.timing().selectedTimeIndex(), 3);
    // "Schedule for tomorrow →".
    lateModel.timing().selectDay(1);
    QCOMPARE(lateModel.timing().selectedTimeIndex(), 0);
    QCOMPARE(lateModel.timing().availableSlots().size(), 93);
}

void EditorModelTest::refreshClampsOrKeepsTheSlot_data()
{
    QTest::addColumn<QDateTime>("opened");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QDateTime>("refreshed");
    QTest::addColumn<int>("index");
    QTest::addColumn<std::optional<QDateTime>>("selectedStart");

    // Row 40 is 20:00; at 23:15 only 23:15, 23:30 and 23:45 are left.
    QTest::newRow("past the end clamps to the last")
        << at(10, 0) << 0 << 40 << at(23, 15) << 2 << std::optional(at(23, 45));
    // The same start is still offered, three places higher.
    QTest::newRow("same start is kept") << at(10, 7) << 1 << 5 << at(10, 46) << 2 << std::optional(at(11, 30));
    // 10:15 has passed: row 0 stays and is now 10:30.
    QTest::newRow("passed start keeps the row") << at(10, 7) << 1 << 0 << at(10, 16) << 0 << std::optional(at(10, 30));
    QTest::newRow("nothing left") << at(23, 0) << 4 << 0 << at(23, 55) << 0 << std::optional<QDateTime>();
    // A stored index outside the list stays until a refresh clamps it.
    QTest::newRow("stored index outside") << at(22, 0) << 1 << 70 << at(22, 1) << 5 << std::optional(at(23, 30));
}

void EditorModelTest::refreshClampsOrKeepsTheSlot()
{
    QFETCH(QDateTime, opened);
    QFETCH(int, duration);
    QFETCH(int, selected);
    QFETCH(QDateTime, refreshed);
    QFETCH(int, index);
    QFETCH(std::optional<QDateTime>, selectedStart);

    StoreFixture f;
    // Without stored times, the stored index is the selection.
    Task t = makeTask(QStringLiteral("Stored"));
    t.durationIndex = duration;
    t.timeIndex = selected;
    f.clock.setNow(opened);
    SubDrawerModel model(*f.store, t, {}, {});
    f.clock.setNow(refreshed);
    model.timing().refreshSlots();
    QCOMPARE(model.timing().now(), refreshed);
    QCOMPARE(model.timing().selectedTimeIndex(), index);
    const auto offered = model.timing().availableSlots();
    QCOMPARE(index < offered.size() ? std::optional(offered.at(index).start) : std::nullopt, selectedStart);
    // A refresh is not the user's choice of time.
    QVERIFY(!model.timing().timingTouched());
}

void EditorModelTest::refreshRunsEveryMinuteOnTheStoreClock()
{
    StoreFixture f;
    f.clock.setNow(at(10, 7));
    SubDrawerModel model(*f.store, std::nullopt, {}, {});
    model.timing().selectSlot(3); // 11:00
    f.clock.advanceSecs(59);
    QCOMPARE(model.timing().now(), at(10, 7));
    f.clock.advanceSecs(1);
    QCOMPARE(model.timing().now(), at(10, 8));
    f.clock.advanceSecs(8 * 60);
    QCOMPARE(model.timing().now(), at(10, 16));
    QCOMPARE(model.timing().availableSlots().at(model.timing().selectedTimeIndex()).start, at(11, 0));
}

void EditorModelTest::timerModeHasNoSlotClock()
{
    StoreFixture f;
    f.clock.setNow(at(10, 7));
    SubDrawerModel model(*f.store, std::nullopt, {}, {});
    model.timing().selectMode(true);
    model.timing().selectSlot(200);
    f.clock.advanceSecs(120);
    QCOMPARE(model.timing().now(), at(10, 7));
    QCOMPARE(model.timing().selectedTimeIndex(), 200);
}

void EditorModelTest::lastMatchingTask_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("match");

    QTest::newRow("two letters") << "de"
                                 << "";
    QTest::newRow("two letters padded") << "  de\t"
                                        << "";
    QTest::newRow("three letters") << "dee"
                                   << "weekly deep work review";
    QTest::newRow("typed is inside the title") << "deep work"
                                               << "weekly deep work review";
    QTest::newRow("title is inside the typed") << "Deep Dive Into Parsers"
                                               << "deep";
    QTest::newRow("any letter case") << "WEEKLY DEEP"
                                     << "weekly deep work review";
    QTest::newRow("no match") << "gardening"
                              << "";
    QTest::newRow("not a timer task") << "standup"
                                      << "";
    QTest::newRow("not completed") << "inbox zero"
                                   << "";
    QTest::newRow("no end") << "reading"
                            << "";
    QTest::newRow("latest end wins") << "email"
                                     << "email triage";
    QTest::newRow("equal ends: earlier in store") << "plan"
                                                  << "plan A";
}

void EditorModelTest::lastMatchingTask()
{
    QFETCH(QString, typed);
    QFETCH(QString, match);

    QList<Task> tasks;
    tasks << finishedTimer(QStringLiteral("weekly deep work review"), at(9, 0, -3), 3600);
    tasks << finishedTimer(QStringLiteral("deep"), at(9, 0, -4), 1800);
    Task standup = finishedTimer(QStringLiteral("standup"), at(9, 0, -1), 900);
    standup.isTimerTask = false;
    tasks << standup;
    Task inbox = finishedTimer(QStringLiteral("inbox zero"), at(9, 0, -1), 900);
    inbox.isCompleted = false;
    tasks << inbox;
    Task reading = finishedTimer(QStringLiteral("reading"), at(9, 0, -1), 900);
    reading.endTime.reset();
    tasks << reading;
    tasks << finishedTimer(QStringLiteral("email"), at(9, 0, -5), 600);
    tasks << finishedTimer(QStringLiteral("email triage"), at(9, 0, -2), 600);
    tasks << finishedTimer(QStringLiteral("email batch"), at(9, 0, -6), 600);
    tasks << finishedTimer(QStringLiteral("plan A"), at(8, 0, -2), 600);
    tasks << finishedTimer(QStringLiteral("plan B"), at(8, 0, -2), 600);

    const std::optional<Task> found = editortitle::lastMatchingTask(tasks, typed);
    QCOMPARE(found ? found->title : QString(), match);
}

void EditorModelTest::tookText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("59 min 59 s") << qint64(59 * 60 + 59) << "59m";
    QTest::newRow("30 s") << qint64(30) << "1m";
    QTest::newRow("60 min") << qint64(3600) << "1h";
    QTest::newRow("90 min") << qint64(5400) << "1h 30m";
    QTest::newRow("125 min") << qint64(125 * 60) << "2h 5m";
    QTest::newRow("end before start") << qint64(-600) << "1m";
}

void EditorModelTest::tookText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(editortitle::tookText(finishedTimer(QStringLiteral("x"), at(9, 0), seconds)), text);
    Task open = finishedTimer(QStringLiteral("x"), at(9, 0), seconds);
    open.startTime.reset();
    QCOMPARE(editortitle::tookText(open), QString());
}

void EditorModelTest::lastTimeTookLineFollowsTheTitle()
{
    StoreFixture f({ finishedTimer(QStringLiteral("Deep work"), at(9, 0, -1), 5400) });
    SubDrawerModel model(*f.store, std::nullopt, {}, {});
    QSignalSpy changes(&model, &SubDrawerModel::changed);
    model.setInputText(QStringLiteral("de"));
    QCOMPARE(model.lastTimeTookLine(), QString());
    model.setInputText(QStringLiteral("deep"));
    QCOMPARE(model.lastTimeTookLine(), QStringLiteral("Last time took 1h 30m"));
    // A new finished block in the store redraws the line.
    const int before = int(changes.count());
    f.store->addTask(finishedTimer(QStringLiteral("deep"), at(9, 0), 600));
    QVERIFY(changes.count() > before);
    QCOMPARE(model.lastTimeTookLine(), QStringLiteral("Last time took 10m"));
}

QTEST_MAIN(EditorModelTest)
#include "tst_editor_model.moc"
