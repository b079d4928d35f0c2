#pragma once

#include <QObject>

// Sync nudges between the user's machines on the local network. No peer
// transport runs in this build, so there is never a verified peer and a
// nudge reaches no one; `nudgeRequested` lets callers see that one was asked.
class LocalPeerSync : public QObject {
    Q_OBJECT
public:
    explicit LocalPeerSync(QObject* parent = nullptr);
    ~LocalPeerSync() override;

    static LocalPeerSync& shared();

    void broadcastNudge();

signals:
    void nudgeRequested();
};
