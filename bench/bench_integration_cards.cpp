// The Todoist and Trello cards and the Slack channel picker with 10 and
// 10,000 items from their fakes:
// a refresh (the click on the card's refresh button) to the card painted,
// against a bare fetch of the same list, its parse and a QListView of its
// titles painted, in the same run; and the resident memory once the card
// shows 10 items, then after each of ten refreshes with 10,000.
// Goals: refresh to painted <= 2x the bare path with 10,000 items; memory
// <= 30 MiB over the 10-item card and not growing over the refreshes.
// Needs Node and the fakes' packages (npm ci in tests/fakes).
#include "chat/SlackManager.h"
#include "chat/views/SlackCardView.h"
#include "integrations/todoist/TodoistManager.h"
#include "integrations/trello/TrelloManager.h"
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
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kReps = 5;
// Refreshes with 10,000 items whose memory is read.
constexpr int kRefreshes = 10;
const QString kTodoistToken = QStringLiteral("todoist-token");
const QString kTrelloKey = QStringLiteral("trello-key");
const QString kTrelloToken = QStringLiteral("trello-token");
const QString kSlackToken = QStringLiteral("xoxc-fake-token");
const QString kSlackCookie = QStringLiteral("xoxd-fake-cookie");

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

// One service: its fake's state with n items, the request of the bare path,
// and how the bare path reads the answer's titles.
struct Service {
    QString name;
    std::function<QJsonObject(int n)> state;
    std::function<QNetworkRequest(const QUrl& base)> request;
    std::function<QStringList(const QJsonArray& list)> titles;
    // A POST's form, and the member of the answer that holds the list; a GET of a bare list without them.
    QByteArray body;
    QString list;
};

Service todoist()
{
    Service s;
    s.name = QStringLiteral("todoist");
    s.state = [](int n) {
        QJsonArray tasks;
        for (int i = 0; i < n; ++i)
            tasks.append(QJsonObject { { "id", QString::number(i) }, { "project_id", "p" },
                { "content", QStringLiteral("Task number %1 of the day").arg(i) }, { "description", "" },
                { "is_completed", false }, { "priority", 1 + i % 4 }, { "url", "https://todoist.com/showTask?id=1" },
                { "due", QJsonValue() } });
        return QJsonObject { { "projects",
                                 QJsonArray { QJsonObject { { "id", "p" }, { "name", "Home" }, { "color", "grey" },
                                     { "is_inbox_project", false } } } },
            { "tasks", tasks } };
    };
    s.request = [](const QUrl& base) {
        QNetworkRequest request(QUrl(base.toString() + QStringLiteral("/rest/v2/tasks")));
        request.setRawHeader("Authorization", "Bearer " + kTodoistToken.toUtf8());
        return request;
    };
    s.titles = [](const QJsonArray& list) {
        QStringList out;
        for (const QJsonValue& v : list)
            out << v.toObject().value(QStringLiteral("content")).toString();
        return out;
    };
    return s;
}

Service trello()
{
    Service s;
    s.name = QStringLiteral("trello");
    s.state = [](int n) {
        QJsonArray cards;
        for (int i = 0; i < n; ++i)
            cards.append(QJsonObject { { "id", QStringLiteral("c%1").arg(i) },
                { "name", QStringLiteral("Card number %1 of the board").arg(i) }, { "idBoard", "b1" },
                { "due", QJsonValue() }, { "desc", "" }, { "closed", false } });
        return QJsonObject { { "boards", QJsonArray { QJsonObject { { "id", "b1" }, { "name", "Engine" } } } },
            { "cards", cards } };
    };
    s.request = [](const QUrl& base) {
        return QNetworkRequest(QUrl(base.toString()
            + QStringLiteral("/1/members/me/cards?key=%1&token=%2&fields=name,idBoard,due,desc&filter=open")
                  .arg(kTrelloKey, kTrelloToken)));
    };
    s.titles = [](const QJsonArray& list) {
        QStringList out;
        for (const QJsonValue& v : list)
            out << v.toObject().value(QStringLiteral("name")).toString();
        return out;
    };
    return s;
}

Service slack()
{
    Service s;
    s.name = QStringLiteral("slack");
    s.state = [](int n) {
        QJsonArray channels;
        for (int i = 0; i < n; ++i)
            channels.append(QJsonObject { { "id", QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')) },
                { "name", QStringLiteral("channel-%1").arg(i, 6, 10, QLatin1Char('0')) }, { "is_channel", true },
                { "is_member", true }, { "is_archived", false } });
        return QJsonObject { { "channels", channels } };
    };
    s.request = [](const QUrl& base) {
        QNetworkRequest request(QUrl(base.toString() + QStringLiteral("/api/conversations.list")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        request.setRawHeader("Cookie", "d=" + kSlackCookie.toUtf8());
        return request;
    };
    s.body
        = "token=" + kSlackToken.toUtf8() + "&types=public_channel%2Cprivate_channel&exclude_archived=true&limit=200";
    s.list = QStringLiteral("channels");
    s.titles = [](const QJsonArray& list) {
        QStringList out;
        for (const QJsonValue& v : list)
            out << v.toObject().value(QStringLiteral("name")).toString();
        return out;
    };
    return s;
}

// The bare path: fetch, parse, a QListView of the titles painted.
double bareOnce(const Service& service, const QUrl& base, QNetworkAccessManager& network, int n)
{
    const auto start = std::chrono::steady_clock::now();
    QNetworkReply* reply = service.body.isEmpty() ? network.get(service.request(base))
                                                  : network.post(service.request(base), service.body);
    waitFor([reply] { return reply->isFinished(); });
    const QJsonDocument answer = QJsonDocument::fromJson(reply->readAll());
    const QJsonArray list = service.list.isEmpty() ? answer.array() : answer.object().value(service.list).toArray();
    reply->deleteLater();
    QStringListModel model(service.titles(list));
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* view = new QListView(&host);
    view->setModel(&model);
    layout->addWidget(view);
    host.resize(500, 625);
    host.show();
    paint(host);
    const double ms = msSince(start);
    if (model.rowCount() != n)
        std::fprintf(
            stderr, "%s: the bare path read %d items, not %d\n", qPrintable(service.name), model.rowCount(), n);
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

std::unique_ptr<Card> makeCard(const Service& service, const QUrl& base)
{
    if (service.name == QLatin1String("todoist"))
        return std::make_unique<TodoistCard>(base);
    if (service.name == QLatin1String("slack"))
        return std::make_unique<SlackPicker>(base);
    return std::make_unique<TrelloCard>(base);
}

// The offscreen platform's note on every top-level window is no result.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && !message.contains(QStringLiteral("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

bool run(FakeServices& fakes, const Service& service)
{
    const QUrl base = fakes.baseUrl(service.name);
    QNetworkAccessManager network;
    std::printf("%s\n", qPrintable(service.name));

    // The 10-item card, refreshed until its memory settles.
    if (!fakes.setState(service.name, service.state(10), true))
        return false;
    std::unique_ptr<Card> card = makeCard(service, base);
    std::vector<double> small;
    for (int rep = 0; rep < kReps; ++rep)
        small.push_back(card->refresh(10));
    const double rssSmall = residentMiB();

    if (!fakes.setState(service.name, service.state(10000), true))
        return false;
    std::vector<double> large;
    std::vector<double> rss;
    for (int rep = 0; rep < kRefreshes; ++rep) {
        large.push_back(card->refresh(10000));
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
        fakes.setState(service.name, service.state(10), true);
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
    FakeServices fakes;
    const QString problem
        = fakes.start({ QStringLiteral("todoist"), QStringLiteral("trello"), QStringLiteral("slack") });
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    QStringList only = app.arguments().mid(1);
    for (const Service& service : { todoist(), trello(), slack() })
        if (only.isEmpty() || only.contains(service.name))
            if (!run(fakes, service))
                std::fprintf(stderr, "%s: the fake refused its state\n", qPrintable(service.name));
    return 0;
}
