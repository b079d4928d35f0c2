#pragma once

#include "ui/AppTheme.h"

#include <QFont>
#include <QString>

class FaceButton;
class QLabel;
class QWidget;

// The pieces the settings' own cards are built from.
namespace settingscard {

// Plain text only: nothing in a card is rich text.
QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent, bool wrap = false);
// A title over an optional subtitle, then `control` at the far end.
QWidget* row(const QString& title, const QFont& titleFont, const QString& subtitle, const QFont& subtitleFont,
    QWidget* control, const AppTheme& theme, QWidget* parent);
QWidget* divider(const AppTheme& theme, QWidget* parent, int spaceAround = 4);
// A round minus or plus stepper button in the accent colour.
FaceButton* stepButton(const QString& symbol, const AppTheme& theme, QWidget* parent);

} // namespace settingscard
