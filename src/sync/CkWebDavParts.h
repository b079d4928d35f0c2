#pragma once

// Shared parts of the WebDAV backend's sources: the error makers, the file
// formats and the naming of resources. Not for use outside the backend.

#include "sync/CkWebDavBackend.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>
#include <utility>

namespace ckwebdav {

inline constexpr auto kAccountFormat = "quorent-sync-account";
inline constexpr auto kValueFileFormat = "quorent-keyvalue";
inline constexpr auto kCacheFormat = "quorent-webdav-cache";
inline constexpr int kFormatVersion = 1;
// The key-value folder's entry beside the zones', under a name no zone can have.
inline constexpr auto kValuesFolderEntry = "@keyvalue";

inline QString L(const char* s) { return QString::fromLatin1(s); }

// --- Errors, as the sync engine reads them ---
// A refused sign-in, with the server's own reason when it gave one.
CkError notSignedIn(const QString& serverSays = {});
// The reason in the body of a 401 answer (a Nextcloud message, or short
// plain text); empty when there is none that reads as a sentence.
QString refusalReason(const QByteArray& body, const QByteArray& contentType);
CkError notWebDav();
CkError noETags();
CkError serverFull();
CkError unavailable();
CkError rateLimited();
CkError unreachable();
CkError connectionLost();
CkError untrusted();
CkError forbidden();
CkError redirected();
CkError refused(int status);
CkError zoneMissing();
CkError folderMissing();
CkError changedElsewhere(std::optional<CkRecord> current);
CkError deletedElsewhere();
CkError badAccountFile();
CkError assetUnreadable();
CkError badName();
// An error answer of the server, by its status.
CkError statusError(int status);
// A failure that concerns the whole call, not the one record.
bool concernsEverything(const CkError& error);

// --- Names, tags and file formats ---
QString randomHex(int bytes);
QByteArray sha256Hex(const QByteArray& bytes);
// Weak and strong forms of one tag name the same version (weak comparison).
QByteArray strongForm(const QByteArray& tag);
bool sameTag(const QByteArray& a, const QByteArray& b);
bool isHexDigest(const QString& text);
// Key text as one file name: letters, digits, "-" and "_" kept, the rest as %XX.
QString encodeKey(const QString& key);
// A web page or nothing where a file of ours should be.
bool looksForeign(const CkWebDavBackend::Answer& answer);
QString withSlash(QString path);
QUrl childUrl(const QUrl& collection, const QString& name, bool isCollection = false);
// The entries of a PROPFIND answer directly inside `collection`; nothing when
// the answer is no multistatus naming at least the collection itself.
std::optional<QList<CkWebDavBackend::Listed>> parseMultiStatus(const QByteArray& body, const QUrl& collection);
// The JSON of a record file as the folder backend writes it, without a tag.
QByteArray recordBody(const CkRecord& record);
// The record in a record file; nothing, with the reason, when it cannot be used.
std::optional<CkRecord> parseRecord(
    const QByteArray& body, const CkRecordZoneID& zone, const QString& name, QString& reason);
std::optional<std::pair<QString, CkKeyValueEntry>> parseKeyValue(const QByteArray& body, const QString& fileName);

} // namespace ckwebdav

template <typename T>
void CkWebDavBackend::answer(QObject* context, Reply<T> reply, Finished finished, CkResult<T> result)
{
    finished();
    deliver(QPointer<QObject>(context), [reply = std::move(reply), result = std::move(result)] { reply(result); });
}
