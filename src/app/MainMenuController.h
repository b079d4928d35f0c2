#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class AppDrawer;
class AppWindowMode;
class MainMenu;

// The main menu's place in the app: built once, on the next turn of the
// event loop after its launch step, and given to each drawer window (the
// detached window's menu bar, the docked drawer's shortcuts); and the
// commands of its own, the About panel among them.
class MainMenuController : public QObject {
    Q_OBJECT
public:
    MainMenuController(AppDrawer& drawer, AppWindowMode& windowMode, QObject* parent = nullptr);

    // Builds the menu on the next turn of the event loop.
    void scheduleInstall();
    void install();
    MainMenu* menu() const { return m_menu; }

    // One About panel at a time; asking again brings it forward.
    void showAbout();
    QWidget* aboutPanel() const { return m_aboutPanel; }

private:
    AppDrawer& m_drawer;
    AppWindowMode& m_windowMode;
    MainMenu* m_menu = nullptr;
    QPointer<QWidget> m_aboutPanel;
};
