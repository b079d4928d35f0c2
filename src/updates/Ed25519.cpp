#include "updates/Ed25519.h"

#include "platform/Log.h"

#include <QLibrary>
#include <memory>
#include <openssl/evp.h>
#include <openssl/opensslv.h>

namespace ed25519 {

namespace {

    // libcrypto is opened at the first check rather than linked: only an update
    // check needs it, and a library loaded at every start costs time and memory
    // before the tray icon shows.
    struct Crypto {
        decltype(&EVP_PKEY_new_raw_public_key) newRawPublicKey = nullptr;
        decltype(&EVP_PKEY_free) freeKey = nullptr;
        decltype(&EVP_MD_CTX_new) newContext = nullptr;
        decltype(&EVP_MD_CTX_free) freeContext = nullptr;
        decltype(&EVP_DigestVerifyInit) verifyInit = nullptr;
        decltype(&EVP_DigestVerify) digestVerify = nullptr;

        bool ok() const
        {
            return newRawPublicKey && freeKey && newContext && freeContext && verifyInit && digestVerify;
        }
    };

    template <typename F> void resolve(QLibrary& library, const char* name, F& out)
    {
        out = reinterpret_cast<F>(library.resolve(name));
    }

    const Crypto& crypto()
    {
        static const Crypto loaded = [] {
            Crypto c;
            // The library stays loaded: a QLibrary does not unload it when it goes.
            QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
            if (!library.load()) {
                qCWarning(lcUpdates).noquote()
                    << QStringLiteral("[UpdateChecker] no libcrypto, signatures cannot be checked: %1")
                           .arg(library.errorString());
                return c;
            }
            resolve(library, "EVP_PKEY_new_raw_public_key", c.newRawPublicKey);
            resolve(library, "EVP_PKEY_free", c.freeKey);
            resolve(library, "EVP_MD_CTX_new", c.newContext);
            resolve(library, "EVP_MD_CTX_free", c.freeContext);
            resolve(library, "EVP_DigestVerifyInit", c.verifyInit);
            resolve(library, "EVP_DigestVerify", c.digestVerify);
            if (!c.ok())
                qCWarning(lcUpdates) << "[UpdateChecker] libcrypto lacks the Ed25519 functions";
            return c;
        }();
        return loaded;
    }

} // namespace

bool verify(const QByteArray& publicKey, const QByteArray& signature, const QByteArray& message)
{
    if (publicKey.size() != publicKeySize || signature.size() != signatureSize)
        return false;
    const Crypto& c = crypto();
    if (!c.ok())
        return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        c.newRawPublicKey(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.constData()),
            size_t(publicKey.size())),
        c.freeKey);
    if (!key)
        return false;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(c.newContext(), c.freeContext);
    if (!ctx || c.verifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return c.digestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
               size_t(signature.size()), reinterpret_cast<const unsigned char*>(message.constData()),
               size_t(message.size()))
        == 1;
}

} // namespace ed25519
