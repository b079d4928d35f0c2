// Every integration card (Asana, Jira, GitHub, GitLab, Notion's databases,
// Todoist, Trello) and the Slack channel and Discord server pickers with 10
// and 10,000 items held by their fakes, which serve them in the pages each
// service documents:
// a refresh (the click on the card's refresh button) to the card painted,
// against a bare fetch of the same list, its parse and a QListView of its
// titles painted, in the same run; and the resident memory once the card
// shows 10 items, then after each of ten refreshes with 10,000.
// Goals: refresh to painted <= 2x the bare path with 10,000 items; memory
// <= 30 MiB over the 10-item card and not growing over the refreshes.
// Needs Node and the fakes' packages (npm ci in tests/fakes).
#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "chat/views/DiscordCardView.h"
#include "chat/views/SlackCardView.h"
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
#include "support/FakeServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kReps = 5;
// Refreshes with 10,000 items whose memory is read (--refreshes N).
int kRefreshes = 10;
const QString kTodoistToken = QStringLiteral("todoist-token");
const QString kTrelloKey = QStringLiteral("trello-key");
const QString kTrelloToken = QStringLiteral("trello-token");
const QString kSlackToken = QStringLiteral("xoxc-fake-token");
const QString kSlackCookie = QStringLiteral("xoxd-fake-cookie");
const QString kAsanaToken = QStringLiteral("asana-token");
const QString kJiraEmail = QStringLiteral("ada@example.com");
const QString kJiraToken = QStringLiteral("jira-api-token");
const QString kGitHubToken = QStringLiteral("ghp_faketoken");
const QString kGitLabToken = QStringLiteral("glpat-fake");
const QString kNotionToken = QStringLiteral("secret_notiontoken");
const QString kDiscordToken = QStringLiteral("discord-user-token");
const QString kGitHubAuthored = QStringLiteral("is:pr is:open author:@me sort:updated-desc");
const QString kGitHubReviewing = QStringLiteral("is:pr is:open review-requested:@me sort:updated-desc");

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Laid out and painted once, old widgets gone.
void paint(QWidget& host)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    (void)host.grab();
}

// One request of the bare path: a GET, or a POST of `body`.
struct BareRequest {
    QNetworkRequest request;
    QByteArray body;
};

// A list of the fake's state that the fake makes from one item (its control
// "fill"; "{n}" in the item's texts becomes the item's number), so the bench
// holds no copy of 10,000 items itself.
struct Fill {
    QStringList path;
    QJsonObject item;
    int count = 0;
    int from = 0;
    bool append = false;
};

// One service: its fake's lists with n items (and a small rest of the state),
// the requests of the bare path (those the card sends for its list), how the
// bare path reads an answer's titles, and how many of n items the card keeps
// (the page it reads).
struct Service {
    QString name;
    QString fake;
    std::function<QList<Fill>(int n)> lists;
    std::function<QJsonObject(int n)> rest = [](int) { return QJsonObject(); };
    std::function<QList<BareRequest>(const QUrl& base)> requests;
    // For a list answered in pages: the request for the page after `answer`,
    // `read` items in, as the card asks for it; none after the last.
    std::function<std::optional<BareRequest>(const QUrl& base, const QJsonDocument& answer, qsizetype read)> nextPage;
    std::function<QStringList(const QJsonDocument& answer)> titles;
    std::function<int(int n)> shown = [](int n) { return n; };
};

QStringList namesOf(const QJsonArray& list, const QString& member)
{
    QStringList out;
    out.reserve(list.size());
    for (const QJsonValue& v : list)
        out << v.toObject().value(member).toString();
    return out;
}

QNetworkRequest bearer(const QUrl& url, const QString& token)
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return request;
}

QByteArray compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// Todoist's API v1 answers in pages of at most 200, by cursor; the card reads
// 1,000 at most.
Service todoist()
{
    Service s;
    s.name = s.fake = QStringLiteral("todoist");
    s.rest = [](int) {
        return QJsonObject { { "projects",
            QJsonArray { QJsonObject { { "id", "6Home0000000000p" }, { "name", "Home" }, { "color", "grey" },
                { "child_order", 1 }, { "is_archived", false }, { "is_deleted", false }, { "is_favorite", false },
                { "is_shared", false }, { "view_style", "list" } } } } };
    };
    s.lists = [](int n) {
        return QList<Fill> { { { "tasks" },
            QJsonObject { { "id", "6t{n:06}" }, { "user_id", "6Jf8VQXxpwv56VQ0" }, { "project_id", "6Home0000000000p" },
                { "content", "Task number {n} of the day" }, { "description", "" }, { "priority", 1 },
                { "checked", false }, { "is_deleted", false }, { "labels", QJsonArray() }, { "child_order", "{n:int}" },
                { "due", QJsonValue() } },
            n } };
    };
    const auto page = [](const QUrl& base, const QString& cursor) {
        QUrl url(base.toString() + QStringLiteral("/api/v1/tasks"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("limit"), QString::number(TodoistManager::pageSize));
        if (!cursor.isEmpty())
            query.addQueryItem(QStringLiteral("cursor"), cursor);
        url.setQuery(query);
        return BareRequest { bearer(url, kTodoistToken), {} };
    };
    s.requests = [page](const QUrl& base) { return QList<BareRequest> { page(base, QString()) }; };
    s.nextPage = [page](const QUrl& base, const QJsonDocument& answer, qsizetype read) -> std::optional<BareRequest> {
        const QString cursor = answer.object().value(QStringLiteral("next_cursor")).toString();
        if (cursor.isEmpty() || read >= TodoistManager::maxListed)
            return std::nullopt;
        return page(base, cursor);
    };
    s.titles = [](const QJsonDocument& answer) {
        return namesOf(answer.object().value(QStringLiteral("results")).toArray(), QStringLiteral("content"));
    };
    s.shown = [](int n) { return std::min(n, TodoistManager::maxListed); };
    return s;
}

Service trello()
{
    Service s;
    s.name = s.fake = QStringLiteral("trello");
    s.rest = [](int) {
        return QJsonObject { { "boards", QJsonArray { QJsonObject { { "id", "b1" }, { "name", "Engine" } } } } };
    };
    s.lists = [](int n) {
        return QList<Fill> { { { "cards" },
            QJsonObject { { "id", "c{n}" }, { "name", "Card number {n} of the board" }, { "idBoard", "b1" },
                { "due", QJsonValue() }, { "desc", "" }, { "closed", false } },
            n } };
    };
    s.requests = [](const QUrl& base) {
        return QList<BareRequest> { { QNetworkRequest(QUrl(base.toString()
                                          + QStringLiteral("/1/members/me/cards?key=%1&token=%2&fields=name,idBoard,"
                                                           "due,desc&filter=open")
                                                .arg(kTrelloKey, kTrelloToken))),
            {} } };
    };
    s.titles = [](const QJsonDocument& answer) { return namesOf(answer.array(), QStringLiteral("name")); };
    return s;
}

Service slack()
{
    Service s;
    s.name = s.fake = QStringLiteral("slack");
    s.lists = [](int n) {
        return QList<Fill> { { { "channels" },
            QJsonObject { { "id", "C{n:06}" }, { "name", "channel-{n:06}" }, { "is_channel", true },
                { "is_member", true }, { "is_archived", false } },
            n } };
    };
    s.requests = [](const QUrl& base) {
        QNetworkRequest request(QUrl(base.toString() + QStringLiteral("/api/conversations.list")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        request.setRawHeader("Cookie", "d=" + kSlackCookie.toUtf8());
        return QList<BareRequest> { { request,
            "token=" + kSlackToken.toUtf8()
                + "&types=public_channel%2Cprivate_channel&exclude_archived=true&limit=200" } };
    };
    s.titles = [](const QJsonDocument& answer) {
        return namesOf(answer.object().value(QStringLiteral("channels")).toArray(), QStringLiteral("name"));
    };
    return s;
}

Service asana()
{
    Service s;
    s.name = s.fake = QStringLiteral("asana");
    s.lists = [](int n) {
        return QList<Fill> { { { "tasks" },
            QJsonObject { { "gid", "3{n:06}" }, { "resource_type", "task" }, { "name", "Task number {n} of the day" },
                { "notes", "" }, { "due_on", QJsonValue() },
                { "memberships",
                    QJsonArray { QJsonObject { { "project",
                        QJsonObject {
                            { "gid", "4001" }, { "resource_type", "project" }, { "name", "Analytical" } } } } } } },
            n } };
    };
    s.requests = [](const QUrl& base) {
        QUrl url(base.toString() + QStringLiteral("/api/1.0/tasks"));
        url.setQuery(AsanaManager::tasksQuery(QStringLiteral("2001")));
        return QList<BareRequest> { { bearer(url, kAsanaToken), {} } };
    };
    s.titles = [](const QJsonDocument& answer) {
        return namesOf(answer.object().value(QStringLiteral("data")).toArray(), QStringLiteral("name"));
    };
    s.shown = [](int n) { return std::min(n, 50); };
    return s;
}

Service jira()
{
    Service s;
    s.name = s.fake = QStringLiteral("jira");
    s.lists = [](int n) {
        return QList<Fill> { { { "issues" },
            QJsonObject { { "id", "2{n:06}" }, { "key", "ENG-{n}" },
                { "fields",
                    QJsonObject { { "summary", "Issue number {n} of the mill" },
                        { "status",
                            QJsonObject {
                                { "name", "To Do" }, { "statusCategory", QJsonObject { { "name", "To Do" } } } } },
                        { "priority", QJsonObject { { "name", "Medium" } } },
                        { "issuetype", QJsonObject { { "name", "Task" } } } } } },
            n, 1 } };
    };
    s.requests = [](const QUrl& base) {
        QNetworkRequest request(QUrl(base.toString() + QString::fromLatin1(JiraManager::searchPath)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader(
            "Authorization", "Basic " + (kJiraEmail + QLatin1Char(':') + kJiraToken).toUtf8().toBase64());
        const QJsonObject body { { "jql", JiraManager::searchJql({}) }, { "maxResults", JiraManager::searchLimit },
            { "fields", QJsonArray { "summary", "status", "priority", "issuetype" } } };
        return QList<BareRequest> { { request, compact(body) } };
    };
    s.titles = [](const QJsonDocument& answer) {
        QStringList out;
        for (const QJsonValue& v : answer.object().value(QStringLiteral("issues")).toArray())
            out << v.toObject().value(QStringLiteral("fields")).toObject().value(QStringLiteral("summary")).toString();
        return out;
    };
    s.shown = [](int n) { return std::min(n, JiraManager::searchLimit); };
    return s;
}

// Half of the n pull requests are the user's, half wait for the user's review.
Service github()
{
    Service s;
    s.name = s.fake = QStringLiteral("github");
    s.lists = [](int n) {
        const auto pr = [](const QString& repo) {
            return QJsonObject { { "__typename", "PullRequest" }, { "number", "{n:int}" },
                { "title", "Pull request number {n} of the engine" },
                { "url", QStringLiteral("https://github.com/%1/pull/{n}").arg(repo) }, { "isDraft", false },
                { "repository", QJsonObject { { "nameWithOwner", repo } } }, { "reviewDecision", "REVIEW_REQUIRED" },
                { "reviews", QJsonObject { { "nodes", QJsonArray() } } } };
        };
        return QList<Fill> { { { "searches", kGitHubAuthored }, pr(QStringLiteral("ada/engine")), n / 2, 1 },
            { { "searches", kGitHubReviewing }, pr(QStringLiteral("charles/mill")), n - n / 2, n / 2 + 1 } };
    };
    s.requests = [](const QUrl& base) {
        QNetworkRequest request = bearer(QUrl(base.toString() + QStringLiteral("/graphql")), kGitHubToken);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        return QList<BareRequest> { { request,
            compact(QJsonObject { { "query", GitHubManager::graphQLDocument() } }) } };
    };
    s.titles = [](const QJsonDocument& answer) {
        const QJsonObject data = answer.object().value(QStringLiteral("data")).toObject();
        return namesOf(data.value(QStringLiteral("authored")).toObject().value(QStringLiteral("nodes")).toArray(),
                   QStringLiteral("title"))
            + namesOf(data.value(QStringLiteral("reviewing")).toObject().value(QStringLiteral("nodes")).toArray(),
                QStringLiteral("title"));
    };
    s.shown = [](int n) { return 2 * std::min(n / 2, 30); };
    return s;
}

// Half of the n merge requests are the user's, half wait for the user's review.
Service gitlab()
{
    Service s;
    s.name = s.fake = QStringLiteral("gitlab");
    s.lists = [](int n) {
        const QJsonObject ada { { "id", 1 }, { "username", "ada" }, { "name", "Ada Lovelace" } };
        const QJsonObject charles { { "id", 2 }, { "username", "charles" }, { "name", "Charles Babbage" } };
        const auto mr = [](const QJsonObject& author, const QJsonArray& reviewers) {
            return QJsonObject { { "id", "{n:int}" }, { "iid", "{n:int}" }, { "project_id", 7 },
                { "title", "Merge request number {n} of the mill" }, { "state", "opened" }, { "draft", false },
                { "web_url", "https://gitlab.example.com/ada/mill/-/merge_requests/{n}" },
                { "updated_at", "2026-12-14T10:00:00.000Z" },
                { "references", QJsonObject { { "full", "ada/mill!{n}" } } }, { "author", author },
                { "reviewers", reviewers } };
        };
        return QList<Fill> { { { "mergeRequests" }, mr(ada, {}), n / 2, 1 },
            { { "mergeRequests" }, mr(charles, { ada }), n - n / 2, n / 2 + 1, true } };
    };
    // Approvals of the requests a page shows (the card asks for some of them).
    s.rest = [](int n) {
        QJsonObject approvals;
        for (const int first : { 1, n / 2 + 1 })
            for (int iid = first; iid < first + std::min(n / 2, 30); ++iid)
                approvals.insert(QStringLiteral("7/%1").arg(iid),
                    QJsonObject { { "approved", false }, { "approvals_required", 1 }, { "approvals_left", 1 },
                        { "approved_by", QJsonArray() } });
        return QJsonObject { { "approvals", approvals } };
    };
    s.requests = [](const QUrl& base) {
        QList<BareRequest> out;
        for (const QUrlQuery& query : { GitLabManager::createdQuery(), GitLabManager::reviewingQuery("ada") }) {
            QUrl url(base.toString() + QStringLiteral("/api/v4/merge_requests"));
            url.setQuery(query);
            QNetworkRequest request(url);
            request.setRawHeader("PRIVATE-TOKEN", kGitLabToken.toUtf8());
            out.append({ request, {} });
        }
        return out;
    };
    s.titles = [](const QJsonDocument& answer) { return namesOf(answer.array(), QStringLiteral("title")); };
    s.shown = [](int n) { return 2 * std::min(n / 2, 30); };
    return s;
}

Service notion()
{
    Service s;
    s.name = s.fake = QStringLiteral("notion");
    s.rest = [](int) { return QJsonObject { { "pages", QJsonArray() } }; };
    s.lists = [](int n) {
        return QList<Fill> { { { "databases" },
            QJsonObject { { "object", "database" }, { "id", "00000000-0000-4000-8000-{n:012}" },
                { "created_time", "2026-01-01T00:00:00.000Z" }, { "last_edited_time", "2026-12-01T00:00:00.000Z" },
                { "title",
                    QJsonArray { QJsonObject { { "type", "text" },
                        { "text",
                            QJsonObject {
                                { "content", "Database number {n} of the workspace" }, { "link", QJsonValue() } } },
                        { "plain_text", "Database number {n} of the workspace" }, { "href", QJsonValue() } } } },
                { "description", QJsonArray() },
                { "properties",
                    QJsonObject { { "Name",
                        QJsonObject { { "id", "title" }, { "name", "Name" }, { "type", "title" },
                            { "title", QJsonObject() } } } } },
                { "parent", QJsonObject { { "type", "workspace" }, { "workspace", true } } },
                { "url", "https://www.notion.so/db{n}" }, { "public_url", QJsonValue() }, { "archived", false },
                { "is_inline", false }, { "icon", QJsonValue() }, { "cover", QJsonValue() } },
            n } };
    };
    s.requests = [](const QUrl& base) {
        QNetworkRequest request = bearer(QUrl(base.toString() + QStringLiteral("/v1/search")), kNotionToken);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader("Notion-Version", "2022-06-28");
        const QJsonObject body { { "filter", QJsonObject { { "value", "database" }, { "property", "object" } } },
            { "page_size", 100 } };
        return QList<BareRequest> { { request, compact(body) } };
    };
    s.titles = [](const QJsonDocument& answer) {
        QStringList out;
        for (const QJsonValue& v : answer.object().value(QStringLiteral("results")).toArray())
            out << v.toObject()
                       .value(QStringLiteral("title"))
                       .toArray()
                       .at(0)
                       .toObject()
                       .value(QStringLiteral("plain_text"))
                       .toString();
        return out;
    };
    s.shown = [](int n) { return std::min(n, 100); };
    return s;
}

// The server picker: Discord sends the servers in pages of 200.
Service discord()
{
    Service s;
    s.name = s.fake = QStringLiteral("discord");
    s.lists = [](int n) {
        return QList<Fill> { { { "guilds" },
            QJsonObject { { "id", "1{n:08}" }, { "name", "server-{n:06}" }, { "icon", QJsonValue() },
                { "banner", QJsonValue() }, { "owner", false }, { "permissions", "2147483647" },
                { "features", QJsonArray() } },
            n } };
    };
    s.requests = [](const QUrl& base) {
        QNetworkRequest request(QUrl(base.toString() + QStringLiteral("/api/v10/users/@me/guilds")));
        request.setRawHeader("Authorization", kDiscordToken.toUtf8());
        return QList<BareRequest> { { request, {} } };
    };
    s.titles = [](const QJsonDocument& answer) { return namesOf(answer.array(), QStringLiteral("name")); };
    s.shown = [](int n) { return std::min(n, 200); };
    return s;
}

// The bare path: fetch, parse, a QListView of the titles painted.
double bareOnce(const Service& service, const QUrl& base, QNetworkAccessManager& network, int n)
{
    const auto start = std::chrono::steady_clock::now();
    QList<QNetworkReply*> replies;
    for (const BareRequest& r : service.requests(base))
        replies << (r.body.isEmpty() ? network.get(r.request) : network.post(r.request, r.body));
    waitFor([&replies] {
        return std::all_of(replies.begin(), replies.end(), [](QNetworkReply* reply) { return reply->isFinished(); });
    });
    QStringList titles;
    for (QNetworkReply* reply : replies) {
        QJsonDocument answer = QJsonDocument::fromJson(reply->readAll());
        reply->deleteLater();
        titles += service.titles(answer);
        std::optional<BareRequest> next;
        while (service.nextPage && (next = service.nextPage(base, answer, titles.size()))) {
            QNetworkReply* more = network.get(next->request);
            waitFor([more] { return more->isFinished(); });
            answer = QJsonDocument::fromJson(more->readAll());
            more->deleteLater();
            titles += service.titles(answer);
        }
    }
    QStringListModel model(titles);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* view = new QListView(&host);
    view->setModel(&model);
    layout->addWidget(view);
    host.resize(500, 625);
    host.show();
    paint(host);
    const double ms = msSince(start);
    if (model.rowCount() != service.shown(n))
        std::fprintf(stderr, "%s: the bare path read %d items, not %d\n", qPrintable(service.name), model.rowCount(),
            service.shown(n));
    return ms;
}

// A connected card in a window; refresh() clicks its refresh button and
// returns once the new list is painted.
class Card {
public:
    virtual ~Card() = default;
    virtual double refresh(int n) = 0;
};

struct Home {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(9, 0)) };
    TaskManager store { defaults, clock };
    QWidget host;

    void place(QWidget* card)
    {
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(card);
        host.show();
    }
    double clickRefresh(const char* name, const std::function<bool()>& done)
    {
        paint(host);
        auto* button = host.findChild<QAbstractButton*>(QLatin1String(name));
        if (!button) {
            std::fprintf(stderr, "no %s on the card\n", name);
            return 0;
        }
        const auto start = std::chrono::steady_clock::now();
        button->click();
        waitFor(done);
        paint(host);
        return msSince(start);
    }
    // A click that sets the client busy (as its stateChanged tells), done
    // once it is idle again with `expected` items.
    template <typename Client>
    double refreshUntil(Client* client, const char* name, const std::function<bool()>& busy,
        const std::function<qsizetype()>& count, int expected)
    {
        bool asked = false;
        const auto connection = QObject::connect(client, &Client::stateChanged, [&] { asked |= busy(); });
        const double ms = clickRefresh(name, [&] { return asked && !busy() && count() == expected; });
        QObject::disconnect(connection);
        return ms;
    }
};

class TodoistCard : public Card, Home {
public:
    explicit TodoistCard(const QUrl& base)
    {
        settings::todoistBaseUrl.write(defaults, base.toString());
        keychain.saveString(QString::fromLatin1(KeychainStore::service),
            QString::fromLatin1(keychain_account::todoistApiToken), kTodoistToken);
        m_manager = std::make_unique<TodoistManager>(defaults, keychain);
        TodoistCardView::Dependencies d;
        d.todoist = m_manager.get();
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = AppTheme::named(QStringLiteral("Dark"));
        place(new TodoistCardView(d));
        waitFor([this] { return !m_manager->isFetchingTasks() && !m_manager->tasks().isEmpty(); });
    }
    double refresh(int n) override
    {
        bool asked = false;
        const auto connection = QObject::connect(
            m_manager.get(), &TodoistManager::stateChanged, [this, &asked] { asked |= m_manager->isFetchingTasks(); });
        const double ms = clickRefresh("TodoistRefreshButton",
            [&] { return asked && !m_manager->isFetchingTasks() && m_manager->tasks().size() == n; });
        QObject::disconnect(connection);
        return ms;
    }

private:
    std::unique_ptr<TodoistManager> m_manager;
};

class TrelloCard : public Card, Home {
public:
    explicit TrelloCard(const QUrl& base)
    {
        settings::trelloBaseUrl.write(defaults, base.toString());
        keychain.saveString(QString::fromLatin1(KeychainStore::service),
            QString::fromLatin1(keychain_account::trelloApiKey), kTrelloKey);
        keychain.saveString(QString::fromLatin1(KeychainStore::service),
            QString::fromLatin1(keychain_account::trelloToken), kTrelloToken);
        m_manager = std::make_unique<TrelloManager>(defaults, keychain);
        TrelloCardView::Dependencies d;
        d.trello = m_manager.get();
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = AppTheme::named(QStringLiteral("Dark"));
        place(new TrelloCardView(d));
        waitFor([this] { return !m_manager->isFetchingCards() && !m_manager->cards().isEmpty(); });
    }
    double refresh(int n) override
    {
        bool asked = false;
        const auto connection = QObject::connect(
            m_manager.get(), &TrelloManager::stateChanged, [this, &asked] { asked |= m_manager->isFetchingCards(); });
        const double ms = clickRefresh("TrelloRefreshButton",
            [&] { return asked && !m_manager->isFetchingCards() && m_manager->cards().size() == n; });
        QObject::disconnect(connection);
        return ms;
    }

private:
    std::unique_ptr<TrelloManager> m_manager;
};

class SlackPicker : public Card, Home {
public:
    explicit SlackPicker(const QUrl& base)
    {
        settings::slackBaseUrl.write(defaults, base.toString());
        m_manager = std::make_unique<SlackManager>(defaults, store, keychain);
        ChatCardView::Context context;
        context.defaults = &defaults;
        context.theme = AppTheme::named(QStringLiteral("Dark"));
        place(new SlackCardView(*m_manager, context));
        m_manager->verify(kSlackToken, kSlackCookie);
        waitFor([this] { return m_manager->isConnected() && !m_manager->availableChannels().isEmpty(); });
    }
    double refresh(int n) override
    {
        // The list's answer tells the card, whether or not it changed.
        int told = 0;
        const auto connection = QObject::connect(m_manager.get(), &SlackManager::stateChanged, [&told] { ++told; });
        const double ms = clickRefresh(
            "ChatChannelRefresh", [&] { return told > 0 && m_manager->availableChannels().size() == n; });
        QObject::disconnect(connection);
        return ms;
    }

private:
    std::unique_ptr<SlackManager> m_manager;
};

class AsanaCard : public Card, Home {
public:
    explicit AsanaCard(const QUrl& base)
    {
        settings::asanaBaseUrl.write(defaults, base.toString());
        m_manager = std::make_unique<AsanaManager>(defaults, keychain, m_networkClock);
        AsanaCardView::Dependencies d;
        d.asana = m_manager.get();
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = AppTheme::named(QStringLiteral("Dark"));
        place(new AsanaCardView(d));
        m_manager->verify(kAsanaToken);
        waitFor([this] {
            return m_manager->isConnected() && !m_manager->isFetchingTasks() && !m_manager->tasks().isEmpty();
        });
    }
    double refresh(int n) override
    {
        AsanaManager* m = m_manager.get();
        return refreshUntil(
            m, "AsanaRefreshButton", [m] { return m->isFetchingTasks(); }, [m] { return m->tasks().size(); }, n);
    }

private:
    Clock m_networkClock;
    std::unique_ptr<AsanaManager> m_manager;
};

class JiraCard : public Card, Home {
public:
    explicit JiraCard(const QUrl& base)
    {
        settings::jiraSiteBaseUrl.write(defaults, base.toString());
        m_manager = std::make_unique<JiraManager>(defaults, keychain);
        JiraCardView::Dependencies d;
        d.jira = m_manager.get();
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = AppTheme::named(QStringLiteral("Dark"));
        place(new JiraCardView(d));
        m_manager->connectAccount(QStringLiteral("example"), kJiraEmail, kJiraToken);
        waitFor([this] { return !m_manager->isFetchingIssues() && !m_manager->issues().isEmpty(); });
    }
    double refresh(int n) override
    {
        JiraManager* m = m_manager.get();
        return refreshUntil(
            m, "JiraRefreshButton", [m] { return m->isFetchingIssues(); }, [m] { return m->issues().size(); }, n);
    }

private:
    std::unique_ptr<JiraManager> m_manager;
};

// The code review card on its GitHub or its GitLab tab.
class CodeReviewCard : public Card, Home {
public:
    CodeReviewCard(const QUrl& base, bool gitlab)
        : m_gitlab(gitlab)
    {
        settings::githubBaseUrl.write(defaults, base.toString());
        settings::gitlabPublicBaseUrl.write(defaults, base.toString());
        m_github = std::make_unique<GitHubManager>(defaults, keychain);
        m_gitlabClient = std::make_unique<GitLabManager>(defaults, keychain);
        CodeReviewCardView::Dependencies d;
        d.github = m_github.get();
        d.gitlab = m_gitlabClient.get();
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = AppTheme::named(QStringLiteral("Dark"));
        d.openUrl = [](const QUrl&) {};
        auto* card = new CodeReviewCardView(d);
        place(card);
        if (gitlab) {
            card->setTab(CodeReviewCardView::Tab::gitlab);
            m_gitlabClient->verify(QString(), kGitLabToken);
            waitFor([this] { return !m_gitlabClient->isFetching() && !m_gitlabClient->mrs().isEmpty(); });
        } else {
            m_github->verify(kGitHubToken);
            waitFor([this] { return !m_github->isFetching() && !m_github->prs().isEmpty(); });
        }
    }
    double refresh(int n) override
    {
        if (m_gitlab) {
            GitLabManager* m = m_gitlabClient.get();
            return refreshUntil(
                m, "CodeReviewRefreshButton", [m] { return m->isFetching(); }, [m] { return m->mrs().size(); }, n);
        }
        GitHubManager* m = m_github.get();
        return refreshUntil(
            m, "CodeReviewRefreshButton", [m] { return m->isFetching(); }, [m] { return m->prs().size(); }, n);
    }

private:
    bool m_gitlab = false;
    std::unique_ptr<GitHubManager> m_github;
    std::unique_ptr<GitLabManager> m_gitlabClient;
};

// The Notion card's databases.
class NotionCard : public Card, Home {
public:
    explicit NotionCard(const QUrl& base)
    {
        settings::notionBaseUrl.write(defaults, base.toString());
        m_manager = std::make_unique<NotionCalendarManager>(defaults, store, keychain, m_networkClock);
        NotionCardView::Dependencies d;
        d.notion = m_manager.get();
        d.theme = AppTheme::named(QStringLiteral("Dark"));
        d.openUrl = [](const QUrl&) {};
        place(new NotionCardView(d));
        m_manager->verifyToken(kNotionToken);
        waitFor([this] {
            return m_manager->isConnected() && !m_manager->isFetchingDatabases() && !m_manager->databases().isEmpty();
        });
    }
    double refresh(int n) override
    {
        NotionCalendarManager* m = m_manager.get();
        return refreshUntil(
            m, "NotionRefreshDatabases", [m] { return m->isFetchingDatabases(); },
            [m] { return m->databases().size(); }, n);
    }

private:
    Clock m_networkClock;
    std::unique_ptr<NotionCalendarManager> m_manager;
};

class DiscordPicker : public Card, Home {
public:
    explicit DiscordPicker(const QUrl& base)
    {
        settings::discordBaseUrl.write(defaults, base.toString());
        m_manager = std::make_unique<DiscordManager>(defaults, store, keychain);
        ChatCardView::Context context;
        context.defaults = &defaults;
        context.theme = AppTheme::named(QStringLiteral("Dark"));
        place(new DiscordCardView(*m_manager, context));
        m_manager->verify(kDiscordToken);
        waitFor([this] {
            return m_manager->isConnected() && !m_manager->hasRequestsInFlight()
                && !m_manager->availableGuilds().isEmpty();
        });
    }
    double refresh(int n) override
    {
        // The list's answer tells the card, whether or not it changed.
        int told = 0;
        DiscordManager* m = m_manager.get();
        const auto connection = QObject::connect(m, &DiscordManager::stateChanged, [&told] { ++told; });
        const double ms = clickRefresh("DiscordServerRefresh",
            [&] { return told > 0 && !m->hasRequestsInFlight() && m->availableGuilds().size() == n; });
        QObject::disconnect(connection);
        return ms;
    }

private:
    std::unique_ptr<DiscordManager> m_manager;
};

std::unique_ptr<Card> makeCard(const Service& service, const QUrl& base)
{
    const QString& name = service.name;
    if (name == QLatin1String("todoist"))
        return std::make_unique<TodoistCard>(base);
    if (name == QLatin1String("slack"))
        return std::make_unique<SlackPicker>(base);
    if (name == QLatin1String("asana"))
        return std::make_unique<AsanaCard>(base);
    if (name == QLatin1String("jira"))
        return std::make_unique<JiraCard>(base);
    if (name == QLatin1String("github") || name == QLatin1String("gitlab"))
        return std::make_unique<CodeReviewCard>(base, name == QLatin1String("gitlab"));
    if (name == QLatin1String("notion"))
        return std::make_unique<NotionCard>(base);
    if (name == QLatin1String("discord"))
        return std::make_unique<DiscordPicker>(base);
    return std::make_unique<TrelloCard>(base);
}

// The offscreen platform's note on every top-level window is no result.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && !message.contains(QStringLiteral("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The fake's lists set to n items, made by the fake.
bool load(FakeServices& fakes, QNetworkAccessManager& network, const Service& service, int n)
{
    const QJsonObject rest = service.rest(n);
    if (!rest.isEmpty() && !fakes.setState(service.fake, rest, true))
        return false;
    for (const Fill& fill : service.lists(n)) {
        QNetworkRequest request(QUrl(fakes.baseUrl(service.fake).toString() + QStringLiteral("/__fake/fill")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = network.post(request,
            compact(QJsonObject { { "path", QJsonArray::fromStringList(fill.path) }, { "item", fill.item },
                { "count", fill.count }, { "from", fill.from }, { "append", fill.append } }));
        waitFor([reply] { return reply->isFinished(); });
        const bool ok = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        if (!ok)
            return false;
    }
    return true;
}

bool run(FakeServices& fakes, const Service& service)
{
    const QUrl base = fakes.baseUrl(service.fake);
    const int smallShown = service.shown(10);
    const int largeShown = service.shown(10000);
    QNetworkAccessManager network;
    std::printf("%s (the fake holds 10 or 10,000 items; the card shows %d or %d)\n", qPrintable(service.name),
        service.shown(10), service.shown(10000));

    // The 10-item card, refreshed until its memory settles.
    if (!load(fakes, network, service, 10))
        return false;
    std::unique_ptr<Card> card = makeCard(service, base);
    std::vector<double> small;
    for (int rep = 0; rep < kReps; ++rep)
        small.push_back(card->refresh(smallShown));
    const double rssSmall = residentMiB();

    if (!load(fakes, network, service, 10000))
        return false;
    std::vector<double> large;
    std::vector<double> rss;
    for (int rep = 0; rep < kRefreshes; ++rep) {
        large.push_back(card->refresh(largeShown));
        rss.push_back(residentMiB());
    }
    // The first refresh with 10,000 turned the list over: the others show a refresh of the same list.
    const double first = large.front();
    large.erase(large.begin());
    std::vector<double> bare;
    for (int rep = 0; rep < kReps; ++rep)
        bare.push_back(bareOnce(service, base, network, 10000));
    std::vector<double> bareSmall;
    for (int rep = 0; rep < kReps; ++rep) {
        load(fakes, network, service, 10);
        bareSmall.push_back(bareOnce(service, base, network, 10));
    }
    card.reset();

    const double cardLarge = median(large);
    const double bareLarge = median(bare);
    std::printf("  refresh to painted: 10 items %.1f ms, 10,000 items %.1f ms (first %.1f ms)\n", median(small),
        cardLarge, first);
    std::printf(
        "  bare fetch + parse + QListView: 10 items %.1f ms, 10,000 items %.1f ms\n", median(bareSmall), bareLarge);
    std::printf("  10,000 items, card / bare: %.2fx, first refresh %.2fx (goal <= 2x)\n", cardLarge / bareLarge,
        first / bareLarge);
    std::printf("  resident: 10-item card %.1f MiB; 10,000 items after refreshes 1 to %d:", rssSmall, kRefreshes);
    for (const double r : rss)
        std::printf(" %.1f", r);
    // The first refresh with 10,000 made the list; growth counts from the second.
    const double highest = *std::max_element(rss.begin(), rss.end());
    const double laterHighest = *std::max_element(rss.begin() + kRefreshes / 2, rss.end());
    const double earlierHighest = *std::max_element(rss.begin(), rss.begin() + kRefreshes / 2);
    std::printf(" MiB\n  highest over the 10-item card %.1f MiB (goal <= 30); highest of the second half against the "
                "first %+.1f MiB (goal: not growing)\n",
        highest - rssSmall, laterHighest - earlierHighest);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString missing = FakeServices::missing();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 1;
    }
    const std::vector<Service> services { todoist(), trello(), slack(), asana(), jira(), github(), gitlab(), notion(),
        discord() };
    QStringList only = app.arguments().mid(1);
    const qsizetype refreshesAt = only.indexOf(QStringLiteral("--refreshes"));
    if (refreshesAt >= 0) {
        kRefreshes = std::max(2, only.value(refreshesAt + 1).toInt());
        only.remove(refreshesAt, std::min<qsizetype>(2, only.size() - refreshesAt));
    }
    QStringList fakeNames;
    for (const Service& service : services)
        if ((only.isEmpty() || only.contains(service.name)) && !fakeNames.contains(service.fake))
            fakeNames << service.fake;
    if (fakeNames.isEmpty()) {
        std::fprintf(stderr, "no such card; one of todoist trello slack asana jira github gitlab notion discord\n");
        return 1;
    }
    FakeServices fakes;
    const QString problem = fakes.start(fakeNames);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    for (const Service& service : services)
        if (only.isEmpty() || only.contains(service.name))
            if (!run(fakes, service))
                std::fprintf(stderr, "%s: the fake refused its state\n", qPrintable(service.name));
    // What the fakes found wrong in the requests or their own answers.
    const QString violations = fakes.violationText();
    if (!violations.isEmpty())
        std::fprintf(stderr, "contract violations:\n%s\n", qPrintable(violations.left(4000)));
    return 0;
}
