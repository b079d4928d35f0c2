#pragma once

#include "model/Task.h"

#include <QObject>
#include <optional>

// The side panel shown beside the day view. Only the task editor carries a
// value: the task being edited (a copy taken when the panel opened), or none
// for a new task. Never stored: every launch starts with `none`.
class ActivePanel {
public:
    enum class Kind { taskEditor, none, templates, settings, calendarSync, analytics, week, history, todos };

    ActivePanel() = default;
    // A payload-free panel; `taskEditor` this way means the new-task editor.
    ActivePanel(Kind kind)
        : m_kind(kind)
    {
    }
    static ActivePanel taskEditor(std::optional<Task> task = std::nullopt);

    Kind kind() const { return m_kind; }
    const std::optional<Task>& task() const { return m_task; }

    // Task editors are the same panel when they edit the same task id (or
    // both a new task); no other field of the task counts.
    friend bool operator==(const ActivePanel& a, const ActivePanel& b);

private:
    Kind m_kind = Kind::none;
    std::optional<Task> m_task;
};

// Which side panel the drawer shows. One instance lives for the whole
// process; the drawer window follows it to size itself.
class DrawerState : public QObject {
    Q_OBJECT
public:
    explicit DrawerState(QObject* parent = nullptr);

    const ActivePanel& activePanel() const { return m_activePanel; }
    // Always announces, also when the value is unchanged; observers that
    // care compare with ActivePanel's equality.
    void setActivePanel(const ActivePanel& panel);

signals:
    void activePanelChanged(const ActivePanel& panel);

private:
    ActivePanel m_activePanel;
};
