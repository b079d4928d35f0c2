#pragma once

#include "platform/Defaults.h"
#include "platform/KeychainStore.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// What the integration client tests' fixtures share: a settings file and a
// keyring of their own, the usage events a client records, and reads of what
// it stored.
struct ClientFixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    MemoryKeychainBackend* backend = new MemoryKeychainBackend;
    KeychainStore keychain { std::unique_ptr<KeychainBackend>(backend) };
    QList<QPair<QString, QMap<QString, QString>>> events;

    // A usage recorder that keeps each event in `events`.
    auto recorder()
    {
        return [this](const QString& event, const QMap<QString, QString>& properties) {
            events.append({ event, properties });
        };
    }
    // The secret the keyring holds for `account`, if any.
    std::optional<QString> storedSecret(const QString& account) const
    {
        const KeychainResult result = keychain.loadString(QString::fromLatin1(KeychainStore::service), account);
        return result.ok() ? std::optional<QString>(result.text()) : std::nullopt;
    }
    // The texts of the list stored under `key`.
    QStringList storedTexts(const QString& key) const
    {
        QStringList out;
        for (const QVariant& v : defaults.array(key))
            out << v.toString();
        return out;
    }
};
