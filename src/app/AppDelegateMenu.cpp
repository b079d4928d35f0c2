// The delegate's main menu: building it once after launch, giving it to the
// drawer's windows, and the commands of its own it calls.
#include "app/AppDelegate.h"
#include "app/MainMenu.h"
#include "app/window/DrawerWindow.h"
#include "app/window/DrawerWindowController.h"

#include <QApplication>
#include <QMessageBox>

void AppDelegate::setupMainMenu()
{
    QMetaObject::invokeMethod(this, &AppDelegate::installMainMenu, Qt::QueuedConnection);
}

void AppDelegate::installMainMenu()
{
    if (m_mainMenu)
        return;
    QPointer<AppDelegate> self(this);
    const auto on = [self](void (AppDelegate::*op)()) {
        return [self, op] {
            if (self)
                (self.data()->*op)();
        };
    };
    MainMenuTarget target;
    target.showAbout = on(&AppDelegate::showAboutPanel);
    target.openSettings = on(&AppDelegate::openSettingsFromMenu);
    target.hide = on(&AppDelegate::hideApplication);
    target.quit = [] { QCoreApplication::quit(); };
    target.toggleWindowMode = on(&AppDelegate::toggleWindowMode);
    target.windowMode = &m_windowMode;
    m_mainMenu = new MainMenu(target, this);
    attachMainMenu();
}

void AppDelegate::attachMainMenu()
{
    if (!m_mainMenu || !m_mainDrawer)
        return;
    const QPointer<MainMenu> menu = m_mainMenu;
    m_mainDrawer->setWindowSetup([menu](DrawerWindow& window) {
        if (!menu)
            return;
        if (window.presentation() == DrawerPresentation::window)
            menu->installMenuBar(window);
        else
            menu->installShortcuts(window);
    });
}

void AppDelegate::toggleWindowMode() { m_windowMode.toggle(); }

void AppDelegate::hideApplication()
{
    // The drawer goes as its close control would take it; the app stays in the tray.
    closeDrawer();
    removeBackgroundClickMonitor();
    updateFloatingTimer();
}

void AppDelegate::showAboutPanel()
{
    if (m_aboutPanel) {
        m_aboutPanel->show();
        m_aboutPanel->raise();
        m_aboutPanel->activateWindow();
        return;
    }
    const QString product = QString::fromLatin1(MainMenu::productName);
    //: Title of the About window. Placeholder is the product name.
    auto* box = new QMessageBox(QMessageBox::NoIcon, tr("About %1").arg(product), product);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->setTextFormat(Qt::PlainText);
    //: Line of the About window. Placeholder is the app's version, e.g. 1.4.2.
    box->setInformativeText(tr("Version %1").arg(QCoreApplication::applicationVersion()));
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        box->setIconPixmap(icon.pixmap(64, 64));
    box->setStandardButtons(QMessageBox::Ok);
    m_aboutPanel = box;
    box->show();
    box->raise();
    box->activateWindow();
}
