#include "editor/details/ChecklistItemRow.h"

#include "editor/details/ChecklistSteps.h"
#include "editor/details/DetailsSymbols.h"
#include "editor/details/DetailsWidgets.h"
#include "platform/Debouncer.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using details::faded;

ChecklistItemRow::ChecklistItemRow(
    const ChecklistItem& item, const AppTheme& appTheme, Clock& clock, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_item(item)
    , m_theme(appTheme)
    , m_callbacks(std::move(callbacks))
    , m_text(item.title)
{
    m_rename = new Debouncer(
        clock, renameDelayMs, [this] { commit(); }, this);
    registerDetailsSymbols();
    setObjectName(QStringLiteral("ChecklistItemRow"));
    setAttribute(Qt::WA_Hover);
    setAcceptDrops(true);
    setFixedHeight(rowHeight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 6, 9, 6);
    layout->setSpacing(8);

    m_handle = new SymbolView(QStringLiteral("line.3.horizontal"), faded(m_theme.secondary, 0.22), 10, this);
    layout->addWidget(m_handle, 0, Qt::AlignVCenter);

    m_tick = new SymbolButton(QStringLiteral("circle"), m_theme.secondary, 14, this);
    connect(m_tick, &SymbolButton::clicked, this, [this] {
        if (m_callbacks.onToggle)
            m_callbacks.onToggle();
    });
    layout->addWidget(m_tick, 0, Qt::AlignVCenter);

    m_field = new QLineEdit(this);
    //: Placeholder for a checklist sub-step the user left unnamed
    m_field->setPlaceholderText(tr("Step"));
    m_field->setText(m_text);
    // Long titles show their start, not their end.
    m_field->setCursorPosition(0);
    // Dropped step ids go to the row, never into the title.
    m_field->setAcceptDrops(false);
    m_field->installEventFilter(this);
    layout->addWidget(m_field, 1, Qt::AlignVCenter);
    connect(m_field, &QLineEdit::textEdited, this, &ChecklistItemRow::scheduleCommit);
    connect(m_field, &QLineEdit::returnPressed, this, &ChecklistItemRow::commitNow);

    m_delete = new SymbolButton(QStringLiteral("xmark"), m_theme.secondary, 9, this);
    //: Tooltip of the button that deletes a checklist step
    m_delete->setToolTip(tr("Delete step"));
    m_delete->setVisible(false);
    connect(m_delete, &SymbolButton::clicked, this, [this] {
        if (m_callbacks.onDelete)
            m_callbacks.onDelete();
    });
    layout->addWidget(m_delete, 0, Qt::AlignVCenter);

    refreshLook();
}

ChecklistItemRow::~ChecklistItemRow()
{
    // A row taken down drops what it was still waiting to write; its owner
    // commits first where the text must be kept.
    m_field->removeEventFilter(this);
    cancelPending();
}

void ChecklistItemRow::setItem(const ChecklistItem& item)
{
    if (item == m_item)
        return;
    m_item = item;
    refreshLook();
}

void ChecklistItemRow::scheduleCommit(const QString& text)
{
    m_text = text;
    m_rename->schedule();
}

void ChecklistItemRow::commitNow()
{
    m_rename->cancel();
    commit();
}

void ChecklistItemRow::commitPending() { m_rename->flush(); }

void ChecklistItemRow::cancelPending() { m_rename->cancel(); }

bool ChecklistItemRow::isCommitPending() const { return m_rename->isPending(); }

void ChecklistItemRow::commit()
{
    if (m_callbacks.onCommitTitle)
        m_callbacks.onCommitTitle(m_text);
}

void ChecklistItemRow::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    refreshLook();
    update();
}

QString ChecklistItemRow::dragPreviewText() const
{
    if (!m_item.title.isEmpty())
        return m_item.title;
    //: Placeholder for a checklist sub-step the user left unnamed
    return tr("Step");
}

QPixmap ChecklistItemRow::dragPreview() const
{
    const QFont font = fonts::rounded(12, QFont::DemiBold);
    const QFontMetricsF fm(font);
    const QString text = fm.elidedText(dragPreviewText(), Qt::ElideRight, 280);
    const QSizeF size(std::ceil(fm.horizontalAdvance(text)) + 1 + 12, std::ceil(fm.height()) + 12);
    const qreal dpr = devicePixelRatioF();
    QPixmap pixmap((size * dpr).toSize());
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A card behind the text keeps it readable over whatever it is dragged across.
    p.setPen(Qt::NoPen);
    p.setBrush(faded(m_theme.card, 0.95));
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
    p.setFont(font);
    p.setPen(m_theme.foreground);
    p.drawText(QRectF(QPointF(0, 0), size).adjusted(6, 6, -6, -6), Qt::AlignLeft | Qt::AlignVCenter, text);
    return pixmap;
}

void ChecklistItemRow::refreshLook()
{
    const bool done = m_item.isDone;
    m_handle->setSymbol(QStringLiteral("line.3.horizontal"), faded(m_theme.secondary, m_hovering ? 0.55 : 0.22));
    m_tick->setSymbol(done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
        done ? m_theme.accent : faded(m_theme.secondary, 0.55));
    QFont font = fonts::rounded(13);
    font.setStrikeOut(done);
    details::stylePlainField(
        m_field, font, done ? m_theme.secondary : m_theme.foreground, faded(m_theme.secondary, 0.6), m_theme.accent);
    m_delete->setVisible(m_hovering);
}

void ChecklistItemRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(faded(m_theme.card, m_hovering ? 0.6 : 0.3));
    p.drawRoundedRect(QRectF(rect()), 9, 9);
}

void ChecklistItemRow::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QWidget::enterEvent(event);
}

void ChecklistItemRow::leaveEvent(QEvent* event)
{
    setHovering(false);
    QWidget::leaveEvent(event);
}

void ChecklistItemRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressedAt = event->position().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ChecklistItemRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_pressedAt.reset();
    startDrag();
}

void ChecklistItemRow::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressedAt.reset();
    QWidget::mouseReleaseEvent(event);
}

void ChecklistItemRow::startDrag()
{
    auto* drag = new QDrag(this);
    drag->setMimeData(ChecklistSteps::dragData(m_item.id));
    drag->setPixmap(dragPreview());
    drag->setHotSpot(QPoint(12, 12));
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void ChecklistItemRow::dragEnterEvent(QDragEnterEvent* event)
{
    // Plain text is taken in; whether it names a step is decided at the drop.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ChecklistItemRow::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ChecklistItemRow::dropEvent(QDropEvent* event)
{
    const bool taken = m_callbacks.onDrop && m_callbacks.onDrop(event->mimeData());
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}

bool ChecklistItemRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut) {
        commitNow();
        m_field->setCursorPosition(0);
    }
    return QWidget::eventFilter(watched, event);
}
