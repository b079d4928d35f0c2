#pragma once

#include "editor/details/ChecklistSteps.h"
#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QUuid>
#include <QWidget>
#include <functional>

class ChecklistItemRow;
class ChecklistProgressBadge;
class QLabel;
class QLineEdit;
class QMimeData;
class QScrollArea;
class QVBoxLayout;
class TaskManager;

// One step of the compact checklist: a tick symbol and the title on one
// line; a click anywhere on it ticks the step off or on.
class CompactStepButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int rowHeight = 17;

    CompactStepButton(const ChecklistItem& item, const AppTheme& appTheme, QWidget* parent = nullptr);
    void setItem(const ChecklistItem& item);
    const ChecklistItem& item() const { return m_item; }
    // The title as shown: "Untitled step" for an empty one.
    QString displayTitle() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChecklistItem m_item;
    AppTheme m_theme;
};

// The checklist of one task, in one of two styles. The full style (the task
// editor's checklist) has a header with the progress badge, one editable
// row per step (tick off, rename, delete, reorder by drag and drop) and a
// field that adds a step on Return. The compact style (the inline
// checklist) is a small card that ticks steps off and adds new ones, says
// "No steps yet" when there are none, and hands over to the full editor
// with "Edit all". Neither keeps a copy of the checklist: they draw the task
// as the store publishes it and change it only through the store. A task
// the store does not hold shows no steps and takes no changes.
class ChecklistView : public QWidget {
    Q_OBJECT
public:
    enum class Style { full, compact };

    ChecklistView(Style style, const QUuid& taskID, const AppTheme& appTheme, TaskManager& taskManager,
        const QString& draft, std::function<void()> onOpenFull, QWidget* parent = nullptr);
    // A rename still waiting for its delay is written, not lost.
    ~ChecklistView() override;

    Style style() const { return m_style; }
    const QUuid& taskID() const { return m_steps.taskID(); }
    const AppTheme& appTheme() const { return m_theme; }
    TaskManager& taskManager() const { return m_steps.store(); }
    QString draft() const;
    void setDraft(const QString& draft);

    // What the field's Return, the steps' controls and a drop do.
    void addStep();
    void toggleStep(const QUuid& itemID);
    void renameStep(const QUuid& itemID, const QString& title);
    void deleteStep(const QUuid& itemID);
    void moveStep(const QUuid& draggedID, const QUuid& ontoID);
    // A drop of `mime` onto the row of `targetID`: refused (false) when it
    // holds no UUID text; a UUID that names no step of this task changes nothing.
    bool dropOnto(const QMimeData* mime, const QUuid& targetID);

    // The parts, for tests. The full style has rows, the compact one step
    // buttons, the empty text and "Edit all" (null in the full style).
    QList<ChecklistItemRow*> rows() const;
    ChecklistItemRow* row(const QUuid& itemID) const;
    QList<CompactStepButton*> stepButtons() const;
    QScrollArea* stepList() const { return m_scroll; }
    QLabel* emptyLabel() const { return m_empty; }
    ChecklistProgressBadge* progressBadge() const { return m_badge; }
    QAbstractButton* editAllButton() const { return m_editAll; }
    QLineEdit* newStepField() const { return m_field; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void refreshIfMine(const QList<QUuid>& ids);
    QWidget* buildHeader();
    QWidget* buildNewStepRow();
    QWidget* makeStep(const ChecklistItem& item);
    template <typename Step> QList<Step*> steps() const;

    Style m_style;
    ChecklistSteps m_steps;
    AppTheme m_theme;
    std::function<void()> m_onOpenFull;
    QHash<QUuid, QWidget*> m_stepWidgets;
    ChecklistProgressBadge* m_badge = nullptr;
    QAbstractButton* m_editAll = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QLabel* m_empty = nullptr;
    QLineEdit* m_field = nullptr;
};

// The full checklist editor of one task; the task editor shows it.
class TaskChecklistEditor : public ChecklistView {
    Q_OBJECT
public:
    static constexpr int rowPitch = 34;
    static constexpr int maxListHeight = 136;

    TaskChecklistEditor(const QUuid& taskID, const AppTheme& appTheme, TaskManager& taskManager,
        const QString& draft = QString(), QWidget* parent = nullptr);
};

// A small inline checklist of one task: tick steps off and add new ones;
// "Edit all" calls `onOpenFull`.
class CompactTaskChecklist : public ChecklistView {
    Q_OBJECT
public:
    static constexpr int rowPitch = 20;
    static constexpr int maxListHeight = 100;

    CompactTaskChecklist(const QUuid& taskID, const AppTheme& appTheme, std::function<void()> onOpenFull,
        TaskManager& taskManager, const QString& draft = QString(), QWidget* parent = nullptr);
};
