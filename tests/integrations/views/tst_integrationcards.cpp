// The shared integration card parts and the Asana card, driven as a user
// would: the paste field, connecting against the fake Asana service, adding
// a task, the workspace picker and signing out. Pictures of the card before
// and after connecting go to artifacts/.

#include "CardParts.h"
#include "integrations/asana/AsanaManager.h"
#include "integrations/codereview/GitHubManager.h"
#include "integrations/codereview/GitLabManager.h"
#include "integrations/jira/JiraManager.h"
#include "integrations/views/AsanaCardView.h"
#include "integrations/views/CodeReviewCardView.h"
#include "integrations/views/IntegrationCardParts.h"
#include "integrations/views/JiraCardView.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/QueuedKeychainBackend.h"
#include "support/Waits.h"
#include "ui/Fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

const AppTheme kTheme = AppTheme::named(QStringLiteral("Dark"));
const QString kToken = QStringLiteral("asana-token");

QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }

// The card on the theme's background, as the settings panel shows it.
struct Fixture : CardParts<Fixture> {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    Clock networkClock;
    // 23:30, so the added block runs into the next day.
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(23, 30)) };
    TaskManager store { defaults, clock };
    AsanaManager asana { defaults, keychain, networkClock };
    QList<QPair<QString, QMap<QString, QString>>> events;
    // Whether the token was still stored when each event was recorded.
    QList<bool> tokenStoredAtEvent;
    bool closed = false;
    QWidget host;
    AsanaCardView* card = nullptr;

    explicit Fixture(const QUrl& base)
    {
        settings::asanaBaseUrl.write(defaults, base.toString());
        asana.setUsageRecorder([this](const QString& e, const QMap<QString, QString>& p) { record(e, p); });
        AsanaCardView::Dependencies d;
        d.asana = &asana;
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = kTheme;
        d.setShowing = [this](bool on) { closed = !on; };
        d.recordUsage = [this](const QString& e, const QMap<QString, QString>& p) { record(e, p); };
        card = new AsanaCardView(d);
        place(kTheme);
    }
    void record(const QString& event, const QMap<QString, QString>& properties)
    {
        events.append({ event, properties });
        tokenStoredAtEvent.append(keychain
                                      .loadString(QString::fromLatin1(KeychainStore::service),
                                          QString::fromLatin1(keychain_account::asanaPat))
                                      .ok());
    }
    bool connectAndLoad()
    {
        asana.verify(kToken);
        return QTest::qWaitFor(
            [this] { return asana.isConnected() && !asana.tasks().isEmpty() && !asana.isFetchingTasks(); },
            quorent_test::waitDeadlineMs);
    }
};

// The code review card over GitHub and GitLab clients talking to the fakes.
struct CodeReviewFixture : CardParts<CodeReviewFixture> {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(14, 0)) };
    TaskManager store { defaults, clock };
    std::unique_ptr<GitHubManager> github;
    std::unique_ptr<GitLabManager> gitlab;
    QList<QPair<QString, QMap<QString, QString>>> events;
    QList<bool> tokenStoredAtEvent;
    QList<QUrl> opened;
    QWidget host;
    CodeReviewCardView* card = nullptr;

    CodeReviewFixture(const QUrl& githubBase, const QUrl& gitlabBase)
    {
        settings::githubBaseUrl.write(defaults, githubBase.toString());
        settings::gitlabPublicBaseUrl.write(defaults, gitlabBase.toString());
        github = std::make_unique<GitHubManager>(defaults, keychain);
        gitlab = std::make_unique<GitLabManager>(defaults, keychain);
        CodeReviewCardView::Dependencies d;
        d.github = github.get();
        d.gitlab = gitlab.get();
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = kTheme;
        d.recordUsage = [this](const QString& e, const QMap<QString, QString>& p) {
            events.append({ e, p });
            tokenStoredAtEvent.append(keychain
                                          .loadString(QString::fromLatin1(KeychainStore::service),
                                              QString::fromLatin1(keychain_account::gitlabPat))
                                          .ok());
        };
        d.openUrl = [this](const QUrl& url) { opened.append(url); };
        card = new CodeReviewCardView(d);
        place(kTheme);
    }
    void paste(const QString& token)
    {
        auto* data = new QMimeData;
        data->setText(token);
        QGuiApplication::clipboard()->setMimeData(data);
        click(find<IntegrationPasteField>(QStringLiteral("CodeReviewPasteField"))->pasteButton());
    }
};

// The Jira card over a client talking to the fake Jira site.
struct JiraFixture : CardParts<JiraFixture> {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(9, 0)) };
    TaskManager store { defaults, clock };
    JiraManager jira { defaults, keychain };
    QList<QPair<QString, QMap<QString, QString>>> events;
    QList<bool> tokenStoredAtEvent;
    QWidget host;
    JiraCardView* card = nullptr;

    explicit JiraFixture(const QUrl& base)
    {
        settings::jiraSiteBaseUrl.write(defaults, base.toString());
        jira.setUsageRecorder([this](const QString& e, const QMap<QString, QString>& p) { record(e, p); });
        JiraCardView::Dependencies d;
        d.jira = &jira;
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = kTheme;
        d.recordUsage = [this](const QString& e, const QMap<QString, QString>& p) { record(e, p); };
        card = new JiraCardView(d);
        place(kTheme);
    }
    void record(const QString& event, const QMap<QString, QString>& properties)
    {
        events.append({ event, properties });
        tokenStoredAtEvent.append(keychain
                                      .loadString(QString::fromLatin1(KeychainStore::service),
                                          QString::fromLatin1(keychain_account::jiraApiToken))
                                      .ok());
    }
    template <typename T = QWidget> QList<T*> all(const QString& name) const
    {
        QList<T*> out;
        for (T* w : card->findChildren<T*>(name))
            if (w->isVisibleTo(card))
                out << w;
        return out;
    }
};

// Three issues of different kinds and two projects, for the Jira card.
QJsonObject jiraSite()
{
    return QJsonDocument::fromJson(R"({
        "projects": [{"id": "10000", "key": "ENG", "name": "Engine"}, {"id": "10001", "key": "WEB", "name": "Website"}],
        "issues": [
            {"id": "1", "key": "ENG-7", "fields": {"summary": "Bearings squeal above 40 rpm",
                "status": {"name": "In Review", "statusCategory": {"name": "In Progress"}},
                "priority": {"name": "Highest"}, "issuetype": {"name": "Bug"}}},
            {"id": "2", "key": "WEB-3", "fields": {"summary": "Write the opening page for the open day at the mill, with the visiting hours and the route from the station",
                "status": {"name": "To Do", "statusCategory": {"name": "To Do"}},
                "priority": {"name": "Medium"}, "issuetype": {"name": "Story"}}},
            {"id": "3", "key": "ENG-9", "fields": {"summary": "Oil the gears",
                "status": {"name": "Selected"}, "issuetype": {"name": "Sub-task"}}}]})")
        .object();
}

} // namespace

// The fake services, started by the first test that needs them.
#define START_FAKES()                                                                                                  \
    if (m_fakes.started().isEmpty())                                                                                   \
    QUORENT_START_FAKES(m_fakes, { "asana", "github", "gitlab", "jira" })

class TestIntegrationCards : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup()
    {
        if (!m_fakes.started().isEmpty()) {
            QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
            for (const char* service : { "asana", "github", "gitlab", "jira" })
                m_fakes.reset(QString::fromLatin1(service));
        }
    }

    void pasteField_data()
    {
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("changes");

        QTest::newRow("trimmed") << true << QStringLiteral("  abc\n") << QStringLiteral("abc") << QStringLiteral("abc…")
                                 << 1;
        QTest::newRow("40 characters: 4 shown")
            << true << QStringLiteral("0123456789").repeated(4) << QStringLiteral("0123456789").repeated(4)
            << QStringLiteral("0123…") << 1;
        QTest::newRow("no text: unchanged")
            << false << QString() << QStringLiteral("before") << QStringLiteral("befo…") << 0;
        QTest::newRow("only blanks: emptied")
            << true << QStringLiteral(" \n\t ") << QString() << QStringLiteral("Nothing pasted yet") << 1;
    }
    void pasteField()
    {
        QFETCH(bool, hasText);
        QFETCH(QString, clipboard);
        QFETCH(QString, value);
        QFETCH(QString, status);
        QFETCH(int, changes);
        IntegrationPasteField field(QStringLiteral("Token"), kTheme);
        field.setValue(QStringLiteral("before"));
        auto* data = new QMimeData;
        if (hasText)
            data->setText(clipboard);
        else
            data->setImageData(QImage(4, 4, QImage::Format_ARGB32));
        QGuiApplication::clipboard()->setMimeData(data);
        int changed = 0;
        connect(&field, &IntegrationPasteField::valueChanged, this, [&changed] { ++changed; });

        click(field.pasteButton());

        QCOMPARE(field.value(), value);
        QCOMPARE(field.findChild<QLabel*>(QStringLiteral("IntegrationPasteStatus"))->text(), status);
        QCOMPARE(changed, changes);
    }

    void cardConnectsAndAddsATask()
    {
        START_FAKES();
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        f.host.show();
        QVERIFY(!f.find(QStringLiteral("AsanaConnectButton"))->isEnabled());

        // The token arrives through the paste field, and only its start shows.
        auto* data = new QMimeData;
        data->setText(kToken + QStringLiteral("\n"));
        QGuiApplication::clipboard()->setMimeData(data);
        click(f.find<IntegrationPasteField>(QStringLiteral("AsanaPasteField"))->pasteButton());
        QCOMPARE(f.asana.stagedToken(), kToken);
        QVERIFY(!f.shownText().contains(kToken));
        QVERIFY2(f.shownText().contains(QStringLiteral("asan…")), qPrintable(f.shownText()));
        f.save(QStringLiteral("asana-card-disconnected.png"));

        click(f.find(QStringLiteral("AsanaConnectButton")));
        QTRY_VERIFY(f.asana.isConnected() && !f.asana.tasks().isEmpty());
        QTRY_VERIFY(f.find(QStringLiteral("AsanaAddButton")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("AsanaAccountName"))->text(), QStringLiteral("Ada Lovelace"));
        QVERIFY(!f.card->findChild<QComboBox*>(QStringLiteral("AsanaWorkspacePicker")));
        QVERIFY(f.shownText().contains(QStringLiteral("Due 2026-12-16")));
        f.save(QStringLiteral("asana-card-connected.png"));

        const qsizetype before = f.store.tasks().size();
        click(f.find(QStringLiteral("AsanaAddButton")));
        QCOMPARE(f.store.tasks().size(), before + 1);
        const Task& task = f.store.tasks().last();
        QCOMPARE(task.title, QStringLiteral("Write the notes"));
        QCOMPARE(task.emoji, QStringLiteral("✅"));
        QCOMPARE(task.durationIndex, qint64(2));
        QCOMPARE(task.colorIndex, qint64(0));
        QCOMPARE(task.startTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 15), QTime(23, 30))));
        QCOMPARE(task.endTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 16), QTime(0, 30))));
        QVERIFY(task.asanaTaskGID);
        QCOMPARE(*task.asanaTaskGID, QStringLiteral("3001"));
        QVERIFY(!task.notes);
        QVERIFY(task.checklist.isEmpty());
        QVERIFY(f.store.isSavePending());
        QCOMPARE(f.events.last().first, QStringLiteral("asana_task_added"));
        QVERIFY(f.events.last().second.isEmpty());
        // The row shows the mark at once, and again when the card reopens.
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("AsanaAddedMark")));
        QVERIFY(!f.find(QStringLiteral("AsanaAddButton")));
        f.host.hide();
        f.card->loadAddedGIDs();
        f.host.show();
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("AsanaAddedMark")));
        QCOMPARE(f.card->addedGIDs(), QSet<QString>({ QStringLiteral("3001") }));
    }

    void rejectedTokenShowsTheMessage()
    {
        START_FAKES();
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        f.host.show();
        f.asana.setStagedToken(QStringLiteral("wrong"));
        click(f.find(QStringLiteral("AsanaConnectButton")));
        QVERIFY(!f.find(QStringLiteral("AsanaConnectButton"))->isEnabled());
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("IntegrationErrorText")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("IntegrationErrorText"))->text(),
            QStringLiteral("Invalid token — check your Personal Access Token"));
        QVERIFY(f.find(QStringLiteral("AsanaConnectButton"))->isEnabled());
    }

    // The fake Asana account with the workspaces "Engines" (2001) and "Looms" (2002).
    bool seedTwoWorkspaces()
    {
        return m_fakes.setState(QStringLiteral("asana"),
            object(R"({"workspaces": [{"gid": "2001", "resource_type": "workspace", "name": "Engines"},
                {"gid": "2002", "resource_type": "workspace", "name": "Looms"}]})"),
            true);
    }

    void pickerChoosesAnotherWorkspace()
    {
        START_FAKES();
        QVERIFY(seedTwoWorkspaces());
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.card->findChild<QComboBox*>(QStringLiteral("AsanaWorkspacePicker")));
        auto* picker = f.card->findChild<QComboBox*>(QStringLiteral("AsanaWorkspacePicker"));
        QCOMPARE(picker->count(), 2);
        QCOMPARE(picker->currentText(), QStringLiteral("Engines"));
        picker->setCurrentIndex(1);
        emit picker->activated(1);
        QCOMPARE(settings::asanaSelectedWorkspace.stored(f.defaults), std::optional<QString>(QStringLiteral("2002")));
        QTRY_VERIFY(!f.asana.isFetchingTasks());
        const QJsonObject last = m_fakes.requests(QStringLiteral("asana")).last().toObject();
        QCOMPARE(last.value(QStringLiteral("query")).toObject().value(QStringLiteral("workspace")).toString(),
            QStringLiteral("2002"));
    }

    void signOutRecordsThenForgets()
    {
        START_FAKES();
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find(QStringLiteral("IntegrationSignOutButton")));
        click(f.find(QStringLiteral("IntegrationSignOutButton")));
        QCOMPARE(f.events.last().first, QStringLiteral("integration_disconnected"));
        QCOMPARE(f.events.last().second.value(QStringLiteral("type")), QStringLiteral("asana"));
        QVERIFY(f.tokenStoredAtEvent.last());
        QVERIFY(!f.asana.isConnected());
        QTRY_VERIFY(f.find(QStringLiteral("AsanaConnectButton")));
    }

    // A failed refresh says why in the task box and keeps the list.
    void failedRefreshShowsWhy()
    {
        START_FAKES();
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QVERIFY(!m_fakes.misbehave(QStringLiteral("asana"), object(R"({"mode": "serverError"})")).isEmpty());
        QTRY_VERIFY(f.find(QStringLiteral("AsanaRefreshButton")));
        click(f.find(QStringLiteral("AsanaRefreshButton")));
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("IntegrationErrorText")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("IntegrationErrorText"))->text(),
            QStringLiteral("Could not load from Asana (status 500)."));
        QVERIFY(f.find(QStringLiteral("AsanaAddButton")));
    }

    // A token the service refuses on a refresh never reads "Connected".
    void refusedTokenIsNotConnected()
    {
        START_FAKES();
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QVERIFY(!m_fakes.misbehave(QStringLiteral("asana"), object(R"({"mode": "unauthorized"})")).isEmpty());
        QTRY_VERIFY(f.find(QStringLiteral("AsanaRefreshButton")));
        click(f.find(QStringLiteral("AsanaRefreshButton")));
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("IntegrationErrorText")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("IntegrationErrorText"))->text(),
            QStringLiteral("Asana no longer accepts the token. Sign out and connect again."));
        const QWidget* badge = f.find<QWidget>(QStringLiteral("IntegrationConnectedBadge"));
        QVERIFY(badge);
        QStringList texts;
        for (const QLabel* label : badge->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.contains(QStringLiteral("Sign-in refused")), qPrintable(texts.join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("Connected")));
    }

    // After a restart only the keyring's token and the stored workspace are
    // known, and the keyring answers after the card came into view: the card
    // waits, then asks for the workspaces and the tasks by itself, so the
    // picker and the list come back; the unknown name reads "Connected".
    void restartedCardAsksForItsList_data()
    {
        QTest::addColumn<QString>("storedWorkspace");
        QTest::addColumn<QString>("askedIn");
        QTest::newRow("nothing stored") << QString() << QStringLiteral("2001");
        QTest::newRow("second workspace stored") << QStringLiteral("2002") << QStringLiteral("2002");
    }

    void restartedCardAsksForItsList()
    {
        QFETCH(QString, storedWorkspace);
        QFETCH(QString, askedIn);
        START_FAKES();
        QVERIFY(seedTwoWorkspaces());
        Fixture f(m_fakes.baseUrl(QStringLiteral("asana")));
        if (!storedWorkspace.isEmpty())
            settings::asanaSelectedWorkspace.write(f.defaults, storedWorkspace);
        // A keyring that answers on a later turn, as a real one does.
        auto* queued = new QueuedKeychainBackend;
        KeychainStore keychain { std::unique_ptr<KeychainBackend>(queued) };
        QVERIFY(keychain
                    .saveString(QString::fromLatin1(KeychainStore::service),
                        QString::fromLatin1(keychain_account::asanaPat), kToken)
                    .ok());
        AsanaManager restarted(f.defaults, keychain, f.networkClock);
        AsanaCardView::Dependencies d;
        d.asana = &restarted;
        d.taskManager = &f.store;
        d.clock = &f.clock;
        d.theme = kTheme;
        AsanaCardView card(d);
        card.show();
        QVERIFY(restarted.isAwaitingKeyring());
        QVERIFY(card.findChild<QWidget*>(QStringLiteral("KeyringWaitingLine")));
        QVERIFY(!card.findChild<QLabel*>(QStringLiteral("AsanaAccountName")));

        QTRY_VERIFY(card.findChild<QAbstractButton*>(QStringLiteral("AsanaAddButton")));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("AsanaAccountName"))->text(), QStringLiteral("Connected"));
        QVERIFY(!card.findChild<QLabel*>(QStringLiteral("AsanaEmptyText")));
        auto* picker = card.findChild<QComboBox*>(QStringLiteral("AsanaWorkspacePicker"));
        QVERIFY(picker);
        QCOMPARE(picker->currentData().toString(), askedIn);
        QStringList paths;
        QString workspace;
        for (const QJsonValue& request : m_fakes.requests(QStringLiteral("asana"))) {
            paths << request.toObject().value(QStringLiteral("path")).toString();
            workspace = request.toObject()
                            .value(QStringLiteral("query"))
                            .toObject()
                            .value(QStringLiteral("workspace"))
                            .toString();
        }
        QCOMPARE(paths, QStringList({ QStringLiteral("/api/1.0/workspaces"), QStringLiteral("/api/1.0/tasks") }));
        QCOMPARE(workspace, askedIn);
    }

    void closeButtonsClearTheFlag()
    {
        Fixture f(QUrl(QStringLiteral("http://127.0.0.1:1")));
        f.host.show();
        auto* back = f.card->findChild<QAbstractButton*>(QStringLiteral("CardBackButton"));
        click(back);
        QVERIFY(f.closed);
    }

    // Both tabs driven as a user would: connect, the rows with their badges,
    // adding, opening a page, signing out.
    void codeReviewCardConnectsAddsAndSignsOut()
    {
        START_FAKES();
        CodeReviewFixture f(m_fakes.baseUrl(QStringLiteral("github")), m_fakes.baseUrl(QStringLiteral("gitlab")));
        f.host.show();
        QCOMPARE(f.card->tab(), CodeReviewCardView::Tab::github);
        QVERIFY(!f.find(QStringLiteral("CodeReviewConnectButton"))->isEnabled());

        f.paste(QStringLiteral("ghp_faketoken"));
        click(f.find(QStringLiteral("CodeReviewConnectButton")));
        QTRY_VERIFY(f.github->isConnected() && !f.github->prs().isEmpty() && !f.github->isFetching());
        QTRY_COMPARE(f.all(QStringLiteral("CodeReviewAddButton")).size(), 2);
        QCOMPARE(f.find<QLabel>(QStringLiteral("CodeReviewAccountName"))->text(), QStringLiteral("Ada Lovelace"));
        QCOMPARE(f.find<QLabel>(QStringLiteral("CodeReviewAccountSubtitle"))->text(), QStringLiteral("@ada"));
        // Own and to review: the same pull request in both sections.
        QCOMPARE(f.all<QWidget>(QStringLiteral("CodeReviewRow")).size(), 2);
        QCOMPARE(f.all(QStringLiteral("CodeReviewBadge")).last()->text(), QStringLiteral("Needs Review"));
        QCOMPARE(f.all(QStringLiteral("CodeReviewBadge")).first()->text(), QStringLiteral("Awaiting"));
        f.save(QStringLiteral("codereview-card-github.png"));

        click(f.all(QStringLiteral("CodeReviewOpenButton")).first());
        QCOMPARE(f.opened, QList<QUrl>({ QUrl(QStringLiteral("https://github.com/ada/engine/pull/7")) }));
        f.card->openPage(QStringLiteral("javascript:alert(1)"));
        f.card->openPage(QString());
        QCOMPARE(f.opened.size(), 1);

        click(f.all(QStringLiteral("CodeReviewAddButton")).first());
        const Task& task = f.store.tasks().last();
        QCOMPARE(task.title, QStringLiteral("Merge PR: Fix the engine"));
        QCOMPARE(task.emoji, QString::fromUcs4(U"\U0001F500"));
        QVERIFY(task.codeReviewURL == QStringLiteral("https://github.com/ada/engine/pull/7"));
        QCOMPARE(f.events.last().first, QStringLiteral("code_review_added"));
        QCOMPARE(f.events.last().second.value(QStringLiteral("type")), QStringLiteral("github_pr"));
        // Both rows carry that address: both show as added.
        QTRY_COMPARE(f.all<QLabel>(QStringLiteral("CodeReviewAddedMark")).size(), 2);
        QVERIFY(f.all(QStringLiteral("CodeReviewAddButton")).isEmpty());
        // A click on the row's empty space or on its tick opens the page and adds nothing.
        const qsizetype tasks = f.store.tasks().size();
        QWidget* row = f.all<QWidget>(QStringLiteral("CodeReviewRow")).last();
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 4));
        QLabel* tick = f.all<QLabel>(QStringLiteral("CodeReviewAddedMark")).first();
        QTest::mouseClick(
            tick->parentWidget(), Qt::LeftButton, {}, tick->mapTo(tick->parentWidget(), tick->rect().center()));
        QCOMPARE(f.opened.size(), 3);
        QCOMPARE(f.opened.last(), QUrl(QStringLiteral("https://github.com/ada/engine/pull/7")));
        QCOMPARE(f.store.tasks().size(), tasks);

        click(f.find(QStringLiteral("CodeReviewGitLabTab")));
        QCOMPARE(f.card->tab(), CodeReviewCardView::Tab::gitlab);
        QVERIFY(f.find<QLineEdit>(QStringLiteral("CodeReviewDomainField")));
        f.paste(QStringLiteral("glpat-fake"));
        click(f.find(QStringLiteral("CodeReviewConnectButton")));
        QTRY_VERIFY(f.gitlab->isConnected() && !f.gitlab->mrs().isEmpty());
        // The approvals arrive after the list.
        QTRY_VERIFY(!f.all(QStringLiteral("CodeReviewBadge")).isEmpty()
            && f.all(QStringLiteral("CodeReviewBadge")).first()->text() == QStringLiteral("1 left"));
        f.save(QStringLiteral("codereview-card-gitlab.png"));
        click(f.find(QStringLiteral("CodeReviewAddButton")));
        QCOMPARE(f.store.tasks().last().title, QStringLiteral("Merge MR: Mend the mill"));
        QCOMPARE(f.events.last().second.value(QStringLiteral("type")), QStringLiteral("gitlab_mr"));

        click(f.find(QStringLiteral("IntegrationSignOutButton")));
        QTRY_VERIFY(!f.gitlab->isConnected());
        QCOMPARE(f.events.last().first, QStringLiteral("integration_disconnected"));
        QCOMPARE(f.events.last().second.value(QStringLiteral("type")), QStringLiteral("gitlab"));
        // Recorded while the account still existed.
        QVERIFY(f.tokenStoredAtEvent.last());
        QTRY_VERIFY(f.find(QStringLiteral("CodeReviewConnectButton")));
        QVERIFY(f.github->isConnected());
        f.save(QStringLiteral("codereview-card-gitlab-setup.png"));
    }

    void gitLabDomainKeepsWhatIsTyped()
    {
        // Nothing is sent: the address is never reached.
        CodeReviewFixture f(QUrl(QStringLiteral("http://127.0.0.1:9")), QUrl(QStringLiteral("http://127.0.0.1:9")));
        f.host.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.host));
        click(f.find(QStringLiteral("CodeReviewGitLabTab")));
        auto* field = f.find<QLineEdit>(QStringLiteral("CodeReviewDomainField"));
        QVERIFY(field);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        const QString typed = QStringLiteral("gitlab.example.com");
        // Each key goes where the focus is then, as a keyboard's would.
        for (const QChar c : typed) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClicks(focused, QString(c));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        field = f.find<QLineEdit>(QStringLiteral("CodeReviewDomainField"));
        QCOMPARE(field->text(), typed);
        QVERIFY(field->hasFocus());
        QCOMPARE(f.gitlab->stagedDomain(), typed);
        // A change the card must show still draws it.
        f.paste(QStringLiteral("glpat-fake"));
        QTRY_VERIFY(f.find(QStringLiteral("CodeReviewConnectButton"))->isEnabled());
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("CodeReviewDomainField"))->text(), typed);
    }

    void jiraLookups_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typeSymbol");
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("prioritySymbol");
        QTest::addColumn<QColor>("priorityColor");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QColor>("statusColor");
        const QColor gray(142, 142, 147);
        QTest::newRow("bug, Highest, In Progress")
            << "Bug"
            << "ladybug.fill" << QStringLiteral("\U0001F41B") << "Highest"
            << "arrow.up.circle.fill" << systemcolor::red() << "In Progress" << systemcolor::orange();
        QTest::newRow("EPIC, HIGHEST, done")
            << "EPIC"
            << "bolt.fill" << QStringLiteral("\u26A1\uFE0F") << "HIGHEST"
            << "arrow.up.circle.fill" << systemcolor::red() << "done" << systemcolor::green();
        QTest::newRow("story, critical, To Do") << "story"
                                                << "book.fill" << QStringLiteral("\U0001F4D6") << "critical"
                                                << "arrow.up.circle.fill" << systemcolor::red() << "To Do" << gray;
        QTest::newRow("Subtask, High, empty category")
            << "Subtask"
            << "arrow.triangle.branch" << QStringLiteral("\U0001F539") << "High"
            << "arrow.up.circle" << systemcolor::orange() << "" << gray;
        QTest::newRow("Sub-task is no subtask, Medium")
            << "Sub-task"
            << "checkmark.square.fill" << QStringLiteral("\U0001F4CB") << "Medium"
            << "equal.circle" << systemcolor::yellow() << "In progress" << systemcolor::orange();
        QTest::newRow("Task, Lowest") << "Task"
                                      << "checkmark.square.fill" << QStringLiteral("\U0001F4CB") << "Lowest"
                                      << "arrow.down.circle.fill" << gray << "Done" << systemcolor::green();
        QTest::newRow("empty names, low") << ""
                                          << "checkmark.square.fill" << QStringLiteral("\U0001F4CB") << "low"
                                          << "arrow.down.circle" << QColor(10, 132, 255) << "Review" << gray;
    }
    void jiraLookups()
    {
        QFETCH(QString, type);
        QFETCH(QString, typeSymbol);
        QFETCH(QString, emoji);
        QFETCH(QString, priority);
        QFETCH(QString, prioritySymbol);
        QFETCH(QColor, priorityColor);
        QFETCH(QString, category);
        QFETCH(QColor, statusColor);
        QCOMPARE(jiraIssueTypeSymbol(type), typeSymbol);
        QCOMPARE(jiraTaskEmoji(type), emoji);
        QCOMPARE(jiraPrioritySymbol(priority), prioritySymbol);
        QCOMPARE(jiraPriorityColor(priority), priorityColor);
        QCOMPARE(jiraStatusColor(category), statusColor);
    }

    // Typed into the form, connected against the fake site, an issue added,
    // the project filter used and signed out, as a user would.
    void jiraCardConnectsAddsFiltersAndSignsOut()
    {
        START_FAKES();
        QVERIFY(m_fakes.setState(QStringLiteral("jira"), jiraSite(), true));
        JiraFixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        QVERIFY(!f.find(QStringLiteral("JiraConnectButton"))->isEnabled());

        auto* domain = f.find<QLineEdit>(QStringLiteral("JiraDomainField"));
        QVERIFY(domain);
        domain->setFocus();
        QTest::keyClicks(domain, QStringLiteral("acme"));
        // Typing keeps the same field, so the focus stays in it.
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("JiraDomainField")), domain);
        QCOMPARE(domain->text(), QStringLiteral("acme"));
        QCOMPARE(f.jira.stagedDomain(), QStringLiteral("acme"));
        QTest::keyClicks(f.find<QLineEdit>(QStringLiteral("JiraEmailField")), QStringLiteral("ada@example.com"));
        QVERIFY(!f.find(QStringLiteral("JiraConnectButton"))->isEnabled());
        auto* data = new QMimeData;
        data->setText(QStringLiteral("jira-api-token"));
        QGuiApplication::clipboard()->setMimeData(data);
        click(f.find<IntegrationPasteField>(QStringLiteral("JiraPasteField"))->pasteButton());
        QCOMPARE(f.jira.stagedToken(), QStringLiteral("jira-api-token"));
        QVERIFY(f.find(QStringLiteral("JiraConnectButton"))->isEnabled());
        f.save(QStringLiteral("jira-card-disconnected.png"));

        click(f.find(QStringLiteral("JiraConnectButton")));
        QTRY_VERIFY(f.jira.isConnected() && f.jira.issues().size() == 3 && f.jira.projects().size() == 2
            && !f.jira.isFetchingIssues());
        QTRY_COMPARE(f.all(QStringLiteral("JiraIssueRow")).size(), 3);
        QCOMPARE(f.find<QLabel>(QStringLiteral("JiraAccountName"))->text(), QStringLiteral("Ada Lovelace"));
        const QList<QLabel*> chips = f.all<QLabel>(QStringLiteral("JiraStatusChip"));
        QCOMPARE(chips.first()->text(), QStringLiteral("In Review"));
        // One priority mark: the third issue has none.
        QCOMPARE(f.all(QStringLiteral("JiraPriorityMark")).size(), 2);
        f.save(QStringLiteral("jira-card-connected.png"));

        click(f.all<QAbstractButton>(QStringLiteral("JiraAddButton")).first());
        const Task& task = f.store.tasks().last();
        QCOMPARE(task.title, QStringLiteral("[ENG-7] Bearings squeal above 40 rpm"));
        QCOMPARE(task.emoji, QStringLiteral("\U0001F41B"));
        QCOMPARE(task.durationIndex, qint64(2));
        QCOMPARE(task.startTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 15), QTime(9, 0))));
        QCOMPARE(task.endTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 15), QTime(10, 0))));
        QCOMPARE(task.jiraIssueKey, std::optional<QString>(QStringLiteral("ENG-7")));
        QCOMPARE(f.events.last().first, QStringLiteral("jira_issue_added"));
        QCOMPARE(f.events.last().second.value(QStringLiteral("type")), QStringLiteral("Bug"));
        QTRY_COMPARE(f.all(QStringLiteral("JiraAddedMark")).size(), 1);
        QCOMPARE(f.all(QStringLiteral("JiraAddButton")).size(), 2);

        // The filter: all on at first; one off limits the search to the other.
        click(f.find(QStringLiteral("JiraFilterButton")));
        QTRY_COMPARE(f.all<QCheckBox>(QStringLiteral("JiraProjectToggle")).size(), 2);
        for (QCheckBox* toggle : f.all<QCheckBox>(QStringLiteral("JiraProjectToggle")))
            QVERIFY(toggle->isChecked());
        const qsizetype sent = m_fakes.requests(QStringLiteral("jira")).size();
        f.all<QCheckBox>(QStringLiteral("JiraProjectToggle")).last()->click();
        QCOMPARE(f.jira.selectedProjectKeys(), QSet<QString>({ QStringLiteral("ENG") }));
        QTRY_VERIFY(m_fakes.requests(QStringLiteral("jira")).size() == sent + 1 && !f.jira.isFetchingIssues());
        QCOMPARE(m_fakes.requests(QStringLiteral("jira"))
                     .last()
                     .toObject()
                     .value(QStringLiteral("body"))
                     .toObject()
                     .value(QStringLiteral("jql"))
                     .toString(),
            JiraManager::searchJql({ QStringLiteral("ENG") }));
        QTRY_COMPARE(f.find<QLabel>(QStringLiteral("JiraFilterCount"))->text(), QStringLiteral("1 selected"));
        QVERIFY(f.card->showsProjectFilter());
        f.save(QStringLiteral("jira-card-filter.png"));
        // Turned on again, every project is on: the selection empties.
        f.all<QCheckBox>(QStringLiteral("JiraProjectToggle")).last()->click();
        QVERIFY(f.jira.selectedProjectKeys().isEmpty());
        QTRY_VERIFY(!f.jira.isFetchingIssues());

        click(f.find(QStringLiteral("IntegrationSignOutButton")));
        QTRY_VERIFY(!f.jira.isConnected());
        QCOMPARE(f.events.last().first, QStringLiteral("integration_disconnected"));
        QCOMPARE(f.events.last().second.value(QStringLiteral("type")), QStringLiteral("jira"));
        QVERIFY(f.tokenStoredAtEvent.last());
        QTRY_VERIFY(f.find(QStringLiteral("JiraConnectButton")));
    }

    void jiraRejectedEntriesShowTheMessage()
    {
        START_FAKES();
        JiraFixture f(m_fakes.baseUrl(QStringLiteral("jira")));
        f.jira.setStagedDomain(QStringLiteral("acme"));
        f.jira.setStagedEmail(QStringLiteral("ada@example.com"));
        f.jira.setStagedToken(QStringLiteral("wrong"));
        f.host.show();
        click(f.find(QStringLiteral("JiraConnectButton")));
        QTRY_VERIFY(f.jira.verifyError().has_value());
        QTRY_COMPARE(f.find<QLabel>(QStringLiteral("IntegrationErrorText"))->text(),
            QStringLiteral("Invalid credentials — check your email and API token"));
        // The fields keep what was typed.
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("JiraDomainField"))->text(), QStringLiteral("acme"));
        QVERIFY(f.find(QStringLiteral("JiraConnectButton"))->isEnabled());
    }
};

QTEST_MAIN(TestIntegrationCards)
#include "tst_integrationcards.moc"
