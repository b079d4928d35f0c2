#include "app/TrayIcon.h"

#include "app/MenuBarIcon.h"
#include "app/StatusItem.h"
#include "platform/Log.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTextDocument>

TrayIcon::TrayIcon(StatusItem& model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{
    m_menu = new QMenu;
    //: Tray icon menu item that quits the app.
    QAction* quit = m_menu->addAction(tr("Quit Quorent"));
    connect(quit, &QAction::triggered, this, &TrayIcon::quitRequested);

    m_tray = new QSystemTrayIcon(this);
    m_tray->setContextMenu(m_menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked();
    });
    connect(&m_model, &StatusItem::changed, this, &TrayIcon::refresh);
    refresh();

    // A tray that appears later still gets the icon.
    m_tray->show();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        qCInfo(lcQuorent) << "[AppDelegate] tray icon shown";
    else
        qCInfo(lcQuorent) << "[AppDelegate] no system tray available; running without a tray icon";
}

TrayIcon::~TrayIcon() { delete m_menu; }

bool TrayIcon::isShown() const { return m_tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable(); }

QRect TrayIcon::geometry() const { return isShown() ? m_tray->geometry() : QRect(); }

void TrayIcon::refresh()
{
    const StatusItemAppearance& appearance = m_model.appearance();
    const QColor label = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    const QImage image = renderTrayIcon(appearance, pixelSize, label);
    m_tray->setIcon(QIcon(QPixmap::fromImage(image)));
    const QString tip = appearance.description.isEmpty() ? QStringLiteral("Quorent") : appearance.description;
    // Task titles are outside text: never let one be read as markup.
    m_tray->setToolTip(Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip) : tip);
    if (!m_snapshotPath.isEmpty())
        image.save(m_snapshotPath, "PNG");
}
