/*
 * Draws one to-do row and turns pointer input into a hover fade, callbacks and a drag of the item.
 * Entering or leaving starts an animation whose steps set the hover level; each real change of
 * level reaches refreshLook(), which recolours the child widgets and repaints the card. A left
 * press stores its position, and a move far enough from it hands the item's data and a snapshot of
 * the row to the drag runner. The row's copy of the item is not changed here: a click on a button
 * only runs its callback.
 */
#include "panes/todo/TodoItemRow.h"

#include "editor/details/DetailsWidgets.h"
#include "model/Formatters.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QDrag>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QVariantAnimation>

using systemcolor::withOpacity;

namespace {

constexpr int kBarWidth = 3;
// With the layout's margins of 5 above and below, the bar keeps the row at least 44 high.
constexpr int kBarHeight = 34;

void runPlatformDrag(TodoItemRow* row, QMimeData* data, const QPixmap& image)
{
    auto* drag = new QDrag(row);
    // The drag takes ownership of the data, as the runner's contract asks.
    drag->setMimeData(data);
    drag->setPixmap(image);
    // The pixmap's height is in device pixels, the hot spot in logical ones: 88 pixels at ratio 2
    // are 44 high, so the pointer holds the image at y = 22.
    drag->setHotSpot(QPoint(16, int(image.height() / qMax<qreal>(1, image.devicePixelRatio()) / 2)));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

// The colour bar beside the title.
class ColorBar : public QWidget {
public:
    explicit ColorBar(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(kBarWidth, kBarHeight);
        // Presses on the bar fall through to the row, so a drag can start there too.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

} // namespace

TodoItemRow::TodoItemRow(
    const TodoItem& item, const AppTheme& appTheme, bool isScheduled, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_item(item)
    , m_theme(appTheme)
    , m_isScheduled(isScheduled)
    , m_actions(std::move(actions))
    , m_dragRunner(&runPlatformDrag)
{
    setObjectName(QStringLiteral("TodoItemRow"));
    setAttribute(Qt::WA_Hover);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->setSpacing(10);

    m_tick = new SymbolButton(QStringLiteral("circle"), m_theme.secondary, 16, this);
    //: Tooltip of the round button that ticks a to-do item off
    m_tick->setToolTip(tr("Mark complete"));
    connect(m_tick, &SymbolButton::clicked, this, [this] {
        if (m_actions.onToggleComplete)
            m_actions.onToggleComplete();
    });
    layout->addWidget(m_tick, 0, Qt::AlignVCenter);

    m_bar = new ColorBar(this);
    layout->addWidget(m_bar, 0, Qt::AlignVCenter);

    QFont titleFont = fonts::rounded(13, QFont::Medium);
    // Set once: whether the row is scheduled is fixed at construction.
    titleFont.setStrikeOut(m_isScheduled);
    m_title
        = new ClampedTextLabel(m_item.title, titleFont, m_theme.foreground, 2, Qt::AlignLeft | Qt::AlignVCenter, this);
    layout->addWidget(m_title, 1, Qt::AlignVCenter);

    m_delete = new SymbolButton(QStringLiteral("xmark"), m_theme.secondary, 9, this);
    m_delete->setVisible(false);
    connect(m_delete, &SymbolButton::clicked, this, [this] {
        if (m_actions.onDelete)
            m_actions.onDelete();
    });
    layout->addWidget(m_delete, 0, Qt::AlignVCenter);

    // Comes last because it touches all four child widgets.
    refreshLook();
}

QColor TodoItemRow::itemColor(qint64 colorIndex)
{
    if (const auto color = paletteColor(colorIndex))
        return *color;
    return QApplication::palette().color(QPalette::Highlight);
}

QColor TodoItemRow::itemColor() const { return itemColor(m_item.colorIndex); }

// The two fades multiply: the open circle's 0.5 becomes 0.275 on a scheduled row.
QColor TodoItemRow::drawn(QColor color, qreal opacity) const
{
    return withOpacity(color, opacity * (m_isScheduled ? scheduledOpacity : 1.0));
}

// Linear between rest and hover: level 0 gives 0.55, 0.5 gives 0.775, 1 gives 1.
qreal TodoItemRow::cardOpacity() const { return restingCardOpacity + (1.0 - restingCardOpacity) * m_hoverLevel; }

void TodoItemRow::refreshLook()
{
    const QColor color = itemColor();
    if (m_item.isCompleted())
        m_tick->setSymbol(QStringLiteral("checkmark.circle.fill"), drawn(color));
    else
        m_tick->setSymbol(QStringLiteral("circle"), drawn(m_theme.secondary, 0.5));
    // The cast holds because the constructor always puts a ColorBar in m_bar.
    static_cast<ColorBar*>(m_bar)->color = drawn(color);
    m_bar->update();
    m_title->setColor(drawn(m_isScheduled ? m_theme.secondary : m_theme.foreground));
    m_delete->setSymbol(QStringLiteral("xmark"), drawn(m_theme.secondary, m_hoverLevel));
    // Hidden at level 0, not merely transparent, so it can't be clicked at rest.
    m_delete->setVisible(m_hoverLevel > 0);
    update();
}

void TodoItemRow::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    // A stopped or finished fade deletes itself; m_fade then turns null, which this check relies
    // on.
    if (m_fade)
        m_fade->stop();
    auto* fade = new QVariantAnimation(this);
    fade->setDuration(hoverFadeMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    // Starts from the current level, so leaving halfway through a fade-in at 0.4 runs from 0.4 to
    // 0 without a jump.
    fade->setStartValue(m_hoverLevel);
    fade->setEndValue(hovering ? 1.0 : 0.0);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setHoverLevel(v.toReal()); });
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TodoItemRow::setHoverLevel(qreal level)
{
    // qFuzzyCompare is relative and useless near zero; adding 1 to both sides makes it work at
    // level 0.
    if (qFuzzyCompare(level + 1, m_hoverLevel + 1))
        return;
    m_hoverLevel = level;
    refreshLook();
}

void TodoItemRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(drawn(m_theme.card, cardOpacity()));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

void TodoItemRow::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QWidget::enterEvent(event);
}

void TodoItemRow::leaveEvent(QEvent* event)
{
    setHovering(false);
    QWidget::leaveEvent(event);
}

void TodoItemRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressedAt = event->position().toPoint();
        // Accepting the press keeps the following moves and the release coming to this row.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TodoItemRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton))
        return;
    // Horizontal and vertical distance are added: with a threshold of 10, moving 6 across and 4
    // down starts the drag.
    if ((event->position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the runner is called, since a platform drag blocks until the drop and may
    // swallow the release; one press thus starts at most one drag.
    m_pressedAt.reset();
    // Scheduled or not, every row can be dragged; the payload is the item as it is.
    m_dragRunner(this, todoitemdrag::mimeData(m_item), grab());
}

void TodoItemRow::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressedAt.reset();
    QWidget::mouseReleaseEvent(event);
}
