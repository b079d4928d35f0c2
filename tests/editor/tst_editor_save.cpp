// What the task editor's save, delete and move hand to the task store and
// its neighbours, and the usage events they record, against the store's
// recording chat, Notion and attachment doubles.

#include "editor/SubDrawerModel.h"
#include "model/TaskManager.h"
#include "model/TaskStoreFixture.h"

#include <QTest>

using Properties = QMap<QString, QString>;

namespace {

struct Event {
    QString name;
    Properties properties;
    friend bool operator==(const Event&, const Event&) = default;
};

// An editor over the fixture's store that records its usage events, its
// closing, and both into the fixture's shared log.
struct Editor {
    StoreFixture& f;
    QList<Event> events;
    int closes = 0;
    std::unique_ptr<SubDrawerModel> model;

    Editor(StoreFixture& fixture, const std::optional<Task>& task)
        : f(fixture)
    {
        model = std::make_unique<SubDrawerModel>(
            *f.store, task,
            [this](const QString& name, const Properties& properties) {
                events << Event { name, properties };
                f.log << QStringLiteral("event ") + name;
            },
            [this] {
                ++closes;
                f.log << QStringLiteral("close");
            });
        // The slot clock's own timer is not the store's save.
        f.log.clear();
    }
    SubDrawerModel* operator->() { return model.get(); }
};

Properties props(std::initializer_list<std::pair<QString, QString>> list)
{
    Properties p;
    for (const auto& [k, v] : list)
        p.insert(k, v);
    return p;
}

} // namespace

class EditorSaveTest : public QObject {
    Q_OBJECT
private slots:
    void blankTitleIsRefused_data();
    void blankTitleIsRefused();
    void titleIsStoredAsTyped();
    void newScheduledTaskTakesTheSlot();
    void newTimerTaskStartsNow();
    void newTaskRecurrenceAndDeadline_data();
    void newTaskRecurrenceAndDeadline();
    void durationOutsideTheBuckets();
    void noSlotAtTheIndexIsRefused();

    void updateKeepsStoredFields();
    void updateKeepsStoredTimesUntilTimingIsTouched_data();
    void updateKeepsStoredTimesUntilTimingIsTouched();
    void rescheduledLinkedTaskPostsBeforeTheRewrite();
    void notionOnlyTaskGetsItsNewTime();
    void updateTimerTaskRestartsOnlyWhenRetimed();
    void updateRecurrence_data();
    void updateRecurrence();
    void updateDeadlineComparesWithTheOpening();
    void updateOfATaskDeletedMeanwhile();
    void outOfPaletteColourIsKept();

    void deleteRemovesEverything();
    void deleteWithoutTaskOnlyCloses();
    void moveUsesTheEditorsDuration();
    void closeSavesNothingAndOnlyOnce();
};

void EditorSaveTest::blankTitleIsRefused_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << "    ";
    QTest::newRow("tab and no-break space") << "\t\u00A0 ";
    QTest::newRow("ideographic space") << "\u3000";
}

void EditorSaveTest::blankTitleIsRefused()
{
    QFETCH(QString, title);
    StoreFixture f;
    Editor e(f, std::nullopt);
    e->setInputText(title);
    e->saveTask();
    QVERIFY(f.store->tasks().isEmpty());
    QVERIFY(e.events.isEmpty());
    QCOMPARE(e.closes, 0);
    QVERIFY(f.log.isEmpty());

    // The same for an update: the stored title stays.
    const Task stored = makeTask(QStringLiteral("Keep me"), at(11, 0), at(12, 0));
    StoreFixture g({ stored });
    Editor edit(g, stored);
    edit->setInputText(title);
    edit->saveTask();
    QCOMPARE(g.task(stored.id).title, QStringLiteral("Keep me"));
    QVERIFY(edit.events.isEmpty());
    QCOMPARE(edit.closes, 0);
}

void EditorSaveTest::titleIsStoredAsTyped()
{
    StoreFixture f;
    Editor e(f, std::nullopt);
    e->setInputText(QStringLiteral("  Deep  work  "));
    e->saveTask();
    QCOMPARE(f.store->tasks().size(), 1);
    QCOMPARE(f.store->tasks().first().title, QStringLiteral("  Deep  work  "));
    // A line break is not horizontal space: such a title is not blank.
    StoreFixture g;
    Editor lines(g, std::nullopt);
    lines->setInputText(QStringLiteral("\n"));
    lines->saveTask();
    QCOMPARE(g.store->tasks().size(), 1);
}

void EditorSaveTest::newScheduledTaskTakesTheSlot()
{
    StoreFixture f;
    f.clock.setNow(at(10, 7, 0, 30));
    Editor e(f, std::nullopt);
    e->setInputText(QStringLiteral("Write report"));
    e->setEmoji(QStringLiteral("📝"));
    e->setSelectedColor(2);
    e->timing().selectDuration(1);
    e->timing().selectSlot(2); // 10:15, 10:30, 10:45
    e->saveTask();

    QCOMPARE(f.store->tasks().size(), 1);
    const Task& t = f.store->tasks().first();
    QVERIFY(!t.id.isNull());
    QCOMPARE(t.title, QStringLiteral("Write report"));
    QCOMPARE(t.emoji, QStringLiteral("📝"));
    QCOMPARE(t.colorIndex, 2);
    QCOMPARE(t.durationIndex, 1);
    QCOMPARE(t.timeIndex, 2);
    QCOMPARE(t.createdAt, at(10, 7, 0, 30));
    QCOMPARE(t.startTime, std::optional(at(10, 45)));
    QCOMPARE(t.endTime, std::optional(at(11, 15)));
    QVERIFY(!t.isTimerTask && !t.isCompleted);
    QVERIFY(!t.recurrence && !t.deadline && !t.notes && !t.listID && t.checklist.isEmpty());
    // Stored and marked for upload first, then recorded, then closed.
    QCOMPARE(f.log, (QStringList { "store", "save", "event task_created", "close" }));
    QVERIFY(f.reported().contains(t.id));
    QCOMPARE(e.events,
        (QList<Event> {
            { "task_created", props({ { "mode", "scheduled" }, { "duration_min", "30" }, { "recurs", "0" } }) } }));
    QCOMPARE(e.closes, 1);
}

void EditorSaveTest::newTimerTaskStartsNow()
{
    StoreFixture f;
    f.clock.setNow(at(10, 7, 0, 30).addMSecs(250));
    Editor e(f, std::nullopt);
    e->setInputText(QStringLiteral("Focus"));
    e->setRecurrence(RecurrenceRule { RecurrenceRule::Frequency::weekly, 1, { 1 }, std::nullopt });
    e->timing().selectSlot(5);
    e->timing().selectMode(true);
    e->timing().selectDuration(3);
    e->saveTask();

    QCOMPARE(f.store->tasks().size(), 1);
    const Task& t = f.store->tasks().first();
    // Seconds kept, nothing rounded.
    QCOMPARE(t.startTime, std::optional(at(10, 7, 0, 30).addMSecs(250)));
    QCOMPARE(t.startTime->secsTo(*t.endTime), qint64(5400));
    QCOMPARE(t.timeIndex, 0);
    QCOMPARE(t.durationIndex, 3);
    QVERIFY(t.isTimerTask);
    QVERIFY(!t.recurrence);
    QCOMPARE(e.events, (QList<Event> { { "task_created", props({ { "mode", "timer" }, { "duration_min", "90" } }) } }));
}

void EditorSaveTest::newTaskRecurrenceAndDeadline_data()
{
    QTest::addColumn<bool>("repeats");
    QTest::addColumn<bool>("due");
    QTest::newRow("weekly rule") << true << false;
    QTest::newRow("no rule") << false << false;
    QTest::newRow("due date") << false << true;
}

void EditorSaveTest::newTaskRecurrenceAndDeadline()
{
    QFETCH(bool, repeats);
    QFETCH(bool, due);
    StoreFixture f;
    TaskRecurrence::of(*f.store).openMaterializeGate();
    f.clock.setNow(at(10, 0));
    Editor e(f, std::nullopt);
    e->setInputText(QStringLiteral("Standup"));
    const RecurrenceRule weekly { RecurrenceRule::Frequency::weekly, 1, { 2 }, std::nullopt };
    if (repeats)
        e->setRecurrence(weekly);
    if (due)
        e->setDeadline(at(17, 0, 2));
    QSignalSpy published(f.store.get(), &TaskManager::tasksChanged);
    e->saveTask();

    const Task& seed = f.store->tasks().first();
    QCOMPARE(seed.recurrence, repeats ? std::optional(weekly) : std::nullopt);
    QCOMPARE(seed.deadline, due ? std::optional(at(17, 0, 2)) : std::nullopt);
    // A repeating seed gets its occurrences at once.
    QCOMPARE(f.store->tasks().size() > 1, repeats);
    // The deadline comes as a second change of the new task.
    if (!repeats)
        QCOMPARE(published.count(), due ? 2 : 1);
    QCOMPARE(e.events.first().properties.value(QStringLiteral("recurs")), repeats ? "1" : "0");
    // One debounced save for it all.
    f.settle();
    QCOMPARE(f.saved->count(), 1);
}

void EditorSaveTest::durationOutsideTheBuckets()
{
    const Task stored = [] {
        Task t = makeTask(QStringLiteral("Imported"), at(11, 0), at(11, 45));
        t.durationIndex = 7;
        return t;
    }();
    StoreFixture f({ stored });
    f.clock.setNow(at(10, 0));
    Editor e(f, stored);
    // 11:00 as the list offers it (30 minutes), beside the stored 11:00 – 11:45.
    const QList<TimeChoice::TimeSlot> offered = e->timing().availableSlots();
    const auto half = std::find_if(offered.cbegin(), offered.cend(),
        [](const TimeChoice::TimeSlot& slot) { return slot.start == at(11, 0) && slot.end == at(11, 30); });
    QVERIFY(half != offered.cend());
    e->timing().selectSlot(half - offered.cbegin());
    e->saveTask();
    const Task& t = f.task(stored.id);
    QCOMPARE(t.startTime->secsTo(*t.endTime), qint64(1800));
    QCOMPARE(t.durationIndex, 7);
    QCOMPARE(e.events.first().properties.value(QStringLiteral("duration_min")), QStringLiteral("30"));
}

void EditorSaveTest::noSlotAtTheIndexIsRefused()
{
    StoreFixture f;
    f.clock.setNow(at(23, 0));
    Editor e(f, std::nullopt);
    e->setInputText(QStringLiteral("Late"));
    e->timing().selectSlot(60);
    e->saveTask();
    QVERIFY(f.store->tasks().isEmpty());
    QVERIFY(e.events.isEmpty());
    QCOMPARE(e.closes, 0);
    // With the last slot it goes through.
    e->timing().selectSlot(3);
    e->saveTask();
    QCOMPARE(f.store->tasks().first().startTime, std::optional(at(23, 45)));
}

void EditorSaveTest::updateKeepsStoredFields()
{
    Task stored = linkedTask(QStringLiteral("Review"), at(11, 0), at(12, 0), true, true, true);
    stored.isCompleted = true;
    stored.notes = QStringLiteral("notes");
    stored.listID = QUuid::createUuid();
    stored.transcript = QStringLiteral("transcript");
    stored.delegationLog = QStringLiteral("log");
    stored.sourceTemplateID = QUuid::createUuid();
    stored.recurrenceSeedID = QUuid::createUuid();
    stored.jiraIssueKey = QStringLiteral("Q-1");
    stored.checklist = { ChecklistItem { QUuid::createUuid(), QStringLiteral("step"), true } };
    StoreFixture f({ stored });
    f.clock.setNow(at(10, 0));
    Editor e(f, stored);
    e->setInputText(QStringLiteral("Review, renamed"));
    e->setEmoji(QStringLiteral("🔥"));
    e->setSelectedColor(4);
    e->saveTask();

    Task expected = stored;
    expected.title = QStringLiteral("Review, renamed");
    expected.emoji = QStringLiteral("🔥");
    expected.colorIndex = 4;
    QCOMPARE(f.task(stored.id), expected);
    QCOMPARE(f.store->tasks().size(), 1);
    QCOMPARE(
        e.events, (QList<Event> { { "task_updated", props({ { "mode", "scheduled" }, { "duration_min", "60" } }) } }));
    QCOMPARE(e.closes, 1);
}

void EditorSaveTest::updateKeepsStoredTimesUntilTimingIsTouched_data()
{
    QTest::addColumn<QString>("touch");
    QTest::addColumn<std::optional<QDateTime>>("start");
    QTest::addColumn<std::optional<QDateTime>>("end");
    QTest::addColumn<qint64>("timeIndex");

    // Stored 14:00–15:00 with index 3, which today at 10:00 would be 10:45.
    QTest::newRow("title only") << "" << std::optional(at(14, 0)) << std::optional(at(15, 0)) << qint64(3);
    // Tapped at 10:00; the refresh at 10:01 keeps 10:45, now row 2.
    QTest::newRow("slot tapped") << "slot" << std::optional(at(10, 45)) << std::optional(at(11, 45)) << qint64(2);
    // Row 0 was 10:00, which the refresh drops: row 0 is 10:15.
    QTest::newRow("duration") << "duration" << std::optional(at(10, 15)) << std::optional(at(10, 45)) << qint64(0);
    QTest::newRow("day") << "day" << std::optional(at(0, 0, 1)) << std::optional(at(1, 0, 1)) << qint64(0);
    // A timer starts when it is saved.
    QTest::newRow("mode") << "mode" << std::optional(at(10, 1)) << std::optional(at(11, 1)) << qint64(0);
}

void EditorSaveTest::updateKeepsStoredTimesUntilTimingIsTouched()
{
    QFETCH(QString, touch);
    QFETCH(std::optional<QDateTime>, start);
    QFETCH(std::optional<QDateTime>, end);
    QFETCH(qint64, timeIndex);

    Task stored = linkedTask(QStringLiteral("Planning"), at(14, 0), at(15, 0), true, false, false);
    stored.timeIndex = 3;
    stored.durationIndex = 2;
    StoreFixture f({ stored });
    f.clock.setNow(at(10, 0));
    Editor e(f, stored);
    e->setInputText(QStringLiteral("Planning v2"));
    if (touch == QLatin1String("slot"))
        e->timing().selectSlot(3);
    else if (touch == QLatin1String("duration"))
        e->timing().selectDuration(1);
    else if (touch == QLatin1String("day"))
        e->timing().selectDay(1);
    else if (touch == QLatin1String("mode"))
        e->timing().selectMode(true);
    // Only a refresh later: still not the user's choice.
    f.clock.advanceSecs(60);
    f.log.clear();
    e->saveTask();

    const Task& t = f.task(stored.id);
    QCOMPARE(t.title, QStringLiteral("Planning v2"));
    QCOMPARE(t.startTime, start);
    QCOMPARE(t.endTime, end);
    QCOMPARE(t.timeIndex, timeIndex);
    // Nothing to tell the thread when the times stay.
    QCOMPARE(f.slack.updates.isEmpty(), touch.isEmpty());
}

void EditorSaveTest::rescheduledLinkedTaskPostsBeforeTheRewrite()
{
    const Task stored = linkedTask(QStringLiteral("Sync"), at(14, 0), at(15, 0), true, false, true);
    StoreFixture f({ stored });
    f.clock.setNow(at(10, 0));
    Editor e(f, stored);
    e->timing().selectSlot(4); // 11:00–12:00
    e->saveTask();

    QCOMPARE(f.log,
        (QStringList {
            "slack.update", "discord.update", "store", "notion.time", "save", "event task_updated", "close" }));
    QCOMPARE(f.slack.updates.size(), 1);
    QCOMPARE(f.slack.updates.first().id, stored.id);
    QVERIFY(f.slack.updates.first().lines.first().startsWith(QStringLiteral("Rescheduled to *")));
    // Discord gets the same lines and ignores a task it is not linked to.
    QCOMPARE(f.discord.updates.first().lines, f.slack.updates.first().lines);
    // The page is written once the store holds the new time.
    QCOMPARE(f.notion.timesSeen.size(), 1);
    QCOMPARE(f.notion.timesSeen.first().first, std::optional(at(11, 0)));
    QCOMPARE(f.notion.timesSeen.first().second, std::optional(at(12, 0)));
}

void EditorSaveTest::notionOnlyTaskGetsItsNewTime()
{
    const Task stored = linkedTask(QStringLiteral("Notion page"), at(14, 0), at(15, 0), false, false, true);
    StoreFixture f({ stored });
    f.clock.setNow(at(10, 0));
    Editor e(f, stored);
    e->timing().selectSlot(0);
    e->saveTask();
    QVERIFY(f.slack.updates.isEmpty() && f.discord.updates.isEmpty());
    QCOMPARE(f.notion.timeWrites, QList<QUuid> { stored.id });
    QCOMPARE(f.notion.timesSeen.first().first, std::optional(at(10, 0)));

    // A title change alone leaves the page alone.
    StoreFixture g({ stored });
    Editor rename(g, stored);
    rename->setInputText(QStringLiteral("Renamed"));
    rename->saveTask();
    QVERIFY(g.notion.timeWrites.isEmpty());
}

void EditorSaveTest::updateTimerTaskRestartsOnlyWhenRetimed()
{
    Task stored = makeTask(QStringLiteral("Timer"), at(9, 0), at(9, 30));
    stored.isTimerTask = true;
    stored.durationIndex = 1;
    StoreFixture f({ stored });
    f.clock.setNow(at(9, 10, 0, 5));
    {
        Editor e(f, stored);
        e->setInputText(QStringLiteral("Timer renamed"));
        e->saveTask();
        QCOMPARE(f.task(stored.id).startTime, std::optional(at(9, 0)));
        QCOMPARE(f.task(stored.id).endTime, std::optional(at(9, 30)));
        QCOMPARE(e.events.first().properties, props({ { "mode", "timer" }, { "duration_min", "30" } }));
    }
    Editor e(f, f.task(stored.id));
    e->timing().selectDuration(2);
    e->saveTask();
    QCOMPARE(f.task(stored.id).startTime, std::optional(at(9, 10, 0, 5)));
    QCOMPARE(f.task(stored.id).endTime, std::optional(at(10, 10, 0, 5)));
    QCOMPARE(f.task(stored.id).timeIndex, 0);
    QCOMPARE(f.task(stored.id).durationIndex, 2);
}

void EditorSaveTest::updateRecurrence_data()
{
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("applied");
    QTest::newRow("scheduled, changed rule") << false << true << true;
    QTest::newRow("scheduled, same rule") << false << false << false;
    QTest::newRow("timer keeps the stored rule") << true << true << false;
}

void EditorSaveTest::updateRecurrence()
{
    QFETCH(bool, timer);
    QFETCH(bool, change);
    QFETCH(bool, applied);
    const RecurrenceRule daily { RecurrenceRule::Frequency::daily, 1, {}, std::nullopt };
    const RecurrenceRule weekly { RecurrenceRule::Frequency::weekly, 2, { 1, 3 }, std::nullopt };
    Task stored = makeTask(QStringLiteral("Gym"), at(18, 0), at(19, 0));
    stored.recurrence = daily;
    stored.isTimerTask = timer;
    StoreFixture f({ stored });
    f.clock.setNow(at(10, 0));
    Editor e(f, stored);
    if (change)
        e->setRecurrence(weekly);
    QSignalSpy published(f.store.get(), &TaskManager::tasksChanged);
    e->saveTask();
    QCOMPARE(f.task(stored.id).recurrence, applied ? weekly : daily);
    // The rewrite leaves the task as it was and publishes nothing; applying a
    // rule is one batch, published once.
    QCOMPARE(published.count(), applied ? 1 : 0);
}

void EditorSaveTest::updateDeadlineComparesWithTheOpening()
{
    Task stored = makeTask(QStringLiteral("Report"), at(14, 0), at(15, 0));
    stored.deadline = at(17, 0, 3);
    {
        StoreFixture f({ stored });
        Editor e(f, stored);
        e->setDeadline(std::nullopt);
        e->saveTask();
        QCOMPARE(f.task(stored.id).deadline, std::nullopt);
    }
    {
        // Left as it opened: a deadline stored meanwhile stays.
        StoreFixture f({ stored });
        Editor e(f, stored);
        f.store->setDeadline(stored.id, at(9, 0, 4));
        e->saveTask();
        QCOMPARE(f.task(stored.id).deadline, std::optional(at(9, 0, 4)));
    }
}

void EditorSaveTest::updateOfATaskDeletedMeanwhile()
{
    const Task stored = linkedTask(QStringLiteral("Gone"), at(14, 0), at(15, 0), true, true, true);
    StoreFixture f({ stored });
    Editor e(f, stored);
    f.store->deleteTasks({ stored.id });
    f.log.clear();
    e->timing().selectSlot(1);
    e->setDeadline(at(9, 0, 1));
    e->saveTask();
    QVERIFY(f.store->tasks().isEmpty());
    QVERIFY(f.slack.updates.isEmpty() && f.notion.timeWrites.isEmpty());
    QCOMPARE(f.log, (QStringList { "event task_updated", "close" }));
}

void EditorSaveTest::outOfPaletteColourIsKept()
{
    Task stored = makeTask(QStringLiteral("Odd colour"), at(14, 0), at(15, 0));
    stored.colorIndex = 9;
    StoreFixture f({ stored });
    Editor e(f, stored);
    e->setInputText(QStringLiteral("Still odd"));
    e->saveTask();
    QCOMPARE(f.task(stored.id).colorIndex, 9);
}

void EditorSaveTest::deleteRemovesEverything()
{
    const Task keep = makeTask(QStringLiteral("Keep"), at(9, 0), at(10, 0));
    const Task stored = makeTask(QStringLiteral("Delete me"), at(14, 0), at(15, 0));
    StoreFixture f({ keep, stored });
    Editor e(f, stored);
    e->deleteTask();
    QCOMPARE(f.log, (QStringList { "event task_deleted", "attachments.remove", "store", "save", "push", "close" }));
    QCOMPARE(e.events, (QList<Event> { { "task_deleted", {} } }));
    QCOMPARE(f.attachments.removed, QList<QUuid> { stored.id });
    QCOMPARE(f.store->tasks().size(), 1);
    QCOMPARE(f.store->tasks().first().id, keep.id);
    QCOMPARE(f.pushed(CkPendingRecordZoneChange::Kind::DeleteRecord), QSet<QUuid> { stored.id });
}

void EditorSaveTest::deleteWithoutTaskOnlyCloses()
{
    StoreFixture f;
    Editor e(f, std::nullopt);
    e->deleteTask();
    QCOMPARE(f.log, QStringList { "close" });
}

void EditorSaveTest::moveUsesTheEditorsDuration()
{
    const Task stored = linkedTask(QStringLiteral("Move me"), at(14, 0), at(14, 30), true, false, false);
    StoreFixture f({ stored });
    Editor e(f, stored);
    e->setInputText(QStringLiteral("Not saved by a move"));
    e->timing().selectDuration(2);
    e->commitMove(at(16, 0, 1));
    const Task& t = f.task(stored.id);
    QCOMPARE(t.startTime, std::optional(at(16, 0, 1)));
    QCOMPARE(t.endTime, std::optional(at(16, 30, 1)));
    QCOMPARE(t.title, QStringLiteral("Move me"));
    QCOMPARE(e.events, (QList<Event> { { "task_moved", props({ { "duration_min", "60" } }) } }));
    QCOMPARE(f.log.first(), QStringLiteral("event task_moved"));
    QVERIFY(f.log.contains(QStringLiteral("slack.update")));
    QCOMPARE(f.log.last(), QStringLiteral("close"));
}

void EditorSaveTest::closeSavesNothingAndOnlyOnce()
{
    const Task stored = makeTask(QStringLiteral("Untouched"), at(14, 0), at(15, 0));
    StoreFixture f({ stored });
    Editor e(f, stored);
    e->setInputText(QStringLiteral("Changed"));
    e->close();
    QCOMPARE(f.task(stored.id).title, QStringLiteral("Untouched"));
    // Once closing, a late press of a button does nothing.
    e->saveTask();
    e->deleteTask();
    e->close();
    QCOMPARE(f.log, QStringList { "close" });
    QCOMPARE(f.store->tasks().size(), 1);
}

QTEST_MAIN(EditorSaveTest)
#include "tst_editor_save.moc"
