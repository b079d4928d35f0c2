#include "app/TrayIcon.h"

#include "app/MenuBarIcon.h"
#include "platform/Log.h"
#include "platform/sni/StatusNotifierHostWatch.h"
#include "platform/sni/StatusNotifierItem.h"
#include "platform/x11/X11Desktop.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

// Half the side of the square taken as the icon around a panel's click.
constexpr int clickSlop = 16;

QColor labelColor() { return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText); }

// The label's widest form, so a panel keeps its width steady as digits change.
QString labelGuide(const QString& label)
{
    QString guide = label;
    for (QChar& c : guide)
        if (c.isDigit())
            c = QLatin1Char('0');
    return guide;
}

QString toolTipText(const StatusItemAppearance& appearance)
{
    QString tip = appearance.description.isEmpty() ? QStringLiteral("Quorent") : appearance.description;
    if (!appearance.nextUp.isEmpty())
        tip += QLatin1Char('\n') + appearance.nextUp;
    return tip;
}

// Whether two looks differ at most in what a running clock changes each second.
bool sameButClock(const StatusItemAppearance& a, StatusItemAppearance b)
{
    b.title = a.title;
    b.compactTitle = a.compactTitle;
    b.description = a.description;
    b.gaugeFraction = a.gaugeFraction;
    b.gaugeColor = a.gaugeColor;
    b.tint = a.tint;
    return a == b;
}

} // namespace

TrayIcon::TrayIcon(StatusItem& model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{
    m_menu = new QMenu;
    //: Tray icon menu item that quits the app.
    QAction* quit = m_menu->addAction(tr("Quit Quorent"));
    connect(quit, &QAction::triggered, this, &TrayIcon::quitRequested);
    connect(&m_model, &StatusItem::changed, this, &TrayIcon::refresh);

    QTimer::singleShot(settleWaitMs, this, &TrayIcon::settle);
    m_hostWatch = new StatusNotifierHostWatch(QDBusConnection::sessionBus(), this);
    connect(m_hostWatch, &StatusNotifierHostWatch::availableChanged, this,
        [this](bool available) { useBackend(available ? Backend::statusNotifier : Backend::systemTray); });
    if (const std::optional<bool> available = m_hostWatch->available())
        useBackend(*available ? Backend::statusNotifier : Backend::systemTray);
}

TrayIcon::~TrayIcon()
{
    delete m_item;
    delete m_tray;
    delete m_menu;
}

void TrayIcon::useBackend(Backend backend)
{
    if (backend == m_backend)
        return;
    m_backend = backend;
    delete m_item;
    m_item = nullptr;
    delete m_tray;
    m_tray = nullptr;
    m_sent.reset();
    m_sentIcon.reset();
    m_slotKnown = false;
    m_lastClick.reset();

    if (backend == Backend::statusNotifier) {
        m_item = new StatusNotifierItem(
            QStringLiteral("quorent"), QStringLiteral("Quorent"), QDBusConnection::sessionBus(), this);
        if (!m_item->isExported()) {
            useBackend(Backend::systemTray);
            return;
        }
        m_item->setMenuActions(m_menu->actions());
        connect(m_item, &StatusNotifierItem::activated, this, [this](const QPoint& position) {
            m_lastClick = position;
            emit clicked();
        });
        // Only a panel that has no menus of its own asks for this.
        connect(m_item, &StatusNotifierItem::contextMenuRequested, this,
            [this](const QPoint& position) { m_menu->popup(position); });
        connect(m_item, &StatusNotifierItem::registeredChanged, this, [this](bool registered) {
            if (registered) {
                announce(true, "a panel item");
                settle();
            }
        });
        refresh();
        return;
    }

    m_tray = new QSystemTrayIcon(this);
    m_tray->setContextMenu(m_menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked();
    });
    refresh();
    // A tray that appears later still gets the icon.
    m_tray->show();
    announce(QSystemTrayIcon::isSystemTrayAvailable(), "the system tray");
    watchFirstPaint();
}

// The classic tray takes in a window of Qt's own that draws the icon; its
// first paint once taken in is the moment the icon is on screen (a paint
// before that, while the tray has not taken it yet, shows nothing).
void TrayIcon::watchFirstPaint()
{
    if (m_settled)
        return;
    if (QSystemTrayIcon::isSystemTrayAvailable())
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QSystemTrayIconSys")) {
                m_paintWatched = window;
                window->installEventFilter(this);
                return;
            }
    settle();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_paintWatched && event->type() == QEvent::Paint) {
        // Looked at once this paint is done and sent to the display.
        QMetaObject::invokeMethod(
            this,
            [this] {
                auto* window = qobject_cast<QWidget*>(m_paintWatched.data());
                if (window && x11WindowReparented(quint32(window->winId())).value_or(true))
                    settle();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void TrayIcon::settle()
{
    if (std::exchange(m_settled, true))
        return;
    qCDebug(lcTray) << "[Tray] icon settled";
    if (m_paintWatched)
        m_paintWatched->removeEventFilter(this);
    m_paintWatched.clear();
    emit settled();
}

void TrayIcon::announce(bool shown, const char* how)
{
    if (m_announced)
        return;
    m_announced = true;
    if (shown)
        qCInfo(lcTray).noquote() << "[Tray] icon shown in" << how;
    else
        qCWarning(lcTray) << "[Tray] no system tray available; running without a tray icon";
}

bool TrayIcon::isShown() const
{
    if (m_item)
        return m_item->isRegistered();
    return m_tray && m_tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

QRect TrayIcon::geometry() const
{
    if (m_item)
        return m_lastClick ? QRect(*m_lastClick - QPoint(clickSlop, clickSlop), QSize(2 * clickSlop, 2 * clickSlop))
                           : QRect();
    return isShown() ? m_tray->geometry() : QRect();
}

void TrayIcon::refresh()
{
    const StatusItemAppearance& appearance = m_model.appearance();
    if (m_item) {
        if (m_sent == appearance)
            return;
        m_sent = appearance;
        // The label and tooltip follow the clock; the icon only its gauge.
        const QColor label = labelColor();
        const TrayIconKey key = panelIconKey(appearance, pixelSize, label);
        if (key != m_sentIcon) {
            m_sentIcon = key;
            const QImage icon = renderPanelIcon(appearance, pixelSize, label);
            m_item->setIcon(icon);
            if (!m_snapshotPath.isEmpty())
                icon.save(m_snapshotPath, "PNG");
        }
        m_item->setLabel(appearance.title, labelGuide(appearance.title));
        m_item->setToolTip(
            appearance.description.isEmpty() ? QStringLiteral("Quorent") : appearance.description, appearance.nextUp);
        return;
    }
    if (!m_tray)
        return;
    // Drawn at the size the tray shows it, so the text is as large as it can
    // be. Asking the tray is a round trip to the display server: not for a
    // look whose clock alone moved, but every so many of those.
    // Until the tray has placed the icon, it is asked every time.
    int side = m_sentSize;
    if (!m_slotKnown || !m_sent || !sameButClock(*m_sent, appearance) || ++m_clockOnlyRefreshes >= slotRecheckEvery) {
        const QRect slot = m_tray->geometry();
        m_slotKnown = !slot.isEmpty();
        side = m_slotKnown ? std::min(slot.width(), slot.height()) : fallbackTraySize;
        m_clockOnlyRefreshes = 0;
    }
    if (m_sent == appearance && m_sentSize == side)
        return;
    m_sent = appearance;
    m_sentSize = side;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    // Setting an icon redraws it in the tray, through the display server:
    // only for a new image. A clock in minutes, for one, changes its icon
    // once a minute while its tooltip changes every second.
    const QColor label = labelColor();
    const TrayIconKey key = trayIconKey(appearance, qRound(side * ratio), label);
    if (key != m_sentIcon || ratio != m_sentRatio) {
        m_sentIcon = key;
        m_sentRatio = ratio;
        QImage image = renderTrayIcon(appearance, key.pixelSize, label);
        image.setDevicePixelRatio(ratio);
        m_tray->setIcon(QIcon(QPixmap::fromImage(image)));
        if (!m_snapshotPath.isEmpty())
            image.save(m_snapshotPath, "PNG");
    }
    // Task titles are outside text: never let one be read as markup.
    const QString tip = toolTipText(appearance);
    m_tray->setToolTip(Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip) : tip);
}
