#include "app/window/DrawerWindow.h"

#include "app/window/DrawerGeometry.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11WindowStates.h"

#include <QPainterPath>
#include <QRegion>

DrawerWindow::DrawerWindow(DrawerPresentation presentation, Defaults& defaults, QWidget* parent)
    : QWidget(parent)
    , m_presentation(presentation)
    , m_defaults(defaults)
{
    setObjectName(QStringLiteral("DrawerWindow"));
    // Shown in the detached window's title bar; docked, only window lists and
    // assistive tools see it.
    //: Title of the drawer window
    setWindowTitle(tr("Quorent"));
    if (presentation == DrawerPresentation::panel) {
        // A tool window has no task bar entry: docked, the app lives in the tray.
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_TranslucentBackground);
        connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
            if (key == settings::liquidGlassEnabled.key() || key == settings::selectedTheme.key())
                updateGlass();
        });
    } else {
        setWindowFlags(Qt::Window);
    }
}

void DrawerWindow::applyOpacity() { setWindowOpacity(settings::appOpacity.read(m_defaults)); }

bool DrawerWindow::glassPossible() { return x11CompositingManagerRunning().value_or(false); }

void DrawerWindow::updateGlass()
{
    const bool glass = m_presentation == DrawerPresentation::panel && m_compositing
        && settings::liquidGlassEnabled.read(m_defaults)
        && settings::selectedTheme.read(m_defaults).toLower() != QLatin1String("custom");
    if (windowHandle())
        x11::setBlurBehind(windowHandle(), glass);
    if (glass == m_glass)
        return;
    m_glass = glass;
    update();
    emit glassChanged(glass);
}

void DrawerWindow::orderFront()
{
    applyOpacity();
    show();
    raise();
}

void DrawerWindow::makeKeyAndOrderFront()
{
    orderFront();
    // The window keeps the focus itself, so activating it never drops the
    // caret into the first text field: a focused field means the user is
    // typing there, and then the drawer does not close on focus loss.
    if (!focusWidget())
        setFocus(Qt::ActiveWindowFocusReason);
    activateWindow();
}

void DrawerWindow::orderOut() { hide(); }

void DrawerWindow::showEvent(QShowEvent* event)
{
    if (m_presentation == DrawerPresentation::panel) {
        const std::optional<bool> compositing = x11CompositingManagerRunning();
        m_cutsCorners = compositing.has_value() && !*compositing;
        m_compositing = compositing.value_or(false);
        updateShape();
        updateGlass();
    }
    QWidget::showEvent(event);
}

void DrawerWindow::resizeEvent(QResizeEvent* event)
{
    updateShape();
    QWidget::resizeEvent(event);
}

void DrawerWindow::updateShape()
{
    if (!m_cutsCorners) {
        if (!mask().isEmpty())
            clearMask();
        return;
    }
    QPainterPath path;
    const qreal radius = drawergeometry::dockedCornerRadius;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}
