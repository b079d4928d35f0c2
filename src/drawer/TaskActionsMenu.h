#pragma once

#include "drawer/TaskRowLogic.h"
#include "ui/AppTheme.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QScrollArea;

// The content of a task row's more-options popover: edit, mark complete,
// move to tomorrow, snooze (a timer block whose time is up), move to a list
// or out of it, and delete. Which of them show is the plan's; each control
// calls its handler once, and the row's handlers close the popover first.
class TaskActionsMenu : public QWidget {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> edit;
        std::function<void()> complete;
        std::function<void()> moveToTomorrow;
        std::function<void(int minutes)> snooze;
        std::function<void(const std::optional<QUuid>& listID)> assignList;
        std::function<void()> remove;
    };

    static constexpr int minimumMenuWidth = 200;
    static constexpr int maximumListHeight = 160;

    TaskActionsMenu(const Task& task, const taskrow::MenuPlan& plan, const AppTheme& theme, Handlers handlers,
        QWidget* parent = nullptr);

    // The texts of the controls and headings, top to bottom.
    QStringList itemTexts() const;
    QAbstractButton* button(const QString& text) const;
    // The scrolling list of task lists; null when there are no lists.
    QScrollArea* listArea() const { return m_listArea; }

private:
    void addDivider();

    AppTheme m_theme;
    Handlers m_handlers;
    QScrollArea* m_listArea = nullptr;
};
