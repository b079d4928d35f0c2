#include "app/shell/ShellViews.h"

#include "app/shell/DrawerShellViews.h"
#include "app/shell/PlaceholderViews.h"

ShellViews::ShellViews()
    : m_dayView(&makePlaceholderDayView)
    , m_footerBar(&makePlaceholderFooterBar)
{
}

ShellViews& ShellViews::shared()
{
    static ShellViews* views = [] {
        auto* v = new ShellViews;
        installShellViews(*v);
        return v;
    }();
    return *views;
}

QWidget* ShellViews::makeDayView(const ShellContext& context) const { return m_dayView(context); }

QWidget* ShellViews::makePanel(const ShellContext& context, const ActivePanel& panel, const PanelActions& actions) const
{
    if (panel.kind() == ActivePanel::Kind::none)
        return nullptr;
    const auto factory = m_panels.constFind(panel.kind());
    if (factory == m_panels.cend())
        return makePlaceholderPanel(context, panel, actions);
    return (*factory)(context, panel, actions);
}

QWidget* ShellViews::makeFooterBar(const ShellContext& context, const FooterBarActions& actions) const
{
    return m_footerBar(context, actions);
}

void installShellViews(ShellViews& views)
{
    // Each subsystem adds its views here as it arrives, for example
    //   views.setDayView(...);  views.setPanel(ActivePanel::Kind::templates, ...);
    // The task editor, templates, settings, calendar sync, analytics, schedule,
    // logbook and to-do panels are still placeholders in this build.
    installDrawerShellViews(views);
}
