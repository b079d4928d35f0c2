#include "integrations/views/TodoistCardView.h"

#include "integrations/common/FilterSelection.h"
#include "integrations/todoist/TodoistManager.h"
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
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Todoist's own red, for the account icon.
QColor todoistColor() { return QColor::fromRgbF(0.87f, 0.22f, 0.12f); }

// The outlined mark of priority 3, beside the filled one of priority 4.
void registerTodoistSymbols()
{
    if (Symbols::has(QStringLiteral("exclamationmark.circle")))
        return;
    Symbols::add(QStringLiteral("exclamationmark.circle"), [](QPainter& p) {
        symbolart::stroke(p, symbolart::circle(12, 12, 9.5));
        symbolart::stroke(p, symbolart::line({ 12, 7 }, { 12, 13.5 }), 2.4);
        symbolart::fill(p, symbolart::circle(12, 17, 1.4));
    });
}

QColor priorityColor(int priority)
{
    switch (priority) {
    case 4:
        return systemcolor::red();
    case 3:
        return systemcolor::orange();
    case 2:
        return QColor(0, 122, 255);
    default:
        return QColor(142, 142, 147);
    }
}

QString priorityEmoji(int priority)
{
    switch (priority) {
    case 4:
        return QString::fromUcs4(U"\U0001F534");
    case 3:
        return QString::fromUcs4(U"\U0001F7E0");
    case 2:
        return QString::fromUcs4(U"\U0001F535");
    default:
        return QString::fromUcs4(U"\U0001F4CB");
    }
}

} // namespace

TodoistCardView::TodoistCardView(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_d(d)
{
    registerIntegrationSymbols();
    registerTodoistSymbols();
    setObjectName(QStringLiteral("TodoistCardView"));
    setFixedSize(d.size);
    QVBoxLayout* column = makeIntegrationCardFrame(this, QStringLiteral("Todoist"), d.theme, [this] {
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

    connect(m_d.todoist, &TodoistManager::stateChanged, this, &TodoistCardView::rebuild);
    rebuild();
}

QString TodoistCardView::prioritySymbol(int priority)
{
    switch (priority) {
    case 4:
        return QStringLiteral("exclamationmark.circle.fill");
    case 3:
        return QStringLiteral("exclamationmark.circle");
    case 2:
        return QStringLiteral("circle.fill");
    default:
        return QStringLiteral("circle");
    }
}

Task TodoistCardView::makeTask(const TodoistTask& item, const QDateTime& start, const QDateTime& createdAt)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = item.content;
    task.emoji = priorityEmoji(item.priority);
    task.colorIndex = 0;
    task.durationIndex = 2;
    task.timeIndex = 0;
    task.createdAt = createdAt;
    task.startTime = start;
    task.endTime = start.addSecs(3600);
    task.todoistTaskID = item.id;
    return task;
}

void TodoistCardView::loadAddedTaskIDs()
{
    m_addedTaskIDs.clear();
    for (const Task& task : m_d.taskManager->tasks()) {
        if (task.todoistTaskID)
            m_addedTaskIDs.insert(*task.todoistTaskID);
    }
}

void TodoistCardView::addTask(const TodoistTask& item)
{
    const QDateTime start = m_d.clock->now();
    m_d.taskManager->addTask(makeTask(item, start, m_d.clock->now()));
    m_addedTaskIDs.insert(item.id);
    if (m_d.recordUsage)
        m_d.recordUsage(QStringLiteral("todoist_task_added"), {});
    rebuild();
}

void TodoistCardView::signOut()
{
    if (m_d.recordUsage)
        m_d.recordUsage(
            QStringLiteral("integration_disconnected"), { { QStringLiteral("type"), QStringLiteral("todoist") } });
    m_d.todoist->disconnect();
}

void TodoistCardView::connectToken() { m_d.todoist->verifyAndConnect(m_d.todoist->stagedToken()); }

bool TodoistCardView::isProjectSelected(const TodoistProject& project) const
{
    return filterselection::shows(m_d.todoist->selectedProjectIDs(), project.id);
}

void TodoistCardView::setProject(const TodoistProject& project, bool selected)
{
    QStringList listed;
    for (const TodoistProject& p : m_d.todoist->projects())
        listed << p.id;
    m_d.todoist->setSelectedProjectIDs(
        filterselection::toggled(m_d.todoist->selectedProjectIDs(), listed, project.id, selected));
    m_d.todoist->fetchTasks();
}

void TodoistCardView::toggleProjectFilter()
{
    m_showProjectFilter = !m_showProjectFilter;
    rebuild();
    // The opened list may lie below the visible part.
    if (m_showProjectFilter)
        revealIntegrationWidget(m_content->findChild<QWidget*>(QStringLiteral("TodoistFilterBox")));
}

void TodoistCardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    loadAddedTaskIDs();
    rebuild();
    // The projects too: after a restart only the saved filter is known, not the projects' names.
    if (m_d.todoist->isConnected() && (m_d.todoist->tasks().isEmpty() || m_d.todoist->projects().isEmpty()))
        m_d.todoist->fetchProjects();
}

void TodoistCardView::rebuild()
{
    m_taskList->detach(this);
    redrawIntegrationContent(m_content, m_contentColumn, 18, [&](QVBoxLayout* column) {
        if (m_d.todoist->isConnected())
            buildConnected(column);
        else
            buildDisconnected(column);
    });
}

void TodoistCardView::buildDisconnected(QVBoxLayout* column)
{
    TodoistManager& todoist = *m_d.todoist;
    const AppTheme& theme = m_d.theme;
    QVBoxLayout* connectColumn = nullptr;
    column->addWidget(makeIntegrationBox(theme, &connectColumn, 16, 14, m_content));

    addIntegrationConnectIntro(connectColumn,
        //: Title of the Todoist card's connect box; Todoist is a product name
        tr("Connect Todoist"),
        //: Where to find the token. %1 is Todoist's web address; the arrows lead through Todoist's own menus.
        tr("Find your API token at %1 → Settings → Integrations → Developer.").arg(QStringLiteral("app.todoist.com")),
        theme, m_content);

    //: Caption of the Todoist token field
    auto* field = new IntegrationPasteField(tr("API Token"), theme, m_content);
    field->setObjectName(QStringLiteral("TodoistPasteField"));
    field->setValue(todoist.stagedToken());
    connect(field, &IntegrationPasteField::valueChanged, &todoist, &TodoistManager::setStagedToken);
    connectColumn->addWidget(field);

    if (const auto& error = todoist.verifyError())
        connectColumn->addWidget(makeIntegrationErrorLine(*error, m_content));

    QAbstractButton* connectButton = addIntegrationConnectRow(connectColumn, QStringLiteral("Todoist"),
        !todoist.stagedToken().isEmpty(), todoist.isVerifying(),
        //: Button that checks the pasted token and connects
        tr("Connect"),
        //: Connect button while the token is being checked
        tr("Verifying…"), theme, m_content);
    connect(connectButton, &QAbstractButton::clicked, this, &TodoistCardView::connectToken);

    const QStringList steps {
        //: How-to step of the Todoist card
        tr("Paste your Todoist API token"),
        //: How-to step of the Todoist card
        tr("Browse all your active tasks from Todoist"),
        //: How-to step of the Todoist card; + is the add button of a task row
        tr("Click + to time-block any task in Quorent"),
        //: How-to step of the Todoist card
        tr("Filter by project to stay focused"),
    };
    column->addWidget(makeIntegrationHowTo(steps, theme, m_content));
}

void TodoistCardView::buildConnected(QVBoxLayout* column)
{
    TodoistManager& todoist = *m_d.todoist;
    const AppTheme& theme = m_d.theme;

    QVBoxLayout* account = nullptr;
    column->addWidget(makeIntegrationBox(theme, &account, 0, 0, m_content));
    const QString shownName = todoist.displayName().value_or(
        //: Integration account row: shown when the account name is unknown but the link works
        tr("Connected"));
    // No tick beside a token the service refused.
    account->addWidget(
        makeIntegrationAccountRow(todoist.isSignInRefused() ? QStringLiteral("exclamationmark.circle.fill")
                                                            : QStringLiteral("checkmark.circle.fill"),
            todoistColor(), shownName, QStringLiteral("TodoistAccountName"), QStringLiteral("Todoist"), theme,
            m_content, todoist.isSignInRefused()));
    account->addWidget(plainwidgets::divider(theme, 12, m_content));

    QAbstractButton* signOutButton = addIntegrationSignOutRow(account, m_content);
    connect(signOutButton, &QAbstractButton::clicked, this, &TodoistCardView::signOut);

    QVBoxLayout* taskBox = nullptr;
    column->addWidget(makeIntegrationBox(theme, &taskBox, 0, 0, m_content));
    QAbstractButton* refresh = nullptr;
    taskBox->addWidget(makeIntegrationListHeader(
        //: Heading of the Todoist card's task list
        tr("My Active Tasks"), todoist.isFetchingTasks(), QStringLiteral("TodoistTasksSpinner"),
        QStringLiteral("TodoistRefreshButton"),
        //: Tooltip of the Todoist card's refresh button
        tr("Refresh tasks"), &refresh, theme, m_content));
    if (refresh)
        // The projects, then their tasks: a project made or renamed since shows too.
        connect(refresh, &QAbstractButton::clicked, &todoist, [&todoist] { todoist.fetchProjects(); });

    if (const auto& error = todoist.fetchError()) {
        taskBox->addWidget(makeIntegrationListError(*error, m_content));
    }

    if (todoist.tasks().isEmpty()) {
        if (!todoist.isFetchingTasks()) {
            taskBox->addWidget(makeIntegrationListEmpty(
                //: The Todoist card's task list when there is nothing open
                tr("No active tasks found."), QStringLiteral("TodoistEmptyText"), theme, m_content));
        }
    } else {
        m_shownTasks = todoist.tasks();
        QStringList keys;
        keys.reserve(m_shownTasks.size());
        for (const TodoistTask& item : std::as_const(m_shownTasks))
            keys << rowKey(item);
        m_taskList->setKeys(keys);
        m_taskList->attach(taskBox);
        taskBox->addSpacing(6);
    }
    buildFilter(column);
}

void TodoistCardView::buildFilter(QVBoxLayout* column)
{
    TodoistManager& todoist = *m_d.todoist;
    const AppTheme& theme = m_d.theme;
    if (todoist.projects().isEmpty())
        return;
    QVBoxLayout* filterBox = nullptr;
    column->addWidget(makeIntegrationBox(theme, &filterBox, 0, 0, m_content));
    const qsizetype selected = todoist.selectedProjectIDs().size();
    //: Count badge of the Todoist project filter
    const QString count = selected > 0 ? tr("%n selected", nullptr, int(selected)) : QString();
    QAbstractButton* filterButton = addIntegrationFilterHead(filterBox, QStringLiteral("Todoist"),
        //: The Todoist card's project filter button
        tr("Filter by Project"), count, m_showProjectFilter, theme, m_content);
    connect(filterButton, &QAbstractButton::clicked, this, &TodoistCardView::toggleProjectFilter);
    if (!m_showProjectFilter)
        return;
    filterBox->addWidget(plainwidgets::divider(theme, 12, m_content));
    for (const TodoistProject& project : todoist.projects()) {
        QCheckBox* toggle = addIntegrationFilterToggle(filterBox, project.name, QStringLiteral("TodoistProjectToggle"),
            project.id, isProjectSelected(project), theme, m_content);
        toggle->setContentsMargins(16, 8, 16, 8);
        connect(toggle, &QCheckBox::clicked, this, [this, project](bool on) { setProject(project, on); });
    }
    filterBox->addSpacing(6);
}

QString TodoistCardView::rowKey(const TodoistTask& item) const
{
    return QStringList { item.id, item.content, item.projectName.value_or(QString()), item.due.value_or(QString()),
        QString::number(item.priority), m_addedTaskIDs.contains(item.id) ? QStringLiteral("+") : QString() }
        .join(QChar(0x1f));
}

QWidget* TodoistCardView::taskRow(const TodoistTask& item, QWidget* parent)
{
    const AppTheme& theme = m_d.theme;
    auto* rowWidget = new QWidget(parent);
    rowWidget->setObjectName(QStringLiteral("TodoistTaskRow"));
    rowWidget->setProperty("id", item.id);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    QLabel* mark
        = plainwidgets::symbolLabel(prioritySymbol(item.priority), priorityColor(item.priority), 13, rowWidget);
    mark->setObjectName(QStringLiteral("TodoistPriorityMark"));
    mark->setProperty("symbol", prioritySymbol(item.priority));
    mark->setFixedWidth(20);
    mark->setAlignment(Qt::AlignCenter);
    row->addWidget(mark);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    if (item.projectName)
        texts->addWidget(
            plainwidgets::textLabel(*item.projectName, fonts::rounded(10, QFont::DemiBold), theme.accent, rowWidget));
    auto* content = new ClampedTextLabel(
        item.content, fonts::system(13), theme.foreground, 2, Qt::AlignLeft | Qt::AlignTop, rowWidget);
    content->setObjectName(QStringLiteral("TodoistTaskContent"));
    texts->addWidget(content);
    if (item.due)
        //: Due date of a Todoist task, as Todoist writes it (e.g. 2026-12-16)
        texts->addWidget(
            plainwidgets::textLabel(tr("Due %1").arg(*item.due), fonts::system(11), theme.secondary, rowWidget));
    row->addLayout(texts, 1);

    if (m_addedTaskIDs.contains(item.id)) {
        QLabel* added = plainwidgets::symbolLabel(QStringLiteral("checkmark.circle.fill"),
            systemcolor::withOpacity(systemcolor::green(), 0.7), 18, rowWidget);
        added->setObjectName(QStringLiteral("TodoistAddedMark"));
        row->addWidget(added);
    } else {
        FaceButton::Face face;
        face.symbol = QStringLiteral("plus.circle.fill");
        face.symbolSize = 20;
        face.foreground = theme.accent;
        face.fill = Qt::transparent;
        auto* add = new FaceButton(face, rowWidget);
        add->setObjectName(QStringLiteral("TodoistAddButton"));
        //: Tooltip of the add button of a Todoist task row
        add->setToolTip(tr("Add to task board"));
        connect(add, &QAbstractButton::clicked, this, [this, item] { addTask(item); });
        row->addWidget(add);
    }
    return rowWidget;
}
