#include "integrations/views/TodoistCardView.h"

#include "integrations/todoist/TodoistManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "model/Formatters.h"
#include "model/HourBlock.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/SettingsCatalog.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPainter>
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
    : IntegrationListCard(QStringLiteral("Todoist"), d, &Task::todoistTaskID, d.todoist, parent)
{
    registerTodoistSymbols();
    // Blocks added before Todoist's API v1 were linked anew: their rows show the mark.
    connect(d.todoist, &TodoistManager::blocksRelinked, this, [this] {
        loadAddedIDs();
        rebuild();
    });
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

QString TodoistCardView::dueText(const TodoistDue& due, bool use24Hour, const QDate& today)
{
    // Midday: no change of clocks moves it to another day.
    const QDateTime day = due.at ? due.at->toLocalTime() : QDateTime(due.day, QTime(12, 0));
    const QString date = (due.day.year() == today.year() ? weekdayFormatter() : dayMonthYearFormatter()).format(day);
    if (!due.at)
        //: Due date of a Todoist task. %1 is the date as the app writes dates, such as "Fri, Dec 18".
        return tr("Due %1").arg(date);
    //: Due date and time of a Todoist task. %1 is the date, such as "Fri, Dec 18"; %2 the time on the
    //: user's clock, such as "9:00 AM" or "09:00".
    return tr("Due %1, %2").arg(date, formatClockTime(*due.at, use24Hour));
}

Task TodoistCardView::makeTask(const TodoistTask& item, const QDateTime& start, const QDateTime& createdAt)
{
    Task task = makeHourBlock(item.content, priorityEmoji(item.priority), start, createdAt);
    task.todoistTaskID = item.id;
    return task;
}

void TodoistCardView::addTask(const TodoistTask& item)
{
    addBlock(makeTask(item, clock().now(), clock().now()), item.id, QStringLiteral("todoist_task_added"));
}

void TodoistCardView::connectToken() { client().verifyAndConnect(client().stagedToken()); }

void TodoistCardView::fetchOnShow()
{
    // The projects too: after a restart only the saved filter is known, not the projects' names.
    if (client().isConnected() && (client().tasks().isEmpty() || client().projects().isEmpty())
        && !client().isFetchingTasks())
        client().fetchProjects();
}

void TodoistCardView::buildDisconnected(QVBoxLayout* column)
{
    TodoistManager& todoist = client();
    QVBoxLayout* form = addConnectBox(column,
        //: Title of the Todoist card's connect box; Todoist is a product name
        tr("Connect Todoist"),
        //: Where to find the token. %1 is Todoist's web address; the arrows lead through Todoist's own menus.
        tr("Find your API token at %1 → Settings → Integrations → Developer.").arg(QStringLiteral("app.todoist.com")));

    //: Caption of the Todoist token field
    addPasteField(form, tr("API Token"), QStringLiteral("PasteField"), todoist.stagedToken(), &todoist,
        &TodoistManager::setStagedToken);

    addConnectRow(form, !todoist.stagedToken().isEmpty(), [this] { connectToken(); });

    addHowTo(column,
        {
            //: How-to step of the Todoist card
            tr("Paste your Todoist API token"),
            //: How-to step of the Todoist card
            tr("Browse all your active tasks from Todoist"),
            //: How-to step of the Todoist card; + is the add button of a task row
            tr("Click + to time-block any task in Quorent"),
            //: How-to step of the Todoist card
            tr("Filter by project to stay focused"),
        });
}

void TodoistCardView::buildConnected(QVBoxLayout* column)
{
    TodoistManager& todoist = client();
    // No tick beside a token the service refused.
    addAccount(column,
        todoist.isSignInRefused() ? QStringLiteral("exclamationmark.circle.fill")
                                  : QStringLiteral("checkmark.circle.fill"),
        todoistColor(), QStringLiteral("Todoist"));
    ListBox box;
    //: Heading of the Todoist card's task list
    box.title = tr("My Active Tasks");
    box.busy = todoist.isFetchingTasks();
    box.spinnerName = QStringLiteral("TodoistTasksSpinner");
    //: Tooltip of the Todoist card's refresh button
    box.refreshTip = tr("Refresh tasks");
    //: The Todoist card's task list when there is nothing open
    box.emptyText = tr("No active tasks found.");
    const QString limit = QLocale().toString(TodoistManager::maxListed);
    switch (todoist.tasksCut()) {
    case TodoistManager::TasksCut::all:
        //: Under the Todoist card's task list head: Todoist has more open tasks than the card reads.
        //: %1 is the number read, such as 1,000.
        box.notice = tr("Only the first %1 open tasks are listed: Todoist has more.").arg(limit);
        break;
    case TodoistManager::TasksCut::chosenProject:
        //: Under the Todoist card's task list head: a project chosen in the filter has more open tasks
        //: than the card reads of each project. %1 is the number read, such as 1,000.
        box.notice
            = tr("Only the first %1 open tasks of each chosen project are listed: a project has more.").arg(limit);
        break;
    case TodoistManager::TasksCut::none:
        break;
    }
    if (todoist.projectsCut()) {
        //: Under the Todoist card's task list head: Todoist has more projects than the filter lists.
        //: %1 is the number listed, such as 1,000.
        const QString projects = tr("Only the first %1 projects are listed in the filter.").arg(limit);
        box.notice = box.notice ? *box.notice + QLatin1Char(' ') + projects : projects;
    }
    m_use24Hour = settings::use24HourClock.read(taskStore().defaults());
    m_today = clock().now().date();
    addItemList(
        column, box, todoist.tasks(),
        [this](const TodoistTask& item) {
            return QStringList { item.id, item.content, item.projectName.value_or(QString()),
                item.due ? dueText(*item.due, m_use24Hour, m_today) : QString(), QString::number(item.priority) };
        },
        // The projects, then their tasks: a project made or renamed since shows too.
        [&todoist] { todoist.fetchProjects(); });
    buildFilter(column);
}

void TodoistCardView::buildFilter(QVBoxLayout* column)
{
    TodoistManager& todoist = client();
    QList<QPair<QString, QString>> items;
    for (const TodoistProject& project : todoist.projects())
        items.append({ project.id, project.name });
    const QList<QCheckBox*> toggles = addFilter(
        column,
        //: The Todoist card's project filter button
        tr("Filter by Project"),
        //: Count badge of the Todoist project filter
        tr("%n selected", nullptr, int(todoist.selectedProjectIDs().size())), items, QStringLiteral("ProjectToggle"),
        [&todoist] { return todoist.selectedProjectIDs(); },
        [&todoist](const QSet<QString>& chosen) {
            todoist.setSelectedProjectIDs(chosen);
            todoist.fetchTasks();
        });
    for (QCheckBox* toggle : toggles)
        toggle->setContentsMargins(16, 8, 16, 8);
}

QWidget* TodoistCardView::itemRow(const TodoistTask& item, QWidget* parent)
{
    return makeItemRow(
        QStringLiteral("TaskRow"), "id", item.id,
        [&item](QWidget* row) {
            QLabel* mark
                = plainwidgets::symbolLabel(prioritySymbol(item.priority), priorityColor(item.priority), 13, row);
            mark->setObjectName(QStringLiteral("TodoistPriorityMark"));
            mark->setProperty("symbol", prioritySymbol(item.priority));
            return mark;
        },
        [this, &item](QVBoxLayout* texts, QWidget* row) {
            addItemTexts(texts, item.projectName, item.content, QStringLiteral("TaskContent"),
                item.due ? std::optional<QString>(dueText(*item.due, m_use24Hour, m_today)) : std::nullopt, row);
        },
        //: Tooltip of the add button of a Todoist task row
        tr("Add to task board"), [this, item] { addTask(item); }, parent);
}
