#include "ui/CardGroup.h"

#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ThemeSurfaces.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kGroupInset = 10;
constexpr int kRowPadding = 10;
constexpr int kIconFrame = 28;
constexpr int kSpacing = 8;

QFont titleFont() { return fonts::system(16, QFont::DemiBold); }
QFont badgeFont() { return fonts::rounded(12, QFont::DemiBold); }

} // namespace

// --- CardGroup -----------------------------------------------------------

CardGroup::CardGroup(const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(kGroupInset, 0, kGroupInset, 0);
    m_rows->setSpacing(0);
}

void CardGroup::addRow(QWidget* row) { m_rows->addWidget(row); }

void CardGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardBackground(painter, QRectF(rect()).adjusted(kGroupInset, 0, -kGroupInset, 0), 13, m_theme);
}

// --- CardRow -------------------------------------------------------------

CardRow::CardRow(const Content& content, const AppTheme& theme, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_content(content)
    , m_theme(theme)
{
    setText(content.text);
    setAccessibleName(content.text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void CardRow::setBadge(const std::optional<QString>& badge)
{
    if (m_content.badge == badge)
        return;
    m_content.badge = badge;
    update();
}

QSize CardRow::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    const int line = qMax(20, int(std::ceil(metrics.height())));
    const int width = kRowPadding * 2 + kIconFrame + kSpacing
        + int(std::ceil(metrics.horizontalAdvance(m_content.text))) + kSpacing + 60;
    return { width, line + kRowPadding * 2 };
}

QSize CardRow::minimumSizeHint() const { return { kRowPadding * 2 + kIconFrame, sizeHint().height() }; }

void CardRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = QRectF(rect()).adjusted(kRowPadding, kRowPadding, -kRowPadding, -kRowPadding);
    const qreal midY = inner.center().y();

    const int dpr = qMax(1, int(std::ceil(devicePixelRatioF())));
    const QPixmap icon = Symbols::pixmap(m_content.icon, m_theme.foreground, 16, dpr);
    painter.drawPixmap(QPointF(inner.left() + (kIconFrame - 16) / 2.0, midY - 8), icon);

    qreal right = inner.right();
    if (!m_content.trailing.isEmpty()) {
        const QPixmap trailing
            = Symbols::pixmap(m_content.trailing, systemcolor::withOpacity(m_theme.foreground, 0.8), 14, dpr);
        right -= 14;
        painter.drawPixmap(QPointF(right, midY - 7), trailing);
        right -= kSpacing;
    }
    if (m_content.badge) {
        const QFont font = badgeFont();
        const QFontMetricsF metrics(font);
        const QSizeF pill(metrics.horizontalAdvance(*m_content.badge) + 14, metrics.height() + 4);
        const QRectF box(right - pill.width(), midY - pill.height() / 2, pill.width(), pill.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_theme.accent);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, *m_content.badge);
        right = box.left() - kSpacing;
    }

    const qreal textLeft = inner.left() + kIconFrame + kSpacing;
    QFont font = titleFont();
    font.setUnderline(false);
    painter.setFont(font);
    painter.setPen(m_theme.foreground);
    const QFontMetricsF metrics(font);
    const QRectF textBox(textLeft, inner.top(), qMax<qreal>(0, right - textLeft), inner.height());
    painter.drawText(
        textBox, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_content.text, Qt::ElideRight, textBox.width()));

    if (m_content.hairline)
        painter.fillRect(QRectF(0, height() - 1, width(), 1), systemcolor::withOpacity(m_theme.foreground, 0.09));
}

// --- CardHeader ----------------------------------------------------------

CardHeader::CardHeader(const QString& title, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    FaceButton::Face back;
    back.symbol = QStringLiteral("chevron.left");
    back.symbolSize = 18;
    back.foreground = theme.accent;
    back.fill = Qt::transparent;
    back.insets = QMargins(7, 6, 7, 6);
    m_back = new FaceButton(back, this);
    m_back->setObjectName(QStringLiteral("CardBackButton"));
    //: Accessible name of the back button of a settings card
    m_back->setAccessibleName(tr("Back"));
    row->addWidget(m_back);

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("CardTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setText(title);
    // A title longer than its room wraps rather than run under the close button.
    label->setWordWrap(true);
    label->setFont(fonts::rounded(25, QFont::Bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme.foreground);
    label->setPalette(palette);
    row->addWidget(label);
    row->addStretch(1);

    FaceButton::Face close;
    close.symbol = QStringLiteral("xmark");
    close.symbolSize = 15;
    close.foreground = systemcolor::withOpacity(theme.foreground, 0.7);
    close.fill = systemcolor::withOpacity(theme.foreground, 0.08);
    close.circle = true;
    close.insets = QMargins(8, 8, 8, 8);
    m_close = new FaceButton(close, this);
    m_close->setObjectName(QStringLiteral("CardCloseButton"));
    //: Tooltip of the close button of a settings card
    m_close->setToolTip(tr("Close"));
    m_close->setAccessibleName(m_close->toolTip());
    row->addWidget(m_close);

    connect(m_back, &QAbstractButton::clicked, this, &CardHeader::closeRequested);
    connect(m_close, &QAbstractButton::clicked, this, &CardHeader::closeRequested);
}
