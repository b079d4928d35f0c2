#pragma once

#include "editor/details/ChecklistSteps.h"
#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QUuid>
#include <QWidget>
#include <functional>

class ChecklistProgressBadge;
class QLabel;
class QLineEdit;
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

// A small inline checklist of one task: tick steps off and add new ones;
// "Edit all" hands over to the full editor. Like the full editor it draws
// the task as the store publishes it and changes it only through the store.
class CompactTaskChecklist : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowPitch = 20;
    static constexpr int maxListHeight = 100;

    CompactTaskChecklist(const QUuid& taskID, const AppTheme& appTheme, std::function<void()> onOpenFull,
                         TaskManager& taskManager, const QString& draft = QString(), QWidget* parent = nullptr);

    const QUuid& taskID() const { return m_steps.taskID(); }
    QString draft() const;
    void setDraft(const QString& draft);
    void addStep();

    // The parts, for tests.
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
    QWidget* buildHeader();
    QWidget* buildNewStepRow();

    ChecklistSteps m_steps;
    AppTheme m_theme;
    std::function<void()> m_onOpenFull;
    QHash<QUuid, CompactStepButton*> m_buttons;
    ChecklistProgressBadge* m_badge = nullptr;
    QAbstractButton* m_editAll = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_listContent = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QLabel* m_empty = nullptr;
    QLineEdit* m_field = nullptr;
};
