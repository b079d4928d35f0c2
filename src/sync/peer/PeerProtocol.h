#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

// The wire protocol of local peer sync: the fixed strings every installation
// shares, the account key and fingerprint, the messages and their framing.
// Pure functions and values only, so each rule can be tested on its own.
namespace peer {

// Every installation must use the same three strings: they are the protocol.
inline constexpr auto pskLabel = "quorent-lan-sync-psk-v1";
inline constexpr auto fingerprintLabel = "quorent-lan-sync-fingerprint-v1";
inline constexpr auto pskIdentity = "quorent-lan-sync-v1";

inline constexpr auto serviceType = "_quorent-sync._tcp";
inline constexpr auto instanceNamePrefix = "Quorent-";
inline constexpr int protocolVersion = 1;
inline constexpr int maximumPayloadBytes = 4096;
inline constexpr int maximumInboxBytes = 16384;
inline constexpr int maximumPeers = 8;

// HMAC-SHA256 over the label's UTF-8 bytes, keyed with the SHA-256 of the
// record name's UTF-8 bytes: 32 bytes.
QByteArray deriveKey(const QString& label, const QString& recordName);
// The fingerprint of an account as 64 lowercase hexadecimal digits.
QString accountFingerprint(const QString& recordName);
// The pre-shared key of an account (32 bytes).
QByteArray preSharedKey(const QString& recordName);
// Equal UTF-8 bytes, in a time that does not depend on where they differ.
bool constantTimeEquals(const QString& a, const QString& b);
// "Quorent-" and the first eight characters of the installation id.
QString instanceName(const QString& installationID);

// One message.
struct Envelope {
    int v = protocolVersion;
    QString t;
    std::optional<QString> fp;
    std::optional<QString> iid;
    std::optional<QString> name;

    static Envelope hello(const QString& fingerprint, const QString& installationID, const QString& name);
    static Envelope nudge();

    // Compact JSON; absent fields are left out.
    QByteArray toJson() const;
    // Needs "v" as an integer and "t" as a string; "fp", "iid" and "name"
    // may be absent or null (a value of another type fails); other keys are
    // ignored.
    static std::optional<Envelope> fromJson(const QByteArray& json);

    friend bool operator==(const Envelope&, const Envelope&) = default;
};

// The 4-byte big-endian length and the JSON; nothing when the JSON is longer
// than `maximumPayloadBytes`.
std::optional<QByteArray> frame(const Envelope& envelope);

// Received bytes not yet framed, for one connection.
class Inbox {
public:
    enum class Fault { none, oversized, badLength };
    struct NeedMore { };
    using Next = std::variant<NeedMore, Fault, QByteArray>;

    // Appends what arrived; `oversized` once more than `maximumInboxBytes`
    // wait, and the bytes are then not kept.
    Fault append(const QByteArray& data);
    // The next complete payload, taken out of the inbox; NeedMore while the
    // frame is incomplete; `badLength` for a length of 0 or above
    // `maximumPayloadBytes`.
    Next next();
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

} // namespace peer
