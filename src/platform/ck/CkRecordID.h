#pragma once

#include <QHash>
#include <QString>

// Identity of a record in the cloud database: its name within one zone.
struct CkRecordZoneID {
    QString zoneName;
    QString ownerName = QStringLiteral("__defaultOwner__");

    friend bool operator==(const CkRecordZoneID&, const CkRecordZoneID&) = default;
};

struct CkRecordID {
    QString recordName;
    CkRecordZoneID zoneID;

    friend bool operator==(const CkRecordID&, const CkRecordID&) = default;
};

size_t qHash(const CkRecordZoneID& id, size_t seed = 0) noexcept;
size_t qHash(const CkRecordID& id, size_t seed = 0) noexcept;
