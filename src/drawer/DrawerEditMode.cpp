#include "drawer/DrawerEditMode.h"

#include "drawer/TaskSelection.h"
#include "model/TaskManager.h"

DrawerEditMode::DrawerEditMode(TaskManager& tasks, UsageRecorder recordUsage, QObject* parent)
    : QObject(parent)
    , m_tasks(tasks)
    , m_recordUsage(std::move(recordUsage))
{
    m_selected = new TaskSelection(this);
}

QSet<QUuid> DrawerEditMode::selectedTaskIDs() const { return m_selected->ids(); }

QList<BulkActionBar::ShiftOption> DrawerEditMode::shiftOptions()
{
    return {
        //: Bulk action: push the selected blocks 15 minutes later
        { tr("+15m"), 15 },
        //: Bulk action: push the selected blocks 30 minutes later
        { tr("+30m"), 30 },
        //: Bulk action: push the selected blocks 1 hour later
        { tr("+1h"), 60 },
        //: Bulk action: push the selected blocks 2 hours later
        { tr("+2h"), 120 },
    };
}

void DrawerEditMode::setEditMode(bool editMode)
{
    if (editMode == m_isEditMode)
        return;
    m_isEditMode = editMode;
    emit editModeChanged(editMode);
}

void DrawerEditMode::leave()
{
    m_selected->setIds({});
    setEditMode(false);
}

void DrawerEditMode::toggleEditMode()
{
    if (m_isEditMode)
        leave();
    else
        setEditMode(true);
}

void DrawerEditMode::finishEditing() { leave(); }

void DrawerEditMode::bulkShift(int minutes)
{
    const QSet<QUuid> ids = m_selected->ids();
    m_tasks.shiftTasks(ids, minutes);
    leave();
}

void DrawerEditMode::bulkComplete()
{
    const QSet<QUuid> ids = m_selected->ids();
    record(QStringLiteral("task_bulk_completed"), { { QStringLiteral("count"), QString::number(ids.size()) } });
    for (const QUuid& id : ids)
        m_tasks.completeTask(id);
    leave();
}

void DrawerEditMode::bulkDelete()
{
    const QSet<QUuid> ids = m_selected->ids();
    record(QStringLiteral("task_bulk_deleted"), { { QStringLiteral("count"), QString::number(ids.size()) } });
    m_tasks.deleteTasks(ids);
    leave();
}

void DrawerEditMode::record(const QString& name, const QMap<QString, QString>& properties)
{
    if (m_recordUsage)
        m_recordUsage(name, properties);
}
