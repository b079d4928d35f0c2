#include "platform/Defaults.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"
#include "support/LogCapture.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

class TestServiceUrl : public QObject {
    Q_OBJECT

private slots:
    void checksTheAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result");

        QTest::newRow("https host") << "https://api.example.com" << true << "https://api.example.com";
        QTest::newRow("https with path prefix and slash")
            << "https://graph.example.com/v1.0/" << true << "https://graph.example.com/v1.0";
        QTest::newRow("https with port") << "https://example.com:8443" << true << "https://example.com:8443";
        QTest::newRow("surrounding spaces") << "  https://example.com  " << true << "https://example.com";
        QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:40123" << true << "http://127.0.0.1:40123";
        QTest::newRow("http to 127.8.9.10") << "http://127.8.9.10" << true << "http://127.8.9.10";
        QTest::newRow("http to localhost") << "http://LocalHost:9" << true << "http://localhost:9";
        QTest::newRow("http to ::1") << "http://[::1]:8080/api" << true << "http://[::1]:8080/api";
        QTest::newRow("http to a network host") << "http://api.example.com" << false << "";
        QTest::newRow("http to 10.0.0.1") << "http://10.0.0.1" << false << "";
        QTest::newRow("http to a name that starts like loopback") << "http://127.0.0.1.evil.example" << false << "";
        QTest::newRow("http to 127.0.0.256") << "http://127.0.0.256" << false << "";
        QTest::newRow("http to localhost.example") << "http://localhost.example.com" << false << "";
        QTest::newRow("ftp") << "ftp://127.0.0.1" << false << "";
        QTest::newRow("no scheme") << "api.example.com" << false << "";
        QTest::newRow("user and password") << "https://me:secret@example.com" << false << "";
        QTest::newRow("query") << "https://example.com?token=x" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void checksTheAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        QCOMPARE(serviceurl::problem(text).isEmpty(), accepted);
        QCOMPARE(serviceurl::checked(text).toString(), result);
    }

    void joinsUnderThePathPrefix_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("origin") << "https://api.example.com"
                                << "/users/me"
                                << "https://api.example.com/users/me";
        QTest::newRow("prefix") << "http://127.0.0.1:9/graph"
                                << "/v1.0/me"
                                << "http://127.0.0.1:9/graph/v1.0/me";
        // An encoded character in the path is sent as given, not encoded twice.
        QTest::newRow("encoded at sign kept") << "https://calendar.example.com"
                                              << "/calendars/a%40b.com/events"
                                              << "https://calendar.example.com/calendars/a%40b.com/events";
        QTest::newRow("bare at sign kept") << "https://discord.example.com"
                                           << "/api/v10/users/@me"
                                           << "https://discord.example.com/api/v10/users/@me";
    }
    void joinsUnderThePathPrefix()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, url);
        QCOMPARE(serviceurl::join(serviceurl::checked(base), path).toString(QUrl::FullyEncoded), url);
    }

    void defaultsAreTheServicesOwnHttpsHosts()
    {
        QSet<QString> keys;
        for (const Setting<QString>* setting : settings::serviceBaseUrls) {
            QVERIFY2(!keys.contains(setting->key()), qPrintable(setting->key()));
            keys.insert(setting->key());
            if (setting->defaultValue().isEmpty())
                continue; // a site of the user's own
            QVERIFY2(setting->defaultValue().startsWith(QLatin1String("https://")), qPrintable(setting->key()));
            QVERIFY2(serviceurl::problem(setting->defaultValue()).isEmpty(), qPrintable(setting->key()));
        }
    }

    void aRefusedStoredAddressSendsNowhere()
    {
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        QCOMPARE(serviceurl::read(settings::asanaBaseUrl, defaults), QUrl(QStringLiteral("https://app.asana.com")));
        settings::asanaBaseUrl.write(defaults, QStringLiteral("http://127.0.0.1:4567/"));
        QCOMPARE(serviceurl::read(settings::asanaBaseUrl, defaults), QUrl(QStringLiteral("http://127.0.0.1:4567")));

        LogCapture log;
        settings::asanaBaseUrl.write(defaults, QStringLiteral("http://asana.example.com"));
        QVERIFY(serviceurl::read(settings::asanaBaseUrl, defaults).isEmpty());
        QVERIFY(log.contains(QStringLiteral("serviceBaseUrl_asana")));
    }
};

QTEST_GUILESS_MAIN(TestServiceUrl)
#include "tst_service_url.moc"
