#pragma once

#include "model/Template.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class Clock;
class Defaults;
class TaskManager;
class TemplateManager;

// What the template drawer shows and what its buttons do: which template is
// shown, which block editor is open, the popovers' drafts and the apply
// request awaiting an answer. Every change of templates goes through the
// template store; the drawer redraws on `changed`.
class TemplateDrawerModel : public QObject {
    Q_OBJECT
public:
    // The host's apply: template, day offset (0 today, 1 tomorrow), skip conflicts.
    using ApplyHandler = std::function<void(const Template&, int dayOffset, bool skipConflicts)>;

    struct Dependencies {
        TemplateManager* templates = nullptr;
        TaskManager* tasks = nullptr;
        Defaults* defaults = nullptr;
        Clock* clock = nullptr;
        ApplyHandler onApplyTemplate;
    };

    // An apply request that overlaps planned tasks, waiting for the user.
    struct PendingApply {
        Template item;
        int offset = 0;
        int conflicts = 0;
    };

    explicit TemplateDrawerModel(const Dependencies& dependencies, QObject* parent = nullptr);

    TemplateManager& templateStore() const { return m_templates; }

    // --- Which template is shown ---
    std::optional<QUuid> selectedTemplateID() const { return m_selectedTemplateID; }
    // The chosen template, else the first one; nothing without templates.
    std::optional<Template> selectedTemplate() const;
    // The drawer appeared: picks the first template when none is chosen.
    void appear();
    void selectTemplate(const QUuid& id);
    // The drawer went away: the next showing starts afresh.
    void reset();

    // --- Blocks ---
    std::optional<QUuid> editingBlockID() const { return m_editingBlockID; }
    bool isAddingBlock() const { return m_isAddingBlock; }
    void beginAddingBlock();
    void cancelAddingBlock();
    // Appends to the shown template; false (editor stays open) without one.
    bool addBlock(const TemplateBlock& block);
    void editBlock(const QUuid& blockID);
    void saveEditedBlock(const Template& carried, const QUuid& blockID, const TemplateBlock& block);
    void deleteEditedBlock(const Template& carried, const QUuid& blockID);
    void cancelEditing();

    // --- Applying ---
    std::optional<PendingApply> pendingApply() const { return m_pendingApply; }
    bool showsConflictDialog() const { return m_showConflictDialog; }
    void requestApply(const Template& item, int dayOffset);
    // The dialog's two answers; nothing without a pending request.
    void confirmApply(bool skipConflicts);
    // The dialog's Cancel.
    void dismissConflictDialog();

    // --- Commands ---
    // A task of the logical day, not a timer, with a start. Read when the
    // template menu opens.
    bool hasTasksToday() const;
    void createTemplate();
    void saveTodayAsTemplate();
    void duplicateSelectedTemplate();
    void deleteSelectedTemplate();
    // Pause or resume the shown routine.
    void setRoutineActive(const Template& routine, bool active);

    bool showsRenamePopover() const { return m_showRenamePopover; }
    const QString& renameDraft() const { return m_renameDraft; }
    void beginRename();
    void setRenameDraft(const QString& text);
    bool canCommitRename() const;
    void commitRename();
    void cancelRename();
    // Closed from outside (a click elsewhere): the draft stays.
    void renamePopoverClosed();

    bool showsRoutinePicker() const { return m_showRoutinePicker; }
    const QSet<qint64>& draftRoutineDays() const { return m_draftRoutineDays; }
    void openRoutinePicker();
    // A day button: in the set it leaves, else it joins.
    void toggleRoutineDay(qint64 day);
    void setDraftRoutineDays(const QSet<qint64>& days);
    void saveRoutineDays();
    void cancelRoutinePicker();
    // Closed from outside (a click elsewhere): the draft stays.
    void routinePickerClosed() { cancelRoutinePicker(); }

signals:
    // After any change of what the drawer shows, the store's included.
    void changed();

private:
    // Logical today, as [start, end).
    std::pair<QDateTime, QDateTime> logicalToday() const;

    TemplateManager& m_templates;
    TaskManager& m_tasks;
    Defaults& m_defaults;
    Clock& m_clock;
    ApplyHandler m_onApplyTemplate;

    std::optional<QUuid> m_selectedTemplateID;
    std::optional<QUuid> m_editingBlockID;
    bool m_isAddingBlock = false;
    bool m_showRenamePopover = false;
    bool m_showRoutinePicker = false;
    QString m_renameDraft;
    QSet<qint64> m_draftRoutineDays;
    std::optional<PendingApply> m_pendingApply;
    bool m_showConflictDialog = false;
};
