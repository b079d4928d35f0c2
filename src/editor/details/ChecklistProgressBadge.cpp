#include "editor/details/ChecklistProgressBadge.h"

#include "editor/details/DetailsSymbols.h"
#include "ui/Fonts.h"


std::optional<ChecklistProgress> checklistProgress(const Task& task)
{
    if (task.checklist.isEmpty())
        return std::nullopt;
    ChecklistProgress progress;
    progress.total = int(task.checklist.size());
    for (const ChecklistItem& item : task.checklist)
        if (item.isDone)
            ++progress.done;
    return progress;
}

ChecklistProgressBadge::ChecklistProgressBadge(int done, int total, const AppTheme& appTheme,
                                               DueDateBadge::Surface surface, QWidget* parent)
    : SymbolBadge(parent)
{
    registerDetailsSymbols();
    set(done, total, appTheme, surface);
}

void ChecklistProgressBadge::set(int done, int total, const AppTheme& appTheme, DueDateBadge::Surface surface)
{
    m_done = done;
    m_total = total;
    m_theme = appTheme;
    m_surface = surface;
    refresh();
}

QString ChecklistProgressBadge::symbolName() const
{
    return isComplete() ? QStringLiteral("checklist.checked") : QStringLiteral("checklist");
}

QColor ChecklistProgressBadge::tint() const
{
    if (m_surface == DueDateBadge::Surface::block)
        return details::faded(Qt::white, isComplete() ? 0.95 : 0.85);
    return isComplete() ? details::faded(m_theme.accent, 0.9) : m_theme.secondary;
}

QString ChecklistProgressBadge::countText() const
{
    //: Checklist progress badge: steps done / steps in all, such as 1/3
    return tr("%1/%2").arg(m_done).arg(m_total);
}

QString ChecklistProgressBadge::toolTipText() const
{
    //: Tooltip of the checklist progress badge; %1 is the number of steps done, %n the number of steps
    return tr("%1 of %n sub-steps done", nullptr, m_total).arg(m_done);
}

void ChecklistProgressBadge::refresh()
{
    SymbolBadgeLook look;
    look.symbol = symbolName();
    look.symbolSize = 10;
    look.text = countText();
    // The interface fonts here draw digits of one width already.
    look.font = fonts::rounded(10, QFont::DemiBold);
    look.tint = tint();
    look.spacing = 3;
    setLook(look);
    setToolTip(toolTipText());
}
