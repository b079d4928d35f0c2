// The template store: loading, migration and the built-in routine, cloud
// records, and routine scheduling into the task store. Runs in Europe/Berlin.

#include "RecurrenceFixture.h"
#include "model/Formatters.h"
#include "model/TemplateManager.h"
#include "platform/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

namespace {

// The tests use these keys to put raw values into the defaults before a start and to read back
// what was stored.
const QString kStorage = QString::fromLatin1(TemplateManager::storageKey);
const QString kLegacy = QString::fromLatin1(TemplateManager::legacyStorageKey);
const QString kMarkers = QString::fromLatin1(TemplateManager::scheduledKey);
const QString kLegacyMarkers = QString::fromLatin1(TemplateManager::legacyScheduledKey);
// A Monday, which is day 1 in routineDays; Sunday is 0 and Saturday 6.
const QDateTime kMonday(QDate(2026, 3, 2), QTime(9, 0));

// Adds a template manager to the defaults, clock, task store and bridge of StoreFixture. open()
// has to run before addRoutine() or any use of templates, and stored values that loading should
// find must be set before it.
struct TemplateFixture : StoreFixture {
    explicit TemplateFixture(Sync sync = Sync::Off, const QDateTime& now = kMonday, int dayStart = 0)
        : StoreFixture(sync, now, dayStart)
    {
    }
    // Can be called again to act as a restart on the same defaults. The earlier manager is
    // destroyed then, so references to it or into its list are no longer valid.
    TemplateManager& open()
    {
        templates = std::make_unique<TemplateManager>(*defaults, clock, *tasks);
        bridge->connectStore(*templates);
        return *templates;
    }
    // A routine in the store, without touching the cloud.
    Template addRoutine(
        const QSet<qint64>& days, QList<TemplateBlock> blocks, const QString& name = QStringLiteral("Gym"))
    {
        Template t;
        t.name = name;
        t.routineDays = days;
        t.blocks = std::move(blocks);
        // Goes through setTemplates() and save() because addTemplate() would also queue a cloud
        // change. The list is copied, extended and put back, so the new routine is the last one.
        QList<Template> list = templates->templates();
        list.append(t);
        templates->setTemplates(list);
        templates->save();
        // A copy as it was when added. Later changes in the store do not reach it, so tests mostly
        // use its id.
        return t;
    }
    // Keeps the order of the task store, which is not by date: a task created later comes later.
    // Tests that compare date lists rely on this.
    QList<Task> tasksOf(const QUuid& routine) const
    {
        QList<Task> out;
        for (const Task& t : tasks->tasks())
            if (t.sourceTemplateID == routine)
                out.append(t);
        return out;
    }
    QList<CkPendingRecordZoneChange> drainedEngine()
    {
        // Changes reach the engine only after the current work, so the event loop has to run
        // before the queue is read.
        QCoreApplication::processEvents();
        const auto pending = enginePending();
        // Taking the changes out makes the next call show only what came after this one. Without
        // an engine there is nothing to remove.
        if (cloud->engine())
            cloud->engine()->removePendingRecordZoneChanges(pending);
        return pending;
    }
    // No change of a task is left waiting for its hand-off.
    bool noTaskChangePending() const
    {
        // Reads the bridge's own queue, not the engine's. Changes of other record types may still
        // be waiting there.
        const auto& pending = bridge->pendingChanges();
        return std::none_of(pending.cbegin(), pending.cend(),
            [](const CloudSyncBridge::Change& c) { return c.recordType == QLatin1String("Task"); });
    }
    // Null until open(). It is declared in the derived struct, so it is destroyed before the
    // defaults, clock and task store it was built on.
    std::unique_ptr<TemplateManager> templates;
};

// The colour is always 4, the value routineTaskFields() expects to find on the created task.
TemplateBlock block(const QString& start, const QString& end, const QString& title = QStringLiteral("Lift"),
    const QString& emoji = QStringLiteral("🏋"))
{
    TemplateBlock b;
    b.title = title;
    b.emoji = emoji;
    b.colorIndex = 4;
    b.startTime = start;
    b.endTime = end;
    return b;
}

// The old stored form: one title, emoji, colour name and time span per routine, with no list of
// blocks. iconImage is null here; other rows leave it out or replace it.
QJsonObject legacyJson(const QString& colorKey = QStringLiteral("blue"))
{
    return QJsonObject { { "id", "3F2504E0-4F89-11D3-9A0C-0305E82C3301" }, { "title", "Reading" }, { "emoji", "📚" },
        { "iconImage", QJsonValue::Null }, { "colorKey", colorKey }, { "duration", 30 }, { "startTime", "8:00 PM" },
        { "endTime", "8:30 PM" }, { "routineDays", QJsonArray { 0, 6 } } };
}

// Without added white space, so tests can compare stored bytes and search them for a single
// template.
QByteArray compact(const QJsonArray& array) { return QJsonDocument(array).toJson(QJsonDocument::Compact); }

// Builds the key that marks a routine as done for one day: its id, a colon and the day key. A day
// key is the date followed by the hour the day starts, so "2026-03-02-04" is 2 March with a start
// at 04:00.
QString marker(const QUuid& routine, const QString& dayKey)
{
    return json::uuidText(routine) + QLatin1Char(':') + dayKey;
}

// Each task passed in needs a start time, as it is read without a check. The dates keep the order
// of the tasks.
QList<QDate> datesOf(const QList<Task>& tasks)
{
    QList<QDate> out;
    for (const Task& t : tasks)
        out.append(t.startTime->date());
    return out;
}

} // namespace

class TestTemplateManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The QDateTime values here are local times, so a run in another zone stops here and does
        // not fail in some later test.
        QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("Europe/Berlin"));
        // Fixes the default locale, so anything that uses it gives the same text on each machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // --- Loading ---

    void firstStartShowsTheBuiltInRoutine()
    {
        TemplateFixture f;
        const QList<Template> list = f.open().templates();
        QCOMPARE(list.size(), 1);
        const Template& t = list.first();
        QCOMPARE(t.name, QStringLiteral("Morning Routine"));
        QVERIFY(t.routineDays.isEmpty());
        QVERIFY(t.isActive);
        QCOMPARE(t.blocks.size(), 3);
        // The titles and times are plain ASCII, so fromLatin1 is enough for them; the emoji is not
        // and is held as QString.
        const struct {
            const char* title;
            QString emoji;
            qint64 color;
            const char* start;
            const char* end;
        } expected[] = { { "Morning Meeting", QString(), 1, "10:00 AM", "11:00 AM" },
            { "Tea and break", QStringLiteral("🫖"), 3, "11:00 AM", "11:30 AM" },
            { "Emails and admin", QString(), 2, "11:30 AM", "11:50 AM" } };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(t.blocks[i].title, QString::fromLatin1(expected[i].title));
            QCOMPARE(t.blocks[i].emoji, expected[i].emoji);
            QCOMPARE(t.blocks[i].colorIndex, expected[i].color);
            QCOMPARE(t.blocks[i].startTime, QString::fromLatin1(expected[i].start));
            QCOMPARE(t.blocks[i].endTime, QString::fromLatin1(expected[i].end));
        }
        // Not stored until something saves: the next start builds it anew, as the same record.
        QVERIFY(!f.defaults->contains(kStorage));
        // t points into the list copied at the top, not into the manager, so it is still valid
        // after the second open().
        QCOMPARE(f.open().templates().first().id, t.id);
        QCOMPARE(f.templates->templates().first().blocks, t.blocks);
    }

    // Both the new and the old list are present, and the new one wins. The old entry is neither
    // merged in nor does it cause a write.
    void storedListIsLoadedAsIs()
    {
        TemplateFixture f;
        Template t;
        t.name = QStringLiteral("Stored");
        f.defaults->set(kStorage, Template::listToJson({ t }));
        f.defaults->set(kLegacy, compact({ legacyJson() }));
        // Created after the two values are set, so it counts only writes made by loading.
        QSignalSpy writes(f.defaults.get(), &Defaults::changed);
        const QList<Template> list = f.open().templates();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().id, t.id);
        QCOMPARE(list.first().name, QStringLiteral("Stored"));
        QCOMPARE(writes.count(), 0);
    }

    // The last column matters only for rows that migrate; the others end before it is compared.
    void legacyMigration_data()
    {
        QTest::addColumn<QJsonObject>("legacy");
        QTest::addColumn<bool>("migrates");
        QTest::addColumn<qint64>("colorIndex");
        auto with = [](QJsonObject o, const char* key, const QJsonValue& v) {
            o.insert(QLatin1String(key), v);
            return o;
        };
        auto without = [](QJsonObject o, const char* key) {
            o.remove(QLatin1String(key));
            return o;
        };
        // The five known colour names map to 0 to 4 in this order.
        QTest::newRow("red") << legacyJson("red") << true << 0LL;
        QTest::newRow("blue") << legacyJson("blue") << true << 1LL;
        QTest::newRow("green") << legacyJson("green") << true << 2LL;
        QTest::newRow("yellow") << legacyJson("yellow") << true << 3LL;
        QTest::newRow("purple") << legacyJson("purple") << true << 4LL;
        // Names are compared with case. "Blue" is unknown, just like "orange" below, and unknown
        // names give 0 without failing the entry.
        QTest::newRow("Blue is not blue") << legacyJson("Blue") << true << 0LL;
        QTest::newRow("orange") << legacyJson("orange") << true << 0LL;
        // iconImage may be missing, null or text. A number is a wrong type and fails the entry.
        QTest::newRow("no iconImage") << without(legacyJson(), "iconImage") << true << 1LL;
        QTest::newRow("iconImage text") << with(legacyJson(), "iconImage", "star") << true << 1LL;
        QTest::newRow("iconImage of the wrong type") << with(legacyJson(), "iconImage", 3) << false << 0LL;
        // duration and routineDays have no default, so without either of them the entry does not
        // migrate.
        QTest::newRow("no duration") << without(legacyJson(), "duration") << false << 0LL;
        QTest::newRow("no routineDays") << without(legacyJson(), "routineDays") << false << 0LL;
        QTest::newRow("colorKey as a number") << with(legacyJson(), "colorKey", 1) << false << 0LL;
    }
    void legacyMigration()
    {
        QFETCH(QJsonObject, legacy);
        QFETCH(bool, migrates);
        QFETCH(qint64, colorIndex);
        TemplateFixture f;
        const QByteArray legacyBytes = compact({ legacy });
        f.defaults->set(kLegacy, legacyBytes);
        const QList<Template> list = f.open().templates();
        QCOMPARE(f.defaults->data(kLegacy), legacyBytes); // left in place
        if (!migrates) {
            QCOMPARE(list.size(), 1);
            QCOMPARE(list.first().name, QStringLiteral("Morning Routine"));
            // The built-in routine is shown but not stored, so a failed migration leaves the
            // defaults as they were.
            QVERIFY(!f.defaults->contains(kStorage));
            return;
        }
        QCOMPARE(list.size(), 1);
        const Template& t = list.first();
        QCOMPARE(t.id, QUuid(QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")));
        QCOMPARE(t.name, QStringLiteral("Reading"));
        QCOMPARE(t.routineDays, (QSet<qint64> { 0, 6 }));
        QVERIFY(t.isActive);
        QCOMPARE(t.blocks.size(), 1);
        QCOMPARE(t.blocks.first().title, QStringLiteral("Reading"));
        QCOMPARE(t.blocks.first().emoji, QStringLiteral("📚"));
        QCOMPARE(t.blocks.first().colorIndex, colorIndex);
        QCOMPARE(t.blocks.first().startTime, QStringLiteral("8:00 PM"));
        QCOMPARE(t.blocks.first().endTime, QStringLiteral("8:30 PM"));
        // Stored in the new form at once.
        bool ok = false;
        // Read back from the defaults, since the list in memory would not show that anything was
        // saved.
        const QList<Template> stored = Template::listFromJson(f.defaults->data(kStorage), &ok);
        QVERIFY(ok);
        QCOMPARE(stored.first().blocks, t.blocks);

        // The block gets a new id each time a migration runs.
        f.defaults->remove(kStorage);
        // With the new list removed, this open() finds only the old one and migrates a second
        // time.
        QVERIFY(f.open().templates().first().blocks.first().id != t.blocks.first().id);
    }

    // An old list that is empty still counts as a list. The built-in routine does not appear, and
    // "[]" is stored so the next start finds a list in the new form.
    void emptyLegacyListMigratesToAnEmptyList()
    {
        TemplateFixture f;
        f.defaults->set(kLegacy, QByteArray("[]"));
        QVERIFY(f.open().templates().isEmpty());
        QCOMPARE(f.defaults->data(kStorage), QByteArray("[]"));
    }

    void unreadableListIsSetAsideBeforeItIsReplaced_data()
    {
        // A QVariant, because the type of the stored value is part of the case: bytes in two rows,
        // a string in the last.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("withLegacy");
        // A template that does not decode stays in the stored list itself; nothing is set aside.
        QTest::addColumn<QByteArray>("keptInPlace");
        // The JSON breaks off in the middle, so no template can be read from it and the old list
        // is used.
        QTest::newRow("broken json, legacy migrates") << QVariant(QByteArray("[{\"id\":")) << true << QByteArray();
        QTest::newRow("template without name, built-in shown")
            << QVariant(compact({ QJsonObject { { "id", "3F2504E0-4F89-11D3-9A0C-0305E82C3301" } } })) << false
            << QByteArray(R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301"})");
        // The text would parse as an empty list, but a string where bytes are expected counts as
        // unreadable.
        QTest::newRow("a string, not data") << QVariant(QStringLiteral("[]")) << false << QByteArray();
    }
    void unreadableListIsSetAsideBeforeItIsReplaced()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, withLegacy);
        TemplateFixture f;
        f.defaults->set(kStorage, stored);
        if (withLegacy)
            f.defaults->set(kLegacy, compact({ legacyJson() }));
        const QList<Template> list = f.open().templates();
        QCOMPARE(list.first().name, withLegacy ? QStringLiteral("Reading") : QStringLiteral("Morning Routine"));
        // Adding a template saves the whole list, which is the moment the unreadable value would
        // be lost if nothing had kept it.
        f.templates->addTemplate(Template {}); // a later save replaces the value
        QFETCH(QByteArray, keptInPlace);
        // Here the JSON itself is fine and one entry is not. That entry must still be in the list
        // after the save, byte for byte, and no copy may appear under another key.
        if (!keptInPlace.isEmpty()) {
            QVERIFY(f.defaults->data(kStorage).contains(keptInPlace));
            for (const QString& k : f.defaults->keys())
                QVERIFY(!k.startsWith(kStorage + QStringLiteral(".unreadable-")));
            return;
        }
        bool ok = false;
        Template::listFromJson(f.defaults->data(kStorage), &ok);
        QVERIFY(ok);
        // The unreadable value survives under a sibling key.
        const QJsonObject file = [&] {
            // The keys are read from the file, so pending values have to be written out first.
            f.defaults->flush();
            QFile in(f.defaults->filePath());
            return in.open(QIODevice::ReadOnly)
                ? QJsonDocument::fromJson(in.readAll()).object().value("values").toObject()
                : QJsonObject();
        }();
        QStringList aside;
        for (auto it = file.begin(); it != file.end(); ++it)
            if (it.key().startsWith(kStorage + QStringLiteral(".unreadable-")))
                aside.append(it.key());
        // Only the start of the key is known to the test, so it searches by prefix and expects
        // exactly one match.
        QCOMPARE(aside.size(), 1);
        const QVariant kept = f.defaults->value(aside.first());
        // The type has to survive as well as the content: the string row must come back as a
        // string, not as bytes.
        QCOMPARE(kept.metaType(), stored.metaType());
        QCOMPARE(kept, stored);
    }

    // Each fixture stands for a machine with its own defaults. The built-in routine needs the same
    // id on both, or a fetched copy would be added beside the local one and the list would hold
    // two.
    void sampleSeedsOfTwoMachinesAreOneRecord()
    {
        TemplateFixture first;
        TemplateFixture second;
        const Template seeded = first.open().templates().first();
        TemplateManager& other = second.open();
        QCOMPARE(other.templates().first().id, seeded.id);
        QCOMPARE(other.templates().first().blocks, seeded.blocks);
        // The seed received from the other machine replaces this one's.
        other.applyFetched(seeded);
        QCOMPARE(other.templates().size(), 1);
    }

    // --- Changes and cloud records ---

    void addAndUpdateSaveAndQueueAfterTheCurrentWork()
    {
        // Sync is on and an engine is attached, so each change can be followed from the manager
        // through the bridge into the engine's queue.
        TemplateFixture f(StoreFixture::Sync::OnWithEngine);
        TemplateManager& m = f.open();
        QSignalSpy nudges(&f.peers, &LocalPeerSync::nudgeRequested);
        QSignalSpy published(&m, &TemplateManager::templatesChanged);
        Template t;
        t.name = QStringLiteral("New");
        m.addTemplate(t);
        QCOMPARE(m.templates().size(), 2);
        QCOMPARE(m.templates().last().name, QStringLiteral("New"));
        QCOMPARE(published.count(), 1);
        // addTemplate() has returned, but the event loop has not run yet. The hand-off must wait
        // for it.
        QVERIFY(f.enginePending().isEmpty()); // not inside the operation
        const auto saves = f.drainedEngine();
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().kind, CkPendingRecordZoneChange::Kind::SaveRecord);
        // The record is named after the template's id, so later changes to the template address
        // the same record.
        QCOMPARE(saves.first().recordID.recordName, json::uuidText(t.id));
        QCOMPARE(saves.first().recordID.zoneID, f.cloud->zoneID());
        QCOMPARE(nudges.count(), 1);

        Template edited = t;
        edited.name = QStringLiteral("Renamed");
        m.updateTemplate(edited);
        QCOMPARE(m.templates().size(), 2);
        QCOMPARE(m.templates().last().name, QStringLiteral("Renamed"));
        bool ok = false;
        // The list in memory was checked above; this shows that the stored one changed too.
        QCOMPARE(Template::listFromJson(f.defaults->data(kStorage), &ok).last().name, QStringLiteral("Renamed"));
        QCOMPARE(f.drainedEngine().size(), 1);

        // Given the id alone, the call queues a deletion, even though the template is still in the
        // list at this point.
        m.queueCloudChange(t.id);
        const auto deletes = f.drainedEngine();
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes.first().kind, CkPendingRecordZoneChange::Kind::DeleteRecord);
    }

    void updateOfAnUnknownIdChangesNothing()
    {
        TemplateFixture f(StoreFixture::Sync::OnWithEngine);
        TemplateManager& m = f.open();
        QSignalSpy writes(f.defaults.get(), &Defaults::changed);
        // A new Template has an id of its own that is not in the list. The update must not add it,
        // write the defaults or queue a record.
        m.updateTemplate(Template {});
        QCOMPARE(m.templates().size(), 1);
        QCOMPARE(writes.count(), 0);
        QVERIFY(f.drainedEngine().isEmpty());
    }

    void syncOffSavesLocallyOnly()
    {
        TemplateFixture f(StoreFixture::Sync::Off);
        // An engine is attached although sync is off, so the empty queue below comes from the
        // setting and not from a missing engine.
        f.cloud->attachEngine(std::make_unique<CkSyncEngine>());
        TemplateManager& m = f.open();
        m.addTemplate(Template {});
        QVERIFY(f.defaults->contains(kStorage));
        QVERIFY(f.drainedEngine().isEmpty());
    }

    void changesBeforeTheEngineRunsAreSentWhenItStarts()
    {
        TemplateFixture f(StoreFixture::Sync::OnWithoutEngine);
        TemplateManager& m = f.open();
        Template t;
        m.addTemplate(t);
        // Saving and then deleting t leaves one entry for it, the deletion. With the save of the
        // other template that makes two changes, not three.
        m.queueCloudChange(t.id); // the last change of a record wins
        Template other;
        m.addTemplate(other);
        // Lets the hand-off come due while there is no engine. The changes have to stay queued and
        // not be dropped.
        QCoreApplication::processEvents();
        f.cloud->attachEngine(std::make_unique<CkSyncEngine>());
        const auto pending = f.enginePending();
        QCOMPARE(pending.size(), 2);
        for (const auto& change : pending)
            QCOMPARE(change.kind,
                change.recordID.recordName == json::uuidText(t.id) ? CkPendingRecordZoneChange::Kind::DeleteRecord
                                                                   : CkPendingRecordZoneChange::Kind::SaveRecord);
    }

    // --- Routines ---

    void lateDayStartPutsTheRoutineOnYesterday()
    {
        // 02:00 on Tuesday with the day starting at 04:00 is still Monday.
        TemplateFixture f(StoreFixture::Sync::Off, QDateTime(QDate(2026, 3, 3), QTime(2, 0)), 240);
        f.open();
        // The clock shows Tuesday, yet the routine for day 1, Monday, is the one that is due.
        const Template r = f.addRoutine({ 1 }, { block("7:00 AM", "8:00 AM"), block("3:00 AM", "3:30 AM") });
        f.templates->applyScheduledRoutines(f.clock.now());
        const QList<Task> made = f.tasksOf(r.id);
        QCOMPARE(made.size(), 2);
        QCOMPARE(*made.at(0).startTime, QDateTime(QDate(2026, 3, 2), QTime(7, 0)));
        // Block times sit on the logical day's calendar date, even before its start.
        QCOMPARE(*made.at(1).startTime, QDateTime(QDate(2026, 3, 2), QTime(3, 0)));
        // The marker carries the logical day, 2 March, and 04 for a start 240 minutes after
        // midnight.
        QCOMPARE(f.defaults->map(kMarkers), (QVariantMap { { marker(r.id, "2026-03-02-04"), "1" } }));

        // A second pass on the same day must not add the blocks again.
        f.templates->applyScheduledRoutines(f.clock.now());
        QCOMPARE(f.tasksOf(r.id).size(), 2);
    }

    // The expected bucket is worked out from the minutes with nearestDurationBucket(), so the rows
    // do not depend on where the bucket limits lie.
    void routineTaskFields_data()
    {
        QTest::addColumn<TemplateBlock>("block");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<qint64>("durationIndex");
        QTest::newRow("plain") << block("9:00 AM", "10:30 AM") << "Lift"
                               << "🏋" << QTime(9, 0) << QTime(10, 30) << qint64(nearestDurationBucket(90));
        // The title falls back to the routine's name, "Gym" by default in addRoutine(), and the
        // emoji to a clipboard.
        QTest::newRow("empty title and emoji")
            << block("9:00 AM", "9:20 AM", "", "") << "Gym"
            << "📋" << QTime(9, 0) << QTime(9, 20) << qint64(nearestDurationBucket(20));
        // The end stays on the same date, before the start, and the length counts as 0 minutes.
        // Applying a template by hand moves such an end to the next day instead.
        QTest::newRow("end before start") << block("9:00 AM", "8:00 AM") << "Lift"
                                          << "🏋" << QTime(9, 0) << QTime(8, 0) << qint64(nearestDurationBucket(0));
        // An unreadable start counts as midnight and the task is still made, lasting 30 minutes.
        // Applied by hand, such a block is left out.
        QTest::newRow("unreadable times") << block("soon", "later") << "Lift"
                                          << "🏋" << QTime(0, 0) << QTime(0, 30) << qint64(nearestDurationBucket(30));
        QTest::newRow("unreadable end") << block("6:00 PM", "") << "Lift"
                                        << "🏋" << QTime(18, 0) << QTime(18, 30) << qint64(nearestDurationBucket(30));
    }
    void routineTaskFields()
    {
        // From here on this variable hides the helper function block().
        QFETCH(TemplateBlock, block);
        QFETCH(QString, title);
        QFETCH(QString, emoji);
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(qint64, durationIndex);
        TemplateFixture f;
        f.open();
        const Template r = f.addRoutine({ 1 }, { block });
        f.templates->applyScheduledRoutines(f.clock.now());
        const QList<Task> made = f.tasksOf(r.id);
        QCOMPARE(made.size(), 1);
        const Task& t = made.first();
        QCOMPARE(t.title, title);
        QCOMPARE(t.emoji, emoji);
        QCOMPARE(t.colorIndex, 4);
        QCOMPARE(*t.startTime, QDateTime(QDate(2026, 3, 2), start));
        QCOMPARE(*t.endTime, QDateTime(QDate(2026, 3, 2), end));
        QCOMPARE(t.durationIndex, durationIndex);
        QCOMPARE(t.timeIndex, 0);
        QCOMPARE(t.createdAt, f.clock.now());
        QVERIFY(!t.isCompleted && !t.isTimerTask && !t.recurrence && !t.recurrenceSeedID && !t.listID);
    }

    void whichRoutinesAreDue()
    {
        TemplateFixture f;
        f.open();
        const Template monday = f.addRoutine({ 1, 3 }, { block("9:00 AM", "10:00 AM") });
        const Template tuesday = f.addRoutine({ 2 }, { block("9:00 AM", "10:00 AM") });
        const Template plain = f.addRoutine({}, { block("9:00 AM", "10:00 AM") });
        // addRoutine() makes active routines, so this one is paused afterwards through an ordinary
        // update.
        Template paused = f.addRoutine({ 1 }, { block("9:00 AM", "10:00 AM") });
        paused.isActive = false;
        f.templates->updateTemplate(paused);
        // Due on Monday but with nothing to create. It still gets its marker, as checked below.
        const Template noBlocks = f.addRoutine({ 1 }, {});
        // Day numbers outside 0 to 6 match no day and are not wrapped around; 8 modulo 7 would be
        // 1, a Monday.
        const Template oddDays = f.addRoutine({ 8, -1 }, { block("9:00 AM", "10:00 AM") });

        f.templates->applyScheduledRoutines(f.clock.now());
        QCOMPARE(f.tasksOf(monday.id).size(), 1);
        QCOMPARE(f.tasksOf(tuesday.id).size(), 0);
        QCOMPARE(f.tasksOf(plain.id).size(), 0);
        QCOMPARE(f.tasksOf(paused.id).size(), 0);
        QCOMPARE(f.tasksOf(oddDays.id).size(), 0);
        const QVariantMap markers = f.defaults->map(kMarkers);
        QVERIFY(markers.contains(marker(monday.id, "2026-03-02-00")));
        QVERIFY(markers.contains(marker(noBlocks.id, "2026-03-02-00")));
        // One marker for the Monday routine and one for the routine without blocks. Those that
        // were not due leave none.
        QCOMPARE(markers.size(), 2);
    }

    // Two separate things keep a routine off a day: a task of it already there, or its marker. The
    // steps build on each other, as the marker must still be missing when the first task is
    // removed.
    void existingTasksOrMarkersKeepTheRoutineOff()
    {
        TemplateFixture f;
        f.open();
        const Template r = f.addRoutine({ 1 }, { block("9:00 AM", "10:00 AM") });

        // A task of the routine that arrived from another machine: skipped, no marker.
        Task synced;
        synced.id = QUuid::createUuid();
        synced.sourceTemplateID = r.id;
        // Far from the block's 9:00, so it is the routine's task on that day that counts and not
        // an overlap in time.
        synced.startTime = QDateTime(QDate(2026, 3, 2), QTime(23, 0));
        synced.endTime = synced.startTime->addSecs(600);
        f.tasks->addTask(synced);
        f.templates->applyScheduledRoutines(f.clock.now());
        QCOMPARE(f.tasksOf(r.id).size(), 1);
        QVERIFY(f.defaults->map(kMarkers).isEmpty());

        // Once it is gone, a later pass puts the routine on the day and marks it.
        f.templates->removeRoutineTasks(r.id, { 1 }, r.name, QString());
        f.templates->applyScheduledRoutines(f.clock.now());
        QCOMPARE(f.tasksOf(r.id).size(), 1);
        QVERIFY(f.defaults->map(kMarkers).contains(marker(r.id, "2026-03-02-00")));

        // With the marker set, deleted tasks stay deleted.
        f.templates->removeRoutineTasks(r.id, { 1 }, r.name, QString());
        f.templates->applyScheduledRoutines(f.clock.now());
        QCOMPARE(f.tasksOf(r.id).size(), 0);
    }

    // The old map holds one day key per routine. It counts only when the whole text equals today's
    // key; the same date without the hour does not.
    void legacyMarker_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("made");
        QTest::newRow("today's key keeps it off") << "2026-03-02-00" << 0;
        QTest::newRow("another day has no effect") << "2026-02-23-00" << 1;
        QTest::newRow("date without hour has no effect") << "2026-03-02" << 1;
    }
    void legacyMarker()
    {
        QFETCH(QString, value);
        QFETCH(int, made);
        TemplateFixture f;
        f.open();
        const Template r = f.addRoutine({ 1 }, { block("9:00 AM", "10:00 AM") });
        // The routine's id is the key and the day is the value. In the new map both are part of
        // the key.
        f.defaults->set(kLegacyMarkers, QVariantMap { { json::uuidText(r.id), value } });
        f.templates->applyScheduledRoutines(f.clock.now());
        QCOMPARE(f.tasksOf(r.id).size(), made);
        // Never written by the pass.
        QCOMPARE(f.defaults->map(kLegacyMarkers).value(json::uuidText(r.id)).toString(), value);
    }

    void markerMapOfTheWrongFormReadsAsEmpty()
    {
        TemplateFixture f;
        f.open();
        const Template r = f.addRoutine({ 1 }, { block("9:00 AM", "10:00 AM") });
        // The right key with a number where the string "1" belongs. The map counts as empty, so
        // the routine is placed, and the pass then writes a proper map.
        f.defaults->set(kMarkers, QVariantMap { { marker(r.id, "2026-03-02-00"), qint64(1) } });
        f.templates->applyScheduledRoutines(f.clock.now());
        QCOMPARE(f.tasksOf(r.id).size(), 1);
        QCOMPARE(f.defaults->map(kMarkers), (QVariantMap { { marker(r.id, "2026-03-02-00"), "1" } }));
    }

    void upcomingPassCoversSevenDays()
    {
        TemplateFixture f;
        f.open();
        // Due on each weekday, so the dates show how far the pass reaches: today, 2 March, up to
        // and including 8 March.
        const Template r = f.addRoutine({ 0, 1, 2, 3, 4, 5, 6 }, { block("9:00 AM", "10:00 AM") });
        f.templates->applyUpcomingRoutines();
        QCOMPARE(datesOf(f.tasksOf(r.id)).first(), QDate(2026, 3, 2));
        QCOMPARE(datesOf(f.tasksOf(r.id)).last(), QDate(2026, 3, 8));
        QCOMPARE(f.tasksOf(r.id).size(), 7);
        QCOMPARE(f.defaults->map(kMarkers).size(), 7);
    }

    void pauseRemovesUpcomingTasksAndResumeBringsThemBack()
    {
        // The clock starts one week early, on Monday 23 February, so that the first pass leaves a
        // task that is in the past later on.
        TemplateFixture f(StoreFixture::Sync::OnWithEngine, kMonday.addDays(-7));
        f.recurrence->openMaterializeGate();
        f.open();
        const Template r = f.addRoutine({ 1 }, { block("9:00 AM", "10:00 AM") });
        f.templates->applyScheduledRoutines(f.clock.now()); // last Monday
        f.clock.setNow(kMonday);
        f.templates->applyUpcomingRoutines();
        QCOMPARE(datesOf(f.tasksOf(r.id)), (QList<QDate> { QDate(2026, 2, 23), QDate(2026, 3, 2) }));

        // Adds a noon task of 15 minutes without going through a routine pass, so it sets no
        // marker. The id is returned because the checks look the tasks up by it.
        auto addTask
            = [&](QDate day, std::optional<QUuid> source, const QString& title, const QString& emoji, bool done) {
                  Task t;
                  t.id = QUuid::createUuid();
                  t.title = title;
                  t.emoji = emoji;
                  t.sourceTemplateID = source;
                  t.isCompleted = done;
                  t.startTime = QDateTime(day, QTime(12, 0));
                  t.endTime = t.startTime->addSecs(900);
                  f.tasks->addTask(t);
                  return t.id;
              };
        // Completed and outside the coming seven days, but on a Monday and with the routine's id,
        // so pausing removes it.
        const QUuid doneNextWeek = addTask(QDate(2026, 3, 9), r.id, "Lift", "🏋", true);
        // Has no routine id. It is taken for one of the routine's tasks by its title, the
        // routine's name, together with the clipboard emoji. The next task differs only in its
        // emoji and must stay.
        const QUuid oldStyle = addTask(QDate(2026, 3, 16), std::nullopt, "Gym", "📋", false);
        const QUuid otherEmoji = addTask(QDate(2026, 3, 16), std::nullopt, "Gym", "🏃", false);
        // Has the routine's id but lies on a Tuesday, which is not one of its days, so it stays.
        const QUuid onTuesday = addTask(QDate(2026, 3, 10), r.id, "Lift", "🏋", false);
        // Clears the saves, changes and removed attachments of the setup, so the counts below
        // belong to the pause alone.
        f.settleSaves();
        f.drainedEngine();
        f.attachments.removed.clear();

        f.templates->setActive(false, r);
        QVERIFY(!f.templates->templates().last().isActive);
        QCOMPARE(datesOf(f.tasksOf(r.id)), (QList<QDate> { QDate(2026, 2, 23), QDate(2026, 3, 10) }));
        QVERIFY(!f.tasks->task(doneNextWeek) && !f.tasks->task(oldStyle));
        QVERIFY(f.tasks->task(otherEmoji) && f.tasks->task(onTuesday));
        // The tasks of 2, 9 and 16 March. The one of 23 February is past and stays.
        QCOMPARE(f.attachments.removed.size(), 3);
        QVERIFY(f.noTaskChangePending());
        // Three removals end in a single save.
        QCOMPARE(f.settleSaves(), 1);
        // Markers of the coming week go; past ones stay.
        QCOMPARE(f.defaults->map(kMarkers).keys(), QStringList { marker(r.id, "2026-02-23-00") });
        // The next passes leave a paused routine alone.
        f.templates->applyUpcomingRoutines();
        QCOMPARE(f.tasksOf(r.id).size(), 2);

        // Taken from the store again because r still holds isActive as true.
        Template paused = f.templates->templates().last();
        f.templates->setActive(true, paused);
        QVERIFY(f.templates->templates().last().isActive);
        // The task for 2 March is created anew and so comes last. Nothing returns for 9 March,
        // which lies beyond the seven days.
        QCOMPARE(
            datesOf(f.tasksOf(r.id)), (QList<QDate> { QDate(2026, 2, 23), QDate(2026, 3, 10), QDate(2026, 3, 2) }));
        QVERIFY(f.noTaskChangePending());
        QCOMPARE(f.settleSaves(), 1);
    }

    // The built-in template has no routine days. The task carries its id and lies an hour ahead,
    // yet pausing changes only the template's own flag.
    void pausingAPlainTemplateTouchesNoTasks()
    {
        TemplateFixture f;
        f.open();
        const Template plain = f.templates->templates().first();
        Task same;
        same.id = QUuid::createUuid();
        same.sourceTemplateID = plain.id;
        same.startTime = f.clock.now().addSecs(3600);
        f.tasks->addTask(same);
        f.templates->setActive(false, plain);
        QVERIFY(f.tasks->task(same.id));
        QVERIFY(!f.templates->templates().first().isActive);
    }

    void weekdayChanges()
    {
        TemplateFixture f(StoreFixture::Sync::OnWithEngine);
        f.recurrence->openMaterializeGate();
        f.open();
        const Template r = f.addRoutine({ 1, 5 }, { block("9:00 AM", "10:00 AM") });
        f.templates->applyUpcomingRoutines();
        QCOMPARE(datesOf(f.tasksOf(r.id)), (QList<QDate> { QDate(2026, 3, 2), QDate(2026, 3, 6) }));
        // A Wednesday marker from before, as if the routine had been there once.
        QVariantMap markers = f.defaults->map(kMarkers);
        // If this marker were left in place, it would keep the routine off Wednesday, 4 March,
        // when that day is added.
        markers.insert(marker(r.id, "2026-03-04-00"), "1");
        f.defaults->set(kMarkers, markers);
        // The old map has an entry for the routine as well, and changing the days has to clear it
        // too.
        f.defaults->set(kLegacyMarkers, QVariantMap { { json::uuidText(r.id), "2026-02-25-00" } });
        f.settleSaves();
        f.drainedEngine();

        // Drop Monday, add Wednesday.
        f.templates->setRoutineDays(r, { 3, 5 });
        QCOMPARE(f.templates->templates().last().routineDays, (QSet<qint64> { 3, 5 }));
        // Friday's task is kept where it was, Monday's is gone and Wednesday's is added at the
        // end, hence 6 before 4 March.
        QCOMPARE(datesOf(f.tasksOf(r.id)), (QList<QDate> { QDate(2026, 3, 6), QDate(2026, 3, 4) }));
        const QVariantMap after = f.defaults->map(kMarkers);
        QVERIFY(!after.contains(marker(r.id, "2026-03-02-00")));
        QVERIFY(after.contains(marker(r.id, "2026-03-04-00"))); // cleared, then set by the new pass
        QVERIFY(after.contains(marker(r.id, "2026-03-06-00")));
        QVERIFY(f.defaults->map(kLegacyMarkers).isEmpty());
        QVERIFY(f.noTaskChangePending());
        // Removing one task and creating another are saved together.
        QCOMPARE(f.settleSaves(), 1);
        const auto pending = f.drainedEngine();
        // Searches for the template's record because the queue holds changes of tasks too.
        QVERIFY(std::any_of(pending.cbegin(), pending.cend(), [&](const CkPendingRecordZoneChange& c) {
            return c.recordID.recordName == json::uuidText(r.id)
                && c.kind == CkPendingRecordZoneChange::Kind::SaveRecord;
        }));

        // Saving the same days stores the template again and changes nothing else.
        const QList<Task> before = f.tasks->tasks();
        const QVariantMap markersBefore = f.defaults->map(kMarkers);
        // Uses the stored template, since r still has the old days 1 and 5 and would make this
        // look like a change.
        f.templates->setRoutineDays(f.templates->templates().last(), { 3, 5 });
        QCOMPARE(f.tasks->tasks(), before);
        QCOMPARE(f.defaults->map(kMarkers), markersBefore);
        // Just the template's own record: with the days unchanged, no task was touched.
        QCOMPARE(f.drainedEngine().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTemplateManager)
#include "tst_templatemanager.moc"
