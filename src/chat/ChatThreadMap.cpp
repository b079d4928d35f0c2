#include "chat/ChatThreadMap.h"

#include "platform/Defaults.h"
#include "platform/JsonCoding.h"

#include <QVariantMap>

namespace chatthreadmap {

QHash<QUuid, QString> load(const Defaults& defaults, const QString& key)
{
    QHash<QUuid, QString> map;
    const QVariantMap stored = defaults.map(key);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const auto id = json::parseUuid(it.key());
        if (id && it.value().metaType().id() == QMetaType::QString)
            map.insert(*id, it.value().toString());
    }
    return map;
}

void save(Defaults& defaults, const QString& key, const QHash<QUuid, QString>& map)
{
    QVariantMap stored;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        stored.insert(json::uuidText(it.key()), it.value());
    defaults.set(key, stored);
}

std::optional<QHash<QString, QString>> loadChannelCursors(const Defaults& defaults, const QString& key)
{
    QHash<QString, QString> cursors;
    const QVariantMap stored = defaults.map(key);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (it.value().metaType().id() != QMetaType::QString)
            return std::nullopt;
        cursors.insert(it.key(), it.value().toString());
    }
    return cursors;
}

void saveChannelCursors(Defaults& defaults, const QString& key, const QHash<QString, QString>& cursors)
{
    QVariantMap stored;
    for (auto it = cursors.cbegin(); it != cursors.cend(); ++it)
        stored.insert(it.key(), it.value());
    defaults.set(key, stored);
}

} // namespace chatthreadmap
