#include "model/TaskSalvage.h"

#include "platform/JsonReader.h"

namespace tasksalvage {
namespace {

    int base64Value(char c)
    {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+' || c == '-')
            return 62;
        if (c == '/' || c == '_')
            return 63;
        return -1;
    }

    bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // Decodes Base64, every character that is not Base64 (nor padding nor a
    // blank) either skipped or taken as a zero sextet whose bytes are then
    // marked in `damaged`.
    QByteArray decode(QByteArrayView text, bool asChanged, QList<Damage>* damaged)
    {
        QByteArray out;
        out.reserve(text.size() * 3 / 4 + 3);
        quint32 bits = 0;
        int count = 0;
        qsizetype sextets = 0;
        for (const char c : text) {
            if (c == '=')
                break;
            int v = base64Value(c);
            if (v < 0) {
                if (isBlank(c) || !asChanged)
                    continue;
                // Sextet n covers bits 6n…6n+5: bytes 6n/8 and (6n+5)/8.
                damaged->append({ sextets * 6 / 8, (sextets * 6 + 5) / 8 + 1 });
                v = 0;
            }
            ++sextets;
            bits = (bits << 6) | quint32(v);
            count += 6;
            if (count >= 8) {
                count -= 8;
                out.append(char((bits >> count) & 0xFF));
            }
        }
        return out;
    }

    bool overlaps(const QList<Damage>& damaged, qsizetype from, qsizetype to)
    {
        for (const Damage& d : damaged)
            if (d.from < to && from < d.to)
                return true;
        return false;
    }

    qsizetype skipBlanks(QByteArrayView json, qsizetype pos)
    {
        while (pos < json.size() && isBlank(json[pos]))
            ++pos;
        return pos;
    }

    // The start of the next object after `from` that follows a comma: `,{"`
    // with any blanks JSON allows between them. A string holds no unescaped
    // quote, so this is the next element, or an object nested in one.
    qsizetype nextElement(QByteArrayView json, qsizetype from)
    {
        for (qsizetype comma = json.indexOf(',', from); comma >= 0; comma = json.indexOf(',', comma + 1)) {
            const qsizetype brace = skipBlanks(json, comma + 1);
            if (brace >= json.size())
                return -1;
            if (json[brace] != '{')
                continue;
            const qsizetype quote = skipBlanks(json, brace + 1);
            if (quote < json.size() && json[quote] == '"')
                return brace;
        }
        return -1;
    }

} // namespace

Result fromDamagedJson(QByteArrayView json, const QList<Damage>& damaged)
{
    Result out;
    if (damaged.isEmpty() && Task::readList(json, out.tasks, out.kept)) {
        out.lost = int(out.kept.size());
        return out;
    }
    out.tasks.clear();
    out.kept.clear();
    qsizetype pos = skipBlanks(json, 0);
    if (pos >= json.size() || json[pos] != '[')
        return out;
    ++pos;
    qsizetype last = json.size();
    while (last > pos && isBlank(json[last - 1]))
        --last;
    out.unfinished = json[last - 1] != ']';
    // Inside a stretch of damage only its first element counts; the objects
    // tried after it may be parts of the same task.
    bool inDamage = false;
    while (true) {
        pos = skipBlanks(json, pos);
        if (pos >= json.size() || json[pos] == ']')
            break;
        if (json[pos] == ',') {
            ++pos;
            continue;
        }
        JsonReader in(json.sliced(pos));
        Task task;
        const bool read = Task::read(in, task) && !in.failed();
        const qsizetype end = pos + in.offset();
        const qsizetype next = skipBlanks(json, end);
        const bool closed = next < json.size() && (json[next] == ',' || json[next] == ']');
        if (read && closed && !overlaps(damaged, pos, end)) {
            out.tasks.append(std::move(task));
            out.readEnd = end;
            inDamage = false;
            pos = end;
            continue;
        }
        if (!inDamage)
            ++out.lost;
        inDamage = true;
        const qsizetype resume = nextElement(json, pos + 1);
        if (resume < 0)
            break;
        pos = resume;
    }
    return out;
}

Result fromBase64Text(QByteArrayView text)
{
    const QByteArray skipped = decode(text, false, nullptr);
    Result best = fromDamagedJson(skipped);
    QList<Damage> damaged;
    const QByteArray changed = decode(text, true, &damaged);
    if (damaged.isEmpty())
        return best;
    Result other = fromDamagedJson(changed, damaged);
    if (other.tasks.size() > best.tasks.size())
        return other;
    return best;
}

} // namespace tasksalvage
