/*
 * Checks that a record keeps its typed values, identity and change tag through the encodings it
 * passes through, and that malformed input is refused whole. A fixed sample record goes out as
 * JSON, as a record file or as bare system fields, and is read back and compared. The refusal
 * tables start from the same good encoding and break one thing per row, so a failing row points at
 * its cause. The last two tests use a default-built sync engine with no configuration and look
 * only at its list of pending changes.
 */
#include "platform/ck/CkRecord.h"
#include "platform/ck/CkRecordFile.h"
#include "platform/ck/CkSyncEngine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <limits>

// addColumn and QFETCH store column values through Qt's metatype system, so it has to know this
// type.
Q_DECLARE_METATYPE(CkRecord::Value)

namespace {

const CkRecordZoneID kZone { QStringLiteral("QuorentZone") };

// One field of each value kind, with values chosen where a lossy encoding would show. Everything
// is fixed, so two calls give the same content and the refusal tables can build on it.
CkRecord sampleRecord()
{
    CkRecord r(QStringLiteral("Task"), CkRecordID { QStringLiteral("0F8E3C2A-1B2C-4D5E-8F90-A1B2C3D4E5F6"), kZone });
    r.setRecordChangeTag(QStringLiteral("etag-7"));
    // The odd milliseconds (123 here, 456 below) would be lost if a date were stored in whole
    // seconds.
    r.setCreationDate(QDateTime::fromMSecsSinceEpoch(1772441000123, Qt::UTC));
    r.setModificationDate(QDateTime::fromMSecsSinceEpoch(1772442000456, Qt::UTC));
    // The first escaped character needs four UTF-8 bytes and a surrogate pair in a QString, the
    // second three bytes, so a narrower text encoding would damage the title.
    r.setString(QStringLiteral("title"), QString::fromUtf8("Deep work \xF0\x9F\x98\x80 \xE2\x82\xAC"));
    r.setInt64(QStringLiteral("big"), std::numeric_limits<qint64>::max());
    r.setInt64(QStringLiteral("small"), std::numeric_limits<qint64>::min());
    // 0.1 has no exact binary form, so it compares equal after a trip through text only if enough
    // digits are written.
    r.setDouble(QStringLiteral("ratio"), 0.1);
    // One day and one millisecond before the epoch, 1969-12-30 23:59:59.999 UTC: a negative count
    // that is not a whole second.
    r.setDate(QStringLiteral("when"), QDateTime::fromMSecsSinceEpoch(-86400001, Qt::UTC));
    // The length must be given because the first byte is zero and would end a C string. The 8
    // bytes are the seven written ones and the literal's own terminating zero.
    r.setBytes(QStringLiteral("blob"), QByteArray("\x00\xFF\x10 raw", 8));
    r.setAsset(QStringLiteral("file"), CkAsset { QStringLiteral("/tmp/a b/ü.pdf") });
    return r;
}

// Builds a field in its stored shape without checking that the two parts agree: field("string", 7)
// gives {"type":"string","value":7}, which the typed setters could not produce.
QJsonObject field(const char* type, const QJsonValue& value)
{
    return QJsonObject { { QStringLiteral("type"), QString::fromLatin1(type) }, { QStringLiteral("value"), value } };
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot's _data partner first to fill its rows.
// The tests build their own records and engines, so none depends on another having run.
class TestCkRecord : public QObject {
    Q_OBJECT
private slots:
    void typedReadsMatchOnlyTheirKind_data();
    void typedReadsMatchOnlyTheirKind();
    void clearingRemovesTheField();
    void jsonRoundTripKeepsEveryKindExactly();
    void jsonReadRejectsMalformedFields_data();
    void jsonReadRejectsMalformedFields();
    void recordFileRoundTrip();
    void recordFileRefusesWithAReason_data();
    void recordFileRefusesWithAReason();
    void systemFieldsRebuildARecordWithoutValues();
    void systemFieldsRejectGarbage();
    void pendingChangesKeepOneEntryPerRecord();
    void pendingChangesAcceptTheirOwnList();
};

void TestCkRecord::typedReadsMatchOnlyTheirKind_data()
{
    QTest::addColumn<CkRecord::Value>("value");
    QTest::addColumn<QString>("kind");
    QTest::newRow("string") << CkRecord::Value(QStringLiteral("x")) << "string";
    QTest::newRow("int64") << CkRecord::Value(qint64(1)) << "int64";
    QTest::newRow("double") << CkRecord::Value(1.5) << "double";
    QTest::newRow("date") << CkRecord::Value(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)) << "date";
    QTest::newRow("bytes") << CkRecord::Value(QByteArray("b")) << "bytes";
    QTest::newRow("asset") << CkRecord::Value(CkAsset { QStringLiteral("/f") }) << "asset";
}

// Asks several typed getters about one stored value, so a row proves both the match and the
// refusals. For the int64 row, int64 and number answer and string, date, bytes and asset stay
// empty.
void TestCkRecord::typedReadsMatchOnlyTheirKind()
{
    QFETCH(CkRecord::Value, value);
    QFETCH(QString, kind);
    CkRecord r(QStringLiteral("T"), CkRecordID { QStringLiteral("n"), kZone });
    const QString k = QStringLiteral("f");
    r.setValue(k, value);
    QCOMPARE(r.string(k).has_value(), kind == QLatin1String("string"));
    QCOMPARE(r.int64(k).has_value(), kind == QLatin1String("int64"));
    QCOMPARE(r.date(k).has_value(), kind == QLatin1String("date"));
    QCOMPARE(r.bytes(k).has_value(), kind == QLatin1String("bytes"));
    QCOMPARE(r.asset(k).has_value(), kind == QLatin1String("asset"));
    // Either number kind reads as a number.
    QCOMPARE(r.number(k).has_value(), kind == QLatin1String("int64") || kind == QLatin1String("double"));
    QVERIFY(!r.string(QStringLiteral("absent")));
}

void TestCkRecord::clearingRemovesTheField()
{
    CkRecord r = sampleRecord();
    r.setString(QStringLiteral("title"), std::nullopt);
    r.setDate(QStringLiteral("when"), std::nullopt);
    r.clear(QStringLiteral("blob"));
    QVERIFY(!r.contains(QStringLiteral("title")));
    QVERIFY(!r.contains(QStringLiteral("when")));
    QVERIFY(!r.contains(QStringLiteral("blob")));
    // A cleared field must also leave the JSON, not stay behind as a null entry.
    QVERIFY(!r.toJson().value(QStringLiteral("fields")).toObject().contains(QStringLiteral("title")));
}

void TestCkRecord::jsonRoundTripKeepsEveryKindExactly()
{
    const CkRecord r = sampleRecord();
    // Through text, as a file-based backend stores it.
    const QByteArray text = QJsonDocument(r.toJson()).toJson();
    const auto back = CkRecord::fromJson(QJsonDocument::fromJson(text).object());
    QVERIFY(back);
    QCOMPARE(back->recordType(), r.recordType());
    QCOMPARE(back->recordID(), r.recordID());
    QCOMPARE(back->recordChangeTag(), r.recordChangeTag());
    QCOMPARE(back->creationDate(), r.creationDate());
    QCOMPARE(back->modificationDate(), r.modificationDate());
    // 64-bit extremes survive, which a JSON double could not carry.
    QCOMPARE(back->int64(QStringLiteral("big")).value_or(0), std::numeric_limits<qint64>::max());
    QCOMPARE(back->int64(QStringLiteral("small")).value_or(0), std::numeric_limits<qint64>::min());
    QCOMPARE(back->date(QStringLiteral("when")).value_or(QDateTime()).toMSecsSinceEpoch(), qint64(-86400001));
    QCOMPARE(back->bytes(QStringLiteral("blob")).value_or(QByteArray()), QByteArray("\x00\xFF\x10 raw", 8));
    // The title, the ratio and the asset are not compared one by one above; they rest on the
    // record's own equality.
    QVERIFY(*back == r);
}

void TestCkRecord::jsonReadRejectsMalformedFields_data()
{
    QTest::addColumn<QJsonObject>("json");
    const QJsonObject good = sampleRecord().toJson();
    // Adds one bad field beside the good ones, so a refusal shows that a single field spoils the
    // whole record. toObject returns a copy, which is why the changed fields must be inserted
    // again.
    auto withField = [&good](const char* name, const QJsonObject& f) {
        QJsonObject o = good;
        QJsonObject fields = o.value(QStringLiteral("fields")).toObject();
        fields.insert(QString::fromLatin1(name), f);
        o.insert(QStringLiteral("fields"), fields);
        return o;
    };
    QTest::newRow("unknown kind") << withField("x", field("reference", QStringLiteral("a")));
    QTest::newRow("int64 not a number") << withField("x", field("int64", QStringLiteral("12a")));
    // Integers travel as text: read as a double, 9007199254740993 would become 9007199254740992. A
    // plain number is therefore refused even when it is as small as 12.
    QTest::newRow("int64 as JSON number") << withField("x", field("int64", 12));
    // Qt's base64 decoding skips foreign characters by default and would turn this into empty
    // bytes, so the reader has to refuse it explicitly.
    QTest::newRow("bytes not base64") << withField("x", field("bytes", QStringLiteral("@@@")));
    QTest::newRow("date as text") << withField("x", field("date", QStringLiteral("2026-03-02")));
    QTest::newRow("string as number") << withField("x", field("string", 3));
    QJsonObject noType = good;
    noType.remove(QStringLiteral("recordType"));
    QTest::newRow("no record type") << noType;
    QJsonObject noName = good;
    noName.insert(QStringLiteral("recordName"), QString());
    QTest::newRow("empty record name") << noName;
}

void TestCkRecord::jsonReadRejectsMalformedFields()
{
    QFETCH(QJsonObject, json);
    QVERIFY(!CkRecord::fromJson(json));
}

void TestCkRecord::recordFileRoundTrip()
{
    const CkRecord r = sampleRecord();
    QString reason;
    const auto read = ckrecordfile::decode(QJsonDocument(ckrecordfile::encode(r)).toJson(), reason);
    // On failure the decoder's own reason becomes the test message.
    QVERIFY2(read, qPrintable(reason));
    QCOMPARE(read->recordID(), r.recordID());
    QCOMPARE(read->allKeys(), r.allKeys());
    QCOMPARE(read->value(QStringLiteral("title")), r.value(QStringLiteral("title")));
}

void TestCkRecord::recordFileRefusesWithAReason_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    const QJsonObject good = ckrecordfile::encode(sampleRecord());
    const auto with = [&good](const char* key, const QJsonValue& value) {
        QJsonObject o = good;
        o.insert(QString::fromLatin1(key), value);
        return QJsonDocument(o).toJson();
    };
    QJsonObject fields = good.value(QStringLiteral("fields")).toObject();
    // Replaces the existing title, so the type name is a known one and only the value disagrees
    // with it.
    fields.insert(QStringLiteral("title"), field("string", 7));
    // Forty bytes end before the object's closing brace, so parsing itself fails. The next row is
    // valid JSON but not an object, and gets the same reason.
    QTest::newRow("cut short") << QJsonDocument(good).toJson().left(40) << "not JSON (truncated or damaged)";
    QTest::newRow("a list") << QByteArray("[1,2]") << "not JSON (truncated or damaged)";
    QTest::newRow("another file kind") << with("format", "quorent-keyvalue") << "not a record";
    // A default QJsonValue is null, so the key stays in the file with a null value.
    QTest::newRow("no format") << with("format", QJsonValue()) << "not a record";
    QTest::newRow("a later version") << with("version", 2) << "written in another format version";
    QTest::newRow("a field of the wrong type") << with("fields", fields) << "a field of an unknown or wrong type";
}

void TestCkRecord::recordFileRefusesWithAReason()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    QString said;
    QVERIFY(!ckrecordfile::decode(text, said));
    QCOMPARE(said, reason);
}

void TestCkRecord::systemFieldsRebuildARecordWithoutValues()
{
    const CkRecord r = sampleRecord();
    const auto rebuilt = CkRecord::fromSystemFields(r.encodeSystemFields());
    QVERIFY(rebuilt);
    QCOMPARE(rebuilt->recordType(), r.recordType());
    QCOMPARE(rebuilt->recordID(), r.recordID());
    QCOMPARE(rebuilt->recordChangeTag(), r.recordChangeTag());
    QCOMPARE(rebuilt->creationDate(), r.creationDate());
    QVERIFY(rebuilt->allKeys().isEmpty());
}

void TestCkRecord::systemFieldsRejectGarbage()
{
    QVERIFY(!CkRecord::fromSystemFields(QByteArray("not json")));
    QVERIFY(!CkRecord::fromSystemFields(QByteArray("[1,2]")));
    // Well-formed JSON with a type but no record name: without an identity no record can be
    // rebuilt.
    QVERIFY(!CkRecord::fromSystemFields(QByteArray("{\"recordType\":\"Task\"}")));
}

// A later change for a record takes the place of the earlier one: after save A, save B, save A
// again and delete B, the list holds save A and delete B.
void TestCkRecord::pendingChangesKeepOneEntryPerRecord()
{
    using Kind = CkPendingRecordZoneChange::Kind;
    const CkRecordID a { QStringLiteral("A"), kZone };
    const CkRecordID b { QStringLiteral("B"), kZone };
    CkSyncEngine engine;
    // The spy counts from its creation, so it must exist before the first add.
    QSignalSpy added(&engine, &CkSyncEngine::pendingChangesAdded);

    engine.addPendingRecordZoneChanges({ { Kind::SaveRecord, a }, { Kind::SaveRecord, b } });
    engine.addPendingRecordZoneChanges({ { Kind::SaveRecord, a } });
    engine.addPendingRecordZoneChanges({ { Kind::DeleteRecord, b } });
    engine.addPendingRecordZoneChanges({});
    // Four calls, one repeating a pending change and one empty, give three signals.
    QCOMPARE(added.count(), 3);
    const QList<CkPendingRecordZoneChange> expected { { Kind::SaveRecord, a }, { Kind::DeleteRecord, b } };
    QCOMPARE(engine.pendingRecordZoneChanges(), expected);

    // Removal matches the kind as well as the record. B is now pending as a delete, so removing
    // its save changes nothing, and a finished save cannot drop a delete queued after it.
    engine.removePendingRecordZoneChanges({ { Kind::SaveRecord, b } });
    QCOMPARE(engine.pendingRecordZoneChanges(), expected);
    engine.removePendingRecordZoneChanges({ { Kind::DeleteRecord, b } });
    QCOMPARE(engine.pendingRecordZoneChanges().size(), 1);
}

// Hands the engine's own list back to it, so adding and removing must cope with an argument that
// may share storage with the list being changed.
void TestCkRecord::pendingChangesAcceptTheirOwnList()
{
    using Kind = CkPendingRecordZoneChange::Kind;
    CkSyncEngine engine;
    QList<CkPendingRecordZoneChange> changes;
    // Records 0, 2 and 4 are saves, 1 and 3 deletes. The names differ, so no entry replaces
    // another and the order can be compared.
    for (int i = 0; i < 5; ++i)
        changes.append({ i % 2 ? Kind::DeleteRecord : Kind::SaveRecord, CkRecordID { QString::number(i), kZone } });
    engine.addPendingRecordZoneChanges(changes);
    // Re-adding what is pending keeps it as it is.
    engine.addPendingRecordZoneChanges(engine.pendingRecordZoneChanges());
    QCOMPARE(engine.pendingRecordZoneChanges(), changes);
    // Removing everything that is pending empties the state.
    engine.removePendingRecordZoneChanges(engine.pendingRecordZoneChanges());
    QVERIFY(engine.pendingRecordZoneChanges().isEmpty());
}

// Runs without a GUI application. The moc output is included below because the Q_OBJECT class is
// defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestCkRecord)
#include "tst_ckrecord.moc"
