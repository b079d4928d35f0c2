#pragma once

#include "ui/AppTheme.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QMenu;
class QPainter;
class QWidget;

// The two standard surfaces drawn from a theme, in its flat colours; only the
// docked drawer's background can become frosted glass (frostedGlass below).

// Rows and panels: a rounded rectangle filled with the theme's card colour.
void paintCardBackground(QPainter& painter, const QRectF& rect, qreal cornerRadius, const AppTheme& theme);

// The drawer's own background. Inside the shell (which already draws it)
// nothing is drawn.
struct DrawerBackgroundStyle {
    bool drawsBackground = false;
    QColor fill;
    qreal cornerRadius = 0;
    QColor shadowColor; // black; transparent when the corners are square
    qreal shadowBlurRadius = 24;
    QPointF shadowOffset { 0, 8 };
};
DrawerBackgroundStyle drawerBackgroundStyle(qreal cornerRadius, const AppTheme& theme, bool embeddedInShell);
// The same background as frosted glass: its fill lets through what the
// compositor blurs behind the window, while text on it stays readable.
DrawerBackgroundStyle frostedGlass(DrawerBackgroundStyle style);
void paintDrawerBackground(QPainter& painter, const QRectF& rect, const DrawerBackgroundStyle& style);

// A pop-up menu in the theme's colours and the app's rounded font.
QMenu* themedMenu(const AppTheme& theme, QWidget* parent);
