/*
 * Holds the drawer's state and turns its buttons into store updates, rules from templaterules and
 * calls to the host's apply handler. The shown template is looked up by id on each use instead of
 * being kept, so it follows the store. Store signals are forwarded as `changed`, so a listener may
 * run while a command is still inside a store call; addBlock(), the block edits and commitRename()
 * therefore settle their own fields before that call.
 */
#include "panes/templates/logic/TemplateDrawerModel.h"

#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "model/TemplateManager.h"
#include "panes/templates/logic/TemplateRules.h"
#include "platform/Clock.h"

using namespace templaterules;

// The four services are dereferenced here and kept as references, so none may be null and they
// have to outlive the model. The apply handler may be empty; its callers test it first.
TemplateDrawerModel::TemplateDrawerModel(const Dependencies& d, QObject* parent)
    : QObject(parent)
    , m_templates(*d.templates)
    , m_tasks(*d.tasks)
    , m_defaults(*d.defaults)
    , m_clock(*d.clock)
    , m_onApplyTemplate(d.onApplyTemplate)
{
    connect(&m_templates, &TemplateManager::templatesChanged, this, &TemplateDrawerModel::changed);
}

std::optional<Template> TemplateDrawerModel::selectedTemplate() const
{
    const QList<Template>& all = m_templates.templates();
    if (all.isEmpty())
        return std::nullopt;
    if (m_selectedTemplateID) {
        // An id whose template is gone matches nothing, so the first template is shown although
        // m_selectedTemplateID still holds the old id.
        for (const Template& item : all)
            if (item.id == *m_selectedTemplateID)
                return item;
    }
    return all.first();
}

void TemplateDrawerModel::appear()
{
    // A choice made before the drawer appeared is kept.
    if (m_selectedTemplateID || m_templates.templates().isEmpty())
        return;
    m_selectedTemplateID = m_templates.templates().first().id;
    emit changed();
}

void TemplateDrawerModel::selectTemplate(const QUuid& id)
{
    // An open block editor closes with the switch, since the block being edited belongs to the
    // previous template. Popovers and a pending apply request are left alone.
    m_selectedTemplateID = id;
    m_isAddingBlock = false;
    m_editingBlockID.reset();
    emit changed();
}

void TemplateDrawerModel::reset()
{
    m_selectedTemplateID.reset();
    m_editingBlockID.reset();
    m_isAddingBlock = false;
    m_showRenamePopover = false;
    m_showRoutinePicker = false;
    m_renameDraft.clear();
    m_draftRoutineDays.clear();
    m_pendingApply.reset();
    m_showConflictDialog = false;
    emit changed();
}

// --- Blocks ------------------------------------------------------------------

void TemplateDrawerModel::beginAddingBlock()
{
    if (!selectedTemplate())
        return;
    // Adding and editing exclude each other: opening one editor closes the other, here and in
    // editBlock().
    m_editingBlockID.reset();
    m_isAddingBlock = true;
    emit changed();
}

void TemplateDrawerModel::cancelAddingBlock()
{
    m_isAddingBlock = false;
    emit changed();
}

bool TemplateDrawerModel::addBlock(const TemplateBlock& block)
{
    std::optional<Template> shown = selectedTemplate();
    if (!shown)
        return false;
    shown->blocks.append(block);
    m_isAddingBlock = false;
    m_templates.updateTemplate(*shown);
    emit changed();
    return true;
}

void TemplateDrawerModel::editBlock(const QUuid& blockID)
{
    m_editingBlockID = blockID;
    m_isAddingBlock = false;
    emit changed();
}

// Works on the template the caller carried, not on selectedTemplate(), so the edit lands in the
// template it was begun on even if the selection has moved. The new block takes the old one's
// position and replaces it whole, id included. Without a match the carried template is written
// back with its blocks unchanged.
void TemplateDrawerModel::saveEditedBlock(const Template& carried, const QUuid& blockID, const TemplateBlock& block)
{
    Template copy = carried;
    for (TemplateBlock& stored : copy.blocks) {
        if (stored.id == blockID) {
            stored = block;
            break;
        }
    }
    m_editingBlockID.reset();
    m_templates.updateTemplate(copy);
    emit changed();
}

void TemplateDrawerModel::deleteEditedBlock(const Template& carried, const QUuid& blockID)
{
    Template copy = carried;
    copy.blocks.removeIf([&](const TemplateBlock& stored) { return stored.id == blockID; });
    m_editingBlockID.reset();
    m_templates.updateTemplate(copy);
    emit changed();
}

void TemplateDrawerModel::cancelEditing()
{
    m_editingBlockID.reset();
    emit changed();
}

// --- Applying ----------------------------------------------------------------

void TemplateDrawerModel::requestApply(const Template& item, int dayOffset)
{
    const int conflicts = countOverlaps(m_tasks.tasks(), item, targetDay(m_clock.now(), dayOffset));
    // Without overlaps the host is called at once; no state changes, so `changed` is not emitted.
    if (conflicts == 0) {
        if (m_onApplyTemplate)
            m_onApplyTemplate(item, dayOffset, false);
        return;
    }
    m_pendingApply = PendingApply { item, dayOffset, conflicts };
    m_showConflictDialog = true;
    emit changed();
}

void TemplateDrawerModel::confirmApply(bool skipConflicts)
{
    m_showConflictDialog = false;
    // Copied before `changed` is emitted: a listener that calls reset() clears m_pendingApply, and
    // the user's answer would be lost.
    const std::optional<PendingApply> pending = m_pendingApply;
    emit changed();
    if (pending && m_onApplyTemplate)
        m_onApplyTemplate(pending->item, pending->offset, skipConflicts);
}

void TemplateDrawerModel::dismissConflictDialog()
{
    m_showConflictDialog = false;
    emit changed();
}

// --- Commands ----------------------------------------------------------------

std::pair<QDateTime, QDateTime> TemplateDrawerModel::logicalToday() const
{
    // One reading of the clock serves both bounds, so a day change between two readings cannot
    // pair a start and an end of different days.
    const QDateTime now = m_clock.now();
    return { logicalDayStart(now, m_defaults), logicalDayEnd(now, m_defaults) };
}

bool TemplateDrawerModel::hasTasksToday() const
{
    const auto [start, end] = logicalToday();
    return hasTasksIn(m_tasks.tasks(), start, end);
}

void TemplateDrawerModel::createTemplate()
{
    const Template made = newTemplate();
    // Added before it is selected, so that listeners woken by the selection find the new id in the
    // store.
    m_templates.addTemplate(made);
    selectTemplate(made.id);
}

void TemplateDrawerModel::saveTodayAsTemplate()
{
    const auto [start, end] = logicalToday();
    const std::optional<Template> made = templateOfDay(m_tasks.tasks(), start, end);
    if (!made)
        return;
    m_templates.addTemplate(*made);
    selectTemplate(made->id);
}

void TemplateDrawerModel::duplicateSelectedTemplate()
{
    const std::optional<Template> source = selectedTemplate();
    if (!source)
        return;
    const Template copy = duplicateOf(*source);
    m_templates.addTemplate(copy);
    m_selectedTemplateID = copy.id;
    emit changed();
}

void TemplateDrawerModel::deleteSelectedTemplate()
{
    const std::optional<Template> shown = selectedTemplate();
    if (!shown)
        return;
    // A copy of the list is edited and set back as a whole. `shown` is a copy as well, so its id
    // stays valid for the cloud queue after the template has left the store. The first remaining
    // template is selected next: deleting B from A, B, C shows A.
    QList<Template> remaining = m_templates.templates();
    remaining.removeIf([&](const Template& item) { return item.id == shown->id; });
    m_templates.setTemplates(remaining);
    m_templates.save();
    m_templates.queueCloudChange(shown->id);
    if (remaining.isEmpty())
        m_selectedTemplateID.reset();
    else
        m_selectedTemplateID = remaining.first().id;
    emit changed();
}

void TemplateDrawerModel::setRoutineActive(const Template& routine, bool active)
{
    // The store replaces its list while it works; a caller's reference into
    // that list would not outlive the first step.
    const Template carried = routine;
    m_templates.setActive(active, carried);
    emit changed();
}

void TemplateDrawerModel::beginRename()
{
    const std::optional<Template> shown = selectedTemplate();
    m_renameDraft = shown ? shown->name : QString();
    m_showRenamePopover = true;
    emit changed();
}

void TemplateDrawerModel::setRenameDraft(const QString& text)
{
    if (m_renameDraft == text)
        return;
    m_renameDraft = text;
    emit changed();
}

bool TemplateDrawerModel::canCommitRename() const { return !trimmedSpaces(m_renameDraft).isEmpty(); }

void TemplateDrawerModel::commitRename()
{
    const QString name = trimmedSpaces(m_renameDraft);
    if (name.isEmpty())
        return;
    std::optional<Template> shown = selectedTemplate();
    if (!shown)
        return;
    shown->name = name;
    // Closed and cleared before the update, so a redraw caused by the store already finds the
    // popover gone.
    m_showRenamePopover = false;
    m_renameDraft.clear();
    m_templates.updateTemplate(*shown);
    emit changed();
}

void TemplateDrawerModel::cancelRename()
{
    m_showRenamePopover = false;
    m_renameDraft.clear();
    emit changed();
}

void TemplateDrawerModel::renamePopoverClosed()
{
    // When commitRename() or cancelRename() has already dropped the flag, a later report of the
    // closing emits nothing.
    if (!m_showRenamePopover)
        return;
    m_showRenamePopover = false;
    emit changed();
}

void TemplateDrawerModel::openRoutinePicker()
{
    const std::optional<Template> shown = selectedTemplate();
    // The days are copied, so toggling works on the draft alone, and the template keeps its days
    // until saveRoutineDays() hands the draft to the store.
    m_draftRoutineDays = shown ? shown->routineDays : QSet<qint64> {};
    m_showRoutinePicker = true;
    emit changed();
}

void TemplateDrawerModel::toggleRoutineDay(qint64 day)
{
    // remove() tells whether the day was there: from {1, 3}, day 3 gives {1} and day 5 gives {1,
    // 3, 5}.
    if (!m_draftRoutineDays.remove(day))
        m_draftRoutineDays.insert(day);
    emit changed();
}

void TemplateDrawerModel::setDraftRoutineDays(const QSet<qint64>& days)
{
    // An equal set emits nothing, so a listener that writes the same days back does not start a
    // loop.
    if (m_draftRoutineDays == days)
        return;
    m_draftRoutineDays = days;
    emit changed();
}

void TemplateDrawerModel::saveRoutineDays()
{
    const std::optional<Template> shown = selectedTemplate();
    // The picker closes even when there is no template to save to; the draft is then dropped at
    // the next opening.
    m_showRoutinePicker = false;
    if (shown)
        m_templates.setRoutineDays(*shown, m_draftRoutineDays);
    emit changed();
}

void TemplateDrawerModel::cancelRoutinePicker()
{
    if (!m_showRoutinePicker)
        return;
    m_showRoutinePicker = false;
    emit changed();
}
