#include "ui/ThemeSurfaces.h"

#include "ui/Fonts.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

void paintCardBackground(QPainter& painter, const QRectF& rect, qreal cornerRadius, const AppTheme& theme)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.card);
    painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
    painter.restore();
}

DrawerBackgroundStyle drawerBackgroundStyle(qreal cornerRadius, const AppTheme& theme, bool embeddedInShell)
{
    DrawerBackgroundStyle style;
    if (embeddedInShell)
        return style;
    style.drawsBackground = true;
    style.fill = theme.background;
    style.cornerRadius = cornerRadius;
    style.shadowColor = QColor::fromRgbF(0, 0, 0, cornerRadius > 0 ? 0.28f : 0.0f);
    return style;
}

DrawerBackgroundStyle frostedGlass(DrawerBackgroundStyle style)
{
    style.fill.setAlphaF(style.fill.alphaF() * 0.72f);
    return style;
}

void paintDrawerBackground(QPainter& painter, const QRectF& rect, const DrawerBackgroundStyle& style)
{
    if (!style.drawsBackground)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.fill);
    painter.drawRoundedRect(rect, style.cornerRadius, style.cornerRadius);
    painter.restore();
}

QMenu* themedMenu(const AppTheme& theme, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setFont(fonts::rounded(13));
    QPalette pal = menu->palette();
    pal.setColor(QPalette::Window, theme.background);
    pal.setColor(QPalette::Base, theme.background);
    pal.setColor(QPalette::WindowText, theme.foreground);
    pal.setColor(QPalette::Text, theme.foreground);
    pal.setColor(QPalette::ButtonText, theme.foreground);
    pal.setColor(QPalette::Highlight, theme.accent);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    menu->setPalette(pal);
    return menu;
}
