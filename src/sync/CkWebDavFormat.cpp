#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "platform/ck/CkRecordFile.h"
#include "sync/CkWebDavParts.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace ckwebdav {

QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Weak and strong forms of one tag name the same version (weak comparison).
QByteArray strongForm(const QByteArray& tag) { return tag.startsWith("W/") ? tag.mid(2) : tag; }

bool sameTag(const QByteArray& a, const QByteArray& b) { return !a.isEmpty() && strongForm(a) == strongForm(b); }

bool isHexDigest(const QString& text)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
    return digest.match(text).hasMatch();
}

// Key text as one file name: letters, digits, "-" and "_" kept, the rest as %XX.
QString encodeKey(const QString& key)
{
    return QString::fromLatin1(key.toUtf8().toPercentEncoding(QByteArray(), QByteArrayLiteral(".~")));
}

// A web page or nothing where a file of ours should be.
bool looksForeign(const CkWebDavBackend::Answer& answer)
{
    return answer.body.trimmed().isEmpty() || answer.contentType.toLower().startsWith("text/html");
}

QString withSlash(QString path) { return path.endsWith(u'/') ? path : path + u'/'; }

QUrl childUrl(const QUrl& collection, const QString& name, bool isCollection)
{
    QUrl url = collection;
    url.setPath(
        withSlash(collection.path(QUrl::FullyDecoded)) + name + (isCollection ? QStringLiteral("/") : QString()),
        QUrl::DecodedMode);
    return url;
}

// The entries of a PROPFIND answer directly inside `collection`; nothing when
// the answer is no multistatus naming at least the collection itself.
std::optional<QList<CkWebDavBackend::Listed>> parseMultiStatus(const QByteArray& body, const QUrl& collection)
{
    const QString dav = QStringLiteral("DAV:");
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("multistatus") || xml.namespaceUri() != dav)
        return std::nullopt;
    const QString own = withSlash(collection.path(QUrl::FullyDecoded));
    QList<CkWebDavBackend::Listed> entries;
    int responses = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("response") || xml.namespaceUri() != dav) {
            xml.skipCurrentElement();
            continue;
        }
        ++responses;
        QString href;
        QByteArray etag;
        bool collectionType = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("href")) {
                href = xml.readElementText().trimmed();
            } else if (xml.name() == QLatin1String("propstat")) {
                QByteArray propEtag;
                bool propCollection = false;
                bool ok = false;
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("prop")) {
                        while (xml.readNextStartElement()) {
                            if (xml.name() == QLatin1String("getetag")) {
                                propEtag = xml.readElementText().trimmed().toUtf8();
                            } else if (xml.name() == QLatin1String("resourcetype")) {
                                while (xml.readNextStartElement()) {
                                    if (xml.name() == QLatin1String("collection"))
                                        propCollection = true;
                                    xml.skipCurrentElement();
                                }
                            } else {
                                xml.skipCurrentElement();
                            }
                        }
                    } else if (xml.name() == QLatin1String("status")) {
                        ok = xml.readElementText().contains(QLatin1String(" 200"));
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                if (ok) {
                    if (!propEtag.isEmpty())
                        etag = propEtag;
                    collectionType = collectionType || propCollection;
                }
            } else {
                xml.skipCurrentElement();
            }
        }
        const QString path = QUrl(href).path(QUrl::FullyDecoded);
        if (withSlash(path) == own || !path.startsWith(own))
            continue;
        QString name = path.mid(own.size());
        if (name.endsWith(u'/'))
            name.chop(1);
        if (name.isEmpty() || name.contains(u'/'))
            continue;
        entries.append({ name, etag, collectionType });
    }
    if (xml.hasError() || responses == 0)
        return std::nullopt;
    return entries;
}

// The JSON of a record file as the folder backend writes it, without a tag
// (the server's ETag is the tag).
QByteArray recordBody(const CkRecord& record)
{
    QJsonObject o = ckrecordfile::encode(record);
    o.remove(QStringLiteral("changeTag"));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The record in a record file; nothing, with the reason, when it cannot be used.
std::optional<CkRecord> parseRecord(
    const QByteArray& body, const CkRecordZoneID& zone, const QString& name, QString& reason)
{
    if (body.size() > CkWebDavBackend::maximumRecordBytes) {
        reason = QStringLiteral("larger than a record may be");
        return std::nullopt;
    }
    auto record = ckrecordfile::decode(body, reason);
    if (!record)
        return std::nullopt;
    if (record->recordID().recordName != name || record->recordID().zoneID.zoneName != zone.zoneName) {
        reason = QStringLiteral("its name or zone does not match the file");
        return std::nullopt;
    }
    CkRecord mapped(record->recordType(), CkRecordID { name, zone });
    mapped.setCreationDate(record->creationDate());
    mapped.setModificationDate(record->modificationDate());
    const QStringList keys = record->allKeys();
    for (const QString& key : keys) {
        const auto value = *record->value(key);
        // An attached file is named by its digest; anything else (a path on
        // this machine) is never taken from the server.
        if (const auto* asset = std::get_if<CkAsset>(&value); asset && !isHexDigest(asset->filePath)) {
            reason = QStringLiteral("an attached file of an unknown name");
            return std::nullopt;
        }
        mapped.setValue(key, value);
    }
    return mapped;
}

std::optional<std::pair<QString, CkKeyValueEntry>> parseKeyValue(const QByteArray& body, const QString& fileName)
{
    if (body.size() > CkWebDavBackend::maximumRecordBytes)
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    const QString key = o.value(L("key")).toString();
    const QJsonValue modified = o.value(L("modified"));
    if (o.value(L("format")).toString() != L(kValueFileFormat) || o.value(L("version")).toInt(-1) != kFormatVersion
        || key.isEmpty() || encodeKey(key) + QStringLiteral(".json") != fileName || !modified.isDouble())
        return std::nullopt;
    CkKeyValueEntry entry;
    // Out of range is unreadable, never a wrapped date.
    entry.modified = json::fromUnixMilliseconds(modified.toDouble());
    if (!entry.modified.isValid())
        return std::nullopt;
    const QJsonValue value = o.value(L("value"));
    if (!value.isUndefined()) {
        auto decoded = typedvalue::decode(value);
        if (!decoded)
            return std::nullopt;
        entry.value = *decoded;
    }
    return std::pair { key, entry };
}

} // namespace ckwebdav
