/*
 * Checks how CloudSyncEngine keeps its stores by record type and how queueAllRecords turns their
 * ids into pending saves. FakeStore supplies a type and a fixed list of ids, and counts the calls
 * that would change its data. A test passes stores to start and, where an engine must run, then
 * calls attachEngine, because ids can be queued only once an engine is there. Defaults are opened
 * anew before each test and their file is deleted afterwards, so no setting passes from one test
 * to the next.
 */
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/SettingsCatalog.h"
#include "sync/CloudSyncEngine.h"
#include "sync/CloudSyncStore.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A store that holds ids only and records what the engine asks of it.
class FakeStore : public CloudSyncStore {
public:
    FakeStore(QString type, QList<QUuid> ids)
        : m_type(std::move(type))
        , m_ids(std::move(ids))
    {
    }
    QString recordType() const override { return m_type; }
    QList<QUuid> allRecordIDs() const override { return m_ids; }
    bool populate(CkRecord& record, const QUuid& id) override
    {
        // An id outside the fixed list reports false and leaves the record untouched.
        if (!m_ids.contains(id))
            return false;
        record.setString(QStringLiteral("id"), id.toString());
        return true;
    }
    void apply(const CkRecord&) override { ++applied; }
    void removeRecord(const QUuid&) override { ++removed; }

    // Counts of apply and removeRecord calls; the last test expects both to stay at zero while ids
    // are queued.
    int applied = 0;
    int removed = 0;

private:
    QString m_type;
    QList<QUuid> m_ids;
};

// QUuid prints lower-case hex digits, while the record names compared below are upper case without
// braces.
QString upperText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

} // namespace

class TestCloudSyncStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void laterStoreOfATypeReplacesTheEarlier();
    void storesRegisterEvenWithSyncOff();
    void queueAllRecordsNeedsARunningEngine();
    void queueAllRecordsSavesEveryIdOfEveryStore();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Defaults> m_defaults;
};

void TestCloudSyncStore::init()
{
    m_defaults = std::make_unique<Defaults>(m_dir.filePath(QStringLiteral("defaults.json")));
}

void TestCloudSyncStore::cleanup()
{
    // The object goes before its file, so nothing it might do on destruction can bring the file
    // back for the next test.
    m_defaults.reset();
    QFile::remove(m_dir.filePath(QStringLiteral("defaults.json")));
}

void TestCloudSyncStore::laterStoreOfATypeReplacesTheEarlier()
{
    CloudSyncEngine cloud(*m_defaults);
    FakeStore first(QStringLiteral("Task"), {});
    FakeStore second(QStringLiteral("Task"), {});
    FakeStore lists(QStringLiteral("TaskList"), {});
    // The two "Task" stores are not neighbours in the list, so the outcome depends on the type
    // alone: three stores with two types leave two entries, and "Task" points to the last one
    // given.
    cloud.start({ &first, &lists, &second });
    QCOMPARE(cloud.stores().size(), 2);
    QCOMPARE(cloud.stores().value(QStringLiteral("Task")), &second);
    QCOMPARE(cloud.stores().value(QStringLiteral("TaskList")), &lists);
}

void TestCloudSyncStore::storesRegisterEvenWithSyncOff()
{
    // Written before the engine is built, so the engine finds sync switched off from the start.
    m_defaults->set(settings::icloudEnabled.key(), false);
    CloudSyncEngine cloud(*m_defaults);
    FakeStore store(QStringLiteral("Task"), { QUuid::createUuid() });
    cloud.start({ &store });
    QCOMPARE(cloud.status(), CloudSyncEngine::Status::disabled());
    QCOMPARE(cloud.stores().value(QStringLiteral("Task")), &store);
    QVERIFY(!cloud.engine());
}

void TestCloudSyncStore::queueAllRecordsNeedsARunningEngine()
{
    CloudSyncEngine cloud(*m_defaults);
    FakeStore store(QStringLiteral("Task"), { QUuid::createUuid() });
    cloud.start({ &store });
    cloud.queueAllRecords(); // no engine: nothing to queue into, and no crash
    // The engine comes after the call. An empty queue shows that the earlier request was not kept
    // and replayed on attaching.
    cloud.attachEngine(std::make_unique<CkSyncEngine>());
    QVERIFY(cloud.engine()->pendingRecordZoneChanges().isEmpty());
}

void TestCloudSyncStore::queueAllRecordsSavesEveryIdOfEveryStore()
{
    CloudSyncEngine cloud(*m_defaults);
    const QUuid t1 = QUuid::createUuid(), t2 = QUuid::createUuid(), l1 = QUuid::createUuid();
    FakeStore tasks(QStringLiteral("Task"), { t1, t2 });
    FakeStore lists(QStringLiteral("TaskList"), { l1 });
    cloud.start({ &tasks, &lists });
    cloud.attachEngine(std::make_unique<CkSyncEngine>());
    cloud.queueAllRecords();

    const auto pending = cloud.engine()->pendingRecordZoneChanges();
    // Two tasks and one list make three changes. The count is compared before the names go into a
    // set, because a set would hide an id queued twice.
    QCOMPARE(pending.size(), 3);
    // A set, since the order in which stores and ids are queued is not part of the check.
    QSet<QString> names;
    for (const CkPendingRecordZoneChange& c : pending) {
        QCOMPARE(c.kind, CkPendingRecordZoneChange::Kind::SaveRecord);
        QCOMPARE(c.recordID.zoneID, cloud.zoneID());
        names.insert(c.recordID.recordName);
    }
    QCOMPARE(names, (QSet<QString> { upperText(t1), upperText(t2), upperText(l1) }));
    QCOMPARE(cloud.zoneID().zoneName, QStringLiteral("QuorentZone"));
    // Queueing builds no record; stores are asked only when records are sent.
    QCOMPARE(tasks.applied + tasks.removed + lists.applied + lists.removed, 0);
}

QTEST_GUILESS_MAIN(TestCloudSyncStore)
#include "tst_cloudsyncstore.moc"
