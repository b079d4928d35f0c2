#pragma once

#include "integrations/trello/TrelloManager.h"
#include "integrations/views/IntegrationListCard.h"

class TrelloManager;
struct TrelloBoard;
struct TrelloCard;

// The Trello card of the settings panel. Disconnected: the key and token form
// and a short how-to. Connected: the account, Sign Out, the open cards (each
// becomes a one-hour block starting now) and a board filter. Follows the
// client's state live.
class TrelloCardView : public IntegrationListCard<TrelloManager, TrelloCard> {
    Q_OBJECT
public:
    struct Dependencies : IntegrationCardView::Dependencies {
        TrelloManager* trello = nullptr;
    };

    explicit TrelloCardView(const Dependencies& d, QWidget* parent = nullptr);

    // The block a Trello card becomes: an hour from `start`, "🃏", linked by id.
    static Task makeTask(const TrelloCard& item, const QDateTime& start, const QDateTime& createdAt);

    void addCard(const TrelloCard& item);
    void connectToken();

protected:
    void fetchOnShow() override;
    void buildDisconnected(QVBoxLayout* column) override;
    void buildConnected(QVBoxLayout* column) override;
    QWidget* itemRow(const TrelloCard& item, QWidget* parent) override;
    QString itemID(const TrelloCard& item) const override { return item.id; }

private:
    void buildFilter(QVBoxLayout* column);
};
