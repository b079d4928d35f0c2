/*
 * Hashes both IDs over the fields their equality compares, so equal IDs hash alike.
 */
#include "platform/ck/CkRecordID.h"

size_t qHash(const CkRecordZoneID& id, size_t seed) noexcept { return qHashMulti(seed, id.zoneName, id.ownerName); }

size_t qHash(const CkRecordID& id, size_t seed) noexcept { return qHashMulti(seed, id.recordName, id.zoneID); }
