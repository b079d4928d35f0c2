#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "support/TestSupport.h"
#include "todos/TodoManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Lists and groups are stored under separate keys, so one can be unreadable while the other still
// loads.
const QString kLists = QString::fromLatin1(TodoManager::storageKey);
const QString kGroups = QString::fromLatin1(TodoManager::groupStorageKey);

// Written in upper case without braces, the form the store itself uses, so stored and written text
// can be compared.
const char* const kListA = "0B9B6C4E-8D0A-4B8E-9A51-0D2E6F1A7C01";
const char* const kListB = "0B9B6C4E-8D0A-4B8E-9A51-0D2E6F1A7C02";
const char* const kGroup = "5A1F0C3D-2B4E-4F60-8A7B-9C0D1E2F3A01";

QUuid uuid(const char* text) { return QUuid::fromString(QLatin1String(text)); }

// An item object as stored; `extra` is spliced in before the closing brace.
QByteArray item(const char* title, const char* listID, const QByteArray& extra = {})
{
    // The title goes in without escaping, so it must not contain quotes or backslashes. The extra
    // text has to begin with a comma, as it follows the last member directly.
    return QByteArray("{\"id\":\"") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1()
        + "\",\"title\":\"" + title + "\",\"colorIndex\":0,\"listID\":\"" + listID + "\",\"isScheduled\":false" + extra
        + "}";
}

// Same conventions as item: no escaping, and extra starts with a comma. The items are already
// finished JSON objects and have to name this list's id themselves.
QByteArray list(const char* id, const char* name, const QList<QByteArray>& items, const QByteArray& extra = {})
{
    return QByteArray("{\"id\":\"") + id + "\",\"name\":\"" + name + "\",\"defaultDurationMins\":30,\"items\":["
        + items.join(',') + "]" + extra + "}";
}

// "Name[group] 30: title(open) title(done) title(sched)" per list.
QStringList describe(const QList<TodoList>& lists)
{
    QStringList out;
    for (const TodoList& l : lists) {
        QString line
            = QStringLiteral("%1[%2] %3:")
                  .arg(l.name,
                      l.groupID ? l.groupID->toString(QUuid::WithoutBraces).left(8).toUpper() : QStringLiteral("-"))
                  .arg(l.defaultDurationMins);
        // Completion is tested first, so an item that is both scheduled and completed is described
        // as done.
        for (const TodoItem& i : l.items)
            line += QStringLiteral(" %1(%2)").arg(i.title,
                i.completedAt       ? QStringLiteral("done")
                    : i.isScheduled ? QStringLiteral("sched")
                                    : QStringLiteral("open"));
        out << line;
    }
    return out;
}

// Drops null members from objects at any depth, so {"a":null,"b":1} becomes {"b":1}. Null elements
// of an array stay, since removing them would shift the others.
QJsonValue withoutNulls(const QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& v : value.toArray())
            out.append(withoutNulls(v));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out;
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!it.value().isNull())
            out.insert(it.key(), withoutNulls(it.value()));
    return out;
}

// The store is declared last and therefore destroyed first, before the defaults and the clock it
// refers to.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    // The quarter second is there on purpose: completion times have to keep their fraction when
    // stored.
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0, 250)) };
    std::unique_ptr<TodoManager> store;

    Fixture() { defaults.setClock(&clock); }
    // Acts as a restart of the program on the same defaults. The old store is gone before the new
    // one reads, so a reference from an earlier call must not be used afterwards; copy what is to
    // be compared.
    TodoManager& open()
    {
        store.reset();
        store = std::make_unique<TodoManager>(defaults, clock);
        return *store;
    }
    QByteArray stored(const QString& key) const { return defaults.value(key).toByteArray(); }
};

} // namespace

class TestTodoManager : public QObject {
    Q_OBJECT

private slots:
    void storedLists_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("loaded");
        // keptLists counts whole lists that could not be read, keptItems the unreadable items
        // inside lists that could.
        QTest::addColumn<int>("keptLists");
        QTest::addColumn<int>("keptItems");

        QTest::newRow("no groupID, no completedAt") << "[" + list(kListA, "Home", { item("Milk", kListA) }) + "]"
                                                    << QStringList { "Home[-] 30: Milk(open)" } << 0 << 0;
        QTest::newRow("null groupID and completedAt")
            << "[" + list(kListA, "Home", { item("Milk", kListA, ",\"completedAt\":null") }, ",\"groupID\":null") + "]"
            << QStringList { "Home[-] 30: Milk(open)" } << 0 << 0;
        QTest::newRow("completed and scheduled items") << "["
                + list(kListA, "Home",
                    { item("Milk", kListA, ",\"completedAt\":794131200.5"),
                        QByteArray(item("Eggs", kListA)).replace("\"isScheduled\":false", "\"isScheduled\":true") },
                    QByteArray(",\"groupID\":\"") + kGroup + "\"")
                + "]" << QStringList { "Home[5A1F0C3D] 30: Milk(done) Eggs(sched)" }
                                                       << 0 << 0;
        // isScheduled is required, so Eggs alone is set aside. Milk and Jam still load around it
        // and the second list is not affected, which gives no kept list and one kept item.
        QTest::newRow("one item without isScheduled")
            << "["
                + list(kListA, "Home",
                    { item("Milk", kListA), QByteArray(item("Eggs", kListA)).replace(",\"isScheduled\":false", ""),
                        item("Jam", kListA) })
                + "," + list(kListB, "Work", { item("Mail", kListB) }) + "]"
            << QStringList { "Home[-] 30: Milk(open) Jam(open)", "Work[-] 30: Mail(open)" } << 0 << 1;
        // A duration given as text makes the whole list unreadable. Its item is kept as part of
        // the list's text, so it is not counted as a kept item.
        QTest::newRow("a list with a wrong type") << "["
                + QByteArray(list(kListA, "Home", { item("Milk", kListA) }))
                      .replace("\"defaultDurationMins\":30", "\"defaultDurationMins\":\"30\"")
                + "," + list(kListB, "Work", { item("Mail", kListB) }) + "]"
                                                  << QStringList { "Work[-] 30: Mail(open)" } << 1 << 0;
        QTest::newRow("a list without items") << "[" + QByteArray(list(kListA, "Home", {})).replace(",\"items\":[]", "")
                + "," + list(kListB, "Work", {}) + "]"
                                              << QStringList { "Work[-] 30:" } << 1 << 0;
        // Unknown keys do not make an element unreadable. They are carried along, and the
        // comparison after the save would fail if priority or color were missing.
        QTest::newRow("unknown keys") << "["
                + list(kListA, "Home", { item("Milk", kListA, ",\"priority\":{\"level\":2}") }, ",\"color\":\"teal\"")
                + "]" << QStringList { "Home[-] 30: Milk(open)" }
                                      << 0 << 0;
        // The id is replaced both in the list and in its item's listID, so the two still agree.
        QTest::newRow("lower-case ids") << "["
                + list(kListA, "Home", { item("Milk", kListA) }).replace(kListA, QByteArray(kListA).toLower()) + "]"
                                        << QStringList { "Home[-] 30: Milk(open)" } << 0 << 0;
        // The replacement hits every "30" in the text. The list is empty so that no random item id
        // can contain one, and the list's own id has none, which leaves just the duration to
        // change.
        QTest::newRow("a duration outside the offered ones")
            << "[" + QByteArray(list(kListA, "Home", {})).replace("30", "25") + "]" << QStringList { "Home[-] 25:" }
            << 0 << 0;
    }

    // Whatever loads, the next save writes the stored text back with every
    // element and key it could not use, and a fresh store reads the same.
    void storedLists()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, loaded);
        QFETCH(int, keptLists);
        QFETCH(int, keptItems);
        Fixture f;
        f.defaults.set(kLists, stored);
        TodoManager& store = f.open();
        QCOMPARE(describe(store.lists()), loaded);
        QCOMPARE(store.unreadableLists().size(), keptLists);
        qsizetype items = 0;
        for (const TodoList& l : store.lists())
            items += l.unreadableItems.size();
        QCOMPARE(items, keptItems);
        QVERIFY(store.groups().isEmpty());

        const QList<TodoList> before = store.lists();
        // Any change would do; adding a list forces the stored value to be written again, and the
        // new list goes to the end.
        store.addList(QStringLiteral("Extra"), std::nullopt);
        // Nothing of the stored text is lost: it is all there, followed by the new list.
        const QByteArray written = f.stored(kLists);
        for (const json::KeptElement& k : store.unreadableLists())
            QVERIFY2(written.contains(k.json), k.json.constData());
        for (const TodoList& l : store.lists())
            for (const json::KeptElement& k : l.unreadableItems)
                QVERIFY2(written.contains(k.json), k.json.constData());
        const QJsonArray storedArray = QJsonDocument::fromJson(stored).array();
        const QJsonArray writtenArray = QJsonDocument::fromJson(written).array();
        QCOMPARE(writtenArray.size(), storedArray.size() + 1);
        // Elements are compared position by position, so an unreadable list has to be written back
        // where it stood and not moved behind the readable ones.
        for (qsizetype i = 0; i < storedArray.size(); ++i) {
            // Same content, ids compared in either case; a null optional is left out.
            const QByteArray a
                = QJsonDocument(withoutNulls(storedArray.at(i)).toObject()).toJson(QJsonDocument::Compact).toUpper();
            // Upper-casing both sides makes the ids comparable, at the price of ignoring case in
            // names and keys too. The order of keys does not matter, as QJsonObject sorts them.
            const QByteArray b = QJsonDocument(writtenArray.at(i).toObject()).toJson(QJsonDocument::Compact).toUpper();
            QCOMPARE(b, a);
        }
        TodoManager& again = f.open();
        // The last list is the one added above, so only the first part is compared with the copy
        // taken before the save.
        QCOMPARE(again.lists().mid(0, before.size()), before);
    }

    // A value that is no array of lists at all: the lists start empty, the
    // groups load, and the value is copied aside before a save replaces it.
    void unreadableValue_data()
    {
        // The column is a QVariant because one row stores a string, not bytes.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("not JSON") << QVariant(QByteArray("[{\"id\":"));
        QTest::newRow("an object") << QVariant(QByteArray("{\"lists\":[]}"));
        // The characters would be a valid empty list, but the value has the wrong type and is
        // treated as unreadable too.
        QTest::newRow("text instead of bytes") << QVariant(QStringLiteral("[]"));
        // A valid array followed by anything else is refused as a whole; the leading part is not
        // used.
        QTest::newRow("trailing garbage") << QVariant(QByteArray("[] []"));
    }
    void unreadableValue()
    {
        QFETCH(QVariant, stored);
        Fixture f;
        f.defaults.set(kLists, stored);
        f.defaults.set(kGroups, QByteArray("[{\"id\":\"") + kGroup + "\",\"name\":\"Errands\"}]");
        TodoManager& store = f.open();
        QVERIFY(store.lists().isEmpty());
        QCOMPARE(store.groups().size(), 1);
        QCOMPARE(store.groups().first().name, QStringLiteral("Errands"));

        // This save replaces the unreadable value, so the copy must exist by the time it is done.
        store.addList(QStringLiteral("Fresh"), std::nullopt);
        QStringList aside;
        for (const QString& k : f.defaults.keys())
            if (k.startsWith(kLists + QStringLiteral(".unreadable-")))
                aside << k;
        QCOMPARE(aside.size(), 1);
        // The copy keeps the type as well as the content, so a stored string comes back as a
        // string and not as bytes.
        QCOMPARE(f.defaults.value(aside.first()), stored);
        // A second launch with the same bad value copies nothing more.
        f.defaults.set(kLists, stored);
        f.open();
        int copies = 0;
        for (const QString& k : f.defaults.keys())
            copies += k.startsWith(kLists + QStringLiteral(".unreadable-"));
        QCOMPARE(copies, 1);
    }

    // The stored form as an outside reader sees it: upper-case ids, an empty
    // "items" array and no "groupID" for a new list, completion times as
    // seconds since 2001 in UTC, no "completedAt" once an item is opened again.
    void storedFormatReadByPython()
    {
        QUORENT_REQUIRE_TOOL("python3");
        Fixture f;
        TodoManager& store = f.open();
        // Opening a store on empty defaults writes nothing; the keys appear with the first change.
        QVERIFY(!f.defaults.contains(kLists));
        QVERIFY(!f.defaults.contains(kGroups));
        const QUuid group = store.addGroup(QStringLiteral("Office"));
        const QUuid work = store.addList(QStringLiteral("Work"), group);
        store.addList(QStringLiteral("Home"), std::nullopt);
        const QUuid call = *store.addItem(QStringLiteral("Call"), work);
        const QUuid mail = *store.addItem(QStringLiteral("Mail"), work);
        // Both items are completed at the same instant, then Mail is opened again a minute later.
        // Call must keep its original time, and Mail must lose its time altogether.
        store.toggleComplete(call, work);
        store.toggleComplete(mail, work);
        f.clock.advance(60'000);
        store.toggleComplete(mail, work);

        QTemporaryDir dir;
        QFile out(dir.filePath(QStringLiteral("lists.json")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(f.stored(kLists));
        // Closing flushes the buffered bytes, which have to be on disk before the other process
        // opens the file.
        out.close();
        QProcess python;
        python.start(QStringLiteral("python3"), { QStringLiteral(TODO_STORED_CHECK), out.fileName() });
        QVERIFY(python.waitForFinished(30'000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // 10:00:00.250 in Berlin in March is 09:00:00.250 UTC.
        QCOMPARE(lines,
            QStringList({ "list Work items=2 groupID=True", "item Call 2026-03-02T09:00:00.250+00:00", "item Mail open",
                "list Home items=0 groupID=False" }));
    }

    void roundTrip()
    {
        Fixture f;
        TodoManager& store = f.open();
        const QUuid group = store.addGroup(QStringLiteral("Office \"A\""));
        // The names contain quotes, characters outside ASCII, outer blanks and a line break. They
        // must come back unchanged, so the store does not trim or clean up what it is given.
        const QUuid work = store.addList(QStringLiteral("Work ✓"), group);
        const QUuid home = store.addList(QStringLiteral("  Home\n"), std::nullopt);
        store.setDefaultDuration(25, work);
        // A negative duration is stored and returned as it is; the store does not limit the value.
        store.setDefaultDuration(-5, home);
        const QUuid a = *store.addItem(QStringLiteral("Call\tAna"), work);
        store.addItem(QStringLiteral("📞"), work);
        store.toggleComplete(a, work);
        store.markScheduled(*store.addItem(QStringLiteral("Bake"), home), home);
        // Copies, not references: the next open destroys the store they come from.
        const QList<TodoList> lists = store.lists();
        const QList<TodoGroup> groups = store.groups();

        TodoManager& again = f.open();
        QCOMPARE(again.lists(), lists);
        QCOMPARE(again.groups(), groups);
        QCOMPARE(describe(again.lists()),
            QStringList(
                { "Work ✓[" + group.toString(QUuid::WithoutBraces).left(8).toUpper() + "] 25: Call\tAna(done) 📞(open)",
                    "  Home\n[-] -5: Bake(sched)" }));
        // The clock has not moved since the item was ticked off, so equality means that the 250
        // milliseconds survived the round trip.
        QCOMPARE(*again.lists().first().items.first().completedAt, f.clock.now());
    }

    void completedTodos()
    {
        Fixture f;
        TodoManager& store = f.open();
        QVERIFY(store.completedTodos().isEmpty());
        const QUuid group = store.addGroup(QStringLiteral("Office"));
        const QUuid work = store.addList(QStringLiteral("Work"), group);
        const QUuid home = store.addList(QStringLiteral("Home"), std::nullopt);
        // The group id belongs to no group. The list's completed items must still be listed, just
        // without a group name.
        const QUuid lost = store.addList(QStringLiteral("Lost"), QUuid::createUuid());
        const QUuid a = *store.addItem(QStringLiteral("a"), work);
        const QUuid b = *store.addItem(QStringLiteral("b"), home);
        const QUuid c = *store.addItem(QStringLiteral("c"), work);
        const QUuid d = *store.addItem(QStringLiteral("d"), lost);
        store.addItem(QStringLiteral("open"), home);
        QVERIFY(store.completedTodos().isEmpty());

        store.toggleComplete(d, lost);
        f.clock.advance(1000);
        // c before a in time order, but both at one instant: item order holds.
        store.toggleComplete(c, work);
        store.toggleComplete(a, work);
        store.toggleComplete(b, home);
        f.clock.advance(1000);
        // The first toggle opens b again and the second completes it at the later time. The later
        // completion is the one that counts, which moves b from the middle second to the front.
        store.toggleComplete(b, home);
        store.toggleComplete(b, home);

        QStringList order;
        for (const TodoManager::CompletedTodo& t : store.completedTodos())
            order
                << QStringLiteral("%1 %2 %3").arg(t.item.title, t.listName, t.groupName.value_or(QStringLiteral("-")));
        // Newest first: b at two seconds, a and c at one second in the order of their list, d at
        // the start.
        QCOMPARE(order, QStringList({ "b Home -", "a Work Office", "c Work Office", "d Lost -" }));
    }

    void deleteGroupKeepsItsLists()
    {
        Fixture f;
        TodoManager& store = f.open();
        const QUuid g1 = store.addGroup(QStringLiteral("One"));
        const QUuid g2 = store.addGroup(QStringLiteral("Two"));
        const QUuid a = store.addList(QStringLiteral("A"), g1);
        store.addItem(QStringLiteral("kept"), a);
        const QUuid b = store.addList(QStringLiteral("B"), g2);
        const QUuid c = store.addList(QStringLiteral("C"), g1);
        const QUuid d = store.addList(QStringLiteral("D"), std::nullopt);
        QSignalSpy updated(&store, &TodoManager::listsUpdated);
        QSignalSpy removed(&store, &TodoManager::groupsRemoved);
        QSignalSpy groupsChanged(&store, &TodoManager::groupsChanged);

        // Removes the group but not its lists: A and C lose their group and are announced together
        // in one signal, while B in the other group is not mentioned.
        store.deleteGroup(g1);
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.first().first().value<QList<QUuid>>(), QList<QUuid>({ a, c }));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(groupsChanged.size(), 1);

        // Run once on the live store and once on a reopened one, so that the state in memory and
        // the stored state are held to the same result.
        const auto check = [&](TodoManager& s) {
            QList<QUuid> loose;
            for (const TodoList& l : s.lists(std::nullopt))
                loose << l.id;
            // The lists without a group come in store order, so the freed A and C stand before D,
            // which had no group from the start.
            QCOMPARE(loose, QList<QUuid>({ a, c, d }));
            QCOMPARE(s.lists(g2).size(), 1);
            QCOMPARE(s.lists(g2).first().id, b);
            QCOMPARE(s.groups().size(), 1);
            QCOMPARE(s.groups().first().id, g2);
            QCOMPARE(s.list(a)->items.size(), 1);
        };
        check(store);
        // A failing QCOMPARE inside the lambda returns only from the lambda. Without this check
        // the test would go on with the second round after a failure.
        if (QTest::currentTestFailed())
            return;
        check(f.open());
    }

    // Ids that match nothing change, publish and write nothing.
    void unknownIdsChangeNothing_data()
    {
        // The number selects a case in the switch below, so rows and cases have to be kept in
        // step.
        QTest::addColumn<int>("operation");
        QTest::newRow("add item to a missing list") << 0;
        QTest::newRow("tick off a missing item") << 1;
        QTest::newRow("tick off in a missing list") << 2;
        QTest::newRow("delete a missing item") << 3;
        QTest::newRow("schedule a missing item") << 4;
        QTest::newRow("move a missing list") << 5;
        QTest::newRow("duration of a missing list") << 6;
        QTest::newRow("delete a missing list") << 7;
        QTest::newRow("delete a missing group") << 8;
        // This row and the next use ids that do exist. They belong here because the requested
        // state is already in place.
        QTest::newRow("move a list where it is") << 9;
        QTest::newRow("schedule a scheduled item") << 10;
    }
    void unknownIdsChangeNothing()
    {
        QFETCH(int, operation);
        Fixture f;
        // The item is stored as scheduled from the start, so that scheduling it again is a call
        // without effect.
        const QByteArray seeded = "["
            + QByteArray(list(kListA, "Home", { item("Milk", kListA) }))
                  .replace("\"isScheduled\":false", "\"isScheduled\":true")
            + "]";
        f.defaults.set(kLists, seeded);
        TodoManager& store = f.open();
        const QUuid listID = uuid(kListA);
        const QUuid itemID = store.lists().first().items.first().id;
        const QUuid other = QUuid::createUuid();
        // Created after the store has loaded, so signals from loading would not be counted.
        QSignalSpy lists(&store, &TodoManager::listsChanged);
        QSignalSpy groups(&store, &TodoManager::groupsChanged);

        switch (operation) {
        case 0:
            QVERIFY(!store.addItem(QStringLiteral("x"), other));
            break;
        case 1:
            store.toggleComplete(other, listID);
            break;
        case 2:
            store.toggleComplete(itemID, other);
            break;
        case 3:
            store.deleteItem(other, listID);
            break;
        case 4:
            store.markScheduled(other, listID);
            break;
        case 5:
            store.moveList(other, QUuid::createUuid());
            break;
        case 6:
            store.setDefaultDuration(45, other);
            break;
        case 7:
            store.deleteList(other);
            break;
        case 8:
            store.deleteGroup(other);
            break;
        case 9:
            // The seeded list has no group, so moving it to no group leaves it where it is.
            store.moveList(listID, std::nullopt);
            break;
        case 10:
            store.markScheduled(itemID, listID);
            break;
        }
        QCOMPARE(lists.size(), 0);
        QCOMPARE(groups.size(), 0);
        // Compared byte for byte, so even a save of the same content in another layout would be
        // noticed.
        QCOMPARE(f.stored(kLists), seeded);
        QVERIFY(!f.defaults.contains(kGroups));
    }

    // Each change publishes its ids, then the whole collection.
    void changesArePublished()
    {
        Fixture f;
        TodoManager& store = f.open();
        QList<QString> seen;
        // The four handlers write into one shared list, which records the order across different
        // signals. Separate spies would give the counts but not the order.
        connect(&store, &TodoManager::listsAdded, this, [&](const QList<QUuid>&) { seen << "added"; });
        connect(&store, &TodoManager::listsUpdated, this, [&](const QList<QUuid>&) { seen << "updated"; });
        connect(&store, &TodoManager::listsRemoved, this, [&](const QList<QUuid>&) { seen << "removed"; });
        connect(&store, &TodoManager::listsChanged, this,
            [&](const QList<TodoList>& lists) { seen << QStringLiteral("lists=%1").arg(lists.size()); });
        const QUuid id = store.addList(QStringLiteral("L"), std::nullopt);
        store.setDefaultDuration(45, id);
        // The duration is already 45, so this call must stay silent; the expected list has a
        // single "updated".
        store.setDefaultDuration(45, id);
        store.deleteList(id);
        QCOMPARE(seen, QList<QString>({ "added", "lists=1", "updated", "lists=1", "removed", "lists=0" }));
        // After the last list is deleted, an empty array is stored and the key is not removed.
        QCOMPARE(f.stored(kLists), QByteArray("[]"));
    }

    void dragPayload()
    {
        TodoItem open;
        open.title = QStringLiteral("Call \"Ana\" ☎");
        open.colorIndex = 3;
        open.listID = QUuid::createUuid();
        // Stands for an unknown key picked up from storage. It must not travel with the drag: the
        // key list below does not have it, and the expected item has it cleared.
        open.extra.insert(QStringLiteral("note"), 1);
        TodoItem done = open;
        done.isScheduled = true;
        done.completedAt = QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0, 500));
        for (const TodoItem& item : { open, done }) {
            // The caller owns the returned object, so the unique_ptr releases it after each round.
            std::unique_ptr<QMimeData> mime(todoitemdrag::mimeData(item));
            QCOMPARE(mime->formats(), QStringList { QStringLiteral("app.quorent.todo-item") });
            const QJsonObject o = QJsonDocument::fromJson(mime->data(QStringLiteral("app.quorent.todo-item"))).object();
            QStringList keys { "colorIndex", "id", "isScheduled", "listID", "title" };
            // QJsonObject returns its keys sorted, which puts completedAt at index 1, between
            // colorIndex and id. An open item has no such key at all, not a null one.
            if (item.completedAt)
                keys.insert(1, "completedAt");
            QCOMPARE(o.keys(), keys);
            QCOMPARE(
                o.value(QStringLiteral("listID")).toString(), item.listID.toString(QUuid::WithoutBraces).toUpper());
            const auto back = todoitemdrag::fromMimeData(mime.get());
            QVERIFY(back);
            TodoItem expected = item;
            expected.extra = {};
            QCOMPARE(*back, expected);
        }
    }

    // A missing field, a field of the wrong type, JSON that is no object and text that is no JSON
    // must each give no item, instead of one filled with defaults.
    void dragPayloadRefused_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("no listID") << QByteArray(
            "{\"id\":\"0B9B6C4E-8D0A-4B8E-9A51-0D2E6F1A7C01\",\"title\":\"t\",\"colorIndex\":0,\"isScheduled\":false}");
        QTest::newRow("colorIndex as text")
            << QByteArray("{\"id\":\"0B9B6C4E-8D0A-4B8E-9A51-0D2E6F1A7C01\",\"title\":\"t\",\"colorIndex\":\"0\","
                          "\"listID\":\"0B9B6C4E-8D0A-4B8E-9A51-0D2E6F1A7C02\",\"isScheduled\":false}");
        QTest::newRow("an array") << QByteArray("[]");
        QTest::newRow("plain text") << QByteArray("Call Ana");
    }
    void dragPayloadRefused()
    {
        QFETCH(QByteArray, payload);
        QVERIFY(!todoitemdrag::decode(payload));
    }

    // Blanks at both ends are removed, including no-break and ideographic spaces, but a line break
    // is not a blank and stops the trimming. In "\nMilk\n " only the last space goes, since the
    // line breaks shield the rest.
    void trimmedBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("spaces and tabs") << QStringLiteral(" \t Milk \t") << QStringLiteral("Milk");
        QTest::newRow("no-break and ideographic spaces")
            << QStringLiteral("\u00A0Milk\u3000") << QStringLiteral("Milk");
        QTest::newRow("line breaks stay") << QStringLiteral("\nMilk\n ") << QStringLiteral("\nMilk\n");
        // Nothing is left of a text made of blanks alone. QString compares null and empty as
        // equal, so the row does not depend on which of the two is returned.
        QTest::newRow("blanks only") << QStringLiteral(" \t ") << QString();
        QTest::newRow("inner blanks stay") << QStringLiteral(" Oat  milk ") << QStringLiteral("Oat  milk");
    }
    void trimmedBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TodoManager::trimmedBlanks(text), trimmed);
    }
};

QTEST_GUILESS_MAIN(TestTodoManager)
#include "tst_todomanager.moc"
