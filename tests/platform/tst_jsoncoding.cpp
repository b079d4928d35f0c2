/*
 * Checks the JSON helpers at their edges: dates as seconds from the start of 2001, UUID text,
 * whole numbers and optional members. For the table-driven tests Qt Test calls the _data function
 * first and then the function of the same name once for each row.
 */
#include "platform/JsonCoding.h"

#include <QTest>

class TestJsonCoding : public QObject {
    Q_OBJECT
private slots:
    void referenceDates_data();
    void referenceDates();
    void uuids_data();
    void uuids();
    void strictIntegers_data();
    void strictIntegers();
    void optionalsAbsentNullOrWrong();
};

void TestJsonCoding::referenceDates_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("utc");
    QTest::newRow("reference date") << 0.0 << QStringLiteral("2001-01-01T00:00:00.000Z");
    // 757382400 / 86400 is 8766 days, which is 24 years with 6 leap days. A quarter is exact in
    // binary, so it becomes 250 ms without rounding.
    QTest::newRow("fraction") << 757382400.25 << QStringLiteral("2025-01-01T00:00:00.250Z");
    QTest::newRow("before reference") << -86400.0 << QStringLiteral("2000-12-31T00:00:00.000Z");
}

void TestJsonCoding::referenceDates()
{
    QFETCH(double, seconds);
    QFETCH(QString, utc);
    const QDateTime date = json::fromReferenceSeconds(seconds);
    // Converted to UTC first, so the text does not depend on the machine's time zone.
    QCOMPARE(date.toUTC().toString(Qt::ISODateWithMs), utc);
    QCOMPARE(json::referenceSeconds(date), seconds);
}

void TestJsonCoding::uuids_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("upper") << QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF") << true;
    QTest::newRow("lower") << QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff") << true;
    // QUuid itself reads the braced form, so the helper has to be stricter than that.
    QTest::newRow("braces") << QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}") << false;
    QTest::newRow("short") << QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964F") << false;
    // 36 characters, as long as a real UUID, so a check of the length alone would let it through.
    QTest::newRow("garbage") << QStringLiteral("not-a-uuid-not-a-uuid-not-a-uuid-xxx") << false;
}

void TestJsonCoding::uuids()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto id = json::parseUuid(text);
    QCOMPARE(id.has_value(), valid);
    // An empty optional must not be dereferenced. The text comes back in upper case, also for the
    // lower-case row.
    if (valid)
        QCOMPARE(json::uuidText(*id), text.toUpper());
}

void TestJsonCoding::strictIntegers_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("ok");
    QTest::newRow("integer") << QJsonValue(3) << true;
    QTest::newRow("whole double") << QJsonValue(3.0) << true;
    QTest::newRow("fraction") << QJsonValue(3.5) << false;
    QTest::newRow("string") << QJsonValue(QStringLiteral("3")) << false;
    QTest::newRow("bool") << QJsonValue(true) << false;
}

void TestJsonCoding::strictIntegers()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, ok);
    qint64 out = 0;
    QCOMPARE(json::readInt(value, out), ok);
}

void TestJsonCoding::optionalsAbsentNullOrWrong()
{
    // Starts filled, so that the first read has to clear it and not just leave it alone.
    std::optional<QString> out = QStringLiteral("stale");
    QVERIFY(json::readOptional(QJsonValue(QJsonValue::Undefined), out, json::readString));
    QVERIFY(!out);
    QVERIFY(json::readOptional(QJsonValue(QJsonValue::Null), out, json::readString));
    QVERIFY(!out);
    // A value that is present but of the wrong type is an error, unlike an absent or null one.
    QVERIFY(!json::readOptional(QJsonValue(5), out, json::readString));
    QJsonObject o;
    // An empty optional leaves the key out instead of writing null.
    json::putOptional(o, QLatin1String("notes"), std::optional<QString>());
    QVERIFY(!o.contains(QLatin1String("notes")));
}

QTEST_GUILESS_MAIN(TestJsonCoding)
#include "tst_jsoncoding.moc"
