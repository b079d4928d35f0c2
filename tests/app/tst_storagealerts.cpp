// The app tells the user of a settings file it leaves alone and of each
// streak of failed saves, once, and takes the message away on recovery.

#include "app/StorageAlerts.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestStorageAlerts : public QObject {
    Q_OBJECT
private slots:
    void readOnlyFileIsShownAtOnce();
    void oneMessagePerFailureStreak();
    void damagedTaskListIsToldOnce_data();
    void damagedTaskListIsToldOnce();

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
    ManualClock m_clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
};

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
    QTest::newRow("the list's own file missing")
        << QByteArray(R"({"type":"data","file":"LocalTasksStorage.0badf11e.data","size":4096})")
        << QStringLiteral("LocalTasksStorage.0badf11e.data, is missing.") << true;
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
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"format":"quorent-defaults","version":1,"values":{"LocalTasksStorage":)" + value + "}}");
    }
    for (int launch = 0; launch < 2; ++launch) {
        Defaults defaults(path);
        defaults.setClock(&m_clock);
        TaskManager tasks(defaults, m_clock);
        QList<Shown> shown;
        StorageAlerts alerts;
        alerts.setPresenter(recordInto(shown));
        alerts.watchTasks(tasks, path);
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
        tasks.addTask(added);
        tasks.saveNow();
        QVERIFY(defaults.flush());
    }
}

QTEST_MAIN(TestStorageAlerts)
#include "tst_storagealerts.moc"
