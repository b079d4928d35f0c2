#pragma once

#include "integrations/trello/TrelloManager.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QWidget>
#include <functional>

class Clock;
class KeyedRowList;
class QVBoxLayout;
class TaskManager;
class TrelloManager;
struct TrelloBoard;
struct TrelloCard;
struct Task;

// The Trello card of the settings panel. Disconnected: the key and token form
// and a short how-to. Connected: the account, Sign Out, the open cards (each
// becomes a one-hour block starting now) and a board filter. Follows the
// client's state live.
class TrelloCardView : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        TrelloManager* trello = nullptr;
        TaskManager* taskManager = nullptr;
        Clock* clock = nullptr;
        AppTheme theme;
        QSize size { 500, 625 };
        // Writing false closes the card.
        std::function<void(bool)> setShowing;
        std::function<void(const QString& event, const QMap<QString, QString>& properties)> recordUsage;
    };

    explicit TrelloCardView(const Dependencies& d, QWidget* parent = nullptr);

    // The block a Trello card becomes: an hour from `start`, "🃏", linked by id.
    static Task makeTask(const TrelloCard& item, const QDateTime& start, const QDateTime& createdAt);

    const QSet<QString>& addedCardIDs() const { return m_addedCardIDs; }
    void loadAddedCardIDs();
    void addCard(const TrelloCard& item);
    void signOut();
    void connectToken();
    bool isBoardSelected(const TrelloBoard& board) const;
    void setBoard(const TrelloBoard& board, bool selected);
    void toggleBoardFilter();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void buildDisconnected(QVBoxLayout* column);
    void buildConnected(QVBoxLayout* column);
    void buildFilter(QVBoxLayout* column);
    QWidget* cardRow(const TrelloCard& item, QWidget* parent);
    // Everything an item's row shows.
    QString rowKey(const TrelloCard& item) const;

    Dependencies m_d;
    QSet<QString> m_addedCardIDs;
    bool m_showBoardFilter = false;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    // Kept across redraws; its rows show m_shownCards.
    KeyedRowList* m_cardList = nullptr;
    QList<TrelloCard> m_shownCards;
};
