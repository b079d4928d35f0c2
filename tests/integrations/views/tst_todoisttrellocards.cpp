// The Todoist and Trello cards driven as a user would, against the fake
// services: connecting through the paste fields, the rows (Todoist's priority
// marks), adding an item as a block, the project and board filters and signing
// out. Pictures of the cards before and after connecting go to artifacts/.

#include "CardParts.h"
#include "integrations/todoist/TodoistManager.h"
#include "integrations/trello/TrelloManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "integrations/views/TodoistCardView.h"
#include "integrations/views/TrelloCardView.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

const AppTheme kTheme = AppTheme::named(QStringLiteral("Dark"));
const QString kToken = QStringLiteral("todoist-token");
const QString kTodoist = QStringLiteral("todoist");
const QString kTrello = QStringLiteral("trello");

QJsonObject project(const char* id, const char* name)
{
    return { { "id", QString::fromLatin1(id) }, { "name", QString::fromLatin1(name) }, { "color", "grey" },
        { "is_inbox_project", false } };
}

QJsonObject task(const char* id, const char* projectId, int priority, const char* due)
{
    QJsonObject t { { "id", QString::fromLatin1(id) }, { "project_id", QString::fromLatin1(projectId) },
        { "content", QStringLiteral("Task %1").arg(QString::fromLatin1(id)) }, { "description", "Notes" },
        { "is_completed", false }, { "priority", priority }, { "url", "https://todoist.com/showTask?id=1" },
        { "due", QJsonValue() } };
    if (due)
        t.insert("due",
            QJsonObject { { "date", QString::fromLatin1(due) }, { "is_recurring", false }, { "string", "soon" } });
    return t;
}

struct Fixture : CardParts<Fixture> {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    // 23:30, so the added block runs into the next day.
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(23, 30)) };
    TaskManager store { defaults, clock };
    TodoistManager todoist { defaults, keychain };
    QList<QPair<QString, QMap<QString, QString>>> events;
    // Whether the token was still stored when each event was recorded.
    QList<bool> tokenStoredAtEvent;
    bool closed = false;
    QWidget host;
    TodoistCardView* card = nullptr;

    explicit Fixture(const QUrl& base)
    {
        settings::todoistBaseUrl.write(defaults, base.toString());
        todoist.setUsageRecorder([this](const QString& e, const QMap<QString, QString>& p) { record(e, p); });
        TodoistCardView::Dependencies d;
        d.todoist = &todoist;
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = kTheme;
        d.setShowing = [this](bool on) { closed = !on; };
        d.recordUsage = [this](const QString& e, const QMap<QString, QString>& p) { record(e, p); };
        card = new TodoistCardView(d);
        place(kTheme);
    }
    void record(const QString& event, const QMap<QString, QString>& properties)
    {
        events.append({ event, properties });
        tokenStoredAtEvent.append(keychain
                                      .loadString(QString::fromLatin1(KeychainStore::service),
                                          QString::fromLatin1(keychain_account::todoistApiToken))
                                      .ok());
    }
    bool connectAndLoad()
    {
        todoist.verifyAndConnect(kToken);
        return QTest::qWaitFor(
            [this] {
                return todoist.isConnected() && !todoist.tasks().isEmpty() && !todoist.isFetchingTasks()
                    && !todoist.projects().isEmpty();
            },
            quorent_test::waitDeadlineMs);
    }
};

struct TrelloFixture : CardParts<TrelloFixture> {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(14, 20)) };
    TaskManager store { defaults, clock };
    TrelloManager trello { defaults, keychain };
    QList<QPair<QString, QMap<QString, QString>>> events;
    // Whether the token was still stored when each event was recorded.
    QList<bool> tokenStoredAtEvent;
    QWidget host;
    TrelloCardView* card = nullptr;

    explicit TrelloFixture(const QUrl& base)
    {
        settings::trelloBaseUrl.write(defaults, base.toString());
        TrelloCardView::Dependencies d;
        d.trello = &trello;
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = kTheme;
        d.recordUsage = [this](const QString& e, const QMap<QString, QString>& p) {
            events.append({ e, p });
            tokenStoredAtEvent.append(keychain
                                          .loadString(QString::fromLatin1(KeychainStore::service),
                                              QString::fromLatin1(keychain_account::trelloToken))
                                          .ok());
        };
        card = new TrelloCardView(d);
        place(kTheme);
    }
    bool connectAndLoad()
    {
        trello.verifyAndConnect(QStringLiteral("trello-key"), QStringLiteral("trello-token"));
        return QTest::qWaitFor(
            [this] {
                return trello.isConnected() && !trello.cards().isEmpty() && !trello.isFetchingCards()
                    && !trello.boards().isEmpty();
            },
            quorent_test::waitDeadlineMs);
    }
};

void pasteInto(IntegrationPasteField* field, const QString& text)
{
    QVERIFY(field);
    auto* data = new QMimeData;
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
    field->pasteButton()->click();
}

} // namespace

class TestTodoistTrelloCards : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QUORENT_START_FAKES(m_fakes, { "todoist", "trello" });
    }
    void init()
    {
        QVERIFY(m_fakes.reset(kTodoist));
        QVERIFY(m_fakes.reset(kTrello));
    }
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void cardConnectsAndAddsATask()
    {
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject { { "projects", QJsonArray { project("1", "Home"), project("2", "Work") } },
                { "tasks",
                    QJsonArray { task("t4", "1", 4, "2026-12-16"), task("t3", "2", 3, nullptr),
                        task("t2", "1", 2, nullptr), task("t1", "2", 1, nullptr) } } },
            true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.host.show();
        QVERIFY(!f.find(QStringLiteral("TodoistConnectButton"))->isEnabled());

        auto* data = new QMimeData;
        data->setText(kToken + QStringLiteral("\n"));
        QGuiApplication::clipboard()->setMimeData(data);
        click(f.find<IntegrationPasteField>(QStringLiteral("TodoistPasteField"))->pasteButton());
        QCOMPARE(f.todoist.stagedToken(), kToken);
        QVERIFY(!f.shownText().contains(kToken));
        f.save(QStringLiteral("todoist-card-disconnected.png"));

        click(f.find(QStringLiteral("TodoistConnectButton")));
        QTRY_VERIFY(f.todoist.isConnected() && f.todoist.tasks().size() == 4);
        QTRY_COMPARE(f.all(QStringLiteral("TodoistAddButton")).size(), 4);
        QCOMPARE(f.find<QLabel>(QStringLiteral("TodoistAccountName"))->text(), QStringLiteral("Ada Lovelace"));
        QVERIFY(f.shownText().contains(QStringLiteral("Due 2026-12-16")));
        QStringList marks;
        for (const QLabel* mark : f.all<QLabel>(QStringLiteral("TodoistPriorityMark")))
            marks << mark->property("symbol").toString();
        QCOMPARE(
            marks, QStringList({ "exclamationmark.circle.fill", "exclamationmark.circle", "circle.fill", "circle" }));
        f.save(QStringLiteral("todoist-card-connected.png"));

        click(f.all(QStringLiteral("TodoistAddButton")).first());
        const Task& added = f.store.tasks().last();
        QCOMPARE(added.title, QStringLiteral("Task t4"));
        QCOMPARE(added.emoji, QString::fromUcs4(U"\U0001F534"));
        QCOMPARE(added.durationIndex, qint64(2));
        QCOMPARE(added.colorIndex, qint64(0));
        QCOMPARE(added.startTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 15), QTime(23, 30))));
        QCOMPARE(added.endTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 16), QTime(0, 30))));
        QCOMPARE(added.todoistTaskID, std::optional<QString>(QStringLiteral("t4")));
        QVERIFY(!added.notes);
        QVERIFY(!added.deadline);
        QCOMPARE(f.events.last().first, QStringLiteral("todoist_task_added"));
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("TodoistAddedMark")));
        QCOMPARE(f.all(QStringLiteral("TodoistAddButton")).size(), 3);
    }

    void emojiFollowsPriority_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<QString>("emoji");
        QTest::newRow("4") << 4 << QString::fromUcs4(U"\U0001F534");
        QTest::newRow("3") << 3 << QString::fromUcs4(U"\U0001F7E0");
        QTest::newRow("2") << 2 << QString::fromUcs4(U"\U0001F535");
        QTest::newRow("1") << 1 << QString::fromUcs4(U"\U0001F4CB");
        QTest::newRow("out of range") << 9 << QString::fromUcs4(U"\U0001F4CB");
    }
    void emojiFollowsPriority()
    {
        QFETCH(int, priority);
        QFETCH(QString, emoji);
        TodoistTask item;
        item.id = QStringLiteral("1");
        item.content = QStringLiteral("  Keep spaces ");
        item.priority = priority;
        const QDateTime now(QDate(2026, 12, 15), QTime(9, 0));
        const Task t = TodoistCardView::makeTask(item, now, now);
        QCOMPARE(t.emoji, emoji);
        QCOMPARE(t.title, item.content);
    }

    // No selection and three projects: unticking one stores the other two;
    // ticking it again clears the selection.
    void projectFilter()
    {
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject {
                { "projects", QJsonArray { project("A", "Alpha"), project("B", "Beta"), project("C", "Gamma") } },
                { "tasks", QJsonArray { task("t1", "A", 1, nullptr), task("t2", "B", 1, nullptr) } } },
            true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find(QStringLiteral("TodoistFilterButton")));
        QVERIFY(f.all<QCheckBox>(QStringLiteral("TodoistProjectToggle")).isEmpty());
        click(f.find(QStringLiteral("TodoistFilterButton")));
        QList<QCheckBox*> toggles = f.all<QCheckBox>(QStringLiteral("TodoistProjectToggle"));
        QCOMPARE(toggles.size(), 3);
        for (QCheckBox* toggle : toggles)
            QVERIFY(toggle->isChecked());

        toggles.first()->click();
        QCOMPARE(f.todoist.selectedProjectIDs(), QSet<QString>({ "B", "C" }));
        QTRY_VERIFY(!f.todoist.isFetchingTasks());
        QTRY_COMPARE(f.todoist.tasks().size(), 1);
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("TodoistFilterCount")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("TodoistFilterCount"))->text(), QStringLiteral("2 selected"));

        toggles = f.all<QCheckBox>(QStringLiteral("TodoistProjectToggle"));
        QVERIFY(!toggles.first()->isChecked());
        toggles.first()->click();
        QVERIFY(f.todoist.selectedProjectIDs().isEmpty());
        QTRY_VERIFY(!f.find<QLabel>(QStringLiteral("TodoistFilterCount")));
        QTRY_COMPARE(f.todoist.tasks().size(), 2);
    }

    // A chosen project that is no longer listed counts for nothing: ticking
    // a second listed one keeps the filter, ticking the last one clears it.
    void projectFilterIgnoresUnlistedChoices()
    {
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject {
                { "projects", QJsonArray { project("A", "Alpha"), project("B", "Beta"), project("C", "Gamma") } },
                { "tasks", QJsonArray { task("t1", "A", 1, nullptr), task("t2", "B", 1, nullptr) } } },
            true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.todoist.setSelectedProjectIDs({ "A", "Gone" });
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find(QStringLiteral("TodoistFilterButton")));
        click(f.find(QStringLiteral("TodoistFilterButton")));
        const auto toggle = [&f](const char* id) -> QCheckBox* {
            for (QCheckBox* box : f.all<QCheckBox>(QStringLiteral("TodoistProjectToggle")))
                if (box->property("id").toString() == QLatin1String(id))
                    return box;
            return nullptr;
        };
        QVERIFY(toggle("B") && !toggle("B")->isChecked());
        toggle("B")->click();
        QCOMPARE(f.todoist.selectedProjectIDs(), QSet<QString>({ "A", "B", "Gone" }));
        QTRY_VERIFY(!f.todoist.isFetchingTasks());
        QTRY_VERIFY(toggle("C") && !toggle("C")->isChecked());
        toggle("C")->click();
        QVERIFY(f.todoist.selectedProjectIDs().isEmpty());
    }

    void signOutRecordsThenForgets()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find(QStringLiteral("IntegrationSignOutButton")));
        click(f.find(QStringLiteral("IntegrationSignOutButton")));
        QCOMPARE(f.events.last().first, QStringLiteral("integration_disconnected"));
        QCOMPARE(f.events.last().second.value(QStringLiteral("type")), QStringLiteral("todoist"));
        QVERIFY(f.tokenStoredAtEvent.last());
        QVERIFY(!f.todoist.isConnected());
        QTRY_VERIFY(f.find(QStringLiteral("TodoistConnectButton")));
    }

    void rejectedTokenShowsTheMessage()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.host.show();
        f.todoist.setStagedToken(QStringLiteral("wrong"));
        click(f.find(QStringLiteral("TodoistConnectButton")));
        QVERIFY(!f.find(QStringLiteral("TodoistConnectButton"))->isEnabled());
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("IntegrationErrorText")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("IntegrationErrorText"))->text(), QStringLiteral("Invalid API token"));
    }

    // After a restart: "Connected", tasks fetched once on showing, no filter
    // panel; a task already on the board shows the tick.
    void restartedCard()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        QVERIFY(f.keychain
                    .saveString(QString::fromLatin1(KeychainStore::service),
                        QString::fromLatin1(keychain_account::todoistApiToken), kToken)
                    .ok());
        Task onBoard;
        onBoard.id = QUuid::createUuid();
        onBoard.title = QStringLiteral("Buy oil");
        onBoard.todoistTaskID = QStringLiteral("3001");
        onBoard.isCompleted = true;
        f.store.addTask(onBoard);
        TodoistManager restarted(f.defaults, f.keychain);
        TodoistCardView::Dependencies d;
        d.todoist = &restarted;
        d.taskManager = &f.store;
        d.clock = &f.clock;
        d.theme = kTheme;
        TodoistCardView card(d);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("TodoistAccountName"))->text(), QStringLiteral("Connected"));
        QTRY_VERIFY(!restarted.isFetchingTasks() && restarted.tasks().size() == 1);
        QTRY_VERIFY(card.findChild<QLabel*>(QStringLiteral("TodoistAddedMark")));
        QVERIFY(!card.findChild<QAbstractButton*>(QStringLiteral("TodoistFilterButton")));
        QCOMPARE(m_fakes.requests(kTodoist).size(), 1);
    }

    void trelloCardConnectsAndAddsACard()
    {
        QVERIFY(m_fakes.setState(kTrello,
            QJsonObject { { "boards",
                              QJsonArray { QJsonObject { { "id", "b1" }, { "name", "Engine" } },
                                  QJsonObject { { "id", "b2" }, { "name", "Loom" } } } },
                { "cards",
                    QJsonArray { QJsonObject { { "id", "c1" }, { "name", "Oil the gears" }, { "idBoard", "b1" },
                                     { "due", "2025-03-14T17:00:00.000Z" }, { "desc", "Lots" } },
                        QJsonObject { { "id", "c2" }, { "name", "Thread" }, { "idBoard", "b2" },
                            { "due", QJsonValue() }, { "desc", "" } } } } },
            true));
        TrelloFixture f(m_fakes.baseUrl(kTrello));
        f.host.show();
        QVERIFY(!f.find(QStringLiteral("TrelloConnectButton"))->isEnabled());
        pasteInto(f.find<IntegrationPasteField>(QStringLiteral("TrelloKeyField")), QStringLiteral("trello-key"));
        QTRY_VERIFY(f.find<IntegrationPasteField>(QStringLiteral("TrelloKeyField")));
        // One of the two is not enough.
        QVERIFY(!f.find(QStringLiteral("TrelloConnectButton"))->isEnabled());
        pasteInto(f.find<IntegrationPasteField>(QStringLiteral("TrelloTokenField")), QStringLiteral("trello-token"));
        QCOMPARE(f.trello.stagedApiKey(), QStringLiteral("trello-key"));
        QCOMPARE(f.trello.stagedToken(), QStringLiteral("trello-token"));
        QVERIFY(!f.shownText().contains(QStringLiteral("trello-token")));
        f.save(QStringLiteral("trello-card-disconnected.png"));

        click(f.find(QStringLiteral("TrelloConnectButton")));
        QTRY_VERIFY(f.trello.isConnected() && f.trello.cards().size() == 2);
        QTRY_COMPARE(f.all(QStringLiteral("TrelloAddButton")).size(), 2);
        QCOMPARE(f.find<QLabel>(QStringLiteral("TrelloAccountName"))->text(), QStringLiteral("Ada Lovelace"));
        // The date part of the due time, and no due line without one.
        QVERIFY(f.shownText().split(QLatin1Char('\n')).contains(QStringLiteral("Due 2025-03-14")));
        QCOMPARE(f.shownText().count(QStringLiteral("Due ")), 1);
        f.save(QStringLiteral("trello-card-connected.png"));

        click(f.all(QStringLiteral("TrelloAddButton")).first());
        const Task& added = f.store.tasks().last();
        QCOMPARE(added.title, QStringLiteral("Oil the gears"));
        QCOMPARE(added.emoji, QString::fromUcs4(U"\U0001F0CF"));
        QCOMPARE(added.durationIndex, qint64(2));
        QCOMPARE(added.startTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 15), QTime(14, 20))));
        QCOMPARE(added.endTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 15), QTime(15, 20))));
        QCOMPARE(added.trelloCardID, std::optional<QString>(QStringLiteral("c1")));
        QVERIFY(!added.notes);
        QVERIFY(!added.deadline);
        QCOMPARE(f.events.last().first, QStringLiteral("trello_card_added"));
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("TrelloAddedMark")));

        // The board filter: unticking one of two keeps the other.
        click(f.find(QStringLiteral("TrelloFilterButton")));
        QList<QCheckBox*> toggles = f.all<QCheckBox>(QStringLiteral("TrelloBoardToggle"));
        QCOMPARE(toggles.size(), 2);
        toggles.first()->click();
        QCOMPARE(f.trello.selectedBoardIDs(), QSet<QString>({ "b2" }));
        QTRY_VERIFY(!f.trello.isFetchingCards());
        QTRY_COMPARE(f.trello.cards().size(), 1);
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("TrelloFilterCount")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("TrelloFilterCount"))->text(), QStringLiteral("1 selected"));
        // A chosen board no longer listed counts for nothing: ticking the other
        // listed board again clears the filter.
        f.trello.setSelectedBoardIDs({ "b2", "gone" });
        QTRY_VERIFY(f.all<QCheckBox>(QStringLiteral("TrelloBoardToggle")).size() == 2
            && !f.all<QCheckBox>(QStringLiteral("TrelloBoardToggle")).first()->isChecked());
        f.all<QCheckBox>(QStringLiteral("TrelloBoardToggle")).first()->click();
        QVERIFY(f.trello.selectedBoardIDs().isEmpty());

        click(f.find(QStringLiteral("IntegrationSignOutButton")));
        QCOMPARE(f.events.last().first, QStringLiteral("integration_disconnected"));
        QCOMPARE(f.events.last().second.value(QStringLiteral("type")), QStringLiteral("trello"));
        QVERIFY(f.tokenStoredAtEvent.last());
        QVERIFY(!f.trello.isConnected());
        QTRY_VERIFY(f.find(QStringLiteral("TrelloConnectButton")));
    }

    void trelloRejectedKeyShowsTheMessage()
    {
        TrelloFixture f(m_fakes.baseUrl(kTrello));
        f.host.show();
        f.trello.setStagedApiKey(QStringLiteral("wrong"));
        f.trello.setStagedToken(QStringLiteral("trello-token"));
        click(f.find(QStringLiteral("TrelloConnectButton")));
        QVERIFY(!f.find(QStringLiteral("TrelloConnectButton"))->isEnabled());
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("IntegrationErrorText")));
        QCOMPARE(
            f.find<QLabel>(QStringLiteral("IntegrationErrorText"))->text(), QStringLiteral("Invalid API key or token"));
    }
};

QTEST_MAIN(TestTodoistTrelloCards)
#include "tst_todoisttrellocards.moc"
