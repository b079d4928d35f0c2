#pragma once

#include "platform/KeychainStore.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QString>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcGoogle)

// What the Google client's sources share: the keyring items of an account
// and the reading of optional text fields.
namespace googlewire {

inline QString keyringService() { return QString::fromLatin1(KeychainStore::service); }
inline QString accessAccount(const QString& id)
{
    return QLatin1String(keychain_account::googleAccessTokenPrefix) + id;
}
inline QString refreshAccount(const QString& id)
{
    return QLatin1String(keychain_account::googleRefreshTokenPrefix) + id;
}

inline std::optional<QString> optionalString(const QJsonObject& o, const QString& key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

} // namespace googlewire
