/*
 * Builds the app's menu once and hands the drawer a setup callback, which gives a window either
 * the menu bar or just the shortcuts, depending on its presentation. Chosen commands come back
 * through callbacks to the drawer, the window mode, the application or the About panel kept here.
 */
#include "app/MainMenuController.h"

#include "app/AppDrawer.h"
#include "app/MainMenu.h"
#include "app/window/DrawerWindow.h"
#include "ui/AppWindowMode.h"

#include <QApplication>
#include <QMessageBox>

MainMenuController::MainMenuController(AppDrawer& drawer, AppWindowMode& windowMode, QObject* parent)
    : QObject(parent)
    , m_drawer(drawer)
    , m_windowMode(windowMode)
{
}

void MainMenuController::scheduleInstall()
{
    // Qt drops a queued call when its receiver is destroyed first, so a pending install cannot run
    // on a dead controller.
    QMetaObject::invokeMethod(this, &MainMenuController::install, Qt::QueuedConnection);
}

void MainMenuController::install()
{
    // A repeated call, queued or direct, keeps the existing menu and the drawer's callback.
    if (m_menu)
        return;
    QPointer<MainMenuController> self(this);
    MainMenuTarget target;
    target.showAbout = [self] {
        if (self)
            self->showAbout();
    };
    target.openSettings = [self] {
        if (self)
            self->m_drawer.openPanel(ActivePanel::Kind::settings);
    };
    // The drawer goes as its close control would take it; the app stays in the tray.
    target.hide = [self] {
        if (self)
            self->m_drawer.hide();
    };
    target.quit = [] { QCoreApplication::quit(); };
    target.toggleWindowMode = [self] {
        if (self)
            self->m_windowMode.toggle();
    };
    target.windowMode = &m_windowMode;
    m_menu = new MainMenu(target, this);
    // The menu is this controller's child and dies with it; the weak pointer turns a later
    // callback into a no-op.
    const QPointer<MainMenu> menu = m_menu;
    m_drawer.setWindowSetup([menu](DrawerWindow& window) {
        if (!menu)
            return;
        if (window.presentation() == DrawerPresentation::window)
            menu->installMenuBar(window);
        else
            menu->installShortcuts(window);
    });
}

void MainMenuController::showAbout()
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
    // The box has no parent, so closing it is what frees it. That also clears m_aboutPanel, and
    // the next request builds a new box.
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
