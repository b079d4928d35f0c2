#pragma once

#include <QString>

namespace displaytext {

// Characters of outside text (titles, names) a label or tooltip is given at
// most: more than any window shows, and few enough that laying it out stays
// cheap however long the stored text is.
inline constexpr qsizetype maxShownCharacters = 2000;
// For text that wraps over as many lines as it needs (a row's title): enough
// for a dozen lines, so an overlong title cannot make a row thousands of
// points high.
inline constexpr qsizetype maxWrappedCharacters = 500;

// `text` cut to at most `maxCharacters` UTF-16 units plus a trailing "…",
// never inside a surrogate pair; shorter text is returned as it is.
QString capped(const QString& text, qsizetype maxCharacters = maxShownCharacters);

} // namespace displaytext
