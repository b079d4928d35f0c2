#pragma once

#include "integrations/common/ServiceAnswer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcDiscord)

// What the Discord client's sources share: path segments, message ids
// (snowflakes) and the reading of list answers.
namespace discordwire {

inline QString key(const char* name) { return QString::fromLatin1(name); }

inline QString encoded(const QString& segment) { return QString::fromLatin1(QUrl::toPercentEncoding(segment)); }

// Snowflakes are unsigned decimal numbers; longer means greater.
inline bool isSnowflake(const QString& id)
{
    return !id.isEmpty() && id.size() <= 20
        && std::all_of(id.begin(), id.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

inline bool snowflakeLess(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

// The array of a successful answer; nothing for a failed or unreadable one.
inline std::optional<QJsonArray> topList(int status, const QByteArray& body)
{
    if (status < 200 || status >= 300)
        return std::nullopt;
    return integrations::arrayBody(body);
}

inline bool isInteger(const QJsonValue& value, int expected)
{
    return value.isDouble() && value.toDouble() == expected;
}

} // namespace discordwire
