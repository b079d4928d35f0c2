#pragma once

#include <QObject>
#include <QPointer>

class QSystemTrayIcon;
class QMenu;

// Starts the app's managers and the tray icon, and shuts them down in order.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();

private:
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_menu = nullptr;
};
