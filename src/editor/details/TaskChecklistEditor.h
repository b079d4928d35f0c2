#pragma once

#include "editor/details/ChecklistSteps.h"
#include "ui/AppTheme.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <QWidget>

class ChecklistItemRow;
class ChecklistProgressBadge;
class FilledPanel;
class QLabel;
class QLineEdit;
class QMimeData;
class QScrollArea;
class QVBoxLayout;
class TaskManager;

// The full checklist editor of one task: a header with the progress badge,
// one row per step (tick off, rename, delete, reorder by drag and drop) and
// a field that adds a step on Return. It keeps no copy of the checklist: it
// draws the task as the store publishes it and changes it only through the
// store. A task the store does not hold shows no steps and takes no changes.
class TaskChecklistEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowPitch = 34;
    static constexpr int maxListHeight = 136;

    TaskChecklistEditor(const QUuid& taskID, const AppTheme& appTheme, TaskManager& taskManager,
                        const QString& draft = QString(), QWidget* parent = nullptr);
    ~TaskChecklistEditor() override;

    const QUuid& taskID() const { return m_steps.taskID(); }
    const AppTheme& appTheme() const { return m_theme; }
    TaskManager& taskManager() const { return m_steps.store(); }
    QString draft() const;
    void setDraft(const QString& draft);

    // What the field's Return, the rows' callbacks and a drop do.
    void addStep();
    void renameStep(const QUuid& itemID, const QString& title);
    void deleteStep(const QUuid& itemID);
    void moveStep(const QUuid& draggedID, const QUuid& ontoID);
    // A drop of `mime` onto the row of `targetID`: refused (false) when it
    // holds no UUID text; a UUID that names no step of this task changes nothing.
    bool dropOnto(const QMimeData* mime, const QUuid& targetID);

    // The parts, for tests.
    QList<ChecklistItemRow*> rows() const;
    ChecklistItemRow* row(const QUuid& itemID) const { return m_rows.value(itemID); }
    QScrollArea* stepList() const { return m_scroll; }
    ChecklistProgressBadge* progressBadge() const { return m_badge; }
    QLineEdit* newStepField() const { return m_field; }

private:
    void refresh();
    QWidget* buildHeader();
    QWidget* buildNewStepRow();
    ChecklistItemRow* makeRow(const ChecklistItem& item);

    ChecklistSteps m_steps;
    AppTheme m_theme;
    QHash<QUuid, ChecklistItemRow*> m_rows;
    ChecklistProgressBadge* m_badge = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_listContent = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QLineEdit* m_field = nullptr;
    QMetaObject::Connection m_storeConnection;
};
