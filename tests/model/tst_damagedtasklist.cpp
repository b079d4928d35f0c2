// A stored task list of 5,000 tasks whose value is damaged (a stray or a
// changed Base64 character, a cut, the wrong type), inline in the settings
// file or in the list's own file beside it (changed, cut, missing, not a
// file): every task that still reads is loaded, the damage is reported once,
// the stored value is kept untouched under a side key, nothing is written
// over before a change, and a task added afterwards loses nothing readable
// at the next launch.

#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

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

// JSON text with a blank after each comma and colon outside strings, as
// another tool or a hand edit writes it.
QByteArray spaced(const QByteArray& json)
{
    QByteArray out;
    out.reserve(json.size() * 5 / 4);
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        out.append(c);
        if (inString) {
            if (c == '\\')
                out.append(json[++i]);
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ',' || c == ':') {
            out.append(' ');
        }
    }
    return out;
}

// A list's text and where each of its elements ends.
struct ListText {
    QByteArray json;
    QList<qsizetype> ends;
};

ListText listText(const QList<Task>& tasks, bool blanks)
{
    ListText out;
    out.json = "[";
    for (int i = 0; i < tasks.size(); ++i) {
        if (i > 0)
            out.json += blanks ? ", " : ",";
        QByteArray element = Task::listToJson({ tasks[i] });
        element = element.mid(1, element.size() - 2);
        out.json += blanks ? spaced(element) : element;
        out.ends << out.json.size();
    }
    out.json += "]";
    return out;
}

// How many whole tasks the first `bytes` bytes of the list hold.
int wholeTasksWithin(const ListText& list, qsizetype bytes)
{
    return int(std::upper_bound(list.ends.cbegin(), list.ends.cend(), bytes) - list.ends.cbegin());
}

// How the list's own file is found at launch.
enum class SideForm { none, bytes, missing, folder, unreadableMode };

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

    QTest::addColumn<QJsonObject>("value");
    QTest::addColumn<int>("sideForm");
    QTest::addColumn<QByteArray>("sideBytes");
    // The fewest and most tasks to load: the whole ones.
    QTest::addColumn<int>("atLeast");
    QTest::addColumn<int>("atMost");
    // Tasks reported as unreadable; -1: none reported; -2: those not loaded.
    QTest::addColumn<int>("reported");
    QTest::addColumn<bool>("listUnreadable");

    const auto data = [](const QByteArray& text) {
        return QJsonObject { { QStringLiteral("type"), QStringLiteral("data") },
            { QStringLiteral("value"), QString::fromLatin1(text) } };
    };
    const int none = int(SideForm::none);
    for (const bool blanks : { false, true }) {
        const ListText list = listText(tasks, blanks);
        const QByteArray base64 = list.json.toBase64();
        const qsizetype middle = base64.size() / 2;
        const char* form = blanks ? "with blanks" : "compact";
        const auto row = [form](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(form))));
        };

        QByteArray inserted = base64;
        inserted.insert(middle, '!');
        row("stray character") << data(inserted) << none << QByteArray() << kTasks << kTasks << -1 << false;
        QByteArray changed = base64;
        changed[middle] = '*';
        row("changed character") << data(changed) << none << QByteArray() << kTasks - 1 << kTasks - 1 << 1 << false;
        QByteArray twoChanged = changed;
        twoChanged[base64.size() / 4] = '#';
        row("two changed characters") << data(twoChanged) << none << QByteArray() << kTasks - 2 << kTasks - 2 << 2
                                      << false;
        // Cut on a quantum: the Base64 decodes, the JSON ends mid-task.
        const QByteArray cut = base64.left(middle / 4 * 4);
        const int before = wholeTasksWithin(list, cut.size() / 4 * 3);
        row("cut value") << data(cut) << none << QByteArray() << before - 1 << before << 1 << false;
        row("cut value, off a quantum") << data(base64.left(middle / 4 * 4 + 2)) << none << QByteArray() << before - 1
                                        << before << 1 << false;
    }

    const ListText list = listText(tasks, false);
    const QByteArray base64 = list.json.toBase64();
    QTest::newRow("list stored as a string") << QJsonObject { { QStringLiteral("type"), QStringLiteral("string") },
        { QStringLiteral("value"), QString::fromLatin1(base64) } }
                                             << none << QByteArray() << kTasks << kTasks << -1 << false;
    QTest::newRow("value of the wrong type")
        << QJsonObject { { QStringLiteral("type"), QStringLiteral("integer") }, { QStringLiteral("value"), 5 } } << none
        << QByteArray() << 0 << 0 << 0 << true;
    QTest::newRow("Base64 of no list") << data(QByteArray("bm90IGEgbGlzdA==!")) << none << QByteArray() << 0 << 0 << 0
                                       << true;

    // The list in a file of its own, named by the settings file.
    const QJsonObject reference { { QStringLiteral("type"), QStringLiteral("data") },
        { QStringLiteral("file"), QStringLiteral("LocalTasksStorage.0badf11e.data") },
        { QStringLiteral("size"), qint64(list.json.size()) } };
    const int bytes = int(SideForm::bytes);
    QByteArray changedByte = list.json;
    changedByte[changedByte.size() / 2] = '\x01';
    QTest::newRow("file: one changed byte") << reference << bytes << changedByte << kTasks - 1 << kTasks << 1 << false;
    for (const int percent : { 10, 50, 90 }) {
        const qsizetype at = list.json.size() * percent / 100;
        const int before = wholeTasksWithin(list, at);
        QTest::newRow(qPrintable(QStringLiteral("file: cut at %1 %").arg(percent)))
            << reference << bytes << list.json.left(at) << before - 1 << before << -2 << false;
    }
    QTest::newRow("file: zero length") << reference << bytes << QByteArray() << 0 << 0 << 0 << true;
    QTest::newRow("file: missing") << reference << int(SideForm::missing) << QByteArray() << 0 << 0 << 0 << true;
    QTest::newRow("file: a folder in its place")
        << reference << int(SideForm::folder) << QByteArray() << 0 << 0 << 0 << true;
    QTest::newRow("file: unreadable mode")
        << reference << int(SideForm::unreadableMode) << list.json << 0 << 0 << 0 << true;
}

void DamagedTaskListTest::readableTasksSurvive()
{
    QFETCH(QJsonObject, value);
    QFETCH(int, sideForm);
    QFETCH(QByteArray, sideBytes);
    QFETCH(int, atLeast);
    QFETCH(int, atMost);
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
    const QString sideFile = valueFolder + QLatin1Char('/') + value.value(QStringLiteral("file")).toString();
    switch (SideForm(sideForm)) {
    case SideForm::none:
    case SideForm::missing:
        break;
    case SideForm::bytes:
    case SideForm::unreadableMode: {
        QVERIFY(QDir().mkpath(valueFolder));
        QFile f(sideFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sideBytes);
        f.close();
        if (SideForm(sideForm) == SideForm::unreadableMode) {
            QVERIFY(f.setPermissions(QFileDevice::Permissions()));
            QFile probe(sideFile);
            if (probe.open(QIODevice::ReadOnly))
                QSKIP("this user reads a file whatever its mode (root)");
        }
        break;
    }
    case SideForm::folder:
        QVERIFY(QDir().mkpath(sideFile));
        break;
    }

    QUuid added;
    QString copyKey;
    bool keptAsFound = false;
    int loaded = 0;
    {
        Defaults defaults(path);
        defaults.setClock(&m_clock);
        TaskManager store(defaults, m_clock);
        loaded = int(store.tasks().size());
        QVERIFY2(loaded >= atLeast && loaded <= atMost,
            qPrintable(QStringLiteral("%1 tasks loaded, expected %2 to %3").arg(loaded).arg(atLeast).arg(atMost)));
        const auto damage = store.loadDamage();
        if (reported == -1) {
            QVERIFY(!damage);
        } else {
            QVERIFY(damage);
            if (reported == -2) {
                // What was cut off is counted at the size of what was read.
                const int lost = kTasks - loaded;
                QVERIFY2(qAbs(damage->unreadableTasks - lost) <= kTasks / 100,
                    qPrintable(QStringLiteral("%1 reported, %2 lost").arg(damage->unreadableTasks).arg(lost)));
            } else {
                QCOMPARE(damage->unreadableTasks, reported);
            }
            QCOMPARE(damage->listUnreadable, listUnreadable);
            QVERIFY(!damage->copyKey.isEmpty());
            // Only a count reckoned from a cut file's expected size is an estimate.
            QCOMPARE(damage->count == TaskManager::LoadDamage::Count::estimated, reported == -2);
            if (SideForm(sideForm) != SideForm::none && damage->unreadableTasks + int(damage->listUnreadable) > 0) {
                QCOMPARE(damage->file, sideFile);
                using File = TaskManager::LoadDamage::File;
                const File expected = SideForm(sideForm) == SideForm::missing ? File::missing
                    : SideForm(sideForm) == SideForm::folder                  ? File::folder
                    : SideForm(sideForm) == SideForm::unreadableMode          ? File::unopenable
                    : sideBytes.isEmpty()                                     ? File::empty
                    : reported == -2                                          ? File::cutShort
                                                                              : File::damaged;
                QCOMPARE(damage->fileProblem, expected);
            }
        }
        // Nothing is written over before the user changes a task.
        QVERIFY(defaults.flush());
        QVERIFY(sameValue(storedValues(path).value(kKey).toObject(), value, valueFolder)
            || SideForm(sideForm) != SideForm::none);
        if (SideForm(sideForm) != SideForm::none)
            QCOMPARE(storedValues(path).value(kKey).toObject(), value);
        if (SideForm(sideForm) == SideForm::bytes) {
            QFile f(sideFile);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), sideBytes);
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
        const QJsonObject copy = values.value(copyKey).toObject();
        if (SideForm(sideForm) == SideForm::bytes && copy != value) {
            // Read whole, then kept as bytes: in a file of its own.
            QFile f(valueFolder + QLatin1Char('/') + copy.value(QStringLiteral("file")).toString());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), sideBytes);
        } else {
            QVERIFY(sameValue(copy, value, valueFolder) || copy == value);
        }
        keptAsFound = copy == value;
        if (damage)
            QCOMPARE(damage->copyKey, copyKey);
    }
    // The damaged file stays beside the copy that names it.
    if (SideForm(sideForm) == SideForm::bytes && keptAsFound) {
        QFile f(sideFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), sideBytes);
    }
    {
        Defaults defaults(path);
        defaults.setClock(&m_clock);
        TaskManager store(defaults, m_clock);
        QCOMPARE(store.tasks().size(), loaded + 1);
        QVERIFY(store.task(added));
        QVERIFY(!store.loadDamage());
        QCOMPARE(copyKeys(storedValues(path)), QStringList { copyKey });
    }
}

QTEST_GUILESS_MAIN(DamagedTaskListTest)
#include "tst_damagedtasklist.moc"
