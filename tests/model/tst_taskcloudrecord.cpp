/*
 * Checks how a Task is written into a cloud record with fillRecord() and read back with
 * fromRecord(). Most tests start from fullTask(), put it in a record through filled(), change the
 * task or a single field, and look at what comes back. Reading has two levels of strictness: a bad
 * required field rejects the record, while a bad optional one falls back to a default or to
 * absent. The transcript is cut at 200000 bytes of UTF-8 and gets a marker; the notes are stored
 * whole.
 */
#include "model/Task.h"
#include "platform/JsonCoding.h"
#include "platform/ck/CkRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QTest>

using OptText = std::optional<QString>;
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(CkRecord::Value)

namespace {

// The cap counts UTF-8 bytes, so characters of different widths let a cut fall inside one.
const QString kEuro = QString::fromUtf8("\xE2\x82\xAC"); // 3 bytes
const QString kGrin = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes
const QString kReplacement = QString(QChar(QChar::ReplacementCharacter)); // 3 bytes

QString ascii(qsizetype n) { return QString(n, u'a'); }

QDateTime at(qint64 msSinceEpoch) { return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC); }

// The record is named with the same json::uuidText() form that fillRecord() puts in the id field.
CkRecord freshRecord(const QUuid& id = QUuid::createUuid())
{
    return CkRecord(
        QStringLiteral("Task"), CkRecordID { json::uuidText(id), CkRecordZoneID { QStringLiteral("QuorentZone") } });
}

// A task with every field set, so a dropped field shows in a round trip.
Task fullTask()
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = QStringLiteral("Write the report");
    t.emoji = kGrin;
    t.colorIndex = 3;
    t.durationIndex = 5;
    t.timeIndex = 7;
    // The 123 ms would reveal a date stored in whole seconds.
    t.createdAt = at(1772400000123);
    t.startTime = at(1772442000000);
    t.endTime = at(1772445600000);
    t.isTimerTask = true;
    t.isCompleted = true;
    t.sourceTemplateID = QUuid::createUuid();
    RecurrenceRule rule;
    rule.frequency = RecurrenceRule::Frequency::weekly;
    rule.interval = 2;
    rule.weekdays = { 1, 3 };
    rule.endDate = at(1780000000000);
    t.recurrence = rule;
    t.recurrenceSeedID = QUuid::createUuid();
    t.notes = QStringLiteral("Line one\nLine two ") + kEuro;
    t.slackChannel = QStringLiteral("C1");
    t.slackMessageTS = QStringLiteral("1700000000.0001");
    t.discordChannel = QStringLiteral("D1");
    t.discordMessageID = QStringLiteral("D2");
    t.notionPageID = QStringLiteral("N1");
    t.notionDatabaseID = QStringLiteral("N2");
    t.jiraIssueKey = QStringLiteral("QR-1");
    t.codeReviewURL = QStringLiteral("https://example.invalid/pr/1");
    t.asanaTaskGID = QStringLiteral("A1");
    t.trelloCardID = QStringLiteral("T1");
    t.todoistTaskID = QStringLiteral("TD1");
    t.transcript = QStringLiteral("Hello");
    t.delegationLog = QStringLiteral("Done");
    t.deadline = at(1772500000000);
    t.listID = QUuid::createUuid();
    t.checklist = { ChecklistItem { QUuid::createUuid(), QStringLiteral("one"), false },
        ChecklistItem { QUuid::createUuid(), QStringLiteral("two"), true } };
    return t;
}

CkRecord filled(const Task& t)
{
    CkRecord r = freshRecord(t.id);
    t.fillRecord(r);
    return r;
}

// Tells whether the text is whole Unicode. Half of a surrogate pair does not survive toUtf8(), so
// back would differ from text. Stateless makes an incomplete sequence at the end an error instead
// of state kept for a next call. hasError() has to be read after the conversion to QString, which
// does the decoding.
bool isCleanUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString back = decoder(bytes);
    return !decoder.hasError() && back == text;
}

} // namespace

// A field added to Task needs a value in fullTask() and a new count in
// recordHasOneFieldPerTaskField(), or the round trips do not cover it.
class TestTaskCloudRecord : public QObject {
    Q_OBJECT
private slots:
    void markerIsExactlyAsStored();
    void capping_data();
    void capping();
    void notesAreNeverCapped();
    void roundTripKeepsEveryField();
    void recordHasOneFieldPerTaskField();
    void refillClearsFieldsThatBecameAbsent();
    void requiredFieldsRejectTheRecord_data();
    void requiredFieldsRejectTheRecord();
    void optionalFieldsFallBack_data();
    void optionalFieldsFallBack();
};

// The marker becomes part of stored texts, so its exact bytes are fixed here. Its 86 bytes explain
// the limit of 200086 in capping(): 200000 + 86. The 49-byte tail is the plain ASCII end, from
// "the full text" to the closing bracket.
void TestTaskCloudRecord::markerIsExactlyAsStored()
{
    const QString marker = Task::cloudTruncationMarker();
    QCOMPARE(marker,
        QString::fromUtf8("\n\n[\xE2\x80\xA6 truncated for iCloud sync \xE2\x80\x94 the full text is on the "
                          "Mac where it was created]"));
    QCOMPARE(marker.toUtf8().size(), 86);
    QCOMPARE(Task::cloudTruncationMarkerTail().toUtf8().size(), 49);
    QVERIFY(marker.toUtf8().endsWith(Task::cloudTruncationMarkerTail().toUtf8()));
}

// Up to 200000 bytes a text stays as it is. A longer one is cut there, and the marker is added on
// top without counting towards the cap. The rows shift the cut through characters of 1, 3 and 4
// bytes.
void TestTaskCloudRecord::capping_data()
{
    QTest::addColumn<OptText>("text");
    QTest::addColumn<OptText>("expected");
    const QString m = Task::cloudTruncationMarker();

    QTest::newRow("absent") << OptText() << OptText();
    QTest::newRow("empty") << OptText(QString()) << OptText(QString());
    QTest::newRow("exactly the cap") << OptText(ascii(200000)) << OptText(ascii(200000));
    QTest::newRow("cap reached by a 3-byte char") << OptText(ascii(199997) + kEuro) << OptText(ascii(199997) + kEuro);
    QTest::newRow("one byte over") << OptText(ascii(200001)) << OptText(ascii(200000) + m);
    // 199997 + 3 = 200000, so the 3-byte character is whole and only the x is lost.
    QTest::newRow("3-byte char ends on the cut")
        << OptText(ascii(199997) + kEuro + u'x') << OptText(ascii(199997) + kEuro + m);
    // The cut leaves 1 byte of the character here (199999 + 1) and 2 in the next row (199998 + 2).
    // The partial character is dropped, not turned into a replacement character.
    QTest::newRow("cut after 1 byte of a 3-byte char")
        << OptText(ascii(199999) + kEuro + u'x') << OptText(ascii(199999) + m);
    QTest::newRow("cut after 2 bytes of a 3-byte char")
        << OptText(ascii(199998) + kEuro + u'x') << OptText(ascii(199998) + m);
    QTest::newRow("cut inside a 4-byte char") << OptText(ascii(199998) + kGrin + u'x') << OptText(ascii(199998) + m);
    // 70000 characters are 210000 bytes. 200000 / 3 leaves 66666 whole characters (199998 bytes)
    // and 2 bytes, which are dropped.
    QTest::newRow("text made of 3-byte chars") << OptText(kEuro.repeated(70000)) << OptText(kEuro.repeated(66666) + m);
    // A replacement character that the text itself held before the cut goes too.
    QTest::newRow("own replacement char before the cut")
        << OptText(ascii(199997) + kReplacement + u'x') << OptText(ascii(199997) + m);
}

void TestTaskCloudRecord::capping()
{
    QFETCH(OptText, text);
    QFETCH(OptText, expected);
    const OptText capped = Task::cappedCloudText(text);
    // Presence is compared before the early return, so an absent text must stay absent and is not
    // dereferenced below.
    QCOMPARE(capped.has_value(), expected.has_value());
    if (!capped)
        return;
    QVERIFY(isCleanUtf8(*capped));
    QVERIFY(capped->toUtf8().size() <= 200086);
    QCOMPARE(capped->size(), expected->size());
    QVERIFY(*capped == *expected);
}

void TestTaskCloudRecord::notesAreNeverCapped()
{
    Task t = fullTask();
    // Both texts are over the cap. The transcript is cut and the notes come back whole, so the
    // difference lies in the field, not in the length.
    t.notes = kEuro.repeated(100000); // 300,000 bytes
    t.transcript = kEuro.repeated(100000);
    const auto back = Task::fromRecord(filled(t));
    QVERIFY(back);
    QVERIFY(back->notes == t.notes);
    QVERIFY(back->transcript->endsWith(Task::cloudTruncationMarker()));
    QVERIFY(back->transcript->toUtf8().size() <= 200086);
}

void TestTaskCloudRecord::roundTripKeepsEveryField()
{
    const Task t = fullTask();
    const auto back = Task::fromRecord(filled(t));
    QVERIFY(back);
    QCOMPARE(back->toJson(), t.toJson());
    QVERIFY(*back == t);

    // Absence has to survive as well as presence: here optional fields are missing, both flags are
    // false and the checklist is empty.
    Task bare = fullTask();
    bare.startTime.reset();
    bare.endTime.reset();
    bare.deadline.reset();
    bare.isTimerTask = false;
    bare.isCompleted = false;
    bare.recurrence.reset();
    bare.listID.reset();
    bare.notes.reset();
    bare.slackChannel.reset();
    bare.checklist.clear();
    const auto bareBack = Task::fromRecord(filled(bare));
    QVERIFY(bareBack);
    QCOMPARE(bareBack->toJson(), bare.toJson());
}

void TestTaskCloudRecord::recordHasOneFieldPerTaskField()
{
    const Task t = fullTask();
    const CkRecord r = filled(t);
    const QStringList recordKeys = r.allKeys();
    const QStringList taskKeys = t.toJson().keys();
    // The count is checked apart from the sets, which ignore order but would also hide a key
    // listed twice.
    QCOMPARE(recordKeys.size(), 31);
    QCOMPARE(QSet<QString>(recordKeys.cbegin(), recordKeys.cend()), QSet<QString>(taskKeys.cbegin(), taskKeys.cend()));
    // Kinds as another machine reads them.
    QCOMPARE(r.string(QStringLiteral("id")).value_or(QString()), json::uuidText(t.id));
    // Flags are stored as integers. A missing field gives -1, which differs from the expected
    // value and fails.
    QCOMPARE(r.int64(QStringLiteral("isCompleted")).value_or(-1), qint64(1));
    QCOMPARE(r.int64(QStringLiteral("colorIndex")).value_or(-1), qint64(3));
    QVERIFY(r.date(QStringLiteral("startTime")));
    QCOMPARE(r.string(QStringLiteral("listID")).value_or(QString()), json::uuidText(*t.listID));
    // The rule is a single text field holding JSON; parsing it before the comparison makes the
    // order of its keys irrelevant.
    const auto rule = QJsonDocument::fromJson(r.string(QStringLiteral("recurrence")).value_or(QString()).toUtf8());
    QCOMPARE(rule.object(), t.recurrence->toJson());
}

void TestTaskCloudRecord::refillClearsFieldsThatBecameAbsent()
{
    Task t = fullTask();
    CkRecord r = filled(t);
    // The engine may hand back a record object that still holds old values.
    t.startTime.reset();
    t.notes.reset();
    t.listID.reset();
    t.recurrence.reset();
    t.transcript.reset();
    t.slackChannel.reset();
    t.checklist.clear();
    // Filling the same record a second time must remove what the task no longer has, or an old
    // start time or note would come back on the next read. An empty checklist is removed too, not
    // stored as an empty list.
    t.fillRecord(r);
    for (const char* k : { "startTime", "notes", "listID", "recurrence", "transcript", "slackChannel", "checklist" })
        QVERIFY2(!r.contains(QString::fromLatin1(k)), k);
    QVERIFY(r.contains(QStringLiteral("endTime")));

    // And a record rebuilt from system fields alone reads back the same.
    auto rebuilt = CkRecord::fromSystemFields(r.encodeSystemFields());
    QVERIFY(rebuilt);
    // The rebuilt record carries the identity but no task fields, so fillRecord() has to supply
    // the whole task.
    t.fillRecord(*rebuilt);
    QCOMPARE(Task::fromRecord(*rebuilt)->toJson(), t.toJson());
}

void TestTaskCloudRecord::requiredFieldsRejectTheRecord_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<CkRecord::Value>("value"); // an empty text means: remove the field
    const CkRecord::Value remove = QString();
    QTest::newRow("no id") << "id" << remove;
    QTest::newRow("id not a UUID") << "id" << CkRecord::Value(QStringLiteral("task-1"));
    QTest::newRow("no title") << "title" << remove;
    QTest::newRow("emoji a number") << "emoji" << CkRecord::Value(qint64(1));
    QTest::newRow("colorIndex as text") << "colorIndex" << CkRecord::Value(QStringLiteral("3"));
    QTest::newRow("colorIndex fractional") << "colorIndex" << CkRecord::Value(2.5);
    QTest::newRow("no durationIndex") << "durationIndex" << remove;
    QTest::newRow("no timeIndex") << "timeIndex" << remove;
    QTest::newRow("no createdAt") << "createdAt" << remove;
    QTest::newRow("createdAt as a number") << "createdAt" << CkRecord::Value(1772400000.0);
}

void TestTaskCloudRecord::requiredFieldsRejectTheRecord()
{
    QFETCH(QString, field);
    QFETCH(CkRecord::Value, value);
    // Starts from a complete, readable record, so the one changed field is the cause of the
    // refusal.
    CkRecord r = filled(fullTask());
    // Since an empty text is the mark for removal, a row cannot test a field that holds an empty
    // text.
    if (value == CkRecord::Value(QString()))
        r.clear(field);
    else
        r.setValue(field, value);
    QVERIFY(!Task::fromRecord(r));
}

// Task::fromJson() refuses a whole task for a bad listID or notes value; a record keeps the task
// and loses just that field.
void TestTaskCloudRecord::optionalFieldsFallBack_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<CkRecord::Value>("value"); // an empty text means: remove the field
    QTest::addColumn<QString>("jsonKey");
    QTest::addColumn<QJsonValue>("expected"); // undefined: absent in the task's JSON
    const CkRecord::Value remove = QString();
    const QJsonValue absent(QJsonValue::Undefined);
    QTest::newRow("rule not rule JSON") << "recurrence" << CkRecord::Value(QStringLiteral("{\"frequency\":\"hourly\"}"))
                                        << "recurrence" << absent;
    QTest::newRow("rule not JSON") << "recurrence" << CkRecord::Value(QStringLiteral("weekly")) << "recurrence"
                                   << absent;
    QTest::newRow("no checklist") << "checklist" << remove << "checklist" << QJsonValue(QJsonArray());
    QTest::newRow("checklist not a list")
        << "checklist" << CkRecord::Value(QStringLiteral("{\"id\":1}")) << "checklist" << QJsonValue(QJsonArray());
    // The item lacks an id, and one bad item empties the whole list.
    QTest::newRow("checklist with a bad item")
        << "checklist" << CkRecord::Value(QStringLiteral("[{\"title\":\"x\",\"isDone\":true}]")) << "checklist"
        << QJsonValue(QJsonArray());
    QTest::newRow("no isTimerTask") << "isTimerTask" << remove << "isTimerTask" << QJsonValue(false);
    // 2 is neither 0 nor 1, so the flag falls back to false. fullTask() sets it to true, so false
    // cannot be a leftover.
    QTest::newRow("isTimerTask 2") << "isTimerTask" << CkRecord::Value(qint64(2)) << "isTimerTask" << QJsonValue(false);
    QTest::newRow("isCompleted as double 1")
        << "isCompleted" << CkRecord::Value(1.0) << "isCompleted" << QJsonValue(true);
    QTest::newRow("listID not a UUID") << "listID" << CkRecord::Value(QStringLiteral("inbox")) << "listID" << absent;
    // A lower-case id is accepted and comes out in upper case.
    QTest::newRow("listID lower case") << "listID"
                                       << CkRecord::Value(QStringLiteral("0f8e3c2a-1b2c-4d5e-8f90-a1b2c3d4e5f6"))
                                       << "listID"
                                       << QJsonValue(QStringLiteral("0F8E3C2A-1B2C-4D5E-8F90-A1B2C3D4E5F6"));
    QTest::newRow("startTime as text") << "startTime" << CkRecord::Value(QStringLiteral("09:00")) << "startTime"
                                       << absent;
    QTest::newRow("notes as bytes") << "notes" << CkRecord::Value(QByteArray("x")) << "notes" << absent;
}

void TestTaskCloudRecord::optionalFieldsFallBack()
{
    QFETCH(QString, field);
    QFETCH(CkRecord::Value, value);
    QFETCH(QString, jsonKey);
    QFETCH(QJsonValue, expected);
    CkRecord r = filled(fullTask());
    if (value == CkRecord::Value(QString()))
        r.clear(field);
    else
        r.setValue(field, value);
    const auto t = Task::fromRecord(r);
    QVERIFY(t); // the record is still taken
    // value() gives Undefined for a missing key, which is what the rows with absent expect.
    QCOMPARE(t->toJson().value(jsonKey), expected);
}

QTEST_GUILESS_MAIN(TestTaskCloudRecord)
#include "tst_taskcloudrecord.moc"
