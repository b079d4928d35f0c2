#include "integrations/views/AsanaCardView.h"

#include "integrations/asana/AsanaManager.h"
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
#include "ui/Symbols.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Asana's own coral, for the account icon.
QColor asanaColor() { return QColor::fromRgbF(0.98f, 0.31f, 0.27f); }

} // namespace

AsanaCardView::AsanaCardView(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_d(d)
{
    registerIntegrationSymbols();
    setObjectName(QStringLiteral("AsanaCardView"));
    setFixedSize(d.size);
    QVBoxLayout* column = makeIntegrationCardFrame(this, QStringLiteral("Asana"), d.theme, [this] {
        if (m_d.setShowing)
            m_d.setShowing(false);
    });

    m_contentColumn = addIntegrationScrollColumn(column, this, 8, 16);
    m_taskList = new KeyedRowList(
        [this](int row, QWidget* parent) {
            return row < m_shownTasks.size() ? taskRow(m_shownTasks.at(row), parent) : new QWidget(parent);
        },
        d.theme, this);
    m_taskList->hide();

    connect(m_d.asana, &AsanaManager::stateChanged, this, &AsanaCardView::rebuild);
    rebuild();
}

Task AsanaCardView::makeTask(const AsanaTask& item, const QDateTime& start, const QDateTime& createdAt)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = item.name;
    task.emoji = QString(QChar(0x2705));
    task.colorIndex = 0;
    task.durationIndex = 2;
    task.timeIndex = 0;
    task.createdAt = createdAt;
    task.startTime = start;
    task.endTime = start.addSecs(3600);
    task.asanaTaskGID = item.id;
    return task;
}

void AsanaCardView::loadAddedGIDs()
{
    m_addedGIDs.clear();
    for (const Task& task : m_d.taskManager->tasks()) {
        if (task.asanaTaskGID)
            m_addedGIDs.insert(*task.asanaTaskGID);
    }
}

void AsanaCardView::addAsanaTask(const AsanaTask& item)
{
    const QDateTime start = m_d.clock->now();
    m_d.taskManager->addTask(makeTask(item, start, m_d.clock->now()));
    m_addedGIDs.insert(item.id);
    if (m_d.recordUsage)
        m_d.recordUsage(QStringLiteral("asana_task_added"), {});
    rebuild();
}

void AsanaCardView::signOut()
{
    if (m_d.recordUsage)
        m_d.recordUsage(
            QStringLiteral("integration_disconnected"), { { QStringLiteral("type"), QStringLiteral("asana") } });
    m_d.asana->disconnect();
}

void AsanaCardView::connectToken() { m_d.asana->verify(m_d.asana->stagedToken()); }

QString AsanaCardView::workspaceSelection() const
{
    if (const auto& selected = m_d.asana->selectedWorkspaceGID())
        return *selected;
    return m_d.asana->workspaces().isEmpty() ? QString() : m_d.asana->workspaces().first().id;
}

void AsanaCardView::setWorkspaceSelection(const QString& gid)
{
    m_d.asana->setSelectedWorkspaceGID(gid);
    m_d.asana->fetchTasks();
}

void AsanaCardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    loadAddedGIDs();
    rebuild();
    if (m_d.asana->isConnected() && m_d.asana->tasks().isEmpty())
        m_d.asana->fetchTasks();
}

void AsanaCardView::rebuild()
{
    m_taskList->detach(this);
    redrawIntegrationContent(m_content, m_contentColumn, 18, [&](QVBoxLayout* column) {
        if (m_d.asana->isConnected())
            buildConnected(column);
        else
            buildDisconnected(column);
    });
}

void AsanaCardView::buildDisconnected(QVBoxLayout* column)
{
    AsanaManager& asana = *m_d.asana;
    const AppTheme& theme = m_d.theme;
    QVBoxLayout* connectColumn = nullptr;
    column->addWidget(makeIntegrationBox(theme, &connectColumn, 16, 14, m_content));

    addIntegrationConnectIntro(connectColumn,
        //: Title of the Asana card's connect box; Asana is a product name
        tr("Connect Asana"),
        //: Where to make a token. %1 is Asana's web address; the arrows lead through Asana's own menus.
        tr("Generate a Personal Access Token at %1 → Profile Settings → Apps → Personal access tokens.")
            .arg(QStringLiteral("app.asana.com")),
        theme, m_content);

    //: Caption of the Asana token field; Asana's own term
    auto* field = new IntegrationPasteField(tr("Personal Access Token"), theme, m_content);
    field->setObjectName(QStringLiteral("AsanaPasteField"));
    field->setValue(asana.stagedToken());
    connect(field, &IntegrationPasteField::valueChanged, &asana, &AsanaManager::setStagedToken);
    connectColumn->addWidget(field);

    if (const auto& error = asana.verifyError())
        connectColumn->addWidget(makeIntegrationErrorLine(*error, m_content));

    QAbstractButton* connectButton = addIntegrationConnectRow(connectColumn, QStringLiteral("Asana"),
        !asana.stagedToken().isEmpty(), asana.isVerifying(),
        //: Button that checks the pasted token and connects
        tr("Connect"),
        //: Connect button while the token is being checked
        tr("Verifying…"), theme, m_content);
    connect(connectButton, &QAbstractButton::clicked, this, &AsanaCardView::connectToken);

    const QStringList steps {
        //: How-to step of the Asana card
        tr("Connect with a Personal Access Token"),
        //: How-to step of the Asana card
        tr("Browse tasks assigned to you in Asana"),
        //: How-to step of the Asana card; + is the add button of a task row
        tr("Click + to add any task to your Quorent board"),
        //: How-to step of the Asana card
        tr("Switch between workspaces if you have multiple"),
    };
    column->addWidget(makeIntegrationHowTo(steps, theme, m_content));
}

void AsanaCardView::buildConnected(QVBoxLayout* column)
{
    AsanaManager& asana = *m_d.asana;
    const AppTheme& theme = m_d.theme;

    QVBoxLayout* account = nullptr;
    column->addWidget(makeIntegrationBox(theme, &account, 0, 0, m_content));
    const QString shownName = asana.displayName().value_or(
        //: Integration account row: shown when the account name is unknown but the link works
        tr("Connected"));
    account->addWidget(makeIntegrationAccountRow(QStringLiteral("checklist"), asanaColor(), shownName,
        QStringLiteral("AsanaAccountName"), QStringLiteral("Asana"), theme, m_content, asana.isSignInRefused()));
    account->addWidget(plainwidgets::divider(theme, 12, m_content));

    if (asana.workspaces().size() >= 2) {
        auto* pickerHolder = new QWidget(m_content);
        auto* pickerRow = new QHBoxLayout(pickerHolder);
        pickerRow->setContentsMargins(16, 10, 16, 10);
        //: Label of the Asana workspace picker
        pickerRow->addWidget(plainwidgets::textLabel(tr("Workspace"), fonts::system(13), theme.foreground, m_content));
        pickerRow->addStretch(1);
        auto* picker = new QComboBox(m_content);
        picker->setObjectName(QStringLiteral("AsanaWorkspacePicker"));
        for (const AsanaWorkspace& workspace : asana.workspaces())
            picker->addItem(workspace.name, workspace.id);
        picker->setCurrentIndex(std::max(0, picker->findData(workspaceSelection())));
        connect(picker, &QComboBox::activated, this,
            [this, picker](int index) { setWorkspaceSelection(picker->itemData(index).toString()); });
        pickerRow->addWidget(picker);
        account->addWidget(pickerHolder);
        account->addWidget(plainwidgets::divider(theme, 12, m_content));
    }

    QAbstractButton* signOutButton = addIntegrationSignOutRow(account, m_content);
    connect(signOutButton, &QAbstractButton::clicked, this, &AsanaCardView::signOut);

    QVBoxLayout* taskBox = nullptr;
    column->addWidget(makeIntegrationBox(theme, &taskBox, 0, 0, m_content));
    QAbstractButton* refresh = nullptr;
    taskBox->addWidget(makeIntegrationListHeader(
        //: Heading of the Asana card's task list
        tr("My Open Tasks"), asana.isFetchingTasks(), QStringLiteral("AsanaTasksSpinner"),
        QStringLiteral("AsanaRefreshButton"),
        //: Tooltip of the Asana card's refresh button
        tr("Refresh tasks"), &refresh, theme, m_content));
    if (refresh)
        connect(refresh, &QAbstractButton::clicked, &asana, &AsanaManager::fetchTasks);

    if (const auto& error = asana.fetchError()) {
        taskBox->addWidget(makeIntegrationListError(*error, m_content));
    }

    if (asana.tasks().isEmpty()) {
        if (!asana.isFetchingTasks()) {
            taskBox->addWidget(makeIntegrationListEmpty(
                //: The Asana card's task list when nothing is assigned
                tr("No open tasks assigned to you."), QStringLiteral("AsanaEmptyText"), theme, m_content));
        }
        return;
    }
    m_shownTasks = asana.tasks();
    QStringList keys;
    keys.reserve(m_shownTasks.size());
    for (const AsanaTask& item : std::as_const(m_shownTasks))
        keys << rowKey(item);
    m_taskList->setKeys(keys);
    m_taskList->attach(taskBox);
    taskBox->addSpacing(6);
}

QString AsanaCardView::rowKey(const AsanaTask& item) const
{
    return QStringList { item.id, item.name, item.projectName.value_or(QString()), item.dueOn.value_or(QString()),
        m_addedGIDs.contains(item.id) ? QStringLiteral("+") : QString() }
        .join(QChar(0x1f));
}

QWidget* AsanaCardView::taskRow(const AsanaTask& item, QWidget* parent)
{
    const AppTheme& theme = m_d.theme;
    auto* rowWidget = new QWidget(parent);
    rowWidget->setObjectName(QStringLiteral("AsanaTaskRow"));
    rowWidget->setProperty("gid", item.id);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    QLabel* circle = plainwidgets::symbolLabel(QStringLiteral("circle"), theme.accent, 14, rowWidget);
    circle->setFixedWidth(20);
    circle->setAlignment(Qt::AlignCenter);
    row->addWidget(circle);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    if (item.projectName)
        texts->addWidget(
            plainwidgets::textLabel(*item.projectName, fonts::rounded(10, QFont::DemiBold), theme.accent, rowWidget));
    auto* name = new ClampedTextLabel(
        item.name, fonts::system(13), theme.foreground, 2, Qt::AlignLeft | Qt::AlignTop, rowWidget);
    name->setObjectName(QStringLiteral("AsanaTaskName"));
    texts->addWidget(name);
    if (item.dueOn)
        //: Due date of an Asana task, as Asana writes it (e.g. 2026-12-16)
        texts->addWidget(
            plainwidgets::textLabel(tr("Due %1").arg(*item.dueOn), fonts::system(11), theme.secondary, rowWidget));
    row->addLayout(texts, 1);

    if (m_addedGIDs.contains(item.id)) {
        QLabel* mark = plainwidgets::symbolLabel(QStringLiteral("checkmark.circle.fill"),
            systemcolor::withOpacity(systemcolor::green(), 0.7), 18, rowWidget);
        mark->setObjectName(QStringLiteral("AsanaAddedMark"));
        row->addWidget(mark);
    } else {
        FaceButton::Face face;
        face.symbol = QStringLiteral("plus.circle.fill");
        face.symbolSize = 20;
        face.foreground = theme.accent;
        face.fill = Qt::transparent;
        auto* add = new FaceButton(face, rowWidget);
        add->setObjectName(QStringLiteral("AsanaAddButton"));
        //: Tooltip of the add button of an Asana task row
        add->setToolTip(tr("Add to task board"));
        connect(add, &QAbstractButton::clicked, this, [this, item] { addAsanaTask(item); });
        row->addWidget(add);
    }
    return rowWidget;
}
