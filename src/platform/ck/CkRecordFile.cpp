/*
 * Wraps a record's JSON with a format name and a version, and checks both before reading it back.
 * The checks run from the outside in, so the reason names the first thing that is wrong.
 */
#include "platform/ck/CkRecordFile.h"

#include <QJsonDocument>

namespace ckrecordfile {

namespace {

    const QString kFormatKey = QStringLiteral("format");
    const QString kVersionKey = QStringLiteral("version");
    const QString kRecordFormat = QStringLiteral("quorent-record");
    constexpr int kFormatVersion = 1;

} // namespace

// The markers sit at the top level beside the record's own keys, where CkRecord::fromJson ignores
// them.
QJsonObject encode(const CkRecord& record)
{
    QJsonObject o = record.toJson();
    o.insert(kFormatKey, kRecordFormat);
    o.insert(kVersionKey, kFormatVersion);
    return o;
}

// The reason is set only on failure; on success it keeps what the caller had in it.
std::optional<CkRecord> decode(const QByteArray& text, QString& reason)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        reason = QStringLiteral("not JSON (truncated or damaged)");
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    if (o.value(kFormatKey).toString() != kRecordFormat) {
        reason = QStringLiteral("not a record");
        return std::nullopt;
    }
    // A missing or non-integer version reads as -1 and so counts as another version.
    if (o.value(kVersionKey).toInt(-1) != kFormatVersion) {
        reason = QStringLiteral("written in another format version");
        return std::nullopt;
    }
    auto record = CkRecord::fromJson(o);
    if (!record)
        reason = QStringLiteral("a field of an unknown or wrong type");
    return record;
}

} // namespace ckrecordfile
