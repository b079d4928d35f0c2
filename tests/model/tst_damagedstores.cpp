// Each store over a stored list with damaged elements: every element that
// decodes is loaded, the others are written back byte for byte on every
// save, unknown keys survive, and a second launch adds no copy.

#include "model/AttachmentManager.h"
#include "model/TaskListManager.h"
#include "model/TaskManager.h"
#include "model/TemplateManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(QUORENT_FIXTURES) + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// One launch: the settings file and every store over it.
struct Launch {
    explicit Launch(const QString& path, Clock& clock, const QString& dataDir)
        : defaults(path)
        , tasks(defaults, clock)
        , lists(defaults, tasks)
        , templates(defaults, clock, tasks)
        , attachments(defaults, clock, dataDir)
    {
    }
    Defaults defaults;
    TaskManager tasks;
    TaskListManager lists;
    TemplateManager templates;
    AttachmentManager attachments;

    qsizetype readable(const QString& store) const
    {
        if (store == QLatin1String("tasks"))
            return tasks.tasks().size();
        if (store == QLatin1String("lists"))
            return lists.lists().size();
        if (store == QLatin1String("templates"))
            return templates.templates().size();
        qsizetype n = 0;
        for (const auto& list : attachments.byTask())
            n += list.size();
        return n;
    }

    // A change the user makes, then a save.
    void changeAndSave(const QString& store, const QDateTime& now)
    {
        if (store == QLatin1String("tasks")) {
            Task t;
            t.title = QStringLiteral("Added");
            t.createdAt = now;
            tasks.addTask(t);
            tasks.saveNow();
        } else if (store == QLatin1String("lists")) {
            lists.create(QStringLiteral("Added"), QStringLiteral("x"), 1);
            lists.save();
        } else if (store == QLatin1String("templates")) {
            Template t;
            t.name = QStringLiteral("Added");
            templates.addTemplate(t);
            templates.save();
        } else {
            attachments.save();
        }
        defaults.flush();
    }
};

const char* keyOf(const QString& store)
{
    if (store == QLatin1String("tasks"))
        return TaskManager::localTasksKey;
    if (store == QLatin1String("lists"))
        return TaskListManager::storageKey;
    if (store == QLatin1String("templates"))
        return TemplateManager::storageKey;
    return AttachmentManager::storageKey;
}

} // namespace

class TestDamagedStores : public QObject {
    Q_OBJECT
private slots:
    void storesKeepWhatTheyCannotRead_data();
    void storesKeepWhatTheyCannotRead();
    void undecodableValueIsCopiedAsideOnce();

private:
    ManualClock m_clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
};

void TestDamagedStores::storesKeepWhatTheyCannotRead_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<int>("readable");
    // A member of a readable record that this version does not know.
    QTest::addColumn<QByteArray>("unknownKey");
    // Wrong field types, 1e300 and -1e17 dates and numbers, a null id,
    // invalid UTF-8 (the bad elements of each fixture are listed in its .bad file).
    QTest::newRow("tasks") << "tasks" << 2 << QByteArray(R"("priority":"high")");
    QTest::newRow("task lists") << "lists" << 2 << QByteArray(R"("shared":true)");
    QTest::newRow("templates") << "templates" << 2 << QByteArray(R"("theme":"green")");
    QTest::newRow("attachments") << "attachments" << 2 << QByteArray(R"("size":12)");
}

void TestDamagedStores::storesKeepWhatTheyCannotRead()
{
    QFETCH(QString, store);
    QFETCH(int, readable);
    QFETCH(QByteArray, unknownKey);

    const QByteArray stored = fixture(store + QStringLiteral(".json"));
    QByteArrayList bad = fixture(store + QStringLiteral(".bad")).split('\n');
    bad.removeAll(QByteArray());
    QVERIFY(!stored.isEmpty() && !bad.isEmpty());
    for (const QByteArray& element : bad)
        QVERIFY(stored.contains(element));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString key = QString::fromLatin1(keyOf(store));
    {
        Defaults seed(path);
        seed.set(key, stored);
        QVERIFY(seed.flush());
    }
    for (int launch = 0; launch < 2; ++launch) {
        Launch app(path, m_clock, data);
        QCOMPARE(app.readable(store), qsizetype(readable + (launch == 1 && store != QLatin1String("attachments"))));
        app.changeAndSave(store, m_clock.now());
        const QByteArray saved = app.defaults.data(key);
        for (const QByteArray& element : bad)
            QVERIFY2(saved.contains(element), element.constData());
        QVERIFY2(saved.contains(unknownKey), saved.constData());
        // Nothing set aside: the list itself was readable.
        for (const QString& k : app.defaults.keys() + app.defaults.unreadableKeys())
            QVERIFY2(!k.contains(QStringLiteral(".unreadable-")), qPrintable(k));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("settings.json") });
}

void TestDamagedStores::undecodableValueIsCopiedAsideOnce()
{
    // The tasks value itself does not decode (a bad Base64 character): the
    // store starts empty, the value is copied aside once, and that copy stays
    // however often the app starts and saves.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QByteArray value = R"({"type":"data","value":"W3si*In0="})";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"format":"quorent-defaults","version":1,"values":{"LocalTasksStorage":)" + value + "}}");
    }
    for (int launch = 0; launch < 4; ++launch) {
        m_clock.advanceSecs(60);
        Defaults defaults(path);
        defaults.setClock(&m_clock);
        TaskManager tasks(defaults, m_clock);
        Task t;
        t.title = QStringLiteral("Added");
        t.createdAt = m_clock.now();
        tasks.addTask(t);
        tasks.saveNow();
        QVERIFY(defaults.flush());
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    QCOMPARE(file.count(value), 1);
    QCOMPARE(file.count("LocalTasksStorage.unreadable-"), 1);
}

QTEST_MAIN(TestDamagedStores)
#include "tst_damagedstores.moc"
