#pragma once

#include "platform/ck/CkRecord.h"

#include <QString>
#include <optional>
#include <variant>

// Error codes of the cloud database, numbered as the platform's cloud
// service numbers them, so that logs and the error table read the same.
enum class CkErrorCode : int {
    internalError = 1,
    partialFailure = 2,
    networkUnavailable = 3,
    networkFailure = 4,
    badContainer = 5,
    serviceUnavailable = 6,
    requestRateLimited = 7,
    notAuthenticated = 9,
    permissionFailure = 10,
    unknownItem = 11,
    invalidArguments = 12,
    serverRecordChanged = 14,
    serverRejectedRequest = 15,
    assetFileNotFound = 16,
    operationCancelled = 20,
    zoneBusy = 23,
    quotaExceeded = 25,
    zoneNotFound = 26,
    limitExceeded = 27,
    userDeletedZone = 28,
    accountTemporarilyUnavailable = 36,
};

// A failure of a cloud operation or of one record in it. A conflict
// (`serverRecordChanged`) carries the server's current record when the
// backend could read it.
class CkError {
public:
    explicit CkError(CkErrorCode code, QString description = {}, std::optional<CkRecord> serverRecord = std::nullopt);

    CkErrorCode code() const { return m_code; }
    int number() const { return int(m_code); }
    // The text shown after "Sync error: ": the backend's own, else the code's.
    QString localizedDescription() const;
    const std::optional<CkRecord>& serverRecord() const { return m_serverRecord; }
    // Worth trying again later as it is: the service or the way to it is
    // down or busy, nothing is wrong with the request.
    bool isTransient() const;

    static QString defaultDescription(CkErrorCode code);

    friend bool operator==(const CkError&, const CkError&) = default;

private:
    CkErrorCode m_code;
    QString m_description;
    std::optional<CkRecord> m_serverRecord;
};

// A value or the error that stands in its place.
template <typename T> class CkResult {
public:
    CkResult(T value)
        : m_value(std::move(value))
    {
    }
    CkResult(CkError error)
        : m_value(std::move(error))
    {
    }
    bool ok() const { return m_value.index() == 0; }
    const T& value() const { return std::get<0>(m_value); }
    const CkError& error() const { return std::get<1>(m_value); }

private:
    std::variant<T, CkError> m_value;
};
