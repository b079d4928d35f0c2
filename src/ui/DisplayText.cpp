#include "ui/DisplayText.h"

namespace displaytext {

QString capped(const QString& text, qsizetype maxCharacters)
{
    if (text.size() <= maxCharacters)
        return text;
    qsizetype cut = qMax<qsizetype>(0, maxCharacters);
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

} // namespace displaytext
