#include "platform/ck/CkBackend.h"

CkBackend::CkBackend(QObject* parent)
    : QObject(parent)
{
}

CkBackend::~CkBackend() = default;

void CkBackend::deliver(QPointer<QObject> guard, std::function<void()> fn)
{
    QMetaObject::invokeMethod(
        this,
        [guard = std::move(guard), fn = std::move(fn)] {
            if (guard)
                fn();
        },
        Qt::QueuedConnection);
}
