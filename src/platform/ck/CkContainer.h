#pragma once

#include "platform/ck/CkBackend.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

// The app's cloud container: who the user is signed in as and the private
// database of that account. The database is the backend the user chose (the
// shared folder or a WebDAV server); with none chosen there is no account.
//
// `accountChanged` tells that the account may have changed: a backend was
// chosen or dropped, or the backend saw its account change. Listeners ask
// `accountStatus` again; the sync engine restarts on it.
class CkContainer : public QObject {
    Q_OBJECT
public:
    explicit CkContainer(QString identifier, QObject* parent = nullptr);
    ~CkContainer() override;

    const QString& containerIdentifier() const { return m_identifier; }

    // The private database; null while no backend is chosen.
    CkBackend* privateCloudDatabase() const { return m_backend; }
    // Takes over `backend` (null: none) in place of the current one, which
    // is deleted on a later turn so that calls on the stack finish, and
    // announces an account change.
    void setBackend(std::unique_ptr<CkBackend> backend);

    // The account status; noAccount while no backend is chosen. The reply
    // runs on a later turn and not once `context` is gone.
    void accountStatus(QObject* context, CkBackend::Reply<CkAccountInfo> reply);
    // The signed-in user's record id (record name = the user record name, in
    // the default zone), or the error that stands in for it: notAuthenticated
    // without an account.
    void fetchUserRecordID(QObject* context, CkBackend::Reply<CkRecordID> reply);

signals:
    void accountChanged();

private:
    QString m_identifier;
    QPointer<CkBackend> m_backend;
};
