// A Google account linked through the sign-in (the fake sign-in server and
// Calendar API, curl as the browser) from the accounts sheet, with the drawer
// open: every calendar of the new account is chosen, on the sheet too, and
// its events show in the drawer without a click. The choice the user then
// makes, none chosen included, stays over refreshes and restarts.

#include "DrawerFixture.h"
#include "calendars/CalendarRefresh.h"
#include "calendars/oauth/LoopbackSignIn.h"
#include "calendars/views/CalendarSyncView.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Noon on the day of the fake's events (the test runs on New York time).
const QDateTime kNoon(QDate(2026, 12, 15), QTime(12, 0));
const QString kCalendar = QStringLiteral("google-calendar");
const QString kSignin = QStringLiteral("google-signin");
constexpr int kTimeoutMs = 20000;

const QString kPrimary = QStringLiteral("primary@example.com");
const QString kTeam = QStringLiteral("team@example.com");

QJsonObject calendarEvent(const char* id, const char* summary, const char* start, const char* end)
{
    return { { "kind", "calendar#event" }, { "id", QString::fromLatin1(id) }, { "status", "confirmed" },
        { "summary", QString::fromLatin1(summary) },
        { "start", QJsonObject { { "dateTime", QString::fromLatin1(start) } } },
        { "end", QJsonObject { { "dateTime", QString::fromLatin1(end) } } } };
}

// The fakes' sign-in and two calendars, one event each.
bool fillFakes(FakeServices& fakes)
{
    if (!fakes.setState(kSignin,
            QJsonObject { { "clientId", "quorent-test-client" }, { "clientSecret", "quorent-test-secret" },
                { "requirePkce", true }, { "accessToken", "google-access-token" } },
            true))
        return false;
    QJsonArray calendars;
    for (const QString& id : { kPrimary, kTeam })
        calendars.append(QJsonObject { { "kind", "calendar#calendarListEntry" }, { "id", id },
            { "summary", id.section(QLatin1Char('@'), 0, 0) }, { "accessRole", "owner" } });
    return fakes.setState(kCalendar,
        QJsonObject { { "calendars", calendars },
            { "events",
                QJsonObject { { kPrimary,
                                  QJsonArray { calendarEvent(
                                      "e1", "Stand-up", "2026-12-15T09:00:00-05:00", "2026-12-15T09:15:00-05:00") } },
                    { kTeam,
                        QJsonArray { calendarEvent(
                            "e2", "Planning", "2026-12-15T14:00:00-05:00", "2026-12-15T15:00:00-05:00") } } } } },
        true);
}

// One run of the app: the Google provider over a settings file, the drawer
// and the calendar page over it.
struct AppRun {
    DrawerFixture drawer;
    std::unique_ptr<GoogleOAuthManager> google;
    std::unique_ptr<CalendarSyncView> page;
    QList<QProcess*> browsers;

    AppRun(Defaults& defaults, KeychainStore& keychain)
    {
        drawer.store.clock.setNow(kNoon);
        google = std::make_unique<GoogleOAuthManager>(defaults, drawer.store.clock, keychain);
        google->setListeningPort(0);
        google->setTransferTimeout(kTimeoutMs);
        google->loopback().setBrowserOpener([this](const QUrl& url) {
            auto* curl = new QProcess;
            curl->start(QStringLiteral("curl"),
                { QStringLiteral("-s"), QStringLiteral("-L"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                    QStringLiteral("--max-time"), QStringLiteral("10"), url.toString(QUrl::FullyEncoded) });
            browsers << curl;
            return true;
        });
        DayListModel::Sources sources;
        sources.google = google.get();
        drawer.sources = sources;
        drawer.make(AppTheme::named(QStringLiteral("Dark")));
        drawer.view->show();

        CalendarSyncView::Dependencies d;
        d.google = google.get();
        d.defaults = &defaults;
        d.theme = AppTheme::named(QStringLiteral("Dark"));
        page = std::make_unique<CalendarSyncView>(d);
        page->resize(410, 900);
        page->show();
    }
    ~AppRun()
    {
        page.reset();
        drawer.view.reset();
        for (QProcess* curl : std::as_const(browsers)) {
            curl->waitForFinished(5000);
            delete curl;
        }
    }

    QSet<QString> ticked() const
    {
        QSet<QString> ids;
        for (QCheckBox* toggle : page->googleSheet()->calendarToggles())
            if (toggle->isChecked())
                ids << toggle->property("calendarID").toString();
        return ids;
    }
    QString sheetText() const
    {
        QStringList texts;
        for (const QLabel* label : page->googleSheet()->findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        return texts.join(u'\n');
    }
    QString drawerText() const
    {
        QStringList texts;
        for (const QLabel* label : drawer.view->findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        return texts.join(u'\n');
    }
};

void writeServiceUrls(Defaults& defaults, FakeServices& fakes)
{
    const QString signin = fakes.baseUrl(kSignin).toString();
    settings::googleAccountsBaseUrl.write(defaults, signin);
    settings::googleOAuthBaseUrl.write(defaults, signin);
    settings::googleUserInfoBaseUrl.write(defaults, signin);
    settings::googleCalendarBaseUrl.write(defaults, fakes.baseUrl(kCalendar).toString());
    settings::googleOAuthClientId.write(defaults, QStringLiteral("quorent-test-client"));
    settings::googleOAuthClientSecret.write(defaults, QStringLiteral("quorent-test-secret"));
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
        QVERIFY(fillFakes(m_fakes));
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        writeServiceUrls(defaults, m_fakes);
        KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
        AppRun run(defaults, keychain);
        run.page->showGoogleSheet();
        QSignalSpy signedIn(run.google.get(), &GoogleOAuthManager::signedIn);
        run.page->googleSheet()->addAccount();
        QVERIFY(signedIn.wait(kTimeoutMs));

        const QSet<QString> all { kPrimary, kTeam };
        QTRY_VERIFY_WITH_TIMEOUT(run.drawerText().contains(QStringLiteral("Planning")), kTimeoutMs);
        QVERIFY(run.drawerText().contains(QStringLiteral("Stand-up")));
        QTRY_COMPARE_WITH_TIMEOUT(run.ticked(), all, kTimeoutMs);
        // Settled: a late answer takes none of it back.
        QTest::qWait(300);
        QCOMPARE(run.google->selectedCalendarIDs(), all);
        QCOMPARE(run.ticked(), all);
        QVERIFY(run.drawerText().contains(QStringLiteral("Planning"))
            && run.drawerText().contains(QStringLiteral("Stand-up")));

        // Signed in, the sheet says so: on the sheet that signed in and on
        // every later visit.
        const QString said = QStringLiteral("Google Calendar Connected!");
        QVERIFY2(run.sheetText().contains(said), qPrintable(run.sheetText()));
        QVERIFY(run.sheetText().contains(QStringLiteral("You can close this window.")));
        run.page->closeGoogleSheet();
        run.page->showGoogleSheet();
        QTRY_VERIFY(!run.page->googleSheet()->calendarToggles().isEmpty());
        QVERIFY2(run.sheetText().contains(said), qPrintable(run.sheetText()));
        QVERIFY(run.sheetText().contains(QStringLiteral("You can close this window.")));
        QVERIFY(run.sheetText().contains(QStringLiteral("Choose Calendars")));
    }

    // The calendars the user unticks on the sheet stay unticked, and their
    // events away, through the drawer's refresh, the sheet shown again and a
    // restart; an account whose choice was never touched keeps all chosen.
    void choiceKeptOverRefreshesAndRestarts_data()
    {
        QTest::addColumn<QStringList>("untick");
        QTest::newRow("nothing unticked: all stay chosen") << QStringList {};
        QTest::newRow("one unticked") << QStringList { kTeam };
        QTest::newRow("all unticked: none chosen") << QStringList { kPrimary, kTeam };
    }
    void choiceKeptOverRefreshesAndRestarts()
    {
        QFETCH(QStringList, untick);
        QVERIFY(m_fakes.reset(kSignin) && m_fakes.reset(kCalendar));
        QVERIFY(fillFakes(m_fakes));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("defaults.json"));
        KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
        QSet<QString> chosen { kPrimary, kTeam };
        for (const QString& id : std::as_const(untick))
            chosen.remove(id);
        const auto expectShown = [&chosen](const AppRun& run) {
            QCOMPARE(run.google->selectedCalendarIDs(), chosen);
            QCOMPARE(run.ticked(), chosen);
            QCOMPARE(run.drawerText().contains(QStringLiteral("Stand-up")), chosen.contains(kPrimary));
            QCOMPARE(run.drawerText().contains(QStringLiteral("Planning")), chosen.contains(kTeam));
        };
        // A refresh round of the drawer, settled: the calendar list asked,
        // then today's events.
        const auto refreshDrawer = [](AppRun& run) {
            run.drawer.view->dayList()->refreshAllCalendars();
            QTRY_VERIFY_WITH_TIMEOUT(CalendarRefresh::shared().state() == CalendarRefresh::State::done, kTimeoutMs);
        };
        // The sheet closed and shown again reads the stored choice anew.
        const auto reopenSheet = [](AppRun& run) {
            run.page->closeGoogleSheet();
            run.page->showGoogleSheet();
            QTRY_VERIFY_WITH_TIMEOUT(!run.page->googleSheet()->calendarToggles().isEmpty(), kTimeoutMs);
        };
        {
            Defaults defaults(file);
            writeServiceUrls(defaults, m_fakes);
            AppRun run(defaults, keychain);
            run.page->showGoogleSheet();
            QSignalSpy signedIn(run.google.get(), &GoogleOAuthManager::signedIn);
            run.page->googleSheet()->addAccount();
            QVERIFY(signedIn.wait(kTimeoutMs));
            QTRY_COMPARE_WITH_TIMEOUT(run.ticked(), (QSet<QString> { kPrimary, kTeam }), kTimeoutMs);
            QTRY_VERIFY_WITH_TIMEOUT(run.drawerText().contains(QStringLiteral("Planning")), kTimeoutMs);
            const QString account = run.google->accounts().constFirst().id;
            for (QCheckBox* toggle : run.page->googleSheet()->calendarToggles())
                if (untick.contains(toggle->property("calendarID").toString()))
                    toggle->click();
            if (!untick.isEmpty()) {
                // Stored in the form that records a choice was made, the list empty when none is chosen.
                const QVariant stored
                    = defaults.value(QLatin1String(GoogleOAuthManager::selectedCalendarIDsKeyPrefix) + account);
                QCOMPARE(stored.typeId(), QMetaType::QVariantMap);
                const QVariant ids = stored.toMap().value(QLatin1String(GoogleOAuthManager::calendarChoiceIDsKey));
                QCOMPARE(ids.typeId(), QMetaType::QVariantList);
                QStringList sorted(chosen.cbegin(), chosen.cend());
                sorted.sort();
                QCOMPARE(ids.toStringList(), sorted);
            }

            refreshDrawer(run);
            expectShown(run);
            if (QTest::currentTestFailed())
                return;
            reopenSheet(run);
            refreshDrawer(run);
            expectShown(run);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(defaults.flush());
        }
        // Restarted: the provider, the drawer and the page read the file anew.
        Defaults defaults(file);
        AppRun run(defaults, keychain);
        run.page->showGoogleSheet();
        QTRY_VERIFY_WITH_TIMEOUT(!run.page->googleSheet()->calendarToggles().isEmpty(), kTimeoutMs);
        refreshDrawer(run);
        QTest::qWait(200);
        expectShown(run);
        // Signed in from the earlier run: the sheet says so, whatever is chosen.
        QVERIFY2(run.sheetText().contains(QStringLiteral("Google Calendar Connected!")), qPrintable(run.sheetText()));
        QVERIFY(run.sheetText().contains(QStringLiteral("You can close this window.")));
    }
};

QTEST_MAIN(TestGoogleNewAccount)
#include "tst_google_new_account.moc"
