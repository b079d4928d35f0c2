#include "integrations/views/TrelloCardView.h"

#include "integrations/common/FilterSelection.h"
#include "integrations/trello/TrelloManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "integrations/views/IntegrationSymbols.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "ui/CardGroup.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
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
    : QWidget(parent)
    , m_d(d)
{
    registerIntegrationSymbols();
    registerTrelloSymbols();
    setObjectName(QStringLiteral("TrelloCardView"));
    setFixedSize(d.size);
    QVBoxLayout* column = makeIntegrationCardFrame(this, QStringLiteral("Trello"), d.theme, [this] {
        if (m_d.setShowing)
            m_d.setShowing(false);
    });

    m_contentColumn = addIntegrationScrollColumn(column, this, 8, 16);
    m_cardList = new KeyedRowList(
        [this](int row, QWidget* parent) {
            return row < m_shownCards.size() ? cardRow(m_shownCards.at(row), parent) : new QWidget(parent);
        },
        d.theme, this);
    m_cardList->hide();

    connect(m_d.trello, &TrelloManager::stateChanged, this, &TrelloCardView::rebuild);
    rebuild();
}

Task TrelloCardView::makeTask(const TrelloCard& item, const QDateTime& start, const QDateTime& createdAt)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = item.name;
    task.emoji = QString::fromUcs4(U"\U0001F0CF");
    task.colorIndex = 0;
    task.durationIndex = 2;
    task.timeIndex = 0;
    task.createdAt = createdAt;
    task.startTime = start;
    task.endTime = start.addSecs(3600);
    task.trelloCardID = item.id;
    return task;
}

void TrelloCardView::loadAddedCardIDs()
{
    m_addedCardIDs.clear();
    for (const Task& task : m_d.taskManager->tasks()) {
        if (task.trelloCardID)
            m_addedCardIDs.insert(*task.trelloCardID);
    }
}

void TrelloCardView::addCard(const TrelloCard& item)
{
    const QDateTime start = m_d.clock->now();
    m_d.taskManager->addTask(makeTask(item, start, m_d.clock->now()));
    m_addedCardIDs.insert(item.id);
    if (m_d.recordUsage)
        m_d.recordUsage(QStringLiteral("trello_card_added"), {});
    rebuild();
}

void TrelloCardView::signOut()
{
    if (m_d.recordUsage)
        m_d.recordUsage(
            QStringLiteral("integration_disconnected"), { { QStringLiteral("type"), QStringLiteral("trello") } });
    m_d.trello->disconnect();
}

void TrelloCardView::connectToken()
{
    m_d.trello->verifyAndConnect(m_d.trello->stagedApiKey(), m_d.trello->stagedToken());
}

bool TrelloCardView::isBoardSelected(const TrelloBoard& board) const
{
    return filterselection::shows(m_d.trello->selectedBoardIDs(), board.id);
}

void TrelloCardView::setBoard(const TrelloBoard& board, bool selected)
{
    QStringList listed;
    for (const TrelloBoard& b : m_d.trello->boards())
        listed << b.id;
    m_d.trello->setSelectedBoardIDs(
        filterselection::toggled(m_d.trello->selectedBoardIDs(), listed, board.id, selected));
    m_d.trello->refreshCards();
}

void TrelloCardView::toggleBoardFilter()
{
    m_showBoardFilter = !m_showBoardFilter;
    rebuild();
    // The opened list may lie below the visible part.
    if (m_showBoardFilter)
        revealIntegrationWidget(m_content->findChild<QWidget*>(QStringLiteral("TrelloFilterBox")));
}

void TrelloCardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    loadAddedCardIDs();
    rebuild();
    // The boards too: after a restart only the saved filter is known, not the boards' names.
    if (m_d.trello->isConnected() && (m_d.trello->cards().isEmpty() || m_d.trello->boards().isEmpty()))
        m_d.trello->fetchBoards();
}

void TrelloCardView::rebuild()
{
    m_cardList->detach(this);
    redrawIntegrationContent(m_content, m_contentColumn, 18, [&](QVBoxLayout* column) {
        if (m_d.trello->isConnected())
            buildConnected(column);
        else
            buildDisconnected(column);
    });
}

void TrelloCardView::buildDisconnected(QVBoxLayout* column)
{
    TrelloManager& trello = *m_d.trello;
    const AppTheme& theme = m_d.theme;
    QVBoxLayout* connectColumn = nullptr;
    column->addWidget(makeIntegrationBox(theme, &connectColumn, 16, 14, m_content));

    addIntegrationConnectIntro(connectColumn,
        //: Title of the Trello card's connect box; Trello is a product name
        tr("Connect Trello"),
        //: Where to get the key and token. %1 is the web address of Trello's Power-Ups admin page.
        tr("Get your API key at %1, then generate a token with the link given there.")
            .arg(QStringLiteral("trello.com/power-ups/admin")),
        theme, m_content);

    //: Caption of the Trello API key field
    auto* keyField = new IntegrationPasteField(tr("API Key"), theme, m_content);
    keyField->setObjectName(QStringLiteral("TrelloKeyField"));
    keyField->setValue(trello.stagedApiKey());
    connect(keyField, &IntegrationPasteField::valueChanged, &trello, &TrelloManager::setStagedApiKey);
    connectColumn->addWidget(keyField);
    //: Caption of the Trello token field
    auto* tokenField = new IntegrationPasteField(tr("Token"), theme, m_content);
    tokenField->setObjectName(QStringLiteral("TrelloTokenField"));
    tokenField->setValue(trello.stagedToken());
    connect(tokenField, &IntegrationPasteField::valueChanged, &trello, &TrelloManager::setStagedToken);
    connectColumn->addWidget(tokenField);

    if (const auto& error = trello.verifyError())
        connectColumn->addWidget(makeIntegrationErrorLine(*error, m_content));

    const bool staged = !trello.stagedApiKey().isEmpty() && !trello.stagedToken().isEmpty();
    QAbstractButton* connectButton
        = addIntegrationConnectRow(connectColumn, QStringLiteral("Trello"), staged, trello.isVerifying(),
            //: Button that checks the pasted key and token and connects
            tr("Connect"),
            //: Connect button while the key and token are being checked
            tr("Verifying…"), theme, m_content);
    connect(connectButton, &QAbstractButton::clicked, this, &TrelloCardView::connectToken);

    const QStringList steps {
        //: How-to step of the Trello card
        tr("Get a free API Key from the Trello Power-Ups admin"),
        //: How-to step of the Trello card
        tr("Generate a permanent Token for Quorent"),
        //: How-to step of the Trello card
        tr("Browse cards assigned to you across all boards"),
        //: How-to step of the Trello card; + is the add button of a card row
        tr("Click + to add any card to your Quorent board"),
    };
    column->addWidget(makeIntegrationHowTo(steps, theme, m_content));
}

void TrelloCardView::buildConnected(QVBoxLayout* column)
{
    TrelloManager& trello = *m_d.trello;
    const AppTheme& theme = m_d.theme;

    QVBoxLayout* account = nullptr;
    column->addWidget(makeIntegrationBox(theme, &account, 0, 0, m_content));
    const QString shownName = trello.displayName().value_or(
        //: Integration account row: shown when the account name is unknown but the link works
        tr("Connected"));
    account->addWidget(makeIntegrationAccountRow(QStringLiteral("rectangle.stack.fill"), trelloColor(), shownName,
        QStringLiteral("TrelloAccountName"), QStringLiteral("Trello"), theme, m_content, trello.isSignInRefused()));
    account->addWidget(plainwidgets::divider(theme, 12, m_content));

    QAbstractButton* signOutButton = addIntegrationSignOutRow(account, m_content);
    connect(signOutButton, &QAbstractButton::clicked, this, &TrelloCardView::signOut);

    QVBoxLayout* cardBox = nullptr;
    column->addWidget(makeIntegrationBox(theme, &cardBox, 0, 0, m_content));
    QAbstractButton* refresh = nullptr;
    cardBox->addWidget(makeIntegrationListHeader(
        //: Heading of the Trello card's list of cards
        tr("My Open Cards"), trello.isFetchingCards(), QStringLiteral("TrelloCardsSpinner"),
        QStringLiteral("TrelloRefreshButton"),
        //: Tooltip of the Trello card's refresh button
        tr("Refresh cards"), &refresh, theme, m_content));
    if (refresh)
        // The boards, then their cards: a board made or renamed since shows too.
        connect(refresh, &QAbstractButton::clicked, &trello, [&trello] { trello.fetchBoards(); });

    if (const auto& error = trello.fetchError()) {
        cardBox->addWidget(makeIntegrationListError(*error, m_content));
    }

    if (trello.cards().isEmpty()) {
        if (!trello.isFetchingCards()) {
            cardBox->addWidget(makeIntegrationListEmpty(
                //: The Trello card's list when no open card is assigned
                tr("No open cards assigned to you."), QStringLiteral("TrelloEmptyText"), theme, m_content));
        }
    } else {
        m_shownCards = trello.cards();
        QStringList keys;
        keys.reserve(m_shownCards.size());
        for (const TrelloCard& item : std::as_const(m_shownCards))
            keys << rowKey(item);
        m_cardList->setKeys(keys);
        m_cardList->attach(cardBox);
        cardBox->addSpacing(6);
    }
    buildFilter(column);
}

void TrelloCardView::buildFilter(QVBoxLayout* column)
{
    TrelloManager& trello = *m_d.trello;
    const AppTheme& theme = m_d.theme;
    if (trello.boards().isEmpty())
        return;
    QVBoxLayout* filterBox = nullptr;
    column->addWidget(makeIntegrationBox(theme, &filterBox, 0, 0, m_content));
    const qsizetype selected = trello.selectedBoardIDs().size();
    //: Count badge of the Trello board filter
    const QString count = selected > 0 ? tr("%n selected", nullptr, int(selected)) : QString();
    QAbstractButton* filterButton = addIntegrationFilterHead(filterBox, QStringLiteral("Trello"),
        //: The Trello card's board filter button
        tr("Filter by Board"), count, m_showBoardFilter, theme, m_content);
    connect(filterButton, &QAbstractButton::clicked, this, &TrelloCardView::toggleBoardFilter);
    if (!m_showBoardFilter)
        return;
    filterBox->addWidget(plainwidgets::divider(theme, 12, m_content));
    for (const TrelloBoard& board : trello.boards()) {
        QCheckBox* toggle = addIntegrationFilterToggle(filterBox, board.name, QStringLiteral("TrelloBoardToggle"),
            board.id, isBoardSelected(board), theme, m_content);
        connect(toggle, &QCheckBox::clicked, this, [this, board](bool on) { setBoard(board, on); });
    }
    filterBox->addSpacing(6);
}

QString TrelloCardView::rowKey(const TrelloCard& item) const
{
    return QStringList { item.id, item.name, item.boardName.value_or(QString()), item.due.value_or(QString()),
        m_addedCardIDs.contains(item.id) ? QStringLiteral("+") : QString() }
        .join(QChar(0x1f));
}

QWidget* TrelloCardView::cardRow(const TrelloCard& item, QWidget* parent)
{
    const AppTheme& theme = m_d.theme;
    auto* rowWidget = new QWidget(parent);
    rowWidget->setObjectName(QStringLiteral("TrelloCardRow"));
    rowWidget->setProperty("id", item.id);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    QLabel* mark = plainwidgets::symbolLabel(QStringLiteral("rectangle.fill"), trelloColor(), 12, rowWidget);
    mark->setFixedWidth(20);
    mark->setAlignment(Qt::AlignCenter);
    row->addWidget(mark);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    if (item.boardName)
        texts->addWidget(
            plainwidgets::textLabel(*item.boardName, fonts::rounded(10, QFont::DemiBold), theme.accent, rowWidget));
    auto* name = new ClampedTextLabel(
        item.name, fonts::system(13), theme.foreground, 2, Qt::AlignLeft | Qt::AlignTop, rowWidget);
    name->setObjectName(QStringLiteral("TrelloCardName"));
    texts->addWidget(name);
    if (item.due)
        //: Due date of a Trello card: the date part of Trello's date and time (e.g. 2026-12-16)
        texts->addWidget(plainwidgets::textLabel(
            tr("Due %1").arg(item.due->left(10)), fonts::system(11), theme.secondary, rowWidget));
    row->addLayout(texts, 1);

    if (m_addedCardIDs.contains(item.id)) {
        QLabel* added = plainwidgets::symbolLabel(QStringLiteral("checkmark.circle.fill"),
            systemcolor::withOpacity(systemcolor::green(), 0.7), 18, rowWidget);
        added->setObjectName(QStringLiteral("TrelloAddedMark"));
        row->addWidget(added);
    } else {
        FaceButton::Face face;
        face.symbol = QStringLiteral("plus.circle.fill");
        face.symbolSize = 20;
        face.foreground = theme.accent;
        face.fill = Qt::transparent;
        auto* add = new FaceButton(face, rowWidget);
        add->setObjectName(QStringLiteral("TrelloAddButton"));
        //: Tooltip of the add button of a Trello card row
        add->setToolTip(tr("Add to task board"));
        connect(add, &QAbstractButton::clicked, this, [this, item] { addCard(item); });
        row->addWidget(add);
    }
    return rowWidget;
}
