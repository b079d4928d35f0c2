#include "editor/details/ChecklistSteps.h"

#include "model/TaskManager.h"

#include <QMimeData>

namespace {

qsizetype indexOfItem(const QList<ChecklistItem>& items, const QUuid& id)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).id == id)
            return i;
    return -1;
}

} // namespace

ChecklistSteps::ChecklistSteps(TaskManager& store, const QUuid& taskID)
    : m_store(store)
    , m_taskID(taskID)
{
}

const Task* ChecklistSteps::task() const { return m_store.task(m_taskID); }

QList<ChecklistItem> ChecklistSteps::items() const
{
    const Task* t = task();
    return t ? t->checklist : QList<ChecklistItem> {};
}

bool ChecklistSteps::add(const QString& draft)
{
    const Task* t = task();
    if (!t)
        return false;
    const auto items = appended(t->checklist, draft);
    write(items);
    return items.has_value();
}

void ChecklistSteps::rename(const QUuid& itemID, const QString& title)
{
    if (const Task* t = task())
        write(renamed(t->checklist, itemID, title));
}

void ChecklistSteps::remove(const QUuid& itemID)
{
    if (const Task* t = task())
        write(removed(t->checklist, itemID));
}

void ChecklistSteps::move(const QUuid& draggedID, const QUuid& ontoID)
{
    if (const Task* t = task())
        write(moved(t->checklist, draggedID, ontoID));
}

void ChecklistSteps::toggle(const QUuid& itemID) { m_store.toggleChecklistItem(m_taskID, itemID); }

void ChecklistSteps::write(const std::optional<QList<ChecklistItem>>& items)
{
    if (items)
        m_store.setChecklist(m_taskID, *items);
}

QMimeData* ChecklistSteps::dragData(const QUuid& itemID)
{
    auto* mime = new QMimeData;
    // Upper case, as every stored UUID text is written.
    mime->setText(itemID.toString(QUuid::WithoutBraces).toUpper());
    return mime;
}

std::optional<QUuid> ChecklistSteps::droppedID(const QMimeData* mime)
{
    if (!mime || !mime->hasText())
        return std::nullopt;
    const QUuid id = QUuid::fromString(mime->text());
    if (id.isNull())
        return std::nullopt;
    return id;
}

std::optional<QList<ChecklistItem>> ChecklistSteps::appended(QList<ChecklistItem> items, const QString& draft)
{
    const QString title = draft.trimmed();
    if (title.isEmpty())
        return std::nullopt;
    ChecklistItem item;
    item.id = QUuid::createUuid();
    item.title = title;
    item.isDone = false;
    items.append(item);
    return items;
}

std::optional<QList<ChecklistItem>> ChecklistSteps::renamed(
    QList<ChecklistItem> items, const QUuid& itemID, const QString& title)
{
    const qsizetype i = indexOfItem(items, itemID);
    if (i < 0 || items.at(i).title == title)
        return std::nullopt;
    items[i].title = title;
    return items;
}

std::optional<QList<ChecklistItem>> ChecklistSteps::removed(const QList<ChecklistItem>& items, const QUuid& itemID)
{
    QList<ChecklistItem> kept;
    for (const ChecklistItem& item : items)
        if (item.id != itemID)
            kept.append(item);
    if (kept.size() == items.size())
        return std::nullopt;
    return kept;
}

std::optional<QList<ChecklistItem>> ChecklistSteps::moved(
    QList<ChecklistItem> items, const QUuid& draggedID, const QUuid& ontoID)
{
    if (draggedID == ontoID)
        return std::nullopt;
    const qsizetype from = indexOfItem(items, draggedID);
    const qsizetype to = indexOfItem(items, ontoID);
    if (from < 0 || to < 0)
        return std::nullopt;
    const ChecklistItem dragged = items.takeAt(from);
    items.insert(to, dragged);
    return items;
}
