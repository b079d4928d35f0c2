// Each integration client over a keyring that has not answered yet: the
// launch read of its stored sign-in does not wait (no blocking call), the
// client is neither connected nor signed out, and its card says it waits for
// the keyring. The answer then decides: connected, signed out, or the
// keyring's reason on the card.

#include "CardParts.h"
#include "integrations/asana/AsanaManager.h"
#include "integrations/codereview/GitHubManager.h"
#include "integrations/codereview/GitLabManager.h"
#include "integrations/jira/JiraManager.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "integrations/todoist/TodoistManager.h"
#include "integrations/trello/TrelloManager.h"
#include "integrations/views/AsanaCardView.h"
#include "integrations/views/CodeReviewCardView.h"
#include "integrations/views/JiraCardView.h"
#include "integrations/views/NotionCardView.h"
#include "integrations/views/TodoistCardView.h"
#include "integrations/views/TrelloCardView.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/HeldKeychainBackend.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <type_traits>

namespace {

const AppTheme kTheme = AppTheme::named(QStringLiteral("Dark"));
const QString kReason = QStringLiteral("The keyring did not answer in time.");

enum class Client { asana, todoist, trello, jira, github, gitlab, notion };
enum class Outcome { found, missing, failed };

QList<std::pair<const char*, Client>> allClients()
{
    return { { "asana", Client::asana }, { "todoist", Client::todoist }, { "trello", Client::trello },
        { "jira", Client::jira }, { "github", Client::github }, { "gitlab", Client::gitlab },
        { "notion", Client::notion } };
}

// What the test asks of any client, whatever its type.
struct Subject {
    std::unique_ptr<QObject> manager;
    std::function<bool()> awaiting;
    std::function<bool()> connected;
    std::function<QString()> error;
    std::function<void()> signOut;
    std::function<std::unique_ptr<QSignalSpy>()> spy;
    // A request for the card's list is out.
    std::function<bool()> fetching;
    // Why the last list could not be had.
    std::function<std::optional<QString>()> fetchError;
};

template <typename M> Subject subject(std::unique_ptr<M> manager)
{
    M* m = manager.get();
    Subject s;
    s.awaiting = [m] { return m->isAwaitingKeyring(); };
    s.connected = [m] { return m->isConnected(); };
    s.error = [m] { return m->verifyError().value_or(QString()); };
    s.signOut = [m] { m->disconnect(); };
    s.spy = [m] { return std::make_unique<QSignalSpy>(m, &M::stateChanged); };
    if constexpr (std::is_base_of_v<integrations::ServiceManager, M>)
        s.fetching = [m] { return m->requests().pending() > 0; };
    else
        s.fetching = [m] { return m->isFetchingDatabases() || m->isFetchingProperties() || m->isFetchingPages(); };
    s.fetchError = [m] { return m->fetchError(); };
    s.manager = std::move(manager);
    return s;
}

struct Fixture : CardParts<Fixture> {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    HeldKeychainBackend* backend = new HeldKeychainBackend;
    KeychainStore keychain { std::unique_ptr<KeychainBackend>(backend) };
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(9, 0)) };
    TaskManager store { defaults, clock };
    Subject client;
    QWidget host;
    QWidget* card = nullptr;

    explicit Fixture(Client which)
    {
        // Set up as a user left it: each client asks the keyring only when
        // there is something to connect to.
        settings::jiraDomain.write(defaults, QStringLiteral("example.atlassian.net"));
        settings::jiraEmail.write(defaults, QStringLiteral("me@example.org"));
        settings::gitlabDomain.write(defaults, QStringLiteral("gitlab.example.org"));
        IntegrationCardView::Dependencies base;
        base.taskManager = &store;
        base.clock = &clock;
        base.theme = kTheme;
        switch (which) {
        case Client::asana: {
            auto m = std::make_unique<AsanaManager>(defaults, keychain, clock);
            AsanaCardView::Dependencies d;
            static_cast<IntegrationCardView::Dependencies&>(d) = base;
            d.asana = m.get();
            card = new AsanaCardView(d);
            client = subject(std::move(m));
            break;
        }
        case Client::todoist: {
            auto m = std::make_unique<TodoistManager>(defaults, keychain);
            TodoistCardView::Dependencies d;
            static_cast<IntegrationCardView::Dependencies&>(d) = base;
            d.todoist = m.get();
            card = new TodoistCardView(d);
            client = subject(std::move(m));
            break;
        }
        case Client::trello: {
            auto m = std::make_unique<TrelloManager>(defaults, keychain);
            TrelloCardView::Dependencies d;
            static_cast<IntegrationCardView::Dependencies&>(d) = base;
            d.trello = m.get();
            card = new TrelloCardView(d);
            client = subject(std::move(m));
            break;
        }
        case Client::jira: {
            auto m = std::make_unique<JiraManager>(defaults, keychain);
            JiraCardView::Dependencies d;
            static_cast<IntegrationCardView::Dependencies&>(d) = base;
            d.jira = m.get();
            card = new JiraCardView(d);
            client = subject(std::move(m));
            break;
        }
        case Client::github:
        case Client::gitlab: {
            // The card's tab shows the client under test; the other one's read is answered as missing.
            auto github = std::make_unique<GitHubManager>(defaults, keychain);
            auto gitlab = std::make_unique<GitLabManager>(defaults, keychain);
            CodeReviewCardView::Dependencies d;
            static_cast<IntegrationCardView::Dependencies&>(d) = base;
            d.github = github.get();
            d.gitlab = gitlab.get();
            auto* view = new CodeReviewCardView(d);
            card = view;
            if (which == Client::github) {
                backend->held.removeLast();
                gitlab.release()->setParent(github.get());
                client = subject(std::move(github));
            } else {
                backend->held.removeFirst();
                view->setTab(CodeReviewCardView::Tab::gitlab);
                github.release()->setParent(gitlab.get());
                client = subject(std::move(gitlab));
            }
            break;
        }
        case Client::notion: {
            auto m = std::make_unique<NotionCalendarManager>(defaults, store, keychain, clock);
            NotionCardView::Dependencies d;
            d.notion = m.get();
            d.theme = kTheme;
            card = new NotionCardView(d);
            m->refreshIfConfigured();
            client = subject(std::move(m));
            break;
        }
        }
        place(kTheme);
    }
    ~Fixture() { delete card; }

    bool showsWaiting() const
    {
        const auto* line = card->findChild<QWidget*>(QStringLiteral("KeyringWaitingLine"));
        return line && line->isVisibleTo(card) && shownText().contains(KeychainStore::waitingText());
    }
    // A line that says a list is empty.
    bool showsEmptyList() const
    {
        for (const QLabel* label : card->findChildren<QLabel*>())
            if ((label->objectName().endsWith(QLatin1String("EmptyText"))
                    || label->objectName() == QLatin1String("NotionNoDatabases")
                    || label->text() == QLatin1String("No pending todos"))
                && label->isVisibleTo(card))
                return true;
        return false;
    }
    // The busy indicators still shown.
    QStringList spinnersShown() const
    {
        QStringList names;
        for (const QWidget* widget : card->findChildren<QWidget*>())
            if (widget->objectName().endsWith(QLatin1String("Spinner")) && widget->isVisibleTo(card))
                names << widget->objectName();
        return names;
    }
    // "Connected" anywhere on the card: its badge, an account row without a name.
    bool saysConnected() const
    {
        static const QRegularExpression word(QStringLiteral("\\bConnected\\b"));
        return shownText().contains(word);
    }
    // Every request goes to a port where nothing listens.
    void refuseEveryService()
    {
        for (const Setting<QString>* base : settings::serviceBaseUrls)
            base->write(defaults, QStringLiteral("http://127.0.0.1:9"));
        settings::gitlabDomain.write(defaults, QString::fromLatin1(GitLabManager::publicHost));
        settings::gitlabUsername.write(defaults, QStringLiteral("me"));
    }
    // Answers every held read with `outcome`, as the keyring would in turn.
    void answer(Outcome outcome)
    {
        while (!backend->held.isEmpty()) {
            switch (outcome) {
            case Outcome::found:
                backend->answer(KeychainResult::success("stored-secret"));
                break;
            case Outcome::missing:
                backend->answer(KeychainResult::missing());
                break;
            case Outcome::failed:
                backend->answer(KeychainResult::failure(-2, kReason));
                break;
            }
        }
    }
};

} // namespace

class KeyringWaitTest : public QObject {
    Q_OBJECT

private slots:
    void launchReadWaitsThenDecides_data()
    {
        QTest::addColumn<Client>("client");
        QTest::addColumn<Outcome>("outcome");
        for (const auto& [name, client] : allClients()) {
            QTest::addRow("%s found", name) << client << Outcome::found;
            QTest::addRow("%s missing", name) << client << Outcome::missing;
            QTest::addRow("%s failed", name) << client << Outcome::failed;
        }
    }

    void launchReadWaitsThenDecides()
    {
        QFETCH(Client, client);
        QFETCH(Outcome, outcome);
        Fixture f(client);

        QCOMPARE(f.backend->blockingCalls, 0);
        QVERIFY(!f.backend->held.isEmpty());
        QVERIFY(f.client.awaiting());
        QVERIFY(!f.client.connected());
        QVERIFY2(f.showsWaiting(), qPrintable(f.shownText()));
        QCOMPARE(f.backend->blockingCalls, 0);

        const auto changed = f.client.spy();
        f.answer(outcome);
        QVERIFY(!changed->isEmpty());
        QVERIFY(!f.client.awaiting());
        QVERIFY2(!f.showsWaiting(), qPrintable(f.shownText()));
        QCOMPARE(f.client.connected(), outcome == Outcome::found);
        if (outcome == Outcome::failed) {
            QVERIFY2(f.client.error().contains(kReason), qPrintable(f.client.error()));
            QVERIFY2(f.shownText().contains(kReason), qPrintable(f.shownText()));
        } else {
            QVERIFY2(!f.shownText().contains(kReason), qPrintable(f.shownText()));
        }
    }

    // A card in view when the stored sign-in arrives asks for its list at
    // once, rather than say "Connected" over a list it never asked for; one
    // opened later asks as it opens; and every opening after asks again
    // while the list is still empty.
    void signInArrivingFetchesTheList_data()
    {
        QTest::addColumn<Client>("client");
        QTest::addColumn<bool>("shownBefore");
        for (const auto& [name, client] : allClients()) {
            QTest::addRow("%s in view", name) << client << true;
            QTest::addRow("%s opened later", name) << client << false;
        }
    }

    void signInArrivingFetchesTheList()
    {
        QFETCH(Client, client);
        QFETCH(bool, shownBefore);
        Fixture f(client);
        f.refuseEveryService();
        f.backend->readAnswer = KeychainResult::success("stored-secret");
        f.host.show();
        if (!shownBefore)
            f.card->hide();
        QVERIFY(f.client.awaiting());
        QVERIFY(!f.client.fetching());

        f.answer(Outcome::found);
        QVERIFY(f.client.connected());
        QCOMPARE(f.client.fetching(), shownBefore);
        if (shownBefore)
            QVERIFY2(!f.showsEmptyList(), qPrintable(f.shownText()));

        for (int opening = 0; opening < 2; ++opening) {
            QTRY_VERIFY(!f.client.fetching());
            f.card->hide();
            f.card->show();
            QVERIFY2(f.client.fetching(), qPrintable(QStringLiteral("opening %1").arg(opening)));
        }
    }

    // A restart with the stored sign-in while the service cannot be reached:
    // the card shows why its list failed, no spinner is left turning, and
    // neither "Connected" nor a line saying the list is empty, as if either
    // were known. Notion also with a database chosen, whose columns and
    // to-dos load at launch.
    void unreachableAfterRestartShowsTheFailure_data()
    {
        QTest::addColumn<Client>("client");
        QTest::addColumn<bool>("database");
        for (const auto& [name, client] : allClients())
            QTest::addRow("%s", name) << client << false;
        QTest::addRow("notion with a database") << Client::notion << true;
    }

    void unreachableAfterRestartShowsTheFailure()
    {
        QFETCH(Client, client);
        QFETCH(bool, database);
        Fixture f(client);
        f.refuseEveryService();
        if (database)
            settings::notionDatabaseID.write(f.defaults, QStringLiteral("0123456789abcdef"));
        f.backend->readAnswer = KeychainResult::success("stored-secret");
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        f.answer(Outcome::found);
        QVERIFY(f.client.connected());
        QTRY_VERIFY_WITH_TIMEOUT(!f.client.fetching() && f.client.fetchError(), 20000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY2(f.shownText().contains(*f.client.fetchError()), qPrintable(f.shownText()));
        QVERIFY2(f.spinnersShown().isEmpty(), qPrintable(f.spinnersShown().join(QLatin1Char(' '))));
        QVERIFY2(!f.saysConnected(), qPrintable(f.shownText()));
        QVERIFY2(!f.showsEmptyList(), qPrintable(f.shownText()));
        // The badge, where the card has one, tells the failure.
        if (auto* badge = f.card->findChild<QWidget*>(QStringLiteral("IntegrationConnectedBadge"))) {
            QStringList said;
            for (const QLabel* label : badge->findChildren<QLabel*>())
                said << label->text();
            QVERIFY2(said.contains(QStringLiteral("Request failed")), qPrintable(said.join(QLatin1Char('|'))));
        }
        QDir().mkpath(QStringLiteral("artifacts"));
        QVERIFY(f.host.grab().save(
            QStringLiteral("artifacts/unreachable-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
    }

    // A sign-out while the keyring has not answered: its late answer brings
    // back no session.
    void lateAnswerAfterSignOutIsDropped_data()
    {
        QTest::addColumn<Client>("client");
        QTest::newRow("asana") << Client::asana;
        QTest::newRow("trello") << Client::trello;
        QTest::newRow("notion") << Client::notion;
    }

    void lateAnswerAfterSignOutIsDropped()
    {
        QFETCH(Client, client);
        Fixture f(client);
        QVERIFY(f.client.awaiting());
        f.client.signOut();
        QVERIFY(!f.client.awaiting());
        f.answer(Outcome::found);
        QVERIFY(!f.client.connected());
        QVERIFY(!f.client.awaiting());
    }

    // A Notion token an earlier version left in the settings file moves to
    // the keyring without waiting for it; the launch refresh reads the
    // stored token once it got there.
    void legacyNotionTokenMovesWithoutWaiting_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("keyring takes it") << true;
        QTest::newRow("keyring refuses it") << false;
    }

    void legacyNotionTokenMovesWithoutWaiting()
    {
        QFETCH(bool, kept);
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        settings::notionLegacyToken.write(defaults, QStringLiteral("legacy-token"));
        auto* held = new HeldKeychainBackend;
        KeychainStore keychain { std::unique_ptr<KeychainBackend>(held) };
        ManualClock clock;
        TaskManager store { defaults, clock };
        NotionCalendarManager notion(defaults, store, keychain, clock);
        notion.refreshIfConfigured();
        QCOMPARE(held->held.size(), 1);
        QVERIFY(notion.isAwaitingKeyring());

        if (!kept) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("save failed for .*/notion_token")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be moved to the keyring")));
        }
        QCOMPARE(held->answer(kept ? KeychainResult::success() : KeychainResult::failure(-2, kReason)),
            QStringLiteral("write notion_token"));
        QCOMPARE(held->written, QByteArray("legacy-token"));
        QCOMPARE(settings::notionLegacyToken.isSet(defaults), !kept);
        QVERIFY(notion.isAwaitingKeyring());
        QCOMPARE(held->answer(kept ? KeychainResult::success("legacy-token") : KeychainResult::missing()),
            QStringLiteral("read notion_token"));
        QVERIFY(!notion.isAwaitingKeyring());
        QCOMPARE(notion.isConnected(), kept);
        QCOMPARE(held->blockingCalls, 0);
    }
};

QTEST_MAIN(KeyringWaitTest)
#include "tst_keyringwait.moc"
