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
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

const QString kLinkPlaceholder = QStringLiteral("{{link}}");
const QString kIntegrationsPage = QStringLiteral("www.notion.so/my-integrations");

// A row of a section, inset from the panel's sides.
QHBoxLayout* insetRow(QVBoxLayout* column, QWidget* parent, int top, int bottom, const QString& name = {})
{
    auto* holder = new QWidget(parent);
    if (!name.isEmpty())
        holder->setObjectName(name);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(16, top, 16, bottom);
    column->addWidget(holder);
    return row;
}

FaceButton* linkButton(const QString& text, const QString& symbol, const QColor& color, QWidget* parent)
{
    FaceButton::Face face;
    face.symbol = symbol;
    face.symbolSize = symbol.isEmpty() ? 0 : 12;
    face.text = text;
    face.font = fonts::system(12);
    face.foreground = color;
    face.fill = Qt::transparent;
    face.spacing = 4;
    return new FaceButton(face, parent);
}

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

// A name from Notion as a menu entry: an ampersand is no shortcut mark.
QString menuText(const QString& name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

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

void NotionCardView::buildDatabases(QVBoxLayout* column)
{
    NotionCalendarManager& notion = *m_d.notion;
    const AppTheme& theme = m_d.theme;
    QVBoxLayout* section = addBox(column, QStringLiteral("NotionDatabases"), 0, 0);

    QHBoxLayout* header = insetRow(section, m_content, 14, 8);
    header->setSpacing(4);
    //: Heading of the Notion card's database list
    header->addWidget(
        plainwidgets::textLabel(tr("Database"), fonts::rounded(15, QFont::DemiBold), theme.foreground, m_content));
    header->addStretch(1);
    if (notion.isFetchingDatabases())
        header->addWidget(plainwidgets::spinner(QStringLiteral("NotionDatabasesSpinner"), m_content));
    FaceButton* refresh = linkButton(
        //: Button that searches the Notion databases again
        tr("Refresh"), notion.isFetchingDatabases() ? QString() : QStringLiteral("arrow.clockwise"), theme.accent,
        m_content);
    refresh->setObjectName(QStringLiteral("NotionRefreshDatabases"));
    connect(refresh, &QAbstractButton::clicked, &notion, [&notion] { notion.fetchDatabases(); });
    header->addWidget(refresh);

    // A failure shows once, as the red line below.
    if (!notion.statusMessage().isEmpty() && notion.statusMessage() != notion.fetchError()) {
        QHBoxLayout* status = insetRow(section, m_content, 0, 8);
        QLabel* text
            = plainwidgets::wrappedLabel(notion.statusMessage(), fonts::system(12), theme.secondary, m_content);
        text->setObjectName(QStringLiteral("NotionStatusLine"));
        status->addWidget(text, 1);
    }
    if (const std::optional<QString>& error = notion.fetchError()) {
        QHBoxLayout* errorRow = insetRow(section, m_content, 0, 8);
        errorRow->addWidget(makeIntegrationErrorLine(*error, m_content), 1);
    }

    const QList<NotionDatabase>& databases = notion.databases();
    if (databases.isEmpty()) {
        if (!notion.isFetchingDatabases()) {
            section->addWidget(plainwidgets::divider(theme, 16, m_content));
            // After a failure nothing is known of the list: the red line above
            // says why, no line says it is empty.
            if (!notion.fetchError()) {
                QHBoxLayout* emptyRow = insetRow(section, m_content, 12, 12);
                QLabel* empty = plainwidgets::wrappedLabel(
                    //: Notion card when no database is listed; "Connections" is Notion's own menu, as in the setup step
                    tr("No databases loaded. Make sure your integration is added to at least one database via ••• → "
                       "Connections."),
                    fonts::system(12), theme.secondary, m_content);
                empty->setObjectName(QStringLiteral("NotionNoDatabases"));
                emptyRow->addWidget(empty, 1);
            }
            QHBoxLayout* loadRow = insetRow(section, m_content, notion.fetchError() ? 12 : 0, 14);
            FaceButton::Face face;
            //: Button that searches the databases shared with the Notion integration
            face.text = tr("Load Databases");
            face.font = fonts::rounded(13, QFont::DemiBold);
            face.foreground = theme.accent;
            face.fill = Qt::transparent;
            auto* load = new FaceButton(face, m_content);
            load->setObjectName(QStringLiteral("NotionLoadDatabases"));
            connect(load, &QAbstractButton::clicked, &notion, [&notion] { notion.fetchDatabases(); });
            loadRow->addWidget(load);
            loadRow->addStretch(1);
        }
        return;
    }
    m_shownDatabases = databases;
    QStringList keys;
    keys.reserve(databases.size());
    for (const NotionDatabase& database : databases)
        keys << database.id + QChar(0x1f) + database.title
                + (database.id == notion.databaseID() ? QStringLiteral("+") : QString());
    m_databaseRows->setKeys(keys);
    m_databaseRows->attach(section);
    section->addSpacing(4);
}

QWidget* NotionCardView::databaseRow(const NotionDatabase& database, QWidget* parent)
{
    const AppTheme& theme = m_d.theme;
    const bool chosen = database.id == m_d.notion->databaseID();
    FaceButton::Face face;
    face.text = database.title;
    face.font = fonts::rounded(13);
    face.foreground = theme.foreground;
    face.fill = Qt::transparent;
    face.insets = QMargins(16, 10, 16, 10);
    face.expands = true;
    if (chosen) {
        face.trailingSymbol = QStringLiteral("checkmark");
        face.trailingSymbolSize = 12;
        face.trailingColor = theme.accent;
    }
    auto* row = new FaceButton(face, parent);
    row->setObjectName(QStringLiteral("NotionDatabaseRow"));
    row->setProperty("id", database.id);
    row->setProperty("chosen", chosen);
    connect(row, &QAbstractButton::clicked, this, [this, database] { selectDatabase(database); });
    return row;
}

void NotionCardView::buildMapping(QVBoxLayout* column)
{
    NotionCalendarManager& notion = *m_d.notion;
    const AppTheme& theme = m_d.theme;
    QVBoxLayout* section = addBox(column, QStringLiteral("NotionMapping"), 0, 0);

    QHBoxLayout* header = insetRow(section, m_content, 14, 10);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    //: Heading of the Notion card's column choices
    titles->addWidget(plainwidgets::textLabel(
        tr("Property Mapping"), fonts::rounded(15, QFont::DemiBold), theme.foreground, m_content));
    titles->addWidget(plainwidgets::wrappedLabel(
        //: Under "Property Mapping" in the Notion card
        tr("Tell Quorent which columns hold the title, date, and done state."), fonts::system(11), theme.secondary,
        m_content));
    header->addLayout(titles, 1);
    const bool empty = notion.properties().isEmpty();
    if (empty) {
        FaceButton* load = linkButton(
            //: Button that loads the columns of the chosen Notion database
            tr("Load"), QStringLiteral("arrow.clockwise"), theme.accent, m_content);
        load->setObjectName(QStringLiteral("NotionLoadProperties"));
        connect(load, &QAbstractButton::clicked, this, &NotionCardView::reloadProperties);
        header->addWidget(load, 0, Qt::AlignTop);
    }
    // While the list is empty: the load under way, or why it failed; a
    // database that answered without columns offers "None found" below.
    if (empty && (notion.isFetchingProperties() || notion.propertiesError())) {
        section->addWidget(plainwidgets::divider(theme, 16, m_content));
        if (notion.isFetchingProperties()) {
            QHBoxLayout* waiting = insetRow(section, m_content, 12, 12, QStringLiteral("NotionLoadingProperties"));
            waiting->setSpacing(8);
            waiting->addWidget(plainwidgets::spinner(QStringLiteral("NotionPropertiesSpinner"), m_content));
            //: While the columns of the chosen Notion database are loading
            waiting->addWidget(
                plainwidgets::textLabel(tr("Loading properties…"), fonts::system(12), theme.secondary, m_content));
            waiting->addStretch(1);
            return;
        }
        // A failed load ends with its reason; "Load" above asks again.
        QHBoxLayout* failed = insetRow(section, m_content, 12, 12, QStringLiteral("NotionPropertiesFailed"));
        failed->addWidget(makeIntegrationErrorLine(*notion.propertiesError(), m_content), 1);
        return;
    }
    for (const Column c : { Column::title, Column::date, Column::done }) {
        section->addWidget(plainwidgets::divider(theme, 16, m_content));
        section->addWidget(mappingRow(c));
    }
    section->addSpacing(4);
}

QWidget* NotionCardView::mappingRow(Column column)
{
    const AppTheme& theme = m_d.theme;
    QString label;
    QString detail;
    QString name;
    switch (column) {
    case Column::title:
        //: Notion column choice: the column read as the page title
        label = tr("Title");
        //: Detail of the Notion title column choice
        detail = tr("The title / name column");
        name = QStringLiteral("NotionMappingTitle");
        break;
    case Column::date:
        //: Notion column choice: the date column
        label = tr("Date / Time");
        //: Detail of the Notion date column choice
        detail = tr("Date column for calendar display and scheduling");
        name = QStringLiteral("NotionMappingDate");
        break;
    case Column::done:
        //: Notion column choice: the column that marks a page done
        label = tr("Completed");
        //: Detail of the Notion done column choice
        detail = tr("Checkbox or Status column marking a page done");
        name = QStringLiteral("NotionMappingDone");
        break;
    }
    auto* holder = new QWidget(m_content);
    holder->setObjectName(name);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(plainwidgets::textLabel(label, fonts::rounded(13, QFont::DemiBold), theme.foreground, holder));
    texts->addWidget(plainwidgets::wrappedLabel(detail, fonts::system(11), theme.secondary, holder));
    row->addLayout(texts, 1);

    QList<NotionProperty> candidates;
    const QStringList types = acceptedTypes(column);
    for (const NotionProperty& property : m_d.notion->properties())
        if (types.contains(property.type))
            candidates.append(property);
    if (candidates.isEmpty()) {
        //: A Notion column choice when the database has no column of a fitting type
        QLabel* none = plainwidgets::textLabel(tr("None found"), fonts::system(11), theme.secondary, holder);
        none->setObjectName(QStringLiteral("NotionMappingNoneFound"));
        row->addWidget(none);
        return holder;
    }

    const QString stored = storedName(column);
    FaceButton::Face face;
    //: Notion property mapping menu: nothing chosen yet
    face.text = stored.isEmpty() ? tr("Select…") : stored;
    face.font = fonts::rounded(12, QFont::Medium);
    face.foreground = stored.isEmpty() ? theme.secondary : theme.foreground;
    face.fill = systemcolor::withOpacity(theme.foreground, 0.09);
    face.corner = 8;
    face.insets = QMargins(10, 6, 10, 6);
    face.spacing = 5;
    face.trailingSymbol = QStringLiteral("chevron.up.chevron.down");
    face.trailingSymbolSize = 9;
    face.trailingColor = theme.secondary;
    auto* button = new FaceButton(face, holder);
    button->setObjectName(QStringLiteral("NotionMappingMenuButton"));
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("NotionMappingMenu"));
    //: Notion property mapping menu entry that clears the choice
    QAction* clear = menu->addAction(tr("— None —"));
    clear->setData(QString());
    connect(clear, &QAction::triggered, this, [this, column] { setMapping(QString(), column); });
    menu->addSeparator();
    for (const NotionProperty& property : candidates) {
        QAction* entry = menu->addAction(menuText(property.name));
        entry->setData(property.name);
        entry->setCheckable(true);
        entry->setChecked(property.name == stored);
        connect(entry, &QAction::triggered, this, [this, column, name = property.name] { setMapping(name, column); });
    }
    connect(button, &QAbstractButton::clicked, menu,
        [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    row->addWidget(button, 0, Qt::AlignVCenter);
    return holder;
}

void NotionCardView::buildPending(QVBoxLayout* column)
{
    NotionCalendarManager& notion = *m_d.notion;
    const AppTheme& theme = m_d.theme;
    QVBoxLayout* section = addBox(column, QStringLiteral("NotionPending"), 14, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(plainwidgets::symbolLabel(QStringLiteral("checklist"), theme.accent, 13, m_content));
    const qsizetype count = notion.todos().size();
    QLabel* text = nullptr;
    if (count > 0)
        //: Notion card: how many open pages the chosen database has
        text = plainwidgets::textLabel(
            tr("%n pending todos", nullptr, int(count)), fonts::rounded(13), theme.foreground, m_content);
    else if (notion.todosError() || notion.propertiesError())
        // None loaded after a failure (the columns' keeps the pages from being asked) is no
        // news of the database; the failure line says why.
        //: Notion card when the open pages could not be loaded; the reason shows in red above
        text = plainwidgets::wrappedLabel(
            tr("Todos could not be loaded"), fonts::rounded(13), theme.secondary, m_content);
    else
        //: Notion card when the chosen database has no open pages
        text = plainwidgets::textLabel(tr("No pending todos"), fonts::rounded(13), theme.secondary, m_content);
    text->setObjectName(QStringLiteral("NotionPendingCount"));
    row->addWidget(text, 1);
    if (notion.isFetchingPages())
        row->addWidget(plainwidgets::spinner(QStringLiteral("NotionPagesSpinner"), m_content));
    FaceButton* reload = makeIntegrationSymbolButton(QStringLiteral("arrow.clockwise"), 12, theme.accent, m_content);
    reload->setObjectName(QStringLiteral("NotionRefreshTodos"));
    //: Tooltip of the Notion card's button that reloads the open pages
    reload->setToolTip(tr("Refresh todos"));
    connect(reload, &QAbstractButton::clicked, this, &NotionCardView::refreshTodos);
    row->addWidget(reload);
    section->addLayout(row);
}

void NotionCardView::buildWriteBack(QVBoxLayout* column)
{
    const AppTheme& theme = m_d.theme;
    QVBoxLayout* section = addBox(column, QStringLiteral("NotionWriteBack"), 14, 8);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(
        plainwidgets::symbolLabel(QStringLiteral("arrow.triangle.2.circlepath"), theme.accent, 13, m_content));
    //: Heading of the Notion card's list of what is written back to Notion
    header->addWidget(
        plainwidgets::textLabel(tr("Write-back"), fonts::rounded(13, QFont::DemiBold), theme.foreground, m_content));
    header->addStretch(1);
    section->addLayout(header);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    const QStringList texts {
        //: What is written back to Notion
        tr("Task completed → page marked done"),
        //: What is written back to Notion
        tr("Time reschedule → date property updated"),
        //: What is written back to Notion
        tr("Notes saved → appended as paragraph block"),
    };
    for (const QString& line : texts) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        //: Bullet before each line of the Notion card's write-back list
        row->addWidget(
            plainwidgets::textLabel(tr("•"), fonts::system(12), theme.secondary, m_content), 0, Qt::AlignTop);
        row->addWidget(plainwidgets::wrappedLabel(line, fonts::system(12), theme.secondary, m_content), 1);
        lines->addLayout(row);
    }
    section->addLayout(lines);
}
