/*
 * Fills the whole widget with a rounded, themed card; the theme is copied at construction, so
 * later changes don't reach it.
 */
#include "editor/EditorCard.h"

#include "ui/ThemeSurfaces.h"

#include <QPainter>

EditorCard::EditorCard(qreal cornerRadius, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_radius(cornerRadius)
    , m_theme(theme)
{
}

void EditorCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCardBackground(p, QRectF(rect()), m_radius, m_theme);
}
