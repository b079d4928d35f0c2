// A stored task list of 5,000 tasks whose value is damaged (a stray or a
// changed Base64 character, a cut, the wrong type): every task that still
// reads is loaded, the damage is reported once, the stored value is kept
// untouched under a side key, and a task added afterwards loses nothing
// readable at the next launch.

#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kTasks = 5000;
const QString kKey = QStringLiteral("LocalTasksStorage");

QList<Task> manyTasks()
{
    QList<Task> tasks;
    const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
    for (int i = 0; i < kTasks; ++i) {
        Task t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("Task %1").arg(i);
        t.emoji = QStringLiteral("📋");
        t.createdAt = start;
        t.startTime = start.addSecs(i * 60);
        t.endTime = start.addSecs(i * 60 + 45);
        t.notes = QStringLiteral("notes of task %1").arg(i);
        tasks << t;
    }
    return tasks;
}

// How many whole tasks the first `bytes` bytes of the list hold.
int wholeTasksWithin(const QList<Task>& tasks, qsizetype bytes)
{
    qsizetype end = 1; // "["
    for (int i = 0; i < tasks.size(); ++i) {
        end += Task::listToJson({ tasks[i] }).size() - 2 + (i > 0 ? 1 : 0);
        if (end > bytes)
            return i;
    }
    return int(tasks.size());
}

QJsonObject storedValues(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("values")).toObject();
}

QStringList copyKeys(const QJsonObject& values)
{
    QStringList keys;
    for (const QString& k : values.keys())
        if (k.startsWith(kKey + QStringLiteral(".unreadable-")))
            keys << k;
    return keys;
}

// The same stored value: a bytes value may come back with its Base64 padded,
// or in a file of its own in `valueFolder`.
bool sameValue(const QJsonObject& kept, const QJsonObject& original, const QString& valueFolder)
{
    if (kept == original)
        return true;
    const auto bytes = [&valueFolder](const QJsonObject& o) {
        if (o.contains(QStringLiteral("file"))) {
            QFile f(valueFolder + QLatin1Char('/') + o.value(QStringLiteral("file")).toString());
            if (!f.open(QIODevice::ReadOnly))
                return QByteArray::FromBase64Result { {}, QByteArray::Base64DecodingStatus::IllegalInputLength };
            return QByteArray::FromBase64Result { f.readAll(), QByteArray::Base64DecodingStatus::Ok };
        }
        return QByteArray::fromBase64Encoding(
            o.value(QStringLiteral("value")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    };
    const auto a = bytes(kept);
    const auto b = bytes(original);
    return kept.value(QStringLiteral("type")) == QStringLiteral("data") && a && b && *a == *b;
}

} // namespace

class DamagedTaskListTest : public QObject {
    Q_OBJECT
private slots:
    void readableTasksSurvive_data();
    void readableTasksSurvive();

private:
    ManualClock m_clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
};

void DamagedTaskListTest::readableTasksSurvive_data()
{
    const QList<Task> tasks = manyTasks();
    const QByteArray json = Task::listToJson(tasks);
    const QByteArray base64 = json.toBase64();
    const qsizetype middle = base64.size() / 2;

    QTest::addColumn<QJsonObject>("value");
    QTest::addColumn<int>("readable");
    // Tasks reported as unreadable; -1: none reported.
    QTest::addColumn<int>("reported");
    QTest::addColumn<bool>("listUnreadable");

    const auto data = [](const QByteArray& text) {
        return QJsonObject { { QStringLiteral("type"), QStringLiteral("data") },
            { QStringLiteral("value"), QString::fromLatin1(text) } };
    };
    QByteArray inserted = base64;
    inserted.insert(middle, '!');
    QTest::newRow("stray character") << data(inserted) << kTasks << -1 << false;
    QByteArray changed = base64;
    changed[middle] = '*';
    QTest::newRow("changed character") << data(changed) << kTasks - 1 << 1 << false;
    QByteArray twoChanged = changed;
    twoChanged[base64.size() / 4] = '#';
    QTest::newRow("two changed characters") << data(twoChanged) << kTasks - 2 << 2 << false;
    // Cut on a quantum: the Base64 decodes, the JSON ends mid-task.
    const QByteArray cut = base64.left(middle / 4 * 4);
    QTest::newRow("cut value") << data(cut) << wholeTasksWithin(tasks, cut.size() / 4 * 3) << 1 << false;
    QTest::newRow("cut value, off a quantum")
        << data(base64.left(middle / 4 * 4 + 2)) << wholeTasksWithin(tasks, cut.size() / 4 * 3) << 1 << false;
    QTest::newRow("list stored as a string") << QJsonObject { { QStringLiteral("type"), QStringLiteral("string") },
        { QStringLiteral("value"), QString::fromLatin1(base64) } }
                                             << kTasks << -1 << false;
    QTest::newRow("value of the wrong type")
        << QJsonObject { { QStringLiteral("type"), QStringLiteral("integer") }, { QStringLiteral("value"), 5 } } << 0
        << 0 << true;
    QTest::newRow("Base64 of no list") << data(QByteArray("bm90IGEgbGlzdA==!")) << 0 << 0 << true;
}

void DamagedTaskListTest::readableTasksSurvive()
{
    QFETCH(QJsonObject, value);
    QFETCH(int, readable);
    QFETCH(int, reported);
    QFETCH(bool, listUnreadable);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    const QString valueFolder = dir.filePath(QStringLiteral("defaults.values"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(
            QJsonObject { { QStringLiteral("format"), QStringLiteral("quorent-defaults") },
                { QStringLiteral("version"), 1 }, { QStringLiteral("values"), QJsonObject { { kKey, value } } } })
                    .toJson());
    }

    QUuid added;
    QString copyKey;
    {
        Defaults defaults(path);
        defaults.setClock(&m_clock);
        TaskManager store(defaults, m_clock);
        QCOMPARE(store.tasks().size(), readable);
        const auto damage = store.loadDamage();
        if (reported < 0) {
            QVERIFY(!damage);
        } else {
            QVERIFY(damage);
            QCOMPARE(damage->unreadableTasks, reported);
            QCOMPARE(damage->listUnreadable, listUnreadable);
            QVERIFY(!damage->copyKey.isEmpty());
        }
        Task t;
        t.id = added = QUuid::createUuid();
        t.title = QStringLiteral("Added after the damage");
        t.createdAt = m_clock.now();
        store.addTask(t);
        store.saveNow();
        QVERIFY(defaults.flush());
        // The value as found is kept under one side key, whatever the save wrote.
        const QJsonObject values = storedValues(path);
        QCOMPARE(copyKeys(values).size(), 1);
        copyKey = copyKeys(values).first();
        QVERIFY(sameValue(values.value(copyKey).toObject(), value, valueFolder));
        if (damage)
            QCOMPARE(damage->copyKey, copyKey);
    }
    {
        Defaults defaults(path);
        defaults.setClock(&m_clock);
        TaskManager store(defaults, m_clock);
        QCOMPARE(store.tasks().size(), readable + 1);
        QVERIFY(store.task(added));
        QVERIFY(!store.loadDamage());
        QCOMPARE(copyKeys(storedValues(path)), QStringList { copyKey });
        QVERIFY(sameValue(storedValues(path).value(copyKey).toObject(), value, valueFolder));
    }
}

QTEST_GUILESS_MAIN(DamagedTaskListTest)
#include "tst_damagedtasklist.moc"
