#include "ui/Popover.h"

#include "platform/x11/X11Desktop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

Popover::Placement Popover::place(const QRect& anchorGlobal, const QSize& size, const QRect& screen)
{
    Placement p;
    // The shadow margin may hang over the anchor; the arrow's tip touches
    // the anchor's edge.
    const int trailingX = anchorGlobal.right() + 1 - shadowMargin;
    const int leadingX = anchorGlobal.left() - size.width() + shadowMargin;
    const bool trailingFits = trailingX + size.width() - shadowMargin <= screen.right() + 1;
    const bool leadingFits = leadingX + shadowMargin >= screen.left();
    if (trailingFits)
        p.side = Side::trailing;
    else if (leadingFits)
        p.side = Side::leading;
    else
        p.side = screen.right() - anchorGlobal.right() >= anchorGlobal.left() - screen.left() ? Side::trailing
                                                                                              : Side::leading;
    const int minX = screen.left() - shadowMargin;
    const int maxX = qMax(minX, screen.right() + 1 - size.width() + shadowMargin);
    const int x = qBound(minX, p.side == Side::trailing ? trailingX : leadingX, maxX);

    const int anchorMidY = anchorGlobal.center().y();
    const int minY = screen.top() - shadowMargin;
    const int maxY = qMax(minY, screen.bottom() + 1 - size.height() + shadowMargin);
    const int y = qBound(minY, anchorMidY - size.height() / 2, maxY);
    p.topLeft = QPoint(x, y);
    // The arrow stays on the straight part of the body's side.
    const int minArrow = shadowMargin + cornerRadius + arrowLength;
    const int maxArrow = size.height() - shadowMargin - cornerRadius - arrowLength;
    p.arrowY = qBound(minArrow, anchorMidY - y, qMax(minArrow, maxArrow));
    return p;
}

Popover::Surface Popover::surfaceFor(std::optional<bool> compositing)
{
    return compositing.value_or(true) ? Surface::translucent : Surface::opaqueCard;
}

Popover::Popover(QWidget* anchor, const AppTheme& theme)
    : QWidget(anchor ? anchor->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_anchor(anchor)
    , m_theme(theme)
{
    if (anchor && anchor->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint);
    // Asked anew for each popover, so a compositor started or stopped since
    // the last one is followed.
    m_surface = surfaceFor(x11CompositingManagerRunning());
    // Chosen before the native window exists: translucency picks its visual.
    if (m_surface == Surface::translucent)
        setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && !QApplication::activeModalWidget())
            dismiss();
    });
}

Popover::~Popover() { qApp->removeEventFilter(this); }

void Popover::setContent(QWidget* content)
{
    delete m_content;
    m_content = content;
    if (content)
        layout()->addWidget(content);
}

void Popover::open()
{
    if (m_open)
        return;
    m_open = true;
    qApp->installEventFilter(this);
    // It goes with its anchor: when the anchor is gone or its window hides.
    if (m_anchor) {
        connect(m_anchor, &QObject::destroyed, this, &Popover::dismiss);
        m_anchor->window()->installEventFilter(this);
    }
    reposition();
    show();
    raise();
    activateWindow();
}

void Popover::dismiss()
{
    if (m_closing)
        return;
    m_closing = true;
    m_open = false;
    qApp->removeEventFilter(this);
    if (m_anchor)
        m_anchor->window()->removeEventFilter(this);
    hide();
    emit closed();
    deleteLater();
}

void Popover::keyPressEvent(QKeyEvent* event)
{
    // Escape left unhandled by the content reaches the popover.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Popover::closeEvent(QCloseEvent* event)
{
    // A close from the window system takes the same path as any other.
    event->ignore();
    dismiss();
}

bool Popover::ownsWidget(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

bool Popover::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_open && type == QEvent::Hide && m_anchor && watched == m_anchor->window()) {
        dismiss();
        return false;
    }
    if (m_open && (type == QEvent::MouseButtonPress || type == QEvent::NonClientAreaMouseButtonPress)
        && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        // A press on the anchor is the anchor's own (it toggles the popover).
        // While a modal dialog is up the rest of the app cannot be clicked,
        // and the dialog itself belongs to whoever opened it.
        const bool onAnchor = m_anchor && (widget == m_anchor || m_anchor->isAncestorOf(widget));
        if (!onAnchor && !ownsWidget(widget) && !QApplication::activeModalWidget())
            dismiss();
    }
    return QWidget::eventFilter(watched, event);
}

QRect Popover::bodyRect() const
{
    QRect r = rect().adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
    if (m_placement.side == Side::trailing)
        r.setLeft(r.left() + arrowLength);
    else
        r.setRight(r.right() - arrowLength);
    return r;
}

void Popover::applyMargins(Side side)
{
    // Room for the shadow all round and for the arrow on the anchor's side.
    const int m = shadowMargin + 4;
    if (side == Side::trailing)
        layout()->setContentsMargins(m + arrowLength, m, m, m);
    else
        layout()->setContentsMargins(m, m, m + arrowLength, m);
}

void Popover::reposition()
{
    QRect screen;
    const QRect anchorRect = m_anchor ? QRect(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size()) : QRect();
    if (QScreen* s = m_anchor ? m_anchor->screen() : QGuiApplication::primaryScreen())
        screen = s->availableGeometry();
    // The frame is as wide on either side; only the arrow moves over.
    applyMargins(Side::trailing);
    adjustSize();
    m_placement = place(anchorRect, size(), screen);
    applyMargins(m_placement.side);
    move(m_placement.topLeft);
    updateMask();
}

void Popover::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMask();
}

void Popover::updateMask()
{
    if (m_surface != Surface::opaqueCard)
        return;
    // The window itself takes the card's shape: nothing of the square around it shows.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
}

QPainterPath Popover::outline() const
{
    const QRectF body = QRectF(bodyRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(body, cornerRadius, cornerRadius);
    QPainterPath arrow;
    const qreal y = m_placement.arrowY;
    if (m_placement.side == Side::trailing) {
        arrow.moveTo(body.left() + 1, y - arrowLength);
        arrow.lineTo(body.left() - arrowLength, y);
        arrow.lineTo(body.left() + 1, y + arrowLength);
    } else {
        arrow.moveTo(body.right() - 1, y - arrowLength);
        arrow.lineTo(body.right() + arrowLength, y);
        arrow.lineTo(body.right() - 1, y + arrowLength);
    }
    arrow.closeSubpath();
    return path.united(arrow);
}

void Popover::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outline();
    QColor border = m_theme.foreground;
    border.setAlphaF(0.12f);
    if (m_surface == Surface::opaqueCard) {
        // The mask cuts the shape; everything inside it is the card.
        p.fillRect(rect(), m_theme.background);
        p.setPen(QPen(border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        return;
    }

    // A soft shadow built from a few widening outlines.
    for (int i = shadowMargin; i > 0; i -= 2) {
        QColor shade(0, 0, 0, 6);
        p.setPen(QPen(shade, i * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path.translated(0, 2));
    }
    p.setPen(QPen(border, 1));
    p.setBrush(m_theme.background);
    p.drawPath(path);
}
