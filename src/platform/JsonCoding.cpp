#include "platform/JsonCoding.h"

#include <cmath>

namespace json {

double referenceSeconds(const QDateTime& date)
{
    return double(date.toMSecsSinceEpoch() - kReferenceDateUnixMs) / 1000.0;
}

QDateTime fromReferenceSeconds(double seconds)
{
    const qint64 ms = std::llround(seconds * 1000.0) + kReferenceDateUnixMs;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(QStringView text)
{
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

bool readString(const QJsonValue& value, QString& out)
{
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

bool readInt(const QJsonValue& value, qint64& out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.2e18)
        return false;
    out = qint64(d);
    return true;
}

bool readBool(const QJsonValue& value, bool& out)
{
    if (!value.isBool())
        return false;
    out = value.toBool();
    return true;
}

bool readDouble(const QJsonValue& value, double& out)
{
    if (!value.isDouble())
        return false;
    out = value.toDouble();
    return std::isfinite(out);
}

bool readDate(const QJsonValue& value, QDateTime& out)
{
    double seconds = 0;
    if (!readDouble(value, seconds))
        return false;
    out = fromReferenceSeconds(seconds);
    return true;
}

bool readUuid(const QJsonValue& value, QUuid& out)
{
    if (!value.isString())
        return false;
    auto id = parseUuid(value.toString());
    if (!id)
        return false;
    out = *id;
    return true;
}

bool readBytes(const QJsonValue& value, QByteArray& out)
{
    if (!value.isString())
        return false;
    auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    out = *decoded;
    return true;
}

void putOptional(QJsonObject& o, QLatin1String key, const std::optional<QString>& v)
{
    if (v)
        o.insert(key, *v);
}

void putOptional(QJsonObject& o, QLatin1String key, const std::optional<QDateTime>& v)
{
    if (v)
        o.insert(key, referenceSeconds(*v));
}

void putOptional(QJsonObject& o, QLatin1String key, const std::optional<QUuid>& v)
{
    if (v)
        o.insert(key, uuidText(*v));
}

} // namespace json
