#pragma once

#include "platform/ck/CkRecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// A record file's JSON, as the folder and WebDAV backends keep records: the
// record's own JSON marked with the file format and its version.
namespace ckrecordfile {

QJsonObject encode(const CkRecord& record);
// The record in a record file's text; none, with the reason, when the text is
// not JSON, not a record, of another format version or holds a field of an
// unknown or wrong type.
std::optional<CkRecord> decode(const QByteArray& text, QString& reason);

} // namespace ckrecordfile
