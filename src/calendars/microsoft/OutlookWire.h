#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>

// What the Microsoft 365 client's sources share.
namespace outlookwire {

inline QString serviceName() { return QStringLiteral("Microsoft 365"); }

// Runs `fn` on a later turn of the receiver's thread.
inline void later(QObject* receiver, std::function<void()> fn)
{
    QMetaObject::invokeMethod(receiver, std::move(fn), Qt::QueuedConnection);
}

} // namespace outlookwire
