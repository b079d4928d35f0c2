#include "integrations/views/NotionCardView.h"

#include "integrations/notion/NotionCalendarManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "integrations/views/IntegrationSymbols.h"
#include "model/Workspace.h"
#include "ui/CardGroup.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QString kLinkPlaceholder = QStringLiteral("{{link}}");
const QString kIntegrationsPage = QStringLiteral("www.notion.so/my-integrations");

void registerNotionSymbols()
{
    if (Symbols::has(QStringLiteral("chevron.up.chevron.down")))
        return;
    Symbols::add(QStringLiteral("chevron.up.chevron.down"), [](QPainter& p) {
        symbolart::stroke(p, symbolart::polyline({ { 7, 9.5 }, { 12, 4.5 }, { 17, 9.5 } }), 2.2);
        symbolart::stroke(p, symbolart::polyline({ { 7, 14.5 }, { 12, 19.5 }, { 17, 14.5 } }), 2.2);
    });
}

// A guide step that opens a page when clicked anywhere.
class LinkedStep : public IntegrationHowToStep {
public:
    LinkedStep(
        const QString& n, const QString& text, const AppTheme& theme, std::function<void()> open, QWidget* parent)
        : IntegrationHowToStep(n, text, theme, parent)
        , m_open(std::move(open))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_open)
            m_open();
    }

private:
    std::function<void()> m_open;
};

} // namespace

NotionCardView::NotionCardView(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_d(d)
{
    registerIntegrationSymbols();
    registerNotionSymbols();
    setObjectName(QStringLiteral("NotionCardView"));
    // As tall as the panel makes it, whenever the window changes.
    setFixedWidth(d.size.width());
    resize(d.size);
    if (!m_d.openUrl)
        m_d.openUrl = [](const QUrl& url) { openInWorkspace(url); };
    QVBoxLayout* column = makeIntegrationCardFrame(this, QStringLiteral("Notion"), d.theme, [this] {
        if (m_d.setShowing)
            m_d.setShowing(false);
    });

    m_contentColumn = addIntegrationScrollColumn(column, this, 8, 12);
    m_databaseRows = new KeyedRowList(
        [this](int row, QWidget* parent) {
            return row < m_shownDatabases.size() ? databaseRow(m_shownDatabases.at(row), parent) : new QWidget(parent);
        },
        d.theme, this);
    m_databaseRows->setHairlineInset(16);
    m_databaseRows->hide();

    // The token read at launch asks for the chosen database's columns itself.
    fetchWhenSignInArrives(this, m_d.notion, [this] { loadDatabases(); });
    connect(m_d.notion, &NotionCalendarManager::stateChanged, this, [this] {
        // An accepted token is kept by the client; the form starts empty again.
        if (m_d.notion->isConnected())
            m_stagedToken.clear();
        rebuild();
    });
    rebuild();
}

QStringList NotionCardView::tokenPrefixes() { return { QStringLiteral("ntn_"), QStringLiteral("secret_") }; }

bool NotionCardView::hasValidPrefix(const QString& text)
{
    for (const QString& prefix : tokenPrefixes())
        if (text.startsWith(prefix))
            return true;
    return false;
}

QString NotionCardView::withLink(const QString& text, const QString& link)
{
    const qsizetype first = text.indexOf(kLinkPlaceholder);
    if (first < 0)
        return text + link;
    const qsizetype afterFirst = first + kLinkPlaceholder.size();
    const qsizetype second = text.indexOf(kLinkPlaceholder, afterFirst);
    const QString between = second < 0 ? text.mid(afterFirst) : text.mid(afterFirst, second - afterFirst);
    return text.left(first) + link + between;
}

QStringList NotionCardView::acceptedTypes(Column column)
{
    switch (column) {
    case Column::title:
        return { QStringLiteral("title") };
    case Column::date:
        return { QStringLiteral("date") };
    case Column::done:
        return { QStringLiteral("checkbox"), QStringLiteral("status") };
    }
    return {};
}

void NotionCardView::setStagedToken(const QString& token)
{
    if (token == m_stagedToken)
        return;
    m_stagedToken = token;
    rebuild();
}

void NotionCardView::loadDatabases()
{
    NotionCalendarManager& notion = *m_d.notion;
    if (notion.isConnected() && notion.databases().isEmpty() && !notion.isFetchingDatabases())
        notion.fetchDatabases();
}

void NotionCardView::loadOnAppear()
{
    NotionCalendarManager& notion = *m_d.notion;
    if (!notion.isConnected())
        return;
    loadDatabases();
    const QString chosen = notion.databaseID();
    if (!chosen.isEmpty() && notion.properties().isEmpty())
        notion.fetchProperties(chosen);
}

void NotionCardView::connectToken()
{
    const QString token = m_stagedToken.trimmed();
    if (!hasValidPrefix(token) || m_d.notion->isVerifying())
        return;
    m_d.notion->verifyToken(token);
}

void NotionCardView::disconnectIntegration()
{
    if (m_d.recordUsage)
        m_d.recordUsage(
            QStringLiteral("integration_disconnected"), { { QStringLiteral("type"), QStringLiteral("notion") } });
    m_stagedToken.clear();
    m_d.notion->disconnect();
    rebuild();
}

void NotionCardView::selectDatabase(const NotionDatabase& database)
{
    m_d.notion->setDatabaseID(database.id);
    m_d.notion->fetchProperties(database.id);
    rebuild();
}

void NotionCardView::setMapping(const QString& name, Column column)
{
    NotionCalendarManager& notion = *m_d.notion;
    switch (column) {
    case Column::title:
        notion.setTitleProperty(name);
        break;
    case Column::date:
        notion.setDateProperty(name);
        break;
    case Column::done:
        notion.setDoneProperty(name);
        break;
    }
    notion.refreshPages();
    rebuild();
}

void NotionCardView::reloadProperties() { m_d.notion->fetchProperties(m_d.notion->databaseID()); }

void NotionCardView::refreshTodos() { m_d.notion->refreshPages(); }

QString NotionCardView::storedName(Column column) const
{
    switch (column) {
    case Column::title:
        return m_d.notion->titleProperty();
    case Column::date:
        return m_d.notion->dateProperty();
    case Column::done:
        return m_d.notion->doneProperty();
    }
    return {};
}

void NotionCardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();
    loadOnAppear();
}

void NotionCardView::rebuild()
{
    m_databaseRows->detach(this);
    redrawIntegrationContent(m_content, m_contentColumn, 18, [&](QVBoxLayout* column) {
        NotionCalendarManager& notion = *m_d.notion;
        logIntegrationSignIn(objectName(), notion.isAwaitingKeyring(), notion.isConnected());
        // Neither the token form nor the account yet: the keyring has not said.
        if (notion.isAwaitingKeyring()) {
            column->addWidget(plainwidgets::keyringWaitingLine(m_d.theme, m_content));
        } else if (!notion.isConnected()) {
            buildTokenForm(column);
        } else {
            buildAccount(column);
            buildDatabases(column);
            if (!notion.databaseID().isEmpty()) {
                buildMapping(column);
                buildPending(column);
                buildWriteBack(column);
            }
        }
        column->addSpacing(20);
    });
}

QVBoxLayout* NotionCardView::addBox(QVBoxLayout* column, const QString& name, int padding, int spacing)
{
    QVBoxLayout* inner = nullptr;
    QWidget* box = makeIntegrationBox(m_d.theme, &inner, padding, spacing, m_content);
    box->setObjectName(name);
    column->addWidget(box);
    return inner;
}

void NotionCardView::buildTokenForm(QVBoxLayout* column)
{
    NotionCalendarManager& notion = *m_d.notion;
    const AppTheme& theme = m_d.theme;
    QVBoxLayout* form = addBox(column, QStringLiteral("NotionTokenForm"), 16, 14);

    auto* guide = new QVBoxLayout;
    guide->setSpacing(6);
    //: Heading of the Notion card's token form; Notion's own name for the token
    guide->addWidget(plainwidgets::textLabel(
        tr("Internal Integration Token"), fonts::rounded(13, QFont::DemiBold), theme.foreground, m_content));
    auto* steps = new QVBoxLayout;
    steps->setSpacing(4);
    const QUrl page(QStringLiteral("https://") + kIntegrationsPage);
    auto* first = new LinkedStep(
        QStringLiteral("1"),
        //: Notion setup step. Keep {{link}} (the address of Notion's integrations page) where the sentence needs
        //: it; "Internal integration" is Notion's own term.
        withLink(tr("Go to {{link}} and create an Internal integration"), kIntegrationsPage), theme,
        [this, page] { m_d.openUrl(page); }, m_content);
    first->setObjectName(QStringLiteral("NotionSetupLink"));
    first->setToolTip(page.toString());
    steps->addWidget(first);
    steps->addWidget(new IntegrationHowToStep(QStringLiteral("2"),
        //: Notion setup step; ntn_ and secret_ are literal token prefixes, not translated
        tr("Copy the Internal Integration Secret (it starts with ntn_ or secret_)"), theme, m_content));
    steps->addWidget(new IntegrationHowToStep(QStringLiteral("3"),
        //: Notion setup step; "Connections" is a menu of Notion: use Notion's own word for it, or keep it in English
        tr("In each Notion database you want to sync: click ••• → Connections → add your integration"), theme,
        m_content));
    steps->addWidget(new IntegrationHowToStep(QStringLiteral("4"),
        //: Notion setup step, above the paste button
        tr("Paste the token below:"), theme, m_content));
    guide->addLayout(steps);
    form->addLayout(guide);

    //: Caption of the Notion token field
    auto* field = new IntegrationPasteField(tr("Paste Token"), theme, m_content);
    field->setObjectName(QStringLiteral("NotionPasteField"));
    field->setValue(m_stagedToken);
    connect(field, &IntegrationPasteField::valueChanged, this, &NotionCardView::setStagedToken);
    form->addWidget(field);

    const bool valid = hasValidPrefix(m_stagedToken);
    if (!m_stagedToken.isEmpty() && !valid) {
        auto* warning = new QHBoxLayout;
        warning->setSpacing(4);
        warning->addWidget(plainwidgets::symbolLabel(
                               QStringLiteral("exclamationmark.circle.fill"), systemcolor::orange(), 11, m_content),
            0, Qt::AlignTop);
        QLabel* text = plainwidgets::wrappedLabel(
            //: Under the Notion token field; ntn_ and secret_ are literal token prefixes, not translated
            tr("Token should start with ntn_ or secret_"), fonts::system(11), theme.secondary, m_content);
        text->setObjectName(QStringLiteral("NotionPrefixWarning"));
        warning->addWidget(text, 1);
        form->addLayout(warning);
    }

    if (const std::optional<QString>& error = notion.verifyError())
        form->addWidget(makeIntegrationErrorLine(*error, m_content));

    FaceButton::Face face = makeIntegrationConnectFace(theme, valid);
    if (notion.isVerifying())
        //: Notion card's Connect button while the token is being checked
        face.text = tr("Connecting…");
    else
        //: Button that checks the pasted Notion token and connects
        face.text = tr("Connect");
    face.font = fonts::rounded(13, QFont::DemiBold);
    face.expands = true;
    auto* connectButton = new FaceButton(face, m_content);
    connectButton->setObjectName(QStringLiteral("NotionConnectButton"));
    connectButton->setEnabled(valid && !notion.isVerifying());
    connect(connectButton, &QAbstractButton::clicked, this, &NotionCardView::connectToken);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(8);
    if (notion.isVerifying())
        buttonRow->addWidget(plainwidgets::spinner(QStringLiteral("NotionVerifySpinner"), m_content));
    buttonRow->addWidget(connectButton, 1);
    form->addLayout(buttonRow);
}

void NotionCardView::buildAccount(QVBoxLayout* column)
{
    const AppTheme& theme = m_d.theme;
    QVBoxLayout* account = addBox(column, QStringLiteral("NotionAccount"), 0, 0);
    // After a failed request the row claims no connection: it names the
    // service. A database search that worked since does not cover a failed
    // load of the chosen database's columns or pages.
    const NotionCalendarManager& notion = *m_d.notion;
    const bool failed = notion.fetchError() || notion.propertiesError() || notion.todosError();
    account->addWidget(makeIntegrationAccountRow(QStringLiteral("note.text"), theme.foreground,
        //: Account row of the Notion card
        failed ? QStringLiteral("Notion") : tr("Notion Connected"), QString(),
        //: Account row of the Notion card, under "Notion Connected"
        tr("Internal Integration Token active"), theme, m_content,
        failed ? IntegrationLink::failed : IntegrationLink::connected, 0.1));
    account->addWidget(plainwidgets::divider(theme, 12, m_content));

    QAbstractButton* disconnectButton = addIntegrationSignOutRow(account, m_content,
        //: Button of the Notion card that forgets the token and the chosen database
        tr("Disconnect"), QStringLiteral("NotionDisconnectButton"));
    connect(disconnectButton, &QAbstractButton::clicked, this, &NotionCardView::disconnectIntegration);
}
