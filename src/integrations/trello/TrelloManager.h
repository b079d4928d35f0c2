#pragma once

#include "integrations/common/ServiceManager.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class Defaults;
class KeychainStore;

struct TrelloBoard {
    QString id;
    QString name;

    friend bool operator==(const TrelloBoard&, const TrelloBoard&) = default;
};

// One open card, as Trello sent it.
struct TrelloCard {
    QString id;
    QString name;
    QString idBoard;
    // None when the board is not among the loaded boards.
    std::optional<QString> boardName;
    // The due date text as received.
    std::optional<QString> due;
    std::optional<QString> desc;

    friend bool operator==(const TrelloCard&, const TrelloCard&) = default;
};

// The Trello client: checks an API key and a token, keeps both in the
// keyring, lists the member's open boards and open cards, filtered by the
// chosen boards. Reads only; nothing polls. Key and token travel as
// percent-encoded query items, read from the keyring afresh for every request
// but the check, which sends the ones it is given.
class TrelloManager : public integrations::ServiceManager {
    Q_OBJECT
public:
    TrelloManager(Defaults& defaults, KeychainStore& keychain, QObject* parent = nullptr);

    static TrelloManager& shared();

    bool isFetchingCards() const { return m_isFetchingList; }
    const QString& stagedApiKey() const { return m_stagedApiKey; }
    void setStagedApiKey(const QString& key);
    // Sorted by name.
    const QList<TrelloBoard>& boards() const { return m_boards; }
    // Empty means every board.
    const QSet<QString>& selectedBoardIDs() const { return m_selectedBoardIDs; }
    // Stored in the settings at once, also when unchanged.
    void setSelectedBoardIDs(const QSet<QString>& ids);
    // In the order the service sent them.
    const QList<TrelloCard>& cards() const { return m_cards; }

    // Checks the trimmed key and token; on success stores both, connects and
    // loads the boards, then the cards. A blank key or token does nothing.
    void verifyAndConnect(const QString& apiKey, const QString& token);
    // The boards, then the cards; isFetchingCards() from the start.
    void fetchBoards();
    // Board names come from `boardNames`, or from the loaded boards when it
    // is empty. Nothing without a key and a token.
    void fetchCards(const QMap<QString, QString>& boardNames = {});
    void refreshCards();
    // Forgets key, token, name, boards, selection and cards.
    void disconnect();

    // One board of a list; none for an element to skip.
    static std::optional<TrelloBoard> parseBoard(const QJsonValue& element);
    // One card of a list; none for an element to skip or one outside the
    // selection (empty: every board).
    static std::optional<TrelloCard> parseCard(
        const QJsonValue& element, const QMap<QString, QString>& boardNames, const QSet<QString>& selected);
    // Boards in plain text order of their names; equal names keep their order.
    static void sortByName(QList<TrelloBoard>& boards);
    // The encoded query of a request: credentials first, then `extra`, which
    // is already encoded.
    static QByteArray encodedQuery(const QString& apiKey, const QString& token, const QByteArray& extra);

private:
    enum class Kind { verify = checkSlot, boards, cards };
    using Answer = integrations::Answer;
    struct Credentials {
        QString apiKey;
        QString token;
    };

    void send(Kind kind, const QString& path, const Credentials& credentials, const QByteArray& extra,
        std::function<void(const Answer&)> handle);
    std::optional<Credentials> storedCredentials() const;
    void finishVerify(const Credentials& credentials, const Answer& answer);
    void finishBoards(const Answer& answer);
    void finishCards(const QMap<QString, QString>& boardNames, const Answer& answer);
    static QString refusedMessage();
    QMap<QString, QString> loadedBoardNames() const;

    QString m_stagedApiKey;
    QList<TrelloBoard> m_boards;
    QSet<QString> m_selectedBoardIDs;
    QList<TrelloCard> m_cards;
};
