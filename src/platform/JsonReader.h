#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QString>

// Reads JSON text piece by piece straight into the caller's values, without
// building a document first; large stored lists load in one pass this way.
//
// A syntax error stops the reader for good (`failed()`). A value of another
// type than asked for, or text that is not valid UTF-8, is not consumed: the
// read returns false and the caller may `skip()` it or go back to a position
// it marked and skip the whole element there, keeping its bytes as they are.
class JsonReader {
public:
    enum class Type { none, null, boolean, number, string, array, object };

    explicit JsonReader(QByteArrayView text);

    bool failed() const { return m_failed; }
    QByteArrayView text() const { return m_text; }
    // Where the next token starts (after blanks).
    qsizetype position();
    // Where the reader stands: right after the last value read.
    qsizetype offset() const { return m_pos; }
    // A place to come back to: the position and the open containers.
    struct Mark {
        qsizetype position = 0;
        qsizetype depth = 0;
    };
    Mark mark();
    void reset(const Mark& mark);
    // The bytes between two positions.
    QByteArrayView slice(qsizetype from, qsizetype to) const { return m_text.sliced(from, to - from); }
    // True when only blanks are left; a syntax error otherwise.
    bool atEnd();

    // The next value's type; none at the end or at a syntax error.
    Type peek();

    // Containers. enterX consumes the opening bracket, or returns false when
    // the next value is something else.
    bool enterObject();
    bool enterArray();
    // Inside an object: true with the next member's key (its UTF-8 bytes,
    // escapes resolved), false after the closing brace or at an error.
    bool nextMember(QByteArrayView& key);
    // Inside an array: true when an element follows, false after the closing
    // bracket or at an error.
    bool nextElement();

    bool readNull();
    bool readBool(bool& out);
    // Any finite number.
    bool readNumber(double& out);
    // A whole number that fits (5 and 5.0 read, 5.5 and 1e300 do not).
    bool readInteger(qint64& out);
    // Text that is valid UTF-8.
    bool readString(QString& out);
    // The string's bytes with escapes resolved, unchecked: for Base64 and
    // other ASCII content.
    bool readStringBytes(QByteArray& out);
    // A string without escapes, as a view of its bytes (unchecked).
    bool readPlainString(QByteArrayView& out);
    // Any value, checked for syntax only.
    bool skip();
    // Any value, as a QJsonValue (for members kept without being understood).
    // False for text that is not valid UTF-8 anywhere inside it.
    bool read(QJsonValue& out);

    // A key's bytes as text; false when they are not valid UTF-8.
    static bool keyText(QByteArrayView key, QString& out);
    static bool isValidUtf8(QByteArrayView bytes);

private:
    void fail() { m_failed = true; }
    void skipBlanks();
    bool expectAfterValue(char close);
    // The string at m_pos: its end and whether it holds escapes.
    bool scanString(qsizetype& end, bool& escaped);
    bool unescape(qsizetype begin, qsizetype end, QByteArray& out);
    bool scanNumber(qsizetype& end, bool& whole);
    bool skipValue(int depth);
    bool readValue(QJsonValue& out, int depth);

    QByteArrayView m_text;
    qsizetype m_pos = 0;
    bool m_failed = false;
    QByteArray m_keyBuffer;
    // One entry per open container: whether its first item was read.
    QByteArray m_open;
};
