#include "sync/peer/PeerProtocol.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace peer {

QByteArray deriveKey(const QString& label, const QString& recordName)
{
    const QByteArray key = QCryptographicHash::hash(recordName.toUtf8(), QCryptographicHash::Sha256);
    return QMessageAuthenticationCode::hash(label.toUtf8(), key, QCryptographicHash::Sha256);
}

QString accountFingerprint(const QString& recordName)
{
    return QString::fromLatin1(deriveKey(QString::fromLatin1(fingerprintLabel), recordName).toHex());
}

QByteArray preSharedKey(const QString& recordName) { return deriveKey(QString::fromLatin1(pskLabel), recordName); }

bool constantTimeEquals(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    if (x.size() != y.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        diff |= static_cast<unsigned char>(x[i] ^ y[i]);
    return diff == 0;
}

QString instanceName(const QString& installationID)
{
    return QString::fromLatin1(instanceNamePrefix) + installationID.left(8);
}

Envelope Envelope::hello(const QString& fingerprint, const QString& installationID, const QString& name)
{
    Envelope e;
    e.t = QStringLiteral("hello");
    e.fp = fingerprint;
    e.iid = installationID;
    e.name = name;
    return e;
}

Envelope Envelope::nudge()
{
    Envelope e;
    e.t = QStringLiteral("nudge");
    return e;
}

QByteArray Envelope::toJson() const
{
    QJsonObject o { { QStringLiteral("v"), v }, { QStringLiteral("t"), t } };
    if (fp)
        o.insert(QStringLiteral("fp"), *fp);
    if (iid)
        o.insert(QStringLiteral("iid"), *iid);
    if (name)
        o.insert(QStringLiteral("name"), *name);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

namespace {

    // Absent and null are "none"; any other type than a string fails.
    bool optionalString(const QJsonObject& o, const char* key, std::optional<QString>& out)
    {
        const QJsonValue value = o.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            return true;
        if (!value.isString())
            return false;
        out = value.toString();
        return true;
    }

} // namespace

std::optional<Envelope> Envelope::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue v = o.value(QStringLiteral("v"));
    const QJsonValue t = o.value(QStringLiteral("t"));
    // An integer: a whole number that a 32-bit int holds.
    if (!v.isDouble() || v.toDouble() != double(v.toInt()) || !t.isString())
        return std::nullopt;
    Envelope e;
    e.v = v.toInt();
    e.t = t.toString();
    if (!optionalString(o, "fp", e.fp) || !optionalString(o, "iid", e.iid) || !optionalString(o, "name", e.name))
        return std::nullopt;
    return e;
}

std::optional<QByteArray> frame(const Envelope& envelope)
{
    const QByteArray json = envelope.toJson();
    if (json.isEmpty() || json.size() > maximumPayloadBytes)
        return std::nullopt;
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(quint32(json.size()), bytes.data());
    return bytes + json;
}

Inbox::Fault Inbox::append(const QByteArray& data)
{
    if (m_bytes.size() + data.size() > maximumInboxBytes)
        return Fault::oversized;
    m_bytes.append(data);
    return Fault::none;
}

Inbox::Next Inbox::next()
{
    if (m_bytes.size() < 4)
        return NeedMore {};
    const quint32 length = qFromBigEndian<quint32>(m_bytes.constData());
    if (length == 0 || length > quint32(maximumPayloadBytes))
        return Fault::badLength;
    if (m_bytes.size() < qsizetype(length) + 4)
        return NeedMore {};
    QByteArray payload = m_bytes.mid(4, length);
    m_bytes.remove(0, qsizetype(length) + 4);
    return payload;
}

} // namespace peer
