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

ChecklistProgressBadge::ChecklistProgressBadge(
    int done, int total, const AppTheme& appTheme, DueDateBadge::Surface surface, QWidget* parent)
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

namespace {

bool complete(int done, int total) { return total >= 1 && done >= total; }

QColor tintOf(bool complete, const AppTheme& theme, DueDateBadge::Surface surface)
{
    if (surface == DueDateBadge::Surface::block)
        return details::faded(Qt::white, complete ? 0.95 : 0.85);
    return complete ? details::faded(theme.accent, 0.9) : theme.secondary;
}

} // namespace

QString ChecklistProgressBadge::symbolName() const { return lookFor(m_done, m_total, m_theme, m_surface).symbol; }

QColor ChecklistProgressBadge::tint() const { return tintOf(isComplete(), m_theme, m_surface); }

QString ChecklistProgressBadge::countText() const { return lookFor(m_done, m_total, m_theme, m_surface).text; }

QString ChecklistProgressBadge::toolTipText() const { return toolTipFor(m_done, m_total); }

QString ChecklistProgressBadge::toolTipFor(int done, int total)
{
    //: Tooltip of the checklist progress badge; %1 is the number of steps done, %n the number of steps
    return tr("%1 of %n sub-steps done", nullptr, total).arg(done);
}

SymbolBadgeLook ChecklistProgressBadge::lookFor(
    int done, int total, const AppTheme& appTheme, DueDateBadge::Surface surface)
{
    const bool whole = complete(done, total);
    SymbolBadgeLook look;
    look.symbol = whole ? QStringLiteral("checklist.checked") : QStringLiteral("checklist");
    look.symbolSize = 10;
    //: Checklist progress badge: steps done / steps in all, such as 1/3
    look.text = tr("%1/%2").arg(done).arg(total);
    // The interface fonts here draw digits of one width already.
    look.font = fonts::rounded(10, QFont::DemiBold);
    look.tint = tintOf(whole, appTheme, surface);
    look.spacing = 3;
    return look;
}

void ChecklistProgressBadge::refresh()
{
    setLook(lookFor(m_done, m_total, m_theme, m_surface));
    setToolTip(toolTipText());
}
