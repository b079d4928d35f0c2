#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// Edits of a JSON text that leave every byte outside the edited member as
// it was: numbers past a double's precision, key order, escapes, spacing,
// line endings. The text has been checked to be a JSON object first.
namespace jsontext {

struct Member {
    qsizetype keyStart = 0;
    QString key;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
    friend bool operator==(const Member& a, const Member& b) { return a.keyStart == b.keyStart; }
};

struct Object {
    qsizetype open = 0;
    qsizetype close = 0;
    QList<Member> members;
};

qsizetype skipSpace(const QByteArray& t, qsizetype i);
// The object whose '{' is at `open`.
Object readObject(const QByteArray& t, qsizetype open);
// The root object of a text checked to hold one.
Object readRoot(const QByteArray& t);
// The last of equal keys, the one a reader keeps; null when there is none.
const Member* find(const Object& o, const QString& key);

// How the text ends its lines: "\r\n" when it uses that anywhere.
QByteArray lineBreak(const QByteArray& t);
// The white space a line of the object's members starts with (`outer` and
// two spaces when it has none yet).
QByteArray memberIndent(const QByteArray& t, const Object& o, const QByteArray& outer);
// `value` written as JSON, its lines after the first indented by `indent`.
QByteArray valueText(const QJsonObject& value, const QByteArray& indent, const QByteArray& newline);

// Sets the member `key` of the object to `value`, in its place when there.
void setMember(QByteArray& t, const Object& o, const QString& key, const QByteArray& value, const QByteArray& indent,
    const QByteArray& newline);
// Takes the member out with the comma and space that part it from its
// neighbour; the last one out leaves "{}".
void removeMember(QByteArray& t, const Object& o, const Member& m);

// The text without the white space between its tokens: two texts that
// differ only in layout compare equal.
QByteArray withoutLayout(const QByteArray& t);

} // namespace jsontext
