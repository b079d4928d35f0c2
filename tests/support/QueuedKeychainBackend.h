#pragma once

#include "platform/KeychainStore.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

// A keyring in memory that, like a real one, answers each call on a later
// turn of the event loop (a change is made at once). Once `strict` is set,
// blocking calls are counted: code that must not wait for the keyring makes
// none.
class QueuedKeychainBackend : public MemoryKeychainBackend {
public:
    bool strict = false;
    int blockingCalls = 0;

    KeychainResult read(const QString& service, const QString& account) override
    {
        blocking();
        return MemoryKeychainBackend::read(service, account);
    }
    KeychainResult write(const QString& service, const QString& account, const QByteArray& data) override
    {
        blocking();
        return MemoryKeychainBackend::write(service, account, data);
    }
    KeychainResult remove(const QString& service, const QString& account) override
    {
        blocking();
        return MemoryKeychainBackend::remove(service, account);
    }
    void readAsync(const QString& service, const QString& account, QObject* context, Done done) override
    {
        later(context, MemoryKeychainBackend::read(service, account), std::move(done));
    }
    void writeAsync(
        const QString& service, const QString& account, const QByteArray& data, QObject* context, Done done) override
    {
        later(context, MemoryKeychainBackend::write(service, account, data), std::move(done));
    }
    void removeAsync(const QString& service, const QString& account, QObject* context, Done done) override
    {
        later(context, MemoryKeychainBackend::remove(service, account), std::move(done));
    }

private:
    void blocking()
    {
        if (strict)
            ++blockingCalls;
    }
    static void later(QObject* context, const KeychainResult& result, Done done)
    {
        QMetaObject::invokeMethod(
            context ? context : QCoreApplication::instance(), [result, done = std::move(done)] { done(result); },
            Qt::QueuedConnection);
    }
};
