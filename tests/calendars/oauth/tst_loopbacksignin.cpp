#include "calendars/oauth/LoopbackSignIn.h"
#include "support/Waits.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {
struct Answer {
    int status = 0;
    QByteArray body;
};

Answer get(const QUrl& url)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(quorent_test::waitDeadlineMs);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Answer a { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll() };
    reply->deleteLater();
    return a;
}

QUrl redirectUrl(const LoopbackSignIn& signIn, const QString& query, const QString& host = QStringLiteral("127.0.0.1"),
    const QString& path = QStringLiteral("/"))
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(signIn.port());
    url.setPath(path);
    url.setQuery(query);
    return url;
}

QString stateOf(const LoopbackSignIn& signIn) { return QString::fromLatin1(signIn.state()); }
} // namespace

class TestLoopbackSignIn : public QObject {
    Q_OBJECT

private slots:
    void challengeIsS256OfVerifier()
    {
        // The worked example of RFC 7636, appendix B.
        QCOMPARE(oauth::Pkce::challengeFor("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            QByteArray("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
        const oauth::Pkce a = oauth::Pkce::generate();
        const oauth::Pkce b = oauth::Pkce::generate();
        QCOMPARE(a.verifier.size(), 43);
        QVERIFY(a.verifier != b.verifier);
        QCOMPARE(a.challenge, oauth::Pkce::challengeFor(a.verifier));
    }

    void formEncoding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("space") << "a b" << QByteArray("f=a%20b");
        QTest::newRow("form separators") << "a&b=c+d" << QByteArray("f=a%26b%3Dc%2Bd");
        QTest::newRow("kept punctuation") << "-._~!$'()*,;:@/?" << QByteArray("f=-._~!$'()*,;:@/?");
        QTest::newRow("utf-8") << QStringLiteral("é") << QByteArray("f=%C3%A9");
        QTest::newRow("percent and hash") << "50%#" << QByteArray("f=50%25%23");
    }
    void formEncoding()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, encoded);
        QCOMPARE(oauth::formUrlEncoded({ { QStringLiteral("f"), value } }), encoded);
        QCOMPARE(
            oauth::formUrlEncoded({ { QStringLiteral("a"), QStringLiteral("1") }, { QStringLiteral("f"), value } }),
            "a=1&" + encoded);
    }

    void authorizationUrlCarriesStateAndChallenge()
    {
        LoopbackSignIn signIn;
        QVERIFY(signIn.start(0));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid email"));
        const QUrl url = signIn.authorizationUrl(QUrl(QStringLiteral("http://127.0.0.1:1/auth")), query);
        const QUrlQuery sent(url);
        QCOMPARE(sent.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), QStringLiteral("openid email"));
        QCOMPARE(sent.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
            QStringLiteral("http://localhost:%1").arg(signIn.port()));
        QCOMPARE(sent.queryItemValue(QStringLiteral("state")).toLatin1(), signIn.state());
        QCOMPARE(sent.queryItemValue(QStringLiteral("code_challenge")).toLatin1(), signIn.codeChallenge());
        QCOMPARE(sent.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        QVERIFY(signIn.state().size() >= 43);

        const QByteArray firstState = signIn.state();
        QVERIFY(signIn.start(0));
        QVERIFY(signIn.state() != firstState);
    }

    // One redirect after start(); what the browser gets and what is emitted.
    void redirect_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("codes");
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("refusals");
        QTest::addColumn<bool>("stillPending");
        QTest::newRow("code with this state") << "code=abc&state=$S"
                                              << "/" << 200 << 1 << 0 << 0 << false;
        QTest::newRow("code with a wrong state") << "code=abc&state=forged"
                                                 << "/" << 400 << 0 << 0 << 1 << true;
        QTest::newRow("code without state") << "code=abc"
                                            << "/" << 400 << 0 << 0 << 1 << true;
        QTest::newRow("provider error") << "error=access_denied&state=$S"
                                        << "/" << 200 << 0 << 1 << 0 << false;
        QTest::newRow("error with a wrong state") << "error=access_denied&state=x"
                                                  << "/" << 400 << 0 << 0 << 1 << true;
        QTest::newRow("other path") << "code=abc&state=$S"
                                    << "/favicon.ico" << 404 << 0 << 0 << 0 << true;
    }
    void redirect()
    {
        QFETCH(QString, query);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(int, codes);
        QFETCH(int, failures);
        QFETCH(int, refusals);
        QFETCH(bool, stillPending);
        LoopbackSignIn signIn;
        QVERIFY(signIn.start(0));
        QSignalSpy codeSpy(&signIn, &LoopbackSignIn::codeReceived);
        QSignalSpy failSpy(&signIn, &LoopbackSignIn::failed);
        QSignalSpy refuseSpy(&signIn, &LoopbackSignIn::refused);
        query.replace(QStringLiteral("$S"), stateOf(signIn));
        const Answer a = get(redirectUrl(signIn, query, QStringLiteral("127.0.0.1"), path));
        QCOMPARE(a.status, status);
        QVERIFY(a.body.startsWith("<!DOCTYPE html>"));
        QCOMPARE(codeSpy.size(), codes);
        if (codes)
            QCOMPARE(codeSpy.at(0).at(0).toString(), QStringLiteral("abc"));
        QCOMPARE(failSpy.size(), failures);
        QCOMPARE(refuseSpy.size(), refusals);
        QCOMPARE(signIn.isPending(), stillPending);
    }

    void onlyTheFirstCodeIsTaken()
    {
        LoopbackSignIn signIn;
        QVERIFY(signIn.start(0));
        QSignalSpy codeSpy(&signIn, &LoopbackSignIn::codeReceived);
        const QString query = QStringLiteral("code=%1&state=") + stateOf(signIn);
        QCOMPARE(get(redirectUrl(signIn, query.arg(QStringLiteral("first")))).status, 200);
        QCOMPARE(get(redirectUrl(signIn, query.arg(QStringLiteral("second")))).status, 400);
        QCOMPARE(codeSpy.size(), 1);
        QCOMPARE(codeSpy.at(0).at(0).toString(), QStringLiteral("first"));
        QVERIFY(signIn.isListening());
    }

    void aCancelledOrReplacedSignInTakesNoCode()
    {
        LoopbackSignIn signIn;
        QVERIFY(signIn.start(0));
        QSignalSpy codeSpy(&signIn, &LoopbackSignIn::codeReceived);
        const QString oldState = stateOf(signIn);
        signIn.cancel();
        QCOMPARE(get(redirectUrl(signIn, QStringLiteral("code=c&state=") + oldState)).status, 400);
        QVERIFY(signIn.start(signIn.port()));
        QCOMPARE(get(redirectUrl(signIn, QStringLiteral("code=c&state=") + oldState)).status, 400);
        QCOMPARE(codeSpy.size(), 0);
        QVERIFY(signIn.isPending());
    }

    void ipv6LoopbackIsServedToo()
    {
        LoopbackSignIn signIn;
        QVERIFY(signIn.start(0));
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHostIPv6, signIn.port());
        if (!probe.waitForConnected(2000))
            QSKIP("this machine has no ::1");
        probe.abort();
        QSignalSpy codeSpy(&signIn, &LoopbackSignIn::codeReceived);
        QCOMPARE(
            get(redirectUrl(signIn, QStringLiteral("code=v6&state=") + stateOf(signIn), QStringLiteral("::1"))).status,
            200);
        QCOMPARE(codeSpy.size(), 1);
    }

    void otherInterfacesAreNotListenedOn()
    {
        LoopbackSignIn signIn;
        QVERIFY(signIn.start(0));
        QHostAddress outside;
        for (const QHostAddress& address : QNetworkInterface::allAddresses())
            if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
                outside = address;
        if (outside.isNull())
            QSKIP("this machine has no address besides loopback");
        QTcpSocket probe;
        probe.connectToHost(outside, signIn.port());
        QVERIFY(!probe.waitForConnected(2000));
    }

    void anEndlessRequestIsCutOff()
    {
        LoopbackSignIn signIn;
        QVERIFY(signIn.start(0));
        QSignalSpy codeSpy(&signIn, &LoopbackSignIn::codeReceived);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, signIn.port());
        QVERIFY(socket.waitForConnected(quorent_test::waitDeadlineMs));
        socket.write("GET /?code=x&state=" + signIn.state() + " HTTP/1.1\r\nX-Pad: " + QByteArray(20000, 'a'));
        QByteArray got;
        QTRY_VERIFY((got += socket.readAll()).startsWith("HTTP/1.1 431"));
        QCOMPARE(codeSpy.size(), 0);
    }

    void stopClosesThePort()
    {
        LoopbackSignIn signIn;
        QVERIFY(signIn.start(0));
        const quint16 port = signIn.port();
        signIn.stop();
        QVERIFY(!signIn.isListening());
        QVERIFY(!signIn.isPending());
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!probe.waitForConnected(1000));
    }
};

QTEST_GUILESS_MAIN(TestLoopbackSignIn)
#include "tst_loopbacksignin.moc"
