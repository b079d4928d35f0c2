#pragma once

#include "ui/AppTheme.h"

#include <QWidget>

// A rounded card in the theme's card colour behind whatever is laid out in it.
class EditorCard : public QWidget {
    Q_OBJECT
public:
    EditorCard(qreal cornerRadius, const AppTheme& theme, QWidget* parent = nullptr);
    qreal cornerRadius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    AppTheme m_theme;
};
