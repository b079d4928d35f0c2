#pragma once

#include "platform/ck/CkBackend.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class CkContainer;
class CloudKeyValueStore;

// Carries the cloud key-value store between the user's machines through the
// container's backend. A local write is saved a moment later; a change the
// backend reports is fetched and merged, the later write of a key winning.
// Our own writes never come back as changes. When a backend is chosen, all
// of its keys are fetched and every local entry that is newer (or missing
// there) is saved to it. The first fetch from a backend that replaced an
// earlier choice (or came after none) reaches the store as an account change.
class CloudKeyValueTransport : public QObject {
    Q_OBJECT
public:
    static constexpr int pushDelayMs = 250;

    CloudKeyValueTransport(CloudKeyValueStore& store, CkContainer& container, QObject* parent = nullptr);

    // Fetches changes now (all keys the first time after a backend is chosen).
    void fetch();
    bool isBusy() const { return m_fetching || m_pushing; }
    // A save is due once the push delay has passed.
    bool hasPendingPush() const { return m_pushTimer.isActive(); }

signals:
    // A fetch or a save ended, with or without success.
    void finished();

private:
    void backendChanged();
    void schedulePush();
    void push();
    // Saves the local entries of `keys` that are newer than `remote` has them.
    void pushNewer(const QStringList& keys, const QHash<QString, CkKeyValueEntry>& remote, bool everyKey);

    CloudKeyValueStore& m_store;
    CkContainer& m_container;
    QPointer<CkBackend> m_backend;
    QByteArray m_token;
    QSet<QString> m_dirty;
    QTimer m_pushTimer;
    bool m_fetching = false;
    bool m_fetchAgain = false;
    bool m_pushing = false;
    // The first fetch after a later choice of backend (not the one at start) is an account change.
    bool m_choseBefore = false;
    bool m_accountChangePending = false;
};
