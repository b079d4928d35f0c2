#pragma once

#include "integrations/trello/TrelloManager.h"
#include "integrations/views/IntegrationCardView.h"

class TrelloManager;
struct TrelloBoard;
struct TrelloCard;

// The Trello card of the settings panel. Disconnected: the key and token form
// and a short how-to. Connected: the account, Sign Out, the open cards (each
// becomes a one-hour block starting now) and a board filter. Follows the
// client's state live.
class TrelloCardView : public IntegrationCardView {
    Q_OBJECT
public:
    struct Dependencies : IntegrationCardView::Dependencies {
        TrelloManager* trello = nullptr;
    };

    explicit TrelloCardView(const Dependencies& d, QWidget* parent = nullptr);

    // The block a Trello card becomes: an hour from `start`, "🃏", linked by id.
    static Task makeTask(const TrelloCard& item, const QDateTime& start, const QDateTime& createdAt);

    void addCard(const TrelloCard& item);
    void signOut();
    void connectToken();

protected:
    void fetchOnShow() override;
    void buildDisconnected(QVBoxLayout* column) override;
    void buildConnected(QVBoxLayout* column) override;

private:
    void buildFilter(QVBoxLayout* column);
    QWidget* cardRow(const TrelloCard& item, QWidget* parent);

    TrelloManager* m_trello;
    // Kept across redraws; its rows show m_shownCards.
    KeyedRowList* m_cardList = nullptr;
    QList<TrelloCard> m_shownCards;
};
