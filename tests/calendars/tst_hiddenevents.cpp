// Reading the hidden items from the settings store, in both stored forms.

#include "calendars/hidden/HiddenEventsStore.h"
#include "platform/Defaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestHiddenEvents : public QObject {
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void unreadableValueIsKeptAside();
};

void TestHiddenEvents::load_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("absent") << QVariant() << QStringList() << QStringList();
    QTest::newRow("current form") << QVariant(
        QByteArray(R"([{"id":"primary:abc","name":"Standup","source":"Work",)"
                   R"("subtitle":"9:00 AM – 9:15 AM"},)"
                   R"({"subtitle":"No due date","source":"Notion","name":"Taxes","id":"todo-42"}])"))
                                  << QStringList { "primary:abc", "todo-42" } << QStringList { "Standup", "Taxes" };
    QTest::newRow("older form, an id twice")
        << QVariant(QVariantList { QStringLiteral("apple-1"), QStringLiteral("todo-9"), QStringLiteral("apple-1") })
        << QStringList { "apple-1", "todo-9", "apple-1" } << QStringList { "apple-1", "todo-9", "apple-1" };
    QTest::newRow("a member missing") << QVariant(QByteArray(R"([{"id":"a","name":"A","source":""}])")) << QStringList()
                                      << QStringList();
    QTest::newRow("not JSON") << QVariant(QByteArray("[{")) << QStringList() << QStringList();
    QTest::newRow("older form with a number")
        << QVariant(QVariantList { QStringLiteral("a"), qint64(3) }) << QStringList() << QStringList();
}

void TestHiddenEvents::load()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, names);

    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    if (stored.isValid())
        defaults.set(QString::fromLatin1(HiddenEventsStore::key), stored);
    HiddenEventsStore store(defaults);

    QStringList loadedIDs, loadedNames;
    for (const HiddenItem& item : store.items()) {
        loadedIDs << item.id;
        loadedNames << item.name;
    }
    QCOMPARE(loadedIDs, ids);
    QCOMPARE(loadedNames, names);
    QCOMPARE(store.hiddenIDs(), QSet<QString>(ids.cbegin(), ids.cend()));
    for (const QString& id : ids)
        QVERIFY(store.isHidden(id));
    // Exact comparison: another letter case is not hidden.
    for (const QString& id : ids)
        QVERIFY(!store.isHidden(id.toUpper()) || id.toUpper() == id);
    // Reading writes nothing back.
    QCOMPARE(defaults.value(QString::fromLatin1(HiddenEventsStore::key)), stored);
}

void TestHiddenEvents::unreadableValueIsKeptAside()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    const QString key = QString::fromLatin1(HiddenEventsStore::key);
    defaults.set(key, QByteArray("{broken"));
    QSignalSpy changed(&defaults, &Defaults::changed);

    HiddenEventsStore store(defaults);
    QVERIFY(store.hiddenIDs().isEmpty());
    // Nothing is hidden, but a copy of the bytes is kept beside the key,
    // so the first hide cannot destroy them.
    QCOMPARE(changed.count(), 1);
    const QString sibling = changed.at(0).at(0).toString();
    QVERIFY(sibling.startsWith(key + QStringLiteral(".unreadable-")));
    QCOMPARE(defaults.data(sibling), QByteArray("{broken"));
    QCOMPARE(defaults.data(key), QByteArray("{broken"));
}

QTEST_GUILESS_MAIN(TestHiddenEvents)
#include "tst_hiddenevents.moc"
