/*
 * Supplies the outbox that drops its reports: one shared, stateless object, built on the first
 * call of `none`.
 */
#include "model/SyncOutbox.h"

namespace {

class NoOutbox final : public SyncOutbox {
public:
    void recordChanged(const QString&, const QUuid&) override { }
    void recordDeleted(const QString&, const QUuid&) override { }
    void flush(const QString&) override { }
};

} // namespace

SyncOutbox& SyncOutbox::none()
{
    static NoOutbox outbox;
    return outbox;
}
