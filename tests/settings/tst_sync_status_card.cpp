// The sync status card and the sync settings dialog: what each status of the
// cloud sync engine looks like, the last sync moving on with the clock, the
// fast-sync switch driving the local peer sync, and choosing the sync folder.
// Pictures of each state go to artifacts/.

#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/SyncSettingsDialog.h"
#include "settings/SyncStatusCard.h"
#include "settings/UpdatesSectionParts.h"
#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"
#include "ui/Fonts.h"
#include "ui/ToggleSwitch.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

// Puts the sync status card and the sync settings dialog through their states and compares the
// texts, colours and visible rows found by object name. Most cases build a Card, which owns its
// own clock, settings file, cloud engine and peer sync, and then push a status in with showStatus
// or write a setting and read back what the card shows. Time moves when a case advances the manual
// clock, and settings live in a temporary folder, so cases do not affect each other. The dialog
// cases build the dialog directly and replace its folder chooser with a lambda. The status type is
// registered here because the data tables carry it as a column.
Q_DECLARE_METATYPE(CloudSyncEngine::Status)

namespace {

// The same theme goes into the widgets and into the expected colours, so a change to the theme
// itself does not break the comparisons. It is built during static initialisation, before the
// application object exists.
const AppTheme kTheme = AppTheme::named(QStringLiteral("Light"));

// Searches the whole tree below root, not just its direct children. For an unknown name it warns
// and returns null. Callers that use the result at once depend on the object name being right, and
// the warning tells which name was not found.
template <typename T> T* child(const QWidget& root, const char* name)
{
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

// Asks whether the widget would be visible if root were, so the answer follows the hide and show
// calls between the two and not whether the window is on screen. A name that is not found counts
// as not shown, after the warning from child().
bool shown(const QWidget& root, const char* name)
{
    const QWidget* w = child<QWidget>(root, name);
    return w && w->isVisibleTo(&root);
}

// Gives a null string when the label is not found, which compares equal to an empty one. An
// expected text that is not empty therefore still fails the case.
QString text(const QWidget& root, const char* name)
{
    const QLabel* label = child<QLabel>(root, name);
    return label ? label->text() : QString();
}

// The options carry the address of the clock and not a copy, so the engine and the card read the
// same time and one advance() moves both. The caller's clock has to outlive whatever uses the
// options.
CloudSyncEngineOptions options(Clock& clock)
{
    CloudSyncEngineOptions o;
    o.clock = &clock;
    return o;
}

// Ties the peer sync to the same settings, clock and engine as the card. That is why a write to
// the settings or a click on the card's switch can be checked against the state of the peer sync.
LocalPeerSync::Options peerOptions(Defaults& defaults, Clock& clock, CloudSyncEngine& engine)
{
    LocalPeerSync::Options o;
    o.defaults = &defaults;
    o.clock = &clock;
    o.cloud = &engine;
    o.watchSystem = false;
    return o;
}

// A card over an engine, a local peer sync and settings of its own, shown
// on a window of the theme's background at the settings' width.
struct Card {
    // The order of these members matters. They are built top to bottom: the folder before the
    // settings file in it, the settings and the clock before the engine, and the engine before the
    // peer sync that points to it. They are destroyed bottom to top, so the window and the card
    // inside it go first, while everything the card refers to is still alive.
    QTemporaryDir dir;
    // A fixed starting time, so that texts such as "1 minute ago" do not depend on when the test
    // runs.
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0)) };
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    CloudSyncEngine engine { defaults, options(clock) };
    LocalPeerSync peers { peerOptions(defaults, clock, engine) };
    QWidget window;
    // Owned by the window as its Qt child, so it is not deleted here.
    SyncStatusCard* card;
    // Counts how often the card asked for the sync settings; no dialog is opened in these cases.
    int openedSettings = 0;

    Card()
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, kTheme.background);
        window.setPalette(palette);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(16, 16, 16, 16);
        card = new SyncStatusCard(engine, peers, defaults, clock, kTheme, &window);
        card->setSyncSettingsOpener([this] { ++openedSettings; });
        layout->addWidget(card);
        layout->addStretch();
        window.resize(460, 400);
        window.show();
        // Lets the posted layout and show events run, so that a case starts with a card that is
        // already laid out.
        QCoreApplication::processEvents();
    }
    // Runs pending events first, so that rows just shown or hidden have found their place in the
    // picture. The path is relative to the working directory, and the result of saving is not
    // checked: a picture that cannot be written does not fail a case.
    void save(const QString& name)
    {
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral("artifacts"));
        window.grab().save(QStringLiteral("artifacts/sync-card-%1.png").arg(name));
    }
    UpdatesCapsuleButton* syncNow() const { return child<UpdatesCapsuleButton>(*card, "SyncNowButton"); }
    ToggleSwitch* fastSwitch() const { return child<ToggleSwitch>(*card, "SyncFastSwitch"); }
};

} // namespace

class TestSyncStatusCard : public QObject {
    Q_OBJECT
private slots:
    void statuses_data()
    {
        // The column types and names have to match the QFETCH lines of statuses() exactly, or the
        // fetch aborts the test.
        QTest::addColumn<CloudSyncEngine::Status>("status");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("canSync");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<bool>("errorRow");
        QTest::addColumn<bool>("refusedRow");

        using S = CloudSyncEngine::Status;
        // The plain literals land in a QString column because QTestData turns a const char* into a
        // QString.
        QTest::newRow("disabled") << S::disabled() << "icloud.slash.fill" << kTheme.secondary << false << false << false
                                  << false;
        // Signed out without a reason means the setup is not finished, so the hint shows. With a
        // reason, as in the next row, the refused row takes its place. Both keep Sync Now off.
        QTest::newRow("signedOut") << S::signedOut() << "person.crop.circle.badge.exclamationmark" << systemcolor::red()
                                   << false << true << false << false;
        // A refused password is no missing setup: no "choose a folder" hint.
        QTest::newRow("sign-in refused") << S::signedOut(
            QStringLiteral("The server refused the user name or password."))
                                         << "person.crop.circle.badge.exclamationmark" << systemcolor::red() << false
                                         << false << false << true;
        // The button stays enabled during a sync, and also while offline or after a failure. It is
        // the disabled and signed-out statuses that switch it off.
        QTest::newRow("syncing") << S::syncing() << "arrow.triangle.2.circlepath.icloud.fill" << systemcolor::green()
                                 << true << false << false << false;
        QTest::newRow("upToDate") << S::upToDate() << "checkmark.icloud.fill" << systemcolor::green() << true << false
                                  << false << false;
        QTest::newRow("offline") << S::offline() << "bolt.horizontal.icloud.fill" << systemcolor::orange() << true
                                 << false << false << false;
        QTest::newRow("failed") << S::failed(QStringLiteral("Sync storage is full")) << "exclamationmark.icloud.fill"
                                << systemcolor::red() << true << false << true << false;
    }
    // Checks one status in two ways: the static functions for symbol and colour are asked
    // directly, and the rest is read from the widgets after showStatus. The title is compared with
    // the status's own text, so its wording is pinned down elsewhere, in the failure and server
    // cases.
    void statuses()
    {
        QFETCH(CloudSyncEngine::Status, status);
        QFETCH(QString, icon);
        QFETCH(QColor, color);
        QFETCH(bool, canSync);
        QFETCH(bool, hint);
        QFETCH(bool, errorRow);
        QFETCH(bool, refusedRow);
        Card c;
        c.card->showStatus(status, c.clock.now().addSecs(-90));
        QCOMPARE(SyncStatusCard::statusIcon(status), icon);
        QCOMPARE(SyncStatusCard::statusColor(status, kTheme), color);
        QCOMPARE(text(*c.card, "SyncStatusTitle"), status.statusText());
        QCOMPARE(c.syncNow()->isEnabled(), canSync);
        // The disabled button is not just unclickable but also looks it: the accent gives way to
        // the secondary colour at 40 percent opacity.
        QCOMPARE(c.syncNow()->fill(), canSync ? kTheme.accent : systemcolor::withOpacity(kTheme.secondary, 0.4));
        QCOMPARE(c.syncNow()->toolTip(),
            canSync ? QStringLiteral("Fetch and send changes now") : QStringLiteral("Sync is unavailable right now"));
        QCOMPARE(shown(*c.card, "SyncSignInHint"), hint);
        QCOMPARE(shown(*c.card, "SyncErrorRow"), errorRow);
        QCOMPARE(shown(*c.card, "SyncRefusedRow"), refusedRow);
        // The spinner stands in for the symbol while syncing.
        QCOMPARE(shown(*c.card, "SyncStatusSpinner"), status.kind() == CloudSyncEngine::Status::Kind::syncing);
        // The row's tag becomes the file name, so two rows with the same tag would overwrite each
        // other's picture.
        c.save(QString::fromLatin1(QTest::currentDataTag()));
    }

    // The title puts "Sync error: " before the message, and the row below repeats the message and
    // goes on, after a space, with the reassurance. No last sync time is passed, which the card
    // has to accept.
    void aFailureNamesItsMessageTwice()
    {
        Card c;
        c.card->showStatus(CloudSyncEngine::Status::failed(QStringLiteral("Sync storage is full")), std::nullopt);
        QCOMPARE(text(*c.card, "SyncStatusTitle"), QStringLiteral("Sync error: Sync storage is full"));
        QCOMPARE(text(*c.card, "SyncErrorText"),
            QStringLiteral("Sync storage is full Your data is safe on this computer — Quorent will retry "
                           "automatically."));
    }

    void theLastSyncMovesOnWithTheClock()
    {
        Card c;
        // Before any status has been passed in there is no sync time, and the card says so instead
        // of leaving the line empty.
        QCOMPARE(text(*c.card, "SyncLastSynced"), QStringLiteral("Last synced: Never"));
        // 90 seconds read as 1 minute, so the age is rounded down. For the text to become "2
        // minutes ago" after one tick the age must reach 120 seconds but stay below 180, so the
        // case holds for a ticker interval of at least 30 and less than 90 seconds.
        c.card->showStatus(CloudSyncEngine::Status::upToDate(), c.clock.now().addSecs(-90));
        QCOMPARE(text(*c.card, "SyncLastSynced"), QStringLiteral("Last synced: 1 minute ago"));
        // One millisecond short of the tick the text has to stand still; the next line supplies
        // that millisecond and sets off the ticker.
        c.clock.advance(SyncStatusCard::tickerIntervalMs - 1);
        QCOMPARE(text(*c.card, "SyncLastSynced"), QStringLiteral("Last synced: 1 minute ago"));
        c.clock.advance(1);
        QCOMPARE(text(*c.card, "SyncLastSynced"), QStringLiteral("Last synced: 2 minutes ago"));
        c.save(QStringLiteral("last-synced"));
    }

    // "Last synced" reads this machine's clock now and never names a time
    // to come, whatever the date says.
    void theLastSyncIsNeverInTheFuture_data()
    {
        QTest::addColumn<qint64>("tickerBehindMs");
        QTest::addColumn<qint64>("dateAheadSecs");
        // The sync is dated 22 seconds after the card was built, before its next tick. Measured
        // against the time of the last tick it would lie 22 seconds ahead, so the card has to ask
        // the clock at the moment it shows the status.
        QTest::newRow("synced just now, between two ticks") << qint64(22000) << qint64(0);
        // Here the date itself is an hour ahead of the clock, as another machine could write it.
        // The card has to treat it as now.
        QTest::newRow("a date from a clock ahead") << qint64(0) << qint64(3600);
    }
    void theLastSyncIsNeverInTheFuture()
    {
        QFETCH(qint64, tickerBehindMs);
        QFETCH(qint64, dateAheadSecs);
        Card c;
        c.clock.advance(tickerBehindMs);
        c.card->showStatus(CloudSyncEngine::Status::upToDate(), c.clock.now().addSecs(dateAheadSecs));
        // The wording for "now" comes from the card's own formatter, with the same time passed
        // twice. The check at the end makes sure that this expected text is not itself in the
        // future form.
        const QString justNow = SyncStatusCard::relativeFormatter().localizedString(c.clock.now(), c.clock.now());
        QCOMPARE(text(*c.card, "SyncLastSynced"), QStringLiteral("Last synced: %1").arg(justNow));
        QVERIFY(!justNow.startsWith(QStringLiteral("in ")));
    }

    // With a WebDAV server chosen the card names the server and user, and a
    // refused password says so and leads to where it is entered again.
    void aServerChosen_data()
    {
        QTest::addColumn<CloudSyncEngine::Status>("status");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("location");
        // Has to be the same address that aServerChosen() writes into the settings, since the
        // expected location is built from it.
        const QString url = QStringLiteral("https://cloud.example.com/remote.php/dav/files/me/Quorent/");
        QTest::newRow("webdav-up-to-date") << CloudSyncEngine::Status::upToDate() << QStringLiteral("me")
                                           << QStringLiteral("Sync server (me): %1").arg(url);
        QTest::newRow("webdav-refused-password") << CloudSyncEngine::Status::signedOut(
            QStringLiteral("The server refused the user name or password. The server said: “Username or password was "
                           "incorrect”")) << QStringLiteral("me")
                                                 << QStringLiteral("Sync server (me): %1").arg(url);
        // Without a user name the brackets go as well, so the line does not read "Sync server
        // ():".
        QTest::newRow("webdav-no-user") << CloudSyncEngine::Status::upToDate() << QString()
                                        << QStringLiteral("Sync server: %1").arg(url);
    }
    // Goes through the settings in the order a user might change them: a folder, then the server
    // as backend, then its address and user. The card is not told about any of these writes, so
    // each new text shows that it listens to the settings.
    void aServerChosen()
    {
        QFETCH(CloudSyncEngine::Status, status);
        QFETCH(QString, user);
        QFETCH(QString, location);
        Card c;
        settings::syncFolderPath.write(c.defaults, QStringLiteral("/srv/old/folder"));
        c.card->showStatus(status, c.clock.now().addSecs(-30));
        QCOMPARE(text(*c.card, "SyncLocation"), QStringLiteral("Sync folder: /srv/old/folder"));
        // The card follows the settings as they change.
        settings::syncBackend.write(c.defaults, QStringLiteral("webdav"));
        // The old folder is still stored at this point, but with the server as backend it no
        // longer counts, and no address has been written yet.
        QCOMPARE(text(*c.card, "SyncLocation"), QStringLiteral("No sync server chosen"));
        settings::webDavServerUrl.write(
            c.defaults, QStringLiteral("https://cloud.example.com/remote.php/dav/files/me/Quorent/"));
        if (!user.isEmpty())
            settings::webDavUserName.write(c.defaults, user);
        QCOMPARE(text(*c.card, "SyncLocation"), location);
        // In this table the refused row is the one whose status carries a reason, so the reason
        // decides which checks apply.
        const bool refused = !status.reason().isEmpty();
        QCOMPARE(shown(*c.card, "SyncSignInHint"), false);
        QCOMPARE(shown(*c.card, "SyncRefusedRow"), refused);
        if (refused) {
            QCOMPARE(text(*c.card, "SyncStatusTitle"), QStringLiteral("The server refused the sign-in"));
            QCOMPARE(text(*c.card, "SyncRefusedText"), status.reason());
            child<QAbstractButton>(*c.card, "SyncEnterPasswordButton")->click();
            QCOMPARE(c.openedSettings, 1);
        }
        c.save(QString::fromLatin1(QTest::currentDataTag()));
    }

    void syncNowWithoutARunningEngineDoesNothing()
    {
        Card c;
        c.card->showStatus(CloudSyncEngine::Status::upToDate(), std::nullopt);
        // The spy is set up after showStatus, so it counts what the click causes and nothing
        // before it.
        QSignalSpy statuses(&c.engine, &CloudSyncEngine::statusChanged);
        c.syncNow()->click();
        // Gives work that the click may have queued a chance to run; without it a late status
        // change would go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(statuses.count(), 0);
        QVERIFY(!c.engine.engine());
    }

    void theEnginesChangesAreShown()
    {
        Card c;
        // An engine that starts without an account publishes that.
        c.engine.start({});
        // Waits with the event loop running, because the status need not have reached the card
        // when start() returns.
        QTRY_COMPARE(c.card->status(), CloudSyncEngine::Status::signedOut());
        QVERIFY(shown(*c.card, "SyncSignInHint"));
    }

    void theSignInHintAndTheFolderRowOpenTheSyncSettings()
    {
        Card c;
        c.card->showStatus(CloudSyncEngine::Status::signedOut(), std::nullopt);
        QCOMPARE(text(*c.card, "SyncLocation"), QStringLiteral("No sync folder chosen"));
        child<QAbstractButton>(*c.card, "SyncOpenSettingsButton")->click();
        child<QAbstractButton>(*c.card, "SyncChooseButton")->click();
        // One call from the hint's button and one from the folder row's button: both lead to the
        // same opener.
        QCOMPARE(c.openedSettings, 2);
        settings::syncFolderPath.write(c.defaults, QStringLiteral("/srv/shared/quorent"));
        QCOMPARE(text(*c.card, "SyncLocation"), QStringLiteral("Sync folder: /srv/shared/quorent"));
    }

    void theFastSyncSwitch()
    {
        Card c;
        QVERIFY(!shown(*c.card, "SyncPeerStatus"));

        // The click goes through the whole chain: the switch writes the setting, the peer sync
        // starts because of it, and the card shows the peer sync's state in its own line.
        c.fastSwitch()->click();
        QCOMPARE(settings::localNetworkSyncEnabled.read(c.defaults), true);
        // Started, and with no sync account it can only ask for one; the
        // line shows what the peer sync says.
        QVERIFY(shown(*c.card, "SyncPeerStatus"));
        QTRY_COMPARE(c.peers.state(), LocalPeerSync::State::unavailable(LocalPeerSync::signInMessage));
        QCOMPARE(text(*c.card, "SyncPeerStatus"), QString::fromUtf8(LocalPeerSync::signInMessage));
        c.save(QStringLiteral("fast-sync-on"));

        c.fastSwitch()->click();
        QCOMPARE(settings::localNetworkSyncEnabled.read(c.defaults), false);
        // Checked without waiting: switching off has to take effect before the click returns.
        QCOMPARE(c.peers.state(), LocalPeerSync::State::off());
        QVERIFY(!shown(*c.card, "SyncPeerStatus"));

        // Turned on elsewhere (another card, the settings file): the switch follows.
        settings::localNetworkSyncEnabled.write(c.defaults, true);
        QVERIFY(c.fastSwitch()->isChecked());
        QVERIFY(shown(*c.card, "SyncPeerStatus"));
    }

    // --- The sync settings dialog ---

    void choosingTheSyncFolder_data()
    {
        QTest::addColumn<QString>("chosen"); // relative to the temporary home; "-" cancels
        QTest::addColumn<bool>("taken");
        // Neither this folder nor the data folder is created by the case, so the decision cannot
        // depend on the chosen folder being there.
        QTest::newRow("a shared folder") << "shared" << true;
        QTest::newRow("cancelled") << "-" << false;
        QTest::newRow("the app's own data folder") << "data" << false;
        QTest::newRow("inside the app's data folder") << "data/sub" << false;
        QTest::newRow("inside the app's cache folder") << "cache/shared" << false;
        QTest::newRow("a link into the app's cache folder") << "into-cache/shared" << false;
    }
    void choosingTheSyncFolder()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, taken);
        QTemporaryDir home;
        Defaults defaults(home.filePath(QStringLiteral("defaults.json")));
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("cache/shared"))));
        // Makes into-cache a link to cache. The path "into-cache/shared" does not begin with the
        // cache folder's path, so comparing the texts would let it through; the link has to be
        // followed to notice where it leads.
        QVERIFY(QFile::link(home.filePath(QStringLiteral("cache")), home.filePath(QStringLiteral("into-cache"))));
        // The data and cache folders are passed in, so the dialog guards folders inside the
        // temporary home and not the real ones of whoever runs the test.
        SyncSettingsDialog dialog(
            defaults, kTheme, nullptr, home.filePath(QStringLiteral("data")), home.filePath(QStringLiteral("cache")));
        const QString path = chosen == QLatin1String("-") ? QString() : home.filePath(chosen);
        // A value the dialog would not pass, so that finding it empty later proves the chooser was
        // really called, and called with no current folder.
        QString startedAt = QStringLiteral("unset");
        dialog.setFolderChooser([&](QWidget*, const QString& current) {
            startedAt = current;
            return path;
        });
        dialog.show();
        child<QAbstractButton>(dialog, "SyncChooseFolderButton")->click();
        QCOMPARE(startedAt, QString());
        QCOMPARE(settings::syncFolderPath.read(defaults), taken ? path : QString());
        // Cancelling is not a mistake and gets no message; a refused folder does. In both cases
        // the stored path stays empty.
        QCOMPARE(shown(dialog, "SyncFolderProblem"), !taken && !path.isEmpty());
        QCOMPARE(text(dialog, "SyncFolderPath"), taken ? path : QStringLiteral("No folder chosen"));
        // Why, in so many words: the cache may be emptied at any time.
        QCOMPARE(text(dialog, "SyncFolderProblem").contains(QLatin1String("cache folder")),
            chosen.contains(QLatin1String("cache")));
        if (chosen == QLatin1String("data") || chosen == QLatin1String("cache/shared")) {
            // As the user sees it: the window as it grew for the reason.
            QCoreApplication::processEvents();
            QDir().mkpath(QStringLiteral("artifacts"));
            dialog.grab().save(chosen == QLatin1String("data")
                    ? QStringLiteral("artifacts/sync-settings-refused.png")
                    : QStringLiteral("artifacts/sync-settings-refused-cache.png"));
        }
    }

    // The server choice is there from the start but stays disabled until a form is handed over, so
    // nobody can choose a source that cannot be filled in.
    void theServerSectionWaitsForItsForm()
    {
        QTemporaryDir home;
        Defaults defaults(home.filePath(QStringLiteral("defaults.json")));
        SyncSettingsDialog dialog(defaults, kTheme, nullptr, home.filePath(QStringLiteral("data")));
        auto* server = child<QRadioButton>(dialog, "SyncServerChoice");
        QVERIFY(!server->isEnabled());
        QCOMPARE(dialog.source(), SyncSettingsDialog::Source::folder);
        dialog.show();
        QDir().mkpath(QStringLiteral("artifacts"));
        dialog.grab().save(QStringLiteral("artifacts/sync-settings.png"));

        auto* form = new QLabel(QStringLiteral("server form"));
        dialog.setServerForm(form);
        QVERIFY(server->isEnabled());
        // Uses findChild directly because here the child is expected to be gone, and child() would
        // warn. No events run in between, so the placeholder must have left the dialog by the time
        // setServerForm() returns.
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("SyncServerFormPlaceholder")));
        QSignalSpy chosen(&dialog, &SyncSettingsDialog::sourceChosen);
        server->click();
        QCOMPARE(dialog.source(), SyncSettingsDialog::Source::server);
        // The signal comes once per choice, even though a click on one radio button also unchecks
        // the other.
        QCOMPARE(chosen.count(), 1);
        QVERIFY(form->isEnabled());
        QVERIFY(!child<QWidget>(dialog, "SyncChooseFolderButton")->isEnabled());
    }
};

// Provides main() with an application object. The include below it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestSyncStatusCard)
#include "tst_sync_status_card.moc"
