// The task store's recurring occurrences: the start gate, the materializer,
// the schedule map in both stores, and rule changes. Runs in Europe/Berlin.

#include "RecurrenceFixture.h"
#include "platform/JsonCoding.h"

#include <QTest>
#include <QTimeZone>

namespace {

// The same key names the schedule map in the local defaults and in the cloud key-value store, so
// one constant serves both.
const QString kMapKey = QString::fromLatin1(TaskRecurrence::recurrenceScheduledKey);
// The usual "today" of these cases. The materializer fills today and the 41 days after it, so from
// here the window ends on 12 April.
const QDateTime kMonday(QDate(2026, 3, 2), QTime(9, 0));

RecurrenceRule daily(qint64 interval = 1)
{
    RecurrenceRule r;
    r.frequency = RecurrenceRule::Frequency::daily;
    r.interval = interval;
    return r;
}

// Fills far more fields than a seed needs, with values unlike the defaults, so that a field
// wrongly copied to an occurrence, or one wrongly left out, shows up in a comparison.
Task seedAt(const QDateTime& start, const QDateTime& end, std::optional<RecurrenceRule> rule = daily())
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = QStringLiteral("Standup");
    t.emoji = QStringLiteral("🗣");
    t.colorIndex = 2;
    t.durationIndex = 1;
    t.timeIndex = 3;
    t.isTimerTask = true;
    t.notes = QStringLiteral("seed notes");
    t.listID = QUuid::createUuid();
    t.checklist = { ChecklistItem { QUuid::createUuid(), QStringLiteral("step"), false } };
    t.createdAt = start.addDays(-1);
    t.startTime = start;
    t.endTime = end;
    t.recurrence = rule;
    return t;
}

// The common half-hour seed. 1800 seconds is the length that the clock change case expects back.
Task seedAt(const QDateTime& start, std::optional<RecurrenceRule> rule = daily())
{
    return seedAt(start, start.addSecs(1800), rule);
}

// Keeps the store's list order. Callers rely on it when they pick occurrences by index, since the
// materializer appends them by ascending day.
QList<Task> occurrencesOf(const TaskManager& store, const QUuid& seed)
{
    QList<Task> out;
    for (const Task& t : store.tasks())
        if (t.recurrenceSeedID == seed)
            out.append(t);
    return out;
}

// Dereferences the start unchecked, so it must only be given tasks that have one, as occurrences
// do.
QList<QDate> datesOf(const QList<Task>& tasks)
{
    QList<QDate> out;
    for (const Task& t : tasks)
        out.append(t.startTime->date());
    return out;
}

// Builds one entry name of the schedule map: the seed's id as text, a colon and the occurrence's
// calendar date. The text form has to match the one the materializer writes, or the lookups below
// would miss.
QString key(const QUuid& seed, QDate day)
{
    return json::uuidText(seed) + QLatin1Char(':') + day.toString(QStringLiteral("yyyy-MM-dd"));
}

// The id leads each key, so a prefix test picks out one seed. A QVariantMap is sorted by key and
// the dates are written year first, so the result is in date order.
QStringList keysOf(const QVariantMap& map, const QUuid& seed)
{
    QStringList out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (it.key().startsWith(json::uuidText(seed)))
            out.append(it.key());
    return out;
}

// Removes a task from the stored list and reopens the store, as if the user
// had deleted it before the last quit.
void deleteStoredTask(StoreFixture& f, const QUuid& id)
{
    // The pending save is written first; otherwise the stored list could lack the occurrences just
    // made.
    f.tasks->saveNow();
    bool ok = false;
    QList<Task> stored = Task::listFromJson(f.defaults->data(QString::fromLatin1(TaskManager::localTasksKey)), &ok);
    // In a helper QVERIFY and QCOMPARE return only from the helper. The calling test runs on,
    // though it is already marked as failed.
    QVERIFY(ok);
    QCOMPARE(stored.removeIf([&](const Task& t) { return t.id == id; }), 1);
    f.defaults->set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson(stored));
    f.saved.reset();
    // The store must be gone before it is opened again, so that the new one starts from the edited
    // list. The defaults stay open, and with them the schedule map that remembers the removed day.
    f.tasks.reset();
    f.openStore();
}

} // namespace

// Most cases fix the clock, add a seed and let addTask trigger the materializer, then compare the
// occurrences with the schedule map. A day is handled once its key is in that map, whether or not
// the occurrence still exists, and the map is kept in both the local defaults and the cloud store.
// The first group covers the gate that holds runs back while sync starts, the later ones the map
// itself and the rebuild after a rule change. Timers run on the fixture's clock, so time passes
// only when a case moves it.
class TestTaskRecurrence : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Several cases depend on the clocks going forward on 29 March 2026, so another zone would
        // give other times and counts.
        QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("Europe/Berlin"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // --- Start gate ---

    void gateWithSyncOnHoldsRequestsForEightSeconds()
    {
        // With sync on, the gate starts closed: making occurrences before the cloud's tasks and
        // map are known could duplicate days that another machine has handled.
        StoreFixture f(StoreFixture::Sync::OnWithoutEngine, kMonday);
        QSignalSpy mapWrites(f.defaults.get(), &Defaults::changed);
        QVERIFY(!f.recurrence->readyToMaterialize());
        const Task seed = seedAt(kMonday);
        // Adding the seed is the first held request and the explicit call the second, which makes
        // the single run checked below meaningful.
        f.tasks->addTask(seed);
        f.recurrence->materializeRecurrences();
        QVERIFY(f.recurrence->materializeDeferred());
        QVERIFY(occurrencesOf(*f.tasks, seed.id).isEmpty());

        // One millisecond short of the delay the gate is still closed, and the next one opens it,
        // so the limit is exact.
        f.clock.advance(TaskRecurrence::materializeGateDelayMs - 1);
        QVERIFY(!f.recurrence->readyToMaterialize());
        f.clock.advance(1);
        QVERIFY(f.recurrence->readyToMaterialize());
        QVERIFY(!f.recurrence->materializeDeferred());
        // The seed itself stands for today, so the occurrences cover 3 March to 12 April: 29 days
        // in March and 12 in April.
        QCOMPARE(occurrencesOf(*f.tasks, seed.id).size(), 41);
        // However many requests were held, one run happened.
        int writes = 0;
        for (const auto& args : mapWrites)
            writes += args.at(0).toString() == kMapKey;
        // A run writes the map once, so counting the writes to that key counts the runs.
        QCOMPARE(writes, 1);
    }

    void gateOpensWhenTheEngineStartEnds()
    {
        StoreFixture f(StoreFixture::Sync::OnWithoutEngine, kMonday);
        const Task seed = seedAt(kMonday);
        f.tasks->addTask(seed);
        // The end of the start, not its success, opens the gate. It is reported through the event
        // loop, hence the waiting check that follows; the fixture's clock is not moved.
        f.cloud->start({});
        QTRY_VERIFY(f.recurrence->readyToMaterialize());
        QCOMPARE(occurrencesOf(*f.tasks, seed.id).size(), 41);
        QCOMPARE(f.clock.pendingCount(), 1); // only the debounced save; the 8 s call is gone
        // Passing the original deadline shows that the cancelled call does not bring a second run.
        f.clock.advance(TaskRecurrence::materializeGateDelayMs);
        QCOMPARE(occurrencesOf(*f.tasks, seed.id).size(), 41);
    }

    void gateOpenAtOnceWithSyncOff()
    {
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        QVERIFY(f.recurrence->readyToMaterialize());
        // With sync off there is nothing to wait for, so not even a delayed opening is scheduled.
        QCOMPARE(f.clock.pendingCount(), 0);
        const Task seed = seedAt(kMonday);
        f.tasks->addTask(seed);
        QCOMPARE(occurrencesOf(*f.tasks, seed.id).size(), 41);
    }

    void gateOpenedWithNothingPendingMakesNothing()
    {
        StoreFixture f(StoreFixture::Sync::OnWithoutEngine, kMonday);
        QSignalSpy changes(f.defaults.get(), &Defaults::changed);
        f.recurrence->openMaterializeGate();
        // The delayed call and the end of the engine start can both ask for the gate to open, so a
        // second opening must have no effect.
        f.recurrence->openMaterializeGate();
        QVERIFY(f.recurrence->readyToMaterialize());
        // A run would write the map even without any seed, so no change at all means that no run
        // took place.
        QCOMPARE(changes.count(), 0);
    }

    // --- Materializing ---

    void occurrenceCopiesTheSeedAndNothingElse()
    {
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        // Start and end both carry 45 seconds. Occurrences are placed on the whole minute, 09:30
        // to 10:15, and the length of 45 minutes survives.
        const Task seed
            = seedAt(QDateTime(QDate(2026, 3, 2), QTime(9, 30, 45)), QDateTime(QDate(2026, 3, 2), QTime(10, 15, 45)));
        // Moves now to 09:01, so that the creation time of an occurrence cannot be confused with
        // the start of the test.
        f.clock.advanceSecs(60);
        f.tasks->addTask(seed);
        const QList<Task> made = occurrencesOf(*f.tasks, seed.id);
        QCOMPARE(made.size(), 41);
        const Task& t = made.first();
        QCOMPARE(*t.startTime, QDateTime(QDate(2026, 3, 3), QTime(9, 30)));
        QCOMPARE(*t.endTime, QDateTime(QDate(2026, 3, 3), QTime(10, 15)));
        QCOMPARE(t.title, seed.title);
        QCOMPARE(t.emoji, seed.emoji);
        QCOMPARE(t.colorIndex, seed.colorIndex);
        QCOMPARE(t.durationIndex, seed.durationIndex);
        // The seed has 3 here. This index is reset, while the colour and duration indexes are
        // copied.
        QCOMPARE(t.timeIndex, 0);
        QCOMPARE(t.createdAt, f.clock.now());
        QVERIFY(!t.isTimerTask && !t.isCompleted);
        // An occurrence must not carry the rule, or it would become a seed in its own right and
        // multiply.
        QVERIFY(!t.recurrence && !t.notes && !t.listID && !t.sourceTemplateID);
        QVERIFY(t.checklist.isEmpty());
        QVERIFY(t.id != seed.id && made.at(1).id != t.id);
    }

    void dailySeedOfTodayIsIdempotent()
    {
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        const Task seed = seedAt(kMonday);
        f.tasks->addTask(seed);
        const QList<QDate> days = datesOf(occurrencesOf(*f.tasks, seed.id));
        QCOMPARE(days.size(), 41);
        QCOMPARE(days.first(), QDate(2026, 3, 3));
        QCOMPARE(days.last(), QDate(2026, 4, 12));
        QCOMPARE(keysOf(f.defaults->map(kMapKey), seed.id).size(), 41);

        const QList<Task> before = f.tasks->tasks();
        const QVariantMap map = f.defaults->map(kMapKey);
        QSignalSpy cloudWrites(f.kv.get(), &CloudKeyValueStore::changedLocally);
        // Every day of the window now has a key, so a second run finds nothing to make. The lists
        // are compared whole, ids included, so replacing occurrences by equal ones would fail too.
        f.recurrence->materializeRecurrences();
        QCOMPARE(f.tasks->tasks(), before);
        QCOMPARE(f.defaults->map(kMapKey), map);
        QCOMPARE(cloudWrites.count(), 1); // the map, written again
    }

    void lateDayStartBeforeItBegins()
    {
        // 02:00 with the day starting at 04:00 still belongs to 9 March.
        StoreFixture f(StoreFixture::Sync::Off, QDateTime(QDate(2026, 3, 10), QTime(2, 0)), 240);
        // The seed began the day before, so today needs an occurrence of its own. That gives 42,
        // one more than for a seed that starts today.
        const Task seed = seedAt(QDateTime(QDate(2026, 3, 8), QTime(10, 0)));
        const Task early = seedAt(QDateTime(QDate(2026, 3, 8), QTime(3, 0)));
        f.tasks->addTask(seed);
        f.tasks->addTask(early);
        const QList<QDate> days = datesOf(occurrencesOf(*f.tasks, seed.id));
        QCOMPARE(days.size(), 42);
        QCOMPARE(days.first(), QDate(2026, 3, 9));
        // The window is counted from the logical day: 9 March plus 41 days is 19 April, not the
        // 20th that the calendar date would give.
        QCOMPARE(days.last(), QDate(2026, 4, 19));
        // The clocks go forward on 29 March, shifting that day's start to 05:00.
        QVERIFY(days.contains(QDate(2026, 3, 28)) && days.contains(QDate(2026, 3, 29)));
        // An occurrence keeps its candidate's calendar date, even before the day start.
        const QList<Task> earlyDays = occurrencesOf(*f.tasks, early.id);
        QCOMPARE(earlyDays.size(), 42);
        QCOMPARE(*earlyDays.first().startTime, QDateTime(QDate(2026, 3, 9), QTime(3, 0)));
        QVERIFY(f.defaults->map(kMapKey).contains(key(seed.id, QDate(2026, 3, 9))));
    }

    void deletedOccurrenceStaysDeleted()
    {
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        const Task seed = seedAt(kMonday);
        f.tasks->addTask(seed);
        // Index 4 is 7 March, as the list begins on 3 March.
        const Task victim = occurrencesOf(*f.tasks, seed.id).at(4);
        deleteStoredTask(f, victim.id);
        f.recurrence->materializeRecurrences();
        const QList<QDate> days = datesOf(occurrencesOf(*f.tasks, seed.id));
        // The key of 7 March outlives the occurrence, and that alone keeps the next run from
        // making the day again.
        QCOMPARE(days.size(), 40);
        QVERIFY(!days.contains(victim.startTime->date()));
    }

    void existingOccurrenceWithoutKeyIsRecordedNotDuplicated()
    {
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        Task seed = seedAt(kMonday);
        // The existing occurrence is at 14:00, not at the seed's 09:00, because a match goes by
        // seed and date and ignores the time.
        Task synced = seedAt(QDateTime(QDate(2026, 3, 3), QTime(14, 0)), std::nullopt);
        synced.recurrenceSeedID = seed.id;
        // The occurrence has to be in the store before the seed, since adding the seed already
        // starts the run that must find it.
        f.tasks->addTask(synced);
        f.tasks->addTask(seed);
        const QList<Task> onTuesday = [&] {
            QList<Task> out;
            for (const Task& t : occurrencesOf(*f.tasks, seed.id))
                if (t.startTime->date() == QDate(2026, 3, 3))
                    out.append(t);
            return out;
        }();
        QCOMPARE(onTuesday.size(), 1);
        QCOMPARE(onTuesday.first().id, synced.id);
        QVERIFY(f.defaults->map(kMapKey).contains(key(seed.id, QDate(2026, 3, 3))));
        // The existing occurrence is one of the 41, so the run made only 40.
        QCOMPARE(occurrencesOf(*f.tasks, seed.id).size(), 41);
    }

    void endDates_data()
    {
        QTest::addColumn<QDateTime>("endDate");
        QTest::addColumn<QDate>("lastDay");
        QTest::addColumn<int>("count");
        // The limit is compared with the start of each day, not with the occurrence's own time. An
        // end at midnight on 10 March therefore still admits 09:00 that day: 2 to 10 March, 9
        // days.
        QTest::newRow("a day's start instant counts")
            << QDateTime(QDate(2026, 3, 10), QTime(0, 0)) << QDate(2026, 3, 10) << 9;
        QTest::newRow("a second before a day start")
            << QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59)) << QDate(2026, 3, 9) << 8;
        // The rule would match 24 to 27 February, but days before today are not filled in
        // afterwards.
        QTest::newRow("before today") << QDateTime(QDate(2026, 2, 27), QTime(12, 0)) << QDate() << 0;
    }
    void endDates()
    {
        QFETCH(QDateTime, endDate);
        QFETCH(QDate, lastDay);
        QFETCH(int, count);
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        RecurrenceRule rule = daily();
        rule.endDate = endDate;
        // The seed starts a week back so that today counts as an occurrence and not as the seed's
        // own day.
        const Task seed = seedAt(kMonday.addDays(-7), rule);
        f.tasks->addTask(seed);
        const QList<QDate> days = datesOf(occurrencesOf(*f.tasks, seed.id));
        QCOMPARE(days.size(), count);
        if (count)
            QCOMPARE(days.last(), lastDay);
        // The map is written even when nothing was made.
        QCOMPARE(f.defaults->value(kMapKey).metaType().id(), QMetaType::QVariantMap);
    }

    void seedsThatMakeNothing_data()
    {
        QTest::addColumn<Task>("seed");
        Task noEnd = seedAt(kMonday);
        // Without both times the length is unknown, so no occurrence can be placed even though a
        // rule is set.
        noEnd.endTime.reset();
        Task noStart = seedAt(kMonday);
        noStart.startTime.reset();
        QTest::newRow("rule without end time") << noEnd;
        QTest::newRow("rule without start time") << noStart;
        QTest::newRow("no rule") << seedAt(kMonday, std::nullopt);
    }
    void seedsThatMakeNothing()
    {
        QFETCH(Task, seed);
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        f.tasks->addTask(seed);
        f.recurrence->materializeRecurrences();
        QCOMPARE(f.tasks->tasks().size(), 1);
        // No keys may be left either. They would mark the days as handled and block them once the
        // seed gets its missing time.
        QVERIFY(keysOf(f.defaults->map(kMapKey), seed.id).isEmpty());
    }

    void monthlyOn31stLeavesNoKeysForShortMonths()
    {
        StoreFixture f(StoreFixture::Sync::Off, QDateTime(QDate(2026, 3, 25), QTime(9, 0)));
        RecurrenceRule monthly;
        monthly.frequency = RecurrenceRule::Frequency::monthly;
        const Task seed = seedAt(QDateTime(QDate(2026, 1, 31), QTime(9, 0)), monthly);
        f.tasks->addTask(seed);
        // The window from 25 March reaches 5 May. April has no 31st, so the month is passed over
        // instead of using the 30th, and only 31 March remains.
        QCOMPARE(datesOf(occurrencesOf(*f.tasks, seed.id)), QList<QDate> { QDate(2026, 3, 31) });
        QCOMPARE(keysOf(f.defaults->map(kMapKey), seed.id), QStringList { key(seed.id, QDate(2026, 3, 31)) });
    }

    void negativeLengthIsKept()
    {
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        // The seed ends ten minutes before it starts. The difference is carried over as it is,
        // neither clamped to zero nor rejected.
        const Task seed = seedAt(kMonday, kMonday.addSecs(-600));
        f.tasks->addTask(seed);
        const Task t = occurrencesOf(*f.tasks, seed.id).first();
        QCOMPARE(t.startTime->secsTo(*t.endTime), -600);
    }

    void nonexistentWallTimeMovesPastTheGap()
    {
        StoreFixture f(StoreFixture::Sync::Off, QDateTime(QDate(2026, 3, 27), QTime(9, 0)));
        const Task seed = seedAt(QDateTime(QDate(2026, 3, 27), QTime(2, 30)));
        f.tasks->addTask(seed);
        const QList<Task> made = occurrencesOf(*f.tasks, seed.id);
        const auto it = std::find_if(
            made.cbegin(), made.cend(), [](const Task& t) { return t.startTime->date() == QDate(2026, 3, 29); });
        QVERIFY(it != made.cend());
        // On 29 March the clocks jump from 02:00 to 03:00, so 02:30 does not exist. The start
        // becomes the first moment after the gap, not 03:30, and the end follows 1800 seconds
        // later at 03:30.
        QCOMPARE(it->startTime->time(), QTime(3, 0));
        QCOMPARE(it->startTime->secsTo(*it->endTime), 1800);
    }

    void oneRunIsOneSaveAndOneCloudFlush()
    {
        StoreFixture f(StoreFixture::Sync::OnWithEngine, kMonday);
        // The gate is opened by hand before the seed is added, so the add runs the materializer at
        // once rather than holding the request.
        f.recurrence->openMaterializeGate();
        const Task seed = seedAt(kMonday);
        QSignalSpy published(f.tasks.get(), &TaskManager::tasksChanged);
        QSignalSpy added(f.tasks.get(), &TaskManager::tasksAdded);
        f.tasks->addTask(seed);
        // Everything reached the engine inside the run; nothing is left pending.
        QVERIFY(f.bridge->pendingChanges().isEmpty());
        // The seed and its 41 occurrences, one pending change each.
        QCOMPARE(f.enginePending().size(), 42);
        QCOMPARE(f.settleSaves(), 1);
        // A second round finds nothing, which shows that the run left no further save behind.
        QCOMPARE(f.settleSaves(), 0);
        // The seed, then its 41 occurrences in one publication.
        QCOMPARE(added.count(), 2);
        QCOMPARE(added.at(0).at(0).value<QList<QUuid>>(), QList<QUuid> { seed.id });
        const QList<QUuid> made = added.at(1).at(0).value<QList<QUuid>>();
        QCOMPARE(made.size(), 41);
        for (const QUuid& id : made)
            QCOMPARE(f.tasks->task(id)->recurrenceSeedID, std::optional<QUuid>(seed.id));
        // One publication for the seed and one for the whole batch. Publishing per occurrence
        // would give 42.
        QCOMPARE(published.count(), 2);
        QCOMPARE(published.last().at(0).value<QList<Task>>().size(), 42);
    }

    // --- Schedule map ---

    void mapIsMergedFromBothStores_data()
    {
        QTest::addColumn<QVariant>("local");
        QTest::addColumn<QVariant>("cloud");
        QTest::addColumn<QVariantMap>("expected");
        const QVariantMap a { { "A", "1" }, { "shared", "local" } };
        const QVariantMap b { { "B", "1" }, { "shared", "cloud" } };
        QTest::newRow("cloud wins a shared key")
            << QVariant(a) << QVariant(b) << QVariantMap { { "A", "1" }, { "B", "1" }, { "shared", "cloud" } };
        // A local value that is not a map is treated as empty. It neither stops the merge nor
        // survives it, since the run writes a proper map in its place.
        QTest::newRow("local of the wrong type") << QVariant(QStringLiteral("x")) << QVariant(b) << b;
        // The entry that is no text is not read, but the cloud map keeps it.
        QTest::newRow("cloud with a non-text value")
            << QVariant(a) << QVariant(QVariantMap { { "B", qint64(1) } }) << a;
        QTest::newRow("neither") << QVariant() << QVariant() << QVariantMap();
    }
    void mapIsMergedFromBothStores()
    {
        QFETCH(QVariant, local);
        QFETCH(QVariant, cloud);
        QFETCH(QVariantMap, expected);
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        // An invalid variant stands for a store that never had the key, so nothing is set.
        if (local.isValid())
            f.defaults->set(kMapKey, local);
        if (cloud.isValid())
            f.kv->set(kMapKey, cloud);
        QHash<QString, QString> want;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            want.insert(it.key(), it.value().toString());
        QCOMPARE(f.recurrence->loadRecurrenceScheduled(), want);

        // A run writes the merged map back to both, and the cache file soon after.
        f.recurrence->materializeRecurrences();
        // The local map holds only the merged text entries; entries of other types are kept in the
        // cloud map alone.
        QCOMPARE(f.defaults->map(kMapKey), expected);
        QVariantMap inCloud = expected;
        for (auto it = cloud.toMap().cbegin(); it != cloud.toMap().cend(); ++it)
            if (it.value().metaType().id() != QMetaType::QString)
                inCloud.insert(it.key(), it.value());
        QCOMPARE(f.kv->map(kMapKey), inCloud);
        QTRY_VERIFY(!f.kv->hasPendingWrite());
        // A second store opened on the same file proves that the map reached the disk and can be
        // read back with its value types.
        CloudKeyValueStore reread(f.dir.filePath(QStringLiteral("cloud-kv.json")), f.clock);
        QCOMPARE(reread.map(kMapKey), inCloud);
    }

    void dayHandledOnAnotherMachineIsSkipped()
    {
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        const Task seed = seedAt(kMonday);
        // Brings the key in as a change from elsewhere, before the seed is added, so the run
        // already sees that 5 March is handled.
        f.kv->applyExternal({ { kMapKey,
            CloudKeyValueStore::Entry { QVariantMap { { key(seed.id, QDate(2026, 3, 5)), "1" } }, f.clock.now() } } });
        f.tasks->addTask(seed);
        const QList<QDate> days = datesOf(occurrencesOf(*f.tasks, seed.id));
        // One day short of the usual 41. No occurrence exists for 5 March here; its key in the
        // cloud map is enough to skip it.
        QCOMPARE(days.size(), 40);
        QVERIFY(!days.contains(QDate(2026, 3, 5)));
    }

    void clearScheduledRemovesOnlyThatSeed()
    {
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        const QUuid seed = QUuid::createUuid();
        const QUuid other = QUuid::createUuid();
        // The seed has a different day in each store. Clearing only one store would let the next
        // merge bring the other key back.
        f.defaults->set(
            kMapKey, QVariantMap { { key(seed, QDate(2026, 1, 1)), "1" }, { key(other, QDate(2026, 1, 1)), "1" } });
        f.kv->set(kMapKey, QVariantMap { { key(seed, QDate(2026, 1, 2)), "1" } });
        f.recurrence->clearScheduled(seed);
        const QVariantMap left { { key(other, QDate(2026, 1, 1)), "1" } };
        QCOMPARE(f.defaults->map(kMapKey), left);
        // The other seed's key was only local. It is now in the cloud too, because the merged map
        // is written to both.
        QCOMPARE(f.kv->map(kMapKey), left);
    }

    // --- Rule changes ---

    void newRuleRebuildsUpcomingOccurrences()
    {
        // The store starts on Sunday 1 March and the clock moves to Monday later, which leaves one
        // occurrence in the past when the rule changes.
        StoreFixture f(StoreFixture::Sync::OnWithEngine, kMonday.addDays(-1));
        f.recurrence->openMaterializeGate();
        const Task seed = seedAt(kMonday.addDays(-7)); // Monday 23 February
        // Next Monday's occurrence, already done.
        Task done = seedAt(QDateTime(QDate(2026, 3, 9), QTime(9, 0)), std::nullopt);
        done.recurrenceSeedID = seed.id;
        done.isCompleted = true;
        f.tasks->addTask(done);
        f.tasks->addTask(seed);
        // 1 March to 11 April is 42 days, with the finished occurrence of 9 March taking the place
        // of a new one.
        QCOMPARE(occurrencesOf(*f.tasks, seed.id).size(), 42);
        // Index 0 is the finished occurrence, which was added first, so index 1 is the first one
        // the run made.
        const Task yesterday = occurrencesOf(*f.tasks, seed.id).at(1);
        QCOMPARE(yesterday.startTime->date(), QDate(2026, 3, 1));

        f.clock.setNow(kMonday);
        f.settleSaves();
        // Emptying the engine's queue leaves only what the rule change itself adds, so the
        // deletions can be compared exactly.
        f.cloud->engine()->removePendingRecordZoneChanges(f.enginePending());
        QVariantMap map = f.defaults->map(kMapKey);
        // An old key far outside the window, to show that changing the rule clears the seed's keys
        // of all dates and not just the upcoming ones.
        map.insert(key(seed.id, QDate(2025, 12, 1)), QStringLiteral("1"));
        f.defaults->set(kMapKey, map);
        QSet<QUuid> openUpcoming;
        for (const Task& t : occurrencesOf(*f.tasks, seed.id))
            if (!t.isCompleted && t.startTime->date() >= QDate(2026, 3, 2))
                openUpcoming.insert(t.id);
        // Of the 42, the past one of 1 March and the finished one of 9 March are not up for
        // removal.
        QCOMPARE(openUpcoming.size(), 40);

        const RecurrenceRule everyOther = daily(2);
        f.recurrence->setRecurrence(seed.id, everyOther);

        const QList<Task> after = occurrencesOf(*f.tasks, seed.id);
        QCOMPARE(f.tasks->task(yesterday.id)->startTime, yesterday.startTime);
        QVERIFY(f.tasks->task(done.id));
        // Only open occurrences from today on are removed, each with its attachments, and the
        // check below expects the same ids as deletions in the cloud.
        QCOMPARE(QSet<QUuid>(f.attachments.removed.cbegin(), f.attachments.removed.cend()), openUpcoming);
        QSet<QUuid> deleted;
        for (const auto& change : f.enginePending())
            if (change.kind == CkPendingRecordZoneChange::Kind::DeleteRecord)
                deleted.insert(QUuid::fromString(change.recordID.recordName));
        QCOMPARE(deleted, openUpcoming);

        // Every other day from 23 February: the odd days of March and the even
        // days of April up to the 12th, 9 March being done already.
        QList<QDate> made;
        for (const Task& t : after)
            if (t.id != yesterday.id && t.id != done.id)
                made.append(t.startTime->date());
        // The odd days from 3 to 31 March are 15, less the 9th makes 14, and the even days from 2
        // to 12 April add 6.
        QCOMPARE(made.size(), 20);
        QCOMPARE(made.first(), QDate(2026, 3, 3));
        QCOMPARE(made.last(), QDate(2026, 4, 12));
        QVERIFY(!made.contains(QDate(2026, 3, 9)));

        const QVariantMap keys = f.defaults->map(kMapKey);
        QVERIFY(!keys.contains(key(seed.id, QDate(2025, 12, 1))));
        // The occurrence of 1 March is still in the store, but its key went with the rest, and a
        // run does not look back before today.
        QVERIFY(!keys.contains(key(seed.id, QDate(2026, 3, 1))));
        QVERIFY(keys.contains(key(seed.id, QDate(2026, 3, 9))));
        // 20 keys for the new occurrences and one for 9 March, recorded again because the finished
        // occurrence was found on that day.
        QCOMPARE(keysOf(keys, seed.id).size(), 21);
        QCOMPARE(f.tasks->task(seed.id)->recurrence, std::optional<RecurrenceRule>(everyOther));
        QVERIFY(f.bridge->pendingChanges().isEmpty());
        // Removal, new rule and new occurrences all fall into one save.
        QCOMPARE(f.settleSaves(), 1);
    }

    void clearingTheRuleRemovesUpcomingOnly()
    {
        StoreFixture f(StoreFixture::Sync::Off, kMonday.addDays(-3));
        const Task seed = seedAt(kMonday.addDays(-3));
        f.tasks->addTask(seed);
        f.clock.setNow(kMonday);
        f.recurrence->setRecurrence(seed.id, std::nullopt);
        const QList<QDate> left = datesOf(occurrencesOf(*f.tasks, seed.id));
        // The occurrences of the weekend lie before today and stay as history; those from 2 March
        // on are gone.
        QCOMPARE(left, (QList<QDate> { QDate(2026, 2, 28), QDate(2026, 3, 1) }));
        QVERIFY(!f.tasks->task(seed.id)->recurrence);
        // With the rule removed the run makes nothing, so no key is written back after the
        // clearing, not even for the two that stay.
        QVERIFY(keysOf(f.defaults->map(kMapKey), seed.id).isEmpty());
        QCOMPARE(f.settleSaves(), 1);
    }

    void ruleOnAnOccurrence()
    {
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        const Task seed = seedAt(kMonday);
        f.tasks->addTask(seed);
        const QUuid occurrence = occurrencesOf(*f.tasks, seed.id).at(2).id;

        f.recurrence->setRecurrence(occurrence, std::nullopt);
        // An occurrence has no rule to clear, so the call must not cut its link to the seed.
        QCOMPARE(f.tasks->task(occurrence)->recurrenceSeedID, std::optional<QUuid>(seed.id));

        RecurrenceRule weekly;
        weekly.frequency = RecurrenceRule::Frequency::weekly;
        f.recurrence->setRecurrence(occurrence, weekly);
        // Giving it a rule turns the occurrence into a seed of its own. The old link has to go, or
        // it would count as both.
        QVERIFY(!f.tasks->task(occurrence)->recurrenceSeedID);
        // The occurrence is on 5 March, so weekly steps give 12, 19 and 26 March, then 2 and 9
        // April. The next, 16 April, is past the window.
        QCOMPARE(occurrencesOf(*f.tasks, occurrence).size(), 5);
    }

    void unknownIdChangesNothing()
    {
        StoreFixture f(StoreFixture::Sync::Off, kMonday);
        f.tasks->addTask(seedAt(kMonday));
        // The save of the added seed is completed first, so that a pending save afterwards could
        // only come from setRecurrence.
        f.settleSaves();
        QSignalSpy changes(f.defaults.get(), &Defaults::changed);
        f.recurrence->setRecurrence(QUuid::createUuid(), daily());
        QVERIFY(!f.tasks->isSavePending());
        QCOMPARE(changes.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTaskRecurrence)
#include "tst_taskrecurrence.moc"
