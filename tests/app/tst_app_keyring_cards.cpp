// The service cards and calendar providers after a restart, in the real app
// on a private X server (Xvfb, openbox, trayer), opened from outside as a
// user opens them: the drawer from the tray icon, the settings panel with
// Ctrl+comma, the integrations overview from its list, each card from its
// row there.
//
// Asana, Todoist and Trello were connected in an earlier run, each with a
// filter chosen, and the app quit: their tokens are
// in a real keyring (gnome-keyring, from the ctest launcher), the names,
// filters and the fakes' addresses in the settings file, written here as
// that run leaves them. After the start, each card opened lists its items
// with no click on Refresh, and its fake logged the list request after the
// card opened: with the app on the keyring itself, and with the app on a bus
// of its own where the Secret Service's name belongs to a stand-in that
// passes each call on to that keyring and holds the answers to the card's
// reading back for 3 s. With a keyring that never answers, no service card
// and no calendar provider says it is connected.
//
// What a card shows is read from the app's debug lines (the integration and
// calendar views say it); a picture of each card lands in
// artifacts/keyring-<case>-<card>.png.

#include "platform/KeychainStore.h"
#include "support/AppHome.h"
#include "support/DesktopDriver.h"
#include "support/FakeServices.h"
#include "support/Processes.h"
#include "support/SilentSecretService.h"
#include "support/TestSupport.h"
#include "support/X11Desktop.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

constexpr int kScreenWidth = 1280;
// As the walk's: the drawer (0.55 of the work area) shows whole cards.
constexpr int kScreenHeight = 1400;
constexpr int kTrayHeight = 26;
constexpr int kStepWait = 30000; // a loaded two-core machine
// How long the slow keyring takes to answer a card's reading.
constexpr int kSlowKeyringMs = 3000;

using D = DesktopDriver;

// The calendar providers whose sign-in is in the keyring, as their rows name them.
const QStringList kAccountProviders { QStringLiteral("Google Calendar"), QStringLiteral("Outlook Calendar"),
    QStringLiteral("Calendly") };

// Where each card's row lies on the integrations overview, from the drawer's
// top left.
enum class Row { calendarSync, codeReview, jira, asana, trello, todoist, notion };
QPoint rowPoint(Row row)
{
    switch (row) {
    case Row::calendarSync:
        return { 201, 96 };
    case Row::codeReview:
        return { 201, 149 };
    case Row::jira:
        return { 201, 189 };
    case Row::asana:
        return { 201, 229 };
    case Row::trello:
        return { 201, 268 };
    case Row::todoist:
        return { 201, 308 };
    case Row::notion:
        return { 201, 440 };
    }
    return {};
}

QJsonObject text(const QString& value) { return AppHome::typed("string", value); }

QJsonObject textList(const QStringList& texts)
{
    QJsonArray list;
    for (const QString& t : texts)
        list.append(text(t));
    return AppHome::typed("array", list);
}

// A stored account list, as the calendar providers keep it.
QJsonObject accounts(const char* id, const char* email)
{
    const QJsonArray list { QJsonObject {
        { QStringLiteral("id"), QLatin1String(id) }, { QStringLiteral("email"), QLatin1String(email) } } };
    return AppHome::typed("data", QString::fromLatin1(QJsonDocument(list).toJson(QJsonDocument::Compact).toBase64()));
}

// A service connected in the earlier run.
struct Service {
    const char* fake;
    const char* view;
    Row row;
    const char* baseSetting;
    // The keyring items (account, secret) and the settings the connect and
    // the filter left.
    QList<QPair<const char*, const char*>> secrets;
    QJsonObject settings;
    // The fake's items, of which the filter shows `listed`.
    QJsonObject state;
    int listed;
    // The list request, and what its query names when it carries the filter.
    QString listPath;
    QPair<QString, QString> listQuery;
};

QJsonObject asanaTask(const char* gid, const char* name)
{
    return { { QStringLiteral("gid"), QLatin1String(gid) }, { QStringLiteral("resource_type"), QStringLiteral("task") },
        { QStringLiteral("name"), QLatin1String(name) }, { QStringLiteral("notes"), QString() },
        { QStringLiteral("due_on"), QJsonValue::Null }, { QStringLiteral("memberships"), QJsonArray() } };
}

// A project and an open task as Todoist's API v1 sends them.
QJsonObject todoistProject(const char* id, const char* name, bool inbox)
{
    return { { QStringLiteral("id"), QLatin1String(id) }, { QStringLiteral("name"), QLatin1String(name) },
        { QStringLiteral("color"), QStringLiteral("grey") }, { QStringLiteral("inbox_project"), inbox },
        { QStringLiteral("child_order"), inbox ? 0 : 1 }, { QStringLiteral("is_archived"), false },
        { QStringLiteral("is_deleted"), false }, { QStringLiteral("is_favorite"), false },
        { QStringLiteral("is_shared"), false }, { QStringLiteral("view_style"), QStringLiteral("list") } };
}

QJsonObject todoistTask(const char* id, const char* project, const char* content)
{
    return { { QStringLiteral("id"), QLatin1String(id) },
        { QStringLiteral("user_id"), QStringLiteral("6Ada0000000000u1") },
        { QStringLiteral("project_id"), QLatin1String(project) }, { QStringLiteral("content"), QLatin1String(content) },
        { QStringLiteral("description"), QString() }, { QStringLiteral("checked"), false },
        { QStringLiteral("is_deleted"), false }, { QStringLiteral("priority"), 1 },
        { QStringLiteral("labels"), QJsonArray() }, { QStringLiteral("child_order"), 1 },
        { QStringLiteral("due"), QJsonValue::Null } };
}

QJsonObject trelloCard(const char* id, const char* board, const char* name)
{
    return { { QStringLiteral("id"), QLatin1String(id) }, { QStringLiteral("name"), QLatin1String(name) },
        { QStringLiteral("idBoard"), QLatin1String(board) }, { QStringLiteral("due"), QJsonValue::Null },
        { QStringLiteral("desc"), QString() }, { QStringLiteral("closed"), false } };
}

QJsonObject named(const char* idKey, const char* id, const char* name, QJsonObject more = {})
{
    more.insert(QLatin1String(idKey), QLatin1String(id));
    more.insert(QStringLiteral("name"), QLatin1String(name));
    return more;
}

const QList<Service>& services()
{
    static const QList<Service> list {
        { "asana", "AsanaCardView", Row::asana, "serviceBaseUrl_asana",
            { { keychain_account::asanaPat, "asana-token" } },
            { { QStringLiteral("asana_display_name"), text(QStringLiteral("Ada Lovelace")) },
                // The second workspace, chosen in the picker.
                { QStringLiteral("asana_selected_workspace"), text(QStringLiteral("2002")) } },
            { { QStringLiteral("workspaces"),
                  QJsonArray { named("gid", "2001", "Engines", { { QStringLiteral("resource_type"), "workspace" } }),
                      named("gid", "2002", "Looms", { { QStringLiteral("resource_type"), "workspace" } }) } },
                { QStringLiteral("tasks"),
                    QJsonArray { asanaTask("3001", "Thread the loom"), asanaTask("3002", "Punch the cards") } } },
            2, QStringLiteral("/api/1.0/tasks"), { QStringLiteral("workspace"), QStringLiteral("2002") } },
        // The filter was chosen before Todoist's API v1: it names Work by the
        // id of the API Todoist retired, which the card maps to v1's.
        { "todoist", "TodoistCardView", Row::todoist, "serviceBaseUrl_todoist",
            { { keychain_account::todoistApiToken, "todoist-token" } },
            { { QStringLiteral("todoist_display_name"), text(QStringLiteral("Ada Lovelace")) },
                { QStringLiteral("todoist_selected_projects"), textList({ QStringLiteral("2002") }) } },
            { { QStringLiteral("projects"),
                  QJsonArray { todoistProject("6Inbox0000000001", "Inbox", true),
                      todoistProject("6Work00000000002", "Work", false) } },
                { QStringLiteral("tasks"),
                    QJsonArray { todoistTask("6Oil000000000001", "6Inbox0000000001", "Buy oil"),
                        todoistTask("6Talk00000000002", "6Work00000000002", "Draft the talk"),
                        todoistTask("6Hall00000000003", "6Work00000000002", "Book the hall") } },
                { QStringLiteral("idMappings"),
                    QJsonObject { { QStringLiteral("projects"),
                        QJsonArray { QJsonObject { { QStringLiteral("old_id"), QStringLiteral("2002") },
                            { QStringLiteral("new_id"), QStringLiteral("6Work00000000002") } } } } } } },
            2, QStringLiteral("/api/v1/tasks"), {} },
        { "trello", "TrelloCardView", Row::trello, "serviceBaseUrl_trello",
            { { keychain_account::trelloApiKey, "trello-key" }, { keychain_account::trelloToken, "trello-token" } },
            { { QStringLiteral("trello_display_name"), text(QStringLiteral("Ada Lovelace")) },
                { QStringLiteral("trello_selected_boards"), textList({ QStringLiteral("b1") }) } },
            { { QStringLiteral("boards"),
                  QJsonArray { named("id", "b1", "Engine", { { QStringLiteral("closed"), false } }),
                      named("id", "b2", "Loom", { { QStringLiteral("closed"), false } }) } },
                { QStringLiteral("cards"),
                    QJsonArray { trelloCard("c1", "b1", "Oil the gears"), trelloCard("c2", "b2", "Warp the threads"),
                        trelloCard("c3", "b2", "Weave a sample") } } },
            1, QStringLiteral("/1/members/me/cards"), {} },
    };
    return list;
}

// A session bus of the test's own, for an app whose keyring is a stand-in.
class PrivateBus {
public:
    ~PrivateBus() { stopProcess(m_daemon); }
    // Empty once it runs, else why not.
    QString start()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"), { "--session", "--nofork", "--print-address=1" });
        if (!m_daemon.waitForStarted(10000))
            return m_daemon.errorString();
        QByteArray said;
        const bool up = D::eventually(
            [&] {
                said += m_daemon.readAllStandardOutput();
                return said.contains('\n') || m_daemon.state() == QProcess::NotRunning;
            },
            kStepWait);
        m_address = QString::fromLatin1(said.trimmed());
        return up && !m_address.isEmpty() ? QString() : QStringLiteral("dbus-daemon said no address");
    }
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

// The lines of `output` from `from` on.
QStringList linesFrom(const QString& output, qsizetype from)
{
    return output.mid(from).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool green(const QColor& color)
{
    return color.isValid() && color.green() > color.red() + 60 && color.green() > color.blue() + 40;
}

} // namespace

class AppKeyringCardsTest : public QObject {
    Q_OBJECT

    X11Desktop m_desktop;
    DesktopDriver m_driver { m_desktop, kScreenWidth, kStepWait };
    FakeServices m_fakes;
    QProcess m_app;
    QString m_output;
    QRect m_drawer;
    QImage m_overview;

    void readOutput() { m_output += QString::fromUtf8(m_app.readAll()); }
    // Whether `view` said `what` (a pattern) since `from`, in a line of its own.
    bool said(qsizetype from, const QString& view, const QString& what)
    {
        readOutput();
        const QRegularExpression re(QStringLiteral("(?:^|: )\\[%1\\] %2$").arg(QRegularExpression::escape(view), what));
        for (const QString& line : linesFrom(m_output, from))
            if (re.match(line).hasMatch())
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        for (const char* tool : { "Xvfb", "openbox", "trayer", "xdotool", "xwininfo", "dbus-daemon" }) {
            if (!haveTool(tool)) {
                if (qEnvironmentVariable("CI") == QLatin1String("true"))
                    QFAIL(qPrintable(QStringLiteral("required tool missing in CI: %1").arg(QLatin1String(tool))));
                QSKIP(qPrintable(QStringLiteral("tool not installed: %1").arg(QLatin1String(tool))));
            }
        }
        if (qEnvironmentVariable("QUORENT_KEYRING_SESSION") != QLatin1String("1"))
            QSKIP("run through its ctest launcher, which makes a session bus with a keyring");
        QDir artifacts(QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts"));
        for (const QString& name :
            artifacts.entryList({ QStringLiteral("keyring-*.png"), QStringLiteral("keyring-*.log") }, QDir::Files))
            artifacts.remove(name);
        QUORENT_START_FAKES(m_fakes, { "asana", "todoist", "trello" });
        // The tokens the earlier run's connect stored.
        SecretServiceKeychainBackend keyring(30000);
        for (const Service& s : services())
            for (const auto& [account, secret] : s.secrets)
                QVERIFY2(
                    keyring.write(QLatin1String(KeychainStore::service), QLatin1String(account), secret).ok(), account);
    }

    void cleanup()
    {
        stopProcess(m_app);
        m_desktop.stop();
        // What the app said, whole, beside the pictures.
        readOutput();
        QString name = QLatin1String(QTest::currentTestFunction());
        if (const char* row = QTest::currentDataTag())
            name += QLatin1Char('-') + QString::fromLatin1(row).replace(QLatin1Char(' '), QLatin1Char('-'));
        QFile log(QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/keyring-%1.log").arg(name));
        if (log.open(QIODevice::WriteOnly))
            log.write(m_output.toUtf8());
        m_output.clear();
    }

    void listsAppearAfterRestart_data()
    {
        QTest::addColumn<bool>("slow");
        QTest::newRow("prompt keyring") << false;
        QTest::newRow("slow keyring") << true;
    }

    void listsAppearAfterRestart()
    {
        QFETCH(bool, slow);
        const QString name = slow ? QStringLiteral("slow") : QStringLiteral("prompt");
        QJsonObject values;
        for (const Service& s : services()) {
            QVERIFY(m_fakes.reset(QLatin1String(s.fake)));
            QVERIFY(m_fakes.setState(QLatin1String(s.fake), s.state, true));
            values.insert(QLatin1String(s.baseSetting), text(m_fakes.baseUrl(QLatin1String(s.fake)).toString()));
            for (auto it = s.settings.begin(); it != s.settings.end(); ++it)
                values.insert(it.key(), it.value());
        }
        AppHome home(values);
        QVERIFY(home.isValid());

        // The slow keyring: a stand-in on a bus of the app's own that passes
        // each call on to the real keyring.
        PrivateBus bus;
        std::unique_ptr<SilentSecretService> keyring;
        if (slow) {
            const QString problem = bus.start();
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            keyring = std::make_unique<SilentSecretService>();
            keyring->busAddress = bus.address();
            keyring->forwardTo = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
            keyring->start();
            QTRY_VERIFY(keyring->ready.loadAcquire() != 0);
            QCOMPARE(keyring->ready.loadAcquire(), 1);
        }
        // The app ends before its home, bus and keyring go.
        const auto stopApp = qScopeGuard([this] { stopProcess(m_app); });
        launch(home, slow ? bus.address() : QString());
        if (QTest::currentTestFailed())
            return;

        for (const Service& s : services()) {
            const QString fake = QLatin1String(s.fake);
            const QString view = QLatin1String(s.view);
            const auto listRequests = [&] {
                QJsonArray found;
                for (const QJsonValue& r : m_fakes.requests(fake))
                    if (r.toObject().value(QStringLiteral("path")).toString() == s.listPath)
                        found.append(r);
                return found;
            };
            QVERIFY2(listRequests().isEmpty(), qPrintable(fake + QStringLiteral(" was asked for its list before")));
            if (keyring)
                keyring->answerLate(kSlowKeyringMs);
            const qsizetype from = m_output.size();
            const qint64 callsBefore = keyring ? keyring->received().size() : 0;
            QElapsedTimer sinceOpening;
            sinceOpening.start();
            openCard(s.row);
            if (QTest::currentTestFailed())
                return;
            if (keyring) {
                // The card asks the keyring as it opens, and waits.
                QVERIFY2(
                    D::eventually(
                        [&] { return said(from, view, QStringLiteral("shows: waiting for the keyring")); }, kStepWait),
                    qPrintable(m_output.mid(from)));
                QVERIFY(keyring->received().size() > callsBefore);
                QVERIFY2(listRequests().isEmpty(), qPrintable(fake));
            }
            // Its list, with no click on Refresh: the request reached the fake
            // and the card lists what the filter shows.
            QVERIFY2(D::eventually([&] { return !listRequests().isEmpty(); }, kStepWait),
                qPrintable(fake + QStringLiteral(" was not asked for its list; the app said:\n") + m_output.mid(from)));
            if (keyring)
                QVERIFY2(sinceOpening.elapsed() >= kSlowKeyringMs,
                    qPrintable(QStringLiteral("%1 listed %2 ms after opening").arg(fake).arg(sinceOpening.elapsed())));
            if (!s.listQuery.first.isEmpty())
                QCOMPARE(listRequests()
                             .last()
                             .toObject()
                             .value(QStringLiteral("query"))
                             .toObject()
                             .value(s.listQuery.first)
                             .toString(),
                    s.listQuery.second);
            QVERIFY2(
                D::eventually(
                    [&] { return said(from, view, QStringLiteral("lists %1 item\\(s\\)").arg(s.listed)); }, kStepWait),
                qPrintable(m_output.mid(from)));
            D::saveShot(m_driver.grabSettled(), QStringLiteral("keyring-%1-%2").arg(name, fake));
            closeCard(view);
            if (QTest::currentTestFailed())
                return;
        }
        QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
        quit();
    }

    void nothingSaysConnectedWhileTheKeyringIsSilent()
    {
        PrivateBus bus;
        const QString problem = bus.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        SilentSecretService keyring;
        keyring.busAddress = bus.address();
        keyring.start();
        QTRY_VERIFY(keyring.ready.loadAcquire() != 0);
        QCOMPARE(keyring.ready.loadAcquire(), 1);

        // Every service and calendar account connected in the earlier run;
        // their services on a closed local port.
        const QString closed = QStringLiteral("http://127.0.0.1:9");
        QJsonObject values { { QStringLiteral("github_name"), text(QStringLiteral("ada")) },
            { QStringLiteral("gitlab_domain"), text(QStringLiteral("gitlab.example.org")) },
            { QStringLiteral("gitlab_display_name"), text(QStringLiteral("ada")) },
            { QStringLiteral("jira_domain"), text(QStringLiteral("example.atlassian.net")) },
            { QStringLiteral("jira_email"), text(QStringLiteral("ada@example.org")) },
            { QStringLiteral("jira_display_name"), text(QStringLiteral("Ada Lovelace")) },
            { QStringLiteral("notionDatabaseID"), text(QStringLiteral("0123456789abcdef")) },
            { QStringLiteral("google_accounts"), accounts("g1", "ada@example.org") },
            { QStringLiteral("outlook_accounts"), accounts("m1", "grace@example.org") },
            { QStringLiteral("calendly_user_uri"), text(QStringLiteral("https://api.calendly.com/users/AAAA")) },
            { QStringLiteral("calendly_user_email"), text(QStringLiteral("ada@example.org")) } };
        for (const char* base :
            { "serviceBaseUrl_googleOAuth", "serviceBaseUrl_googleCalendar", "serviceBaseUrl_microsoftLogin",
                "serviceBaseUrl_microsoftGraph", "serviceBaseUrl_calendly", "serviceBaseUrl_github",
                "serviceBaseUrl_gitlabPublic", "serviceBaseUrl_jiraSite", "serviceBaseUrl_notion" })
            values.insert(QLatin1String(base), text(closed));
        for (const Service& s : services()) {
            values.insert(QLatin1String(s.baseSetting), text(closed));
            for (auto it = s.settings.begin(); it != s.settings.end(); ++it)
                values.insert(it.key(), it.value());
        }
        AppHome home(values);
        QVERIFY(home.isValid());
        const auto stopApp = qScopeGuard([this] { stopProcess(m_app); });
        launch(home, bus.address());
        if (QTest::currentTestFailed())
            return;

        // The calendar sync page: each provider with an account waits, or
        // says the keyring failed once it has been given up on (25 s).
        qsizetype from = m_output.size();
        openCard(Row::calendarSync);
        if (QTest::currentTestFailed())
            return;
        for (const QString& provider : kAccountProviders)
            QVERIFY2(D::eventually([&] { return providerRowSaid(from, provider); }, kStepWait),
                qPrintable(provider + QStringLiteral(":\n") + m_output.mid(from)));
        const QImage calendars = m_driver.grabSettled();
        D::saveShot(calendars, QStringLiteral("keyring-silent-calendars"));
        // Each account sheet, from its provider's Manage button.
        for (const auto& [sheet, manage] :
            { std::pair { "GoogleAuthCard", QPoint(356, 95) }, std::pair { "OutlookAuthCard", QPoint(356, 361) } }) {
            const QString view = QLatin1String(sheet);
            from = m_output.size();
            QVERIFY(m_driver.click(m_drawer.topLeft() + manage));
            QVERIFY2(D::eventually(
                         [&] {
                             return said(
                                 from, view, QStringLiteral("shows: (waiting for the keyring|a keyring failure)"));
                         },
                         kStepWait),
                qPrintable(view + QStringLiteral(":\n") + m_output.mid(from)));
            D::saveShot(m_driver.grabSettled(), QStringLiteral("keyring-silent-") + view);
            closeCard(view, calendars);
            if (QTest::currentTestFailed())
                return;
        }
        closeCard(QStringLiteral("CalendarSyncView"));
        if (QTest::currentTestFailed())
            return;

        // Each service card waits too.
        const QList<QPair<Row, QString>> cards { { Row::codeReview, QStringLiteral("CodeReviewCardView GitHub") },
            { Row::jira, QStringLiteral("JiraCardView") }, { Row::asana, QStringLiteral("AsanaCardView") },
            { Row::trello, QStringLiteral("TrelloCardView") }, { Row::todoist, QStringLiteral("TodoistCardView") },
            { Row::notion, QStringLiteral("NotionCardView") } };
        for (const auto& [row, view] : cards) {
            from = m_output.size();
            openCard(row);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(D::eventually(
                         [&] { return said(from, view, QStringLiteral("shows: waiting for the keyring")); }, kStepWait),
                qPrintable(view + QStringLiteral(":\n") + m_output.mid(from)));
            D::saveShot(
                m_driver.grabSettled(), QStringLiteral("keyring-silent-") + view.section(QLatin1Char(' '), 0, 0));
            closeCard(view);
            if (QTest::currentTestFailed())
                return;
        }

        // Nothing said otherwise at any time: no card or sheet connected, no
        // provider's dot green.
        readOutput();
        QVERIFY(keyring.calls.loadAcquire() > 0);
        const QRegularExpression outlookAccounts(QStringLiteral("\\[OutlookAuthCard\\] shows: [1-9]\\d* connected"));
        for (const QString& line : linesFrom(m_output, 0)) {
            QVERIFY2(!line.contains(QLatin1String("] shows: connected")) && !outlookAccounts.match(line).hasMatch(),
                qPrintable(line));
            const QRegularExpressionMatch row = providerRow().match(line);
            if (row.hasMatch() && kAccountProviders.contains(row.captured(1))) {
                QVERIFY2(rowWaitsOrFailed(row), qPrintable(line));
                // A waiting account keeps its own button, never an offer to connect.
                if (row.captured(2) == QStringLiteral("Waiting for the keyring…"))
                    QVERIFY2(row.captured(4) != QStringLiteral("Connect"), qPrintable(line));
            }
        }
        quit();
    }

private:
    // A calendar provider's row: its name, status, dot and button.
    static QRegularExpression providerRow()
    {
        return QRegularExpression(QStringLiteral(
            "(?:^|: )\\[CalendarProviderRow\\] ([^:]+): \"(.*)\", dot (#[0-9a-f]{6}), button \"([^\"]*)\""));
    }
    // The row waits for the keyring (an orange dot), or its dot is red
    // after the keyring failed.
    static bool rowWaitsOrFailed(const QRegularExpressionMatch& row)
    {
        const QColor dot(row.captured(3));
        const bool red = dot.red() > dot.green() + 60 && dot.red() > dot.blue() + 60;
        return !green(dot) && (row.captured(2) == QStringLiteral("Waiting for the keyring…") || red);
    }
    // Whether `provider`'s row was drawn so since `from`.
    bool providerRowSaid(qsizetype from, const QString& provider)
    {
        readOutput();
        for (const QString& line : linesFrom(m_output, from)) {
            const QRegularExpressionMatch row = providerRow().match(line);
            if (row.hasMatch() && row.captured(1) == provider && rowWaitsOrFailed(row))
                return true;
        }
        return false;
    }

    // The app started on this desktop (on the session bus `busAddress`,
    // else the launcher's), its drawer opened from the tray icon, the
    // settings panel beside it and the integrations overview from its list.
    void launch(const AppHome& home, const QString& busAddress)
    {
        m_desktop.start(QSize(kScreenWidth, kScreenHeight), kStepWait);
        if (QTest::currentTestFailed())
            return;
        m_desktop.startBottomTray(kTrayHeight, kStepWait);
        if (QTest::currentTestFailed())
            return;
        QProcessEnvironment env = home.environment(m_desktop.environment());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Each line with its time, for the log beside the pictures.
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time process} %{category}: %{message}"));
        // The texts the lines carry, in English.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.remove(QStringLiteral("LANGUAGE"));
        if (!busAddress.isEmpty())
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        m_app.setProcessEnvironment(env);
        m_app.setProcessChannelMode(QProcess::MergedChannels);
        m_app.start(QStringLiteral(QUORENT_BINARY), {});
        QVERIFY2(m_app.waitForStarted(10000), qPrintable(m_app.errorString()));

        std::optional<QRect> tray;
        QVERIFY(D::eventually([&] { return (tray = m_driver.trayerFrame()).has_value(); }, kStepWait));
        // The panel grows as it takes the icon in, before the icon is drawn
        // there: a click meanwhile falls on the panel.
        QVERIFY2(D::eventually(
                     [&] {
                         readOutput();
                         return m_output.contains(QLatin1String("[Tray] icon settled"));
                     },
                     kStepWait),
            qPrintable(m_output));
        QVERIFY(m_driver.click(tray->center()));
        QVERIFY(m_desktop.run(QStringLiteral("xdotool"), { "mousemove", "900", "400" }));
        QVERIFY2(D::eventually(
                     [&] {
                         m_drawer = m_driver.drawerFrame();
                         return m_drawer.x() == kScreenWidth - 720 && m_drawer.height() > 600;
                     },
                     kStepWait),
            "the drawer did not open");
        QVERIFY(m_driver.press(QStringLiteral("ctrl+comma"), [&] { return m_driver.panelShown(m_drawer); }));
        // The list's last rows, then the integrations overview.
        const QPoint listPoint = m_drawer.topLeft() + QPoint(201, 400);
        QVERIFY(m_driver.wheel(listPoint, 5, 20));
        const QImage list = m_driver.grabSettled();
        QVERIFY(m_driver.click(m_drawer.topLeft() + QPoint(201, 408)));
        QVERIFY2(D::eventually(
                     [&] { return D::differingPixels(list, m_overview = m_driver.grabSettled(), panelArea()) > 2000; },
                     kStepWait),
            "the integrations overview did not open");
        D::saveShot(m_overview, QStringLiteral("keyring-overview"));
    }

    QRect panelArea() const { return QRect(m_drawer.x(), 60, m_drawer.width() - 720, m_drawer.height() - 80); }

    void openCard(Row row) { QVERIFY(m_driver.click(m_drawer.topLeft() + rowPoint(row))); }

    // Back to the overview with the card's back button; a sheet's, further
    // right, to the page `under` it.
    void closeCard(const QString& view, QImage under = {})
    {
        const QRect backArea
            = under.isNull() ? QRect(m_drawer.x() + 4, 26, 60, 44) : QRect(m_drawer.x() + 30, 10, 124, 30);
        if (under.isNull())
            under = m_overview;
        const QImage card = m_driver.grabSettled();
        const std::optional<QPoint> back = D::backChevron(card, backArea);
        QVERIFY2(back.has_value(), qPrintable(view));
        QVERIFY(m_driver.click(*back));
        QImage now;
        const bool closed = D::eventually(
            [&] { return D::differingPixels(under, now = m_driver.grabSettled(), panelArea()) < 2000; }, kStepWait);
        if (!closed)
            D::saveShot(now, QStringLiteral("keyring-%1-not-closed").arg(view.section(QLatin1Char(' '), 0, 0)));
        QVERIFY2(closed,
            qPrintable(
                QStringLiteral("%1 did not close from a click at %2, %3").arg(view).arg(back->x()).arg(back->y())));
    }

    void quit()
    {
        m_app.terminate();
        QVERIFY2(m_app.waitForFinished(15000), "quorent did not exit after SIGTERM");
        readOutput();
        QCOMPARE(m_app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(m_app.exitCode() == 0, qPrintable(m_output));
    }

    QTemporaryDir m_runtime; // private, as a session's runtime folder is
};

QTEST_GUILESS_MAIN(AppKeyringCardsTest)
#include "tst_app_keyring_cards.moc"
