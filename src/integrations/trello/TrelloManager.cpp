#include "integrations/trello/TrelloManager.h"

#include "integrations/common/FilterSelection.h"
#include "integrations/common/SharedManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <algorithm>

using integrations::textMember;

TrelloManager::TrelloManager(Defaults& defaults, KeychainStore& keychain, QObject* parent)
    : ServiceManager(defaults, keychain, QStringLiteral("Trello"), parent)
{
    setSelectedBoardIDs(filterselection::stored(m_defaults, QLatin1String(settings::trelloSelectedBoardsKey)));
    // Their content is not checked here: the first request tells.
    restoreConnection(
        { QString::fromLatin1(keychain_account::trelloApiKey), QString::fromLatin1(keychain_account::trelloToken) },
        settings::trelloDisplayName);
}

TrelloManager& TrelloManager::shared() { return integrations::sharedManager<TrelloManager>(); }

void TrelloManager::setStagedApiKey(const QString& key) { setStagedText(m_stagedApiKey, key); }

void TrelloManager::setSelectedBoardIDs(const QSet<QString>& ids)
{
    chooseSelection(m_selectedBoardIDs, ids, settings::trelloSelectedBoardsKey);
}

std::optional<TrelloManager::Credentials> TrelloManager::storedCredentials() const
{
    if (m_awaitingKeyring)
        return std::nullopt;
    const QString service = QString::fromLatin1(KeychainStore::service);
    const KeychainResult key = m_keychain.loadString(service, QString::fromLatin1(keychain_account::trelloApiKey));
    if (!key.ok())
        return std::nullopt;
    const KeychainResult token = m_keychain.loadString(service, QString::fromLatin1(keychain_account::trelloToken));
    if (!token.ok())
        return std::nullopt;
    return Credentials { key.text(), token.text() };
}

QByteArray TrelloManager::encodedQuery(const QString& apiKey, const QString& token, const QByteArray& extra)
{
    // Every reserved character is encoded: a pasted "&" or "%" can neither
    // split the query nor be read as an escape.
    QByteArray query = "key=" + QUrl::toPercentEncoding(apiKey) + "&token=" + QUrl::toPercentEncoding(token);
    if (!extra.isEmpty())
        query += "&" + extra;
    return query;
}

void TrelloManager::send(Kind kind, const QString& path, const Credentials& credentials, const QByteArray& extra,
    std::function<void(const Answer&)> handle)
{
    QUrl url = serviceUrl(settings::trelloBaseUrl, QStringLiteral("/1") + path);
    if (!url.isEmpty())
        url.setQuery(QString::fromLatin1(encodedQuery(credentials.apiKey, credentials.token, extra)), QUrl::StrictMode);
    net::Request request(url);
    if (kind != Kind::verify)
        request.expect = net::Expect::json;
    ServiceManager::send(int(kind), std::move(request), std::move(handle));
}

void TrelloManager::verifyAndConnect(const QString& apiKey, const QString& token)
{
    const Credentials credentials { apiKey.trimmed(), token.trimmed() };
    if (credentials.apiKey.isEmpty() || credentials.token.isEmpty())
        return;
    beginVerify();
    send(Kind::verify, QStringLiteral("/members/me"), credentials, "fields=fullName,username",
        [this, credentials](const Answer& answer) { finishVerify(credentials, answer); });
}

void TrelloManager::finishVerify(const Credentials& credentials, const Answer& answer)
{
    const std::optional<QString> name = integrations::okTextMember(answer, QStringLiteral("fullName"));
    if (!name)
        return failCheck(answer, "[TrelloManager] key check",
            {
                //: A Trello connection error: the token lacks the required scopes
                { 403, tr("Access denied — check token permissions") },
                //: A Trello connection error: the credentials were rejected
                { 401, tr("Invalid API key or token") },
            },
            //: A Trello connection error. %1 is the HTTP status code (0 when the server was not reached).
            //: "Trello" is a product name and stays untranslated.
            tr("Could not connect to Trello (status %1)").arg(answer.status));
    const QString service = QString::fromLatin1(KeychainStore::service);
    const QString keyAccount = QString::fromLatin1(keychain_account::trelloApiKey);
    const QString tokenAccount = QString::fromLatin1(keychain_account::trelloToken);
    KeychainResult saved = m_keychain.saveString(service, keyAccount, credentials.apiKey);
    if (saved.ok())
        saved = m_keychain.saveString(service, tokenAccount, credentials.token);
    if (!saved.ok()) {
        // Half a pair would connect nothing at the next launch: neither stays.
        m_keychain.remove(service, keyAccount);
        m_keychain.remove(service, tokenAccount);
        m_isConnected = false;
        //: Trello connection error: the desktop keyring did not take the key and token
        failVerify(tr("The key and token could not be saved in the keyring: %1").arg(saved.error));
        return;
    }
    m_stagedApiKey.clear();
    completeConnection(settings::trelloDisplayName, *name, QStringLiteral("trello"));
    fetchBoards();
}

void TrelloManager::fetchBoards()
{
    const std::optional<Credentials> credentials = storedCredentials();
    if (!credentials)
        return;
    // The cards follow the boards: the card shows them coming from here.
    beginFetch();
    send(Kind::boards, QStringLiteral("/members/me/boards"), *credentials, "fields=name,id&filter=open",
        [this](const Answer& answer) { finishBoards(answer); });
}

std::optional<TrelloBoard> TrelloManager::parseBoard(const QJsonValue& element)
{
    return integrations::namedItem<TrelloBoard>(element, QStringLiteral("id"));
}

void TrelloManager::sortByName(QList<TrelloBoard>& boards)
{
    // Code points of the composed form: neither the locale nor the case
    // folds names together.
    std::stable_sort(boards.begin(), boards.end(), [](const TrelloBoard& a, const TrelloBoard& b) {
        const QList<uint> left = a.name.normalized(QString::NormalizationForm_C).toUcs4();
        const QList<uint> right = b.name.normalized(QString::NormalizationForm_C).toUcs4();
        return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
    });
}

QMap<QString, QString> TrelloManager::loadedBoardNames() const
{
    // One name per id: the first in name order wins.
    QMap<QString, QString> names;
    for (const TrelloBoard& board : m_boards)
        if (!names.contains(board.id))
            names.insert(board.id, board.name);
    return names;
}

void TrelloManager::finishBoards(const Answer& answer)
{
    const std::optional<QJsonArray> list = integrations::okArrayBody(answer);
    if (!list)
        return failFetch(answer, refusedMessage());
    int skipped = 0;
    QList<TrelloBoard> boards
        = integrations::readItems<TrelloBoard>(*list, &parseBoard, skipped, "[TrelloManager]", "board(s)");
    sortByName(boards);
    if (showList(m_boards, std::move(boards), skipped))
        fetchCards(loadedBoardNames());
    else
        endFetch();
}

void TrelloManager::refreshCards() { fetchCards(loadedBoardNames()); }

void TrelloManager::fetchCards(const QMap<QString, QString>& boardNames)
{
    const std::optional<Credentials> credentials = storedCredentials();
    if (!credentials)
        return endFetch();
    beginFetch();
    send(Kind::cards, QStringLiteral("/members/me/cards"), *credentials, "fields=name,idBoard,due,desc&filter=open",
        [this, boardNames](const Answer& answer) { finishCards(boardNames, answer); });
}

std::optional<TrelloCard> TrelloManager::parseCard(
    const QJsonValue& element, const QMap<QString, QString>& boardNames, const QSet<QString>& selected)
{
    const QJsonObject object = element.toObject();
    const std::optional<QString> id = textMember(object, QStringLiteral("id"));
    const std::optional<QString> name = textMember(object, QStringLiteral("name"));
    const std::optional<QString> board = textMember(object, QStringLiteral("idBoard"));
    if (!id || !name || !board)
        return std::nullopt;
    if (!selected.isEmpty() && !selected.contains(*board))
        return std::nullopt;
    TrelloCard card { *id, *name, *board, std::nullopt, textMember(object, QStringLiteral("due")),
        textMember(object, QStringLiteral("desc")) };
    if (boardNames.contains(*board))
        card.boardName = boardNames.value(*board);
    return card;
}

void TrelloManager::finishCards(const QMap<QString, QString>& boardNames, const Answer& answer)
{
    const std::optional<QJsonArray> list = integrations::okArrayBody(answer);
    if (!list)
        return failFetch(answer, refusedMessage());
    const QMap<QString, QString> names = boardNames.isEmpty() ? loadedBoardNames() : boardNames;
    QList<TrelloCard> cards;
    int unreadable = 0;
    for (const QJsonValue& element : *list) {
        if (const std::optional<TrelloCard> card = parseCard(element, names, m_selectedBoardIDs))
            cards.append(*card);
        else if (!parseCard(element, names, {}))
            ++unreadable;
    }
    integrations::logSkipped(unreadable, "[TrelloManager]", "card(s)");
    m_isFetchingList = false;
    showList(m_cards, std::move(cards), unreadable);
}

QString TrelloManager::refusedMessage()
{
    //: Trello card: the stored key and token no longer work
    return tr("Trello no longer accepts the key and token. Sign out and connect again.");
}

void TrelloManager::disconnect()
{
    m_defaults.remove(QLatin1String(settings::trelloSelectedBoardsKey));
    signOut({ keychain_account::trelloApiKey, keychain_account::trelloToken }, { &settings::trelloDisplayName });
    m_boards.clear();
    setSelectedBoardIDs({});
    m_cards.clear();
    emit stateChanged();
}
