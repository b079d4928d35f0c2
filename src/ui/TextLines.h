#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

namespace textlines {

// `text` in lines at most `width` wide, broken between words (inside a word
// only when the word alone is wider than a line), its own line breaks kept.
// With `maxLines` above 0, the last allowed line takes the rest of the text,
// cut short with "…" when it does not fit. Measured for `device` when given,
// which may not have the screen's resolution.
QStringList wrap(
    const QString& text, const QFont& font, double width, int maxLines = 0, QPaintDevice* device = nullptr);

// The width `line` needs to stay on one line of a wrapping layout: its
// advance, and the ink of its last letter where it reaches past that (a
// bold "k"), which the layout counts before it breaks.
double oneLineWidth(const QString& line, const QFont& font, QPaintDevice* device = nullptr);

} // namespace textlines
