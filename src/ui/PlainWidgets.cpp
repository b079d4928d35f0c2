#include "ui/PlainWidgets.h"

#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace plainwidgets {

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

} // namespace plainwidgets
