#include "platform/CloudKeyValueTransport.h"

#include "platform/CloudKeyValueStore.h"
#include "platform/ck/CkContainer.h"
#include "platform/ck/CkLog.h"

namespace {

QHash<QString, CloudKeyValueStore::Entry> toStore(const QHash<QString, CkKeyValueEntry>& entries)
{
    QHash<QString, CloudKeyValueStore::Entry> out;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        out.insert(it.key(), { it->value, it->modified });
    return out;
}

} // namespace

CloudKeyValueTransport::CloudKeyValueTransport(CloudKeyValueStore& store, CkContainer& container, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_container(container)
{
    m_pushTimer.setSingleShot(true);
    m_pushTimer.setInterval(pushDelayMs);
    connect(&m_pushTimer, &QTimer::timeout, this, &CloudKeyValueTransport::push);
    connect(&m_store, &CloudKeyValueStore::changedLocally, this, [this](const QString& key) {
        m_dirty.insert(key);
        schedulePush();
    });
    connect(&m_container, &CkContainer::accountChanged, this, &CloudKeyValueTransport::backendChanged);
    backendChanged();
}

void CloudKeyValueTransport::backendChanged()
{
    CkBackend* backend = m_container.privateCloudDatabase();
    if (m_backend)
        disconnect(m_backend, nullptr, this, nullptr);
    m_backend = backend;
    // Another backend, or maybe another account: start from all of its keys.
    m_token.clear();
    // Not at the first call (launch): the store's cache already is that account's.
    m_accountChangePending = std::exchange(m_choseBefore, true);
    if (!m_backend)
        return;
    connect(m_backend, &CkBackend::keyValuesChanged, this, &CloudKeyValueTransport::fetch);
    fetch();
}

void CloudKeyValueTransport::fetch()
{
    if (!m_backend)
        return;
    if (m_fetching) {
        m_fetchAgain = true;
        return;
    }
    m_fetching = true;
    const bool everyKey = m_token.isEmpty();
    CkBackend* asked = m_backend;
    m_backend->fetchKeyValueChanges(this, m_token, [this, everyKey, asked](const CkResult<CkKeyValueChanges>& r) {
        m_fetching = false;
        if (asked != m_backend) {
            // A reply of a backend since replaced says nothing about the current one.
        } else if (!r.ok()) {
            qCDebug(lcCloudKit).noquote() << "[CloudKeyValueTransport] fetch failed with code" << r.error().number();
        } else {
            m_token = r.value().changeToken;
            const auto reason = everyKey && std::exchange(m_accountChangePending, false)
                ? CloudKeyValueStore::ChangeReason::accountChange
                : CloudKeyValueStore::ChangeReason::serverChange;
            m_store.applyExternal(toStore(r.value().entries), reason);
            pushNewer(everyKey ? m_store.entries().keys() : r.value().entries.keys(), r.value().entries, everyKey);
        }
        emit finished();
        if (std::exchange(m_fetchAgain, false))
            fetch();
    });
}

void CloudKeyValueTransport::pushNewer(
    const QStringList& keys, const QHash<QString, CkKeyValueEntry>& remote, bool everyKey)
{
    const auto local = m_store.entries();
    for (const QString& key : keys) {
        const auto mine = local.constFind(key);
        if (mine == local.cend())
            continue;
        const auto theirs = remote.constFind(key);
        // After the first fetch a key not listed is not there; later, not changed.
        if (theirs == remote.cend() ? everyKey : mine->modified > theirs->modified)
            m_dirty.insert(key);
    }
    if (!m_dirty.isEmpty())
        schedulePush();
}

void CloudKeyValueTransport::schedulePush()
{
    if (m_backend && !m_pushTimer.isActive())
        m_pushTimer.start();
}

void CloudKeyValueTransport::push()
{
    if (!m_backend || m_dirty.isEmpty())
        return;
    if (m_pushing) {
        schedulePush();
        return;
    }
    const auto local = m_store.entries();
    QHash<QString, CkKeyValueEntry> entries;
    for (const QString& key : std::as_const(m_dirty))
        if (const auto it = local.constFind(key); it != local.cend())
            entries.insert(key, { it->value, it->modified });
    const QSet<QString> sent = std::exchange(m_dirty, {});
    m_pushing = true;
    m_backend->saveKeyValues(this, entries, [this, sent](const CkResult<QHash<QString, CkKeyValueEntry>>& r) {
        m_pushing = false;
        if (!r.ok()) {
            qCDebug(lcCloudKit).noquote() << "[CloudKeyValueTransport] save failed with code" << r.error().number();
            // Kept for the next try: the next local write or reported change.
            m_dirty.unite(sent);
        } else {
            // Keys written meanwhile by another machine, later than ours.
            m_store.applyExternal(toStore(r.value()));
        }
        emit finished();
    });
}
