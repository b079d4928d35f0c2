#include "integrations/views/TrelloCardView.h"

#include "integrations/trello/TrelloManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "model/HourBlock.h"
#include "model/Task.h"
#include "platform/Clock.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Trello's own blue, for the account icon and the card marks.
QColor trelloColor() { return QColor::fromRgbF(0.0f, 0.52f, 0.78f); }

// Filled shapes of the account icon and the card rows.
void registerTrelloSymbols()
{
    if (!Symbols::has(QStringLiteral("rectangle.fill"))) {
        Symbols::add(QStringLiteral("rectangle.fill"), [](QPainter& p) {
            QPainterPath path;
            path.addRoundedRect(QRectF(3, 6, 18, 12), 2.5, 2.5);
            symbolart::fill(p, path);
        });
    }
    if (!Symbols::has(QStringLiteral("rectangle.stack.fill"))) {
        Symbols::add(QStringLiteral("rectangle.stack.fill"), [](QPainter& p) {
            QPainterPath front;
            front.addRoundedRect(QRectF(3, 9, 18, 12), 2.5, 2.5);
            symbolart::fill(p, front);
            symbolart::stroke(p, symbolart::line({ 6, 6 }, { 18, 6 }), 2.0);
            symbolart::stroke(p, symbolart::line({ 8, 3 }, { 16, 3 }), 2.0);
        });
    }
}

} // namespace

TrelloCardView::TrelloCardView(const Dependencies& d, QWidget* parent)
    : IntegrationListCard(QStringLiteral("Trello"), d, &Task::trelloCardID, d.trello, parent)
{
    registerTrelloSymbols();
    rebuild();
}

Task TrelloCardView::makeTask(const TrelloCard& item, const QDateTime& start, const QDateTime& createdAt)
{
    Task task = makeHourBlock(item.name, QString::fromUcs4(U"\U0001F0CF"), start, createdAt);
    task.trelloCardID = item.id;
    return task;
}

void TrelloCardView::addCard(const TrelloCard& item)
{
    addBlock(makeTask(item, clock().now(), clock().now()), item.id, QStringLiteral("trello_card_added"));
}

void TrelloCardView::connectToken() { client().verifyAndConnect(client().stagedApiKey(), client().stagedToken()); }

void TrelloCardView::fetchOnShow()
{
    // The boards too: after a restart only the saved filter is known, not the boards' names.
    if (client().isConnected() && (client().cards().isEmpty() || client().boards().isEmpty())
        && !client().isFetchingCards())
        client().fetchBoards();
}

void TrelloCardView::buildDisconnected(QVBoxLayout* column)
{
    TrelloManager& trello = client();
    QVBoxLayout* form = addConnectBox(column,
        //: Title of the Trello card's connect box; Trello is a product name
        tr("Connect Trello"),
        //: Where to get the key and token. %1 is the web address of Trello's Power-Ups admin page.
        tr("Get your API key at %1, then generate a token with the link given there.")
            .arg(QStringLiteral("trello.com/power-ups/admin")));

    //: Caption of the Trello API key field
    addPasteField(form, tr("API Key"), QStringLiteral("KeyField"), trello.stagedApiKey(), &trello,
        &TrelloManager::setStagedApiKey);
    //: Caption of the Trello token field
    addPasteField(
        form, tr("Token"), QStringLiteral("TokenField"), trello.stagedToken(), &trello, &TrelloManager::setStagedToken);

    const bool staged = !trello.stagedApiKey().isEmpty() && !trello.stagedToken().isEmpty();
    addConnectRow(form, staged, [this] { connectToken(); });

    addHowTo(column,
        {
            //: How-to step of the Trello card
            tr("Get a free API Key from the Trello Power-Ups admin"),
            //: How-to step of the Trello card
            tr("Generate a permanent Token for Quorent"),
            //: How-to step of the Trello card
            tr("Browse cards assigned to you across all boards"),
            //: How-to step of the Trello card; + is the add button of a card row
            tr("Click + to add any card to your Quorent board"),
        });
}

void TrelloCardView::buildConnected(QVBoxLayout* column)
{
    TrelloManager& trello = client();
    addAccount(column, QStringLiteral("rectangle.stack.fill"), trelloColor(), QStringLiteral("Trello"));
    ListBox box;
    //: Heading of the Trello card's list of cards
    box.title = tr("My Open Cards");
    box.busy = trello.isFetchingCards();
    box.spinnerName = QStringLiteral("TrelloCardsSpinner");
    //: Tooltip of the Trello card's refresh button
    box.refreshTip = tr("Refresh cards");
    //: The Trello card's list when no open card is assigned
    box.emptyText = tr("No open cards assigned to you.");
    addItemList(
        column, box, trello.cards(),
        [](const TrelloCard& item) {
            return QStringList { item.id, item.name, item.boardName.value_or(QString()), item.due.value_or(QString()) };
        },
        // The boards, then their cards: a board made or renamed since shows too.
        [&trello] { trello.fetchBoards(); });
    buildFilter(column);
}

void TrelloCardView::buildFilter(QVBoxLayout* column)
{
    TrelloManager& trello = client();
    QList<QPair<QString, QString>> items;
    for (const TrelloBoard& board : trello.boards())
        items.append({ board.id, board.name });
    addFilter(
        column,
        //: The Trello card's board filter button
        tr("Filter by Board"),
        //: Count badge of the Trello board filter
        tr("%n selected", nullptr, int(trello.selectedBoardIDs().size())), items, QStringLiteral("BoardToggle"),
        [&trello] { return trello.selectedBoardIDs(); },
        [&trello](const QSet<QString>& chosen) {
            trello.setSelectedBoardIDs(chosen);
            trello.refreshCards();
        });
}

QWidget* TrelloCardView::itemRow(const TrelloCard& item, QWidget* parent)
{
    return makeItemRow(
        QStringLiteral("CardRow"), "id", item.id,
        [](QWidget* row) {
            return plainwidgets::symbolLabel(QStringLiteral("rectangle.fill"), trelloColor(), 12, row);
        },
        [this, &item](QVBoxLayout* texts, QWidget* row) {
            addItemTexts(texts, item.boardName, item.name, QStringLiteral("CardName"),
                //: Due date of a Trello card: the date part of Trello's date and time (e.g. 2026-12-16)
                item.due ? std::optional<QString>(tr("Due %1").arg(item.due->left(10))) : std::nullopt, row);
        },
        //: Tooltip of the add button of a Trello card row
        tr("Add to task board"), [this, item] { addCard(item); }, parent);
}
