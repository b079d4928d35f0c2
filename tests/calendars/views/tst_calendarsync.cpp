// The calendar sync page and its Google accounts sheet over managers whose
// network answers are stubbed: the first load of an account's calendars, the
// calendar toggles, disconnecting, the sign-in left unfinished, and picking
// the local calendar folder from the page. Pictures for review go to
// <build>/tests/calendars/views/artifacts.

#include "calendars/calendly/CalendlyManager.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/ics/RemindersManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "calendars/oauth/LoopbackSignIn.h"
#include "calendars/views/CalendarProviderRow.h"
#include "calendars/views/CalendarSyncView.h"
#include "calendars/views/GoogleAuthCard.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/Catalogue.h"
#include "support/FakeServices.h"
#include "support/HeldKeychainBackend.h"
#include "support/UnreadableFolder.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {
// The service name comes from the keychain store's own constant, so a token saved or removed here
// under it is the very entry the managers look up. A literal that drifted from it would make each
// account look signed out.
const QString kService = QString::fromLatin1(KeychainStore::service);
// The fixed "now" of the fixture's clock. The calendar files written below date their events
// 20240331T100000, so they count as today's only while this day stays 31 March 2024; changing one
// means changing the other.
const QDateTime easterNoon(QDate(2024, 3, 31), QTime(12, 0));

// An empty colour leaves the struct's own default in place instead of overwriting it with an empty
// string.
GoogleCalendar calendar(const QString& id, const QString& summary, const QString& color = QString())
{
    GoogleCalendar c;
    c.id = id;
    c.summary = summary;
    if (!color.isEmpty())
        c.backgroundColor = color;
    return c;
}

// The Google provider with its calendar list answered from a table, later
// (as the network would), and the day refreshes counted.
class StubGoogle : public GoogleOAuthManager {
public:
    using GoogleOAuthManager::GoogleOAuthManager;
    // The answers by account id. An id without an entry yields an empty list, which the tests use
    // to stand for a fetch that failed.
    QHash<QString, QList<GoogleCalendar>> lists;
    // The ids asked for, in call order. A test that wants to know what one step fetched clears
    // this first, since showing the page may already have asked.
    QStringList fetchedFor;
    int refreshes = 0;
    // Asks the (fake) service instead of the table.
    bool network = false;

    void fetchCalendars(const GoogleAccount& account, CalendarsCompletion completion) override
    {
        // Noted before the answer is even queued, so a test can check right after a call whether a
        // fetch was asked for, without running the event loop.
        fetchedFor << account.id;
        if (network)
            return GoogleOAuthManager::fetchCalendars(account, std::move(completion));
        // The list is taken when the call is made, so a later change to the table does not alter
        // an answer already on its way.
        const QList<GoogleCalendar> list = lists.value(account.id);
        // The queued call answers from the event loop, never inside fetchCalendars itself. That
        // gap is what lets a test disconnect the account between the question and the answer. With
        // the stub as context object, an answer still pending when the stub is destroyed is
        // dropped.
        QMetaObject::invokeMethod(
            this,
            [this, account, completion, list] {
                // An empty list is not cached, so a failed fetch leaves the account's cache as it
                // was. A filled one is cached before the completion runs, so the caller already
                // finds it stored.
                if (!list.isEmpty())
                    cacheCalendars(list, account.id);
                completion(list);
            },
            Qt::QueuedConnection);
    }
    // Only counted, with no events fetched, so a test can tell how many refreshes a click caused.
    void refreshTodaysEvents() override { ++refreshes; }
};

// Calendly with its meetings of the day set by hand.
class ShownCalendly : public CalendlyManager {
public:
    using CalendarProvider::setTodaysEvents;
    using CalendlyManager::CalendlyManager;
};

// A catalogue that writes the Calendly meeting line its own way.
class RangeTranslator : public QTranslator {
public:
    // A null string tells Qt that this translator has no entry, and the lookup goes on to the
    // other translators and at last the source text. So only the one range text changes and the
    // rest of the page reads as before.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // The source arrives as UTF-8 bytes and holds an en dash, so it is decoded before
        // comparing. Both context and source must match, or the same range text used by another
        // class would change too.
        if (qstrcmp(context, "CalendarSyncView") == 0 && QString::fromUtf8(source) == QStringLiteral("%1 – %2"))
            return QStringLiteral("%1 bis %2");
        return QString();
    }
    // Nothing is loaded from a file here, so the base class would report an empty catalogue, and
    // installTranslator returns false for an empty one.
    bool isEmpty() const override { return false; }
};

// The Microsoft provider with its account list set directly.
class TestOutlook : public OutlookOAuthManager {
public:
    using OutlookOAuthManager::OutlookOAuthManager;
    using OutlookOAuthManager::setAccounts;
};

// The order of the members matters: they are built from top to bottom and destroyed in reverse.
// The managers are made over the defaults, the clock and the keychain, so they stand below them
// and go first. A view made from deps() must be declared after the fixture, so that it is gone
// before the managers it points to.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { easterNoon };
    // A plain pointer to the backend that the keychain takes over on the next line. It must stay
    // declared above the keychain, must not be deleted here, and is good for as long as the
    // keychain lives.
    MemoryKeychainBackend* memory = new MemoryKeychainBackend;
    KeychainStore keychain { std::unique_ptr<KeychainBackend>(memory) };
    TaskManager tasks { defaults, clock };
    std::unique_ptr<StubGoogle> google;
    std::unique_ptr<AppleCalendarManager> calendar;
    std::unique_ptr<RemindersManager> reminders;
    std::unique_ptr<TestOutlook> outlook;
    std::unique_ptr<CalendlyManager> calendly;
    // Each usage event the page reports, with its properties, in the order reported. An empty list
    // therefore proves that a step was not counted.
    QList<QPair<QString, QMap<QString, QString>>> usage;
    QStringList chosenFolders;
    // What the folder chooser answers. Left empty, it stands for a chooser the user cancelled.
    QString folderAnswer;

    // The accounts and their tokens are written to the defaults and the keychain before the Google
    // manager is made, so it starts as it would for accounts kept from an earlier run.
    explicit Fixture(const QList<GoogleAccount>& accounts)
    {
        GoogleAccountsManager stored(defaults);
        for (const GoogleAccount& a : accounts) {
            stored.addAccount(a.id, a.email);
            // The key is the fixed prefix followed by the account id: for account "b" it is
            // google_access_token_b, the entry missingTokenShowsMessage removes to make that
            // account unusable.
            keychain.saveString(kService, QStringLiteral("google_access_token_") + a.id, QStringLiteral("token"));
        }
        google = std::make_unique<StubGoogle>(defaults, clock, keychain);
        calendar = std::make_unique<AppleCalendarManager>(defaults, clock);
        // Consent is given at once, so requestAccess needs no dialog. The reminders get no such
        // answer here; a test that asks for access to them sets its own prompt first.
        calendar->setConsentPrompt([](std::function<void(bool)> done) { done(true); });
        reminders = std::make_unique<RemindersManager>(defaults, clock, tasks);
        // Nothing reaches a real service from here.
        settings::microsoftLoginBaseUrl.write(defaults, QStringLiteral("http://127.0.0.1:9"));
        settings::microsoftGraphBaseUrl.write(defaults, QStringLiteral("http://127.0.0.1:9"));
        outlook = std::make_unique<TestOutlook>(defaults, clock, keychain);
        calendly = std::make_unique<CalendlyManager>(defaults, clock, keychain);
    }

    // Hands out plain pointers as they are at this moment, while the fixture keeps the ownership.
    // A test that puts another manager into the fixture must do so before calling this, or the
    // view would hold a pointer to the destroyed one.
    CalendarSyncView::Dependencies deps()
    {
        CalendarSyncView::Dependencies d;
        d.google = google.get();
        d.calendar = calendar.get();
        d.reminders = reminders.get();
        d.outlook = outlook.get();
        d.calendly = calendly.get();
        d.recordUsage = [this](const QString& event, const QMap<QString, QString>& properties) {
            usage.append({ event, properties });
        };
        d.defaults = &defaults;
        d.theme = AppTheme::named(QStringLiteral("default"));
        // Takes the place of the folder dialog: it notes the folder the dialog would have opened
        // at and returns the prepared answer.
        d.chooseFolder = [this](QWidget*, const QString& current) {
            chosenFolders << current;
            return folderAnswer;
        };
        return d;
    }
};

QList<GoogleAccount> accountsNamed(const QStringList& ids)
{
    QList<GoogleAccount> out;
    for (const QString& id : ids)
        out << GoogleAccount { id, id + QStringLiteral("@example.com") };
    return out;
}

// Choices are compared as sets, so the order in which calendars were picked or stored makes no
// difference.
QSet<QString> ids(const QStringList& list) { return QSet<QString>(list.begin(), list.end()); }

// The folder stands beside the test binary and is made on demand; mkpath also succeeds when it
// already exists.
QString artifactsDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

// Asks whether a label is visible relative to the view, so names on a page the view has hidden are
// left out even though they are still its children. The names come in the order of the child
// widgets, which lets the tests compare the order of the list as well.
QStringList shownGoogleNames(const CalendarSyncView& view)
{
    QStringList out;
    for (const QLabel* label : view.findChildren<QLabel*>(QStringLiteral("GoogleCalendarName")))
        if (label->isVisibleTo(&view))
            out << label->text();
    return out;
}
} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data fills the table for the
// one named without it. Each test builds its own fixture, so settings, keychain and accounts start
// fresh. The clipboard and the default locale belong to the whole process and carry over, so a
// test that depends on them sets them itself.
class TestCalendarSync : public QObject {
    Q_OBJECT
private slots:
    void pageLoadsGoogleCalendars_data();
    void pageLoadsGoogleCalendars();
    void firstAccountBecomesSelected();
    void toggleSavesAndRefetches();
    void disconnect_data();
    void disconnect();
    void missingTokenShowsMessage();
    void lateAnswerAfterDisconnectIsDropped();
    void leavingTheSheetStopsTheSignIn();
    void chooseCalendarFolder_data();
    void chooseCalendarFolder();
    void localCardsShowUnreadableFolders_data();
    void localCardsShowUnreadableFolders();
    void localCardSaysWhatWasLeftOut();
    void leftOutIsListedInTheInterfaceLanguage_data();
    void leftOutIsListedInTheInterfaceLanguage();
    void localCardKeepsACalendarWhoseFolderIsAway();
    void outlookCardLists_data();
    void outlookCardLists();
    void longListMakesRowsInView_data();
    void longListMakesRowsInView();
    void leavingTheMicrosoftSheetStopsTheSignIn();
    void calendlyForm();
    void calendlyRefusedTokenKeepsThePlace();
    void providerWaitsForTheKeyring_data();
    void providerWaitsForTheKeyring();
    void calendlyButtonWhileTheKeyringWaits_data();
    void calendlyButtonWhileTheKeyringWaits();
    void calendlyMeetingLineIsTranslatable();
    void providerSymbols();
    void googleServiceFailures_data();
    void googleServiceFailures();
    void serviceTextIsPlain();
    void pictures();
};

void TestCalendarSync::pageLoadsGoogleCalendars_data()
{
    // An empty cachedIDs or storedChoice means that nothing is stored at all, not that an empty
    // list is. The shown column holds titles and savedAfter holds ids, which differ by case: the
    // calendar "a" is titled "A".
    QTest::addColumn<QStringList>("cachedIDs");
    QTest::addColumn<QStringList>("storedChoice");
    QTest::addColumn<QStringList>("fetchedIDs");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("savedAfter");
    QTest::addColumn<bool>("fetches");

    QTest::newRow("never fetched: all chosen and saved")
        << QStringList() << QStringList() << QStringList { "a", "b" } << QStringList { "A", "B" }
        << QStringList { "a", "b" } << true;
    QTest::newRow("never fetched, choice stored: kept")
        << QStringList() << QStringList { "b" } << QStringList { "a", "b" } << QStringList { "B" }
        << QStringList { "b" } << true;
    QTest::newRow("cached without choice: all shown, nothing saved")
        << QStringList { "a", "b" } << QStringList() << QStringList() << QStringList { "A", "B" } << QStringList()
        << false;
    // Here an empty fetchedIDs makes the stub answer with an empty list and cache nothing. No
    // choice may be saved from that, or the calendars of a later good fetch would start out
    // switched off.
    QTest::newRow("fetch fails: nothing shown, empty choice")
        << QStringList() << QStringList() << QStringList() << QStringList() << QStringList() << true;
}

void TestCalendarSync::pageLoadsGoogleCalendars()
{
    QFETCH(QStringList, cachedIDs);
    QFETCH(QStringList, storedChoice);
    QFETCH(QStringList, fetchedIDs);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, savedAfter);
    QFETCH(bool, fetches);

    Fixture f(accountsNamed({ "acc" }));
    const auto list = [](const QStringList& ids) {
        QList<GoogleCalendar> out;
        for (const QString& id : ids)
            out << calendar(id, id.toUpper());
        return out;
    };
    // Skipped for an empty list, so that "never fetched" stays distinct from "fetched and found
    // empty". The stored choice below is treated the same way.
    if (!cachedIDs.isEmpty())
        f.google->cacheCalendars(list(cachedIDs), QStringLiteral("acc"));
    if (!storedChoice.isEmpty())
        f.google->saveSelectedCalendarIDs(ids(storedChoice), QStringLiteral("acc"));
    f.google->lists.insert(QStringLiteral("acc"), list(fetchedIDs));

    CalendarSyncView view(f.deps());
    view.resize(410, 700);
    view.show();
    // The page asks for the calendars while it is being built or shown, so this holds without
    // waiting. It compares both ways: a cached account must not be fetched again.
    QCOMPARE(f.google->fetchedFor.isEmpty(), !fetches);
    QTRY_COMPARE(shownGoogleNames(view), shown);
    // When no names are expected, the comparison above passes at once, before the queued answer
    // has come. This pause lets the answer arrive, and the second comparison proves that it
    // changed nothing.
    QTest::qWait(20);
    QCOMPARE(shownGoogleNames(view), shown);
    // Checked last, after the answer has been handled. In the first row the choice goes from
    // nothing to both ids; in the cached row it stays empty although both names are shown, so an
    // empty choice there reads as all.
    QCOMPARE(f.google->selectedCalendarIDs(QStringLiteral("acc")), ids(savedAfter));
}

void TestCalendarSync::firstAccountBecomesSelected()
{
    Fixture f(accountsNamed({ "one", "two" }));
    f.google->cacheCalendars({ calendar("x", "X"), calendar("y", "Y") }, QStringLiteral("one"));
    f.google->saveSelectedCalendarIDs({ QStringLiteral("y") }, QStringLiteral("one"));
    f.google->cacheCalendars({ calendar("z", "Z") }, QStringLiteral("two"));
    // Clears the selection, so that opening the page has to pick an account by itself.
    f.google->selectAccount(std::nullopt);

    CalendarSyncView view(f.deps());
    view.show();
    QCOMPARE(f.google->selectedAccount()->id, QStringLiteral("one"));
    // Without an argument, calendars() and selectedCalendarIDs() speak of the selected account.
    // Account "one" has two calendars cached and "two" has one, so the size also tells which of
    // them was picked.
    QCOMPARE(f.google->calendars().size(), 2);
    QCOMPARE(f.google->selectedCalendarIDs(), ids({ "y" }));
    // Two accounts: each list under its account's e-mail.
    QCOMPARE(shownGoogleNames(view), QStringList({ "Y", "Z" }));
    // Both lists were cached beforehand, so picking an account must not cost a fetch.
    QVERIFY(f.google->fetchedFor.isEmpty());
}

void TestCalendarSync::toggleSavesAndRefetches()
{
    Fixture f(accountsNamed({ "acc" }));
    f.google->lists.insert(QStringLiteral("acc"), { calendar("a", "A"), calendar("b", "B") });
    CalendarSyncView view(f.deps());
    view.show();
    // The sheet is opened while the page's first fetch is still queued, so the answer arrives with
    // the sheet already up. That is why the toggles and the saved choice are waited for below.
    view.showGoogleSheet();
    GoogleAuthCard* sheet = view.googleSheet();
    QVERIFY(sheet);
    // The sheet stands in place of the page.
    QTRY_VERIFY(!view.findChild<QWidget*>(QStringLiteral("CalendarSyncPage")));
    QTRY_COMPARE(sheet->calendarToggles().size(), 2);
    // The page's first load saved both as the choice.
    QTRY_COMPARE(f.google->selectedCalendarIDs(QStringLiteral("acc")), ids({ "a", "b" }));
    QTRY_VERIFY(sheet->calendarToggles().at(0)->isChecked());

    // Toggles follow the order of the list, so index 0 is "a": switching it off turns the choice
    // {a, b} into {b}. The toggles are asked for afresh at each use, because the sheet may have
    // made new ones after a change.
    sheet->calendarToggles().at(0)->click();
    QCOMPARE(f.google->selectedCalendarIDs(QStringLiteral("acc")), ids({ "b" }));
    QCOMPARE(f.google->selectedCalendarIDs(), ids({ "b" }));
    // The count is absolute: one refresh for the first click, two after the second. It also shows
    // that the page's first load did not refresh the events by itself.
    QCOMPARE(f.google->refreshes, 1);
    QTRY_COMPARE(sheet->calendarToggles().size(), 2);
    QTRY_VERIFY(!sheet->calendarToggles().at(0)->isChecked());

    sheet->calendarToggles().at(0)->click();
    QCOMPARE(f.google->selectedCalendarIDs(QStringLiteral("acc")), ids({ "a", "b" }));
    QCOMPARE(f.google->refreshes, 2);

    // Back: the page shows only the chosen calendars of the account.
    sheet->calendarToggles().at(1)->click();
    // The third click switched "b" off, so the choice is now {a}. Going back drops the sheet at
    // once, while the page's names are waited for.
    sheet->back();
    QVERIFY(!view.googleSheet());
    QTRY_COMPARE(shownGoogleNames(view), QStringList({ "A" }));
}

void TestCalendarSync::disconnect_data()
{
    QTest::addColumn<QStringList>("accounts");
    // An index into the accounts column. In selectedAfter an empty text means that no account is
    // left to select.
    QTest::addColumn<int>("pick");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("selectedAfter");

    QTest::newRow("second of three: the first is selected")
        << QStringList { "a", "b", "c" } << 1 << true << QStringList { "a", "c" } << "a";
    QTest::newRow("first of two: the other is selected")
        << QStringList { "a", "b" } << 0 << true << QStringList { "b" } << "b";
    QTest::newRow("the last one: none selected") << QStringList { "a" } << 0 << true << QStringList() << "";
    // The account picked before the question, "b", stays selected after a cancel; the selection
    // does not fall back to the first account.
    QTest::newRow("cancelled: nothing changes")
        << QStringList { "a", "b" } << 1 << false << QStringList { "a", "b" } << "b";
}

void TestCalendarSync::disconnect()
{
    QFETCH(QStringList, accounts);
    QFETCH(int, pick);
    QFETCH(bool, confirmed);
    QFETCH(QStringList, left);
    QFETCH(QString, selectedAfter);

    Fixture f(accountsNamed(accounts));
    // Each account gets one calendar named after it, "a-cal" for "a", so the list shown after the
    // disconnect tells whose it is.
    for (const QString& id : accounts)
        f.google->lists.insert(id, { calendar(id + QStringLiteral("-cal"), id) });
    CalendarSyncView view(f.deps());
    view.show();
    view.showGoogleSheet();
    GoogleAuthCard* sheet = view.googleSheet();
    int asked = 0;
    // Answers the question in place of a dialog. The counter proves that the user was asked
    // exactly once, also when the answer is no.
    sheet->setConfirm([&](QWidget*) {
        ++asked;
        return confirmed;
    });
    sheet->chooseAccount(pick);
    QCOMPARE(f.google->selectedAccount()->id, accounts.at(pick));
    // Showing the page and choosing the account may have fetched already. With the log emptied, an
    // entry found after the click can only come from the disconnect.
    f.google->fetchedFor.clear();

    QTRY_VERIFY(sheet->disconnectButton());
    sheet->disconnectButton()->click();
    QCOMPARE(asked, 1);
    QStringList now;
    for (const GoogleAccount& a : f.google->accounts())
        now << a.id;
    QCOMPARE(now, left);
    // The selected account is optional and empty once the last one is gone, so it is read only
    // when there is one.
    QCOMPARE(f.google->selectedAccount() ? f.google->selectedAccount()->id : QString(), selectedAfter);
    if (confirmed && !selectedAfter.isEmpty()) {
        // The newly selected account's calendars are fetched and shown.
        QVERIFY(f.google->fetchedFor.contains(selectedAfter));
        QTRY_COMPARE(f.google->calendars().size(), 1);
        QCOMPARE(f.google->calendars().first().id, selectedAfter + QStringLiteral("-cal"));
    }
    // With no account left, the sheet has neither an account picker nor a button to disconnect.
    if (left.isEmpty()) {
        QTRY_VERIFY(!sheet->picker());
        QVERIFY(!sheet->disconnectButton());
    }
}

void TestCalendarSync::missingTokenShowsMessage()
{
    Fixture f(accountsNamed({ "a", "b" }));
    // Only the token goes; account "b" itself stays stored. This is the state in which the sheet
    // can list an account it cannot use.
    f.keychain.remove(kService, QStringLiteral("google_access_token_b"));
    CalendarSyncView view(f.deps());
    view.show();
    view.showGoogleSheet();
    GoogleAuthCard* sheet = view.googleSheet();
    f.google->fetchedFor.clear();
    sheet->chooseAccount(1);
    // The message is set by the choice itself, so there is nothing to wait for. It names the
    // account's address, and no fetch is tried without a token.
    QVERIFY(sheet->keychainError());
    QVERIFY(sheet->keychainError()->contains(QStringLiteral("b@example.com")));
    QVERIFY(f.google->fetchedFor.isEmpty());
    // Choosing an account that has its token clears the message and fetches that account alone.
    // The log was emptied before, so the comparison with {"a"} is exact.
    sheet->chooseAccount(0);
    QVERIFY(!sheet->keychainError());
    QCOMPARE(f.google->fetchedFor, QStringList({ "a" }));
}

void TestCalendarSync::lateAnswerAfterDisconnectIsDropped()
{
    Fixture f(accountsNamed({ "a" }));
    f.google->lists.insert(QStringLiteral("a"), { calendar("x", "X") });
    CalendarSyncView view(f.deps());
    view.show();
    // The fetch is on its way; the account goes before it answers.
    f.google->disconnect(*f.google->selectedAccount());
    // Long enough for the queued answer to come in, so that the checks below see its effect, if it
    // had one.
    QTest::qWait(30);
    // The first answer for an account without a stored choice saves all of its calendars as
    // chosen. Were this one handled, the choice would come back as {x} for an account that is
    // gone.
    QVERIFY(f.google->selectedCalendarIDs(QStringLiteral("a")).isEmpty());
    QVERIFY(!view.allAccountCalendars().contains(QStringLiteral("a")));
}

void TestCalendarSync::leavingTheSheetStopsTheSignIn()
{
    Fixture f({});
    settings::googleOAuthClientId.write(f.defaults, QStringLiteral("client"));
    // Port 0 lets the system pick a free port, so the listener cannot clash with another program
    // or test run.
    f.google->setListeningPort(0);
    QStringList opened;
    // Stands in for the browser: it notes the address and reports success, so the sign-in goes on
    // waiting for an answer that never comes.
    f.google->loopback().setBrowserOpener([&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    CalendarSyncView view(f.deps());
    view.show();
    view.showGoogleSheet();
    GoogleAuthCard* sheet = view.googleSheet();
    sheet->addButton()->click();
    QCOMPARE(opened.size(), 1);
    QVERIFY(f.google->loopback().isListening());
    // While a sign-in waits the add button is off, which keeps a second one from being started.
    QTRY_VERIFY(!sheet->addButton()->isEnabled());
    sheet->back();
    // Checked without waiting: going back has to close the listener itself, as an open port would
    // outlive the sheet that was to use it.
    QVERIFY(!f.google->loopback().isListening());
    QVERIFY(!f.google->isSigningIn());
}

void TestCalendarSync::chooseCalendarFolder_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("authorizedBefore");
    QTest::newRow("new user picks a folder") << true << false;
    QTest::newRow("connected user moves the folder") << true << true;
    QTest::newRow("chooser cancelled") << false << false;
}

void TestCalendarSync::chooseCalendarFolder()
{
    QFETCH(bool, answered);
    QFETCH(bool, authorizedBefore);
    Fixture f({});
    QTemporaryDir empty;
    // A known, empty folder is stored first, so that the place where the chooser opens can be
    // compared and no events are found before the pick.
    settings::localCalendarFolder.write(f.defaults, empty.path());
    if (authorizedBefore) {
        f.calendar->requestAccess();
        QTRY_VERIFY(f.calendar->isAuthorized());
    }
    f.folderAnswer = answered ? QStringLiteral(QUORENT_CALENDAR_FIXTURE) : QString();
    CalendarSyncView view(f.deps());
    view.show();
    auto* choose = view.findChild<QAbstractButton*>(QStringLiteral("ChooseCalendarFolder"));
    QVERIFY(choose);
    choose->click();
    // The chooser is opened once, at the folder in use.
    QCOMPARE(f.chosenFolders, QStringList({ empty.path() }));
    if (!answered) {
        QCOMPARE(settings::localCalendarFolder.read(f.defaults), empty.path());
        // A cancelled chooser neither grants access nor takes it away: the authorisation equals
        // what it was before, in either case.
        QCOMPARE(f.calendar->isAuthorized(), authorizedBefore);
        return;
    }
    // Both paths are cleaned first, so a trailing or doubled slash does not count as a difference.
    QCOMPARE(QDir::cleanPath(settings::localCalendarFolder.read(f.defaults)),
        QDir::cleanPath(QStringLiteral(QUORENT_CALENDAR_FIXTURE)));
    // For a new user, picking the folder also counts as asking for access. The fixture's prompt
    // agrees at once, so the access is there right after the click.
    QVERIFY(f.calendar->isAuthorized());
    QTRY_VERIFY(!f.calendar->availableCalendars().isEmpty());
    QTRY_VERIFY(!f.calendar->todaysEvents().isEmpty());
    // The page lists the folder's calendars with their switches.
    QTRY_COMPARE(view.findChildren<QCheckBox*>(QStringLiteral("LocalCalendarToggle")).size(),
        f.calendar->availableCalendars().size());
    auto* path = view.findChild<QLabel*>(QStringLiteral("CalendarFolderPath"));
    QTRY_COMPARE(path->text(), QDir::toNativeSeparators(QDir::cleanPath(QStringLiteral(QUORENT_CALENDAR_FIXTURE))));
}

void TestCalendarSync::localCardsShowUnreadableFolders_data()
{
    // The folder made unreadable (empty: the calendar folder itself).
    QTest::addColumn<QString>("unreadable");
    QTest::addColumn<bool>("folderUnavailable");
    QTest::newRow("a calendar's folder: the others stay available") << "home" << false;
    QTest::newRow("the folder itself") << "" << true;
}

void TestCalendarSync::localCardsShowUnreadableFolders()
{
    QFETCH(QString, unreadable);
    QFETCH(bool, folderUnavailable);
    Fixture f({});
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    // Two calendars with one file each, holding one event and one to-do. The ids carry the
    // calendar's name (e-home, t-home), so the totals are two events and two to-dos.
    for (const QString& calendar : { QStringLiteral("home"), QStringLiteral("work") }) {
        QVERIFY(QDir().mkpath(root + u'/' + calendar));
        QFile file(root + u'/' + calendar + QStringLiteral("/items.ics"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e-" + calendar.toUtf8()
            + "\r\nDTSTART:20240331T100000\r\nDTEND:20240331T110000\r\nSUMMARY:Event\r\nEND:VEVENT\r\n"
              "BEGIN:VTODO\r\nUID:t-"
            + calendar.toUtf8() + "\r\nSUMMARY:To-do\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    }
    settings::localCalendarFolder.write(f.defaults, root);
    f.calendar->requestAccess();
    // Everything must be loaded once before the folder is closed off. The last checks of this
    // test, that two events and two to-dos remain, rest on what was read here.
    QTRY_COMPARE(f.calendar->availableCalendars().size(), 2);
    QTRY_COMPARE(f.calendar->todaysEvents().size(), 2);
    f.reminders->setConsentPrompt([](std::function<void(bool)> done) { done(true); });
    f.reminders->requestAccess();
    QTRY_COMPARE(f.reminders->reminders().size(), 2);
    QVERIFY(openToAll(home.path()) && openToAll(f.dir.path()));
    CalendarSyncView view(f.deps());
    view.show();

    const QString folder = unreadable.isEmpty() ? root : root + u'/' + unreadable;
    // Made only after the first load and kept to the end of the test, so both reads below meet the
    // closed folder.
    const UnreadableFolder guard(folder);
    // Stops the test with the reason when the folder could still be read, because the checks after
    // it would then say nothing.
    QVERIFY2(guard.isUnreadable(), qPrintable(guard.why()));
    f.calendar->fetchTodaysEvents();
    f.reminders->fetchReminders();
    // Finds the first label of that name that is shown, and returns null while there is none, so
    // it can be polled.
    const auto visibleLabel = [&view](const QString& name) -> QLabel* {
        for (QLabel* label : view.findChildren<QLabel*>(name))
            if (label->isVisibleTo(&view))
                return label;
        return nullptr;
    };
    // Each card says which folder could not be read, and only it.
    for (const QString& name : { QStringLiteral("LocalCalendarCardError"), QStringLiteral("LocalTodosCardError") }) {
        QTRY_VERIFY2(visibleLabel(name), qPrintable(name));
        // For the row "home" the message must hold the path ending in /calendars/home; for the
        // empty row, the path of the calendar folder itself. In both cases the path of the
        // readable calendar must not appear.
        const QString text = visibleLabel(name)->text();
        QVERIFY2(text.contains(folder) && text.contains(QStringLiteral("Permission denied"))
                && !text.contains(root + QStringLiteral("/work")),
            qPrintable(text));
    }
    // Finds the row through the provider property of the card that holds it. The visibility check
    // passes over rows on pages that have been replaced.
    const auto status = [&view](const QString& provider) {
        for (CalendarProviderRow* row : view.findChildren<CalendarProviderRow*>())
            if (row->isVisibleTo(&view) && row->parentWidget()->property("provider").toString() == provider)
                return row->subtitle();
        return QString();
    };
    // Compares two truths, so it also proves that a single unreadable calendar does not mark the
    // folder as unavailable.
    QCOMPARE(status(QStringLiteral("calendar")) == QStringLiteral("Folder unavailable"), folderUnavailable);
    // The readable calendar's event and to-do are still there, and so are
    // the last ones of what could not be read.
    QCOMPARE(f.calendar->todaysEvents().size(), 2);
    QCOMPARE(f.reminders->reminders().size(), 2);
}

void TestCalendarSync::localCardSaysWhatWasLeftOut()
{
    // "home" holds a file past the size bound beside one it reads; "work" only that.
    Fixture f({});
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    // True only when the file was opened and each byte was taken, so a short write fails the test
    // where it happens.
    const auto write = [&root](const QString& name, const QByteArray& bytes) {
        QFile file(root + u'/' + name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // The extra text goes in just before the end of the event and must bring its own line ending.
    const auto event = [](const QByteArray& uid, const QByteArray& extra) {
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:" + uid
            + "\r\nDTSTART:20240331T100000\r\nDTEND:20240331T110000\r\nSUMMARY:Event\r\n" + extra
            + "END:VEVENT\r\nEND:VCALENDAR\r\n";
    };
    for (const QString& calendar : { QStringLiteral("home"), QStringLiteral("work") })
        QVERIFY(QDir().mkpath(root + u'/' + calendar));
    // This small file gives the calendar its title, "Home", which differs from the folder name
    // "home". The message is checked for the title.
    QVERIFY(write(QStringLiteral("home/displayname"), "Home\n"));
    QVERIFY(write(QStringLiteral("home/plain.ics"), event("plain", {})));
    // The description alone is 300 * 1024 = 307200 bytes, above the bound of 256 * 1024 = 262144
    // set below, so the whole file is left out while plain.ics beside it is read.
    QVERIFY(write(QStringLiteral("home/big.ics"), event("big", "DESCRIPTION:" + QByteArray(300 * 1024, 'x') + "\r\n")));
    QVERIFY(write(QStringLiteral("work/work.ics"), event("work", {})));
    settings::localCalendarFolder.write(f.defaults, root);
    // Set before access is requested, so the first read already works with the small bound.
    settings::localCalendarMaxFileBytes.write(f.defaults, 256 * 1024);
    CalendarSyncView view(f.deps());
    view.show();
    f.calendar->requestAccess();
    QTRY_COMPARE(f.calendar->availableCalendars().size(), 2);
    // Three files hold an event each, but the big one is left out, so "plain" and "work" remain.
    QTRY_COMPARE(f.calendar->todaysEvents().size(), 2);

    // One line, naming the calendar by its title and what was left out; the folder is no failure.
    QLabel* said = nullptr;
    QTRY_VERIFY((said = view.findChild<QLabel*>(QStringLiteral("LocalCalendarCardError"))) && said->isVisibleTo(&view));
    QVERIFY2(said->text().contains(QStringLiteral("“Home”"))
            && said->text().contains(QStringLiteral("larger than 256 KiB")) && !said->text().contains(u'\n')
            && !said->text().contains(QStringLiteral("Work")),
        qPrintable(said->text()));
    QCOMPARE(said->textFormat(), Qt::PlainText);
    // The row still counts both calendars: a file left out is told in the line below it and does
    // not take the calendar off the list.
    for (CalendarProviderRow* row : view.findChildren<CalendarProviderRow*>())
        if (row->isVisibleTo(&view)
            && row->parentWidget()->property("provider").toString() == QStringLiteral("calendar"))
            QVERIFY2(row->subtitle().startsWith(QStringLiteral("2 calendar")), qPrintable(row->subtitle()));
    QVERIFY(view.grab().save(artifactsDir() + QStringLiteral("/calendar-left-out.png")));
}

void TestCalendarSync::leftOutIsListedInTheInterfaceLanguage_data()
{
    // The interface language, and what joins the parts of a list in it.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("joiners");
    QTest::newRow("Japanese") << "ja" << QStringList { QStringLiteral("、") };
    QTest::newRow("German") << "de" << QStringList { QStringLiteral(", "), QStringLiteral(" und ") };
    QTest::newRow("Chinese") << "zh_Hans" << QStringList { QStringLiteral("、"), QStringLiteral("和") };
}

// The parts of what a read left out are listed as the interface language
// lists them, also where the system's language is another (English here).
void TestCalendarSync::leftOutIsListedInTheInterfaceLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, joiners);
    // Has to stay alive to the end of the test, as the texts are looked up in this language. The
    // loaded check keeps an absent catalogue from passing as English text.
    const Catalogue catalogue(language);
    QVERIFY(catalogue.loaded);
    // Set after the catalogue, so the default locale is English while the interface is not. A list
    // joined by the default locale would then show " and ".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Several things left out at once make the list long enough to need both the joiner between
    // parts and the one before the last, which differ in German and Chinese.
    calendarfolder::LeftOut left;
    left.calendarId = QStringLiteral("work");
    left.largeFiles = 1;
    left.cutFiles = 2;
    left.capped = true;
    left.zones = { QStringLiteral("Custom/One"), QStringLiteral("Custom/Two") };
    const QString said = AppleCalendarManager::leftOutText(left, {}, 64 * 1024 * 1024);
    for (const QString& joiner : joiners)
        QVERIFY2(said.contains(joiner), qPrintable(said));
    // An English " and " must not appear in any of the languages. A plain comma is allowed only
    // where ", " is one of the joiners: German passes with it, Japanese and Chinese must not
    // contain it.
    QVERIFY2(
        !said.contains(QStringLiteral(" and ")) && (joiners.contains(QStringLiteral(", ")) || !said.contains(u',')),
        qPrintable(said));
}

// A chosen calendar whose folder is away keeps its switch, on, said to be
// unavailable; switched off, it leaves the stored choice.
void TestCalendarSync::localCardKeepsACalendarWhoseFolderIsAway()
{
    Fixture f({});
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("calendars"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/home")));
    QFile plain(root + QStringLiteral("/home/plain.ics"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:plain\r\nDTSTART:20240331T100000\r\n"
                "SUMMARY:Plain\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // Closed here so that the text is on disk before the provider reads it; the file object itself
    // lives to the end of the test.
    plain.close();
    const QString key = QString::fromLatin1(AppleCalendarManager::selectedIDsKey);
    // The choice is written straight into the defaults. It names "usb", for which no folder is
    // ever made, beside "home", which exists.
    f.defaults.set(key, QVariantList { QStringLiteral("home"), QStringLiteral("usb") });
    settings::localCalendarFolder.write(f.defaults, root);
    CalendarSyncView view(f.deps());
    view.show();
    f.calendar->requestAccess();
    // Only "home" is available: a chosen id without a folder does not join the available
    // calendars, although the card still gives it a switch.
    QTRY_COMPARE(f.calendar->availableCalendars().size(), 1);
    // The choice was stored after the provider began: read as it is now.
    f.calendar->fetchTodaysEvents();
    QTRY_VERIFY(f.calendar->fetchError());
    QVERIFY2(f.calendar->fetchError()->contains(root + QStringLiteral("/usb")), qPrintable(*f.calendar->fetchError()));
    QCheckBox* away = nullptr;
    // The lambda is called anew at each poll and stores the toggle it finds, so the pointer comes
    // from the page as it is when the check passes.
    QTRY_VERIFY([&] {
        for (QCheckBox* toggle : view.findChildren<QCheckBox*>(QStringLiteral("LocalCalendarToggle")))
            if (toggle->isVisibleTo(&view) && toggle->text() == QStringLiteral("usb (unavailable)"))
                away = toggle;
        return away != nullptr;
    }());
    QVERIFY(away->isChecked());
    QVERIFY(view.grab().save(artifactsDir() + QStringLiteral("/calendar-away.png")));
    away->click();
    // Switching it off takes "usb" out of the stored choice and keeps "home". As the folder is
    // away, this click is the way its id leaves the list.
    QTRY_COMPARE(f.defaults.array(key), QVariantList { QStringLiteral("home") });
}

void TestCalendarSync::outlookCardLists_data()
{
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QStringList>("storedChoice");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("no account") << QStringList() << QStringList() << "Microsoft 365 / Outlook" << QStringList();
    QTest::newRow("one account, nothing chosen: all listed")
        << QStringList { "a" } << QStringList() << "a@example.com" << QStringList { "a-1", "a-2", "a-3" };
    // The choice is given as a-3, a-1 but the names are expected as a-1, a-3: the card follows the
    // order of the calendar list, not that of the choice.
    QTest::newRow("two of three chosen, in list order")
        << QStringList { "a" } << QStringList { "a-3", "a-1" } << "a@example.com" << QStringList { "a-1", "a-3" };
    QTest::newRow("two accounts") << QStringList { "a", "b" } << QStringList() << "a@example.com, b@example.com"
                                  << QStringList { "a-1", "a-2", "a-3", "b-1", "b-2", "b-3" };
}

void TestCalendarSync::outlookCardLists()
{
    QFETCH(QStringList, accounts);
    QFETCH(QStringList, storedChoice);
    QFETCH(QString, subtitle);
    QFETCH(QStringList, shown);
    Fixture f({});
    QList<OutlookAccount> linked;
    for (const QString& id : accounts) {
        linked << OutlookAccount { id, id + QStringLiteral("@example.com") };
        QList<OutlookCalendar> list;
        // The same text serves as id and as name, "a-1" to "a-3" for account "a", so the names
        // read from the card can be compared with ids.
        for (int i = 1; i <= 3; ++i)
            list << OutlookCalendar { id + QStringLiteral("-%1").arg(i), id + QStringLiteral("-%1").arg(i), {}, {} };
        f.outlook->cacheCalendars(list, id);
    }
    f.outlook->setAccounts(linked);
    // The stored choice belongs to the first account only. With nothing stored, an account lists
    // all of its calendars.
    if (!storedChoice.isEmpty())
        f.outlook->setSelectedCalendarIDs(ids(storedChoice), accounts.first());
    CalendarSyncView view(f.deps());
    view.show();
    QTest::qWait(1); // the pages replaced on showing are gone
    // Cards share one object name and are told apart by their provider property.
    QWidget* card = nullptr;
    for (QWidget* w : view.findChildren<QWidget*>(QStringLiteral("CalendarSyncCard")))
        if (w->property("provider").toString() == QStringLiteral("outlook"))
            card = w;
    QVERIFY(card);
    QCOMPARE(card->findChild<CalendarProviderRow*>()->subtitle(), subtitle);
    QStringList names;
    for (const QLabel* label : card->findChildren<QLabel*>(QStringLiteral("OutlookCalendarName")))
        names << label->text();
    QCOMPARE(names, shown);
}

// A long calendar list makes only the rows in view of the page and the
// others as it scrolls; a redraw keeps the rows it has made, and a row
// scrolled away is freed.
void TestCalendarSync::longListMakesRowsInView_data()
{
    QTest::addColumn<QString>("provider");
    QTest::newRow("Google, 500 calendars") << "google";
    QTest::newRow("Outlook, 500 calendars") << "outlook";
}

void TestCalendarSync::longListMakesRowsInView()
{
    QFETCH(QString, provider);
    const bool google = provider == QLatin1String("google");
    // Far more than fits: at about 35 px a row, a page 720 px high shows some twenty, so the bound
    // of 60 below leaves room for a margin and still fails if the whole list is made.
    const int count = 500;
    Fixture f(google ? accountsNamed({ "acc" }) : QList<GoogleAccount>());
    if (google) {
        QList<GoogleCalendar> list;
        for (int i = 1; i <= count; ++i)
            list << calendar(QStringLiteral("c%1").arg(i), QStringLiteral("Calendar %1").arg(i), "#3366CC");
        f.google->cacheCalendars(list, QStringLiteral("acc"));
    } else {
        QList<OutlookCalendar> list;
        for (int i = 1; i <= count; ++i)
            list << OutlookCalendar { QStringLiteral("c%1").arg(i), QStringLiteral("Calendar %1").arg(i), {}, {} };
        f.outlook->cacheCalendars(list, QStringLiteral("acc"));
        f.outlook->setAccounts({ OutlookAccount { QStringLiteral("acc"), QStringLiteral("acc@example.com") } });
    }
    const QString name = google ? QStringLiteral("GoogleCalendarName") : QStringLiteral("OutlookCalendarName");
    CalendarSyncView view(f.deps());
    view.resize(440, 720);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The visible labels by their text. The texts are unique ("Calendar 1" to "Calendar 500"), so
    // no label hides another in the hash.
    const auto made = [&view, &name] {
        QHash<QString, QLabel*> out;
        for (QLabel* label : view.findChildren<QLabel*>(name))
            if (label->isVisibleTo(&view))
                out.insert(label->text(), label);
        return out;
    };
    QTRY_VERIFY(made().contains(QStringLiteral("Calendar 1")));
    // A screenful of rows (about 35 px each) and a margin, not the whole list.
    QVERIFY2(made().size() < 60, qPrintable(QString::number(made().size())));
    QVERIFY(!made().contains(QStringLiteral("Calendar %1").arg(count)));

    // A redraw keeps the rows it made.
    const QPointer<QLabel> first = made().value(QStringLiteral("Calendar 1"));
    if (google)
        view.loadGoogleCalendars();
    else
        view.loadOutlookCalendars();
    QCOMPARE(made().value(QStringLiteral("Calendar 1")), first.data());

    // Scrolled to the end: the last rows are made, the first ones freed.
    QScrollBar* bar = nullptr;
    for (QScrollArea* scroll : view.findChildren<QScrollArea*>())
        if (scroll->isVisibleTo(&view))
            bar = scroll->verticalScrollBar();
    QVERIFY(bar);
    // The range is zero until the page has been laid out taller than the view. Scrolling before
    // that would go nowhere.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_VERIFY(made().contains(QStringLiteral("Calendar %1").arg(count)));
    QVERIFY2(made().size() < 60, qPrintable(QString::number(made().size())));
    // Polled, as the row may be deleted a little after the scroll that took it out of view.
    QTRY_VERIFY(!first);
}

void TestCalendarSync::leavingTheMicrosoftSheetStopsTheSignIn()
{
    Fixture f({});
    settings::microsoftClientId.write(f.defaults, QStringLiteral("client"));
    f.outlook->setRedirectPort(0);
    int opened = 0;
    f.outlook->setBrowserOpener([&opened](const QUrl&) {
        ++opened;
        return true;
    });
    CalendarSyncView view(f.deps());
    view.show();
    // The first round leaves by the sheet's Back, the second by hiding the whole view. The
    // opener's count of round + 1 shows that the second click began a new sign-in, so the first
    // one stopped left nothing in its way.
    for (int round = 0; round < 2; ++round) {
        view.showOutlookSheet();
        QVERIFY(view.outlookSheet());
        auto* add = view.outlookSheet()->findChild<QAbstractButton*>(QStringLiteral("OutlookAddAccount"));
        QVERIFY(add);
        add->click();
        QCOMPARE(opened, round + 1);
        QVERIFY(f.outlook->signInListener() && f.outlook->signInListener()->isListening());
        if (round == 0)
            view.outlookSheet()->back(); // the sheet's Back
        else
            view.hide(); // the page goes away with the sheet on it
        QVERIFY(!f.outlook->signInListener()->isListening());
        // Brings the view back after it was hidden; after the first round it is still shown and
        // this changes nothing.
        view.show();
    }
}

void TestCalendarSync::calendlyForm()
{
    Fixture f({});
    CalendarSyncView view(f.deps());
    view.show();
    QVERIFY(!view.isCalendlyFormOpen());
    view.pressCalendly();
    QVERIFY(view.isCalendlyFormOpen());
    QTRY_VERIFY(view.findChild<QAbstractButton*>(QStringLiteral("CalendlyPasteToken")));
    // An empty clipboard: nothing is checked and nothing counted.
    QGuiApplication::clipboard()->clear();
    // The clipboard is shared by the whole process, so it is emptied just above instead of being
    // taken as empty.
    view.pasteCalendlyToken();
    QVERIFY(!f.calendly->isVerifying());
    QVERIFY(f.usage.isEmpty());
    // The same button closes the form again, and closing it without a token counts as no usage
    // either.
    view.pressCalendly();
    QVERIFY(!view.isCalendlyFormOpen());
    QVERIFY(f.usage.isEmpty());
}

// A refused token: the form's error reads as a sentence of the app's, and
// the page stays where the user scrolled to paste.
void TestCalendarSync::calendlyRefusedTokenKeepsThePlace()
{
    FakeServices fakes;
    QUORENT_START_FAKES(fakes, { "calendly" });
    Fixture f({});
    settings::calendlyBaseUrl.write(f.defaults, fakes.baseUrl(QStringLiteral("calendly")).toString());
    CalendarSyncView view(f.deps());
    // Low enough that the page with the form open does not fit, so there is a position to keep.
    view.resize(410, 360);
    view.show();
    // What is on screen; a page replaced waits for its deletion.
    const auto shown = [&view]<typename T>(T*, const QString& name = QString()) -> T* {
        for (T* child : view.findChildren<T*>(name))
            if (child->isVisible())
                return child;
        return nullptr;
    };
    view.pressCalendly();
    QTRY_VERIFY(shown(static_cast<QAbstractButton*>(nullptr), QStringLiteral("CalendlyPasteToken")));
    QScrollBar* bar = nullptr;
    QTRY_VERIFY((bar = shown(static_cast<QScrollArea*>(nullptr))->verticalScrollBar()) && bar->maximum() > 0);
    bar->setValue(bar->maximum());
    const int place = bar->value();

    QGuiApplication::clipboard()->setText(QStringLiteral("wrong-token"));
    view.pasteCalendlyToken();
    // Given ten seconds, since the answer now comes from the fake service over a connection and
    // not from a table.
    QTRY_VERIFY_WITH_TIMEOUT(shown(static_cast<QLabel*>(nullptr), QStringLiteral("CalendlyError")), 10000);
    QCOMPARE(shown(static_cast<QLabel*>(nullptr), QStringLiteral("CalendlyError"))->text(),
        QStringLiteral("Could not connect to Calendly. Check your token."));
    // Looked up again, because showing the error may have replaced the page, and the old scroll
    // bar with it.
    bar = shown(static_cast<QScrollArea*>(nullptr))->verticalScrollBar();
    // The new page may be shorter than the old one. With a place of 200 and a new maximum of 180,
    // the bar can only stand at 180. The check after it rules out a jump to the top.
    QTRY_COMPARE(bar->value(), std::min(place, bar->maximum()));
    QVERIFY(bar->value() > 0);
    QUORENT_VERIFY_NO_VIOLATIONS(fakes);
}

// The stored sign-in of each provider read at launch: its card says it waits
// for the keyring (nothing blocks, no green dot, no "Connected" on the
// accounts sheet), then shows what the answer decided; a keyring that failed
// is named on the card and the sheet.
void TestCalendarSync::providerWaitsForTheKeyring_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<int>("status");
    // Three providers times three answers give nine rows. The status travels as an int and is cast
    // back in the test.
    for (const char* provider : { "google", "outlook", "calendly" }) {
        QTest::addRow("%s found", provider) << QString::fromLatin1(provider) << int(KeychainResult::Status::ok);
        QTest::addRow("%s missing", provider) << QString::fromLatin1(provider) << int(KeychainResult::Status::notFound);
        QTest::addRow("%s failed", provider) << QString::fromLatin1(provider) << int(KeychainResult::Status::failed);
    }
}

void TestCalendarSync::providerWaitsForTheKeyring()
{
    QFETCH(QString, provider);
    QFETCH(int, status);
    const QString reason = QStringLiteral("The keyring did not answer in time.");
    // Keeps each read waiting until the test answers it. The keychain below owns it, and both
    // stand above the fixture, so they outlive the managers made over them.
    auto* held = new HeldKeychainBackend;
    KeychainStore keychain { std::unique_ptr<KeychainBackend>(held) };
    Fixture f({});
    // Nothing reaches a real service from here.
    for (const Setting<QString>* base : settings::serviceBaseUrls)
        base->write(f.defaults, QStringLiteral("http://127.0.0.1:9"));
    // Each branch stores the account first, then replaces the fixture's manager with one over the
    // held keychain, and only then starts the restore. This all comes before deps(), so the view
    // gets the new manager.
    if (provider == QLatin1String("google")) {
        GoogleAccountsManager(f.defaults).addAccount(QStringLiteral("acc"), QStringLiteral("ada@example.com"));
        f.google = std::make_unique<StubGoogle>(f.defaults, f.clock, keychain);
        f.google->restoreTokens();
    } else if (provider == QLatin1String("outlook")) {
        f.defaults.set(QLatin1String(OutlookOAuthManager::accountsKey),
            QByteArray(R"([{"id": "acc", "email": "ada@example.com"}])"));
        f.outlook = std::make_unique<TestOutlook>(f.defaults, f.clock, keychain);
        f.outlook->restore();
    } else {
        // Connected when the app last ran: the profile stored beside the token.
        settings::calendlyUserUri.write(f.defaults, QStringLiteral("https://api.calendly.com/users/AAAA"));
        settings::calendlyUserEmail.write(f.defaults, QStringLiteral("ada@example.com"));
        f.calendly = std::make_unique<CalendlyManager>(f.defaults, f.clock, keychain);
        f.calendly->restore();
    }
    // All three share the provider base class, through which the waiting and the keyring error are
    // read below.
    CalendarProvider* manager = provider == QLatin1String("google") ? static_cast<CalendarProvider*>(f.google.get())
        : provider == QLatin1String("outlook")                      ? static_cast<CalendarProvider*>(f.outlook.get())
                                                                    : f.calendly.get();
    CalendarSyncView view(f.deps());
    view.resize(410, 900);
    view.show();
    const auto shownText = [&view] {
        QStringList texts;
        for (const QLabel* label : view.findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        return texts.join(u'\n');
    };
    const auto row = [&view, &provider]() -> CalendarProviderRow* {
        for (CalendarProviderRow* row : view.findChildren<CalendarProviderRow*>())
            if (row->isVisible() && row->parentWidget()->property("provider").toString() == provider)
                return row;
        return nullptr;
    };
    // The accounts sheet, where the provider has one.
    const auto openSheet = [&] {
        QWidget* sheet = nullptr;
        if (provider == QLatin1String("google")) {
            view.showGoogleSheet();
            sheet = view.googleSheet();
        } else if (provider == QLatin1String("outlook")) {
            view.showOutlookSheet();
            sheet = view.outlookSheet();
        }
        return !sheet || QTest::qWaitFor([&] { return sheet->isVisible() && !row(); });
    };
    const auto closeSheet = [&] {
        if (provider == QLatin1String("google"))
            view.closeGoogleSheet();
        else if (provider == QLatin1String("outlook"))
            view.closeOutlookSheet();
    };
    const QStringList connected { QStringLiteral("Google Calendar Connected!"), QStringLiteral("Connected Accounts") };
    // Neither the restore nor building the page may read the keyring in a way that stops the
    // program until it answers.
    QCOMPARE(held->blockingCalls, 0);
    QVERIFY(manager->isAwaitingKeyring());
    QTRY_VERIFY(row() && row()->subtitle() == KeychainStore::waitingText());
    QVERIFY(row()->statusColor() != systemcolor::green());
    // The row keeps the account's button, not an offer to connect.
    QCOMPARE(row()->buttonLabel(),
        provider == QLatin1String("calendly") ? QStringLiteral("Disconnect") : QStringLiteral("Manage"));
    QVERIFY(openSheet());
    QTRY_VERIFY2(shownText().contains(KeychainStore::waitingText()), qPrintable(shownText()));
    for (const QString& text : connected)
        QVERIFY2(!shownText().contains(text), qPrintable(shownText()));
    closeSheet();

    // Found and failed are plain; an absent token is a third answer of its own. It is no error, so
    // only the failed one may set the keyring error and show its reason.
    const auto answer = KeychainResult::Status(status);
    const KeychainResult result = answer == KeychainResult::Status::ok ? KeychainResult::success("stored-token")
        : answer == KeychainResult::Status::notFound                   ? KeychainResult::missing()
                                                                       : KeychainResult::failure(-2, reason);
    // Answers the pending read. The manager has dealt with it when this returns, so the next
    // checks do not wait, while the redrawn row is polled.
    held->answer(result);
    QVERIFY(!manager->isAwaitingKeyring());
    QCOMPARE(manager->keyringError().has_value(), answer == KeychainResult::Status::failed);
    if (provider == QLatin1String("calendly"))
        QCOMPARE(f.calendly->isConnected(), answer == KeychainResult::Status::ok);
    QTRY_VERIFY(row() && row()->subtitle() != KeychainStore::waitingText());
    QTRY_VERIFY(!shownText().contains(KeychainStore::waitingText()));
    // Compared both ways: the reason appears for a keyring that failed, and must not appear for a
    // token that was found or absent.
    QCOMPARE(shownText().contains(reason), answer == KeychainResult::Status::failed);
    if (answer == KeychainResult::Status::failed)
        QVERIFY(row()->statusColor() != systemcolor::green());
    else if (answer == KeychainResult::Status::ok)
        QCOMPARE(row()->statusColor(), systemcolor::green());
    QVERIFY(openSheet());
    QTRY_VERIFY2(!shownText().isEmpty(), "the sheet shows");
    QVERIFY2(!shownText().contains(KeychainStore::waitingText()), qPrintable(shownText()));
    QCOMPARE(shownText().contains(reason), answer == KeychainResult::Status::failed);
    // The sheet shown asks the keyring for the account's token in turn; the
    // ask of the sheet closed before goes unanswered, as its sheet is gone.
    while (held->held.size() > 1)
        held->held.removeFirst();
    // Not each sheet leaves a read pending, so this answers only when there is one.
    if (!held->held.isEmpty())
        held->answer(result);
    // Signed in, the Google sheet says so on every visit, a sign-in kept
    // from an earlier run too; not without the token or the keyring.
    const bool signedIn = provider == QLatin1String("google") && answer == KeychainResult::Status::ok;
    QTRY_COMPARE(shownText().contains(connected.first()), signedIn);
    if (signedIn)
        QVERIFY(shownText().contains(QStringLiteral("You can close this window.")));
    closeSheet();
}

// While the keyring has not handed over Calendly's token, the row offers
// what it offered when the app last ran: Disconnect for the account whose
// profile is stored, which forgets it (the keyring's late answer brings
// nothing back); Connect, and no waiting, when none was connected.
void TestCalendarSync::calendlyButtonWhileTheKeyringWaits_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("language");
    QTest::newRow("connected last time") << true << "en";
    QTest::newRow("never connected") << false << "en";
    QTest::newRow("connected last time, German") << true << "de";
    QTest::newRow("connected last time, Chinese") << true << "zh_Hans";
}

void TestCalendarSync::calendlyButtonWhileTheKeyringWaits()
{
    QFETCH(bool, stored);
    QFETCH(QString, language);
    const Catalogue catalogue(language);
    QVERIFY(catalogue.loaded);
    // Taken after the catalogue is loaded, so the expected labels are in the language of the row
    // under test.
    const QString connect = CalendarSyncView::tr("Connect");
    const QString disconnect = CalendarSyncView::tr("Disconnect");
    auto* held = new HeldKeychainBackend;
    KeychainStore keychain { std::unique_ptr<KeychainBackend>(held) };
    Fixture f({});
    settings::calendlyBaseUrl.write(f.defaults, QStringLiteral("http://127.0.0.1:9"));
    // A stored profile is what tells "connected last time" from "never connected" before the
    // keyring has answered.
    if (stored) {
        settings::calendlyUserUri.write(f.defaults, QStringLiteral("https://api.calendly.com/users/AAAA"));
        settings::calendlyUserName.write(f.defaults, QStringLiteral("Ada"));
    }
    f.calendly = std::make_unique<CalendlyManager>(f.defaults, f.clock, keychain);
    f.calendly->restore();
    CalendarSyncView view(f.deps());
    view.resize(410, 900);
    view.show();
    const auto row = [&view]() -> CalendarProviderRow* {
        for (CalendarProviderRow* row : view.findChildren<CalendarProviderRow*>())
            if (row->isVisible() && row->parentWidget()->property("provider").toString() == QLatin1String("calendly"))
                return row;
        return nullptr;
    };
    QVERIFY(f.calendly->isAwaitingKeyring());
    QTRY_VERIFY(row());
    // The button goes by the stored profile, not by the token, which is still outstanding in both
    // cases.
    QCOMPARE(row()->buttonLabel(), stored ? disconnect : connect);
    QCOMPARE(row()->subtitle(),
        stored ? KeychainStore::waitingText() : CalendarSyncView::tr("Scheduled meetings from Calendly"));
    QCOMPARE(held->blockingCalls, 0);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Pages that were replaced wait for their deletion, and layouts for their update. Both are
    // carried out now, so the picture shows only the current page, fully laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(view.grab().save(
        artifactsDir() + QStringLiteral("/calendly-keyring-wait-%1-%2.png").arg(stored ? "stored" : "none", language)));

    // One button, two effects: with a stored account it disconnects and opens no form, otherwise
    // it opens the form for a token.
    row()->button()->click();
    QCOMPARE(view.isCalendlyFormOpen(), !stored);
    if (stored) {
        QCOMPARE(f.usage.size(), 1);
        QCOMPARE(f.usage.first().first, QStringLiteral("integration_disconnected"));
        // Forgetting the account also gives up the read still waiting, so the page has nothing
        // left to wait for.
        QVERIFY(!f.calendly->hasStoredAccount());
        QVERIFY(!f.calendly->isAwaitingKeyring());
        // The row can be absent for a moment while the page is rebuilt, so the label is read only
        // when there is one.
        QTRY_COMPARE(row() ? row()->buttonLabel() : QString(), connect);
    }
    // The keyring answers late with a token: only a read still wanted connects.
    while (!held->held.isEmpty())
        held->answer(KeychainResult::success("stored-token"));
    // After a disconnect the token arrives for a read no longer wanted, and the account stays
    // gone. Without a stored profile the read was never given up, so the same token connects and
    // the button turns to Disconnect.
    QCOMPARE(f.calendly->isConnected(), !stored);
    QTRY_COMPARE(row() ? row()->buttonLabel() : QString(), stored ? connect : disconnect);
}

// The meeting line's "start – end" is one text of the catalogue, so a
// language can write the range its own way.
void TestCalendarSync::calendlyMeetingLineIsTranslatable()
{
    Fixture f({});
    settings::calendlyBaseUrl.write(f.defaults, QStringLiteral("http://127.0.0.1:9"));
    // The token lies in the fixture's own keychain before the restore, which is enough for the
    // manager to become connected.
    f.keychain.saveString(kService, QStringLiteral("calendly_pat"), QStringLiteral("t"));
    auto shown = std::make_unique<ShownCalendly>(f.defaults, f.clock, f.keychain);
    // Kept because the fixture's pointer is of the base type, through which the setter for the
    // meetings cannot be reached. The object does not move when its ownership does, so the
    // reference stays good.
    ShownCalendly& calendly = *shown;
    f.calendly = std::move(shown);
    calendly.restore();
    QTRY_VERIFY(calendly.isConnected());
    GoogleCalendarEvent meeting;
    meeting.id = QStringLiteral("calendly-1");
    meeting.summary = QStringLiteral("Review");
    meeting.start = QDateTime(easterNoon.date(), QTime(16, 0));
    meeting.end = QDateTime(easterNoon.date(), QTime(16, 30));
    calendly.setTodaysEvents({ meeting });

    RangeTranslator catalogue;
    // Installed before the view is built, so the line is written with this catalogue from the
    // start.
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    CalendarSyncView view(f.deps());
    view.show();
    QLabel* line = nullptr;
    QTRY_VERIFY((line = view.findChild<QLabel*>(QStringLiteral("CalendlyMeetingTime"))));
    // Copied before the translator is removed, because removing it can make the page write its
    // texts anew. The removal comes before the comparison, so that a failure there does not leave
    // it installed.
    const QString text = line->text();
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(text, QStringLiteral("4:00 PM bis 4:30 PM"));
}

// Google, Outlook and Calendly each have a symbol of their own.
void TestCalendarSync::providerSymbols()
{
    Fixture f({});
    CalendarSyncView view(f.deps());
    view.show();
    QHash<QString, QString> icons;
    // Covers each provider row on the page, the local ones included, so the loop at the end checks
    // that all of their symbols exist, not just the three named.
    for (CalendarProviderRow* row : view.findChildren<CalendarProviderRow*>())
        icons.insert(row->parentWidget()->property("provider").toString(), row->icon());
    QCOMPARE(icons.value("google"), QStringLiteral("g.circle.fill"));
    QCOMPARE(icons.value("outlook"), QStringLiteral("envelope.badge.clock"));
    QCOMPARE(icons.value("calendly"), QStringLiteral("calendar.badge.clock"));
    for (const QString& icon : icons)
        QVERIFY2(Symbols::has(icon), qPrintable(icon));
}

void TestCalendarSync::googleServiceFailures_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("reconnect");
    // These failures may pass by themselves or lie with the service, so the row must not ask for a
    // new sign-in. Only the refusal below does.
    for (const char* mode : { "html", "empty", "cut", "rateLimited", "serverError", "notFound" })
        QTest::newRow(mode) << QString::fromLatin1(mode) << false;
    QTest::newRow("forbidden") << "forbidden" << true;
}

// A bad answer ends in a message on the Google card, keeps the saved choice,
// and the page keeps answering.
void TestCalendarSync::googleServiceFailures()
{
    QFETCH(QString, mode);
    QFETCH(bool, reconnect);
    FakeServices fakes;
    QUORENT_START_FAKES(fakes, { "google-calendar", "google-signin" });
    Fixture f(accountsNamed({ "acc" }));
    settings::googleOAuthBaseUrl.write(f.defaults, fakes.baseUrl(QStringLiteral("google-signin")).toString());
    settings::googleCalendarBaseUrl.write(f.defaults, fakes.baseUrl(QStringLiteral("google-calendar")).toString());
    // Sends the stub on to the manager's real fetch, so the answers go through its own reading and
    // error handling.
    f.google->network = true;
    // The token the fake takes.
    f.keychain.saveString(kService, QStringLiteral("google_access_token_acc"), QStringLiteral("google-access-token"));
    f.google->setTransferTimeout(FakeServices::clientTimeoutMs());
    // The id "kept" is in no list the page has seen, so it survives only if a failed fetch leaves
    // the saved choice alone.
    f.google->saveSelectedCalendarIDs({ QStringLiteral("kept") }, QStringLiteral("acc"));
    // Set before the view exists, so already the first fetch meets the bad answer. An empty return
    // means that the fake did not take the mode.
    QVERIFY(!fakes.misbehave(QStringLiteral("google-calendar"), QJsonObject { { "mode", mode } }).isEmpty());

    CalendarSyncView view(f.deps());
    view.show();
    QTRY_VERIFY(view.findChild<QLabel*>(QStringLiteral("GoogleCardError")));
    auto* error = view.findChild<QLabel*>(QStringLiteral("GoogleCardError"));
    QVERIFY(!error->text().isEmpty());
    QCOMPARE(error->textFormat(), Qt::PlainText);
    QCOMPARE(f.google->selectedCalendarIDs(QStringLiteral("acc")), ids({ "kept" }));
    // One turn of the event loop lets replaced pages go, so that the search for the row finds the
    // current one.
    QTest::qWait(1);
    auto* row = view.findChild<CalendarProviderRow*>();
    // Holds in both directions: a refusal asks for a new sign-in, and the other failures must not.
    QCOMPARE(row->subtitle().startsWith(QStringLiteral("Reconnect required")), reconnect);
    // Still answering: the sheet opens at once.
    view.showGoogleSheet();
    QVERIFY(view.googleSheet());
    QUORENT_VERIFY_NO_VIOLATIONS(fakes);
}

void TestCalendarSync::serviceTextIsPlain()
{
    // The address and the calendar title carry markup. If a label read it as rich text, a service
    // could style the page; as plain text the tags are shown as they are.
    Fixture f({ GoogleAccount { QStringLiteral("acc"), QStringLiteral("<b>bold</b>@example.com") } });
    f.google->cacheCalendars({ calendar("x", "<i>Team</i>") }, QStringLiteral("acc"));
    CalendarSyncView view(f.deps());
    view.show();
    QTest::qWait(1); // the pages replaced on showing are gone
    const auto names = view.findChildren<QLabel*>(QStringLiteral("GoogleCalendarName"));
    QCOMPARE(names.size(), 1);
    QCOMPARE(names.first()->textFormat(), Qt::PlainText);
    auto* row = view.findChild<CalendarProviderRow*>();
    QCOMPARE(row->subtitle(), QStringLiteral("<b>bold</b>@example.com"));
    // Goes through each label of the page. Those without text and those that show a picture are
    // let through, as the format has no bearing on them.
    for (const QLabel* label : view.findChildren<QLabel*>())
        QVERIFY2(label->textFormat() == Qt::PlainText || label->text().isEmpty() || !label->pixmap().isNull(),
            qPrintable(label->text()));
}

void TestCalendarSync::pictures()
{
    {
        // The first fixture and its view live in a block of their own and are gone before the
        // connected state is built.
        Fixture f({});
        CalendarSyncView view(f.deps());
        view.resize(440, 720);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.grab().save(artifactsDir() + QStringLiteral("/calendar-sync-not-connected.png")));
        view.showOutlookSheet();
        QVERIFY(view.outlookSheet());
        QVERIFY(view.grab().save(artifactsDir() + QStringLiteral("/calendar-sync-microsoft-sheet.png")));
    }
    Fixture f(accountsNamed({ "ada", "bob" }));
    // Two calendars with colours of their own and one below without, so the picture shows chosen
    // colours beside the default one.
    f.google->cacheCalendars(
        { calendar("w", "Work", "#3366CC"), calendar("h", "Home", "#33AA55") }, QStringLiteral("ada"));
    f.google->cacheCalendars({ calendar("b", "Birthdays") }, QStringLiteral("bob"));
    settings::localCalendarFolder.write(f.defaults, QStringLiteral(QUORENT_CALENDAR_FIXTURE));
    f.calendar->requestAccess();
    f.reminders->setConsentPrompt([](std::function<void(bool)> done) { done(true); });
    f.reminders->requestAccess();
    // The folder must have been read before the view is built, so that the picture shows its
    // calendars and not an empty card.
    QTRY_VERIFY(!f.calendar->availableCalendars().isEmpty());
    CalendarSyncView view(f.deps());
    view.resize(440, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Gives updates still on their way time to settle before the picture is taken.
    QTest::qWait(50);
    QVERIFY(view.grab().save(artifactsDir() + QStringLiteral("/calendar-sync-connected.png")));
    view.showGoogleSheet();
    QTRY_VERIFY(!view.googleSheet()->calendarToggles().isEmpty());
    QVERIFY(view.grab().save(artifactsDir() + QStringLiteral("/calendar-sync-google-sheet.png")));
}

// Makes the application object, runs the slots and returns the number of failures. The moc file is
// included after it because a class with Q_OBJECT that is declared in a .cpp file needs its
// generated code in the same unit.
QTEST_MAIN(TestCalendarSync)
#include "tst_calendarsync.moc"
