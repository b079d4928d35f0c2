/*
 * Walks a JSON text front to back, with m_pos as the cursor and m_open as a stack of entered
 * containers. The caller enters a container, then alternates nextMember or nextElement with
 * consuming exactly one value, until that call returns false. Typed readers consult peek first;
 * scanNumber and scanString find where a token ends without moving the cursor. Two refusals are
 * kept apart: fail() sets a flag that reset does not clear, while a plain false from a scalar
 * reader leaves the value in place for another read or for skip. The text is a view, so its bytes
 * must outlive the reader.
 */
#include "platform/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Deeper nesting than any stored record has is refused, so hostile input
// cannot exhaust the stack.
constexpr int kMaxDepth = 512;
// Whole numbers of up to 18 digits are read exactly, without a double.
constexpr qsizetype kExactDigits = 18;
// The first double beyond qint64 is 2^63; every smaller one converts.
constexpr double kInt64Bound = 9223372036854775808.0;

// Entries of m_open: the letter gives the container's kind, and its case tells whether an item was
// already begun, which decides if a comma must come before the next one.
enum : char { objectFresh = 'o', objectContinued = 'O', arrayFresh = 'a', arrayContinued = 'A' };

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The lead byte carries the top bits and the sequence length, and the following bytes carry six
// bits apiece. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82
// AC. Surrogates are not checked here; unescape joins or refuses them before calling.
void appendUtf8(QByteArray& out, char32_t cp)
{
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xF0 | (cp >> 18)));
        out.append(char(0x80 | ((cp >> 12) & 0x3F)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

JsonReader::JsonReader(QByteArrayView text)
    : m_text(text)
{
}

void JsonReader::skipBlanks()
{
    const qsizetype size = m_text.size();
    while (m_pos < size && isBlank(m_text[m_pos]))
        ++m_pos;
}

qsizetype JsonReader::position()
{
    skipBlanks();
    return m_pos;
}

// Take the mark where a value starts, after nextMember or nextElement: the blanks are skipped
// first, so the position is that of the token itself. The innermost container's fresh or continued
// state is not saved.
JsonReader::Mark JsonReader::mark()
{
    skipBlanks();
    return Mark { m_pos, m_open.size() };
}

// Truncating drops containers entered since the mark but cannot bring back one closed since, so
// those open at the mark must still be open. A syntax error stays in force after going back.
void JsonReader::reset(const Mark& mark)
{
    m_pos = mark.position;
    m_open.truncate(mark.depth);
}

bool JsonReader::atEnd()
{
    skipBlanks();
    if (m_pos != m_text.size())
        fail();
    return !m_failed;
}

// Judges by the first character alone, so "txt" counts as a boolean here and is refused once
// readBool compares the whole word. Blanks are consumed, which lets the callers rely on m_pos
// standing on the token. Running out of text is a syntax error, so atEnd is the call for testing
// the end.
JsonReader::Type JsonReader::peek()
{
    if (m_failed)
        return Type::none;
    skipBlanks();
    if (m_pos >= m_text.size()) {
        fail();
        return Type::none;
    }
    switch (m_text[m_pos]) {
    case '{':
        return Type::object;
    case '[':
        return Type::array;
    case '"':
        return Type::string;
    case 't':
    case 'f':
        return Type::boolean;
    case 'n':
        return Type::null;
    default:
        if (m_text[m_pos] == '-' || isDigit(m_text[m_pos]))
            return Type::number;
        fail();
        return Type::none;
    }
}

bool JsonReader::enterObject()
{
    if (peek() != Type::object)
        return false;
    // m_open counts all containers open now, including those the caller entered by hand, so the
    // limit holds for the text as a whole.
    if (m_open.size() >= kMaxDepth) {
        fail();
        return false;
    }
    ++m_pos;
    m_open.append(objectFresh);
    return true;
}

bool JsonReader::enterArray()
{
    if (peek() != Type::array)
        return false;
    if (m_open.size() >= kMaxDepth) {
        fail();
        return false;
    }
    ++m_pos;
    m_open.append(arrayFresh);
    return true;
}

// The key is a view: into the text when it has no escapes, otherwise into m_keyBuffer, which the
// next escaped key overwrites, also one in a nested object. Use or copy it before reading on.
bool JsonReader::nextMember(QByteArrayView& key)
{
    // Calling this while the innermost container is an array, or with nothing open, is treated
    // like a syntax error.
    if (m_failed || m_open.isEmpty() || (m_open.back() != objectFresh && m_open.back() != objectContinued)) {
        fail();
        return false;
    }
    skipBlanks();
    if (m_pos >= m_text.size()) {
        fail();
        return false;
    }
    // Checked before the comma, so both {} and the end of a filled object close here. A brace
    // after a comma does not: the code below wants a quote there, so {"a":1,} fails.
    if (m_text[m_pos] == '}') {
        ++m_pos;
        m_open.chop(1);
        return false;
    }
    if (m_open.back() == objectContinued) {
        if (m_text[m_pos] != ',') {
            fail();
            return false;
        }
        ++m_pos;
        skipBlanks();
    }
    m_open.back() = objectContinued;
    qsizetype end = 0;
    bool escaped = false;
    if (m_pos >= m_text.size() || m_text[m_pos] != '"' || !scanString(end, escaped)) {
        fail();
        return false;
    }
    if (!escaped) {
        // end is one past the closing quote, so both quotes are taken off the length: for "id" at
        // 10, end is 14 and the slice starts at 11 with length 2.
        key = m_text.sliced(m_pos + 1, end - m_pos - 2);
    } else {
        m_keyBuffer.clear();
        // A bad escape in a key fails the reader, unlike in a string value, because the member
        // cannot be stepped over without its key.
        if (!unescape(m_pos + 1, end - 1, m_keyBuffer)) {
            fail();
            return false;
        }
        key = m_keyBuffer;
    }
    m_pos = end;
    skipBlanks();
    if (m_pos >= m_text.size() || m_text[m_pos] != ':') {
        fail();
        return false;
    }
    ++m_pos;
    return true;
}

// Consumes the comma but not the element. If the caller leaves the element unread, the next call
// finds it where a comma or bracket should be and fails.
bool JsonReader::nextElement()
{
    if (m_failed || m_open.isEmpty() || (m_open.back() != arrayFresh && m_open.back() != arrayContinued)) {
        fail();
        return false;
    }
    skipBlanks();
    if (m_pos >= m_text.size()) {
        fail();
        return false;
    }
    if (m_text[m_pos] == ']') {
        ++m_pos;
        m_open.chop(1);
        return false;
    }
    if (m_open.back() == arrayContinued) {
        if (m_text[m_pos] != ',') {
            fail();
            return false;
        }
        ++m_pos;
    }
    // Set before the element is read. For [1,] this returns true after the comma, and the peek of
    // the following read then meets the bracket and fails.
    m_open.back() = arrayContinued;
    return true;
}

bool JsonReader::readNull()
{
    if (peek() != Type::null)
        return false;
    if (m_text.sliced(m_pos).startsWith("null")) {
        m_pos += 4;
        return true;
    }
    fail();
    return false;
}

bool JsonReader::readBool(bool& out)
{
    if (peek() != Type::boolean)
        return false;
    const QByteArrayView rest = m_text.sliced(m_pos);
    if (rest.startsWith("true")) {
        m_pos += 4;
        out = true;
        return true;
    }
    if (rest.startsWith("false")) {
        m_pos += 5;
        out = false;
        return true;
    }
    fail();
    return false;
}

// Follows the JSON grammar from m_pos and sets end one past the number. whole is true when there
// is neither fraction nor exponent, so 5.0 and 1e3 are not whole here even though their values
// are.
bool JsonReader::scanNumber(qsizetype& end, bool& whole)
{
    const char* s = m_text.data();
    const qsizetype size = m_text.size();
    qsizetype p = m_pos;
    if (p < size && s[p] == '-')
        ++p;
    if (p >= size || !isDigit(s[p]))
        return false;
    // A leading zero ends the integer part: in 012 the number is just 0, and the 1 left behind is
    // refused when a separator is expected next.
    if (s[p] == '0') {
        ++p;
    } else {
        while (p < size && isDigit(s[p]))
            ++p;
    }
    whole = true;
    if (p < size && s[p] == '.') {
        whole = false;
        ++p;
        if (p >= size || !isDigit(s[p]))
            return false;
        while (p < size && isDigit(s[p]))
            ++p;
    }
    if (p < size && (s[p] == 'e' || s[p] == 'E')) {
        whole = false;
        ++p;
        if (p < size && (s[p] == '+' || s[p] == '-'))
            ++p;
        if (p >= size || !isDigit(s[p]))
            return false;
        while (p < size && isDigit(s[p]))
            ++p;
    }
    end = p;
    return true;
}

bool JsonReader::readNumber(double& out)
{
    if (peek() != Type::number)
        return false;
    qsizetype end = 0;
    bool whole = false;
    if (!scanNumber(end, whole)) {
        fail();
        return false;
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(m_text.data() + m_pos, m_text.data() + end, value);
    // A well-formed number outside the range of a double, such as 1e400, is no syntax error: it
    // stays unread and skip can pass it.
    if (ec != std::errc() || ptr != m_text.data() + end || !std::isfinite(value))
        return false;
    out = value;
    m_pos = end;
    return true;
}

bool JsonReader::readInteger(qint64& out)
{
    if (peek() != Type::number)
        return false;
    qsizetype end = 0;
    bool whole = false;
    if (!scanNumber(end, whole)) {
        fail();
        return false;
    }
    const bool negative = m_text[m_pos] == '-';
    const qsizetype digits = end - m_pos - (negative ? 1 : 0);
    // Eighteen digits reach at most 999999999999999999, below 2^63, so neither the sum nor its
    // negation can overflow. The sign is left out of the count. Longer numbers and forms such as
    // 5.0 go through a double below.
    if (whole && digits <= kExactDigits) {
        qint64 n = 0;
        for (qsizetype i = end - digits; i < end; ++i)
            n = n * 10 + (m_text[i] - '0');
        out = negative ? -n : n;
        m_pos = end;
        return true;
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(m_text.data() + m_pos, m_text.data() + end, value);
    // The range must be checked before the cast, since converting a double that does not fit is
    // undefined behaviour. The bounds differ because -2^63 is a valid qint64 and 2^63 is not.
    if (ec != std::errc() || ptr != m_text.data() + end || !std::isfinite(value) || std::trunc(value) != value
        || value >= kInt64Bound || value < -kInt64Bound)
        return false;
    out = qint64(value);
    m_pos = end;
    return true;
}

// Needs m_pos on the opening quote. Sets end one past the closing quote and checks neither escapes
// nor UTF-8; that is left to the readers, so skip accepts strings that readString refuses.
bool JsonReader::scanString(qsizetype& end, bool& escaped)
{
    const char* s = m_text.data();
    const qsizetype size = m_text.size();
    const qsizetype begin = m_pos + 1;
    const void* quote = std::memchr(s + begin, '"', size_t(size - begin));
    if (!quote)
        return false;
    const qsizetype quoteAt = static_cast<const char*>(quote) - s;
    // With no backslash before the first quote, that quote closes the string, and two memchr calls
    // settle it without a loop in this code.
    if (!std::memchr(s + begin, '\\', size_t(quoteAt - begin))) {
        escaped = false;
        end = quoteAt + 1;
        return true;
    }
    escaped = true;
    for (qsizetype p = begin; p < size; ++p) {
        if (s[p] == '\\') {
            ++p;
        } else if (s[p] == '"') {
            end = p + 1;
            return true;
        }
    }
    return false;
}

// Appends the text between begin and end, quotes excluded, copying the stretches between escapes
// in one go; run marks where the current stretch starts. On false, out may hold a partial result,
// so the readers pass a local buffer and assign on success.
bool JsonReader::unescape(qsizetype begin, qsizetype end, QByteArray& out)
{
    const char* s = m_text.data();
    out.reserve(out.size() + (end - begin));
    qsizetype run = begin;
    for (qsizetype p = begin; p < end; ++p) {
        if (s[p] != '\\')
            continue;
        out.append(s + run, p - run);
        if (++p >= end)
            return false;
        switch (s[p]) {
        case '"':
        case '\\':
        case '/':
            out.append(s[p]);
            break;
        case 'b':
            out.append('\b');
            break;
        case 'f':
            out.append('\f');
            break;
        case 'n':
            out.append('\n');
            break;
        case 'r':
            out.append('\r');
            break;
        case 't':
            out.append('\t');
            break;
        case 'u': {
            const auto hex4 = [&](qsizetype at, char32_t& unit) {
                // Bounded by the string's end rather than the text's, so the closing quote and
                // what follows are never taken for digits.
                if (at + 4 > end)
                    return false;
                unit = 0;
                for (qsizetype i = at; i < at + 4; ++i) {
                    const int h = hexValue(s[i]);
                    if (h < 0)
                        return false;
                    unit = unit * 16 + char32_t(h);
                }
                return true;
            };
            char32_t unit = 0;
            if (!hex4(p + 1, unit))
                return false;
            // p stood on the u and now stands on the last hex digit; the loop's own ++p moves on
            // from there.
            p += 4;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                // A high surrogate needs its low half, as one more \u escape.
                char32_t low = 0;
                if (p + 2 >= end || s[p + 1] != '\\' || s[p + 2] != 'u' || !hex4(p + 3, low) || low < 0xDC00
                    || low > 0xDFFF)
                    return false;
                p += 6;
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                // A low half with no high half before it stands for no character.
                return false;
            }
            appendUtf8(out, unit);
            break;
        }
        default:
            return false;
        }
        run = p + 1;
    }
    out.append(s + run, end - run);
    return true;
}

bool JsonReader::readString(QString& out)
{
    if (peek() != Type::string)
        return false;
    qsizetype end = 0;
    bool escaped = false;
    if (!scanString(end, escaped)) {
        fail();
        return false;
    }
    if (!escaped) {
        const QByteArrayView bytes = m_text.sliced(m_pos + 1, end - m_pos - 2);
        // A plain false without fail(): the string is well delimited, so the caller can still skip
        // it or fetch its bytes with readStringBytes.
        if (!isValidUtf8(bytes))
            return false;
        out = QString::fromUtf8(bytes);
    } else {
        QByteArray bytes;
        if (!unescape(m_pos + 1, end - 1, bytes) || !isValidUtf8(bytes))
            return false;
        out = QString::fromUtf8(bytes);
    }
    m_pos = end;
    return true;
}

bool JsonReader::readStringBytes(QByteArray& out)
{
    if (peek() != Type::string)
        return false;
    qsizetype end = 0;
    bool escaped = false;
    if (!scanString(end, escaped)) {
        fail();
        return false;
    }
    if (!escaped) {
        out = m_text.sliced(m_pos + 1, end - m_pos - 2).toByteArray();
    } else {
        QByteArray bytes;
        if (!unescape(m_pos + 1, end - 1, bytes))
            return false;
        out = std::move(bytes);
    }
    m_pos = end;
    return true;
}

// On success out points into the text, with no copy made. A string with escapes stays unread, so
// the caller can turn to readStringBytes instead.
bool JsonReader::readPlainString(QByteArrayView& out)
{
    if (peek() != Type::string)
        return false;
    qsizetype end = 0;
    bool escaped = false;
    if (!scanString(end, escaped)) {
        fail();
        return false;
    }
    if (escaped)
        return false;
    out = m_text.sliced(m_pos + 1, end - m_pos - 2);
    m_pos = end;
    return true;
}

bool JsonReader::skip() { return skipValue(0); }

// Recurses once per nesting level, which is why depth is bounded. Numbers and strings are only
// scanned, so 1e400 passes here though readNumber refuses it.
bool JsonReader::skipValue(int depth)
{
    if (depth > kMaxDepth) {
        fail();
        return false;
    }
    switch (peek()) {
    case Type::none:
        return false;
    case Type::null:
        return readNull();
    case Type::boolean: {
        bool ignored = false;
        return readBool(ignored);
    }
    case Type::number: {
        qsizetype end = 0;
        bool whole = false;
        if (!scanNumber(end, whole)) {
            fail();
            return false;
        }
        m_pos = end;
        return true;
    }
    case Type::string: {
        qsizetype end = 0;
        bool escaped = false;
        if (!scanString(end, escaped)) {
            fail();
            return false;
        }
        m_pos = end;
        return true;
    }
    case Type::object: {
        // The result can be ignored: peek has settled the type, so a refusal means the depth limit
        // was hit. The flag is then set, nextMember returns false and the last line reports it.
        enterObject();
        QByteArrayView key;
        while (nextMember(key))
            if (!skipValue(depth + 1))
                return false;
        // nextMember returns false both after the closing brace and at an error; the flag tells
        // the two apart.
        return !m_failed;
    }
    case Type::array:
        enterArray();
        while (nextElement())
            if (!skipValue(depth + 1))
                return false;
        return !m_failed;
    }
    return false;
}

bool JsonReader::read(QJsonValue& out) { return readValue(out, 0); }

// Builds the value bottom up and assigns out on success. A refusal inside a container leaves the
// cursor and the open containers where it happened, so a caller who wants to carry on needs a mark
// taken beforehand.
bool JsonReader::readValue(QJsonValue& out, int depth)
{
    if (depth > kMaxDepth) {
        fail();
        return false;
    }
    switch (peek()) {
    case Type::none:
        return false;
    case Type::null:
        if (!readNull())
            return false;
        out = QJsonValue(QJsonValue::Null);
        return true;
    case Type::boolean: {
        bool b = false;
        if (!readBool(b))
            return false;
        out = b;
        return true;
    }
    case Type::number: {
        const qsizetype start = m_pos;
        qint64 n = 0;
        qsizetype end = 0;
        bool whole = false;
        // Whole numbers that fit are kept as qint64, since a double cannot hold all of them beyond
        // 2^53. The rest, such as 5.5 or a whole number past the qint64 range, are read as doubles
        // below.
        if (scanNumber(end, whole) && whole && readInteger(n)) {
            out = n;
            return true;
        }
        m_pos = start;
        double d = 0;
        if (!readNumber(d))
            return false;
        out = d;
        return true;
    }
    case Type::string: {
        QString s;
        if (!readString(s))
            return false;
        out = s;
        return true;
    }
    case Type::object: {
        enterObject();
        QJsonObject o;
        QByteArrayView key;
        while (nextMember(key)) {
            QString name;
            QJsonValue v;
            // The key becomes a QString before the value is read, because a nested object may
            // overwrite the buffer behind the view.
            if (!keyText(key, name) || !readValue(v, depth + 1))
                return false;
            // With a repeated key the later value replaces the earlier one.
            o.insert(name, v);
        }
        if (m_failed)
            return false;
        out = o;
        return true;
    }
    case Type::array: {
        enterArray();
        QJsonArray a;
        while (nextElement()) {
            QJsonValue v;
            if (!readValue(v, depth + 1))
                return false;
            a.append(v);
        }
        if (m_failed)
            return false;
        out = a;
        return true;
    }
    }
    return false;
}

bool JsonReader::keyText(QByteArrayView key, QString& out)
{
    if (!isValidUtf8(key))
        return false;
    out = QString::fromUtf8(key);
    return true;
}

// Checks the lead byte, then the second byte against a range that depends on it, then the
// remaining bytes as plain continuations. Empty input is valid.
bool JsonReader::isValidUtf8(QByteArrayView bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        // Eight plain ASCII bytes at a time.
        if (i + 8 <= size) {
            quint64 chunk = 0;
            // Copied rather than read through a cast pointer, as s + i need not be aligned for a
            // quint64. The mask tests the top bit of all eight bytes, so byte order does not
            // matter.
            std::memcpy(&chunk, s + i, 8);
            if ((chunk & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        qsizetype follow = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // C0 and C1 are left out because they could only spell characters below 0x80 in two bytes.
        // They end in the last branch, as do stray continuation bytes and F5 upward.
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            if (c == 0xE0)
                low = 0xA0; // no overlong forms
            else if (c == 0xED)
                high = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            // F0 8F BF BF would spell U+FFFF, which has a three-byte form, so the second byte
            // starts at 0x90.
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F; // nothing beyond U+10FFFF
        } else {
            return false;
        }
        // A sequence cut off by the end is invalid; this test also keeps the reads below within
        // the view.
        if (i + follow >= size)
            return false;
        if (s[i + 1] < low || s[i + 1] > high)
            return false;
        for (qsizetype k = 2; k <= follow; ++k)
            if (!isContinuation(s[i + k]))
                return false;
        i += follow + 1;
    }
    return true;
}
