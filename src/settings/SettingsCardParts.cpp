/*
 * Makes the small widgets that settings cards are put together from: text labels, title rows,
 * dividers and stepper buttons. The functions keep no state; they return a new widget under the
 * given parent, and the caller places it in a layout and connects its signals.
 */
#include "settings/SettingsCardParts.h"

#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace settingscard {

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent, bool wrap)
{
    auto* out = new QLabel(parent);
    out->setTextFormat(Qt::PlainText);
    out->setText(text);
    out->setFont(font);
    out->setWordWrap(wrap);
    // The palette is copied, changed and set again, so just the text colour differs from what the
    // label had.
    QPalette palette = out->palette();
    palette.setColor(QPalette::WindowText, color);
    out->setPalette(palette);
    return out;
}

QWidget* row(const QString& title, const QFont& titleFont, const QString& subtitle, const QFont& subtitleFont,
    QWidget* control, const AppTheme& theme, QWidget* parent)
{
    auto* out = new QWidget(parent);
    auto* line = new QHBoxLayout(out);
    line->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    // A long translation takes a second line rather than pushing the control out.
    texts->addWidget(label(title, titleFont, theme.foreground, out, true));
    // With no subtitle no second label is made, so the title stays vertically centred against the
    // control without an empty line below it.
    if (!subtitle.isEmpty())
        texts->addWidget(label(subtitle, subtitleFont, theme.secondary, out, true));
    line->addLayout(texts, 1);
    // A null control gives a row of text alone. Otherwise the row becomes the control's parent and
    // deletes it along with itself.
    if (control) {
        control->setParent(out);
        line->addWidget(control, 0, Qt::AlignVCenter);
    }
    return out;
}

QWidget* divider(const AppTheme& theme, QWidget* parent, int spaceAround)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, spaceAround, 0, spaceAround);
    layout->addWidget(new HairlineDivider(systemcolor::withOpacity(theme.foreground, 0.15), box));
    return box;
}

FaceButton* stepButton(const QString& symbol, const AppTheme& theme, QWidget* parent)
{
    FaceButton::Face face;
    face.symbol = symbol;
    face.symbolSize = 22;
    face.foreground = theme.accent;
    face.fill = Qt::transparent;
    auto* button = new FaceButton(face, parent);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace settingscard
