#include "ui/DrawerState.h"

ActivePanel ActivePanel::taskEditor(std::optional<Task> task)
{
    ActivePanel panel(Kind::taskEditor);
    panel.m_task = std::move(task);
    return panel;
}

bool operator==(const ActivePanel& a, const ActivePanel& b)
{
    if (a.m_kind != b.m_kind)
        return false;
    if (a.m_kind != ActivePanel::Kind::taskEditor)
        return true;
    if (a.m_task.has_value() != b.m_task.has_value())
        return false;
    return !a.m_task || a.m_task->id == b.m_task->id;
}

DrawerState::DrawerState(QObject* parent)
    : QObject(parent)
{
}

void DrawerState::setActivePanel(const ActivePanel& panel)
{
    m_activePanel = panel;
    emit activePanelChanged(m_activePanel);
}
