#pragma once

#include "app/MenuBarIcon.h"
#include "app/StatusItem.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <optional>

class QMenu;
class QSystemTrayIcon;
class StatusNotifierHostWatch;
class StatusNotifierItem;

// Shows the status item in the desktop's tray. Where a panel shows
// StatusNotifierItems (a StatusNotifierWatcher with a host on the session
// bus), the panel draws the item: the gauge as its icon, the title as its
// label beside it, the description and the next block in its tooltip, and
// the menu. Elsewhere it is a classic system tray icon (XEmbed) with the
// title drawn into the icon as legibly as the tray's icon size allows. The
// choice follows the panel when it comes or goes. Without any tray the app
// keeps running; that is logged once.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // The size the panel icon is drawn at; panels scale it to their slot.
    static constexpr int pixelSize = 64;
    // A classic tray's icon size until the tray says.
    static constexpr int fallbackTraySize = 22;
    // While only the clock changes, the tray's slot size is asked again at
    // every this many new looks.
    static constexpr int slotRecheckEvery = 30;

    enum class Backend { undecided, statusNotifier, systemTray };

    // The longest wait for the icon's first drawing before settled() comes anyway.
    static constexpr int settleWaitMs = 1000;

    explicit TrayIcon(StatusItem& model, QObject* parent = nullptr);
    ~TrayIcon() override;

    bool isShown() const;
    // Where the icon sits on screen; empty when the tray does not say. A
    // panel says where it was clicked, so there it is the square around the
    // last click.
    QRect geometry() const;
    // Writes each new icon to this PNG file (for a look at the real icon in tests).
    void setSnapshotPath(const QString& path) { m_snapshotPath = path; }

    Backend backend() const { return m_backend; }
    // The panel's item while that backend is in use.
    StatusNotifierItem* statusNotifierItem() const { return m_item; }
    QMenu* menu() const { return m_menu; }

    // Whether settled() has come.
    bool isSettled() const { return m_settled; }

signals:
    void clicked();
    void quitRequested();
    // Once: the icon was drawn in the tray for the first time, a panel took
    // the item, there is no tray to show it, or settleWaitMs passed.
    void settled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchFirstPaint();
    void settle();
    void useBackend(Backend backend);
    void refresh();
    void announce(bool shown, const char* how);

    StatusItem& m_model;
    QMenu* m_menu = nullptr;
    StatusNotifierHostWatch* m_hostWatch = nullptr;
    Backend m_backend = Backend::undecided;
    QSystemTrayIcon* m_tray = nullptr;
    StatusNotifierItem* m_item = nullptr;
    // What was last handed to the tray, so an unchanged look is not sent again.
    std::optional<StatusItemAppearance> m_sent;
    int m_sentSize = 0;
    // What the icon last set was drawn from.
    std::optional<TrayIconKey> m_sentIcon;
    qreal m_sentRatio = 0;
    bool m_slotKnown = false;
    int m_clockOnlyRefreshes = 0;
    std::optional<QPoint> m_lastClick;
    QString m_snapshotPath;
    bool m_announced = false;
    // The tray's embedded icon window, until its first paint.
    QPointer<QObject> m_paintWatched;
    bool m_settled = false;
};
