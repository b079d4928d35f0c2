#include "integrations/notion/NotionCalendarManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "integrations/views/NotionCardView.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/KeyedRowList.h"
#include "ui/PlainWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

// The sections of a connected card: the databases shared with the
// integration, the chosen database's column choices, its open to-dos and
// what is written back to Notion.

namespace {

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

// A name from Notion as a menu entry: an ampersand is no shortcut mark.
QString menuText(const QString& name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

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
