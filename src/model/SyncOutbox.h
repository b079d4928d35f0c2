#pragma once

#include <QString>
#include <QUuid>

// Where the synced stores report which of their records changed or went, so
// that the change reaches the user's other machines. The cloud bridge
// implements it; without one the reports go nowhere and the stores work
// alone. Changes a store takes in from the cloud are never reported.
class SyncOutbox {
public:
    virtual ~SyncOutbox() = default;

    virtual void recordChanged(const QString& recordType, const QUuid& id) = 0;
    virtual void recordDeleted(const QString& recordType, const QUuid& id) = 0;
    // Hands on what was reported for the type at once instead of on the next
    // turn of the event loop: a store's batch ends with this.
    virtual void flush(const QString& recordType) = 0;

    // The outbox that drops every report.
    static SyncOutbox& none();
};
