/*
 * Checks that a Task survives its trip through JSON and drag data, that bad input yields no Task,
 * and that tasks, rules, checklist items and optional texts behave as values when compared, hashed
 * or copied. Two sources feed the tests: minimal() holds just the keys that decoding demands, and
 * fullTask() fills the optional ones too. Qt Test calls the private slots one by one; a slot
 * ending in _data fills a table, and the slot without that ending runs once per row. The slots
 * share no state, since they build their own tasks.
 */
#include "model/Task.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QTest>

namespace {

// createdAt counts seconds from 2001-01-01 UTC, not from 1970: 757382400 s are 8766 days, which
// gives 2025-01-01 00:00 UTC.
const char* kMinimal = R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"Write","emoji":"✍️",
"colorIndex":1,"durationIndex":2,"timeIndex":0,"createdAt":757382400})";

QJsonObject minimal() { return QJsonDocument::fromJson(kMinimal).object(); }

// Used where a lost or mixed-up field must show. The ids are random, so two calls give unequal
// tasks; a test that needs an equal one copies the result.
Task fullTask()
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = QStringLiteral("Deep work");
    t.emoji = QStringLiteral("🧠");
    t.colorIndex = 3;
    t.durationIndex = 4;
    t.timeIndex = 7;
    // With 123 ms in it, a codec that kept whole seconds would fail roundTrip().
    t.createdAt = QDateTime::fromMSecsSinceEpoch(1767225600123, Qt::UTC);
    t.startTime = t.createdAt.addSecs(3600);
    t.endTime = t.createdAt.addSecs(7200);
    t.isTimerTask = true;
    t.isCompleted = true;
    t.sourceTemplateID = QUuid::createUuid();
    RecurrenceRule rule;
    rule.frequency = RecurrenceRule::Frequency::monthly;
    rule.interval = 2;
    rule.weekdays = { 1, 3 };
    rule.endDate = t.createdAt.addDays(90);
    t.recurrence = rule;
    t.recurrenceSeedID = QUuid::createUuid();
    t.notes = QStringLiteral("line 1\nline 2");
    t.slackChannel = QStringLiteral("C1");
    t.slackMessageTS = QStringLiteral("1.2");
    t.discordChannel = QStringLiteral("D1");
    t.discordMessageID = QStringLiteral("M1");
    t.notionPageID = QStringLiteral("P1");
    t.notionDatabaseID = QStringLiteral("DB1");
    t.jiraIssueKey = QStringLiteral("QR-1");
    t.codeReviewURL = QStringLiteral("https://example.invalid/pr/1");
    t.asanaTaskGID = QStringLiteral("1");
    t.trelloCardID = QStringLiteral("c");
    t.todoistTaskID = QStringLiteral("t");
    // Present but empty, which differs from absent: equalityAndHashing() and
    // optionalTextsAreValues() rely on has_value() being true here.
    t.transcript = QString();
    t.delegationLog = QStringLiteral("log");
    t.deadline = t.createdAt.addDays(1);
    t.listID = QUuid::createUuid();
    t.checklist = { ChecklistItem { QUuid::createUuid(), QStringLiteral("a"), false },
        ChecklistItem { QUuid::createUuid(), QStringLiteral("b"), true } };
    return t;
}

} // namespace

class TestTask : public QObject {
    Q_OBJECT
private slots:
    void decodesWithDefaults();
    void decodeFailures_data();
    void decodeFailures();
    void encodeLeavesOutEmptyOptionals();
    void roundTrip();
    void equalityAndHashing();
    void optionalTextsAreValues();
    void optionalTextComparisons_data();
    void optionalTextComparisons();
    void dragPayload();
};

void TestTask::decodesWithDefaults()
{
    QJsonObject o = minimal();
    // An explicit null for an optional key counts as absent, and an unknown key is ignored, so
    // JSON with additional fields still decodes.
    o.insert(QStringLiteral("startTime"), QJsonValue::Null);
    o.insert(QStringLiteral("futureField"), 1);
    const auto t = Task::fromJson(o);
    QVERIFY(t);
    QCOMPARE(t->title, QStringLiteral("Write"));
    QVERIFY(!t->isTimerTask);
    QVERIFY(!t->isCompleted);
    QVERIFY(t->checklist.isEmpty());
    QVERIFY(!t->startTime);
    QCOMPARE(t->createdAt, QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(t->id, QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF")));
}

// Each row changes one key of the valid minimal() object, so a rejection can be traced to that
// key.
void TestTask::decodeFailures_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // Undefined removes the key
    const QJsonValue remove(QJsonValue::Undefined);
    for (const char* k : { "id", "title", "emoji", "colorIndex", "durationIndex", "timeIndex", "createdAt" })
        QTest::newRow(qPrintable(QStringLiteral("missing %1").arg(QLatin1String(k))))
            << QString::fromLatin1(k) << remove;
    QTest::newRow("null title") << "title" << QJsonValue(QJsonValue::Null);
    QTest::newRow("id not a uuid") << "id" << QJsonValue(QStringLiteral("nope"));
    QTest::newRow("colorIndex text") << "colorIndex" << QJsonValue(QStringLiteral("1"));
    QTest::newRow("colorIndex fraction") << "colorIndex" << QJsonValue(1.5);
    QTest::newRow("createdAt text") << "createdAt" << QJsonValue(QStringLiteral("2025-01-01"));
    // A key that may be missing still has to be of the right type when present: 1 is not accepted
    // for a flag, nor 5 for a text.
    QTest::newRow("isCompleted as 1") << "isCompleted" << QJsonValue(1);
    QTest::newRow("notes number") << "notes" << QJsonValue(5);
    QTest::newRow("listID garbage") << "listID" << QJsonValue(QStringLiteral("x"));
    QTest::newRow("checklist object") << "checklist" << QJsonValue(QJsonObject());
    // The item has a valid id and title, so the missing isDone alone makes the whole task fail.
    QTest::newRow("checklist item without isDone")
        << "checklist"
        << QJsonValue(QJsonArray {
               QJsonObject { { QStringLiteral("id"), QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF") },
                   { QStringLiteral("title"), QStringLiteral("x") } } });
    QTest::newRow("hourly rule") << "recurrence"
                                 << QJsonValue(QJsonObject { { QStringLiteral("frequency"), QStringLiteral("hourly") },
                                        { QStringLiteral("interval"), 1 },
                                        { QStringLiteral("weekdays"), QJsonArray() } });
    QTest::newRow("rule without weekdays")
        << "recurrence"
        << QJsonValue(QJsonObject {
               { QStringLiteral("frequency"), QStringLiteral("daily") }, { QStringLiteral("interval"), 1 } });
}

void TestTask::decodeFailures()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject o = minimal();
    // Undefined is not a JSON value, so it can mark removal; null is a real value and is inserted,
    // as in the "null title" row.
    if (value.isUndefined())
        o.remove(key);
    else
        o.insert(key, value);
    QVERIFY(!Task::fromJson(o));
}

void TestTask::encodeLeavesOutEmptyOptionals()
{
    const QJsonObject o = Task::fromJson(minimal())->toJson();
    for (const char* absent : { "notes", "startTime", "endTime", "recurrence", "deadline", "listID" })
        QVERIFY2(!o.contains(QLatin1String(absent)), absent);
    // The flags and the checklist are written even at their defaults, unlike the absent optionals
    // above.
    QCOMPARE(o.value(QLatin1String("isTimerTask")), QJsonValue(false));
    QCOMPARE(o.value(QLatin1String("isCompleted")), QJsonValue(false));
    QCOMPARE(o.value(QLatin1String("checklist")), QJsonValue(QJsonArray()));
    // Upper-case UUIDs, reference-date seconds.
    QCOMPARE(o.value(QLatin1String("id")).toString(), QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    QCOMPARE(o.value(QLatin1String("createdAt")).toDouble(), 757382400.0);
}

void TestTask::roundTrip()
{
    const Task t = fullTask();
    const QByteArray bytes = Task::listToJson({ t, *Task::fromJson(minimal()) });
    // ok is false before the first call and true before the second, so the checks prove that
    // listFromJson() writes it on success and on failure.
    bool ok = false;
    const QList<Task> back = Task::listFromJson(bytes, &ok);
    QVERIFY(ok);
    QCOMPARE(back.size(), 2);
    QVERIFY(back.first() == t);
    // One broken task makes the whole list unreadable.
    QByteArray broken = bytes;
    broken.replace("\"createdAt\"", "\"createdAtX\"");
    QVERIFY(Task::listFromJson(broken, &ok).isEmpty());
    QVERIFY(!ok);
}

void TestTask::equalityAndHashing()
{
    Task a = fullTask();
    Task b = a;
    QVERIFY(a == b);
    // Same items in another order: the checklist compares as a sequence. b is set back to a before
    // each further change, so one difference at a time is tested.
    std::swap(b.checklist[0], b.checklist[1]);
    QVERIFY(!(a == b));
    b = a;
    b.notes.reset();
    QVERIFY(!(a == b));
    b = a;
    b.transcript.reset(); // empty text differs from no text
    QVERIFY(!(a == b));

    RecurrenceRule r1;
    r1.weekdays = { 1, 3, 5 };
    RecurrenceRule r2;
    // Inserted as 5, 1, 3 against 1, 3, 5: neither equality nor hash may depend on insertion
    // order, because equal rules must hash alike to work as keys in QHash or QSet.
    for (qint64 d : { 5, 1, 3 })
        r2.weekdays.insert(d);
    QVERIFY(r1 == r2);
    QCOMPARE(qHash(r1), qHash(r2));
    r2.endDate = QDateTime::currentDateTimeUtc();
    QVERIFY(!(r1 == r2));

    const ChecklistItem item { QUuid::createUuid(), QStringLiteral("x"), true };
    ChecklistItem copy = item;
    QCOMPARE(qHash(item), qHash(copy));
    copy.isDone = false;
    QVERIFY(!(item == copy));
}

void TestTask::optionalTextsAreValues()
{
    const Task a = fullTask();
    Task b = a;
    // Three ways to write a text: in place through ->, by assignment through * and with emplace().
    // None may reach a, from which b was copied.
    b.notes->append(QStringLiteral(" more"));
    *b.slackChannel = QStringLiteral("C2");
    b.jiraIssueKey.emplace(QStringLiteral("QR-2"));
    QCOMPARE(*a.notes, QStringLiteral("line 1\nline 2"));
    QCOMPARE(*b.notes, QStringLiteral("line 1\nline 2 more"));
    QCOMPARE(a.slackChannel.value(), QStringLiteral("C1"));
    QCOMPARE(a.jiraIssueKey.value_or(QString()), QStringLiteral("QR-1"));
    QCOMPARE(b.jiraIssueKey.value_or(QString()), QStringLiteral("QR-2"));

    // Through std::optional and back, presence and text stay.
    const std::optional<QString> empty = a.transcript;
    QVERIFY(empty.has_value() && empty->isEmpty());
    b.transcript = std::optional<QString>();
    QVERIFY(!b.transcript.has_value());
    QCOMPARE(b.transcript.value_or(QStringLiteral("none")), QStringLiteral("none"));
    QVERIFY_THROWS_EXCEPTION(std::bad_optional_access, b.transcript.value());
}

void TestTask::optionalTextComparisons_data()
{
    QTest::addColumn<std::optional<QString>>("left");
    QTest::addColumn<std::optional<QString>>("right");
    QTest::addColumn<bool>("equal");
    const std::optional<QString> none;
    const std::optional<QString> empty = QString();
    const std::optional<QString> x = QStringLiteral("x");
    QTest::newRow("both absent") << none << none << true;
    QTest::newRow("absent and empty") << none << empty << false;
    // QString() is null and the literal is empty but not null; they still count as the same text.
    QTest::newRow("empty and empty") << empty << std::optional<QString>(QStringLiteral("")) << true;
    QTest::newRow("empty and text") << empty << x << false;
    QTest::newRow("same text") << x << std::optional<QString>(QStringLiteral("x")) << true;
    QTest::newRow("absent and text") << none << x << false;
}

// Compared with each other and with std::optional on either side, as
// std::optional compares.
void TestTask::optionalTextComparisons()
{
    QFETCH(std::optional<QString>, left);
    QFETCH(std::optional<QString>, right);
    QFETCH(bool, equal);
    const OptionalText l = left;
    const OptionalText r = right;
    QCOMPARE(left == right, equal);
    QCOMPARE(l == r, equal);
    QCOMPARE(l == right, equal);
    QCOMPARE(left == r, equal);
    QCOMPARE(r == left, equal);
    QCOMPARE(l == std::nullopt, !left.has_value());
    // *right may only be read when right holds a value, so rows with an absent right side skip the
    // comparison with a plain QString.
    if (right)
        QCOMPARE(l == *right, equal);
}

void TestTask::dragPayload()
{
    const Task t = fullTask();
    // The caller owns the raw pointer that toMimeData() returns, so unique_ptr has to free it.
    std::unique_ptr<QMimeData> mime(t.toMimeData());
    QVERIFY(mime->hasFormat(QStringLiteral("com.movra.quorent.task")));
    QVERIFY(*Task::fromMimeData(mime.get()) == t);
    QMimeData garbage;
    // The format is right but the content is no task: title is a number and the other required
    // keys are missing. This and a null pointer both give an empty result.
    garbage.setData(QStringLiteral("com.movra.quorent.task"), "{\"title\":1}");
    QVERIFY(!Task::fromMimeData(&garbage));
    QVERIFY(!Task::fromMimeData(nullptr));
}

// The moc file has to be included below because the Q_OBJECT class is declared in this .cpp and
// not in a header.
QTEST_GUILESS_MAIN(TestTask)
#include "tst_task.moc"
