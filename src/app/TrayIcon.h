#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QMenu;
class QSystemTrayIcon;
class StatusItem;

// Shows the status item in the desktop's system tray. Without a tray the app
// keeps running; that is logged once.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // Icon size in pixels; trays scale it to their slot.
    static constexpr int pixelSize = 64;

    explicit TrayIcon(StatusItem& model, QObject* parent = nullptr);
    ~TrayIcon() override;

    bool isShown() const;
    // Where the icon sits on screen; empty when the tray does not say.
    QRect geometry() const;
    // Writes each new icon to this PNG file (for a look at the real icon in tests).
    void setSnapshotPath(const QString& path) { m_snapshotPath = path; }

signals:
    void clicked();
    void quitRequested();

private:
    void refresh();

    StatusItem& m_model;
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_menu = nullptr;
    QString m_snapshotPath;
};
