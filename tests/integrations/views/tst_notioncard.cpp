// The Notion card driven as a user would, against the fake Notion service:
// the token form, connecting, the database list, the column choices, the
// pending to-dos and disconnecting. Pictures go to artifacts/.

#include "CardParts.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "integrations/views/NotionCardView.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/Catalogue.h"
#include "support/FakeServices.h"
#include "support/Waits.h"
#include "ui/FaceWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

const AppTheme kTheme = AppTheme::named(QStringLiteral("Dark"));
const QString kNotion = QStringLiteral("notion");
// The token the fake accepts.
const QString kToken = QStringLiteral("secret_notiontoken");

QJsonObject column(const char* id, const char* type)
{
    return { { "id", QString::fromLatin1(id) }, { "type", QString::fromLatin1(type) },
        { QString::fromLatin1(type), QJsonObject() } };
}

QJsonObject richText(const QString& text)
{
    return { { "type", "text" }, { "text", QJsonObject { { "content", text }, { "link", QJsonValue() } } },
        { "plain_text", text }, { "href", QJsonValue() } };
}

QJsonObject database(const char* id, const QString& title, const QJsonObject& properties)
{
    return { { "object", "database" }, { "id", QString::fromLatin1(id) },
        { "created_time", "2026-01-01T00:00:00.000Z" }, { "last_edited_time", "2026-12-01T00:00:00.000Z" },
        { "title", QJsonArray { richText(title) } }, { "description", QJsonArray() }, { "properties", properties },
        { "parent", QJsonObject { { "type", "workspace" }, { "workspace", true } } },
        { "url", "https://www.notion.so/" + QString::fromLatin1(id) }, { "public_url", QJsonValue() },
        { "archived", false }, { "is_inline", false }, { "icon", QJsonValue() }, { "cover", QJsonValue() } };
}

// Columns Name (title), Due (date) and Done (checkbox), as the fake starts.
QJsonObject tasksColumns()
{
    return { { "Name", column("title", "title") }, { "Due", column("d1", "date") },
        { "Done", column("c1", "checkbox") } };
}

QJsonObject page(const char* id, const QString& title, bool done, const char* databaseID = "db-1")
{
    return { { "object", "page" }, { "id", QString::fromLatin1(id) }, { "created_time", "2026-12-01T00:00:00.000Z" },
        { "last_edited_time", "2026-12-01T00:00:00.000Z" }, { "archived", false },
        { "parent", QJsonObject { { "type", "database_id" }, { "database_id", QString::fromLatin1(databaseID) } } },
        { "url", "https://www.notion.so/" + QString::fromLatin1(id) }, { "icon", QJsonValue() },
        { "cover", QJsonValue() },
        { "properties",
            QJsonObject { { "Name",
                              QJsonObject { { "id", "title" }, { "type", "title" },
                                  { "title", QJsonArray { richText(title) } } } },
                { "Due",
                    QJsonObject { { "id", "d1" }, { "type", "date" },
                        { "date",
                            QJsonObject { { "start", "2026-12-16" }, { "end", QJsonValue() },
                                { "time_zone", QJsonValue() } } } } },
                { "Done", QJsonObject { { "id", "c1" }, { "type", "checkbox" }, { "checkbox", done } } } } } };
}

struct Fixture : CardParts<Fixture> {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(14, 20)) };
    TaskManager store { defaults, clock };
    NotionCalendarManager notion { defaults, store, keychain, clock };
    QList<QPair<QString, QMap<QString, QString>>> events;
    // Whether the token was still stored when each event was recorded.
    QList<bool> tokenStoredAtEvent;
    QList<QUrl> opened;
    bool closed = false;
    QWidget host;
    NotionCardView* card = nullptr;

    explicit Fixture(const QUrl& base)
    {
        settings::notionBaseUrl.write(defaults, base.toString());
        notion.setUsageRecorder([this](const QString& e, const QMap<QString, QString>& p) { record(e, p); });
        NotionCardView::Dependencies d;
        d.notion = &notion;
        d.theme = kTheme;
        d.setShowing = [this](bool on) { closed = !on; };
        d.recordUsage = [this](const QString& e, const QMap<QString, QString>& p) { record(e, p); };
        d.openUrl = [this](const QUrl& url) { opened << url; };
        card = new NotionCardView(d);
        place(kTheme);
    }
    bool tokenStored() const
    {
        return keychain
            .loadString(QString::fromLatin1(KeychainStore::service), QString::fromLatin1(keychain_account::notionToken))
            .ok();
    }
    void record(const QString& event, const QMap<QString, QString>& properties)
    {
        events.append({ event, properties });
        tokenStoredAtEvent.append(tokenStored());
    }
    // The sections shown, top to bottom.
    QStringList sections() const
    {
        QStringList names;
        for (const char* name : { "NotionTokenForm", "NotionAccount", "NotionDatabases", "NotionMapping",
                 "NotionPending", "NotionWriteBack" })
            if (QWidget* box = card->findChild<QWidget*>(QString::fromLatin1(name)))
                names.append(QString::fromLatin1(name).mid(6)
                    + QStringLiteral("@%1").arg(box->mapTo(card, QPoint(0, 0)).y() > 0 ? 1 : 0));
        return names;
    }
    // Connected through the keyring, as after a restart.
    void connectStored()
    {
        notion.saveToken(kToken);
        QVERIFY(notion.isConnected());
    }
    bool waitIdle()
    {
        return QTest::qWaitFor(
            [this] { return !notion.isFetchingDatabases() && !notion.isFetchingPages() && !notion.isVerifying(); },
            quorent_test::waitDeadlineMs);
    }
};

// The menu of one column choice ("NotionMappingTitle", …).
QMenu* mappingMenu(const Fixture& f, const QString& row)
{
    QWidget* holder = f.card->findChild<QWidget*>(row);
    return holder ? holder->findChild<QMenu*>(QStringLiteral("NotionMappingMenu")) : nullptr;
}

QAbstractButton* databaseRow(const Fixture& f, const char* id)
{
    for (QAbstractButton* row : f.all(QStringLiteral("NotionDatabaseRow")))
        if (row->property("id").toString() == QLatin1String(id))
            return row;
    return nullptr;
}

QString mappingLabel(const Fixture& f, const QString& row)
{
    QWidget* holder = f.card->findChild<QWidget*>(row);
    auto* button = holder ? holder->findChild<FaceButton*>(QStringLiteral("NotionMappingMenuButton")) : nullptr;
    return button ? button->face().text : QString();
}

// A menu's entries after "— None —", and the ticked one marked with "*".
QStringList entries(QMenu* menu)
{
    QStringList list;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isCheckable())
            list << action->data().toString() + (action->isChecked() ? QStringLiteral("*") : QString());
    return list;
}

QAction* entry(QMenu* menu, const QString& name)
{
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toString() == name)
            return action;
    return nullptr;
}

// The request paths the fake saw, from `from` on.
QStringList paths(FakeServices& fakes, qsizetype from = 0)
{
    QStringList list;
    const QJsonArray requests = fakes.requests(kNotion);
    for (qsizetype i = from; i < requests.size(); ++i) {
        const QJsonObject r = requests.at(i).toObject();
        list << r.value(QStringLiteral("method")).toString() + QLatin1Char(' ')
                + r.value(QStringLiteral("path")).toString();
    }
    return list;
}

} // namespace

class TestNotionCard : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QUORENT_START_FAKES(m_fakes, { "notion" });
    }
    void init() { QVERIFY(m_fakes.reset(kNotion)); }
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void setupLink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        QTest::newRow("placeholder inside") << "Go to {{link}} and create"
                                            << "Go to LINK and create";
        QTest::newRow("placeholder first") << "{{link}}: create one"
                                           << "LINK: create one";
        QTest::newRow("no placeholder: link follows") << "Create one at "
                                                      << "Create one at LINK";
        QTest::newRow("second placeholder: the rest dropped") << "A {{link}} B {{link}} C"
                                                              << "A LINK B ";
        QTest::newRow("braces of another name stay") << "Go to {{url}} {{link}}"
                                                     << "Go to {{url}} LINK";
    }
    void setupLink()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(NotionCardView::withLink(text, QStringLiteral("LINK")), shown);
    }

    void tokenForm_data()
    {
        QTest::addColumn<QString>("staged");
        QTest::addColumn<bool>("connectEnabled");
        QTest::addColumn<bool>("warning");

        QTest::newRow("nothing pasted") << "" << false << false;
        QTest::newRow("four-character prefix") << "ntn_1234567890abcdef" << true << false;
        QTest::newRow("seven-character prefix") << "secret_abc" << true << false;
        QTest::newRow("no known prefix") << "token-1234" << false << true;
        QTest::newRow("prefix in capitals") << "NTN_1234" << false << true;
        QTest::newRow("prefix not at the start") << "my secret_abc" << false << true;
    }
    void tokenForm()
    {
        QFETCH(QString, staged);
        QFETCH(bool, connectEnabled);
        QFETCH(bool, warning);

        if (connectEnabled)
            QVERIFY(m_fakes.setState(kNotion, QJsonObject { { "token", staged } }, true));
        Fixture f(m_fakes.baseUrl(kNotion));
        // A database still named in the settings does not bring in its sections.
        f.notion.setDatabaseID(QStringLiteral("db-1"));
        f.card->setStagedToken(staged);
        f.host.show();
        QCOMPARE(f.sections(), QStringList { QStringLiteral("TokenForm@1") });
        QCOMPARE(f.find(QStringLiteral("NotionConnectButton"))->isEnabled(), connectEnabled);
        QCOMPARE(bool(f.find<QLabel>(QStringLiteral("NotionPrefixWarning"))), warning);
        // At most the token's first characters are on screen.
        if (staged.size() > 4)
            QVERIFY(!f.shownText().contains(staged.mid(4)));
        // The setup step opens Notion's integrations page.
        QTest::mouseClick(f.find<QWidget>(QStringLiteral("NotionSetupLink")), Qt::LeftButton);
        QCOMPARE(f.opened, QList<QUrl> { QUrl(QStringLiteral("https://www.notion.so/my-integrations")) });
        // Pressing a disabled Connect sends nothing; an enabled one checks the token.
        f.card->connectToken();
        QVERIFY(f.waitIdle());
        QCOMPARE(paths(m_fakes).value(0), connectEnabled ? QStringLiteral("GET /v1/users/me") : QString());
        QCOMPARE(f.notion.isConnected(), connectEnabled);
    }

    void connectsWithAPastedToken()
    {
        Fixture f(m_fakes.baseUrl(kNotion));
        f.host.show();
        auto* data = new QMimeData;
        data->setText(QStringLiteral("  ") + kToken + QStringLiteral("\n"));
        QGuiApplication::clipboard()->setMimeData(data);
        click(f.card->findChild<IntegrationPasteField*>(QStringLiteral("NotionPasteField"))->pasteButton());
        QCOMPARE(f.card->stagedToken(), kToken);
        click(f.find(QStringLiteral("NotionConnectButton")));
        // Checking: the button says so and takes no second press.
        QCOMPARE(f.find<FaceButton>(QStringLiteral("NotionConnectButton"))->face().text, QStringLiteral("Connecting…"));
        QVERIFY(!f.find(QStringLiteral("NotionConnectButton"))->isEnabled());
        QTRY_VERIFY(f.find(QStringLiteral("NotionDatabaseRow")));
        QVERIFY(f.tokenStored());
        QVERIFY(f.card->stagedToken().isEmpty());
        QCOMPARE(f.sections(), QStringList({ QStringLiteral("Account@1"), QStringLiteral("Databases@1") }));
        QCOMPARE(
            paths(m_fakes), QStringList({ QStringLiteral("GET /v1/users/me"), QStringLiteral("POST /v1/search") }));
        QCOMPARE(f.events.size(), 1);
        QCOMPARE(f.events.first().first, QStringLiteral("integration_connected"));
        QCOMPARE(f.events.first().second.value(QStringLiteral("type")), QStringLiteral("notion"));
        QVERIFY(
            f.find<QLabel>(QStringLiteral("NotionStatusLine"))->text().startsWith(QStringLiteral("Found 1 database")));
    }

    void refusedTokenShowsWhy_data()
    {
        QTest::addColumn<QString>("misbehaviour");
        QTest::addColumn<QString>("serviceMessage");

        QTest::newRow("refused token: the service's message") << "unauthorized"
                                                              << "API token is invalid.";
        QTest::newRow("no access: the service's message") << "forbidden"
                                                          << "Insufficient permissions.";
        QTest::newRow("server error") << "serverError" << QString();
        QTest::newRow("a web page instead of JSON") << "html" << QString();
        QTest::newRow("connection cut") << "cut" << QString();
        QTest::newRow("rate limited") << "rateLimited" << QString();
    }
    void refusedTokenShowsWhy()
    {
        QFETCH(QString, misbehaviour);
        QFETCH(QString, serviceMessage);

        QJsonObject how { { "mode", misbehaviour }, { "path", "/v1/users/me" }, { "retryAfter", 1 } };
        if (!serviceMessage.isEmpty())
            how.insert("message", serviceMessage);
        QVERIFY(!m_fakes.misbehave(kNotion, how).isEmpty());
        Fixture f(m_fakes.baseUrl(kNotion));
        f.host.show();
        f.card->setStagedToken(kToken);
        click(f.find(QStringLiteral("NotionConnectButton")));
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("IntegrationErrorText")));
        const QString message = f.find<QLabel>(QStringLiteral("IntegrationErrorText"))->text();
        QVERIFY(!message.trimmed().isEmpty());
        // No page of markup reaches the card.
        QVERIFY(!message.contains(QLatin1Char('<')));
        if (!serviceMessage.isEmpty())
            QCOMPARE(message, serviceMessage);
        // Still the form, the token kept for another try, nothing stored.
        QCOMPARE(f.sections(), QStringList { QStringLiteral("TokenForm@1") });
        QCOMPARE(f.card->stagedToken(), kToken);
        QVERIFY(f.find(QStringLiteral("NotionConnectButton"))->isEnabled());
        QVERIFY(!f.tokenStored());
        QVERIFY(f.events.isEmpty());
    }

    // Which sections show for the connection and the stored database.
    void sections_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("databaseID");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("not connected, database stored") << false << "db-1" << QStringList { "TokenForm@1" };
        QTest::newRow("connected, no database") << true << "" << QStringList { "Account@1", "Databases@1" };
        QTest::newRow("connected, database chosen")
            << true << "db-1" << QStringList { "Account@1", "Databases@1", "Mapping@1", "Pending@1", "WriteBack@1" };
    }
    void sections()
    {
        QFETCH(bool, connected);
        QFETCH(QString, databaseID);
        QFETCH(QStringList, shown);

        Fixture f(m_fakes.baseUrl(kNotion));
        if (connected)
            f.connectStored();
        f.notion.setDatabaseID(databaseID);
        f.host.show();
        QVERIFY(f.waitIdle());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(f.sections(), shown);
    }

    // Coming into view loads only what is missing.
    void appearingLoadsWhatIsMissing()
    {
        Fixture f(m_fakes.baseUrl(kNotion));
        f.connectStored();
        f.notion.setDatabaseID(QStringLiteral("db-1"));
        f.host.show();
        QTRY_VERIFY(!f.notion.properties().isEmpty() && !f.notion.databases().isEmpty());
        QVERIFY(f.waitIdle());
        QStringList seen = paths(m_fakes);
        QVERIFY(seen.contains(QStringLiteral("POST /v1/search")));
        QVERIFY(seen.contains(QStringLiteral("GET /v1/databases/db-1")));
        const qsizetype sent = m_fakes.requests(kNotion).size();
        f.host.hide();
        f.host.show();
        QTest::qWait(50);
        QCOMPARE(m_fakes.requests(kNotion).size(), sent);
    }

    // Nothing shared yet: the hint and Load Databases; Refresh finds it later;
    // a failed search says why and keeps the list.
    void databaseListStates()
    {
        QVERIFY(m_fakes.setState(kNotion, QJsonObject { { "databases", QJsonArray() } }, true));
        Fixture f(m_fakes.baseUrl(kNotion));
        f.connectStored();
        f.host.show();
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("NotionNoDatabases")));
        QVERIFY(f.find<QLabel>(QStringLiteral("NotionStatusLine"))->text().startsWith(QStringLiteral("No databases")));
        QVERIFY(!f.find(QStringLiteral("NotionDatabaseRow")));
        QVERIFY(f.waitIdle());
        qsizetype sent = m_fakes.requests(kNotion).size();
        click(f.find(QStringLiteral("NotionLoadDatabases")));
        // While searching: no hint, the header shows it is busy.
        QVERIFY(!f.find<QLabel>(QStringLiteral("NotionNoDatabases")));
        QVERIFY(f.card->findChild<QWidget*>(QStringLiteral("NotionDatabasesSpinner")));
        QVERIFY(f.waitIdle());
        QCOMPARE(paths(m_fakes, sent), QStringList { QStringLiteral("POST /v1/search") });

        QVERIFY(m_fakes.setState(kNotion,
            QJsonObject { { "databases", QJsonArray { database("db-1", QStringLiteral("Tasks"), tasksColumns()) } } },
            true));
        click(f.find(QStringLiteral("NotionRefreshDatabases")));
        QTRY_VERIFY(f.find(QStringLiteral("NotionDatabaseRow")));
        QVERIFY(!f.find<QLabel>(QStringLiteral("NotionNoDatabases")));

        QVERIFY(
            !m_fakes.misbehave(kNotion, QJsonObject { { "mode", "serverError" }, { "path", "/v1/search" } }).isEmpty());
        QVERIFY(f.waitIdle());
        click(f.find(QStringLiteral("NotionRefreshDatabases")));
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("IntegrationErrorText")));
        QVERIFY(f.find(QStringLiteral("NotionDatabaseRow")));

        // A request to wait shows once, not as the status line too.
        QVERIFY(!m_fakes
                     .misbehave(kNotion,
                         QJsonObject { { "mode", "rateLimited" }, { "retryAfter", 30 }, { "path", "/v1/search" } })
                     .isEmpty());
        QVERIFY(f.waitIdle());
        click(f.find(QStringLiteral("NotionRefreshDatabases")));
        const QString wait = QStringLiteral("Notion asks to wait. Try again in 30 second(s).");
        QTRY_COMPARE(f.find<QLabel>(QStringLiteral("IntegrationErrorText"))->text(), wait);
        int shown = 0;
        for (const QLabel* label : f.card->findChildren<QLabel*>())
            shown += label->text() == wait ? 1 : 0;
        QCOMPARE(shown, 1);
    }

    void choosingADatabaseLoadsItsColumns()
    {
        QVERIFY(m_fakes.setState(kNotion,
            QJsonObject { { "databases",
                QJsonArray { database("db-1", QStringLiteral("Tasks"), tasksColumns()),
                    database("db-2", QStringLiteral("<b>R&D</b> backlog"),
                        QJsonObject {
                            { "Title", column("title", "title") }, { "Stage", column("s1", "status") } }) } } },
            true));
        Fixture f(m_fakes.baseUrl(kNotion));
        f.connectStored();
        f.host.show();
        QTRY_VERIFY(f.all(QStringLiteral("NotionDatabaseRow")).size() == 2);
        // Titles from Notion are plain text; nothing is ticked yet.
        QCOMPARE(static_cast<FaceButton*>(databaseRow(f, "db-2"))->face().text, QStringLiteral("<b>R&D</b> backlog"));
        QVERIFY(!databaseRow(f, "db-1")->property("chosen").toBool());
        QVERIFY(!databaseRow(f, "db-2")->property("chosen").toBool());

        click(databaseRow(f, "db-1"));
        QCOMPARE(settings::notionDatabaseID.read(f.defaults), QStringLiteral("db-1"));
        QTRY_VERIFY(mappingMenu(f, QStringLiteral("NotionMappingTitle")));
        QVERIFY(databaseRow(f, "db-1")->property("chosen").toBool());
        QVERIFY(!databaseRow(f, "db-2")->property("chosen").toBool());
        QCOMPARE(mappingLabel(f, QStringLiteral("NotionMappingTitle")), QStringLiteral("Name"));
        QCOMPARE(entries(mappingMenu(f, QStringLiteral("NotionMappingTitle"))), QStringList { "Name*" });
        QCOMPARE(mappingLabel(f, QStringLiteral("NotionMappingDate")), QStringLiteral("Select…"));
        QCOMPARE(entries(mappingMenu(f, QStringLiteral("NotionMappingDone"))), QStringList { "Done" });

        // Map the date and done columns; each choice reloads the to-dos.
        QVERIFY(f.waitIdle());
        qsizetype sent = m_fakes.requests(kNotion).size();
        entry(mappingMenu(f, QStringLiteral("NotionMappingDate")), QStringLiteral("Due"))->trigger();
        QCOMPARE(settings::notionDateProperty.read(f.defaults), QStringLiteral("Due"));
        QVERIFY(f.waitIdle());
        QCOMPARE(paths(m_fakes, sent), QStringList { QStringLiteral("POST /v1/databases/db-1/query") });
        QTRY_COMPARE(mappingLabel(f, QStringLiteral("NotionMappingDate")), QStringLiteral("Due"));
        QCOMPARE(entries(mappingMenu(f, QStringLiteral("NotionMappingDate"))), QStringList { "Due*" });

        // "— None —" stores the empty text: the title reads "Select…".
        QVERIFY(f.waitIdle());
        sent = m_fakes.requests(kNotion).size();
        mappingMenu(f, QStringLiteral("NotionMappingTitle"))->actions().first()->trigger();
        QCOMPARE(settings::notionTitleProperty.stored(f.defaults), std::optional<QString>(QString()));
        QTRY_COMPARE(mappingLabel(f, QStringLiteral("NotionMappingTitle")), QStringLiteral("Select…"));
        QVERIFY(f.waitIdle());
        QCOMPARE(paths(m_fakes, sent), QStringList { QStringLiteral("POST /v1/databases/db-1/query") });

        // Another database: its id at once, the old names kept, its columns listed.
        sent = m_fakes.requests(kNotion).size();
        click(databaseRow(f, "db-2"));
        QCOMPARE(settings::notionDatabaseID.read(f.defaults), QStringLiteral("db-2"));
        QTRY_VERIFY(f.notion.properties().size() == 2 && f.find<QLabel>(QStringLiteral("NotionMappingNoneFound")));
        QVERIFY(f.waitIdle());
        QCOMPARE(paths(m_fakes, sent).first(), QStringLiteral("GET /v1/databases/db-2"));
        QCOMPARE(settings::notionDateProperty.read(f.defaults), QStringLiteral("Due"));
        // The stored name stays in the label though no entry carries it.
        QCOMPARE(f.all<QLabel>(QStringLiteral("NotionMappingNoneFound")).size(), 1);
        QCOMPARE(entries(mappingMenu(f, QStringLiteral("NotionMappingDone"))), QStringList { "Stage" });
    }

    // Which columns each choice offers.
    void columnChoices_data()
    {
        QTest::addColumn<QJsonObject>("columns");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QStringList>("dones");

        QTest::newRow("checkbox and status both mark done")
            << QJsonObject { { "Name", column("title", "title") }, { "Done", column("c1", "checkbox") },
                   { "Stage", column("s1", "status") } }
            << QStringList { "Name*" } << QStringList() << QStringList { "Done", "Stage" };
        QTest::newRow("select and text columns fit nothing")
            << QJsonObject { { "Name", column("title", "title") }, { "Kind", column("k", "select") },
                   { "Notes", column("n", "rich_text") }, { "When", column("w", "date") } }
            << QStringList { "Name*" } << QStringList { "When" } << QStringList();
        QTest::newRow("an ampersand is no shortcut")
            << QJsonObject { { "Task & owner", column("title", "title") }, { "Due & start", column("d", "date") } }
            << QStringList { "Task & owner*" } << QStringList { "Due & start" } << QStringList();
    }
    void columnChoices()
    {
        QFETCH(QJsonObject, columns);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, dates);
        QFETCH(QStringList, dones);

        QVERIFY(m_fakes.setState(kNotion,
            QJsonObject { { "databases", QJsonArray { database("db-1", QStringLiteral("Tasks"), columns) } },
                { "pages", QJsonArray() } },
            true));
        Fixture f(m_fakes.baseUrl(kNotion));
        f.connectStored();
        // The title choice cleared: the first title column is chosen on loading.
        f.notion.setTitleProperty(QString());
        f.notion.setDatabaseID(QStringLiteral("db-1"));
        f.host.show();
        QTRY_VERIFY(!f.notion.properties().isEmpty());
        QVERIFY(f.waitIdle());
        const QList<QPair<QString, QStringList>> rows { { QStringLiteral("NotionMappingTitle"), titles },
            { QStringLiteral("NotionMappingDate"), dates }, { QStringLiteral("NotionMappingDone"), dones } };
        for (const auto& [row, expected] : rows) {
            QMenu* menu = mappingMenu(f, row);
            if (expected.isEmpty()) {
                QVERIFY2(!menu, qPrintable(row));
                QVERIFY(f.card->findChild<QWidget*>(row)->findChild<QLabel*>(QStringLiteral("NotionMappingNoneFound")));
                continue;
            }
            QVERIFY2(menu, qPrintable(row));
            QCOMPARE(entries(menu), expected);
            // Shown as written, the ampersand included.
            for (QAction* action : menu->actions())
                if (action->isCheckable())
                    QCOMPARE(
                        action->text().replace(QStringLiteral("&&"), QStringLiteral("&")), action->data().toString());
        }
    }

    // A column load that fails ends its waiting row with the failure's line
    // (the Load button asks again), and the pending row says the to-dos
    // could not be loaded rather than nothing; after a restart too, where
    // the stored token and database ask for the columns by themselves.
    void columnsThatFailEndWithTheFailure_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QString>("language");
        QTest::newRow("database chosen on the card") << false << "en";
        QTest::newRow("after a restart") << true << "en";
        QTest::newRow("after a restart, German") << true << "de";
        QTest::newRow("after a restart, Japanese") << true << "ja";
    }
    void columnsThatFailEndWithTheFailure()
    {
        QFETCH(bool, restart);
        QFETCH(QString, language);
        const Catalogue catalogue(language);
        QVERIFY(catalogue.loaded);
        // Every ask fails until the fake is reset: the card's own and the launch's.
        QVERIFY(!m_fakes
                     .misbehave(kNotion,
                         QJsonObject { { "mode", "serverError" }, { "method", "GET" }, { "path", "/v1/databases/" },
                             { "times", 100 } })
                     .isEmpty());
        Fixture f(m_fakes.baseUrl(kNotion));
        f.connectStored();
        f.notion.setDatabaseID(QStringLiteral("db-1"));
        if (restart) {
            f.notion.refreshIfConfigured();
            QTRY_VERIFY(!f.notion.isAwaitingKeyring());
        }
        f.host.show();
        QTRY_VERIFY(paths(m_fakes).contains(QStringLiteral("GET /v1/databases/db-1")));
        QTRY_VERIFY(!f.notion.isFetchingProperties() && f.notion.propertiesError());
        QVERIFY(f.waitIdle());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.notion.properties().isEmpty());
        QVERIFY(!f.card->findChild<QWidget*>(QStringLiteral("NotionLoadingProperties")));
        QVERIFY(!f.card->findChild<QWidget*>(QStringLiteral("NotionPropertiesSpinner")));
        auto* failed = f.card->findChild<QWidget*>(QStringLiteral("NotionPropertiesFailed"));
        QVERIFY(failed);
        QCOMPARE(
            failed->findChild<QLabel*>(QStringLiteral("IntegrationErrorText"))->text(), *f.notion.propertiesError());
        // Whatever the database search answered, the card claims no connection.
        QVERIFY(!f.shownText().contains(NotionCardView::tr("Notion Connected")));
        const QString notLoaded = NotionCardView::tr("Todos could not be loaded");
        QCOMPARE(f.find<QLabel>(QStringLiteral("NotionPendingCount"))->text(), notLoaded);
        if (language != QLatin1String("en"))
            QVERIFY(notLoaded != QStringLiteral("Todos could not be loaded"));
        const QString picture = QStringLiteral("notion-card-columns-failed%1-%2")
                                    .arg(restart ? QStringLiteral("-restart") : QString(), language);
        f.save(picture + QStringLiteral(".png"));
        QScrollBar* bar = f.card->findChild<QScrollArea*>()->verticalScrollBar();
        bar->setValue(bar->maximum());
        f.save(picture + QStringLiteral("-end.png"));

        // Load asks again: the waiting row while it runs, then the columns.
        QVERIFY(m_fakes.reset(kNotion));
        click(f.find(QStringLiteral("NotionLoadProperties")));
        QVERIFY(f.notion.isFetchingProperties());
        QVERIFY(f.card->findChild<QWidget*>(QStringLiteral("NotionPropertiesSpinner")));
        QVERIFY(!f.card->findChild<QWidget*>(QStringLiteral("NotionPropertiesFailed")));
        QTRY_VERIFY(mappingMenu(f, QStringLiteral("NotionMappingTitle")));
        QVERIFY(f.waitIdle());
        QVERIFY(!f.find(QStringLiteral("NotionLoadProperties")));
        QVERIFY(!f.card->findChild<QWidget*>(QStringLiteral("NotionLoadingProperties")));
        QVERIFY(!f.card->findChild<QWidget*>(QStringLiteral("NotionPropertiesFailed")));
        QTRY_COMPARE(f.find<QLabel>(QStringLiteral("NotionPendingCount"))->text(),
            NotionCardView::tr("%n pending todos", nullptr, 1));
    }

    // A database that answers without columns it can read: nothing waits,
    // each choice says none was found.
    void databaseWithoutColumnsOffersNone()
    {
        QVERIFY(m_fakes.setState(kNotion,
            QJsonObject { { "databases", QJsonArray { database("db-1", QStringLiteral("Tasks"), QJsonObject()) } },
                { "pages", QJsonArray() } },
            true));
        Fixture f(m_fakes.baseUrl(kNotion));
        f.connectStored();
        f.notion.setDatabaseID(QStringLiteral("db-1"));
        f.host.show();
        QTRY_VERIFY(paths(m_fakes).contains(QStringLiteral("GET /v1/databases/db-1")));
        QTRY_VERIFY(!f.notion.isFetchingProperties());
        QVERIFY(f.waitIdle());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.notion.propertiesError());
        QVERIFY(!f.card->findChild<QWidget*>(QStringLiteral("NotionLoadingProperties")));
        QCOMPARE(f.all<QLabel>(QStringLiteral("NotionMappingNoneFound")).size(), 3);
        QVERIFY(f.find(QStringLiteral("NotionLoadProperties")));
    }

    void pendingTodosFollowTheList()
    {
        QVERIFY(m_fakes.setState(kNotion,
            QJsonObject { { "pages",
                QJsonArray { page("page-1", QStringLiteral("Plan the week"), false),
                    page("page-2", QStringLiteral("File the taxes"), false),
                    page("page-3", QStringLiteral("Old"), true) } } },
            true));
        Fixture f(m_fakes.baseUrl(kNotion));
        f.connectStored();
        settings::notionDoneProperty.write(f.defaults, QStringLiteral("Done"));
        settings::notionDateProperty.write(f.defaults, QStringLiteral("Due"));
        f.notion.setDatabaseID(QStringLiteral("db-1"));
        f.host.show();
        QTRY_COMPARE(f.notion.todos().size(), 2);
        QVERIFY(f.waitIdle());
        QTRY_COMPARE(f.find<QLabel>(QStringLiteral("NotionPendingCount"))->text(), QStringLiteral("2 pending todos"));
        QVERIFY(f.shownText().contains(QStringLiteral("Task completed → page marked done")));
        f.save(QStringLiteral("notion-card-database-chosen.png"));
        QScrollBar* bar = f.card->findChild<QScrollArea*>()->verticalScrollBar();
        bar->setValue(bar->maximum());
        f.save(QStringLiteral("notion-card-database-chosen-end.png"));

        // Reload after the open pages are done in Notion.
        QVERIFY(m_fakes.setState(kNotion,
            QJsonObject { { "pages", QJsonArray { page("page-1", QStringLiteral("Plan the week"), true) } } }, true));
        const qsizetype sent = m_fakes.requests(kNotion).size();
        QCOMPARE(f.find(QStringLiteral("NotionRefreshTodos"))->toolTip(), QStringLiteral("Refresh todos"));
        click(f.find(QStringLiteral("NotionRefreshTodos")));
        QTRY_COMPARE(f.find<QLabel>(QStringLiteral("NotionPendingCount"))->text(), QStringLiteral("No pending todos"));
        QVERIFY(f.waitIdle());
        QCOMPARE(paths(m_fakes, sent), QStringList { QStringLiteral("POST /v1/databases/db-1/query") });
        f.save(QStringLiteral("notion-card-no-pending.png"));
    }

    void disconnectRecordsThenForgets()
    {
        Fixture f(m_fakes.baseUrl(kNotion));
        f.connectStored();
        f.notion.setDatabaseID(QStringLiteral("db-1"));
        f.host.show();
        QTRY_VERIFY(mappingMenu(f, QStringLiteral("NotionMappingTitle")));
        QVERIFY(f.waitIdle());
        click(f.find(QStringLiteral("NotionDisconnectButton")));
        QCOMPARE(f.events.size(), 1);
        QCOMPARE(f.events.last().first, QStringLiteral("integration_disconnected"));
        QCOMPARE(f.events.last().second.value(QStringLiteral("type")), QStringLiteral("notion"));
        QVERIFY(f.tokenStoredAtEvent.last());
        QVERIFY(!f.tokenStored());
        QVERIFY(!f.notion.isConnected());
        QVERIFY(settings::notionDatabaseID.read(f.defaults).isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.sections(), QStringList { QStringLiteral("TokenForm@1") });
        QVERIFY(f.card->stagedToken().isEmpty());
        QVERIFY(!f.find(QStringLiteral("NotionConnectButton"))->isEnabled());
    }

    void headerCloses()
    {
        Fixture f(m_fakes.baseUrl(kNotion));
        f.host.show();
        click(f.find(QStringLiteral("CardBackButton")));
        QVERIFY(f.closed);
    }

    void pictures()
    {
        Fixture f(m_fakes.baseUrl(kNotion));
        f.card->setStagedToken(QStringLiteral("token-without-prefix"));
        f.save(QStringLiteral("notion-card-token-form.png"));
    }
};

QTEST_MAIN(TestNotionCard)
#include "tst_notioncard.moc"
