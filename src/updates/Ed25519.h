#pragma once

#include <QByteArray>

namespace ed25519 {

inline constexpr int publicKeySize = 32;
inline constexpr int signatureSize = 64;

// True only when `signature` is a valid Ed25519 signature of `message` under
// the 32-byte raw `publicKey`.
bool verify(const QByteArray& publicKey, const QByteArray& signature, const QByteArray& message);

} // namespace ed25519
