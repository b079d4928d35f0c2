#include "app/window/DrawerWindowController.h"

#include "app/window/DrawerGeometry.h"
#include "app/window/DrawerWindow.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

using namespace drawergeometry;

namespace {

// The screen a window is built for when the session has none yet.
const QRect kFallbackScreen(0, 0, 1280, 800);

QEasingCurve easeInEaseOut()
{
    // The standard ease-in-ease-out timing: cubic Bézier (0.42, 0) (0.58, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

bool isTextInput(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

QString describePoint(const QPoint& p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); }

QString describeFrame(const QRect& r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

DrawerWindowController::DrawerWindowController(
    DrawerPresentation presentation, Defaults& defaults, const DrawerScreens& screens, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_screens(screens)
    , m_presentation(presentation)
{
    m_hostingView = new QWidget;
    m_hostingView->setObjectName(QStringLiteral("DrawerHostingView"));
    auto* layout = new QVBoxLayout(m_hostingView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const std::optional<QRect> main = m_screens.mainScreenFrame();
    if (!main)
        qCInfo(lcDrawer).noquote() << "[Drawer] no screen; the window is sized for" << describeFrame(kFallbackScreen);
    const QRect screen = main.value_or(kFallbackScreen);
    m_window = makeWindow(presentation, screen, m_screens.visibleFrame(nullptr).value_or(screen));
    // Sees the app's quit, which asks every window to close and gives up at the first that refuses.
    QCoreApplication::instance()->installEventFilter(this);
}

DrawerWindowController::~DrawerWindowController()
{
    disconnect(m_panelObserver);
    stopAnimation();
    m_onDrawerClose = nullptr;
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window->hide();
        delete m_window;
    }
}

void DrawerWindowController::setAnimationDurations(int slideMs, int resizeMs)
{
    m_slideMs = slideMs;
    m_resizeMs = resizeMs;
}

void DrawerWindowController::setRootView(QWidget* view)
{
    if (m_rootView == view)
        return;
    delete m_rootView;
    m_rootView = view;
    if (view)
        m_hostingView->layout()->addWidget(view);
}

DrawerWindow* DrawerWindowController::makeWindow(
    DrawerPresentation presentation, const QRect& screen, const QRect& visible)
{
    auto* window = new DrawerWindow(presentation, m_defaults);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The controller alone sizes the window: a side panel opening in the
    // content must not widen it to the right before the controller widens
    // it to the left.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_hostingView);
    if (presentation == DrawerPresentation::panel) {
        // Beyond the right edge until it slides in. Unlike a desktop whose
        // windows may sit off screen unseen, an X11 window manager pulls a
        // mapped window back into view, so it is shown only when opened.
        window->setGeometry(initialDockedFrame(screen, visible));
    } else {
        window->setMinimumSize(detachedMinimumSize);
        restoreDetachedFrame(window, visible);
    }
    window->installEventFilter(this);
    if (m_windowSetup)
        m_windowSetup(*window);
    return window;
}

void DrawerWindowController::restoreDetachedFrame(DrawerWindow* window, const QRect& visible)
{
    QRect frame = defaultDetachedFrame(visible);
    const QStringList parts = settings::detachedWindowFrame.read(m_defaults).split(QLatin1Char(' '));
    if (parts.size() == 4) {
        bool ok[4] = {};
        const QRect saved(
            parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2]), parts[3].toInt(&ok[3]));
        // A frame saved on a screen that is gone, or too small to use, gives way to the default.
        if (ok[0] && ok[1] && ok[2] && ok[3] && saved.intersects(visible)
            && saved.width() >= detachedMinimumSize.width() && saved.height() >= detachedMinimumSize.height())
            frame = saved;
    }
    window->setGeometry(frame);
}

void DrawerWindowController::saveDetachedFrame()
{
    if (!m_window || !m_window->isVisible() || m_presentation != DrawerPresentation::window)
        return;
    const QRect r = m_window->geometry();
    settings::detachedWindowFrame.write(
        m_defaults, QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
}

void DrawerWindowController::setWindowSetup(std::function<void(DrawerWindow&)> setup)
{
    m_windowSetup = std::move(setup);
    if (m_windowSetup && m_window)
        m_windowSetup(*m_window);
}

void DrawerWindowController::observePanelChanges(DrawerState& state)
{
    disconnect(m_panelObserver);
    m_drawerStateRef = &state;
    // Delivered on the next turn of the event loop, like every later change.
    m_panelObserver = connect(
        &state, &DrawerState::activePanelChanged, this, &DrawerWindowController::updateWidth, Qt::QueuedConnection);
}

std::optional<QRect> DrawerWindowController::dockedArea() const { return m_screens.dockedArea(); }

QPoint DrawerWindowController::dockedOrigin(const QRect& area, int width) const
{
    std::optional<SavedOrigin> saved;
    if (settings::drawerHasSavedOrigin.read(m_defaults))
        saved = SavedOrigin { settings::drawerRightEdgeX.read(m_defaults), settings::drawerOriginY.read(m_defaults) };
    return drawergeometry::dockedOrigin(area, width, saved);
}

QRect DrawerWindowController::targetFrame() const
{
    if (isAnimating())
        return m_animationTarget;
    return m_window ? m_window->geometry() : QRect();
}

bool DrawerWindowController::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void DrawerWindowController::stopAnimation()
{
    if (!m_animation)
        return;
    // Stopping never runs the completion of the animation it replaces.
    m_animation->disconnect(this);
    m_animation->stop();
    m_animation->deleteLater();
    m_animation = nullptr;
}

void DrawerWindowController::animateTo(
    const QRect& frame, int durationMs, const QEasingCurve& curve, std::function<void()> done)
{
    stopAnimation();
    if (durationMs <= 0) {
        m_window->setGeometry(frame);
        if (done)
            done();
        return;
    }
    m_animationTarget = frame;
    auto* animation = new QPropertyAnimation(m_window, "geometry", this);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    animation->setEndValue(frame);
    connect(animation, &QPropertyAnimation::finished, this, [this, animation, done] {
        if (m_animation == animation)
            m_animation = nullptr;
        animation->deleteLater();
        if (done)
            done();
    });
    m_animation = animation;
    animation->start();
}

void DrawerWindowController::open()
{
    if (!m_window) {
        qCDebug(lcDrawer) << "[Drawer] not opened: no window";
        return;
    }
    m_isClosing = false;
    if (m_presentation == DrawerPresentation::window) {
        // Showing the window also brings the app forward on this desktop.
        m_window->makeKeyAndOrderFront();
        return;
    }
    const std::optional<QRect> area = dockedArea();
    if (!area) {
        qCInfo(lcDrawer) << "[Drawer] not opened: no screen";
        return;
    }
    const QRect current = targetFrame();
    const QPoint origin = dockedOrigin(*area, current.width());
    qCDebug(lcDrawer).noquote() << QStringLiteral("[Drawer] sliding in to %1 from %2")
                                       .arg(describePoint(origin), describeFrame(m_window->geometry()));
    animateTo(QRect(origin, current.size()), m_slideMs, QEasingCurve::Linear, nullptr);
    m_window->makeKeyAndOrderFront();
}

void DrawerWindowController::closeWithAnimation()
{
    if (!m_window || m_isClosing || !m_window->isVisible())
        return;
    if (m_presentation == DrawerPresentation::window) {
        m_window->orderOut();
        drawerClosed();
        return;
    }
    const std::optional<QRect> main = m_screens.mainScreenFrame();
    if (!main)
        return;
    qCDebug(lcDrawer) << "[Drawer] sliding out";
    m_isClosing = true;
    m_window->markBeingClosed();
    const QRect current = targetFrame();
    const QRect out(maxX(*main), current.y(), current.width(), current.height());
    animateTo(out, m_slideMs, QEasingCurve::Linear, [this] {
        m_window->orderOut();
        drawerClosed();
        m_isClosing = false;
    });
}

void DrawerWindowController::drawerClosed()
{
    if (m_onDrawerClose)
        m_onDrawerClose();
}

void DrawerWindowController::updateWidth(const ActivePanel& panel)
{
    if (!m_window)
        return;
    if (m_presentation == DrawerPresentation::window) {
        const std::optional<int> required = detachedRequiredWidth(panel);
        if (!required)
            return;
        const QRect current = targetFrame();
        if (current.width() >= *required)
            return;
        const QRect visible = m_screens.visibleFrame(m_window).value_or(current);
        animateTo(grownDetachedFrame(current, *required, visible), m_resizeMs, easeInEaseOut(), nullptr);
        return;
    }
    // A drawer sliding out keeps its size; the next showing builds a new one.
    if (m_isClosing)
        return;
    // A width change during the slide-in lands where the slide was heading;
    // on a narrow screen the drawer stays wholly in the work area.
    const QRect current = targetFrame();
    const std::optional<QRect> area = dockedArea();
    const QRect frame = area ? withWidthKeepingRightEdge(current, dockedWidth(panel, *area), *area)
                             : withWidthKeepingRightEdge(current, dockedWidth(panel));
    animateTo(frame, m_resizeMs, easeInEaseOut(), nullptr);
}

void DrawerWindowController::applyPresentation(DrawerPresentation presentation)
{
    if (presentation == m_presentation || !m_window)
        return;
    const std::optional<QRect> screen = m_screens.screenFrame(m_window);
    if (!screen)
        return;
    const QRect visible = m_screens.visibleFrame(m_window).value_or(*screen);

    const bool wasVisible = m_window->isVisible();
    m_presentation = presentation;
    stopAnimation();
    DrawerWindow* old = m_window;
    old->removeEventFilter(this);
    old->layout()->removeWidget(m_hostingView);
    m_hostingView->setParent(nullptr);
    old->orderOut();
    old->deleteLater();

    m_window = makeWindow(presentation, *screen, visible);
    m_isClosing = false;
    if (!wasVisible)
        return;
    const ActivePanel panel = m_drawerStateRef ? m_drawerStateRef->activePanel() : ActivePanel();
    if (presentation == DrawerPresentation::panel) {
        if (panel.kind() != ActivePanel::Kind::none) {
            const QRect frame = m_window->geometry();
            const std::optional<QRect> area = dockedArea();
            const int width = area ? dockedWidth(panel, *area) : dockedWidth(panel);
            m_window->setGeometry(QRect(frame.topLeft(), QSize(width, frame.height())));
        }
        open();
    } else {
        open();
        updateWidth(panel);
    }
}

bool DrawerWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        // The detached window closes for good while the app quits; should
        // another window stop the quit, its close button hides it again.
        m_appQuitting = true;
        QTimer::singleShot(0, this, [this] { m_appQuitting = false; });
        return false;
    }
    if (watched != m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        windowDidResignKey();
        break;
    case QEvent::Close:
        if (!windowShouldClose()) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::Move:
        windowDidMove();
        if (m_presentation == DrawerPresentation::window)
            saveDetachedFrame();
        break;
    case QEvent::Resize:
        if (m_presentation == DrawerPresentation::window)
            saveDetachedFrame();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DrawerWindowController::windowDidResignKey()
{
    if (m_presentation == DrawerPresentation::window)
        return;
    const QWidget* key = QApplication::activeWindow();
    qCDebug(lcDrawer).noquote() << QStringLiteral("[Drawer] lost the focus (closing: %1, active window: %2)")
                                       .arg(m_isClosing ? QStringLiteral("true") : QStringLiteral("false"),
                                           key ? QString::fromLatin1(key->metaObject()->className())
                                               : QStringLiteral("none"));
    if (!m_window || !m_window->isVisible() || m_isClosing || settings::disableAutoClose.read(m_defaults))
        return;
    // Decided on the next turn, once the focus has settled.
    QTimer::singleShot(0, this, &DrawerWindowController::autoCloseCheck);
}

void DrawerWindowController::autoCloseCheck()
{
    if (!m_window || settings::disableAutoClose.read(m_defaults))
        return;
    const bool appActive = m_appActive ? m_appActive() : QGuiApplication::applicationState() == Qt::ApplicationActive;
    if (appActive)
        return;
    if (qobject_cast<DrawerWindow*>(QApplication::activeWindow()))
        return;
    // A drawer waiting for typed text stays.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<DrawerWindow*>(top) && isTextInput(top->focusWidget()))
            return;
    closeWithAnimation();
}

bool DrawerWindowController::windowShouldClose()
{
    if (m_presentation == DrawerPresentation::panel)
        return true;
    // The title bar's close button hides the window; the next opening shows
    // it again. While the app quits it closes.
    if (!m_appQuitting)
        m_window->orderOut();
    drawerClosed();
    return m_appQuitting;
}

void DrawerWindowController::windowDidMove()
{
    if (m_presentation != DrawerPresentation::panel)
        return;
    const std::optional<QRect> area = dockedArea();
    if (!area)
        return;
    const QRect frame = m_window->geometry();
    if (!isRememberedDockedFrame(frame, *area))
        return;
    settings::drawerHasSavedOrigin.write(m_defaults, true);
    settings::drawerRightEdgeX.write(m_defaults, double(maxX(frame)));
    settings::drawerOriginY.write(m_defaults, double(frame.y()));
}
