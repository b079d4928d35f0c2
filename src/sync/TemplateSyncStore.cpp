/*
 * Translates between templates and cloud records. Outgoing, populate() looks the template up by id
 * and writes its compact JSON beside its id and name; incoming, apply() rebuilds the template from
 * the JSON alone. The QPointer turns null when the manager is destroyed, and the methods then do
 * nothing or return empty results.
 */
#include "sync/TemplateSyncStore.h"

#include "model/TemplateManager.h"
#include "platform/JsonCoding.h"
#include "platform/ck/CkRecord.h"

#include <QJsonDocument>

TemplateSyncStore::TemplateSyncStore(TemplateManager& store)
    : m_store(&store)
{
}

QString TemplateSyncStore::recordType() const { return QString::fromLatin1(TemplateManager::recordTypeName); }

QList<QUuid> TemplateSyncStore::allRecordIDs() const
{
    QList<QUuid> ids;
    if (!m_store)
        return ids;
    for (const Template& t : m_store->templates())
        ids.append(t.id);
    return ids;
}

bool TemplateSyncStore::populate(CkRecord& record, const QUuid& id)
{
    if (!m_store)
        return false;
    const QList<Template>& templates = m_store->templates();
    // A linear search, so filling records for all templates takes quadratic time in their number.
    const auto it = std::find_if(templates.cbegin(), templates.cend(), [&](const Template& t) { return t.id == id; });
    if (it == templates.cend())
        return false;
    const QByteArray payload = QJsonDocument(it->toJson()).toJson(QJsonDocument::Compact);
    record.setString(QStringLiteral("id"), json::uuidText(id));
    record.setString(QStringLiteral("name"), it->name);
    record.setString(QStringLiteral("payload"), QString::fromUtf8(payload));
    return true;
}

void TemplateSyncStore::apply(const CkRecord& record)
{
    const auto payload = record.string(QStringLiteral("payload"));
    if (!payload || !m_store)
        return;
    QJsonParseError err {};
    const QJsonDocument doc = QJsonDocument::fromJson(payload->toUtf8(), &err);
    // A payload that is no JSON object is dropped before the manager is touched, so the local
    // template survives it.
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return;
    if (const auto incoming = Template::fromJson(doc.object()))
        m_store->applyFetched(*incoming);
}

void TemplateSyncStore::removeRecord(const QUuid& id)
{
    if (m_store)
        m_store->removeFetched(id);
}
