#pragma once

#include "model/Task.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class QMimeData;
class TaskManager;

// The checklist changes both checklist views make, on one task of the
// store. Each reads the task's current checklist, works out the whole new
// list and hands it to the store; when the task or a step is missing, or
// nothing would change, nothing is written.
class ChecklistSteps {
public:
    ChecklistSteps(TaskManager& store, const QUuid& taskID);

    TaskManager& store() const { return m_store; }
    const QUuid& taskID() const { return m_taskID; }
    // The first task of the store with the id, or null.
    const Task* task() const;
    QList<ChecklistItem> items() const;

    // Appends the draft, trimmed, as a new open last step. False when the
    // trimmed draft is empty or the task is gone.
    bool add(const QString& draft);
    // The title is stored as given: untrimmed, and empty when cleared.
    void rename(const QUuid& itemID, const QString& title);
    void remove(const QUuid& itemID);
    // Takes the dragged step out and puts it where the target was: moving
    // down lands after the target, moving up before it.
    void move(const QUuid& draggedID, const QUuid& ontoID);
    void toggle(const QUuid& itemID);

    // The drag payload of a step: its id as plain text.
    static QMimeData* dragData(const QUuid& itemID);
    // The step id a drop carries; nothing when it holds no text or the text
    // is not a UUID.
    static std::optional<QUuid> droppedID(const QMimeData* mime);

    // The list operations themselves; nothing when the list stays as it is.
    static std::optional<QList<ChecklistItem>> appended(QList<ChecklistItem> items, const QString& draft);
    static std::optional<QList<ChecklistItem>> renamed(
        QList<ChecklistItem> items, const QUuid& itemID, const QString& title);
    static std::optional<QList<ChecklistItem>> removed(const QList<ChecklistItem>& items, const QUuid& itemID);
    static std::optional<QList<ChecklistItem>> moved(
        QList<ChecklistItem> items, const QUuid& draggedID, const QUuid& ontoID);

private:
    void write(const std::optional<QList<ChecklistItem>>& items);

    TaskManager& m_store;
    QUuid m_taskID;
};
