#pragma once

#include "ShellFixture.h"
#include "app/AppDelegate.h"
#include "app/AppDrawer.h"
#include "app/window/DrawerWindow.h"
#include "app/window/DrawerWindowController.h"

#include <memory>

// The delegate's dependencies over `stores`, for a test: no tray icon, no
// animation, no click monitor and no usage data.
inline AppDelegate::Dependencies quietDelegateDependencies(ShellStores& stores)
{
    AppDelegate::Dependencies d;
    d.defaults = &stores.defaults;
    d.clock = &stores.clock;
    d.tasks = &stores.tasks;
    d.windowMode = &stores.windowMode;
    d.services = &stores.services;
    d.showTrayIcon = false;
    d.animateDrawer = false;
    d.clickMonitorFactory = [](QObject*) -> GlobalClickMonitor* { return nullptr; };
    d.recordUsage = [](const QString&, const QMap<QString, QString>&) {};
    return d;
}

// The drawer's window, once the delegate has made one.
inline DrawerWindow* drawerWindowOf(const AppDelegate& delegate)
{
    return delegate.drawer().controller() ? delegate.drawer().controller()->window() : nullptr;
}

// A delegate over its own stores, past the usage-data notice and launched,
// with real drawer windows in `presentation`.
struct LaunchedDelegate : ShellStores {
    std::unique_ptr<AppDelegate> delegate;

    explicit LaunchedDelegate(DrawerPresentation presentation)
    {
        defaults.set(settings::analyticsConsentShown.key(), true);
        windowMode.setPresentation(presentation);
        delegate = std::make_unique<AppDelegate>(quietDelegateDependencies(*this));
        delegate->launch();
    }
    DrawerWindow* window() const { return drawerWindowOf(*delegate); }
};
