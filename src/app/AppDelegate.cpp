#include "app/AppDelegate.h"

#include "model/AttachmentManager.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/Log.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {
QIcon plainIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 122, 255), 6));
    p.drawEllipse(QRectF(6, 6, 52, 52));
    p.drawLine(QPointF(32, 32), QPointF(32, 14));
    p.drawLine(QPointF(32, 32), QPointF(46, 32));
    return QIcon(pixmap);
}
} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
{
}

AppDelegate::~AppDelegate()
{
    delete m_menu;
}

void AppDelegate::applicationDidFinishLaunching()
{
    TaskManager& store = TaskManager::shared();
    qCInfo(lcQuorent).noquote() << QStringLiteral("[AppDelegate] loaded %1 tasks").arg(store.tasks().size());

    // A deleted task takes its attachments with it.
    TaskNeighbours neighbours = store.neighbours();
    neighbours.attachments = &AttachmentManager::shared();
    store.setNeighbours(neighbours);

    m_menu = new QMenu;
    QAction* quit = m_menu->addAction(tr("Quit Quorent"));
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);

    m_tray = new QSystemTrayIcon(plainIcon(), this);
    m_tray->setToolTip(QStringLiteral("Quorent"));
    m_tray->setContextMenu(m_menu);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray->show();
        qCInfo(lcQuorent) << "[AppDelegate] tray icon shown";
    } else {
        qCInfo(lcQuorent) << "[AppDelegate] no system tray available; running without a tray icon";
    }
}

void AppDelegate::applicationWillTerminate()
{
    TaskManager::shared().saveNow();
    Defaults::standard().flush();
}
