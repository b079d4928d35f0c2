// The shared record of an outside calendar's event.

#include "model/GoogleCalendarEvent.h"

#include <QJsonDocument>
#include <QTest>

// Covers comparison, hashing and the JSON form of the event record. The optional fields get most
// of the attention: an absent one has to stay distinct from a present one.
class TestGoogleCalendarEvent : public QObject {
    Q_OBJECT
private slots:
    void equalityTakesEveryField();
    void decode_data();
    void decode();
    void roundTrip();
};

namespace {
GoogleCalendarEvent sample()
{
    // The values are matched to the fields by position, so reordering the struct's members would
    // silently swap texts of the same type.
    return GoogleCalendarEvent { QStringLiteral("primary:abc"), QStringLiteral("Standup"),
        QDateTime(QDate(2025, 3, 3), QTime(9, 0)), QDateTime(QDate(2025, 3, 3), QTime(9, 15)),
        QStringLiteral("primary"), QStringLiteral("Work"), QStringLiteral("#0069FF") };
}
} // namespace

void TestGoogleCalendarEvent::equalityTakesEveryField()
{
    GoogleCalendarEvent other = sample();
    QCOMPARE(other, sample());
    QCOMPARE(qHash(other), qHash(sample()));
    // Differs only in letter case. Colours are compared as plain text, not as the colour they
    // describe.
    other.calendarColor = QStringLiteral("#0069ff");
    QVERIFY(other != sample());
    other = sample();
    other.summary.reset();
    QVERIFY(other != sample());
}

void TestGoogleCalendarEvent::decode_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    // Only summary, calendarName and calendarColor may be absent. The dates are numbers, here 3600
    // apart.
    QTest::newRow("optional keys missing")
        << QByteArray(R"({"id":"apple-1","start":762685200,"end":762688800,"calendarId":"apple-unknown"})") << true;
    QTest::newRow("no calendarId") << QByteArray(R"({"id":"apple-1","start":762685200,"end":762688800})") << false;
    // An optional key may be missing, but one holding the wrong type rejects the whole event and
    // is not treated as absent.
    QTest::newRow("summary not text") << QByteArray(R"({"id":"x","start":1,"end":2,"calendarId":"c","summary":5})")
                                      << false;
    QTest::newRow("start not a date") << QByteArray(R"({"id":"x","start":"today","end":2,"calendarId":"c"})") << false;
}

void TestGoogleCalendarEvent::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    const auto event = GoogleCalendarEvent::fromJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(event.has_value(), ok);
    if (ok) {
        QVERIFY(!event->summary && !event->calendarName && !event->calendarColor);
    }
}

void TestGoogleCalendarEvent::roundTrip()
{
    QCOMPARE(GoogleCalendarEvent::fromJson(sample().toJson()), std::optional<GoogleCalendarEvent>(sample()));
    GoogleCalendarEvent bare = sample();
    bare.calendarName.reset();
    // An empty field leaves its key out of the object entirely.
    QVERIFY(!bare.toJson().contains(QLatin1String("calendarName")));
}

QTEST_GUILESS_MAIN(TestGoogleCalendarEvent)
#include "tst_googlecalendarevent.moc"
