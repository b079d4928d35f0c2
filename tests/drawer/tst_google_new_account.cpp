// A Google account linked through the sign-in (the fake sign-in server and
// Calendar API, curl as the browser) from the accounts sheet, with the drawer
// open: every calendar of the new account is chosen, on the sheet too, and
// its events show in the drawer without a click.

#include "DrawerFixture.h"
#include "calendars/oauth/LoopbackSignIn.h"
#include "calendars/views/CalendarSyncView.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {
// Noon on the day of the fake's events (the test runs on New York time).
const QDateTime kNoon(QDate(2026, 12, 15), QTime(12, 0));
const QString kCalendar = QStringLiteral("google-calendar");
const QString kSignin = QStringLiteral("google-signin");
constexpr int kTimeoutMs = 20000;

QJsonObject calendarEvent(const char* id, const char* summary, const char* start, const char* end)
{
    return { { "kind", "calendar#event" }, { "id", QString::fromLatin1(id) }, { "status", "confirmed" },
        { "summary", QString::fromLatin1(summary) },
        { "start", QJsonObject { { "dateTime", QString::fromLatin1(start) } } },
        { "end", QJsonObject { { "dateTime", QString::fromLatin1(end) } } } };
}
} // namespace

class TestGoogleNewAccount : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase()
    {
        QUORENT_REQUIRE_TOOL("curl");
        QUORENT_START_FAKES(m_fakes, { kSignin, kCalendar });
    }
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void everyCalendarChosenAndShown()
    {
        QVERIFY(m_fakes.setState(kSignin,
            QJsonObject { { "clientId", "quorent-test-client" }, { "clientSecret", "quorent-test-secret" },
                { "requirePkce", true }, { "accessToken", "google-access-token" } },
            true));
        // Two calendars, one event each.
        QJsonArray calendars;
        for (const char* id : { "primary@example.com", "team@example.com" })
            calendars.append(QJsonObject { { "kind", "calendar#calendarListEntry" }, { "id", QString::fromLatin1(id) },
                { "summary", QString::fromLatin1(id).section(QLatin1Char('@'), 0, 0) }, { "accessRole", "owner" } });
        QVERIFY(m_fakes.setState(kCalendar,
            QJsonObject { { "calendars", calendars },
                { "events",
                    QJsonObject { { "primary@example.com",
                                      QJsonArray { calendarEvent("e1", "Stand-up", "2026-12-15T09:00:00-05:00",
                                          "2026-12-15T09:15:00-05:00") } },
                        { "team@example.com",
                            QJsonArray { calendarEvent(
                                "e2", "Planning", "2026-12-15T14:00:00-05:00", "2026-12-15T15:00:00-05:00") } } } } },
            true));

        DrawerFixture drawer;
        Defaults& defaults = drawer.store.defaults;
        drawer.store.clock.setNow(kNoon);
        const QString signin = m_fakes.baseUrl(kSignin).toString();
        settings::googleAccountsBaseUrl.write(defaults, signin);
        settings::googleOAuthBaseUrl.write(defaults, signin);
        settings::googleUserInfoBaseUrl.write(defaults, signin);
        settings::googleCalendarBaseUrl.write(defaults, m_fakes.baseUrl(kCalendar).toString());
        settings::googleOAuthClientId.write(defaults, QStringLiteral("quorent-test-client"));
        settings::googleOAuthClientSecret.write(defaults, QStringLiteral("quorent-test-secret"));
        KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
        GoogleOAuthManager google(defaults, drawer.store.clock, keychain);
        google.setListeningPort(0);
        google.setTransferTimeout(kTimeoutMs);
        QList<QProcess*> browsers;
        google.loopback().setBrowserOpener([&browsers](const QUrl& url) {
            auto* curl = new QProcess;
            curl->start(QStringLiteral("curl"),
                { QStringLiteral("-s"), QStringLiteral("-L"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                    QStringLiteral("--max-time"), QStringLiteral("10"), url.toString(QUrl::FullyEncoded) });
            browsers << curl;
            return true;
        });
        DayListModel::Sources sources;
        sources.google = &google;
        drawer.sources = sources;
        drawer.make(AppTheme::named(QStringLiteral("Dark")));
        drawer.view->show();

        CalendarSyncView::Dependencies d;
        d.google = &google;
        d.defaults = &defaults;
        d.theme = AppTheme::named(QStringLiteral("Dark"));
        CalendarSyncView page(d);
        page.resize(410, 900);
        page.show();
        page.showGoogleSheet();
        QSignalSpy signedIn(&google, &GoogleOAuthManager::signedIn);
        page.googleSheet()->addAccount();
        QVERIFY(signedIn.wait(kTimeoutMs));

        const QSet<QString> all { QStringLiteral("primary@example.com"), QStringLiteral("team@example.com") };
        const auto ticked = [&page] {
            QSet<QString> ids;
            for (QCheckBox* toggle : page.googleSheet()->calendarToggles())
                if (toggle->isChecked())
                    ids << toggle->property("calendarID").toString();
            return ids;
        };
        const auto drawerText = [&drawer] {
            QStringList texts;
            for (const QLabel* label : drawer.view->findChildren<QLabel*>())
                if (label->isVisible())
                    texts << label->text();
            return texts.join(u'\n');
        };
        QTRY_VERIFY_WITH_TIMEOUT(drawerText().contains(QStringLiteral("Planning")), kTimeoutMs);
        QVERIFY(drawerText().contains(QStringLiteral("Stand-up")));
        QTRY_COMPARE_WITH_TIMEOUT(ticked(), all, kTimeoutMs);
        // Settled: a late answer takes none of it back.
        QTest::qWait(300);
        QCOMPARE(google.selectedCalendarIDs(), all);
        QCOMPARE(ticked(), all);
        QVERIFY(drawerText().contains(QStringLiteral("Planning")) && drawerText().contains(QStringLiteral("Stand-up")));

        for (QProcess* curl : std::as_const(browsers)) {
            curl->waitForFinished(5000);
            delete curl;
        }
    }
};

QTEST_MAIN(TestGoogleNewAccount)
#include "tst_google_new_account.moc"
