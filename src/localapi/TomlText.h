#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// Where the parts of a TOML text lie, for edits that leave every other byte
// as it was. The text has been checked to be valid TOML first (it is never
// validated here) and has no byte order mark.
namespace tomltext {

// One line, or the lines one key/value pair spans (a multi-line string or
// array), from the first byte of its line to past its line break.
struct Statement {
    enum class Kind { blank, comment, table, arrayTable, pair };
    Kind kind = Kind::blank;
    qsizetype start = 0;
    qsizetype end = 0;
    // A header's table, or a pair's key as it is written (dotted parts).
    QStringList key;
    // The table a pair is in: the last header's.
    QStringList table;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;

    bool isHeader() const { return kind == Kind::table || kind == Kind::arrayTable; }
    // The pair's key from the root.
    QStringList path() const { return table + key; }
};

// The text's statements in order; together they cover it whole.
QList<Statement> statements(const QByteArray& t);

struct InlineMember {
    qsizetype keyStart = 0;
    QStringList key;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
};

struct InlineTable {
    qsizetype open = 0;
    qsizetype close = 0;
    QList<InlineMember> members;
};

// The inline table whose '{' is at `open`.
InlineTable readInline(const QByteArray& t, qsizetype open);

// Whether `path` begins with `prefix`.
bool startsWith(const QStringList& path, const QStringList& prefix);

} // namespace tomltext
