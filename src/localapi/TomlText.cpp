#include "localapi/TomlText.h"

namespace tomltext {

namespace {

    bool isBlank(char c) { return c == ' ' || c == '\t'; }

    qsizetype skipBlanks(const QByteArray& t, qsizetype i)
    {
        while (i < t.size() && isBlank(t.at(i)))
            ++i;
        return i;
    }

    // Blanks, line breaks and comments, as between the values of an array.
    qsizetype skipGaps(const QByteArray& t, qsizetype i)
    {
        while (i < t.size()) {
            const char c = t.at(i);
            if (isBlank(c) || c == '\r' || c == '\n') {
                ++i;
            } else if (c == '#') {
                while (i < t.size() && t.at(i) != '\n')
                    ++i;
            } else {
                break;
            }
        }
        return i;
    }

    // Past the line break ending the line `i` is on, or the text's end.
    qsizetype pastLine(const QByteArray& t, qsizetype i)
    {
        const qsizetype newline = t.indexOf('\n', i);
        return newline < 0 ? t.size() : newline + 1;
    }

    // The end of the string opening at `i`, any of the four kinds.
    qsizetype skipString(const QByteArray& t, qsizetype i)
    {
        const char quote = t.at(i);
        const bool escapes = quote == '"';
        const QByteArray triple(3, quote);
        if (t.mid(i, 3) == triple) {
            for (qsizetype j = i + 3; j < t.size(); ++j) {
                if (escapes && t.at(j) == '\\') {
                    ++j;
                } else if (t.at(j) == quote && t.mid(j, 3) == triple) {
                    // Up to two quotes of the content may come right before the closing three.
                    qsizetype run = j;
                    while (run < t.size() && t.at(run) == quote)
                        ++run;
                    return run;
                }
            }
            return t.size();
        }
        for (qsizetype j = i + 1; j < t.size(); ++j) {
            if (escapes && t.at(j) == '\\')
                ++j;
            else if (t.at(j) == quote)
                return j + 1;
        }
        return t.size();
    }

    void appendCodePoint(QByteArray& out, char32_t c) { out += QString::fromUcs4(&c, 1).toUtf8(); }

    // A basic string's content with its escapes read.
    QByteArray unescape(const QByteArray& body)
    {
        QByteArray out;
        for (qsizetype i = 0; i < body.size(); ++i) {
            const char c = body.at(i);
            if (c != '\\' || i + 1 >= body.size()) {
                out += c;
                continue;
            }
            const char e = body.at(++i);
            switch (e) {
            case 'b':
                out += '\b';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'f':
                out += '\f';
                break;
            case 'r':
                out += '\r';
                break;
            case 'u':
            case 'U': {
                const qsizetype digits = e == 'u' ? 4 : 8;
                appendCodePoint(out, char32_t(body.mid(i + 1, digits).toUInt(nullptr, 16)));
                i += digits;
                break;
            }
            default:
                out += e;
            }
        }
        return out;
    }

    bool isBareKeyChar(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    }

    // A dotted key from `i`; `i` moves past it and the blanks after it.
    QStringList readKey(const QByteArray& t, qsizetype& i)
    {
        QStringList key;
        for (;;) {
            i = skipBlanks(t, i);
            if (i >= t.size())
                break;
            const char c = t.at(i);
            if (c == '"' || c == '\'') {
                const qsizetype end = skipString(t, i);
                const QByteArray body = t.mid(i + 1, end - i - 2);
                key << QString::fromUtf8(c == '"' ? unescape(body) : body);
                i = end;
            } else {
                const qsizetype from = i;
                while (i < t.size() && isBareKeyChar(t.at(i)))
                    ++i;
                key << QString::fromLatin1(t.mid(from, i - from));
            }
            i = skipBlanks(t, i);
            if (i < t.size() && t.at(i) == '.')
                ++i;
            else
                break;
        }
        return key;
    }

    // The end of the value starting at `i`.
    qsizetype skipValue(const QByteArray& t, qsizetype i)
    {
        if (i >= t.size())
            return i;
        const char c = t.at(i);
        if (c == '"' || c == '\'')
            return skipString(t, i);
        if (c == '[' || c == '{') {
            int depth = 0;
            while (i < t.size()) {
                const char d = t.at(i);
                if (d == '"' || d == '\'') {
                    i = skipString(t, i);
                    continue;
                }
                if (d == '#') {
                    i = skipGaps(t, i);
                    continue;
                }
                if (d == '[' || d == '{') {
                    ++depth;
                } else if (d == ']' || d == '}') {
                    if (--depth == 0)
                        return i + 1;
                }
                ++i;
            }
            return i;
        }
        // A number, a boolean or a date and time, which may hold a blank.
        qsizetype end = i;
        while (end < t.size() && !QByteArrayView(",]}#\r\n").contains(t.at(end)))
            ++end;
        while (end > i && isBlank(t.at(end - 1)))
            --end;
        return end;
    }

} // namespace

bool startsWith(const QStringList& path, const QStringList& prefix)
{
    return path.size() >= prefix.size() && path.mid(0, prefix.size()) == prefix;
}

QList<Statement> statements(const QByteArray& t)
{
    QList<Statement> out;
    QStringList table;
    qsizetype i = 0;
    while (i < t.size()) {
        Statement s;
        s.start = i;
        qsizetype at = skipBlanks(t, i);
        const char c = at < t.size() ? t.at(at) : '\n';
        if (c == '\r' || c == '\n') {
            s.kind = Statement::Kind::blank;
            s.end = pastLine(t, at);
        } else if (c == '#') {
            s.kind = Statement::Kind::comment;
            s.end = pastLine(t, at);
        } else if (c == '[') {
            const bool array = at + 1 < t.size() && t.at(at + 1) == '[';
            s.kind = array ? Statement::Kind::arrayTable : Statement::Kind::table;
            at += array ? 2 : 1;
            s.key = readKey(t, at);
            table = s.key;
            s.table = table;
            s.end = pastLine(t, at); // the closing brackets and a comment
        } else {
            s.kind = Statement::Kind::pair;
            s.key = readKey(t, at);
            s.table = table;
            s.valueStart = skipBlanks(t, at + 1); // past the '='
            s.valueEnd = skipValue(t, s.valueStart);
            s.end = pastLine(t, s.valueEnd);
        }
        out << s;
        i = s.end;
    }
    return out;
}

InlineTable readInline(const QByteArray& t, qsizetype open)
{
    InlineTable table;
    table.open = open;
    qsizetype i = skipGaps(t, open + 1);
    while (i < t.size() && t.at(i) != '}') {
        InlineMember m;
        m.keyStart = i;
        m.key = readKey(t, i);
        m.valueStart = skipBlanks(t, i + 1); // past the '='
        m.valueEnd = skipValue(t, m.valueStart);
        table.members << m;
        i = skipGaps(t, m.valueEnd);
        if (i < t.size() && t.at(i) == ',')
            i = skipGaps(t, i + 1);
    }
    table.close = i;
    return table;
}

} // namespace tomltext
