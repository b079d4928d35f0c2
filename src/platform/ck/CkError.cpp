#include "platform/ck/CkError.h"

#include <QCoreApplication>

CkError::CkError(CkErrorCode code, QString description, std::optional<CkRecord> serverRecord)
    : m_code(code)
    , m_description(std::move(description))
    , m_serverRecord(std::move(serverRecord))
{
}

QString CkError::localizedDescription() const
{
    return m_description.isEmpty() ? defaultDescription(m_code) : m_description;
}

bool CkError::isTransient() const
{
    switch (m_code) {
    case CkErrorCode::networkUnavailable:
    case CkErrorCode::networkFailure:
    case CkErrorCode::serviceUnavailable:
    case CkErrorCode::requestRateLimited:
    case CkErrorCode::zoneBusy:
    case CkErrorCode::accountTemporarilyUnavailable:
        return true;
    default:
        return false;
    }
}

QString CkError::defaultDescription(CkErrorCode code)
{
    //: Shown after "Sync error: " when the sync service gave no text of its own. %1 is the error's number.
    return QCoreApplication::translate("CkError", "The sync service reported error %1.").arg(int(code));
}
