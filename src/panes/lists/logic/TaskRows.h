#pragma once

#include "model/Task.h"

#include <QList>
#include <functional>

class QWidget;

// Task rows that the drawer makes for another pane, so a list shows its tasks
// exactly as the day's timeline does: the widget and how to fill it.
struct TaskRows {
    QWidget* widget = nullptr;
    // Shows these tasks, in this order.
    std::function<void(const QList<Task>&)> setTasks;
};
using TaskRowsMaker = std::function<TaskRows(QWidget* parent)>;
