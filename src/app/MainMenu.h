#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class AppWindowMode;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The app's own commands in the menu; the delegate supplies them.
struct MainMenuTarget {
    std::function<void()> showAbout;
    std::function<void()> openSettings;
    std::function<void()> hide;
    std::function<void()> quit;
    std::function<void()> toggleWindowMode;
    // The window mode the switch item follows ("Detach Window" while docked,
    // "Dock to Tray" while detached); none: it always offers to detach.
    AppWindowMode* windowMode = nullptr;
};

// The menus of the app, built once: the application menu, Edit, View and
// Window. A desktop without a global menu bar shows them in the detached
// window's own menu bar; the docked drawer has no bar and gets the app
// commands' shortcuts alone. Edit commands go to the focused text field,
// Window commands to the active window, as a focus chain would send them.
class MainMenu : public QObject {
    Q_OBJECT
public:
    static constexpr auto productName = "Quorent";

    explicit MainMenu(MainMenuTarget target, QObject* parent = nullptr);
    ~MainMenu() override;

    // The four menus in menu-bar order.
    const QList<QMenu*>& menus() const { return m_menus; }
    // An item by its command name: "about", "settings", "hide", "quit",
    // "undo", "redo", "cut", "copy", "paste", "selectAll",
    // "toggleWindowMode", "toggleFullScreen", "minimize", "zoom", "close".
    QAction* action(const QString& command) const;
    QMenu* windowMenu() const { return m_windowMenu; }

    // A detached window gets a menu bar with the four menus at the top of
    // its layout; one that already has a bar gets the window mode switch
    // ("Detach Window" / "Dock to Tray") added.
    void installMenuBar(QWidget& window);
    // The docked drawer: the app commands' shortcuts without a bar.
    void installShortcuts(QWidget& window);
    // Adds the window mode switch to an existing bar's View menu (made when
    // there is none); does nothing when the bar already has the command.
    void addWindowModeItem(QMenuBar& bar);

    // Where Edit and Window commands go; the focused widget and the active
    // window (else the window the bar was last installed in) by default.
    void setFocusWidgetProvider(std::function<QWidget*()> provider) { m_focusWidget = std::move(provider); }
    void setActiveWindowProvider(std::function<QWidget*()> provider) { m_activeWindow = std::move(provider); }

private:
    QAction* addItem(QMenu* menu, const QString& command, const QString& title, std::function<void()> run);
    void performEdit(const QString& command);
    void performWindowCommand(const QString& command);
    QWidget* targetWindow() const;
    void updateEditItems();
    void updateViewItems();
    void updateWindowModeItem();
    void updateWindowItems();
    void listWindows();

    MainMenuTarget m_target;
    QList<QMenu*> m_menus;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowListItems;
    QPointer<QWidget> m_menuWindow;
    std::function<QWidget*()> m_focusWidget;
    std::function<QWidget*()> m_activeWindow;
};
