/*
 * Scans JSON text by byte position and splices single members in or out, so the document is not
 * serialised again. A caller reads an object into offsets with readRoot or readObject, looks up a
 * member, and passes both to setMember or removeMember, which change the byte array in place.
 * Offsets describe the text as it was when read, so after an edit the object has to be read again
 * before the next one. The scanners do no validation of their own and rely on the text having been
 * parsed beforehand.
 */
#include "localapi/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace jsontext {

namespace {

    bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // The end of the string starting at `i` (its opening quote).
    qsizetype skipString(const QByteArray& t, qsizetype i)
    {
        // A backslash takes the byte after it along, so an escaped quote does not end the string.
        for (++i; i < t.size(); ++i) {
            if (t.at(i) == '\\')
                ++i;
            else if (t.at(i) == '"')
                return i + 1;
        }
        return t.size();
    }

    // Returns the position just past the value starting at `i`. Braces and brackets share one
    // depth count, which is enough because checked text nests properly.
    qsizetype skipValue(const QByteArray& t, qsizetype i)
    {
        if (i >= t.size())
            return i;
        const char c = t.at(i);
        if (c == '"')
            return skipString(t, i);
        if (c == '{' || c == '[') {
            int depth = 0;
            for (; i < t.size(); ++i) {
                const char d = t.at(i);
                if (d == '"') {
                    // Strings are jumped whole so that braces inside them do not count; the -1
                    // makes up for the loop's own ++i.
                    i = skipString(t, i) - 1;
                } else if (d == '{' || d == '[') {
                    ++depth;
                } else if (d == '}' || d == ']') {
                    if (--depth == 0)
                        return i + 1;
                }
            }
            return t.size();
        }
        while (i < t.size() && !isSpace(t.at(i)) && t.at(i) != ',' && t.at(i) != '}' && t.at(i) != ']')
            ++i;
        return i;
    }

    QString decodeKey(const QByteArray& token)
    {
        // The array wrapper gives the parser a container at the root, and decoding makes a key
        // written with escapes match its plain spelling.
        const QJsonDocument doc = QJsonDocument::fromJson("[" + token + "]");
        return doc.array().at(0).toString();
    }

    // The blanks the line holding `at` starts with.
    QByteArray lineIndent(const QByteArray& t, qsizetype at)
    {
        // At 0 the search is skipped, since lastIndexOf takes -1 as the last byte.
        const qsizetype start = at > 0 ? t.lastIndexOf('\n', at - 1) + 1 : 0;
        qsizetype end = start;
        while (end < at && (t.at(end) == ' ' || t.at(end) == '\t'))
            ++end;
        return t.mid(start, end - start);
    }

} // namespace

qsizetype skipSpace(const QByteArray& t, qsizetype i)
{
    while (i < t.size() && isSpace(t.at(i)))
        ++i;
    return i;
}

Object readObject(const QByteArray& t, qsizetype open)
{
    Object o;
    o.open = open;
    qsizetype i = skipSpace(t, open + 1);
    while (i < t.size() && t.at(i) != '}') {
        Member m;
        m.keyStart = i;
        const qsizetype keyEnd = skipString(t, i);
        m.key = decodeKey(t.mid(i, keyEnd - i));
        i = skipSpace(t, keyEnd);
        i = skipSpace(t, i + 1); // the colon
        m.valueStart = i;
        m.valueEnd = skipValue(t, i);
        o.members.append(m);
        i = skipSpace(t, m.valueEnd);
        if (i < t.size() && t.at(i) == ',')
            i = skipSpace(t, i + 1);
    }
    o.close = i;
    return o;
}

// Passes over white space alone, so `t` must not start with a byte order mark.
Object readRoot(const QByteArray& t) { return readObject(t, skipSpace(t, 0)); }

const Member* find(const Object& o, const QString& key)
{
    const Member* found = nullptr;
    for (const Member& m : o.members)
        if (m.key == key)
            found = &m;
    return found;
}

QByteArray lineBreak(const QByteArray& t) { return t.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n"); }

QByteArray memberIndent(const QByteArray& t, const Object& o, const QByteArray& outer)
{
    if (!o.members.isEmpty()) {
        const qsizetype lineStart = t.lastIndexOf('\n', o.members.first().keyStart) + 1;
        // True when the first key stands on a line below the brace; otherwise the members share
        // its line and there is no indent to copy.
        if (lineStart > o.open)
            return t.mid(lineStart, o.members.first().keyStart - lineStart);
        return QByteArray();
    }
    return outer + "  ";
}

QByteArray valueText(const QJsonObject& value, const QByteArray& indent, const QByteArray& newline)
{
    QByteArray text = QJsonDocument(value).toJson(QJsonDocument::Indented).trimmed();
    // Line breaks inside JSON strings are escaped, so this touches layout only.
    text.replace("\n", newline + indent);
    return text;
}

void setMember(QByteArray& t, const Object& o, const QString& key, const QByteArray& value, const QByteArray& indent,
    const QByteArray& newline)
{
    if (const Member* m = find(o, key)) {
        t.replace(m->valueStart, m->valueEnd - m->valueStart, value);
        return;
    }
    const QByteArray member
        = QJsonDocument(QJsonArray { key }).toJson(QJsonDocument::Compact).mid(1).chopped(1) + ": " + value;
    const qsizetype firstBreak = t.indexOf('\n', o.open);
    const bool multiline = firstBreak >= 0 && firstBreak < o.close;
    if (o.members.isEmpty()) {
        // "{}" opens to a line of its own, its brace below under the line it opened on.
        const QByteArray closing = multiline ? QByteArray() : newline + lineIndent(t, o.open);
        t.insert(o.open + 1, newline + indent + member + closing);
        return;
    }
    // Inserting right after the last value keeps the white space before the closing brace.
    const qsizetype after = o.members.last().valueEnd;
    t.insert(after, multiline ? "," + newline + indent + member : ", " + member);
}

void removeMember(QByteArray& t, const Object& o, const Member& m)
{
    // Members compare by key position, so of two equal keys the one passed in goes. From {"a":1,
    // "b":2}, taking out b cuts bytes 6 to 12 and leaves {"a":1}; taking out a cuts up to the next
    // key and leaves {"b":2}.
    const qsizetype index = o.members.indexOf(m);
    if (index > 0) {
        const qsizetype from = o.members.at(index - 1).valueEnd;
        t.remove(from, m.valueEnd - from);
    } else if (o.members.size() > 1) {
        t.remove(m.keyStart, o.members.at(1).keyStart - m.keyStart);
    } else {
        t.remove(o.open + 1, o.close - o.open - 1);
    }
}

QByteArray withoutLayout(const QByteArray& t)
{
    QByteArray out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size();) {
        if (t.at(i) == '"') {
            // Strings are copied whole, so spaces within them still count as a difference.
            const qsizetype end = skipString(t, i);
            out.append(t.constData() + i, end - i);
            i = end;
        } else {
            if (!isSpace(t.at(i)))
                out.append(t.at(i));
            ++i;
        }
    }
    return out;
}

} // namespace jsontext
