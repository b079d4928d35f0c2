// The app tells the user of a settings file it leaves alone and of each
// streak of failed saves, once, and takes the message away on recovery; of a
// damaged task list it says what is true of it: what is wrong with its file,
// how many tasks (exactly, about or at least) and whether a copy is kept.

#include "app/StorageAlerts.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <algorithm>

class TestStorageAlerts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readOnlyFileIsShownAtOnce();
    void oneMessagePerFailureStreak();
    void damagedTaskListIsToldOnce_data();
    void damagedTaskListIsToldOnce();
    void damagedListSaysWhatIsTrue_data();
    void damagedListSaysWhatIsTrue();

private:
    struct Shown {
        QString path;
        std::optional<StorageAlerts::Message> message;
    };
    static StorageAlerts::Presenter recordInto(QList<Shown>& shown)
    {
        return [&shown](const QString& path, const std::optional<StorageAlerts::Message>& message) {
            shown.append({ path, message });
        };
    }
    // The settings file at `path` with the stored task list `value` (its JSON).
    static bool writeSettings(const QString& path, const QByteArray& value)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly)
            && f.write(R"({"format":"quorent-defaults","version":1,"values":{"LocalTasksStorage":)" + value + "}}") > 0;
    }
    // A launch: the stores over the settings file, with the task alerts recorded.
    struct Launch {
        Launch(const QString& path, ManualClock& clock)
            : defaults(path)
            , tasks((defaults.setClock(&clock), defaults), clock)
        {
            alerts.setPresenter(recordInto(shown));
            alerts.watchTasks(tasks, path);
        }
        Defaults defaults;
        TaskManager tasks;
        QList<Shown> shown;
        StorageAlerts alerts;
    };
    ManualClock m_clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
    // English as the app speaks it: "1 stored task", not "1 stored task(s)".
    QTranslator m_english;
};

void TestStorageAlerts::initTestCase()
{
    QVERIFY2(m_english.load(QStringLiteral(QUORENT_ENGLISH_QM)), QUORENT_ENGLISH_QM);
    QVERIFY(QCoreApplication::installTranslator(&m_english));
}

void TestStorageAlerts::readOnlyFileIsShownAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QByteArray newer = R"({"format":"quorent-defaults","version":9,"values":{}})";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(newer);
    }
    Defaults defaults(path);
    QList<Shown> shown;
    StorageAlerts alerts;
    alerts.setPresenter(recordInto(shown));
    alerts.watch(defaults.file());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().path, path);
    QVERIFY(shown.first().message);
    QCOMPARE(shown.first().message->title, StorageAlerts::readOnlyMessage(path).title);
    defaults.set(QStringLiteral("k"), true);
    QVERIFY(!defaults.flush());
    QCOMPARE(shown.size(), 1);
}

void TestStorageAlerts::oneMessagePerFailureStreak()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("config"));
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Defaults defaults(blocker + QStringLiteral("/settings.json"));
    defaults.setClock(&m_clock);
    QList<Shown> shown;
    StorageAlerts alerts;
    alerts.setPresenter(recordInto(shown));
    alerts.watch(defaults.file());
    QVERIFY(shown.isEmpty());

    for (int i = 0; i < 3; ++i) {
        defaults.set(QStringLiteral("k"), i);
        QVERIFY(!defaults.flush());
        m_clock.advance(StoredFile::firstRetryMs << i);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY(shown.first().message);

    QVERIFY(QFile::remove(blocker));
    m_clock.advance(StoredFile::longestRetryMs);
    QTRY_COMPARE(shown.size(), 2);
    QVERIFY(!shown.last().message);
}

void TestStorageAlerts::damagedTaskListIsToldOnce_data()
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = QStringLiteral("Readable");
    task.createdAt = m_clock.now();
    Task other = task;
    other.id = QUuid::createUuid();
    const QByteArray base64 = Task::listToJson({ task, other }).toBase64();
    QByteArray changed = base64;
    changed[base64.size() - 10] = '*';

    QTest::addColumn<QByteArray>("value");
    // What the message says, and whether it names a kept copy.
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("namesCopy");
    QTest::newRow("one task garbled") << QByteArray(R"({"type":"data","value":")" + changed + R"("})")
                                      << QStringLiteral("1 stored task") << true;
    QTest::newRow("no list at all") << QByteArray(R"({"type":"bool","value":true})")
                                    << QStringLiteral("The stored task list could not be read.") << true;
    QTest::newRow("an element that is no task")
        << QByteArray(R"({"type":"data","value":")" + QByteArray(R"([{"unknown":1}])").toBase64() + R"("})")
        << QStringLiteral("1 stored task") << false;
}

void TestStorageAlerts::damagedTaskListIsToldOnce()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, says);
    QFETCH(bool, namesCopy);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    QVERIFY(writeSettings(path, value));
    for (int launch = 0; launch < 2; ++launch) {
        Launch app(path, m_clock);
        const QList<Shown>& shown = app.shown;
        if (launch == 1) {
            // The value was replaced by a readable one; only a kept element is told again.
            QCOMPARE(shown.size(), namesCopy ? 0 : 1);
            break;
        }
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().message);
        const QString text = shown.first().message->text;
        QVERIFY2(text.contains(says), qPrintable(text));
        QVERIFY2(text.contains(path), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("LocalTasksStorage.unreadable-")), namesCopy);
        Task added;
        added.id = QUuid::createUuid();
        added.title = QStringLiteral("Added");
        added.createdAt = m_clock.now();
        app.tasks.addTask(added);
        app.tasks.saveNow();
        QVERIFY(app.defaults.flush());
    }
}

namespace {

constexpr int kListed = 300;

// How the list's own file is found at launch.
enum class Side { none, bytes, missing, folder, unopenable };

} // namespace

// Each way the stored list can be found damaged, and the whole message: a
// file that held nothing of the list is not said to be kept; a count
// reckoned from a cut file's size is "about"; one cut off in the settings
// file, whose length is unknown, "at least".
void TestStorageAlerts::damagedListSaysWhatIsTrue_data()
{
    // Tasks of one length, so what a cut file lost is known exactly.
    QList<Task> tasks;
    for (int i = 0; i < kListed; ++i) {
        Task task;
        task.id = QUuid::createUuid();
        task.title = QStringLiteral("Task %1").arg(i, 4, 10, QLatin1Char('0'));
        task.createdAt = m_clock.now();
        tasks << task;
    }
    const QByteArray list = Task::listToJson(tasks);
    const qsizetype element = (list.size() - 1) / kListed; // with its comma or bracket
    const qsizetype cutAt = list.size() / 10;
    const int wholeBeforeCut = int((cutAt - 1) / element);
    QByteArray badByte = list;
    badByte[list.size() / 2] = '\x01';
    QByteArray inlineCut = list.toBase64();
    inlineCut.truncate(inlineCut.size() / 2 / 4 * 4);

    QTest::addColumn<int>("side");
    QTest::addColumn<QByteArray>("bytes");
    // The size the settings file names for the list's file.
    QTest::addColumn<qint64>("size");
    // With {file}, {path}, {key} for the list's file, the settings file and the copy's key.
    QTest::addColumn<QString>("says");

    const QString kept = QStringLiteral(
        " An untouched copy of the stored list is kept in {path} under the key \u201c{key}\u201d; adding or changing "
        "tasks does not touch it.");
    const qint64 size = list.size();
    QTest::newRow("file missing") << int(Side::missing) << QByteArray() << size
                                  << "The file holding your task list, {file}, is missing. "
                                     "The stored task list could not be read.";
    QTest::newRow("file empty") << int(Side::bytes) << QByteArray() << size
                                << "The file holding your task list, {file}, is empty. "
                                   "The stored task list could not be read.";
    QTest::newRow("a folder in the file's place")
        << int(Side::folder) << QByteArray() << size
        << "Where the file holding your task list should be, {file}, there is a folder. "
           "The stored task list could not be read.";
    QTest::newRow("file cut at 10 %") << int(Side::bytes) << list.left(cutAt) << size
                                      << QStringLiteral("The file holding your task list, {file}, is cut short. "
                                                        "About %1 stored tasks could not be read.")
                                             .arg(kListed - wholeBeforeCut)
            + kept;
    QTest::newRow("one bad byte in the file")
        << int(Side::bytes) << badByte << size
        << QStringLiteral("The file holding your task list, {file}, is damaged. 1 stored task could not be read.")
            + kept;
    QTest::newRow("file that cannot be opened")
        << int(Side::unopenable) << list << size
        << QStringLiteral("The file holding your task list, {file}, could not be opened. "
                          "The stored task list could not be read.")
            + kept;
    QTest::newRow("cut in the settings file") << int(Side::none) << inlineCut << qint64(0)
                                              << QStringLiteral("At least 1 stored task could not be read.") + kept;
}

void TestStorageAlerts::damagedListSaysWhatIsTrue()
{
    QFETCH(int, side);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(QString, says);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QString name = QStringLiteral("LocalTasksStorage.0badf11e.data");
    const QString file = dir.filePath(QStringLiteral("settings.values/") + name);
    QVERIFY(writeSettings(path,
        Side(side) == Side::none
            ? R"({"type":"data","value":")" + bytes + R"("})"
            : R"({"type":"data","file":")" + name.toLatin1() + R"(","size":)" + QByteArray::number(size) + "}"));
    if (Side(side) == Side::folder)
        QVERIFY(QDir().mkpath(file));
    if (Side(side) == Side::bytes || Side(side) == Side::unopenable) {
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        if (Side(side) == Side::unopenable) {
            QVERIFY(f.setPermissions(QFileDevice::Permissions()));
            if (QFile probe(file); probe.open(QIODevice::ReadOnly))
                QSKIP("this user reads a file whatever its mode (root)");
        }
    }

    const Launch app(path, m_clock);
    const QList<Shown>& shown = app.shown;
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().message);
    QVERIFY(app.tasks.loadDamage());
    const QString key = app.tasks.loadDamage()->copyKey;
    QVERIFY(key.startsWith(QStringLiteral("LocalTasksStorage.unreadable-")));
    says.replace(QStringLiteral("{file}"), file).replace(QStringLiteral("{path}"), path);
    says.replace(QStringLiteral("{key}"), key);
    QCOMPARE(shown.first().message->text, says);
}

QTEST_MAIN(TestStorageAlerts)
#include "tst_storagealerts.moc"
