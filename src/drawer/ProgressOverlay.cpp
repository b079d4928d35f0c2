/*
 * Puts the progress panel over a host widget on request and takes it away again. setShown() builds
 * a new layer and panel for each showing, and both the panel's close button and a press on the
 * dimmer lead back to it. A non-null m_layer is what counts as shown. Host resizes reach the layer
 * through the event filter, and the layer passes its size on to the panel.
 */
#include "drawer/ProgressOverlay.h"

#include "drawer/ProgressDetailView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <functional>

namespace {

// Dims the day view under the progress panel; a click on it (not on the
// panel) closes the panel.
class ProgressLayer : public QWidget {
public:
    ProgressLayer(const QColor& background, std::function<void()> onClick, QWidget* parent)
        : QWidget(parent)
        , m_dim(background)
        , m_onClick(std::move(onClick))
    {
        m_dim.setAlphaF(float(m_dim.alphaF() * 0.55));
        setObjectName(QStringLiteral("ProgressDimmer"));
    }
    QPointer<QWidget> panel;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_dim); }
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        // A press the panel does not handle travels up to its parent, this layer, so it has to be
        // told apart from one on the dimmer.
        if (panel && panel->geometry().contains(event->position().toPoint()))
            return;
        if (m_onClick)
            m_onClick();
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (panel)
            panel->setGeometry(rect());
    }

private:
    QColor m_dim;
    std::function<void()> m_onClick;
};

} // namespace

ProgressOverlay::ProgressOverlay(
    QWidget& host, TaskManager& tasks, Defaults& defaults, SecondTicker& ticker, const AppTheme& theme, bool animate)
    : QObject(&host)
    , m_host(host)
    , m_tasks(tasks)
    , m_defaults(defaults)
    , m_ticker(ticker)
    , m_theme(theme)
    , m_animate(animate)
{
    host.installEventFilter(this);
}

void ProgressOverlay::setShown(bool shown)
{
    if (shown == isShown())
        return;
    if (!shown) {
        QWidget* layer = m_layer;
        m_layer = nullptr;
        m_detail = nullptr;
        layer->hide();
        // Deletion waits for the event loop, because this call can come from the layer's own mouse
        // handler or from the panel's close button.
        layer->deleteLater();
        return;
    }
    auto* layer = new ProgressLayer(
        m_theme.background, [this] { setShown(false); }, &m_host);
    auto* detail = new ProgressDetailView(
        m_tasks, m_defaults, m_ticker, m_theme, [this] { setShown(false); }, layer);
    layer->panel = detail;
    layer->setGeometry(m_host.rect());
    detail->setGeometry(layer->rect());
    m_layer = layer;
    m_detail = detail;
    layer->show();
    layer->raise();
    if (m_animate) {
        // The panel comes down from the top edge.
        auto* slide = new QPropertyAnimation(detail, "pos", detail);
        slide->setDuration(380);
        slide->setEasingCurve(QEasingCurve::OutBack);
        // A host 600 high starts the panel at -200.
        slide->setStartValue(QPoint(0, -m_host.height() / 3));
        slide->setEndValue(QPoint(0, 0));
        // The animation is a child of the panel, so closing in mid-slide destroys it too.
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

bool ProgressOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_host && event->type() == QEvent::Resize && m_layer)
        m_layer->setGeometry(m_host.rect());
    return QObject::eventFilter(watched, event);
}
