#pragma once

#include "ui/AppTheme.h"

#include <QDate>
#include <QWidget>

class QDateEdit;
class QLabel;
class QVBoxLayout;

// The soft card of the due-date and repeat sections: the theme's card
// colour at 35 % in a rounded rectangle of radius 12, with its content in a
// column (spacing 8) padded 12 on every side.
class DetailsCard : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal cornerRadius = 12;
    static constexpr qreal fillOpacity = 0.35;

    explicit DetailsCard(const AppTheme& theme, QWidget* parent = nullptr);
    QVBoxLayout* column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppTheme m_theme;
    QVBoxLayout* m_column;
};

namespace details {

// A fixed-size picture of a symbol.
QLabel* symbolLabel(const QString& name, const QColor& color, int size, QWidget* parent);
// A one-line plain-text label in a font and colour.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent);
void setLabelColor(QLabel* label, const QColor& color);
// A compact date-only field in the theme's colours, with a calendar to pick from.
QDateEdit* dateField(const AppTheme& theme, QWidget* parent);
// Shows `date` without sending `dateChanged`.
void showDate(QDateEdit* field, QDate date);

} // namespace details
