/*
 * Reads a client's JSON or TOML configuration and computes the text it would have with our server
 * entry added, or taken out again. Reading parses the bytes once into shared, constant data, and
 * the queries work on that parsed content. Edits are made on the original text instead, so that
 * the user's layout and comments survive. Each edited text is parsed again and compared with the
 * same change made on the parsed content; if the two differ, the edit is refused with an error.
 * Nothing here writes to disk: callers receive the new bytes.
 */
#include "localapi/ConnectorConfig.h"

#include "localapi/JsonText.h"
#include "localapi/TomlText.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <algorithm>
#include <sstream>

// Parse errors come back as values; the library is compiled into this file alone.
#define TOML_EXCEPTIONS 0
// Both macros have to stand before the include, since the header reads them while it is compiled.
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

namespace {

const QString serverName = QStringLiteral("quorent");
// The two formats spell the key differently: "mcpServers" in JSON, "mcp_servers" in TOML.
const QString jsonServersKey = QStringLiteral("mcpServers");
constexpr std::string_view tomlServersKey = "mcp_servers";
constexpr std::string_view tomlServerName = "quorent";
const QByteArray byteOrderMark("\xEF\xBB\xBF");
// tomlWithoutEntry recognises this line by its beginning, "# Added by Quorent", so the two have to
// change together. It goes through UTF-8 because of the dash and the arrow.
const QByteArray tomlComment = QStringLiteral("# Added by Quorent — Settings → AI Connectors").toUtf8();

QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

// --- JSON ---

QJsonObject jsonEntry(const QString& scriptPath)
{
    return QJsonObject { { QStringLiteral("command"), QStringLiteral("node") },
        { QStringLiteral("args"), QJsonArray { scriptPath } } };
}

// Node with our script, at this path or where an earlier install put it.
bool isOurJsonEntry(const QJsonValue& entry, const QString& scriptPath)
{
    // Exactly two members are required, so an entry the user extended, with "env" for instance, is
    // no longer ours. Paths are compared by file name alone: a script of the same name in another
    // folder still matches. A value that is not an object becomes an empty one here and fails the
    // size test.
    const QJsonObject o = entry.toObject();
    const QJsonArray args = o.value(QStringLiteral("args")).toArray();
    return o.size() == 2 && o.value(QStringLiteral("command")) == QLatin1String("node") && args.size() == 1
        && args.at(0).isString() && fileName(args.at(0).toString()) == fileName(scriptPath);
}

// `root` with the member of our name in "mcpServers" set to `entry`, or
// taken out when `entry` is undefined.
QJsonObject jsonPut(QJsonObject root, const QJsonValue& entry, bool dropEmptied = false)
{
    // This builds the content an edit is expected to produce, to be compared with the edited text
    // after parsing. A "mcpServers" that is null reads as an empty object and is replaced.
    QJsonObject servers = root.value(jsonServersKey).toObject();
    if (entry.isUndefined())
        servers.remove(serverName);
    else
        servers.insert(serverName, entry);
    // Without dropEmptied, an emptied "mcpServers" stays as {}.
    if (servers.isEmpty() && dropEmptied)
        root.remove(jsonServersKey);
    else
        root.insert(jsonServersKey, servers);
    return root;
}

// The member `key` of the root's "mcpServers" object, which `inner` gets;
// null when either is not there.
const jsontext::Member* jsonServerMember(const QByteArray& t, jsontext::Object* inner, const QString& key)
{
    // The returned pointer leads into *inner, so it is valid only as long as the caller keeps that
    // object unchanged. Positions in it refer to `t` as it is now; after an edit the text has to
    // be read again.
    const jsontext::Object root = jsontext::readRoot(t);
    const jsontext::Member* servers = jsontext::find(root, jsonServersKey);
    if (!servers)
        return nullptr;
    *inner = jsontext::readObject(t, servers->valueStart);
    return jsontext::find(*inner, key);
}

// `t` with our entry in "mcpServers" (`hasServers`: an object there),
// edited in place: everything but our entry keeps its bytes, and what we add
// takes the text's line breaks.
QByteArray jsonWithEntry(QByteArray t, bool hasServers, const QJsonObject& ours)
{
    const QByteArray newline = jsontext::lineBreak(t);
    const jsontext::Object root = jsontext::readRoot(t);
    const QByteArray rootIndent = jsontext::memberIndent(t, root, QByteArray());
    const jsontext::Member* servers = jsontext::find(root, jsonServersKey);
    // With an object present, our entry becomes a member of it. Otherwise the whole "mcpServers"
    // member is set, which covers both a missing one and one that is null.
    if (servers && hasServers) {
        const jsontext::Object inner = jsontext::readObject(t, servers->valueStart);
        const QByteArray indent = jsontext::memberIndent(t, inner, rootIndent);
        jsontext::setMember(t, inner, serverName, jsontext::valueText(ours, indent, newline), indent, newline);
    } else {
        const QByteArray value = jsontext::valueText(QJsonObject { { serverName, ours } }, rootIndent, newline);
        jsontext::setMember(t, root, jsonServersKey, value, rootIndent, newline);
    }
    return t;
}

// --- TOML ---

toml::table tomlEntry(const QString& scriptPath)
{
    return toml::table { { "command", "node" }, { "args", toml::array { scriptPath.toStdString() } } };
}

bool isOurTomlEntry(const toml::node* entry, const QString& scriptPath)
{
    // The same test as for JSON: two members, "node" as the command, and one string argument whose
    // file name is that of our script. A missing entry, or one that is not a table, is not ours.
    const toml::table* t = entry ? entry->as_table() : nullptr;
    if (!t || t->size() != 2)
        return false;
    const toml::array* args = t->get_as<toml::array>("args");
    const toml::value<std::string>* script = args && args->size() == 1 ? args->get_as<std::string>(0) : nullptr;
    return t->get("command") && t->get("command")->value<std::string>() == "node" && script
        && fileName(QString::fromStdString(script->get())) == fileName(scriptPath);
}

const toml::node* tomlServer(const toml::table& root)
{
    // When "mcp_servers" exists but is not a table, this gives null too, the same as no entry.
    // withOurs therefore checks for that case separately.
    const toml::table* servers = root.get_as<toml::table>(tomlServersKey);
    return servers ? servers->get(tomlServerName) : nullptr;
}

// `root` with the entry of our name set to `entry`, or taken out when null.
toml::table tomlPut(toml::table root, const toml::node* entry)
{
    // Without an entry to set, a missing table is not created, so taking out what is not there
    // changes nothing.
    if (!root.get_as<toml::table>(tomlServersKey)) {
        if (!entry)
            return root;
        root.insert_or_assign(tomlServersKey, toml::table {});
    }
    toml::table& servers = *root.get_as<toml::table>(tomlServersKey);
    servers.erase(tomlServerName);
    // The visit hands over the node as its concrete type, which lets a string or an array go back
    // in just as a table does.
    if (entry)
        entry->visit([&](const auto& node) { servers.insert_or_assign(tomlServerName, node); });
    return root;
}

// The same content; a "mcp_servers" table left empty counts as none, since
// only its sub-tables' headers made it.
bool sameToml(toml::table a, toml::table b)
{
    // Works on its own copies. Take a text whose sole server is [mcp_servers.quorent]: cutting
    // that section removes "mcp_servers" from the text altogether, while tomlPut leaves an empty
    // table behind. Both have to compare equal, or each such removal would be refused.
    for (toml::table* t : { &a, &b }) {
        const toml::table* servers = t->get_as<toml::table>(tomlServersKey);
        if (servers && servers->empty())
            t->erase(tomlServersKey);
    }
    return a == b;
}

std::optional<toml::table> parseToml(const QByteArray& body, qsizetype* line, QString* why)
{
    // With exceptions switched off, the result holds either a table or an error and has to be
    // tested before its table is taken. `line` and `why` may be null, as the checks after an edit
    // do not report them.
    toml::parse_result result = toml::parse(std::string_view(body.constData(), size_t(body.size())));
    if (!result) {
        if (line)
            *line = qsizetype(result.error().source().begin.line);
        if (why)
            *why = QString::fromUtf8(
                result.error().description().data(), qsizetype(result.error().description().size()));
        return std::nullopt;
    }
    return std::move(result).table();
}

template <typename Node> QByteArray rendered(const Node& node)
{
    std::ostringstream out;
    out << node;
    return QByteArray::fromStdString(out.str());
}

// The entry's text in an inline table: its value as one line.
QByteArray inlineText(const toml::node& entry)
{
    // Marking the copy as inline makes the printer write braces on one line instead of headers and
    // separate pairs, which would not be valid inside an inline table.
    if (const toml::table* t = entry.as_table()) {
        toml::table copy = *t;
        copy.is_inline(true);
        return rendered(copy);
    }
    return entry.visit([](const auto& node) { return rendered(node); });
}

using tomltext::Statement;

const QStringList& tomlEntryPath()
{
    static const QStringList path { QString::fromLatin1(tomlServersKey.data(), tomlServersKey.size()),
        QString::fromLatin1(tomlServerName.data(), tomlServerName.size()) };
    return path;
}

bool isInlineServers(const QByteArray& t, const Statement& s)
{
    // Tells the one-line form, mcp_servers = { ... }, from a [mcp_servers] header. It needs its
    // own handling throughout, because TOML does not let a later header add to an inline table.
    return s.kind == Statement::Kind::pair && s.path() == tomlEntryPath().mid(0, 1) && s.valueStart < t.size()
        && t.at(s.valueStart) == '{';
}

QByteArray trimmedLine(const QByteArray& t, const Statement& s) { return t.mid(s.start, s.end - s.start).trimmed(); }

// Where a header of our entry starts the statements up to its table's last
// pair; comments and blank lines after that are the user's, or lead to the
// next table.
qsizetype sectionEnd(const QList<Statement>& s, qsizetype header)
{
    // With a header at index 4, pairs at 5 and 6, a comment at 7 and the next header at 9, the
    // result is 6. A header without pairs returns its own index.
    qsizetype end = header;
    for (qsizetype j = header + 1; j < s.size() && !s.at(j).isHeader(); ++j)
        if (s.at(j).kind == Statement::Kind::pair)
            end = j;
    return end;
}

// The text without anything that defines the entry of our name: its tables
// and sub-tables (with our comment above and the empty line that parted them
// from the text above), pairs that set it, and its member in an inline table.
QByteArray tomlWithoutEntry(const QByteArray& t)
{
    // Statements to drop are first marked in `gone`, and pieces inside an inline table are noted
    // in `cuts` as byte ranges. The text itself stays untouched until the end, so the positions
    // remain valid throughout.
    const QList<Statement> s = tomltext::statements(t);
    QList<bool> gone(s.size(), false);
    QList<std::pair<qsizetype, qsizetype>> cuts;
    for (qsizetype k = 0; k < s.size(); ++k) {
        const Statement& here = s.at(k);
        // A prefix match, so sub-tables such as [mcp_servers.quorent.env] go as well.
        if (here.isHeader() && tomltext::startsWith(here.key, tomlEntryPath())) {
            const qsizetype end = sectionEnd(s, k);
            // The comment goes too if it is directly above and begins as ours does; a comment of
            // the user's in that place stays.
            qsizetype from = k;
            if (from > 0 && !gone.at(from - 1) && s.at(from - 1).kind == Statement::Kind::comment
                && trimmedLine(t, s.at(from - 1)).startsWith("# Added by Quorent"))
                --from;
            for (qsizetype j = from; j <= end; ++j)
                gone[j] = true;
            // Statements already marked are skipped, so with several of our sections in a row the
            // line looked at is the last one that remains.
            qsizetype above = from - 1;
            while (above >= 0 && gone.at(above))
                --above;
            if (above < 0) {
                // Nothing above: the empty lines that parted ours from what follows go too.
                for (qsizetype j = end + 1; j < s.size() && s.at(j).kind == Statement::Kind::blank; ++j)
                    gone[j] = true;
            } else if (s.at(above).kind == Statement::Kind::blank
                && (end + 1 >= s.size() || s.at(end + 1).kind == Statement::Kind::blank)) {
                // Of two empty lines around our section, one goes: "a, blank, ours, blank, b"
                // becomes "a, blank, b". If text follows directly after our section, the line
                // above stays to keep the two parts separate.
                gone[above] = true;
            }
            // Continues after the section, whose pairs are already marked.
            k = end;
        } else if (here.kind == Statement::Kind::pair && tomltext::startsWith(here.path(), tomlEntryPath())) {
            gone[k] = true;
        } else if (isInlineServers(t, here)) {
            const tomltext::InlineTable table = tomltext::readInline(t, here.valueStart);
            // The first part of the key decides, so a dotted member such as quorent.command =
            // "node" counts as ours as well.
            const auto ours = [&](qsizetype i) { return table.members.at(i).key.value(0) == serverName; };
            qsizetype kept = 0;
            for (qsizetype i = 0; i < table.members.size(); ++i)
                kept += ours(i) ? 0 : 1;
            // With nothing of the user's inside, everything between the braces goes and an empty
            // table remains.
            if (kept == 0 && !table.members.isEmpty()) {
                cuts.append({ table.open + 1, table.close });
                continue;
            }
            // Each removal has to take exactly one comma along. From { a = 1, quorent = {}, b = 2
            // } the cut runs from the end of 1 to the end of our value, leaving { a = 1, b = 2 }.
            // If ours comes first, it runs up to the next member's key. That next member exists,
            // because at least one is kept and none has been met yet.
            bool keptBefore = false;
            for (qsizetype i = 0; i < table.members.size(); ++i) {
                const tomltext::InlineMember& m = table.members.at(i);
                if (!ours(i))
                    keptBefore = true;
                else if (keptBefore) // with the comma before it
                    cuts.append({ table.members.at(i - 1).valueEnd, m.valueEnd });
                else // with the comma after it
                    cuts.append({ m.keyStart, table.members.at(i + 1).keyStart });
            }
        }
    }
    for (qsizetype k = 0; k < s.size(); ++k)
        if (gone.at(k))
            cuts.append({ s.at(k).start, s.at(k).end });
    // Cutting from the back keeps the earlier positions valid. The ranges may touch but do not
    // overlap, as a statement is either dropped whole or cut inside.
    std::sort(cuts.begin(), cuts.end());
    QByteArray out = t;
    for (auto it = cuts.crbegin(); it != cuts.crend(); ++it)
        out.remove(it->first, it->second - it->first);
    // A text that ended without a line break still does, when its end went.
    if (!cuts.isEmpty() && cuts.last().second == t.size() && !t.endsWith('\n') && out.endsWith('\n'))
        out.chop(out.endsWith("\r\n") ? 2 : 1);
    return out;
}

// The text with an entry of our name put in: as a member of the inline
// "mcp_servers" table when the text has one, else `block` at its end after
// an empty line.
QByteArray tomlWithEntry(const QByteArray& t, const QByteArray& inlineValue, const QByteArray& block)
{
    QByteArray out = t;
    for (const Statement& s : tomltext::statements(t)) {
        if (!isInlineServers(t, s))
            continue;
        // The entry has to go inside the braces here. In an empty table the new member replaces
        // whatever stands between them; otherwise it follows the last value after a comma. The
        // function returns after this one edit, so the old positions are not used again.
        const tomltext::InlineTable table = tomltext::readInline(t, s.valueStart);
        const QByteArray member = serverName.toUtf8() + " = " + inlineValue;
        if (table.members.isEmpty())
            out.replace(table.open + 1, table.close - table.open - 1, " " + member + " ");
        else
            out.insert(table.members.last().valueEnd, ", " + member);
        return out;
    }
    const QByteArray newline = jsontext::lineBreak(t);
    // The text "a = 1" first gets its missing line break and then an empty line before the block.
    // An empty text gets the block alone. Placing it at the end matters, since pairs after our
    // header would become part of our table.
    if (!out.isEmpty()) {
        if (!out.endsWith('\n'))
            out += newline;
        out += newline;
    }
    return out + block;
}

// Our entry's lines, in the text's line breaks.
QByteArray ourTomlBlock(const QString& scriptPath, const QByteArray& newline)
{
    // The header repeats tomlServersKey and tomlServerName as text. If they came apart, the check
    // in withOurs would fail and no file would be changed.
    return tomlComment + newline + "[mcp_servers.quorent]" + newline + "command = \"node\"" + newline + "args = ["
        + ConnectorConfig::tomlString(scriptPath).toUtf8() + "]" + newline;
}

QByteArray ourTomlInline(const QString& scriptPath)
{
    // The same entry as the block above, in the form an inline table can hold.
    return "{ command = \"node\", args = [" + ConnectorConfig::tomlString(scriptPath).toUtf8() + "] }";
}

// How `t` writes the entry of our name: its tables, when they are all that
// defines it, or its value, when one pair or inline member alone sets it.
struct TomlEntryText {
    std::optional<QByteArray> tables;
    std::optional<QByteArray> value;
};

TomlEntryText tomlEntryText(const QByteArray& t)
{
    const QList<Statement> s = tomltext::statements(t);
    QByteArray tables;
    std::optional<QByteArray> value;
    // Counts the pairs and inline members that define the entry or a part of it. Any of them
    // beside header sections, or more than one of them, means that no single piece of text holds
    // the whole entry.
    int pieces = 0;
    for (qsizetype k = 0; k < s.size(); ++k) {
        const Statement& here = s.at(k);
        if (here.isHeader() && tomltext::startsWith(here.key, tomlEntryPath())) {
            const qsizetype end = sectionEnd(s, k);
            tables += t.mid(here.start, s.at(end).end - here.start);
            // A section that ends the file without a line break gets one, so that a further
            // section does not continue on its last line.
            if (!tables.endsWith('\n'))
                tables += jsontext::lineBreak(t);
            k = end;
        } else if (here.kind == Statement::Kind::pair && tomltext::startsWith(here.path(), tomlEntryPath())) {
            ++pieces;
            // A pair that sets just a part, like mcp_servers.quorent.command = "node", is counted
            // but gives no value, so both results stay empty.
            if (here.path() == tomlEntryPath())
                value = t.mid(here.valueStart, here.valueEnd - here.valueStart);
        } else if (isInlineServers(t, here)) {
            for (const tomltext::InlineMember& m : tomltext::readInline(t, here.valueStart).members) {
                if (m.key.value(0) != serverName)
                    continue;
                ++pieces;
                if (m.key.size() == 1)
                    value = t.mid(m.valueStart, m.valueEnd - m.valueStart);
            }
        }
    }
    TomlEntryText out;
    // At most one of the two is set. With neither, withoutOurs writes the parsed content back in
    // the parser's layout.
    if (pieces == 0 && !tables.isEmpty())
        out.tables = tables;
    if (pieces == 1 && tables.isEmpty())
        out.value = value;
    return out;
}

} // namespace

// What read found, not changed afterwards: copies of a ConnectorConfig share it. Of `json` and
// `toml`, the one for `format` is filled, and it stays empty for a blank text.
struct ConnectorConfig::Data {
    Format format = Format::json;
    QString path;
    QString scriptPath;
    QByteArray bytes;
    QByteArray mark; // a byte order mark the text starts with, kept on write
    QByteArray body; // the text after it
    bool blank = false;
    QJsonObject json;
    toml::table toml;

    QString unchangedError() const
    {
        return ConnectorConfig::tr(
            "%1 could not be changed without touching more than the Quorent entry, so it was left as it is.")
            .arg(path);
    }
};

ConnectorConfig::ConnectorConfig(std::shared_ptr<const Data> data)
    : d(std::move(data))
{
}

std::optional<ConnectorConfig> ConnectorConfig::read(
    Format format, const QByteArray& bytes, const QString& path, const QString& scriptPath, QString* error)
{
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return std::nullopt;
    };
    // The mark is split off because the parsers and text helpers work on the body alone, and it is
    // put back in front of each edited text. Joined, `mark` and `body` give `bytes` again.
    auto data = std::make_shared<Data>();
    data->format = format;
    data->path = path;
    data->scriptPath = scriptPath;
    data->bytes = bytes;
    data->mark = bytes.startsWith(byteOrderMark) ? byteOrderMark : QByteArray();
    data->body = bytes.mid(data->mark.size());
    data->blank = data->body.trimmed().isEmpty();
    if (format == Format::json) {
        // An empty file, or one of white space alone, is no valid JSON but is accepted as a
        // configuration without servers.
        if (!data->blank) {
            QJsonParseError parseError;
            const QJsonDocument doc = QJsonDocument::fromJson(data->body, &parseError);
            // The user's file is theirs: one we cannot read as an object stays as it is.
            if (parseError.error != QJsonParseError::NoError || !doc.isObject())
                return fail(tr("%1 does not hold a JSON object, so it was left as it is.").arg(path));
            data->json = doc.object();
        }
        return ConnectorConfig(std::move(data));
    }
    // Stateless, so that a character cut off at the end of the text counts as an error instead of
    // being held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The decoding happens on conversion to QString, so this variable is needed although its text
    // is not used: hasError tells nothing before it.
    const QString decoded = decoder.decode(data->body);
    if (decoder.hasError())
        return fail(tr("%1 is not UTF-8 text, so it was left as it is.").arg(path));
    qsizetype line = 0;
    QString why;
    std::optional<toml::table> table = parseToml(data->body, &line, &why);
    if (!table)
        return fail(tr("%1 is not valid TOML (line %2: %3), so it was left as it is.").arg(path).arg(line).arg(why));
    data->toml = std::move(*table);
    return ConnectorConfig(std::move(data));
}

const QByteArray& ConnectorConfig::bytes() const { return d->bytes; }

ConnectorConfig::Holds ConnectorConfig::holds() const
{
    // A servers value of another type holds no entry. An entry of our name that the user wrote or
    // extended is reported as `other`, which lets callers tell it from one we put there.
    if (d->format == Format::json) {
        const QJsonValue servers = d->json.value(jsonServersKey);
        if (!servers.isObject() || !servers.toObject().contains(serverName))
            return Holds::nothing;
        return isOurJsonEntry(servers.toObject().value(serverName), d->scriptPath) ? Holds::ours : Holds::other;
    }
    const toml::node* entry = tomlServer(d->toml);
    if (!entry)
        return Holds::nothing;
    return isOurTomlEntry(entry, d->scriptPath) ? Holds::ours : Holds::other;
}

bool ConnectorConfig::hasServers() const
{
    // True for a value of whatever type, so a "mcpServers" that is null or a string counts too,
    // although holds reports nothing for it.
    return d->format == Format::json ? d->json.contains(jsonServersKey) : d->toml.contains(tomlServersKey);
}

bool ConnectorConfig::isOnlyOurs() const
{
    // Checked first, because it guarantees that the servers table exists and can be dereferenced
    // below. Comments in a TOML file are not seen here, as they are not part of the parsed
    // content.
    if (holds() != Holds::ours)
        return false;
    if (d->format == Format::json)
        return d->json.size() == 1 && d->json.value(jsonServersKey).toObject().size() == 1;
    return d->toml.size() == 1 && d->toml.get_as<toml::table>(tomlServersKey)->size() == 1;
}

bool ConnectorConfig::isConnectedFrom(const ConnectorConfig& original) const
{
    // Asks whether this text is what connecting `original` would have produced, with nothing else
    // changed since. The connection is made again from the original and compared with what is
    // here.
    if (d->format != original.d->format)
        return false;
    if (d->format == Format::json) {
        const QJsonValue servers = original.d->json.value(jsonServersKey);
        // withOurs refuses such a value, so no connected text can have come from it.
        if (!servers.isObject() && !servers.isUndefined() && !servers.isNull())
            return false;
        // Compared as text without its layout: the parsed numbers are doubles,
        // which would take a changed 20-digit number for the same.
        const QJsonObject ours = jsonEntry(d->scriptPath);
        const QByteArray connected = original.d->blank ? QJsonDocument(jsonPut({}, ours)).toJson()
                                                       : jsonWithEntry(original.d->body, servers.isObject(), ours);
        return jsontext::withoutLayout(connected) == jsontext::withoutLayout(d->body);
    }
    const toml::table ours = tomlEntry(d->scriptPath);
    // For TOML the parsed content is compared, so changed comments, spacing or order of tables do
    // not count as a difference.
    return sameToml(tomlPut(original.d->toml, &ours), d->toml);
}

bool ConnectorConfig::withOurs(QByteArray* updated, QString* error) const
{
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (d->format == Format::json) {
        const QJsonObject ours = jsonEntry(d->scriptPath);
        // There is no layout to keep, so the whole document is written fresh.
        if (d->blank) {
            *updated = d->mark
                + QJsonDocument(QJsonObject { { jsonServersKey, QJsonObject { { serverName, ours } } } })
                      .toJson(QJsonDocument::Indented);
            return true;
        }
        const QJsonValue serversValue = d->json.value(jsonServersKey);
        if (!serversValue.isObject() && !serversValue.isUndefined() && !serversValue.isNull())
            return fail(
                tr("%1 holds an \"mcpServers\" entry that is not an object, so it was left as it is.").arg(d->path));
        // Compares with the exact entry, not with isOurJsonEntry: an entry with our script's old
        // path is rewritten, and an identical one returns the bytes untouched.
        if (serversValue.toObject().value(serverName) == ours) {
            *updated = d->bytes;
            return true;
        }
        const QByteArray text = jsonWithEntry(d->body, serversValue.isObject(), ours);
        QJsonParseError parseError;
        const QJsonDocument written = QJsonDocument::fromJson(text, &parseError);
        // The edited text has to parse to the old content plus our entry and nothing more.
        // Anything the text helpers misjudge ends here as an error, before `updated` is set.
        if (parseError.error != QJsonParseError::NoError || written.object() != jsonPut(d->json, ours))
            return fail(d->unchangedError());
        *updated = d->mark + text;
        return true;
    }

    const toml::table ours = tomlEntry(d->scriptPath);
    // Has to come before the edit, since tomlServer gives null for such a value and it would pass
    // for a file without servers.
    if (const toml::node* servers = d->toml.get(tomlServersKey); servers && !servers->is_table())
        return fail(tr("%1 holds an \"mcp_servers\" entry that is not a table, so it was left as it is.").arg(d->path));
    if (const toml::node* entry = tomlServer(d->toml); entry && entry->is_table() && *entry->as_table() == ours) {
        *updated = d->bytes;
        return true;
    }
    // An existing entry may be spread over tables, pairs and inline members, so it is taken out in
    // all its forms before ours is added; defining it twice would not be valid TOML. The line
    // break comes from the full body, as the remainder may have no line left to show it.
    const QByteArray remainder = tomlWithoutEntry(d->body);
    const QByteArray text = tomlWithEntry(
        remainder, ourTomlInline(d->scriptPath), ourTomlBlock(d->scriptPath, jsontext::lineBreak(d->body)));
    const std::optional<toml::table> written = parseToml(text, nullptr, nullptr);
    if (!written || !sameToml(*written, tomlPut(d->toml, &ours)))
        return fail(d->unchangedError());
    *updated = d->mark + text;
    return true;
}

bool ConnectorConfig::withoutOurs(
    const ConnectorConfig* original, bool dropEmptied, QByteArray* updated, QString* error) const
{
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // Past this point an entry of our name exists, which the lookups below rely on. It is removed
    // whether holds calls it ours or other.
    if (holds() == Holds::nothing) {
        *updated = d->bytes;
        return true;
    }
    // The original matters only when it held an entry of the user's own under our name. In the
    // other cases there is nothing to put back, and the entry is simply removed.
    if (original && (original->d->format != d->format || original->holds() != Holds::other))
        original = nullptr;

    if (d->format == Format::json) {
        // JSON text can name a member twice, and Qt's parser keeps the last. Removing just that
        // one would bring the earlier one back to life.
        QByteArray text = d->body;
        // Every entry of our name but the last, read again after each.
        for (;;) {
            jsontext::Object inner;
            const jsontext::Member* last = jsonServerMember(text, &inner, serverName);
            const auto first = std::find_if(inner.members.cbegin(), inner.members.cend(),
                [](const jsontext::Member& m) { return m.key == serverName; });
            // Both point into inner.members, so the same address means a single entry is left.
            // `first` is not dereferenced when there is none.
            if (!last || &*first == last)
                break;
            jsontext::removeMember(text, inner, *first);
        }
        jsontext::Object inner;
        const jsontext::Member* ours = jsonServerMember(text, &inner, serverName);
        // Undefined tells jsonPut to take the entry out, while a real value is set in its place.
        QJsonValue back(QJsonValue::Undefined);
        if (original) {
            // The user's own entry goes back in its place, as they wrote it.
            jsontext::Object originalInner;
            const jsontext::Member* theirs = jsonServerMember(original->d->body, &originalInner, serverName);
            back = original->d->json.value(jsonServersKey).toObject().value(serverName);
            // Copied as bytes rather than printed from the parsed value, so the user's spacing and
            // the digits of long numbers come back unchanged.
            const QByteArray value = original->d->body.mid(theirs->valueStart, theirs->valueEnd - theirs->valueStart);
            text.replace(ours->valueStart, ours->valueEnd - ours->valueStart, value);
        } else if (dropEmptied && inner.members.size() == 1) {
            // Ours is the sole server, so the whole "mcpServers" member goes instead of leaving {}
            // behind.
            const jsontext::Object root = jsontext::readRoot(text);
            jsontext::removeMember(text, root, *jsontext::find(root, jsonServersKey));
        } else {
            jsontext::removeMember(text, inner, *ours);
        }
        QJsonParseError parseError;
        const QJsonDocument written = QJsonDocument::fromJson(text, &parseError);
        // The expected content is built with the same `back` and dropEmptied as the edit, or an
        // emptied "mcpServers" would be taken for an unwanted change.
        if (parseError.error != QJsonParseError::NoError || written.object() != jsonPut(d->json, back, dropEmptied))
            return fail(d->unchangedError());
        *updated = d->mark + text;
        return true;
    }

    QByteArray text = tomlWithoutEntry(d->body);
    // Null without a usable original, and then tomlPut below removes the entry. dropEmptied is not
    // consulted for TOML, as sameToml treats an empty servers table as none.
    const toml::node* back = original ? tomlServer(original->d->toml) : nullptr;
    if (back) {
        // The user's own entry as they wrote it where it fits, else its content in the parser's layout.
        const TomlEntryText theirs = tomlEntryText(original->d->body);
        // Two forms are prepared, and tomlWithEntry picks the one that suits the text: the value
        // for an inline "mcp_servers", the tables otherwise. An entry first written as tables is
        // thus rewritten on one line if the file now uses the inline form.
        text = tomlWithEntry(text, theirs.value.value_or(inlineText(*back)),
            theirs.tables.value_or(rendered(tomlPut(toml::table {}, back)) + "\n"));
    }
    const std::optional<toml::table> written = parseToml(text, nullptr, nullptr);
    if (!written || !sameToml(*written, tomlPut(d->toml, back)))
        return fail(d->unchangedError());
    *updated = d->mark + text;
    return true;
}

QString ConnectorConfig::tomlString(const QString& text)
{
    // Produces a TOML basic string, quotes included. Backslashes have to be doubled, or a Windows
    // path would be read as escapes: C:\node becomes "C:\\node".
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\b':
            out += QStringLiteral("\\b");
            break;
        case '\f':
            out += QStringLiteral("\\f");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\u%1")
                           .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                           .toUpper()
                           .replace(QStringLiteral("\\U"), QStringLiteral("\\u"));
            else
                out += c;
        }
    }
    return out + u'"';
}
