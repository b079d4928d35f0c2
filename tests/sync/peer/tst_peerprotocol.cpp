/*
 * Tests the peer protocol without a network: values derived from an account's record name, JSON
 * envelopes, and frames that put a four-byte length before the JSON. The helpers build frames by
 * hand instead of calling frame(), so sending and receiving are each held against fixed bytes and
 * not against each other. Received chunks enter an Inbox through append() and leave through
 * next(), which drain() calls until more bytes are needed or a fault comes up. Where a test has a
 * _data function, it runs once per row of that table.
 */
#include "sync/peer/PeerProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QtEndian>

using namespace peer;

namespace {

// JSON written with single quotes, to keep the tables readable.
QByteArray j(const char* text) { return QByteArray(text).replace('\'', '"'); }

// Most significant byte first, whatever the machine: 4096 becomes 00 00 10 00. The array may start
// uninitialized because all four bytes are overwritten.
QByteArray header(quint32 length)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(length, bytes.data());
    return bytes;
}

// The length counts the JSON alone, not its own four bytes.
QByteArray framed(const QByteArray& json) { return header(quint32(json.size())) + json; }

// A hello whose JSON is exactly `size` bytes, padded in the name.
QByteArray helloOfSize(int size)
{
    Envelope e = Envelope::hello(QString(64, QLatin1Char('a')), QStringLiteral("IID"), QString());
    // Measured with an empty name; every "n" then adds one byte. With a base of 120, a size of
    // 4096 would need 3976 of them. `size` must not be below the base. framesUpToTheLimit() checks
    // that the result has the size asked for.
    const int base = int(e.toJson().size());
    e.name = QString(size - base, QLatin1Char('n'));
    return e.toJson();
}

// What an inbox yields for everything appended, in order, as text:
// "payload:<json>", "need", "bad length" or "oversized".
QStringList drain(Inbox& inbox)
{
    QStringList out;
    for (;;) {
        Inbox::Next next = inbox.next();
        if (std::holds_alternative<Inbox::NeedMore>(next))
            return out;
        // A fault ends the loop: once a length cannot be believed, nobody knows where the next
        // frame starts.
        if (std::holds_alternative<Inbox::Fault>(next)) {
            out << QStringLiteral("bad length");
            return out;
        }
        // Forty bytes tell the payloads apart and keep a failure message short; the long row in
        // the table is cut in the same way.
        out << QStringLiteral("payload:") + QString::fromUtf8(std::get<QByteArray>(next).left(40));
    }
}

} // namespace

class TestPeerProtocol : public QObject {
    Q_OBJECT
private slots:
    // Keys computed elsewhere (HMAC-SHA256 keyed by SHA-256 of the record
    // name); every installation must reach the same bytes.
    void derivesTheAccountKeyAndFingerprint_data()
    {
        QTest::addColumn<QString>("recordName");
        QTest::addColumn<QByteArray>("psk");
        QTest::addColumn<QString>("fingerprint");
        QTest::newRow("ascii") << QStringLiteral(
            "_a1b2c3") << QByteArray::fromHex("239d0f6755b99b3584eb467cac73293317bf85ccfb9bc5d66fb772074895f4e1")
                               << QStringLiteral("8d390984a64ea823d2f19ffdac8868619a685c9f6915a367867cba2c41ef7167");
        // Pins the encoding of the name: hashing it as Latin-1, for instance, would give another
        // key than on the other installations.
        QTest::newRow("utf-8") << QStringLiteral(
            "Ünïcode-record") << QByteArray::fromHex("7d84d04cbdc3c02c235b7bf53431d3e8abe5dd657fd0fa66eb66f939f049dcf0")
                               << QStringLiteral("5a87f7923c6a92dedf14c79c41e1e0ff3079341fccbe693c4c097ae794e33733");
    }
    void derivesTheAccountKeyAndFingerprint()
    {
        QFETCH(QString, recordName);
        QFETCH(QByteArray, psk);
        QFETCH(QString, fingerprint);
        QCOMPARE(preSharedKey(recordName), psk);
        QCOMPARE(accountFingerprint(recordName), fingerprint);
    }

    // The three protocol strings have the forms the protocol fixes.
    void protocolStringsHaveTheirFixedForms()
    {
        // qstrlen() leaves out the terminating zero, so these are the bytes of text; a stray or
        // missing character shows here.
        QCOMPARE(qstrlen(pskLabel), 23u);
        QCOMPARE(qstrlen(fingerprintLabel), 31u);
        QCOMPARE(qstrlen(pskIdentity), 19u);
        // The part of the id before its first hyphen enters the name, so two ids that share these
        // eight characters share a name.
        QCOMPARE(
            instanceName(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000000")), QStringLiteral("Quorent-0A1B2C3D"));
    }

    void comparesInConstantTime_data()
    {
        // Time is not measured here. The rows fix the result for differences at either end and for
        // unequal lengths, where a comparison without early exit is easy to get wrong.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << "abc"
                              << "abc" << true;
        QTest::newRow("both empty") << ""
                                    << "" << true;
        QTest::newRow("last byte differs") << "abc"
                                           << "abd" << false;
        QTest::newRow("first byte differs") << "xbc"
                                            << "abc" << false;
        // A loop over the shorter length alone would call these two equal.
        QTest::newRow("prefix") << "ab"
                                << "abc" << false;
        // They look alike but differ in bytes: the single character takes two in UTF-8, the letter
        // with a combining accent three. No normalization may take place before comparing.
        QTest::newRow("same chars, other utf-8") << "é"
                                                 << "e\u0301" << false;
    }
    void comparesInConstantTime()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QCOMPARE(constantTimeEquals(a, b), equal);
    }

    void encodesOnlyThePresentFields()
    {
        // Compared byte for byte: fields that are not set are left out, not written as null.
        QCOMPARE(Envelope::nudge().toJson(), QByteArray(j("{'t':'nudge','v':1}")));
        const QJsonObject hello = QJsonDocument::fromJson(Envelope::hello("fp", "IID", "Desk").toJson()).object();
        // keys() returns them sorted, so this checks which fields are there and not their order in
        // the text.
        QCOMPARE(hello.keys(), (QStringList { "fp", "iid", "name", "t", "v" }));
        // None of the values holds a space, so one found here would come from the formatting.
        QVERIFY(!Envelope::hello("fp", "IID", "Desk").toJson().contains(' '));
    }

    void decodesEnvelopes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("iid");
        QTest::newRow("hello") << QByteArray(j("{'v':1,'t':'hello','fp':'f','iid':'I','name':'n'}")) << true << "hello"
                               << "I";
        QTest::newRow("keys in any order, extra keys")
            << QByteArray(j("{'x':[1],'iid':'I','t':'hello','v':1}")) << true << "hello"
            << "I";
        // An optional field set to null counts as absent, so the iid reads as empty.
        QTest::newRow("null optionals") << QByteArray(j("{'v':1,'t':'nudge','fp':null,'iid':null}")) << true << "nudge"
                                        << "";
        // Decoding does not judge the version. A caller has to look at v itself and can thus tell
        // a peer of another version from garbage.
        QTest::newRow("other version decodes") << QByteArray(j("{'v':2,'t':'nudge'}")) << true << "nudge"
                                               << "";
        QTest::newRow("no v") << QByteArray(j("{'t':'nudge'}")) << false << ""
                              << "";
        QTest::newRow("v as text") << QByteArray(j("{'v':'1','t':'nudge'}")) << false << ""
                                   << "";
        // JSON has a single number type, so being whole needs its own check: 1.5 must not pass as
        // version 1.
        QTest::newRow("v not whole") << QByteArray(j("{'v':1.5,'t':'nudge'}")) << false << ""
                                     << "";
        QTest::newRow("no t") << QByteArray(j("{'v':1}")) << false << ""
                              << "";
        QTest::newRow("t a number") << QByteArray(j("{'v':1,'t':3}")) << false << ""
                                    << "";
        // An optional field may be missing or null, but one of the wrong type spoils the whole
        // envelope.
        QTest::newRow("iid a number") << QByteArray(j("{'v':1,'t':'hello','iid':7}")) << false << ""
                                      << "";
        QTest::newRow("array") << QByteArray(j("[1,2]")) << false << ""
                               << "";
        QTest::newRow("not json") << QByteArray("\x01\x02garbage") << false << ""
                                  << "";
        QTest::newRow("truncated") << QByteArray(j("{'v':1,'t':'hel")) << false << ""
                                   << "";
    }
    void decodesEnvelopes()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QFETCH(QString, t);
        QFETCH(QString, iid);
        const std::optional<Envelope> e = Envelope::fromJson(json);
        QCOMPARE(e.has_value(), ok);
        // The other two columns are fillers in such a row, and an empty optional must not be
        // dereferenced.
        if (!ok)
            return;
        QCOMPARE(e->t, t);
        QCOMPARE(e->iid.value_or(QString()), iid);
    }

    void framesUpToTheLimit_data()
    {
        // One below the limit, the limit and one above. It counts the JSON alone, so the largest
        // frame is 4 + 4096 = 4100 bytes.
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("framed");
        QTest::newRow("4095") << 4095 << true;
        QTest::newRow("4096") << 4096 << true;
        QTest::newRow("4097") << 4097 << false;
    }
    void framesUpToTheLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, framed);
        const QByteArray json = helloOfSize(size);
        QCOMPARE(json.size(), size);
        const std::optional<Envelope> e = Envelope::fromJson(json);
        // Decoding has no such limit at this size: 4097 bytes still parse, and frame() is what
        // refuses them.
        QVERIFY(e);
        const std::optional<QByteArray> bytes = frame(*e);
        QCOMPARE(bytes.has_value(), framed);
        // This also demands that an envelope decoded and encoded again gives the same bytes.
        if (framed)
            QCOMPARE(*bytes, header(quint32(size)) + json);
    }

    // Received bytes in, payloads out: each row appends its chunks in order.
    void inboxAssemblesFrames_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("yields");
        const QByteArray a = j("{'v':1,'t':'a'}");
        const QByteArray b = j("{'v':1,'t':'b'}");
        QTest::newRow("one frame") << QList<QByteArray> { framed(a) } << QStringList { "payload:" + a };
        QTest::newRow("split in the header")
            << QList<QByteArray> { framed(a).left(2), framed(a).mid(2) } << QStringList { "payload:" + a };
        // Nine bytes are the header and the first five of the payload.
        QTest::newRow("split in the payload")
            << QList<QByteArray> { framed(a).left(9), framed(a).mid(9) } << QStringList { "payload:" + a };
        QTest::newRow("two frames in one read")
            << QList<QByteArray> { framed(a) + framed(b) } << QStringList { "payload:" + a, "payload:" + b };
        // Six bytes of the second frame are its header and two of its payload. The rest never
        // comes, so it yields nothing, and no fault either.
        QTest::newRow("a frame and a half")
            << QList<QByteArray> { framed(a) + framed(b).left(6) } << QStringList { "payload:" + a };
        // The payload has 15 bytes, so this makes 19 chunks; the inbox is asked after each and
        // must wait 18 times.
        QList<QByteArray> bytes;
        for (char c : framed(a))
            bytes << QByteArray(1, c);
        QTest::newRow("byte by byte") << bytes << QStringList { "payload:" + a };
        // An empty payload is no envelope, so 0 is refused although bytes follow it.
        QTest::newRow("length 0") << QList<QByteArray> { header(0) + a } << QStringList { "bad length" };
        QTest::newRow("length 4096") << QList<QByteArray> { framed(helloOfSize(4096)) }
                                     << QStringList { "payload:" + helloOfSize(4096).left(40) };
        // The header alone is sent: the length must be refused at once, without waiting for a
        // payload.
        QTest::newRow("length 4097") << QList<QByteArray> { header(4097) } << QStringList { "bad length" };
        // Read as a signed 32-bit number this is -1, which would slip under an upper limit.
        QTest::newRow("huge announced length")
            << QList<QByteArray> { header(0xFFFFFFFF) } << QStringList { "bad length" };
        // A fault does not take back what came before it: the good frame is still delivered.
        QTest::newRow("good frame, then a bad length")
            << QList<QByteArray> { framed(a) + header(0) } << QStringList { "payload:" + a, "bad length" };
    }
    void inboxAssemblesFrames()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, yields);
        Inbox inbox;
        QStringList out;
        for (const QByteArray& chunk : chunks) {
            // Even the rows with a bad length expect none here: append() answers for the amount
            // held, and next() judges the lengths.
            QCOMPARE(inbox.append(chunk), Inbox::Fault::none);
            out += drain(inbox);
        }
        QCOMPARE(out, yields);
    }

    void inboxRefusesMoreThanItsLimit()
    {
        Inbox inbox;
        // An unfinished frame waits; what would pass the limit is refused.
        QCOMPARE(inbox.append(header(4096) + QByteArray(4000, 'x')), Inbox::Fault::none);
        // 4 + 4000 = 4004 bytes are waiting, so this chunk would bring the total to one byte above
        // the limit.
        QCOMPARE(inbox.append(QByteArray(maximumInboxBytes - 4003, 'x')), Inbox::Fault::oversized);
        // A refused chunk leaves nothing behind, not even the part that would have fitted.
        QCOMPARE(inbox.size(), 4004);
        // Fills the inbox to exactly its limit, which is still allowed. It also shows that a
        // refusal does not close the inbox to later bytes.
        QCOMPARE(inbox.append(QByteArray(maximumInboxBytes - 4004, 'x')), Inbox::Fault::none);
    }
};

QTEST_GUILESS_MAIN(TestPeerProtocol)
#include "tst_peerprotocol.moc"
