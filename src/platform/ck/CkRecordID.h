#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>

// Identity of a record zone: its name and its owner. The current user's own
// zones have the default owner.
struct CkRecordZoneID {
    static constexpr auto defaultOwnerName = "__defaultOwner__";
    // The zone every database has; records saved without a zone live there.
    static constexpr auto defaultZoneName = "_defaultZone";

    QString zoneName;
    QString ownerName = QString::fromLatin1(defaultOwnerName);

    static CkRecordZoneID defaultZone() { return { QString::fromLatin1(defaultZoneName) }; }

    friend bool operator==(const CkRecordZoneID&, const CkRecordZoneID&) = default;
};

// Identity of a record in the cloud database: its name within one zone.
struct CkRecordID {
    QString recordName;
    CkRecordZoneID zoneID;

    friend bool operator==(const CkRecordID&, const CkRecordID&) = default;
};

size_t qHash(const CkRecordZoneID& id, size_t seed = 0) noexcept;
size_t qHash(const CkRecordID& id, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(CkRecordZoneID)
