/*
 * Talks to Notion's HTTP API for one account: it checks and stores a token, lists databases, reads
 * the chosen database's columns and turns its pages into to-dos and calendar events. A refresh is
 * a chain, the token first, then the columns, then the pages, because the page filter depends on a
 * column's type. Requests go through send(), and their answers land in a finish method that
 * publishes the result or sets an error text. A failed answer leaves the lists already shown in
 * place. disconnect() must cut off pending keyring reads and requests, so that a late answer
 * cannot refill what it cleared.
 */
#include "integrations/notion/NotionCalendarManager.h"

#include "integrations/common/ServiceAnswer.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

// Warnings show by default, while the info line about columns loading again appears only when this
// category is turned up.
Q_LOGGING_CATEGORY(lcNotion, "quorent.notion", QtWarningMsg)

using integrations::Answer;
using integrations::arrayMember;
using integrations::boolMember;
using integrations::objectMember;
using integrations::textMember;

namespace {
// Filled by the first shared() call and emptied by that instance's destructor, so it does not
// dangle after the application object has deleted the manager.
NotionCalendarManager* g_sharedNotionCalendarManager = nullptr;

// Goes out with every request. Notion shapes its answers by this version, so changing it means
// checking the parsing of databases, columns and pages too.
constexpr auto kNotionVersion = "2022-06-28";
// Where earlier versions kept the token; moved to the keyring.
// One page of results is asked for; a longer answer is cut to it.
constexpr int kPageSize = 100;

QString product() { return QStringLiteral("Notion"); }

// Saving, loading and removing must name the same service and account pair, or a removed token
// would stay behind under the other one.
QString keychainService() { return QString::fromLatin1(KeychainStore::service); }
QString keychainAccount() { return QString::fromLatin1(keychain_account::notionToken); }

// The "results" list of a successful answer; none when the answer is no
// object holding such a list.
std::optional<QJsonArray> resultsOf(const Answer& answer)
{
    // None means a failure to the callers, while an empty list is a valid answer: status 200 with
    // "results": [] gives an empty list, status 404 gives none.
    if (answer.status < 200 || answer.status >= 300)
        return std::nullopt;
    const std::optional<QJsonObject> body = integrations::objectBody(answer);
    if (!body)
        return std::nullopt;
    return arrayMember(*body, QStringLiteral("results"));
}

// The first `kPageSize` elements; a server that sends more gets one page read.
QJsonArray onePage(const QJsonArray& list, const char* what)
{
    // Exactly 100 elements pass unchanged; with 140, the log says that 140 came and 100 were read,
    // and elements 0 to 99 are returned.
    if (list.size() <= kPageSize)
        return list;
    qCWarning(lcNotion).noquote()
        << QStringLiteral("[NotionCalendarManager] %1 %2 came, %3 read").arg(list.size()).arg(what).arg(kPageSize);
    QJsonArray first;
    for (int i = 0; i < kPageSize; ++i)
        first.append(list.at(i));
    return first;
}

void logSkipped(int skipped, const char* what)
{
    if (skipped > 0)
        qCWarning(lcNotion).noquote()
            << QStringLiteral("[NotionCalendarManager] skipped %1 %2 that could not be read").arg(skipped).arg(what);
}

// The pages of one answer's first page of results made into items by `make`
// (which may decline a page); pages without an id count as skipped and are logged.
template <typename Make> auto readPages(const QJsonArray& results, int& skipped, Make make)
{
    // The element type is taken from what `make` returns: a callable giving
    // std::optional<NotionTodo> yields a QList<NotionTodo>. `make` must therefore return an
    // optional.
    QList<typename std::invoke_result_t<Make, const QJsonObject&>::value_type> items;
    skipped = 0;
    for (const QJsonValue& element : onePage(results, "pages")) {
        const QJsonObject page = element.toObject();
        // toObject() on a non-object gives an empty object, so reading it first does no harm; the
        // element is then counted as skipped.
        if (!element.isObject() || !textMember(page, QStringLiteral("id"))) {
            ++skipped;
            continue;
        }
        // A page that `make` declines is not counted in `skipped`. finishPages relies on this: an
        // empty list with nothing skipped is a true empty result, whereas an empty list with
        // skipped pages is an unreadable answer.
        if (const auto item = make(page))
            items.append(*item);
    }
    logSkipped(skipped, "pages");
    return items;
}

} // namespace

// An id is one path segment: escaping (dots included, so ".." cannot climb)
// keeps an odd id from reaching another endpoint.
QString NotionCalendarManager::pathSegment(const QString& id)
{
    // For example "../users" becomes "%2E%2E%2Fusers". The encoded text is plain ASCII, so the
    // Latin-1 conversion loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(id, {}, "."));
}

// Sets no keyring. While m_keychain is null, token() gives none, so the fetches return without
// sending, and a token check that succeeds still ends in the "could not be saved" error.
NotionCalendarManager::NotionCalendarManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_store(store)
    , m_clock(&Clock::shared())
{
}

NotionCalendarManager::NotionCalendarManager(
    Defaults& defaults, TaskManager& store, KeychainStore& keychain, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_store(store)
    , m_keychain(&keychain)
    , m_clock(&clock)
{
    // A token left in the settings file by an earlier version goes to the
    // keyring; it stays in the file only when the keyring refuses it.
    migrateLegacyToken();
}

void NotionCalendarManager::migrateLegacyToken()
{
    // Runs at construction and again on each refreshIfConfigured(), so a move the keyring refused
    // is tried again later. The flag keeps a second save from starting while one is under way.
    if (!m_keychain || m_movingLegacyToken)
        return;
    if (const std::optional<QString> legacy = legacyToken()) {
        // An entry that exists but is empty holds nothing to move, so it is only removed from the
        // file.
        if (legacy->isEmpty()) {
            settings::notionLegacyToken.reset(m_defaults);
            return;
        }
        // Stored without waiting for the keyring.
        m_movingLegacyToken = true;
        m_keychain->saveStringAsync(
            keychainService(), keychainAccount(), *legacy, this, [this, moved = *legacy](const KeychainResult& saved) {
                // Cleared on success and failure alike; left set, it would block later moves and
                // make refreshIfConfigured() wait for good.
                m_movingLegacyToken = false;
                // Only the value that moved leaves the file.
                if (saved.ok() && legacyToken() == moved)
                    settings::notionLegacyToken.reset(m_defaults);
                else if (!saved.ok())
                    qCWarning(lcNotion) << "[NotionCalendarManager] the token could not be moved to the keyring";
                // Set when a refresh came during the move. The exchange lets the read happen once,
                // and it happens even when the move failed, since the keyring may hold a token
                // from before. disconnect() clears the flag, so a move that ends later does not
                // connect again.
                if (std::exchange(m_readAfterMove, false))
                    readStoredToken();
            });
    }
}

NotionCalendarManager::~NotionCalendarManager()
{
    // Instances made directly must not clear the pointer to the shared one.
    if (g_sharedNotionCalendarManager == this)
        g_sharedNotionCalendarManager = nullptr;
}

NotionCalendarManager& NotionCalendarManager::shared()
{
    // The application object is the parent and deletes the manager. It has to exist before the
    // first call, because instance() is null until then and the manager would have no owner.
    if (!g_sharedNotionCalendarManager)
        g_sharedNotionCalendarManager = new NotionCalendarManager(Defaults::standard(), TaskManager::shared(),
            KeychainStore::shared(), Clock::shared(), QCoreApplication::instance());
    return *g_sharedNotionCalendarManager;
}

// --- Settings ---

QString NotionCalendarManager::databaseID() const { return settings::notionDatabaseID.read(m_defaults); }

void NotionCalendarManager::setDatabaseID(const QString& id)
{
    // No choice is kept as a missing entry, not as an empty string. Setting an id only announces
    // the change; loading the new database's columns takes a separate fetchProperties() call.
    if (id.isEmpty())
        settings::notionDatabaseID.reset(m_defaults);
    else
        settings::notionDatabaseID.write(m_defaults, id);
    emit stateChanged();
}

QString NotionCalendarManager::titleProperty() const { return settings::notionTitleProperty.read(m_defaults); }
QString NotionCalendarManager::dateProperty() const { return settings::notionDateProperty.read(m_defaults); }
QString NotionCalendarManager::doneProperty() const { return settings::notionDoneProperty.read(m_defaults); }

void NotionCalendarManager::setTitleProperty(const QString& name)
{
    // An empty name is written as it is, unlike an empty database id, because finishProperties()
    // reads a stored empty title as the wish to have the title column picked.
    settings::notionTitleProperty.write(m_defaults, name);
    emit stateChanged();
}

void NotionCalendarManager::setDateProperty(const QString& name)
{
    settings::notionDateProperty.write(m_defaults, name);
    emit stateChanged();
}

void NotionCalendarManager::setDoneProperty(const QString& name)
{
    settings::notionDoneProperty.write(m_defaults, name);
    emit stateChanged();
}

std::optional<QString> NotionCalendarManager::legacyToken() const
{
    // Uses stored() because migrateLegacyToken() has to tell a missing entry from an empty one.
    return settings::notionLegacyToken.stored(m_defaults);
}

std::optional<QString> NotionCalendarManager::token() const
{
    // None while the keyring is still awaited, so a fetch started in that time returns without
    // sending anything.
    if (!m_keychain || isAwaitingKeyring())
        return std::nullopt;
    const KeychainResult result = m_keychain->loadString(keychainService(), keychainAccount());
    if (!result.ok() || result.text().isEmpty())
        return std::nullopt;
    return result.text();
}

// --- Published state ---

void NotionCalendarManager::setTodaysEvents(QList<GoogleCalendarEvent> events)
{
    // Emits even when the list is the same as before, unlike setTodos().
    m_todaysEvents = std::move(events);
    emit todaysEventsChanged(m_todaysEvents);
    emit stateChanged();
}

void NotionCalendarManager::setProperties(QList<NotionProperty> properties)
{
    m_properties = std::move(properties);
    emit propertiesChanged(m_properties);
    emit stateChanged();
}

void NotionCalendarManager::setTodos(QList<NotionTodo> todos)
{
    // An unchanged list sends no signal at all. Callers that also changed a flag or an error must
    // emit stateChanged themselves, as finishPages() does.
    if (todos == m_todos)
        return;
    m_todos = std::move(todos);
    emit todosChanged(m_todos);
    emit stateChanged();
}

// --- Requests ---

void NotionCalendarManager::send(Kind kind, const QByteArray& method, const QString& path,
    const std::optional<QJsonObject>& body, const QString& token, Handler handle)
{
    // Paths are given without the version prefix: "/users/me" is joined to the base address as
    // "/v1/users/me". With an empty base the URL stays empty.
    const QUrl base = serviceurl::read(settings::notionBaseUrl, m_defaults);
    net::Request request(base.isEmpty() ? QUrl() : serviceurl::join(base, QStringLiteral("/v1") + path), method);
    request.stallMs = m_timeoutMs;
    // Notion's POSTs here are its queries (search, a database's query); its changes go as PATCH.
    request.readsOnly = method == "POST";
    request.slot = int(kind);
    request.request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.request.setRawHeader("Notion-Version", kNotionVersion);
    if (body)
        request.body = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    // The token check takes any body, since finishVerify() decides by the status and can do
    // without a JSON message.
    request.expect = kind == Kind::verify ? net::Expect::any : net::Expect::json;
    // A token check is asked again by the user, not retried behind the card.
    request.retry = kind != Kind::verify;
    m_net.send(std::move(request), std::move(handle));
}

void NotionCalendarManager::sendRequest(const QByteArray& method, const QString& path, const QJsonObject& body)
{
    // Without a token the change is dropped silently; the caller gets no sign of it.
    const std::optional<QString> stored = token();
    if (!stored)
        return;
    // Written and forgotten: only a failure is worth a line, without the body.
    send(Kind::events, method, path, body, *stored, [](const Answer& answer) {
        // A failure that carries a retry delay is left out of the log.
        if ((answer.status < 200 || answer.status >= 300) && !answer.retryInMs)
            qCWarning(lcNotion).noquote()
                << QStringLiteral("[NotionCalendarManager] a write-back failed, status %1").arg(answer.status);
    });
}

void NotionCalendarManager::setFetchError(const Answer& answer, const char* what)
{
    // Both branches below assign m_fetchError, which finishDatabases() dereferences right after
    // this call. The log gets the status but not the body.
    qCWarning(lcNotion).noquote()
        << QStringLiteral("[NotionCalendarManager] %1 request failed, status %2").arg(what).arg(answer.status);
    if (answer.status == 404)
        //: Notion card: the chosen database is gone or no longer shared with the integration
        m_fetchError = tr("Notion could not find the database. Share it with the integration or choose another.");
    else
        m_fetchError = integrations::listFailureMessage(answer, product());
}

// --- Connection ---

void NotionCalendarManager::refreshIfConfigured()
{
    migrateLegacyToken();
    // token() gives none without a keyring, so this ends with nothing changed.
    if (!m_keychain)
        return refreshWith(token());
    // The stored token is read once a token from the settings file got there.
    if (m_movingLegacyToken) {
        // Read before the flag is set, so that stateChanged goes out only when this call starts
        // the waiting and not again for each further refresh during the move.
        const bool waited = isAwaitingKeyring();
        m_readAfterMove = true;
        if (!waited)
            emit stateChanged();
        return;
    }
    readStoredToken();
}

void NotionCalendarManager::readStoredToken()
{
    // Each read gets its own number, and m_keyringRead holds the one still awaited. If reads 5 and
    // 6 are both under way, the answer to 5 finds 6 there and is ignored. disconnect() sets it to
    // 0, so a late answer cannot connect the account again.
    const quint64 read = ++m_keyringReads;
    m_keyringRead = read;
    m_keychain->loadStringAsync(keychainService(), keychainAccount(), this, [this, read](const KeychainResult& result) {
        if (read != m_keyringRead)
            return;
        // The wait has to end before refreshWith() runs: fetchProperties() calls token(), which
        // gives none while the keyring is awaited.
        m_keyringRead = 0;
        // Only a failed read sets an error. A keyring that simply holds no token, or an empty one,
        // leaves the account unconnected without a message.
        if (result.failed())
            m_verifyError = KeychainStore::readFailureText(result);
        if (!result.ok() || result.text().isEmpty()) {
            emit stateChanged();
            return;
        }
        // The waiting ends even when nothing else changes.
        const bool wasConnected = m_isConnected;
        refreshWith(result.text());
        if (wasConnected)
            emit stateChanged();
    });
    // Nothing to announce when the answer has already come by this point.
    if (isAwaitingKeyring())
        emit stateChanged();
}

void NotionCalendarManager::refreshWith(const std::optional<QString>& stored)
{
    if (!stored)
        return;
    // A stored token alone counts as connected; Notion is not asked here. A token it no longer
    // accepts shows up as an error of the column request below.
    if (!m_isConnected) {
        m_isConnected = true;
        emit stateChanged();
    }
    const QString database = databaseID();
    // Connected without a chosen database is a valid state, with nothing to load yet.
    if (database.isEmpty())
        return;
    fetchProperties(database);
}

void NotionCalendarManager::verifyToken(const QString& token)
{
    // Drops spaces and line breaks that came along with a pasted token. A blank entry returns
    // before any state changes, so an earlier error text stays.
    const QString trimmed = token.trimmed();
    if (trimmed.isEmpty())
        return;
    m_isVerifying = true;
    m_verifyError.reset();
    emit stateChanged();
    // Sends the entered token directly, because it reaches the keyring only after Notion has
    // accepted it. An account already connected stays so during the check.
    send(Kind::verify, "GET", QStringLiteral("/users/me"), std::nullopt, trimmed,
        [this, trimmed](const Answer& answer) { finishVerify(trimmed, answer); });
}

void NotionCalendarManager::finishVerify(const QString& token, const Answer& answer)
{
    m_isVerifying = false;
    if (answer.status != 200) {
        qCWarning(lcNotion).noquote()
            << QStringLiteral("[NotionCalendarManager] token check failed, status %1").arg(answer.status);
        const std::optional<QJsonObject> body = integrations::objectBody(answer);
        const std::optional<QString> message = body ? textMember(*body, QStringLiteral("message")) : std::nullopt;
        // Status 0 and 429 say nothing about the token itself, so they get the common failure
        // text. For other failures Notion's own message is shown when it has one: a 401 with a
        // message shows that message, a 500 without a readable body shows the hint about how
        // tokens begin.
        if (answer.status == 0 || answer.status == 429)
            m_verifyError = integrations::listFailureMessage(answer, product());
        else if (message && !message->trimmed().isEmpty())
            m_verifyError = message->trimmed();
        else
            //: Notion card: the token check failed. "secret_" and "ntn_" are how Notion tokens begin; keep them.
            m_verifyError = tr("Could not connect to Notion. Make sure the token starts with \"secret_\" or \"ntn_\".");
        emit stateChanged();
        return;
    }
    if (!m_keychain || !m_keychain->saveString(keychainService(), keychainAccount(), token).ok()) {
        // Connected without a stored token would lose the account at the next
        // launch and leave every later request without a token.
        //: Notion card: the desktop keyring did not take the token
        m_verifyError = tr("The token could not be saved in the keyring.");
        emit stateChanged();
        return;
    }
    m_isConnected = true;
    m_verifyError.reset();
    m_fetchError.reset();
    emit stateChanged();
    // Works only after the save above, since fetchDatabases() takes the token from the keyring and
    // not from this call.
    fetchDatabases();
    if (m_recordUsage)
        m_recordUsage(
            QStringLiteral("integration_connected"), { { QStringLiteral("type"), QStringLiteral("notion") } });
}

void NotionCalendarManager::saveToken(const QString& token)
{
    // Stays false after a removal, a refused save or a missing keyring, so each of these ends as
    // not connected. Notion is not asked about the token here.
    bool stored = false;
    if (m_keychain) {
        if (token.isEmpty())
            m_keychain->remove(keychainService(), keychainAccount());
        else
            stored = m_keychain->saveString(keychainService(), keychainAccount(), token).ok();
    }
    // Saving a new token over an old one keeps the account connected and sends no signal.
    if (stored == m_isConnected)
        return;
    m_isConnected = stored;
    emit stateChanged();
}

void NotionCalendarManager::disconnect()
{
    // The awaited keyring read, the read planned after a move and the requests are cut off first;
    // an answer handled after the clearing below would bring back old data.
    m_keyringRead = 0;
    m_readAfterMove = false;
    m_net.dropAll();
    m_isConnected = false;
    m_databases.clear();
    m_properties.clear();
    m_todos.clear();
    m_todaysEvents.clear();
    if (m_keychain)
        m_keychain->remove(keychainService(), keychainAccount());
    // Left in the file, an old token would be moved to the keyring by the next refresh and connect
    // the account again.
    settings::notionLegacyToken.reset(m_defaults);
    settings::notionDatabaseID.reset(m_defaults);
    settings::notionDateProperty.reset(m_defaults);
    settings::notionDoneProperty.reset(m_defaults);
    settings::notionTitleProperty.reset(m_defaults);
    //: The Notion status line after the integration is unlinked
    m_statusMessage = tr("Disconnected");
    m_fetchError.reset();
    m_propertiesError.reset();
    m_todosError.reset();
    // Answers in flight are dropped and never end their request: the
    // spinners end here.
    m_isVerifying = false;
    m_isFetchingDatabases = false;
    m_isFetchingProperties = false;
    m_isFetchingPages = false;
    // Signals wait until the fields above are reset, so a listener that reads the manager back
    // finds the disconnected state and not a mix of both.
    emit propertiesChanged(m_properties);
    emit todosChanged(m_todos);
    emit todaysEventsChanged(m_todaysEvents);
    emit stateChanged();
    // Day fetches whose answers are now dropped still end for their callers.
    const auto pending = std::exchange(m_pendingDays, {});
    // The list was emptied first and the loop runs over its own copy, so a completion that calls
    // fetchEvents() can add a new entry safely. Each callback is moved out before it is called,
    // which keeps it from running twice.
    for (const auto& completion : pending) {
        if (*completion)
            std::exchange(*completion, nullptr)({});
    }
}

// --- Databases and columns ---

void NotionCalendarManager::fetchDatabases()
{
    const std::optional<QString> stored = token();
    if (!stored)
        return;
    m_isFetchingDatabases = true;
    //: Notion card: a search for the databases shared with the integration is under way
    m_statusMessage = tr("Fetching databases…");
    emit stateChanged();
    // Notion's search returns pages as well as databases; the filter keeps the one page of results
    // for databases.
    const QJsonObject body { { QStringLiteral("filter"),
                                 QJsonObject { { QStringLiteral("value"), QStringLiteral("database") },
                                     { QStringLiteral("property"), QStringLiteral("object") } } },
        { QStringLiteral("page_size"), kPageSize } };
    send(Kind::databases, "POST", QStringLiteral("/search"), body, *stored,
        [this](const Answer& answer) { finishDatabases(answer); });
}

void NotionCalendarManager::finishDatabases(const Answer& answer)
{
    // Cleared before any check, so the spinner ends on every way out.
    m_isFetchingDatabases = false;
    const std::optional<QJsonArray> results = resultsOf(answer);
    QList<NotionDatabase> databases;
    int skipped = 0;
    if (results) {
        for (const QJsonValue& element : onePage(*results, "databases")) {
            const std::optional<NotionDatabase> database
                = element.isObject() ? makeDatabase(element.toObject()) : std::nullopt;
            if (database)
                databases.append(*database);
            else
                ++skipped;
        }
        logSkipped(skipped, "databases");
    }
    // An empty list with nothing skipped is a success and leads to the "No databases found" text.
    // Three elements that all fail to parse count as a failure, while one readable out of three is
    // shown with the other two logged.
    if (!results || (databases.isEmpty() && skipped > 0)) {
        // The list shown stays; the status line says why nothing new came.
        setFetchError(results ? integrations::unreadableAnswer() : answer, "database search");
        m_statusMessage = *m_fetchError;
        emit stateChanged();
        return;
    }
    // The comparison goes by character code, so "Zoo" comes before "apple". Databases with the
    // same title keep the order Notion sent.
    std::stable_sort(databases.begin(), databases.end(),
        [](const NotionDatabase& a, const NotionDatabase& b) { return a.title < b.title; });
    m_databases = databases;
    m_fetchError.reset();
    m_statusMessage = m_databases.isEmpty()
        //: Notion card: the search found no database shared with the integration
        ? tr("No databases found — make sure the integration is added to your databases.")
        //: Notion card: the number of databases the search found
        : tr("Found %n database(s)", nullptr, int(m_databases.size()));
    emit stateChanged();
}

void NotionCalendarManager::fetchProperties(const QString& databaseID)
{
    const std::optional<QString> stored = token();
    if (!stored)
        return;
    // Checked before the busy flag is set, so a refused id does not leave a spinner running.
    if (!isValidID(databaseID)) {
        qCWarning(lcNotion) << "[NotionCalendarManager] refused a database id that is no Notion id";
        return;
    }
    m_isFetchingProperties = true;
    emit stateChanged();
    send(Kind::properties, "GET", QStringLiteral("/databases/") + pathSegment(databaseID), std::nullopt, *stored,
        [this](const Answer& answer) { finishProperties(answer); });
}

void NotionCalendarManager::finishProperties(const Answer& answer)
{
    m_isFetchingProperties = false;
    // `body` and `columns` are kept apart to pick the right message: a readable object without
    // "properties" is an unreadable answer, while a failed status or a body that is no object is
    // reported from the answer itself.
    const std::optional<QJsonObject> body
        = answer.status >= 200 && answer.status < 300 ? integrations::objectBody(answer) : std::nullopt;
    const std::optional<QJsonObject> columns = body ? objectMember(*body, QStringLiteral("properties")) : std::nullopt;
    if (!columns) {
        // The columns shown stay, and so do the to-dos.
        setFetchError(body ? integrations::unreadableAnswer() : answer, "column");
        // Kept as a copy because a later page request that succeeds clears m_fetchError, while the
        // column error lasts until columns load or the account is disconnected.
        m_propertiesError = m_fetchError;
        emit stateChanged();
        return;
    }
    int skipped = 0;
    const QList<NotionProperty> properties = makeProperties(*columns, skipped);
    logSkipped(skipped, "columns");
    if (m_fetchError)
        qCInfo(lcNotion) << "[NotionCalendarManager] columns load again";
    m_fetchError.reset();
    m_propertiesError.reset();
    // Must come before the title search and refreshPages(), which both look in m_properties.
    setProperties(properties);
    // Only a stored empty choice asks for the database's title column.
    const std::optional<QString> title = settings::notionTitleProperty.stored(m_defaults);
    if (title && title->isEmpty()) {
        const auto column = std::find_if(m_properties.cbegin(), m_properties.cend(),
            [](const NotionProperty& p) { return p.type == QLatin1String("title"); });
        if (column != m_properties.cend())
            settings::notionTitleProperty.write(m_defaults, column->name);
    }
    // Runs after the columns are in place, since the filter on finished pages is built from the
    // type of the done column.
    refreshPages();
}

// --- Pages ---

void NotionCalendarManager::refreshPages()
{
    const std::optional<QString> stored = token();
    const QString database = databaseID();
    // With nothing to query the to-dos are emptied, unlike after a failed request, which keeps
    // them.
    if (!stored || database.isEmpty()) {
        setTodos({});
        return;
    }
    if (!isValidID(database)) {
        qCWarning(lcNotion) << "[NotionCalendarManager] refused a database id that is no Notion id";
        setTodos({});
        return;
    }
    // Newest edits come first, so when a database has more than 100 matching pages, the ones read
    // are those edited last.
    QJsonObject body { { QStringLiteral("page_size"), kPageSize },
        { QStringLiteral("sorts"),
            QJsonArray { QJsonObject { { QStringLiteral("timestamp"), QStringLiteral("last_edited_time") },
                { QStringLiteral("direction"), QStringLiteral("descending") } } } } };
    const QString done = doneProperty();
    // The filter is added only when the chosen column exists and is a checkbox or a status;
    // otherwise pages are asked for whether finished or not. For a status only the option named
    // exactly "Done" is left out, so pages under an option named "Complete" still come.
    if (!done.isEmpty()) {
        const auto column = std::find_if(
            m_properties.cbegin(), m_properties.cend(), [&](const NotionProperty& p) { return p.name == done; });
        if (column != m_properties.cend() && column->type == QLatin1String("checkbox"))
            body.insert(QStringLiteral("filter"),
                QJsonObject { { QStringLiteral("property"), done },
                    { QStringLiteral("checkbox"), QJsonObject { { QStringLiteral("equals"), false } } } });
        else if (column != m_properties.cend() && column->type == QLatin1String("status"))
            body.insert(QStringLiteral("filter"),
                QJsonObject { { QStringLiteral("property"), done },
                    { QStringLiteral("status"),
                        QJsonObject { { QStringLiteral("does_not_equal"), QStringLiteral("Done") } } } });
    }
    m_isFetchingPages = true;
    emit stateChanged();
    send(Kind::pages, "POST", QStringLiteral("/databases/") + pathSegment(database) + QStringLiteral("/query"), body,
        *stored, [this](const Answer& answer) { finishPages(answer); });
}

void NotionCalendarManager::finishPages(const Answer& answer)
{
    m_isFetchingPages = false;
    const std::optional<QJsonArray> results = resultsOf(answer);
    QList<NotionTodo> todos;
    int skipped = 0;
    if (results)
        todos = readPages(*results, skipped, [this](const QJsonObject& page) { return makeTodo(page); });
    // Pages that makeTodo() declined are not in `skipped`, so an answer made up of those alone is
    // a success and empties the list.
    if (!results || (todos.isEmpty() && skipped > 0)) {
        // The to-dos shown stay; the card says why nothing new came.
        setFetchError(results ? integrations::unreadableAnswer() : answer, "page");
        m_todosError = m_fetchError;
        emit stateChanged();
        return;
    }
    m_fetchError.reset();
    m_todosError.reset();
    setTodos(todos);
    // Needed even after setTodos(), which stays silent for an equal list; the ended spinner and
    // cleared errors would otherwise go unannounced.
    emit stateChanged();
}

void NotionCalendarManager::fetchEvents(const QDateTime& day, EventsCompletion completion)
{
    const std::optional<QString> stored = token();
    const QString database = databaseID();
    const QString dateName = dateProperty();
    // The completion is called with an empty list before fetchEvents() returns, so callers cannot
    // count on it running later.
    if (!stored || database.isEmpty() || dateName.isEmpty() || !isValidID(database)) {
        completion({});
        return;
    }
    // The date is taken in m_zone, not in the zone `day` came with: 23:30 UTC on 1 March is 00:30
    // on 2 March in a zone one hour ahead, so 2 March is fetched. The end is the next date's
    // midnight and not 24 hours added, because a day with a clock change is shorter or longer.
    const QDate date = day.toTimeZone(m_zone).date();
    const QDateTime start = wallTime(date, QTime(0, 0), m_zone);
    QDateTime end = wallTime(date.addDays(1), QTime(0, 0), m_zone);
    // Falls back to a range of no length instead of formatting an invalid time.
    if (!end.isValid())
        end = start;
    // The start is included and the end is not, so a page dated exactly at the next midnight
    // belongs to the next day alone.
    const QJsonObject body {
        { QStringLiteral("filter"),
            QJsonObject { { QStringLiteral("property"), dateName },
                { QStringLiteral("date"),
                    QJsonObject { { QStringLiteral("on_or_after"), isoFractionalFormatter().format(start) },
                        { QStringLiteral("before"), isoFractionalFormatter().format(end) } } } } },
        { QStringLiteral("page_size"), kPageSize },
    };
    // A disconnect drops the answer; disconnect() then tells the caller.
    auto pending = std::make_shared<EventsCompletion>(std::move(completion));
    // The list and the answer's handler share one callback; whichever gets there first, the answer
    // or disconnect(), takes it out and leaves it empty.
    m_pendingDays.append(pending);
    send(Kind::events, "POST", QStringLiteral("/databases/") + pathSegment(database) + QStringLiteral("/query"), body,
        *stored, [this, start, pending](const Answer& answer) {
            // Taken off the list before the completion runs, so a disconnect() called from inside
            // it does not meet this entry again.
            m_pendingDays.removeOne(pending);
            finishEvents(start, answer, std::exchange(*pending, nullptr));
        });
}

void NotionCalendarManager::finishEvents(
    const QDateTime& dayStart, const Answer& answer, const EventsCompletion& completion)
{
    const std::optional<QJsonArray> results = resultsOf(answer);
    // The completion gets an empty list here as well; only the error text tells a failed request
    // from a day without events. Today's events stay as they were.
    if (!results) {
        setFetchError(answer, "day");
        emit stateChanged();
        if (completion)
            completion({});
        return;
    }
    int skipped = 0;
    const QList<GoogleCalendarEvent> events
        = readPages(*results, skipped, [this](const QJsonObject& page) { return makeCalendarEvent(page); });
    // Today is worked out when the answer comes, not when the request was sent. A fetch sent at
    // 23:59 and answered at 00:01 is for yesterday by then, so its events go to the completion but
    // are not published as today's.
    const QDate today = m_clock->now().toTimeZone(m_zone).date();
    if (dayStart.toTimeZone(m_zone).date() == today)
        setTodaysEvents(events);
    if (completion)
        completion(events);
}
