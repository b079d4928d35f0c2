#include "ui/PlainWidgets.h"

#include "platform/KeychainStore.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/WrapLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace {

class Dot : public QWidget {
public:
    Dot(const QColor& color, int size, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(rect());
    }

private:
    QColor m_color;
};

class DashedRing : public QWidget {
public:
    DashedRing(const QString& name, const QColor& ringColor, const QColor& symbolColor, int symbolSize, QWidget* parent)
        : QWidget(parent)
        , m_name(name)
        , m_ringColor(ringColor)
        , m_symbolColor(symbolColor)
        , m_symbolSize(symbolSize)
    {
        setFixedSize(38, 38);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(m_ringColor, 2);
        // Six points drawn, six left out (Qt counts dashes in pen widths).
        pen.setDashPattern({ 3, 3 });
        p.setPen(pen);
        p.drawEllipse(QRectF(1, 1, 36, 36));
        const qreal inset = (38 - m_symbolSize) / 2.0;
        p.drawPixmap(QRectF(inset, inset, m_symbolSize, m_symbolSize),
            Symbols::pixmap(m_name, m_symbolColor, m_symbolSize), QRectF());
    }

private:
    QString m_name;
    QColor m_ringColor;
    QColor m_symbolColor;
    int m_symbolSize;
};

} // namespace

namespace plainwidgets {

QWidget* dot(const QColor& color, int size, QWidget* parent) { return new Dot(color, size, parent); }

QWidget* dashedRing(
    const QString& name, const QColor& ringColor, const QColor& symbolColor, int symbolSize, QWidget* parent)
{
    return new DashedRing(name, ringColor, symbolColor, symbolSize, parent);
}

RoundedFill::RoundedFill(const QColor& fill, qreal corner, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_corner(corner)
{
}

void RoundedFill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawRoundedRect(QRectF(rect()), m_corner, m_corner);
}

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* wrappedLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new WrapLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

qreal pixelRatio(const QWidget* widget) { return widget ? widget->devicePixelRatioF() : 2.0; }

QLabel* symbolLabel(const QString& name, const QColor& color, int size, QWidget* parent, qreal devicePixelRatio)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Symbols::pixmap(name, color, size, devicePixelRatio));
    label->setFixedSize(size, size);
    return label;
}

QWidget* spinner(const QString& objectName, QWidget* parent, int width)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(width, 6);
    return bar;
}

QWidget* keyringWaitingLine(const AppTheme& theme, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("KeyringWaitingLine"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(spinner(QStringLiteral("KeyringWaitingSpinner"), line), 0, Qt::AlignVCenter);
    QLabel* text = wrappedLabel(KeychainStore::waitingText(), fonts::system(13), theme.secondary, line);
    text->setObjectName(QStringLiteral("KeyringWaitingText"));
    row->addWidget(text, 1);
    return line;
}

QWidget* divider(const AppTheme& theme, int inset, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(inset, 0, inset, 0);
    row->addWidget(new HairlineDivider(systemcolor::withOpacity(theme.secondary, 0.3), holder));
    return holder;
}

SymbolTile::SymbolTile(const QString& name, const QColor& tint, qreal fillOpacity, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_tint(tint)
    , m_fillOpacity(fillOpacity)
{
    setFixedSize(40, 40);
}

void SymbolTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(systemcolor::withOpacity(m_tint, m_fillOpacity));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    p.drawPixmap(QRect(12, 12, 16, 16), Symbols::pixmap(m_name, m_tint, 16, devicePixelRatioF()));
}

} // namespace plainwidgets
