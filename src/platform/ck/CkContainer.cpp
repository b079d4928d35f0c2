#include "platform/ck/CkContainer.h"

#include <QCoreApplication>

CkContainer::CkContainer(QString identifier, QObject* parent)
    : QObject(parent)
    , m_identifier(std::move(identifier))
{
}

CkContainer::~CkContainer() { delete m_backend.data(); }

void CkContainer::setBackend(std::unique_ptr<CkBackend> backend)
{
    if (m_backend) {
        disconnect(m_backend, nullptr, this, nullptr);
        m_backend->deleteLater();
    }
    m_backend = backend.release();
    if (m_backend) {
        m_backend->setParent(nullptr);
        connect(m_backend, &CkBackend::accountChanged, this, &CkContainer::accountChanged);
    }
    emit accountChanged();
}

void CkContainer::accountStatus(QObject* context, CkBackend::Reply<CkAccountInfo> reply)
{
    if (m_backend) {
        m_backend->fetchAccount(context, std::move(reply));
        return;
    }
    QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        this,
        [guard, reply = std::move(reply)] {
            if (guard)
                reply(CkAccountInfo { CkAccountStatus::noAccount, {} });
        },
        Qt::QueuedConnection);
}

void CkContainer::fetchUserRecordID(QObject* context, CkBackend::Reply<CkRecordID> reply)
{
    accountStatus(context, [reply = std::move(reply)](const CkResult<CkAccountInfo>& result) {
        if (!result.ok()) {
            reply(result.error());
        } else if (result.value().status != CkAccountStatus::available || result.value().userRecordName.isEmpty()) {
            reply(CkError(CkErrorCode::notAuthenticated,
                //: The reason shown when no sync folder or server is chosen.
                QCoreApplication::translate("CkContainer", "No sync folder is chosen.")));
        } else {
            reply(CkRecordID { result.value().userRecordName, CkRecordZoneID::defaultZone() });
        }
    });
}
