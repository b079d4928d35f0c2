#pragma once

#include "platform/KeychainStore.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

// A keyring whose answers the test hands out; the blocking calls are counted,
// as nothing here may make them before the keyring has answered.
class HeldKeychainBackend : public KeychainBackend {
public:
    KeychainResult read(const QString&, const QString&) override
    {
        const KeychainResult failed = blocking();
        return readAnswer.value_or(failed);
    }
    KeychainResult write(const QString&, const QString&, const QByteArray&) override { return blocking(); }
    KeychainResult remove(const QString&, const QString&) override { return blocking(); }
    void readAsync(const QString&, const QString& account, QObject*, Done done) override
    {
        held.append({ "read " + account, std::move(done) });
    }
    void writeAsync(const QString&, const QString& account, const QByteArray& data, QObject*, Done done) override
    {
        written = data;
        held.append({ "write " + account, std::move(done) });
    }
    // Answers the oldest held call.
    QString answer(const KeychainResult& result)
    {
        auto [what, done] = held.takeFirst();
        done(result);
        return what;
    }

    QList<std::pair<QString, Done>> held;
    // What a blocking read answers (still counted); a failure when unset.
    std::optional<KeychainResult> readAnswer;
    QByteArray written;
    int blockingCalls = 0;

private:
    KeychainResult blocking()
    {
        ++blockingCalls;
        return KeychainResult::failure(-9, QStringLiteral("blocking call"));
    }
};
