#pragma once

#include "drawer/BulkActionBar.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>

class TaskManager;
class TaskSelection;

// The drawer's edit mode: whether it is on, the blocks selected in it, and
// the bulk actions on them (shift later, complete, delete), each of which
// goes through the task store and ends the mode with an empty selection.
class DrawerEditMode : public QObject {
    Q_OBJECT
public:
    using UsageRecorder = std::function<void(const QString& name, const QMap<QString, QString>& properties)>;

    DrawerEditMode(TaskManager& tasks, UsageRecorder recordUsage, QObject* parent = nullptr);

    bool isEditMode() const { return m_isEditMode; }
    QSet<QUuid> selectedTaskIDs() const;
    TaskSelection* selectionModel() const { return m_selected; }

    void toggleEditMode();
    void finishEditing();
    void bulkShift(int minutes);
    void bulkComplete();
    void bulkDelete();
    // The delay chips of the edit-mode bar.
    static QList<BulkActionBar::ShiftOption> shiftOptions();

signals:
    void editModeChanged(bool editMode);

private:
    void setEditMode(bool editMode);
    void leave();
    void record(const QString& name, const QMap<QString, QString>& properties);

    TaskManager& m_tasks;
    UsageRecorder m_recordUsage;
    TaskSelection* m_selected = nullptr;
    bool m_isEditMode = false;
};
