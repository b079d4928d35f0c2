#include "integrations/views/AsanaCardView.h"

#include "integrations/asana/AsanaManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "model/HourBlock.h"
#include "model/Task.h"
#include "platform/Clock.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Asana's own coral, for the account icon.
QColor asanaColor() { return QColor::fromRgbF(0.98f, 0.31f, 0.27f); }

} // namespace

AsanaCardView::AsanaCardView(const Dependencies& d, QWidget* parent)
    : IntegrationListCard(QStringLiteral("Asana"), d, &Task::asanaTaskGID, d.asana, parent)
{
    rebuild();
}

Task AsanaCardView::makeTask(const AsanaTask& item, const QDateTime& start, const QDateTime& createdAt)
{
    Task task = makeHourBlock(item.name, QString(QChar(0x2705)), start, createdAt);
    task.asanaTaskGID = item.id;
    return task;
}

void AsanaCardView::addAsanaTask(const AsanaTask& item)
{
    addBlock(makeTask(item, clock().now(), clock().now()), item.id, QStringLiteral("asana_task_added"));
}

void AsanaCardView::connectToken() { client().verify(client().stagedToken()); }

QString AsanaCardView::workspaceSelection() const
{
    if (const auto& selected = client().selectedWorkspaceGID())
        return *selected;
    return client().workspaces().isEmpty() ? QString() : client().workspaces().first().id;
}

void AsanaCardView::setWorkspaceSelection(const QString& gid)
{
    client().setSelectedWorkspaceGID(gid);
    client().fetchTasks();
}

void AsanaCardView::fetchOnShow()
{
    AsanaManager& asana = client();
    if (!asana.isConnected() || !asana.tasks().isEmpty() || asana.isFetchingTasks())
        return;
    // After a restart only the stored workspace is known: the picker and a
    // workspace to ask in come with the list.
    if (asana.workspaces().isEmpty())
        asana.fetchWorkspaces();
    else
        asana.fetchTasks();
}

void AsanaCardView::buildDisconnected(QVBoxLayout* column)
{
    AsanaManager& asana = client();
    QVBoxLayout* form = addConnectBox(column,
        //: Title of the Asana card's connect box; Asana is a product name
        tr("Connect Asana"),
        //: Where to make a token. %1 is Asana's web address; the arrows lead through Asana's own menus.
        tr("Generate a Personal Access Token at %1 → Profile Settings → Apps → Personal access tokens.")
            .arg(QStringLiteral("app.asana.com")));

    //: Caption of the Asana token field; Asana's own term
    addPasteField(form, tr("Personal Access Token"), QStringLiteral("PasteField"), asana.stagedToken(), &asana,
        &AsanaManager::setStagedToken);

    addConnectRow(form, !asana.stagedToken().isEmpty(), [this] { connectToken(); });

    addHowTo(column,
        {
            //: How-to step of the Asana card
            tr("Connect with a Personal Access Token"),
            //: How-to step of the Asana card
            tr("Browse tasks assigned to you in Asana"),
            //: How-to step of the Asana card; + is the add button of a task row
            tr("Click + to add any task to your Quorent board"),
            //: How-to step of the Asana card
            tr("Switch between workspaces if you have multiple"),
        });
}

void AsanaCardView::buildConnected(QVBoxLayout* column)
{
    AsanaManager& asana = client();
    addAccount(column, QStringLiteral("checklist"), asanaColor(), QStringLiteral("Asana"),
        [this](QVBoxLayout* account) { addWorkspacePicker(account); });
    ListBox box;
    //: Heading of the Asana card's task list
    box.title = tr("My Open Tasks");
    box.busy = asana.isFetchingTasks();
    box.spinnerName = QStringLiteral("AsanaTasksSpinner");
    //: Tooltip of the Asana card's refresh button
    box.refreshTip = tr("Refresh tasks");
    //: The Asana card's task list when nothing is assigned
    box.emptyText = tr("No open tasks assigned to you.");
    addItemList(
        column, box, asana.tasks(),
        [](const AsanaTask& item) {
            return QStringList { item.id, item.name, item.projectName.value_or(QString()),
                item.dueOn.value_or(QString()) };
        },
        [&asana] { asana.fetchTasks(); });
}

// Only with two workspaces or more.
void AsanaCardView::addWorkspacePicker(QVBoxLayout* account)
{
    AsanaManager& asana = client();
    const AppTheme& theme = this->theme();
    if (asana.workspaces().size() < 2)
        return;
    auto* pickerHolder = new QWidget(content());
    auto* pickerRow = new QHBoxLayout(pickerHolder);
    pickerRow->setContentsMargins(16, 10, 16, 10);
    //: Label of the Asana workspace picker
    pickerRow->addWidget(plainwidgets::textLabel(tr("Workspace"), fonts::system(13), theme.foreground, content()));
    pickerRow->addStretch(1);
    auto* picker = new QComboBox(content());
    picker->setObjectName(QStringLiteral("AsanaWorkspacePicker"));
    for (const AsanaWorkspace& workspace : asana.workspaces())
        picker->addItem(workspace.name, workspace.id);
    picker->setCurrentIndex(std::max(0, picker->findData(workspaceSelection())));
    connect(picker, &QComboBox::activated, this,
        [this, picker](int index) { setWorkspaceSelection(picker->itemData(index).toString()); });
    pickerRow->addWidget(picker);
    account->addWidget(pickerHolder);
    account->addWidget(plainwidgets::divider(theme, 12, content()));
}

QWidget* AsanaCardView::itemRow(const AsanaTask& item, QWidget* parent)
{
    return makeItemRow(
        QStringLiteral("TaskRow"), "gid", item.id,
        [this](QWidget* row) { return plainwidgets::symbolLabel(QStringLiteral("circle"), theme().accent, 14, row); },
        [this, &item](QVBoxLayout* texts, QWidget* row) {
            addItemTexts(texts, item.projectName, item.name, QStringLiteral("TaskName"),
                //: Due date of an Asana task, as Asana writes it (e.g. 2026-12-16)
                item.dueOn ? std::optional<QString>(tr("Due %1").arg(*item.dueOn)) : std::nullopt, row);
        },
        //: Tooltip of the add button of an Asana task row
        tr("Add to task board"), [this, item] { addAsanaTask(item); }, parent);
}
