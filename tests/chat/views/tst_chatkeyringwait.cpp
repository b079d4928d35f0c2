// The Slack and Discord clients and cards while the keyring has not
// answered the read of the stored session: nothing waits for it (no blocking
// call), the card says it waits, and the answer then decides: signed in,
// signed out, or the keyring's reason on the card.

#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "chat/views/DiscordCardView.h"
#include "chat/views/SlackCardView.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/HeldKeychainBackend.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString kReason = QStringLiteral("The keyring did not answer in time.");

enum class Service { slack, discord };
enum class Outcome { found, missing, failed };

// Builds one client and its card over a keyring backend that queues reads in held until answer()
// releases them. Only one of slack and discord is set, and the helpers pick the service by testing
// slack for null. Member order matters: the managers take references to defaults, keychain and the
// store, so they are declared after them and destroyed before them.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(9, 0)) };
    // Borrowed pointer: the next member hands ownership to keychain, so this must be declared
    // first and never deleted here.
    HeldKeychainBackend* backend = new HeldKeychainBackend;
    KeychainStore keychain { std::unique_ptr<KeychainBackend>(backend) };
    std::unique_ptr<TaskManager> store;
    std::unique_ptr<SlackManager> slack;
    std::unique_ptr<DiscordManager> discord;
    ChatCardView* card = nullptr;
    Service service;

    explicit Fixture(Service which)
        : service(which)
    {
        // Nothing goes out: a refused port.
        settings::slackBaseUrl.write(defaults, QStringLiteral("http://127.0.0.1:9"));
        // Both addresses are written before a manager exists, so no client can be built with
        // another one.
        settings::discordBaseUrl.write(defaults, QStringLiteral("http://127.0.0.1:9"));
        store = std::make_unique<TaskManager>(defaults, clock);
        ChatCardView::Context c;
        c.defaults = &defaults;
        c.theme = AppTheme::named(QStringLiteral("Dark"));
        if (which == Service::slack) {
            slack = std::make_unique<SlackManager>(defaults, *store, keychain);
            card = new SlackCardView(*slack, c);
        } else {
            discord = std::make_unique<DiscordManager>(defaults, *store, keychain);
            card = new DiscordCardView(*discord, c);
        }
    }
    // The card has no parent and was given a reference to its manager. The destructor body runs
    // before the members are destroyed, so the card goes while that manager is still alive.
    ~Fixture() { delete card; }

    ChatThreadClient& client() const
    {
        // The casts give both branches the common base type; the conditional operator cannot
        // combine two different manager classes by itself.
        return slack ? static_cast<ChatThreadClient&>(*slack) : static_cast<ChatThreadClient&>(*discord);
    }
    // Discord's error is an optional, and value_or turns an unset one into an empty string, so
    // empty means no error for both services.
    QString error() const { return slack ? slack->verifyError() : discord->verifyError().value_or(QString()); }
    void signOut() { slack ? slack->disconnect() : discord->disconnect(); }
    void restore() { slack ? slack->restoreSession() : discord->restoreSession(); }
    bool polling() const { return slack ? slack->isPolling() : discord->isPolling(); }
    QString lastError() const { return slack ? slack->lastError() : discord->lastError().value_or(QString()); }
    std::unique_ptr<QSignalSpy> spy() const
    {
        // A spy records only what is emitted after its creation, so call this before the step
        // under test.
        return slack ? std::make_unique<QSignalSpy>(slack.get(), &SlackManager::stateChanged)
                     : std::make_unique<QSignalSpy>(discord.get(), &DiscordManager::stateChanged);
    }
    QString shownText() const
    {
        QStringList texts;
        // isVisibleTo(card) tells whether a label would show if the card did, so this also works
        // in tests that never show the card. Hidden labels are left out.
        for (const QLabel* label : card->findChildren<QLabel*>())
            if (label->isVisibleTo(card))
                texts << label->text();
        return texts.join(QLatin1Char('\n'));
    }
    bool showsWaiting() const
    {
        const auto* line = card->findChild<QWidget*>(QStringLiteral("KeyringWaitingLine"));
        return line && line->isVisibleTo(card) && shownText().contains(KeychainStore::waitingText());
    }
    void answer(Outcome outcome)
    {
        // Loops because several reads can be queued, for example one from construction and one
        // from restore(). They all get the same outcome, including any read queued while
        // answering.
        while (!backend->held.isEmpty()) {
            if (outcome == Outcome::found)
                backend->answer(KeychainResult::success("stored-secret"));
            else if (outcome == Outcome::missing)
                backend->answer(KeychainResult::missing());
            else
                backend->answer(KeychainResult::failure(-2, kReason));
        }
    }
};

// Crosses two services with three outcomes, giving six rows with tags such as "slack found".
void addRows()
{
    QTest::addColumn<Service>("service");
    QTest::addColumn<Outcome>("outcome");
    for (const auto& [name, service] : { std::pair("slack", Service::slack), std::pair("discord", Service::discord) }) {
        QTest::addRow("%s found", name) << service << Outcome::found;
        QTest::addRow("%s missing", name) << service << Outcome::missing;
        QTest::addRow("%s failed", name) << service << Outcome::failed;
    }
}

} // namespace

// Every test row builds its own Fixture, so no session, setting or queued read carries over to the
// next.
class ChatKeyringWaitTest : public QObject {
    Q_OBJECT

private slots:
    void launchReadWaitsThenDecides_data() { addRows(); }
    void launchReadWaitsThenDecides()
    {
        QFETCH(Service, service);
        QFETCH(Outcome, outcome);
        Fixture f(service);
        // Construction alone must have queued a read, as restore() is not called here; with
        // nothing held, the later answer would decide nothing.
        QVERIFY(!f.backend->held.isEmpty());
        QVERIFY(f.client().isAwaitingKeyring());
        QVERIFY(!f.client().isConnected());
        QVERIFY2(f.showsWaiting(), qPrintable(f.shownText()));
        QCOMPARE(f.backend->blockingCalls, 0);

        // Created after construction, so the signals counted below come from the answer alone.
        const auto changed = f.spy();
        f.answer(outcome);
        QVERIFY(!changed->isEmpty());
        QVERIFY(!f.client().isAwaitingKeyring());
        QVERIFY2(!f.showsWaiting(), qPrintable(f.shownText()));
        // Comparing with the outcome lets one line serve all rows: found expects true, while
        // missing and failed expect false.
        QCOMPARE(f.client().isConnected(), outcome == Outcome::found);
        QCOMPARE(f.error().contains(kReason), outcome == Outcome::failed);
        // The reason must reach the card as well as the client, and a merely missing session must
        // show no failure.
        QCOMPARE(f.shownText().contains(kReason), outcome == Outcome::failed);
    }

    // The launch step asks again; it too waits for nothing, and polling
    // starts only with a stored token.
    void restoreWaitsThenDecides_data() { addRows(); }
    void restoreWaitsThenDecides()
    {
        QFETCH(Service, service);
        QFETCH(Outcome, outcome);
        Fixture f(service);
        f.restore();
        QCOMPARE(f.backend->blockingCalls, 0);
        QVERIFY(f.client().isAwaitingKeyring());
        // Checked while the read is still held: no token is known yet, so polling must not have
        // begun.
        QVERIFY(!f.polling());
        f.answer(outcome);
        QVERIFY(!f.client().isAwaitingKeyring());
        QVERIFY2(!f.showsWaiting(), qPrintable(f.shownText()));
        QCOMPARE(f.client().isConnected(), outcome == Outcome::found);
        QCOMPARE(f.polling(), outcome == Outcome::found);
    }

    // A restart with the stored session while the service cannot be
    // reached: the card shows why, and neither "Connected" nor a line saying
    // a list is empty, as if either were known.
    void unreachableAfterRestartShowsTheFailure_data()
    {
        QTest::addColumn<Service>("service");
        QTest::newRow("slack") << Service::slack;
        QTest::newRow("discord") << Service::discord;
    }
    void unreachableAfterRestartShowsTheFailure()
    {
        QFETCH(Service, service);
        Fixture f(service);
        f.backend->readAnswer = KeychainResult::success("stored-secret");
        f.card->show();
        f.restore();
        f.answer(Outcome::found);
        QVERIFY(f.client().isConnected());
        // A stored token already counts as connected, but the request fails asynchronously. This
        // runs the event loop until the error arrives, for at most 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!f.lastError().isEmpty(), 20000);
        // Widgets passed to deleteLater() remain children of the card until this event is
        // delivered; without the flush, shownText() could still pick up outdated labels.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QString shown = f.shownText();
        QVERIFY2(shown.contains(f.lastError()), qPrintable(shown));
        QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("\\bConnected\\b"))), qPrintable(shown));
        // A card lacking a label of that name passes, as does one that hides it.
        for (const char* empty : { "ChatChannelsEmpty", "DiscordServersEmpty" }) {
            const auto* line = f.card->findChild<QLabel*>(QString::fromLatin1(empty));
            QVERIFY2(!line || !line->isVisibleTo(f.card), empty);
        }
        const auto* badge = f.card->findChild<QWidget*>(QStringLiteral("IntegrationConnectedBadge"));
        QVERIFY(badge);
        QStringList said;
        for (const QLabel* label : badge->findChildren<QLabel*>())
            said << label->text();
        QVERIFY2(said.contains(QStringLiteral("Request failed")), qPrintable(said.join(QLatin1Char('|'))));
        f.signOut();
    }

    // A sign-out while the keyring has not answered: the late answer brings
    // back no session and starts nothing.
    void lateAnswerAfterSignOutIsDropped_data()
    {
        QTest::addColumn<Service>("service");
        QTest::newRow("slack") << Service::slack;
        QTest::newRow("discord") << Service::discord;
    }
    void lateAnswerAfterSignOutIsDropped()
    {
        QFETCH(Service, service);
        Fixture f(service);
        f.restore();
        f.signOut();
        // Signing out ends the wait at once, while the reads are still unanswered.
        QVERIFY(!f.client().isAwaitingKeyring());
        // Delivers a valid secret to whatever is still queued, the case most likely to revive the
        // session.
        f.answer(Outcome::found);
        QVERIFY(!f.client().isConnected());
        QVERIFY(!f.polling());
    }
};

QTEST_MAIN(ChatKeyringWaitTest)
#include "tst_chatkeyringwait.moc"
