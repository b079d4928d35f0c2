#include "StoreFixture.h"
#include "model/TaskListManager.h"
#include "platform/ICloudSetting.h"
#include "platform/JsonCoding.h"
#include "platform/SettingsCatalog.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kStorageKey = QString::fromLatin1(TaskListManager::storageKey);

struct ListFixture : StoreFixture {
    TaskListManager lists { defaults, tasks };

    ListFixture() { bridge.connectStore(lists); }

    // Seeds lists straight into storage and reloads, so nothing is queued.
    void seed(const QStringList& entries)
    {
        QList<TaskList> seeded;
        for (const QString& entry : entries) {
            TaskList l;
            l.name = entry.section(u':', 0, 0);
            l.sortOrder = entry.section(u':', 1, 1).toLongLong();
            seeded.append(l);
        }
        defaults.set(kStorageKey, TaskList::listToJson(seeded));
    }
};

std::unique_ptr<TaskListManager> reload(ListFixture& f)
{
    return std::make_unique<TaskListManager>(f.defaults, f.tasks);
}

QStringList displayOrder(const QList<TaskList>& lists)
{
    QStringList out;
    for (const TaskList& l : TaskListManager::sortedLists(lists))
        out << QStringLiteral("%1:%2").arg(l.name).arg(l.sortOrder);
    return out;
}

const TaskList* byName(const TaskListManager& m, const QString& name)
{
    for (const TaskList& l : m.lists())
        if (l.name == name)
            return &l;
    return nullptr;
}

// "save A", "delete B" for each pending change, in the engine's order.
QStringList describe(const QList<CkPendingRecordZoneChange>& pending, const QHash<QString, QString>& names)
{
    QStringList out;
    for (const CkPendingRecordZoneChange& c : pending)
        out << (c.kind == CkPendingRecordZoneChange::Kind::SaveRecord ? QStringLiteral("save ")
                                                                      : QStringLiteral("delete "))
                + names.value(c.recordID.recordName, c.recordID.recordName);
    return out;
}

// Every key in the settings file, as written.
QStringList storedKeys(Defaults& defaults)
{
    if (!defaults.flush())
        return {};
    QFile in(defaults.filePath());
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(in.readAll()).object().value(QStringLiteral("values")).toObject().keys();
}

} // namespace

class TestTaskListManager : public QObject {
    Q_OBJECT
private slots:
    void listJson_data();
    void listJson();
    void createTrimsBlanksOnly_data();
    void createTrimsBlanksOnly();
    void createNumbersAfterTheLargest();
    void operations_data();
    void operations();
    void deleteClearsItsTasksInOneBatch();
    void deleteOfAnUnknownIdLeavesTasksAlone();
    void loadKeepsStoredOrderAndDuplicates();
    void unreadableStoreIsSetAside_data();
    void unreadableStoreIsSetAside();
    void handOffRunsAfterTheOperation();
    void handOffHonoursTheSyncSetting();
    void changesBeforeTheEngineRunsAreKept();
};

void TestTaskListManager::listJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("emoji");
    QTest::addColumn<qint64>("colorIndex");
    QTest::addColumn<qint64>("sortOrder");
    const QString dividers = QString::fromUtf8("\xF0\x9F\x97\x82");
    const QByteArray id = "\"id\":\"0f8e3c2a-1b2c-4d5e-8f90-a1b2c3d4e5f6\"";
    QTest::newRow("all keys") << QByteArray(
        "{" + id + ",\"name\":\"W\",\"emoji\":\"x\",\"colorIndex\":4,\"sortOrder\":9}")
                              << true << "x" << qint64(4) << qint64(9);
    QTest::newRow("defaults when absent")
        << QByteArray("{" + id + ",\"name\":\"W\"}") << true << dividers << qint64(1) << qint64(0);
    QTest::newRow("defaults when null") << QByteArray(
        "{" + id + ",\"name\":\"W\",\"emoji\":null,\"colorIndex\":null,\"sortOrder\":null}")
                                        << true << dividers << qint64(1) << qint64(0);
    QTest::newRow("no name") << QByteArray("{" + id + "}") << false << "" << qint64(0) << qint64(0);
    QTest::newRow("no id") << QByteArray("{\"name\":\"W\"}") << false << "" << qint64(0) << qint64(0);
    QTest::newRow("id not a UUID") << QByteArray("{\"id\":\"x\",\"name\":\"W\"}") << false << "" << qint64(0)
                                   << qint64(0);
    QTest::newRow("colorIndex as text") << QByteArray("{" + id + ",\"name\":\"W\",\"colorIndex\":\"2\"}") << false << ""
                                        << qint64(0) << qint64(0);
    QTest::newRow("sortOrder fractional")
        << QByteArray("{" + id + ",\"name\":\"W\",\"sortOrder\":1.5}") << false << "" << qint64(0) << qint64(0);
    QTest::newRow("emoji a number") << QByteArray("{" + id + ",\"name\":\"W\",\"emoji\":1}") << false << "" << qint64(0)
                                    << qint64(0);
}

void TestTaskListManager::listJson()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    const auto list = TaskList::fromJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(list.has_value(), readable);
    if (!list)
        return;
    QFETCH(QString, emoji);
    QFETCH(qint64, colorIndex);
    QFETCH(qint64, sortOrder);
    QCOMPARE(list->emoji, emoji);
    QCOMPARE(list->colorIndex, colorIndex);
    QCOMPARE(list->sortOrder, sortOrder);
    const QJsonObject written = list->toJson();
    QCOMPARE(written.keys().size(), 5);
    QCOMPARE(written.value(QStringLiteral("id")).toString(), QStringLiteral("0F8E3C2A-1B2C-4D5E-8F90-A1B2C3D4E5F6"));
    QVERIFY(TaskList::fromJson(written) == list);
}

void TestTaskListManager::createTrimsBlanksOnly_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    QTest::newRow("spaces around") << "  Work  "
                                   << "Work";
    QTest::newRow("tabs around") << "\tHome\t"
                                 << "Home";
    QTest::newRow("no-break space") << QString(QChar(0x00A0)) + QStringLiteral("Errands") << "Errands";
    QTest::newRow("only spaces") << "   "
                                 << "New List";
    QTest::newRow("empty") << ""
                           << "New List";
    QTest::newRow("trailing line break kept") << "Ideas\n"
                                              << "Ideas\n";
    QTest::newRow("only a line break kept") << "\n"
                                            << "\n";
}

void TestTaskListManager::createTrimsBlanksOnly()
{
    QFETCH(QString, given);
    QFETCH(QString, stored);
    ListFixture f;
    const TaskList made = f.lists.create(given, QStringLiteral("E"), 42);
    QCOMPARE(made.name, stored);
    QCOMPARE(made.emoji, QStringLiteral("E"));
    QCOMPARE(made.colorIndex, qint64(42)); // taken as given
    QCOMPARE(f.lists.lists(), QList<TaskList> { made });
}

void TestTaskListManager::createNumbersAfterTheLargest()
{
    ListFixture f;
    QCOMPARE(f.lists.create(QStringLiteral("A"), {}, 1).sortOrder, qint64(0));
    const TaskList b = f.lists.create(QStringLiteral("B"), {}, 1);
    const TaskList c = f.lists.create(QStringLiteral("C"), {}, 1);
    QCOMPARE(c.sortOrder, qint64(2));
    f.lists.deleteList(b.id);
    // Gaps stay until a move renumbers.
    QCOMPARE(f.lists.create(QStringLiteral("D"), {}, 1).sortOrder, qint64(3));
    f.lists.deleteList(c.id);
    QCOMPARE(f.lists.create(QStringLiteral("E"), {}, 1).sortOrder, qint64(4));
    QCOMPARE(displayOrder(f.lists.lists()), (QStringList { "A:0", "D:3", "E:4" }));
}

void TestTaskListManager::operations_data()
{
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("expected"); // display order, name:sortOrder
    QTest::addColumn<int>("saves");
    QTest::addColumn<QStringList>("queued");

    const QStringList abc { "A:0", "B:1", "C:2" };
    QTest::newRow("move up") << abc << "move B up" << QStringList { "B:0", "A:1", "C:2" } << 1
                             << QStringList { "save B", "save A" };
    QTest::newRow("move down") << abc << "move B down" << QStringList { "A:0", "C:1", "B:2" } << 1
                               << QStringList { "save C", "save B" };
    QTest::newRow("first up does nothing") << abc << "move A up" << abc << 0 << QStringList {};
    QTest::newRow("last down does nothing") << abc << "move C down" << abc << 0 << QStringList {};
    QTest::newRow("move unknown") << abc << "move X up" << abc << 0 << QStringList {};
    QTest::newRow("move renumbers gaps") << QStringList { "A:3", "B:7", "C:20" } << "move A down"
                                         << QStringList { "B:0", "A:1", "C:2" } << 1
                                         << QStringList { "save B", "save A", "save C" };
    // Equal sortOrder falls back to the name, case-insensitively.
    QTest::newRow("ties by name, then renumbered")
        << QStringList { "b:0", "C:0", "a:0" } << "move C up" << QStringList { "a:0", "C:1", "b:2" } << 1
        << QStringList { "save C", "save b" };
    QTest::newRow("moveList clamps the target") << abc << "moveList 0 99" << QStringList { "B:0", "C:1", "A:2" } << 1
                                                << QStringList { "save B", "save C", "save A" };
    QTest::newRow("moveList from out of range") << abc << "moveList 3 0" << abc << 0 << QStringList {};
    QTest::newRow("renumber in a given order")
        << QStringList { "A:0", "B:5", "C:9" } << "renumber C A B" << QStringList { "C:0", "A:1", "B:2" } << 1
        << QStringList { "save C", "save A", "save B" };
    QTest::newRow("renumber already in order") << abc << "renumber A B C" << abc << 0 << QStringList {};
    QTest::newRow("rename") << abc << "rename B Bee" << QStringList { "A:0", "Bee:1", "C:2" } << 1
                            << QStringList { "save Bee" };
    QTest::newRow("update with an equal copy") << abc << "rename B B" << abc << 0 << QStringList {};
    QTest::newRow("update of an unknown id") << abc << "rename X Y" << abc << 0 << QStringList {};
    QTest::newRow("update replaces sortOrder too")
        << abc << "reorder C -1" << QStringList { "C:-1", "A:0", "B:1" } << 1 << QStringList { "save C" };
    QTest::newRow("create") << abc << "create D" << QStringList { "A:0", "B:1", "C:2", "D:3" } << 1
                            << QStringList { "save D" };
    QTest::newRow("delete") << abc << "delete B" << QStringList { "A:0", "C:2" } << 1 << QStringList { "delete B" };
    QTest::newRow("delete unknown") << abc << "delete X" << abc << 0 << QStringList {};
}

void TestTaskListManager::operations()
{
    QFETCH(QStringList, initial);
    QFETCH(QString, operation);
    QFETCH(QStringList, expected);
    QFETCH(int, saves);
    QFETCH(QStringList, queued);

    ListFixture f;
    f.seed(initial);
    auto lists = reload(f);
    f.bridge.connectStore(*lists);
    f.startEngine();
    QHash<QString, QString> names; // record name -> list name, kept across renames
    for (const TaskList& l : lists->lists())
        names.insert(json::uuidText(l.id), l.name);
    auto idOf = [&](const QString& name) {
        const TaskList* l = byName(*lists, name);
        return l ? l->id : QUuid::createUuid();
    };
    QSignalSpy saved(lists.get(), &TaskListManager::saved);
    QSignalSpy changed(lists.get(), &TaskListManager::listsChanged);

    const QStringList op = operation.split(u' ');
    if (op[0] == QLatin1String("move")) {
        lists->move(idOf(op[1]), op[2] == QLatin1String("up"));
    } else if (op[0] == QLatin1String("moveList")) {
        lists->moveList(op[1].toLongLong(), op[2].toLongLong());
    } else if (op[0] == QLatin1String("renumber")) {
        QList<TaskList> order;
        for (const QString& n : op.mid(1))
            order.append(*byName(*lists, n));
        lists->renumber(order);
    } else if (op[0] == QLatin1String("rename") || op[0] == QLatin1String("reorder")) {
        TaskList l;
        if (const TaskList* found = byName(*lists, op[1]))
            l = *found;
        if (op[0] == QLatin1String("rename"))
            l.name = op[2];
        else
            l.sortOrder = op[2].toLongLong();
        names.insert(json::uuidText(l.id), l.name);
        lists->update(l);
    } else if (op[0] == QLatin1String("create")) {
        const TaskList made = lists->create(op[1], QStringLiteral("E"), 1);
        names.insert(json::uuidText(made.id), made.name);
    } else if (op[0] == QLatin1String("delete")) {
        lists->deleteList(idOf(op[1]));
    } else {
        QFAIL("unknown operation");
    }

    QCOMPARE(displayOrder(lists->lists()), expected);
    QCOMPARE(saved.count(), saves);
    QCOMPARE(changed.count(), saves);
    // What was saved is what a restart reads.
    QCOMPARE(displayOrder(reload(f)->lists()), expected);
    // The engine sees nothing until the operation has returned.
    QVERIFY(f.pending().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(describe(f.pending(), names), queued);
}

void TestTaskListManager::deleteClearsItsTasksInOneBatch()
{
    ListFixture f;
    f.startEngine();
    const TaskList work = f.lists.create(QStringLiteral("Work"), {}, 1);
    const TaskList home = f.lists.create(QStringLiteral("Home"), {}, 1);
    for (int i = 0; i < 3; ++i) {
        Task t = makeTask(QStringLiteral("t%1").arg(i));
        t.listID = i == 1 ? home.id : work.id;
        f.tasks.addTask(t);
    }
    f.clock.advance(TaskManager::saveDelayMs);
    f.settle();
    QSignalSpy taskSaves(&f.tasks, &TaskManager::saved);
    QStringList order;
    connect(&f.tasks, &TaskManager::tasksChanged, this, [&] {
        order << (f.lists.list(work.id) ? QStringLiteral("tasks, list still there")
                                        : QStringLiteral("tasks, list gone"));
    });
    connect(&f.lists, &TaskListManager::listsChanged, this, [&] { order << QStringLiteral("lists"); });

    f.lists.deleteList(work.id);

    QCOMPARE(order, (QStringList { "tasks, list still there", "lists" }));
    QCOMPARE(f.lists.lists(), QList<TaskList> { home });
    for (const Task& t : f.tasks.tasks())
        QVERIFY(t.title == QLatin1String("t1") ? t.listID == home.id : !t.listID);
    f.clock.advance(TaskManager::saveDelayMs * 3);
    QCOMPARE(taskSaves.count(), 1);
    QCoreApplication::processEvents();
    // Two task saves from the store's batch, then the list's deletion.
    const auto pending = f.pending();
    QCOMPARE(pending.size(), 3);
    QCOMPARE(pending.last().kind, CkPendingRecordZoneChange::Kind::DeleteRecord);
    QCOMPARE(pending.last().recordID.recordName, json::uuidText(work.id));
}

void TestTaskListManager::deleteOfAnUnknownIdLeavesTasksAlone()
{
    ListFixture f;
    f.lists.create(QStringLiteral("Work"), {}, 1);
    Task t = makeTask(QStringLiteral("orphan"));
    const QUuid gone = QUuid::createUuid();
    t.listID = gone; // a list this machine never had
    f.tasks.addTask(t);
    QSignalSpy changed(&f.tasks, &TaskManager::tasksChanged);
    f.lists.deleteList(gone);
    QCOMPARE(changed.count(), 0);
    QVERIFY(f.tasks.tasks().first().listID == gone);
}

void TestTaskListManager::loadKeepsStoredOrderAndDuplicates()
{
    ListFixture f;
    TaskList a, b;
    a.name = QStringLiteral("A");
    a.sortOrder = 5;
    b.name = QStringLiteral("B");
    f.defaults.set(kStorageKey, TaskList::listToJson({ a, b, a }));
    auto loaded = reload(f);
    QCOMPARE(loaded->lists(), (QList<TaskList> { a, b, a }));
    QCOMPARE(loaded->list(b.id), std::optional<TaskList>(b));
    QVERIFY(!loaded->list(std::nullopt));
    QVERIFY(!loaded->list(QUuid::createUuid()));
}

void TestTaskListManager::unreadableStoreIsSetAside_data()
{
    QTest::addColumn<QVariant>("stored");
    // A list that does not decode stays in the stored value itself; nothing is set aside.
    QTest::addColumn<QByteArray>("keptInPlace");
    QTest::newRow("element without id") << QVariant(QByteArray("[{\"name\":\"Work\"}]"))
                                        << QByteArray("{\"name\":\"Work\"}");
    QTest::newRow("not JSON") << QVariant(QByteArray("\x01\x02 garbage")) << QByteArray();
    QTest::newRow("an object, not an array") << QVariant(QByteArray("{}")) << QByteArray();
    QTest::newRow("text instead of data") << QVariant(QStringLiteral("[]")) << QByteArray();
}

void TestTaskListManager::unreadableStoreIsSetAside()
{
    QFETCH(QVariant, stored);
    QFETCH(QByteArray, keptInPlace);
    ListFixture f;
    f.defaults.set(kStorageKey, stored);
    auto loaded = reload(f);
    QVERIFY(loaded->lists().isEmpty());
    // Nothing is written over it at load, and a copy survives the next save.
    QCOMPARE(f.defaults.value(kStorageKey), stored);
    loaded->create(QStringLiteral("Fresh"), {}, 1);
    if (!keptInPlace.isEmpty()) {
        QVERIFY(f.defaults.data(kStorageKey).contains(keptInPlace));
        QCOMPARE(loaded->lists().size(), 1);
        for (const QString& k : storedKeys(f.defaults))
            QVERIFY(!k.startsWith(kStorageKey + QLatin1Char('.')));
        return;
    }
    QStringList copies;
    for (const QString& k : storedKeys(f.defaults))
        if (k.startsWith(kStorageKey + QLatin1Char('.')))
            copies << k;
    QCOMPARE(copies.size(), 1);
    QCOMPARE(f.defaults.value(copies.first()), stored);
}

void TestTaskListManager::handOffRunsAfterTheOperation()
{
    ListFixture f;
    f.startEngine();
    QSignalSpy nudges(&f.peers, &LocalPeerSync::nudgeRequested);
    const TaskList made = f.lists.create(QStringLiteral("Work"), {}, 1);
    QVERIFY(f.pending().isEmpty());
    QCOMPARE(nudges.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(f.pending().size(), 1);
    QCOMPARE(f.pending().first().recordID, (CkRecordID { json::uuidText(made.id), f.cloud.zoneID() }));
    QCOMPARE(nudges.count(), 1);
}

void TestTaskListManager::handOffHonoursTheSyncSetting()
{
    ListFixture f;
    f.defaults.set(settings::icloudEnabled.key(), false);
    f.startEngine();
    QSignalSpy nudges(&f.peers, &LocalPeerSync::nudgeRequested);
    const TaskList made = f.lists.create(QStringLiteral("Work"), {}, 1);
    f.lists.deleteList(made.id);
    QCoreApplication::processEvents();
    QVERIFY(f.pending().isEmpty());
    QVERIFY(f.bridge.heldChanges().isEmpty());
    QCOMPARE(nudges.count(), 0);
    QVERIFY(f.defaults.value(kStorageKey).isValid()); // still saved locally
}

void TestTaskListManager::changesBeforeTheEngineRunsAreKept()
{
    ListFixture f; // sync on, but no engine yet
    const TaskList a = f.lists.create(QStringLiteral("A"), {}, 1);
    const TaskList b = f.lists.create(QStringLiteral("B"), {}, 1);
    const TaskList c = f.lists.create(QStringLiteral("C"), {}, 1);
    f.lists.deleteList(b.id);
    TaskList renamed = c;
    renamed.name = QStringLiteral("Cee");
    f.lists.update(renamed);
    QCoreApplication::processEvents();
    using Held = CloudSyncBridge::Change;
    const QString type = QStringLiteral("TaskList");
    QCOMPARE(
        f.bridge.heldChanges(), (QList<Held> { { type, a.id, false }, { type, b.id, true }, { type, c.id, false } }));

    QSignalSpy nudges(&f.peers, &LocalPeerSync::nudgeRequested);
    f.startEngine();
    QVERIFY(f.bridge.heldChanges().isEmpty());
    const QHash<QString, QString> names { { json::uuidText(a.id), QStringLiteral("A") },
        { json::uuidText(b.id), QStringLiteral("B") }, { json::uuidText(c.id), QStringLiteral("C") } };
    QCOMPARE(describe(f.pending(), names), (QStringList { "save A", "delete B", "save C" }));
    QCOMPARE(nudges.count(), 3);
}

QTEST_GUILESS_MAIN(TestTaskListManager)
#include "tst_tasklistmanager.moc"
