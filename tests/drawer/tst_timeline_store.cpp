// The timeline's complete and delete sequences against a real task store
// with recording neighbours: the usage event comes first, then the store's
// own steps in their order.

#include "TimelineFixture.h"
#include "analytics/AnalyticsCollector.h"

// Runs StoreTimelineActions on a real store and checks what reaches the store's neighbours and in
// what order. Each test fills a StoreFixture, builds the actions with a callback for usage events,
// performs an operation and reads the results back. Where order matters, the callback writes into
// the same log as the neighbours, so one list holds the whole sequence. The expected end times
// rest on the fixture's clock standing at 10:00.
class TimelineStoreTest : public QObject {
    Q_OBJECT
private slots:
    void completeRecordsBeforeTheStoreChanges();
    void deleteSequence();
    void deleteOfAGoneTaskStillQueuesItsDeletion();
    void forwardedOperations_data();
    void forwardedOperations();
    void dropExchangesTimesOnce();
    void usageEventsReachTheCollector();
};

void TimelineStoreTest::completeRecordsBeforeTheStoreChanges()
{
    const Task t = makeTask(QStringLiteral("Write"), at(9, 0), at(11, 0));
    StoreFixture f({ t });
    // Starts as true so that the test also fails if the callback is never called.
    bool completedWhenTracked = true;
    // The callback looks the task up at the moment of the event. Finding it not yet completed is
    // the proof that recording comes first.
    StoreTimelineActions actions(*f.store, [&](const QString& event) {
        f.log << QStringLiteral("track ") + event;
        completedWhenTracked = f.task(t.id).isCompleted;
    });
    actions.completeTask(t.id);
    QVERIFY(!completedWhenTracked);
    QVERIFY(f.task(t.id).isCompleted);
    QCOMPARE(f.task(t.id).endTime, std::optional<QDateTime>(at(10, 0)));
    QCOMPARE(f.log.first(), QStringLiteral("track task_completed"));
    QCOMPARE(f.log.count(QStringLiteral("track task_completed")), 1);
    // An index above zero covers two things: the store did publish a change, as a missing entry
    // would give -1, and it did so after the event.
    QVERIFY(f.log.indexOf(QStringLiteral("store")) > 0);
}

void TimelineStoreTest::deleteSequence()
{
    const Task keep1 = makeTask(QStringLiteral("Keep 1"), at(8, 0), at(9, 0));
    const Task gone = makeTask(QStringLiteral("Gone"), at(9, 0), at(10, 0));
    const Task keep2 = makeTask(QStringLiteral("Keep 2"), at(11, 0), at(12, 0));
    StoreFixture f({ keep1, gone, keep2 });
    StoreTimelineActions actions(*f.store, [&](const QString& event) { f.log << QStringLiteral("track ") + event; });
    // Drops what the set-up may have logged, so that position 0 is the first step of the deletion.
    f.log.clear();
    actions.deleteTask(gone.id);

    // Recorded first, attachments before the removal is published, the save
    // before the cloud deletion goes out.
    QCOMPARE(f.log.mid(0, 4), (QStringList { "track task_deleted", "attachments.remove", "store", "save" }));
    QCOMPARE(f.attachments.removed, QList<QUuid> { gone.id });
    QCOMPARE(f.store->tasks().size(), 2);
    QCOMPARE(f.store->tasks().at(0).id, keep1.id);
    QCOMPARE(f.store->tasks().at(1).id, keep2.id);
    f.verifyOneSaveAndOneFlush({}, { gone.id });
}

void TimelineStoreTest::deleteOfAGoneTaskStillQueuesItsDeletion()
{
    const Task other = makeTask(QStringLiteral("Other"), at(9, 0), at(10, 0));
    StoreFixture f({ other });
    QStringList events;
    StoreTimelineActions actions(*f.store, [&](const QString& event) { events << event; });
    const QUuid unknown = QUuid::createUuid();
    // The id was never in the store, so removal finds nothing, yet the event, the attachments and
    // the cloud record are handled as for a known task.
    actions.deleteTask(unknown);
    QCOMPARE(events, QStringList { QStringLiteral("task_deleted") });
    QCOMPARE(f.store->tasks().size(), 1);
    QCOMPARE(f.attachments.removed, QList<QUuid> { unknown });
    // Its files and its cloud record go; the list is as it was, so nothing is saved.
    QVERIFY(f.bridge.pendingChanges().isEmpty());
    QCOMPARE(f.pushed(CkPendingRecordZoneChange::Kind::DeleteRecord), QSet<QUuid> { unknown });
    QVERIFY(!f.log.contains(QStringLiteral("save")));
    QVERIFY(!f.log.contains(QStringLiteral("store")));
    f.settle();
    // Counted after settling, so a save that came late would be noticed too.
    QCOMPARE(f.saved->count(), 0);
}

// The two ways to add 15 minutes start from different points: extendTask counts from now, 10:00 to
// 10:15, while snoozeTask counts from the block's end, 10:30 to 10:45.
void TimelineStoreTest::forwardedOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("completed");
    // A timer block 09:30 to 10:30, the clock at 10:00.
    QTest::newRow("menu snooze: end = now + minutes") << "extend" << at(10, 15) << false;
    QTest::newRow("strip chip: end moves later") << "snooze" << at(10, 45) << false;
    QTest::newRow("finish: ends now, done") << "finish" << at(10, 0) << true;
}

void TimelineStoreTest::forwardedOperations()
{
    QFETCH(QString, operation);
    QFETCH(QDateTime, end);
    QFETCH(bool, completed);
    Task t = makeTask(QStringLiteral("Timer"), at(9, 30), at(10, 30));
    t.isTimerTask = true;
    StoreFixture f({ t });
    QStringList events;
    StoreTimelineActions actions(*f.store, [&](const QString& event) { events << event; });
    if (operation == QLatin1String("extend"))
        actions.extendTask(t.id, 15);
    else if (operation == QLatin1String("snooze"))
        actions.snoozeTask(t.id, 15);
    else
        actions.finishTaskNow(t.id);
    QCOMPARE(f.task(t.id).endTime, std::optional<QDateTime>(end));
    QCOMPARE(f.task(t.id).isCompleted, completed);
    QVERIFY(events.isEmpty()); // only completion and deletion are recorded here
}

void TimelineStoreTest::dropExchangesTimesOnce()
{
    const Task a = makeTask(QStringLiteral("A"), at(9, 0), at(9, 30));
    const Task b = makeTask(QStringLiteral("B"), at(14, 0), at(15, 0));
    StoreFixture f({ a, b });
    // The callback is an empty function here; moving a task has no event to report.
    StoreTimelineActions actions(*f.store, {});
    actions.moveTaskOnto(a, b);
    // The whole interval changes hands, not just the start: A was half an hour long and now has
    // B's full hour.
    QCOMPARE(f.task(a.id).startTime, std::optional<QDateTime>(at(14, 0)));
    QCOMPARE(f.task(a.id).endTime, std::optional<QDateTime>(at(15, 0)));
    QCOMPARE(f.task(b.id).startTime, std::optional<QDateTime>(at(9, 0)));
    // Both tasks change, but in one step: a single save and a single flush carry the two ids.
    f.verifyOneSaveAndOneFlush({ a.id, b.id }, {});
}

void TimelineStoreTest::usageEventsReachTheCollector()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("d.json")));
    ManualClock clock;
    AnalyticsCollector collector(defaults, clock);
    const Task t = makeTask(QStringLiteral("Write"), at(9, 0), at(11, 0));
    StoreFixture f({ t });
    StoreTimelineActions actions(*f.store, [&](const QString& event) { collector.track(event); });
    actions.completeTask(t.id);
    // The task is already completed, and its deletion is still recorded as an event of its own,
    // after the first.
    actions.deleteTask(t.id);
    const QList<AnalyticsCollector::PendingEvent> pending = collector.pendingEvents();
    QCOMPARE(pending.size(), 2);
    QCOMPARE(pending.at(0).name, QStringLiteral("task_completed"));
    QCOMPARE(pending.at(1).name, QStringLiteral("task_deleted"));
    // Only the name is passed on, so nothing about the task itself ends up in the event.
    QVERIFY(pending.at(0).properties.isEmpty());
}

QTEST_MAIN(TimelineStoreTest)
#include "tst_timeline_store.moc"
