#include "ui/PlainWidgets.h"

#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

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

} // namespace

namespace plainwidgets {

QWidget* dot(const QColor& color, int size, QWidget* parent) { return new Dot(color, size, parent); }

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
    QLabel* label = textLabel(text, font, color, parent);
    label->setWordWrap(true);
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
