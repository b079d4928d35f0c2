// Google, Microsoft 365 and Calendly against their fakes, seen through the
// drawer (its failure line and "Refresh Calendar") and the calendar sync
// page's cards: a failing provider is named in both, its last events stay,
// and a refresh after the fake recovers clears it. One refresh asks every
// connected provider and the local folder, and says so once all answered.
// Pictures in <build>/tests/drawer/artifacts.

#include "DrawerFixture.h"
#include "calendars/CalendarRefresh.h"
#include "calendars/views/CalendarProviderRow.h"
#include "calendars/views/CalendarSyncView.h"
#include "drawer/BarButton.h"
#include "drawer/HeaderBar.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "ui/Fonts.h"
#include "ui/SmartTooltipWrapper.h"

#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kService = QString::fromLatin1(KeychainStore::service);
// Noon on the day the fakes' events fall on (the test runs on New York time).
const QDateTime kNoon(QDate(2026, 12, 15), QTime(12, 0));
const QString kGoogle = QStringLiteral("google-calendar");
const QString kGoogleSignin = QStringLiteral("google-signin");
const QString kGraph = QStringLiteral("msgraph");
const QString kMicrosoftSignin = QStringLiteral("microsoft-signin");
const QString kCalendly = QStringLiteral("calendly");
constexpr int kTimeoutMs = 20000;

// The three providers, linked as an earlier run left them, over the drawer.
struct Fixture {
    DrawerFixture drawer;
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    std::unique_ptr<GoogleOAuthManager> google;
    std::unique_ptr<OutlookOAuthManager> outlook;
    std::unique_ptr<CalendlyManager> calendly;
    std::unique_ptr<CalendarSyncView> page;

    // `calendlyProfile`: the earlier run kept Calendly's e-mail.
    explicit Fixture(FakeServices& fakes, bool calendlyProfile = true)
    {
        Defaults& defaults = drawer.store.defaults;
        drawer.store.clock.setNow(kNoon);
        settings::googleOAuthBaseUrl.write(defaults, fakes.baseUrl(kGoogleSignin).toString());
        settings::googleCalendarBaseUrl.write(defaults, fakes.baseUrl(kGoogle).toString());
        settings::googleOAuthClientId.write(defaults, QStringLiteral("quorent-test-client"));
        settings::googleOAuthClientSecret.write(defaults, QStringLiteral("quorent-test-secret"));
        settings::microsoftGraphBaseUrl.write(defaults, fakes.baseUrl(kGraph).toString());
        settings::microsoftLoginBaseUrl.write(defaults, fakes.baseUrl(kMicrosoftSignin).toString());
        settings::microsoftClientId.write(defaults, QStringLiteral("quorent-test-client"));
        settings::calendlyBaseUrl.write(defaults, fakes.baseUrl(kCalendly).toString());

        keychain.saveString(kService, QStringLiteral("google_access_token_acc"), QStringLiteral("google-access-token"));
        keychain.saveString(kService, QStringLiteral("google_refresh_token_acc"), QStringLiteral("known-refresh"));
        GoogleAccountsManager(defaults).addAccount(QStringLiteral("acc"), QStringLiteral("ada@example.com"));
        // Its calendar list cached by that run, before this one starts.
        GoogleCalendar primary;
        primary.id = QStringLiteral("primary@example.com");
        primary.summary = QStringLiteral("Ada");
        GoogleOAuthManager(defaults, drawer.store.clock, keychain).cacheCalendars({ primary }, QStringLiteral("acc"));
        google = std::make_unique<GoogleOAuthManager>(defaults, drawer.store.clock, keychain);

        keychain.saveString(kService, QStringLiteral("outlook_access_token_u1"), QStringLiteral("graph-access-token"));
        keychain.saveString(kService, QStringLiteral("outlook_refresh_token_u1"), QStringLiteral("rt-1"));
        defaults.set(OutlookOAuthManager::accountsKey,
            QJsonDocument(QJsonArray { QJsonObject { { "id", "u1" }, { "email", "grace@example.com" } } }).toJson());
        outlook = std::make_unique<OutlookOAuthManager>(defaults, drawer.store.clock, keychain);
        outlook->restore();
        // Its calendar chosen, as the page's first showing leaves it.
        outlook->cacheCalendars(
            { OutlookCalendar { QStringLiteral("cal1"), QStringLiteral("Calendar"), QStringLiteral("#2d7d9a"), true } },
            QStringLiteral("u1"));
        outlook->setSelectedCalendarIDs({ QStringLiteral("cal1") }, QStringLiteral("u1"));

        keychain.saveString(kService, QStringLiteral("calendly_pat"), QStringLiteral("calendly-pat"));
        settings::calendlyUserUri.write(defaults, QStringLiteral("https://api.calendly.com/users/AAAA"));
        if (calendlyProfile)
            settings::calendlyUserEmail.write(defaults, QStringLiteral("ada@calendly.example"));
        calendly = std::make_unique<CalendlyManager>(defaults, drawer.store.clock, keychain);
        calendly->restore();
        if (!QTest::qWaitFor([this] { return calendly->todaysEvents().size() == 1; }, kTimeoutMs))
            qFatal("Calendly did not restore");

        setTimeouts(10000);
        DayListModel::Sources sources;
        sources.google = google.get();
        sources.outlook = outlook.get();
        sources.calendly = calendly.get();
        drawer.sources = sources;
        drawer.make(AppTheme::named(QStringLiteral("Dark")));

        CalendarSyncView::Dependencies d;
        d.google = google.get();
        d.outlook = outlook.get();
        d.calendly = calendly.get();
        d.defaults = &defaults;
        d.theme = AppTheme::named(QStringLiteral("Dark"));
        page = std::make_unique<CalendarSyncView>(d);
        page->resize(410, 900);
    }

    ~Fixture()
    {
        page.reset();
        drawer.view.reset();
    }

    void setTimeouts(int ms)
    {
        google->setTransferTimeout(ms);
        outlook->setTimeoutMs(ms);
        calendly->setTimeoutMs(ms);
    }
    CalendarProvider* provider(const QString& name) const
    {
        if (name == QLatin1String("google"))
            return google.get();
        if (name == QLatin1String("outlook"))
            return outlook.get();
        return calendly.get();
    }
    // Presses the header's "Refresh Calendar" and waits for the round's end.
    CalendarRefresh::State refresh()
    {
        drawer.view->header()->refreshButton()->click();
        const auto ended = [] {
            const CalendarRefresh::State state = CalendarRefresh::shared().state();
            return state == CalendarRefresh::State::done || state == CalendarRefresh::State::failed;
        };
        if (!QTest::qWaitFor(ended, kTimeoutMs))
            qFatal("the refresh round never ended");
        return CalendarRefresh::shared().state();
    }
    QString cardError(const QString& name) const
    {
        QLabel* label = page->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
    // The drawer, shown, with the local calendar folder of `apple` beside the services.
    MainDrawerView& showDrawerWith(AppleCalendarManager& apple)
    {
        DayListModel::Sources sources = *drawer.sources;
        sources.apple = &apple;
        drawer.sources = sources;
        MainDrawerView& view = drawer.make();
        view.show();
        return view;
    }
};

int requestCount(FakeServices& fakes, const QString& service, const QString& prefix)
{
    int n = 0;
    for (const QJsonValue& v : fakes.requests(service))
        if (v.toObject().value(QStringLiteral("path")).toString().startsWith(prefix))
            ++n;
    return n;
}

QString eventsPath(const QString& provider)
{
    if (provider == QLatin1String("google"))
        return QStringLiteral("/calendar/v3/calendars/");
    if (provider == QLatin1String("outlook"))
        return QStringLiteral("/v1.0/me/calendars/cal1/calendarView");
    return QStringLiteral("/scheduled_events");
}

QString fakeOf(const QString& provider)
{
    if (provider == QLatin1String("google"))
        return kGoogle;
    if (provider == QLatin1String("outlook"))
        return kGraph;
    return kCalendly;
}

QString artifactsDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}
} // namespace

class TestCalendarFailures : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase()
    {
        QUORENT_START_FAKES(m_fakes, { "google-signin", "google-calendar", "microsoft-signin", "msgraph", "calendly" });
    }
    void init()
    {
        for (const QString& service : { kGoogle, kGoogleSignin, kGraph, kMicrosoftSignin, kCalendly })
            QVERIFY(m_fakes.reset(service));
        QVERIFY(m_fakes.setState(kGoogleSignin,
            QJsonObject { { "clientId", "quorent-test-client" }, { "clientSecret", "quorent-test-secret" },
                { "refreshTokens", QJsonArray { "known-refresh" } }, { "accessToken", "google-access-token" } },
            true));
        QVERIFY(m_fakes.setState(kMicrosoftSignin, QJsonObject { { "refreshTokens", QJsonArray { "rt-1" } } }, true));
        QVERIFY(
            m_fakes.setState(kGraph, QJsonObject { { "issuer", m_fakes.baseUrl(kMicrosoftSignin).toString() } }, true));
    }
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

private:
    // The fake's first state again, with what the test added to it.
    void recover(const QString& service)
    {
        QVERIFY(m_fakes.reset(service));
        if (service == kGraph)
            QVERIFY(m_fakes.setState(
                kGraph, QJsonObject { { "issuer", m_fakes.baseUrl(kMicrosoftSignin).toString() } }, true));
    }

private slots:

    void failureShownAndCleared_data();
    void failureShownAndCleared();
    void listFailureShownWhateverIsChosen_data();
    void listFailureShownWhateverIsChosen();
    void calendlyRowSaysConnectedOnlyWhileItWorks_data();
    void calendlyRowSaysConnectedOnlyWhileItWorks();
    void oneRefreshAsksEveryProvider();
    void roundNamesEveryFailedProvider();
    void connectingRunsTheRound();
    void missingCalendarFolderShown();
    void leftOutShownOnItsCalendarsLine();
};

void TestCalendarFailures::failureShownAndCleared_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QJsonObject>("how");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("card");

    struct Provider {
        const char* key;
        const char* named;
        const char* card;
    };
    // Google and Microsoft 365 refresh their token on a 401 and ask again;
    // Calendly's pasted token has nothing to refresh.
    const Provider providers[] = {
        { "google", "Google Calendar", "GoogleCardError" },
        { "outlook", "Microsoft 365", "OutlookCardError" },
        { "calendly", "Calendly", "CalendlyCardError" },
    };
    for (const Provider& p : providers) {
        const QString key = QString::fromLatin1(p.key);
        // Until the fake is reset: a request of an earlier fetch still on its
        // way must not use the failure up.
        const auto mode = [&](const char* name) {
            return QJsonObject { { "mode", name }, { "path", eventsPath(key) }, { "times", 1000 } };
        };
        QJsonObject slow = mode("slow");
        slow.insert("delayMs", 3000);
        const QList<QPair<QString, QPair<QJsonObject, QString>>> cases {
            { "401 after refresh", { mode("unauthorized"), "no longer accepts the sign-in" } },
            { "500", { mode("serverError"), "answered with error 500" } },
            { "429", { mode("rateLimited"), "is busy" } },
            { "HTML page", { mode("html"), "answered with error 502" } },
            { "slow", { slow, "did not answer in time" } },
        };
        for (const auto& [name, what] : cases)
            QTest::addRow("%s, %s", p.key, qPrintable(name))
                << key << what.first << what.second << QString::fromLatin1(p.named) << QString::fromLatin1(p.card);
    }
}

void TestCalendarFailures::failureShownAndCleared()
{
    QFETCH(QString, provider);
    QFETCH(QJsonObject, how);
    QFETCH(QString, message);
    QFETCH(QString, named);
    QFETCH(QString, card);
    Fixture f(m_fakes);
    MainDrawerView& drawer = *f.drawer.view;
    drawer.show();
    f.page->show();

    QCOMPARE(f.refresh(), CalendarRefresh::State::done);
    for (CalendarProvider* p : { f.provider("google"), f.provider("outlook"), f.provider("calendly") })
        QCOMPARE(p->todaysEvents().size(), 1);
    QVERIFY(drawer.calendarFailures()->isHidden());

    CalendarProvider* failing = f.provider(provider);
    const QList<GoogleCalendarEvent> before = failing->todaysEvents();
    if (how.value("mode").toString() == QLatin1String("slow"))
        f.setTimeouts(800);
    QVERIFY(!m_fakes.misbehave(fakeOf(provider), how).isEmpty());
    QCOMPARE(f.refresh(), CalendarRefresh::State::failed);
    f.setTimeouts(10000);

    // The provider says what went wrong, naming itself, and keeps its events.
    QVERIFY(failing->fetchError());
    QVERIFY2(failing->fetchError()->contains(message), qPrintable(*failing->fetchError()));
    QVERIFY2(failing->fetchError()->contains(named), qPrintable(*failing->fetchError()));
    QCOMPARE(failing->todaysEvents(), before);
    // The drawer: the refresh's hint and the failure line.
    const QString hint = drawer.header()->refreshButton()->hint();
    QVERIFY2(hint.contains(named), qPrintable(hint));
    QVERIFY(!drawer.calendarFailures()->isHidden());
    QVERIFY2(drawer.calendarFailures()->text().contains(named), qPrintable(drawer.calendarFailures()->text()));
    // The provider's card, and no other.
    QTRY_VERIFY2(f.cardError(card).contains(named), qPrintable(f.cardError(card)));
    for (const QString other : { "GoogleCardError", "OutlookCardError", "CalendlyCardError" })
        if (other != card)
            QVERIFY2(f.cardError(other).isEmpty(), qPrintable(other));
    if (QTest::currentDataTag() == QByteArrayLiteral("outlook, 500")) {
        QVERIFY(f.page->grab().save(artifactsDir() + QStringLiteral("/calendar-failure-cards.png")));
        QVERIFY(drawer.grab().save(artifactsDir() + QStringLiteral("/calendar-failure-drawer.png")));
        // Docked, the drawer is narrow: the hint of the failed refresh wraps
        // and stays inside it.
        drawer.resize(360, 640);
        BarButton* button = drawer.header()->refreshButton();
        button->setHovered(true);
        HintBubble* bubble = drawer.findChild<HintBubble*>();
        QTRY_VERIFY(bubble && bubble->isVisible());
        const QRect inside = bubble->geometry().marginsRemoved(QMargins(
            HintBubble::shadowMargin, HintBubble::shadowMargin, HintBubble::shadowMargin, HintBubble::shadowMargin));
        QVERIFY2(inside.left() >= 0 && inside.right() < drawer.width(),
            qPrintable(QStringLiteral("%1..%2 of %3").arg(inside.left()).arg(inside.right()).arg(drawer.width())));
        QCOMPARE(bubble->text(), hint);
        QVERIFY(drawer.grab().save(artifactsDir() + QStringLiteral("/calendar-failure-docked-hint.png")));
        button->setHovered(false);
        drawer.resize(720, 900);
    }

    // The fake works again: one refresh clears every trace.
    recover(fakeOf(provider));
    QCOMPARE(f.refresh(), CalendarRefresh::State::done);
    QVERIFY(!failing->fetchError());
    QCOMPARE(failing->todaysEvents().size(), 1);
    QVERIFY(drawer.calendarFailures()->isHidden());
    QTRY_VERIFY(f.cardError(card).isEmpty());
    QCOMPARE(drawer.header()->refreshButton()->hint(), QStringLiteral("Calendars refreshed"));
}

void TestCalendarFailures::listFailureShownWhateverIsChosen_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<bool>("listCached");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("eventsAsked");
    QTest::newRow("google, nothing chosen, no list kept") << "google" << false << QStringList {} << false;
    QTest::newRow("google, every calendar unticked") << "google" << true << QStringList {} << false;
    QTest::newRow("google, a calendar chosen, its events answer")
        << "google" << true << QStringList { "primary@example.com" } << true;
    // Without a list kept the page asks Microsoft 365 for one; with no
    // calendar chosen its default calendar is asked, and answers.
    QTest::newRow("outlook, nothing chosen, no list kept") << "outlook" << false << QStringList {} << true;
}

// The calendar list answers 503: the day's events cannot be known, whether
// nothing else is asked (no calendar chosen) or the calendars asked answer.
// The provider is named in the drawer's failure line and the refresh's hint,
// and its card's dot is red; a list that loads again clears all three.
void TestCalendarFailures::listFailureShownWhateverIsChosen()
{
    QFETCH(QString, provider);
    QFETCH(bool, listCached);
    QFETCH(QStringList, chosen);
    QFETCH(bool, eventsAsked);
    Fixture f(m_fakes);
    const bool google = provider == QLatin1String("google");
    const QString named = google ? QStringLiteral("Google Calendar") : QStringLiteral("Microsoft 365");
    const QString card = google ? QStringLiteral("GoogleCardError") : QStringLiteral("OutlookCardError");
    const QSet<QString> choice(chosen.cbegin(), chosen.cend());
    if (google) {
        if (!listCached)
            f.google->cacheCalendars({}, QStringLiteral("acc"));
        if (listCached)
            f.google->saveSelectedCalendarIDs(choice, QStringLiteral("acc"));
    } else {
        if (!listCached)
            f.outlook->cacheCalendars({}, QStringLiteral("u1"));
        f.outlook->setSelectedCalendarIDs(choice, QStringLiteral("u1"));
    }
    // From the start, before the drawer or the page asks for anything.
    const QJsonObject list = google
        ? QJsonObject { { "mode", "unavailable" }, { "path", "/calendar/v3/users/me/calendarList" }, { "times", 1000 } }
        : QJsonObject { { "mode", "unavailable" }, { "path", "/v1.0/me/calendars" },
              { "query", QJsonObject { { "$top", "50" } } }, { "times", 1000 } };
    QVERIFY(!m_fakes.misbehave(fakeOf(provider), list).isEmpty());
    MainDrawerView& drawer = *f.drawer.view;
    drawer.show();
    f.page->show();
    // Without a list kept, the page's own request for it answers before the
    // round begins, so the round does not race it.
    if (!google && !listCached)
        QTRY_VERIFY_WITH_TIMEOUT(f.outlook->fetchError(), kTimeoutMs);
    const auto dot = [&f, &provider] {
        for (QWidget* shown : f.page->findChildren<QWidget*>(QStringLiteral("CalendarSyncCard")))
            if (shown->property("provider") == provider)
                if (auto* row = shown->findChild<CalendarProviderRow*>())
                    return row->statusColor();
        return QColor();
    };
    QCOMPARE(f.refresh(), CalendarRefresh::State::failed);
    // What else was asked of the service: nothing, when no calendar is
    // chosen, so only the list could tell of the failure.
    int eventRequests = 0;
    for (const QJsonValue& v : m_fakes.requests(fakeOf(provider))) {
        const QString path = v.toObject().value(QStringLiteral("path")).toString();
        eventRequests += google ? path.startsWith(eventsPath(provider)) : path.endsWith(QLatin1String("/calendarView"));
    }
    QVERIFY2(eventsAsked ? eventRequests > 0 : eventRequests == 0, qPrintable(QString::number(eventRequests)));

    CalendarProvider* failing = f.provider(provider);
    QVERIFY(failing->fetchError());
    QVERIFY2(failing->fetchError()->contains(named), qPrintable(*failing->fetchError()));
    const QString hint = drawer.header()->refreshButton()->hint();
    QVERIFY2(hint.contains(named), qPrintable(hint));
    QVERIFY(!drawer.calendarFailures()->isHidden());
    QVERIFY2(drawer.calendarFailures()->text().contains(named), qPrintable(drawer.calendarFailures()->text()));
    QTRY_VERIFY2(f.cardError(card).contains(named), qPrintable(f.cardError(card)));
    QTRY_COMPARE(dot(), systemcolor::red());
    QVERIFY(f.page->grab().save(artifactsDir()
        + QStringLiteral("/list-failure-%1.png")
              .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("-")))));

    recover(fakeOf(provider));
    QCOMPARE(f.refresh(), CalendarRefresh::State::done);
    QVERIFY(!failing->fetchError());
    QVERIFY(drawer.calendarFailures()->isHidden());
    QTRY_VERIFY(f.cardError(card).isEmpty());
    QTRY_COMPARE(dot(), systemcolor::green());
}

void TestCalendarFailures::calendlyRowSaysConnectedOnlyWhileItWorks_data()
{
    QTest::addColumn<bool>("profile");
    QTest::addColumn<QString>("working");
    QTest::addColumn<QString>("failing");
    QTest::newRow("e-mail kept") << true << "ada@calendly.example"
                                 << "ada@calendly.example";
    QTest::newRow("no name or e-mail kept") << false << "Connected"
                                            << "Request failed";
}

// Calendly's row after a restart: its subtitle names the account, or says
// "Connected" only while the last request worked; its dot follows.
void TestCalendarFailures::calendlyRowSaysConnectedOnlyWhileItWorks()
{
    QFETCH(bool, profile);
    QFETCH(QString, working);
    QFETCH(QString, failing);
    Fixture f(m_fakes, profile);
    f.page->show();
    const auto row = [&f]() -> CalendarProviderRow* {
        for (QWidget* shown : f.page->findChildren<QWidget*>(QStringLiteral("CalendarSyncCard")))
            if (shown->property("provider") == QLatin1String("calendly"))
                return shown->findChild<CalendarProviderRow*>();
        return nullptr;
    };
    QTRY_VERIFY(row());
    QCOMPARE(row()->subtitle(), working);
    QCOMPARE(row()->statusColor(), systemcolor::green());

    QVERIFY(!m_fakes
                 .misbehave(kCalendly,
                     QJsonObject { { "mode", "serverError" }, { "path", eventsPath("calendly") }, { "times", 1000 } })
                 .isEmpty());
    QCOMPARE(f.refresh(), CalendarRefresh::State::failed);
    // With the e-mail kept the subtitle stays; the dot tells the change.
    QTRY_COMPARE(row()->subtitle(), failing);
    QTRY_COMPARE(row()->statusColor(), systemcolor::red());
    QVERIFY2(f.cardError(QStringLiteral("CalendlyCardError")).contains(QStringLiteral("Calendly")),
        qPrintable(f.cardError(QStringLiteral("CalendlyCardError"))));

    recover(kCalendly);
    QCOMPARE(f.refresh(), CalendarRefresh::State::done);
    QTRY_COMPARE(row()->subtitle(), working);
    QTRY_COMPARE(row()->statusColor(), systemcolor::green());
}

void TestCalendarFailures::oneRefreshAsksEveryProvider()
{
    Fixture f(m_fakes);
    // The local calendar folder, with the user's consent of an earlier run.
    Defaults& defaults = f.drawer.store.defaults;
    settings::localCalendarFolder.write(defaults, QStringLiteral(QUORENT_CALENDAR_FIXTURE));
    settings::localCalendarEventsAccess.write(defaults, true);
    AppleCalendarManager apple(defaults, f.drawer.store.clock);
    QTRY_VERIFY_WITH_TIMEOUT(apple.isAuthorized() && !apple.availableCalendars().isEmpty(), kTimeoutMs);
    DayListModel::Sources sources = *f.drawer.sources;
    sources.apple = &apple;
    f.drawer.sources = sources;
    f.drawer.make();
    QSignalSpy appleAnswers(&apple, &CalendarProvider::todayFetchFinished);

    // Calendly answers last: the round waits for it.
    QVERIFY(!m_fakes
                 .misbehave(kCalendly,
                     QJsonObject { { "mode", "slow" }, { "delayMs", 1500 }, { "path", "/scheduled_events" } })
                 .isEmpty());
    const int googleBefore = requestCount(m_fakes, kGoogle, QStringLiteral("/calendar/v3/calendars/"));
    const int graphBefore = requestCount(m_fakes, kGraph, eventsPath(QStringLiteral("outlook")));
    const int calendlyBefore = requestCount(m_fakes, kCalendly, QStringLiteral("/scheduled_events"));
    QList<CalendarRefresh::State> states;
    QStringList hints;
    BarButton* button = f.drawer.view->header()->refreshButton();
    QObject watch;
    connect(&CalendarRefresh::shared(), &CalendarRefresh::stateChanged, &watch, [&] {
        states << CalendarRefresh::shared().state();
        hints << CalendarRefresh::shared().statusText();
    });
    button->click();
    QCOMPARE(states, QList<CalendarRefresh::State> { CalendarRefresh::State::fetching });
    QTRY_VERIFY_WITH_TIMEOUT(f.google->todaysEvents().size() == 1 && f.outlook->todaysEvents().size() == 1, kTimeoutMs);
    QCOMPARE(CalendarRefresh::shared().state(), CalendarRefresh::State::fetching);
    QCOMPARE(button->hint(), QStringLiteral("Refreshing calendars…"));
    QTRY_COMPARE_WITH_TIMEOUT(CalendarRefresh::shared().state(), CalendarRefresh::State::done, kTimeoutMs);
    QTest::qWait(200);
    // One message, once every provider answered.
    QCOMPARE(
        states, (QList<CalendarRefresh::State> { CalendarRefresh::State::fetching, CalendarRefresh::State::done }));
    QCOMPARE(button->hint(), QStringLiteral("Calendars refreshed"));
    QCOMPARE(f.calendly->todaysEvents().size(), 1);

    QCOMPARE(requestCount(m_fakes, kGoogle, QStringLiteral("/calendar/v3/calendars/")) - googleBefore, 1);
    QCOMPARE(requestCount(m_fakes, kGraph, eventsPath(QStringLiteral("outlook"))) - graphBefore, 1);
    QCOMPARE(requestCount(m_fakes, kCalendly, QStringLiteral("/scheduled_events")) - calendlyBefore, 1);
    QCOMPARE(appleAnswers.size(), 1);
}

void TestCalendarFailures::roundNamesEveryFailedProvider()
{
    Fixture f(m_fakes);
    f.drawer.view->show();
    for (const QString& provider : { QStringLiteral("outlook"), QStringLiteral("calendly") })
        QVERIFY(!m_fakes
                     .misbehave(fakeOf(provider),
                         QJsonObject { { "mode", "serverError" }, { "path", eventsPath(provider) }, { "times", 1000 } })
                     .isEmpty());
    QCOMPARE(f.refresh(), CalendarRefresh::State::failed);
    const QString hint = f.drawer.view->header()->refreshButton()->hint();
    QVERIFY2(hint.contains(QStringLiteral("Microsoft 365")) && hint.contains(QStringLiteral("Calendly"))
            && !hint.contains(QStringLiteral("Google")),
        qPrintable(hint));
    // Both lines in the drawer.
    const QStringList lines = f.drawer.view->calendarFailures()->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QVERIFY(f.drawer.view->calendarFailures()->grab().save(artifactsDir() + QStringLiteral("/calendar-failures.png")));
}

// A newly linked account brings every provider's day, with the round's message.
void TestCalendarFailures::connectingRunsTheRound()
{
    Fixture f(m_fakes);
    f.calendly->disconnectAccount();
    QCOMPARE(f.refresh(), CalendarRefresh::State::done);
    const int googleBefore = requestCount(m_fakes, kGoogle, eventsPath(QStringLiteral("google")));
    const int graphBefore = requestCount(m_fakes, kGraph, eventsPath(QStringLiteral("outlook")));
    QList<CalendarRefresh::State> states;
    QObject watch;
    connect(&CalendarRefresh::shared(), &CalendarRefresh::stateChanged, &watch,
        [&states] { states << CalendarRefresh::shared().state(); });

    f.calendly->connectAccount(QStringLiteral("calendly-pat"));
    QTRY_VERIFY_WITH_TIMEOUT(states.contains(CalendarRefresh::State::done), kTimeoutMs);
    QCOMPARE(states.first(), CalendarRefresh::State::fetching);
    QCOMPARE(f.drawer.view->header()->refreshButton()->hint(), QStringLiteral("Calendars refreshed"));
    QCOMPARE(requestCount(m_fakes, kGoogle, eventsPath(QStringLiteral("google"))) - googleBefore, 1);
    QCOMPARE(requestCount(m_fakes, kGraph, eventsPath(QStringLiteral("outlook"))) - graphBefore, 1);
    QCOMPARE(f.calendly->todaysEvents().size(), 1);
}

// The local calendar folder gone: named on its card, in the drawer and in
// the refresh's message, as a service's failure is; its events stay.
void TestCalendarFailures::missingCalendarFolderShown()
{
    Fixture f(m_fakes);
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    const auto makeFolder = [&root] {
        QDir().mkpath(root + QStringLiteral("/cal"));
        QFile file(root + QStringLiteral("/cal/lunch.ics"));
        return file.open(QIODevice::WriteOnly)
            && file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:lunch\r\n"
                          "DTSTART:20261215T120000\r\nDTEND:20261215T130000\r\nSUMMARY:Lunch\r\nEND:VEVENT\r\n"
                          "END:VCALENDAR\r\n")
            > 0;
    };
    QVERIFY(makeFolder());
    Defaults& defaults = f.drawer.store.defaults;
    settings::localCalendarFolder.write(defaults, root);
    settings::localCalendarEventsAccess.write(defaults, true);
    AppleCalendarManager apple(defaults, f.drawer.store.clock);
    QTRY_COMPARE_WITH_TIMEOUT(apple.availableCalendars().size(), 1, kTimeoutMs);
    MainDrawerView& drawer = f.showDrawerWith(apple);
    CalendarSyncView::Dependencies d;
    d.google = f.google.get();
    d.outlook = f.outlook.get();
    d.calendly = f.calendly.get();
    d.calendar = &apple;
    d.defaults = &defaults;
    d.theme = AppTheme::named(QStringLiteral("Dark"));
    CalendarSyncView page(d);
    page.resize(410, 900);
    page.show();
    const auto subtitle = [&page] {
        for (QWidget* card : page.findChildren<QWidget*>(QStringLiteral("CalendarSyncCard")))
            if (card->property("provider") == QStringLiteral("calendar"))
                if (auto* label = card->findChild<QLabel*>(QStringLiteral("ProviderSubtitle")))
                    return label->text();
        return QString();
    };
    const auto cardError = [&page] {
        QLabel* label = page.findChild<QLabel*>(QStringLiteral("LocalCalendarCardError"));
        return label ? label->text() : QString();
    };

    QCOMPARE(f.refresh(), CalendarRefresh::State::done);
    QCOMPARE(apple.todaysEvents().size(), 1);
    QTRY_VERIFY2(subtitle().startsWith(QStringLiteral("1 calendar")), qPrintable(subtitle()));

    QVERIFY(QDir(root).removeRecursively());
    QCOMPARE(f.refresh(), CalendarRefresh::State::failed);
    const QString hint = drawer.header()->refreshButton()->hint();
    QVERIFY2(hint.contains(QStringLiteral("Local Calendar")) && hint.contains(QStringLiteral("does not exist")),
        qPrintable(hint));
    QVERIFY(!drawer.calendarFailures()->isHidden());
    QVERIFY2(drawer.calendarFailures()->text().contains(root), qPrintable(drawer.calendarFailures()->text()));
    QTRY_VERIFY2(cardError().contains(root), qPrintable(cardError()));
    QTRY_COMPARE(subtitle(), QStringLiteral("Folder unavailable"));
    QCOMPARE(apple.todaysEvents().size(), 1);
    QVERIFY(page.grab().save(artifactsDir() + QStringLiteral("/calendar-folder-missing.png")));

    // The folder back: one refresh clears every trace.
    QVERIFY(makeFolder());
    QCOMPARE(f.refresh(), CalendarRefresh::State::done);
    QVERIFY(drawer.calendarFailures()->isHidden());
    QTRY_VERIFY(cardError().isEmpty());
    QCOMPARE(drawer.header()->refreshButton()->hint(), QStringLiteral("Calendars refreshed"));
}

// A read that worked but left part of a calendar out (a file past the size
// bound): said on that calendar's line in the drawer, naming it, while the
// refresh itself worked; gone once nothing is left out.
void TestCalendarFailures::leftOutShownOnItsCalendarsLine()
{
    Fixture f(m_fakes);
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    const auto write = [&root](const QString& name, const QByteArray& extra) {
        QFile file(root + QStringLiteral("/family/") + name);
        return file.open(QIODevice::WriteOnly)
            && file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:" + name.toUtf8()
                   + "\r\nDTSTART:20261215T120000\r\nDTEND:20261215T130000\r\nSUMMARY:Lunch\r\n" + extra
                   + "END:VEVENT\r\nEND:VCALENDAR\r\n")
            > 0;
    };
    QVERIFY(QDir().mkpath(root + QStringLiteral("/family")));
    QFile displayName(root + QStringLiteral("/family/displayname"));
    QVERIFY(displayName.open(QIODevice::WriteOnly) && displayName.write("Family\n") > 0);
    displayName.close();
    QVERIFY(write(QStringLiteral("lunch.ics"), {}));
    QVERIFY(write(QStringLiteral("big.ics"), "DESCRIPTION:" + QByteArray(100 * 1024, 'x') + "\r\n"));
    Defaults& defaults = f.drawer.store.defaults;
    settings::localCalendarFolder.write(defaults, root);
    settings::localCalendarEventsAccess.write(defaults, true);
    settings::localCalendarMaxFileBytes.write(defaults, 64 * 1024);
    AppleCalendarManager apple(defaults, f.drawer.store.clock);
    QTRY_COMPARE_WITH_TIMEOUT(apple.availableCalendars().size(), 1, kTimeoutMs);
    MainDrawerView& drawer = f.showDrawerWith(apple);

    QCOMPARE(f.refresh(), CalendarRefresh::State::done);
    QCOMPARE(apple.todaysEvents().size(), 1);
    QVERIFY(!drawer.calendarFailures()->isHidden());
    const QString line = drawer.calendarFailures()->text();
    QVERIFY2(line.contains(QStringLiteral("Local Calendar")) && line.contains(QStringLiteral("“Family”"))
            && line.contains(QStringLiteral("larger than 64 KiB")) && !line.contains(u'\n'),
        qPrintable(line));

    QVERIFY(QFile::remove(root + QStringLiteral("/family/big.ics")));
    QCOMPARE(f.refresh(), CalendarRefresh::State::done);
    QVERIFY(drawer.calendarFailures()->isHidden());
}

QTEST_MAIN(TestCalendarFailures)
#include "tst_calendar_failures.moc"
