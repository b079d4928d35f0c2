// What the Notion client writes back to a task's page, and when it writes nothing.

#include "integrations/notion/NotionCalendarManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

struct Request {
    QByteArray method;
    QString path;
    QByteArray body;
};

// The client with a token of the test's choice and its requests captured.
class Capturing : public NotionCalendarManager {
public:
    using NotionCalendarManager::NotionCalendarManager;
    using NotionCalendarManager::setProperties;
    std::optional<QString> testToken = QStringLiteral("secret_abc");
    QList<Request> requests;

protected:
    std::optional<QString> token() const override { return testToken; }
    void sendRequest(const QByteArray& method, const QString& path, const QJsonObject& body) override
    {
        requests << Request { method, path, QJsonDocument(body).toJson(QJsonDocument::Compact) };
    }
};

QByteArray compact(const char* json) { return QJsonDocument::fromJson(json).toJson(QJsonDocument::Compact); }

class Fixture {
public:
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    std::unique_ptr<TaskManager> store;
    std::unique_ptr<Capturing> notion;
    Task task;

    Fixture()
    {
        task.id = QUuid::createUuid();
        task.title = QStringLiteral("Plan");
        task.createdAt = QDateTime(QDate(2025, 3, 1), QTime(8, 0));
        task.notionPageID = QStringLiteral("1a2b3c4d-0000-4000-8000-000000000001");
        // 09:30 to 10:30 at UTC+2.
        task.startTime = QDateTime(QDate(2025, 3, 3), QTime(9, 30));
        task.endTime = QDateTime(QDate(2025, 3, 3), QTime(10, 30));
        defaults.set(settings::notionDateProperty.key(), QStringLiteral("When"));
        defaults.set(settings::notionDoneProperty.key(), QStringLiteral("Done?"));
    }
    void start()
    {
        defaults.set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson({ task }));
        store = std::make_unique<TaskManager>(defaults, clock);
        notion = std::make_unique<Capturing>(defaults, *store);
    }
    QString pagePath() const { return QStringLiteral("/pages/") + *task.notionPageID; }
};

} // namespace

class TestNotionWriteBack : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void timeWriteBack_data();
    void timeWriteBack();
    void doneWriteBack_data();
    void doneWriteBack();
    void notesAppend_data();
    void notePieces_data();
    void notePieces();
    void notesAppend();
    void oddPageIdStaysOneSegment();
};

void TestNotionWriteBack::initTestCase()
{
    // The expected UTC times assume a zone two hours east of UTC.
    if (!(QDateTime(QDate(2025, 3, 3), QTime(12, 0)).offsetFromUtc() == 2 * 3600))
        QFAIL("TZ=Etc/GMT-2 is not in effect (is tzdata installed?)");
}

void TestNotionWriteBack::timeWriteBack_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QByteArray>("body"); // empty: no request

    QTest::newRow("start and end in UTC") << "scheduled" << compact(R"({"properties":{"When":{"date":{
                                                 "start":"2025-03-03T07:30:00.000Z",
                                                 "end":"2025-03-03T08:30:00.000Z"}}}})");
    QTest::newRow("no end: start only") << "no end" << compact(R"({"properties":{"When":{"date":{
                                               "start":"2025-03-03T07:30:00.000Z"}}}})");
    QTest::newRow("unscheduled") << "no start" << QByteArray();
    QTest::newRow("no date property") << "no property" << QByteArray();
    QTest::newRow("no token") << "no token" << QByteArray();
    QTest::newRow("empty token") << "empty token" << QByteArray();
    QTest::newRow("no page") << "no page" << QByteArray();
    QTest::newRow("unknown task") << "unknown" << QByteArray();
}

void TestNotionWriteBack::timeWriteBack()
{
    QFETCH(QString, situation);
    QFETCH(QByteArray, body);

    Fixture f;
    if (situation == QLatin1String("no end"))
        f.task.endTime.reset();
    if (situation == QLatin1String("no start"))
        f.task.startTime.reset();
    if (situation == QLatin1String("no property"))
        f.defaults.set(settings::notionDateProperty.key(), QString());
    if (situation == QLatin1String("no page"))
        f.task.notionPageID.reset();
    f.start();
    if (situation == QLatin1String("no token"))
        f.notion->testToken.reset();
    if (situation == QLatin1String("empty token"))
        f.notion->testToken = QString();

    f.notion->writeBackTaskTime(situation == QLatin1String("unknown") ? QUuid::createUuid() : f.task.id);

    if (body.isEmpty()) {
        QVERIFY(f.notion->requests.isEmpty());
        return;
    }
    QCOMPARE(f.notion->requests.size(), 1);
    QCOMPARE(f.notion->requests.at(0).method, QByteArray("PATCH"));
    QCOMPARE(f.notion->requests.at(0).path, f.pagePath());
    QCOMPARE(f.notion->requests.at(0).body, body);
}

void TestNotionWriteBack::doneWriteBack_data()
{
    QTest::addColumn<QString>("type"); // of the loaded "Done?" column; empty: not loaded
    QTest::addColumn<QString>("doneProperty");
    QTest::addColumn<QByteArray>("body");

    const QByteArray checkbox = compact(R"({"properties":{"Done?":{"checkbox":true}}})");
    QTest::newRow("checkbox") << "checkbox"
                              << "Done?" << checkbox;
    QTest::newRow("status") << "status"
                            << "Done?" << compact(R"({"properties":{"Done?":{"status":{"name":"Done"}}}})");
    QTest::newRow("columns not loaded yet") << ""
                                            << "Done?" << checkbox;
    QTest::newRow("other type") << "select"
                                << "Done?" << checkbox;
    QTest::newRow("no done property") << "status"
                                      << "" << QByteArray();
}

void TestNotionWriteBack::doneWriteBack()
{
    QFETCH(QString, type);
    QFETCH(QString, doneProperty);
    QFETCH(QByteArray, body);

    Fixture f;
    f.defaults.set(settings::notionDoneProperty.key(), doneProperty);
    f.start();
    if (!type.isEmpty())
        f.notion->setProperties({ { QStringLiteral("a"), QStringLiteral("Name"), QStringLiteral("title") },
            { QStringLiteral("b"), QStringLiteral("Done?"), type } });
    f.notion->markPageDone(f.task.id);

    if (body.isEmpty()) {
        QVERIFY(f.notion->requests.isEmpty());
        return;
    }
    QCOMPARE(f.notion->requests.size(), 1);
    QCOMPARE(f.notion->requests.at(0).path, f.pagePath());
    QCOMPARE(f.notion->requests.at(0).body, body);
}

void TestNotionWriteBack::notesAppend_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("text") << "Call Bob" << compact(R"({"children":[{"object":"block","type":"paragraph","paragraph":{
                                 "rich_text":[{"type":"text","text":{"content":"📝 Call Bob"}}]}}]})");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestNotionWriteBack::notesAppend()
{
    QFETCH(QString, notes);
    QFETCH(QByteArray, body);
    Fixture f;
    f.start();
    f.notion->appendNotes(f.task.id, notes);
    if (body.isEmpty()) {
        QVERIFY(f.notion->requests.isEmpty());
        return;
    }
    QCOMPARE(f.notion->requests.size(), 1);
    QCOMPARE(f.notion->requests.at(0).method, QByteArray("PATCH"));
    QCOMPARE(f.notion->requests.at(0).path, QStringLiteral("/blocks/") + *f.task.notionPageID + "/children");
    QCOMPARE(f.notion->requests.at(0).body, body);
}

void TestNotionWriteBack::notePieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("lengths");
    QTest::newRow("short") << "Call Bob" << QList<int> { 8 };
    QTest::newRow("exactly the limit") << QString(2000, QLatin1Char('a')) << QList<int> { 2000 };
    QTest::newRow("5,003 characters") << QString(5003, QLatin1Char('a')) << QList<int> { 2000, 2000, 1003 };
    // A pair across the limit goes whole into the next piece.
    QTest::newRow("surrogate pair at the limit") << QString(1999, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F4DD")
            + QStringLiteral("b") << QList<int> { 1999, 3 };
    QList<int> capped(NotionCalendarManager::maxNotePieces, 2000);
    QTest::newRow("cut after the last piece") << QString(2000 * 60, QLatin1Char('a')) << capped;
}

void TestNotionWriteBack::notePieces()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, lengths);
    const QStringList pieces = NotionCalendarManager::richTextPieces(text);
    QList<int> got;
    for (const QString& piece : pieces)
        got << int(piece.size());
    QCOMPARE(got, lengths);
    QVERIFY(text.startsWith(pieces.join(QString())));
}

void TestNotionWriteBack::oddPageIdStaysOneSegment()
{
    Fixture f;
    f.task.notionPageID = QStringLiteral("../databases/x?y");
    f.start();
    f.notion->writeBackTaskTime(f.task.id);
    QCOMPARE(f.notion->requests.size(), 1);
    QCOMPARE(f.notion->requests.at(0).path, QStringLiteral("/pages/%2E%2E%2Fdatabases%2Fx%3Fy"));
}

QTEST_GUILESS_MAIN(TestNotionWriteBack)
#include "tst_notionwriteback.moc"
