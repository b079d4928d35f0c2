#include "sync/CkWebDavBackend.h"

#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/ck/CkFolderBackend.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

constexpr auto kRecordFormat = "quorent-record";
constexpr auto kAccountFormat = "quorent-sync-account";
constexpr auto kValueFileFormat = "quorent-keyvalue";
constexpr auto kCacheFormat = "quorent-webdav-cache";
constexpr int kFormatVersion = 1;
// The key-value folder's entry beside the zones', under a name no zone can have.
constexpr auto kValuesFolderEntry = "@keyvalue";

QString L(const char* s) { return QString::fromLatin1(s); }

CkError notSignedIn()
{
    return CkError(CkErrorCode::notAuthenticated,
        //: A sync error: the WebDAV server refused the user name or the app password.
        QCoreApplication::translate("CkWebDavBackend", "The server refused the user name or password."));
}

CkError notWebDav()
{
    return CkError(CkErrorCode::serverRejectedRequest,
        //: A sync error: the server answered with something else than WebDAV (a web page, nothing at all).
        QCoreApplication::translate("CkWebDavBackend", "The server's answer is not WebDAV. Check the server address."));
}

CkError noETags()
{
    return CkError(CkErrorCode::serverRejectedRequest,
        //: A sync error: the WebDAV server does not give the version tags (ETags) that sync relies on.
        QCoreApplication::translate("CkWebDavBackend", "The server gives no ETags, which sync needs."));
}

CkError serverFull()
{
    return CkError(CkErrorCode::quotaExceeded,
        //: A sync error: the WebDAV server has no room left for the user's data.
        QCoreApplication::translate("CkWebDavBackend", "The server's storage is full."));
}

CkError unavailable()
{
    return CkError(CkErrorCode::serviceUnavailable,
        //: A sync error: the WebDAV server answered with an error of its own (it is tried again later).
        QCoreApplication::translate("CkWebDavBackend", "The server is unavailable."));
}

CkError rateLimited()
{
    return CkError(CkErrorCode::requestRateLimited,
        //: A sync error: the WebDAV server asked to slow down (it is tried again later).
        QCoreApplication::translate("CkWebDavBackend", "The server is busy."));
}

CkError unreachable()
{
    return CkError(CkErrorCode::networkUnavailable,
        //: A sync error: the WebDAV server cannot be reached (no network, wrong host name, server down).
        QCoreApplication::translate("CkWebDavBackend", "The server cannot be reached."));
}

CkError connectionLost()
{
    return CkError(CkErrorCode::networkFailure,
        //: A sync error: the connection to the WebDAV server broke off or timed out.
        QCoreApplication::translate("CkWebDavBackend", "The connection to the server was lost."));
}

CkError untrusted()
{
    return CkError(CkErrorCode::permissionFailure,
        //: A sync error: the WebDAV server's TLS certificate is not trusted.
        QCoreApplication::translate("CkWebDavBackend", "The server's certificate is not trusted."));
}

CkError forbidden()
{
    return CkError(CkErrorCode::permissionFailure,
        //: A sync error: the WebDAV server does not let this account read or write the chosen folder.
        QCoreApplication::translate("CkWebDavBackend", "The server does not let this account use that folder."));
}

CkError redirected()
{
    return CkError(CkErrorCode::serverRejectedRequest,
        //: A sync error: the WebDAV server sent the request to another address.
        QCoreApplication::translate(
            "CkWebDavBackend", "The server sent the request elsewhere. Check the server address."));
}

CkError refused(int status)
{
    return CkError(CkErrorCode::serverRejectedRequest,
        //: A sync error: the WebDAV server refused a request. %1 is the HTTP status number.
        QCoreApplication::translate("CkWebDavBackend", "The server refused the request (HTTP %1).").arg(status));
}

CkError zoneMissing()
{
    return CkError(CkErrorCode::zoneNotFound,
        //: A sync error: the app's folder on the WebDAV server was removed (it is made again).
        QCoreApplication::translate("CkWebDavBackend", "The app's data on the server was removed."));
}

CkError folderMissing()
{
    return CkError(CkErrorCode::badContainer,
        //: A sync error: the folder in the WebDAV server address does not exist and cannot be made.
        QCoreApplication::translate("CkWebDavBackend", "The folder of the server address does not exist."));
}

CkError changedElsewhere(std::optional<CkRecord> current)
{
    return CkError(CkErrorCode::serverRecordChanged,
        //: A sync error: the item was changed on another computer first.
        QCoreApplication::translate("CkWebDavBackend", "The item was changed on another computer."),
        std::move(current));
}

CkError deletedElsewhere()
{
    return CkError(CkErrorCode::unknownItem,
        //: A sync error: the item was deleted on the server by another computer.
        QCoreApplication::translate("CkWebDavBackend", "The item was deleted on another computer."));
}

CkError badAccountFile()
{
    return CkError(CkErrorCode::badContainer,
        //: A sync error: the account file on the WebDAV server is damaged or of an unknown kind.
        QCoreApplication::translate("CkWebDavBackend", "The server's account file cannot be read."));
}

CkError assetUnreadable()
{
    return CkError(CkErrorCode::assetFileNotFound,
        //: A sync error: a file attached to a task cannot be read for upload.
        QCoreApplication::translate("CkWebDavBackend", "An attached file cannot be read."));
}

CkError badName()
{
    return CkError(CkErrorCode::invalidArguments,
        //: A sync error: an item's name cannot be used as a file name on the server.
        QCoreApplication::translate("CkWebDavBackend", "An item's name cannot be used on the server."));
}

// An error answer of the server, by its status.
CkError statusError(int status)
{
    if (status == 401)
        return notSignedIn();
    if (status == 403)
        return forbidden();
    if (status == 507)
        return serverFull();
    if (status == 429)
        return rateLimited();
    if (status == 423 || status == 408 || status >= 500)
        return unavailable();
    if (status >= 300 && status < 400)
        return redirected();
    return refused(status);
}

// A failure that concerns the whole call, not the one record.
bool concernsEverything(const CkError& error)
{
    switch (error.code()) {
    case CkErrorCode::notAuthenticated:
    case CkErrorCode::networkUnavailable:
    case CkErrorCode::networkFailure:
    case CkErrorCode::serviceUnavailable:
    case CkErrorCode::requestRateLimited:
    case CkErrorCode::permissionFailure:
    case CkErrorCode::quotaExceeded:
        return true;
    default:
        return false;
    }
}

QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Weak and strong forms of one tag name the same version (weak comparison).
QByteArray strongForm(const QByteArray& tag) { return tag.startsWith("W/") ? tag.mid(2) : tag; }

bool sameTag(const QByteArray& a, const QByteArray& b) { return !a.isEmpty() && strongForm(a) == strongForm(b); }

bool isHexDigest(const QString& text)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
    return digest.match(text).hasMatch();
}

// Key text as one file name: letters, digits, "-" and "_" kept, the rest as %XX.
QString encodeKey(const QString& key)
{
    return QString::fromLatin1(key.toUtf8().toPercentEncoding(QByteArray(), QByteArrayLiteral(".~")));
}

// A web page or nothing where a file of ours should be.
bool looksForeign(const CkWebDavBackend::Answer& answer)
{
    return answer.body.trimmed().isEmpty() || answer.contentType.toLower().startsWith("text/html");
}

QString withSlash(QString path) { return path.endsWith(u'/') ? path : path + u'/'; }

QUrl childUrl(const QUrl& collection, const QString& name, bool isCollection = false)
{
    QUrl url = collection;
    url.setPath(
        withSlash(collection.path(QUrl::FullyDecoded)) + name + (isCollection ? QStringLiteral("/") : QString()),
        QUrl::DecodedMode);
    return url;
}

// The entries of a PROPFIND answer directly inside `collection`; nothing when
// the answer is no multistatus naming at least the collection itself.
std::optional<QList<CkWebDavBackend::Listed>> parseMultiStatus(const QByteArray& body, const QUrl& collection)
{
    const QString dav = QStringLiteral("DAV:");
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("multistatus") || xml.namespaceUri() != dav)
        return std::nullopt;
    const QString own = withSlash(collection.path(QUrl::FullyDecoded));
    QList<CkWebDavBackend::Listed> entries;
    int responses = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("response") || xml.namespaceUri() != dav) {
            xml.skipCurrentElement();
            continue;
        }
        ++responses;
        QString href;
        QByteArray etag;
        bool collectionType = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("href")) {
                href = xml.readElementText().trimmed();
            } else if (xml.name() == QLatin1String("propstat")) {
                QByteArray propEtag;
                bool propCollection = false;
                bool ok = false;
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("prop")) {
                        while (xml.readNextStartElement()) {
                            if (xml.name() == QLatin1String("getetag")) {
                                propEtag = xml.readElementText().trimmed().toUtf8();
                            } else if (xml.name() == QLatin1String("resourcetype")) {
                                while (xml.readNextStartElement()) {
                                    if (xml.name() == QLatin1String("collection"))
                                        propCollection = true;
                                    xml.skipCurrentElement();
                                }
                            } else {
                                xml.skipCurrentElement();
                            }
                        }
                    } else if (xml.name() == QLatin1String("status")) {
                        ok = xml.readElementText().contains(QLatin1String(" 200"));
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                if (ok) {
                    if (!propEtag.isEmpty())
                        etag = propEtag;
                    collectionType = collectionType || propCollection;
                }
            } else {
                xml.skipCurrentElement();
            }
        }
        const QString path = QUrl(href).path(QUrl::FullyDecoded);
        if (withSlash(path) == own || !path.startsWith(own))
            continue;
        QString name = path.mid(own.size());
        if (name.endsWith(u'/'))
            name.chop(1);
        if (name.isEmpty() || name.contains(u'/'))
            continue;
        entries.append({ name, etag, collectionType });
    }
    if (xml.hasError() || responses == 0)
        return std::nullopt;
    return entries;
}

// The JSON of a record file as the folder backend writes it, without a tag
// (the server's ETag is the tag).
QByteArray recordBody(const CkRecord& record)
{
    QJsonObject o = record.toJson();
    o.remove(QStringLiteral("changeTag"));
    o.insert(L("format"), L(kRecordFormat));
    o.insert(L("version"), kFormatVersion);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The record in a record file; nothing, with the reason, when it cannot be used.
std::optional<CkRecord> parseRecord(
    const QByteArray& body, const CkRecordZoneID& zone, const QString& name, QString& reason)
{
    if (body.size() > CkWebDavBackend::maximumRecordBytes) {
        reason = QStringLiteral("larger than a record may be");
        return std::nullopt;
    }
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        reason = QStringLiteral("not JSON (truncated or damaged)");
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    if (o.value(L("format")).toString() != L(kRecordFormat)) {
        reason = QStringLiteral("not a record");
        return std::nullopt;
    }
    if (o.value(L("version")).toInt(-1) != kFormatVersion) {
        reason = QStringLiteral("written in another format version");
        return std::nullopt;
    }
    auto record = CkRecord::fromJson(o);
    if (!record) {
        reason = QStringLiteral("a field of an unknown or wrong type");
        return std::nullopt;
    }
    if (record->recordID().recordName != name || record->recordID().zoneID.zoneName != zone.zoneName) {
        reason = QStringLiteral("its name or zone does not match the file");
        return std::nullopt;
    }
    CkRecord mapped(record->recordType(), CkRecordID { name, zone });
    mapped.setCreationDate(record->creationDate());
    mapped.setModificationDate(record->modificationDate());
    const QStringList keys = record->allKeys();
    for (const QString& key : keys) {
        const auto value = *record->value(key);
        // An attached file is named by its digest; anything else (a path on
        // this machine) is never taken from the server.
        if (const auto* asset = std::get_if<CkAsset>(&value); asset && !isHexDigest(asset->filePath)) {
            reason = QStringLiteral("an attached file of an unknown name");
            return std::nullopt;
        }
        mapped.setValue(key, value);
    }
    return mapped;
}

std::optional<std::pair<QString, CkKeyValueEntry>> parseKeyValue(const QByteArray& body, const QString& fileName)
{
    if (body.size() > CkWebDavBackend::maximumRecordBytes)
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    const QString key = o.value(L("key")).toString();
    const QJsonValue modified = o.value(L("modified"));
    if (o.value(L("format")).toString() != L(kValueFileFormat) || o.value(L("version")).toInt(-1) != kFormatVersion
        || key.isEmpty() || encodeKey(key) + QStringLiteral(".json") != fileName || !modified.isDouble())
        return std::nullopt;
    CkKeyValueEntry entry;
    entry.modified = QDateTime::fromMSecsSinceEpoch(qint64(modified.toDouble()), Qt::UTC);
    const QJsonValue value = o.value(L("value"));
    if (!value.isUndefined()) {
        auto decoded = typedvalue::decode(value);
        if (!decoded)
            return std::nullopt;
        entry.value = *decoded;
    }
    return std::pair { key, entry };
}

} // namespace

// --- Set-up ------------------------------------------------------------------------------

CkWebDavBackend::CkWebDavBackend(Options options, QObject* parent)
    : CkBackend(parent)
    , m_options(std::move(options))
    , m_network(new QNetworkAccessManager(this))
{
    if (!m_options.baseUrl.isEmpty())
        m_options.baseUrl.setPath(withSlash(m_options.baseUrl.path(QUrl::FullyDecoded)), QUrl::DecodedMode);
    if (!m_options.userName.isEmpty() || !m_options.password.isEmpty())
        m_authorization = "Basic " + (m_options.userName.toUtf8() + ':' + m_options.password.toUtf8()).toBase64();
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_cacheTimer.setSingleShot(true);
    m_cacheTimer.setInterval(1000);
    connect(&m_cacheTimer, &QTimer::timeout, this, &CkWebDavBackend::writeCache);
    if (m_options.pollIntervalMs > 0) {
        m_pollTimer.setInterval(m_options.pollIntervalMs);
        connect(&m_pollTimer, &QTimer::timeout, this, &CkWebDavBackend::poll);
        m_pollTimer.start();
    }
}

CkWebDavBackend::~CkWebDavBackend()
{
    // Answers that come after this are dropped: nothing may reach a gone backend.
    const auto replies = m_inFlight;
    for (QNetworkReply* reply : replies) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
    if (m_cacheTimer.isActive())
        writeCache();
}

bool CkWebDavBackend::isAllowedUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // Plain http only to this machine, so the password never crosses a network in clear.
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

QUrl CkWebDavBackend::containerUrl() const { return childUrl(m_options.baseUrl, m_options.containerIdentifier, true); }

QUrl CkWebDavBackend::zoneUrl(const CkRecordZoneID& zone) const
{
    return childUrl(childUrl(containerUrl(), QStringLiteral("zones"), true), zone.zoneName, true);
}

QUrl CkWebDavBackend::recordUrl(const CkRecordID& recordID) const
{
    return childUrl(zoneUrl(recordID.zoneID), recordID.recordName + QStringLiteral(".json"));
}

// --- Calls, one after another --------------------------------------------------------------

void CkWebDavBackend::enqueue(Step step)
{
    m_queue.append(std::move(step));
    if (!m_running)
        QMetaObject::invokeMethod(this, &CkWebDavBackend::runNext, Qt::QueuedConnection);
}

void CkWebDavBackend::runNext()
{
    if (m_running || m_queue.isEmpty())
        return;
    m_running = true;
    const Step step = m_queue.takeFirst();
    step([this] {
        m_running = false;
        if (!m_queue.isEmpty())
            QMetaObject::invokeMethod(this, &CkWebDavBackend::runNext, Qt::QueuedConnection);
    });
}

template <typename T>
void CkWebDavBackend::answer(QObject* context, Reply<T> reply, Finished finished, CkResult<T> result)
{
    finished();
    deliver(QPointer<QObject>(context), [reply = std::move(reply), result = std::move(result)] { reply(result); });
}

void CkWebDavBackend::send(const QByteArray& verb, const QUrl& url,
    const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& body, Handler handler)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(m_options.transferTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (!m_authorization.isEmpty())
        request.setRawHeader("Authorization", m_authorization);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // HEAD through its own call: as a custom verb the reply would wait for a body.
    QNetworkReply* reply
        = verb == "HEAD" ? m_network->head(request) : m_network->sendCustomRequest(request, verb, body);
    m_inFlight.insert(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply, verb, handler = std::move(handler)] {
        m_inFlight.remove(reply);
        reply->deleteLater();
        Answer answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.etag = reply->rawHeader("ETag");
        answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        const QNetworkReply::NetworkError error = reply->error();
        // Errors below 200 are the connection's, 300-399 the protocol's; the
        // others stand for an HTTP status, which the answer holds.
        const bool transport = error != QNetworkReply::NoError
            && (int(error) < 200 || (int(error) >= 300 && int(error) < 400) || answer.status == 0);
        if (transport) {
            switch (error) {
            case QNetworkReply::ConnectionRefusedError:
            case QNetworkReply::HostNotFoundError:
            case QNetworkReply::TemporaryNetworkFailureError:
            case QNetworkReply::NetworkSessionFailedError:
            case QNetworkReply::UnknownNetworkError:
                answer.error = unreachable();
                break;
            case QNetworkReply::SslHandshakeFailedError:
                answer.error = untrusted();
                break;
            default:
                answer.error = connectionLost();
                break;
            }
            qCDebug(lcSyncArea).noquote()
                << "[CkWebDavBackend]" << verb << reply->url().path() << "failed:" << int(error);
        } else {
            answer.body = reply->readAll();
            qCDebug(lcSyncArea).noquote() << "[CkWebDavBackend]" << verb << reply->url().path() << answer.status;
        }
        handler(answer);
    });
}

void CkWebDavBackend::propfind(const QUrl& url, std::function<void(CkResult<QList<Listed>>)> done)
{
    static const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                   "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/><d:resourcetype/></d:prop>"
                                   "</d:propfind>";
    send("PROPFIND", url, { { "Depth", "1" }, { "Content-Type", "application/xml; charset=utf-8" } }, body,
        [url, done = std::move(done)](const Answer& a) {
            if (a.error)
                return done(*a.error);
            if (a.status == 404)
                return done(CkError(CkErrorCode::unknownItem));
            if (a.status != 207)
                return done(a.status >= 200 && a.status < 300 ? notWebDav() : statusError(a.status));
            auto listed = parseMultiStatus(a.body, url);
            if (!listed)
                return done(notWebDav());
            done(*listed);
        });
}

void CkWebDavBackend::makeCollections(QList<QUrl> urls, std::function<void(std::optional<CkError>)> done)
{
    if (urls.isEmpty())
        return done(std::nullopt);
    const QUrl url = urls.takeFirst();
    if (url.path() == QLatin1String("/"))
        return makeCollections(urls, std::move(done));
    send("MKCOL", url, {}, {}, [this, url, urls, done = std::move(done)](const Answer& a) {
        if (a.error)
            return done(a.error);
        // 405: it is there already.
        if (a.status == 405 || (a.status >= 200 && a.status < 300))
            return makeCollections(urls, done);
        if (a.status == 401 || a.status == 507 || a.status >= 500)
            return done(statusError(a.status));
        // Servers refuse to make what another machine made a moment ago in
        // several ways (403, 409): there it is all the same.
        send("PROPFIND", url, { { "Depth", "0" } }, {}, [this, urls, status = a.status, done](const Answer& p) {
            if (p.error)
                return done(p.error);
            if (p.status == 207)
                return makeCollections(urls, done);
            done(status == 409 ? folderMissing() : statusError(status));
        });
    });
}

void CkWebDavBackend::forEach(int count, std::function<void(int, Finished)> work, Finished done)
{
    if (count == 0)
        return done();
    struct State {
        int next = 0;
        int running = 0;
        int finished = 0;
    };
    auto state = std::make_shared<State>();
    const int limit = std::max(1, m_options.parallelRequests);
    auto pump = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weakPump = pump;
    *pump = [state, count, limit, work = std::move(work), done = std::move(done), weakPump] {
        const auto self = weakPump.lock();
        while (state->running < limit && state->next < count) {
            const int i = state->next++;
            ++state->running;
            work(i, [state, count, done, self] {
                --state->running;
                if (++state->finished == count)
                    done();
                else
                    (*self)();
            });
        }
    };
    (*pump)();
}

// --- Account -------------------------------------------------------------------------------

void CkWebDavBackend::fetchAccount(QObject* context, Reply<CkAccountInfo> reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, reply = std::move(reply)](Finished finished) {
        if (!isAllowedUrl(m_options.baseUrl) || !CkFolderBackend::isSafeName(m_options.containerIdentifier))
            return answer<CkAccountInfo>(guard, reply, finished, CkAccountInfo { CkAccountStatus::noAccount, {} });
        readAccount(1, [this, guard, reply, finished](CkResult<CkAccountInfo> account) {
            noteAccount(account);
            answer<CkAccountInfo>(guard, reply, finished, account);
        });
    });
}

void CkWebDavBackend::readAccount(
    int attempts, std::function<void(CkResult<CkAccountInfo>)> done, std::function<void()> missing)
{
    send("GET", childUrl(containerUrl(), QStringLiteral("account.json")), {}, {},
        [this, attempts, done = std::move(done), missing = std::move(missing)](const Answer& a) {
            if (a.error)
                return done(*a.error);
            if (a.status == 404)
                return missing ? missing() : createAccount(attempts, done);
            if (a.status != 200)
                return done(statusError(a.status));
            if (looksForeign(a))
                return done(notWebDav());
            static const QRegularExpression valid(QStringLiteral("^_[0-9a-f]{64}$"));
            const QJsonObject o = QJsonDocument::fromJson(a.body).object();
            const QString name = o.value(L("userRecordName")).toString();
            if (a.body.size() <= 4096 && o.value(L("format")).toString() == L(kAccountFormat)
                && o.value(L("version")).toInt() == kFormatVersion && valid.match(name).hasMatch())
                return done(CkAccountInfo { CkAccountStatus::available, name });
            qCWarning(lcSyncArea).noquote() << "[CkWebDavBackend] the account file on the server cannot be read";
            done(badAccountFile());
        });
}

void CkWebDavBackend::createAccount(int attempts, std::function<void(CkResult<CkAccountInfo>)> done)
{
    // A conditional PUT is not atomic on every server (Apache checks, then
    // writes), so two first machines could each write a name of their own.
    // MKCOL is: the machine that makes the claim writes the account, the
    // others wait for it.
    const QUrl claim = childUrl(containerUrl(), QStringLiteral("account.claim"), true);
    makeCollections({ m_options.baseUrl, containerUrl() },
        [this, attempts, claim, done = std::move(done)](std::optional<CkError> error) {
            if (error)
                return done(*error);
            send("MKCOL", claim, {}, {}, [this, attempts, claim, done](const Answer& a) {
                if (a.error)
                    return done(*a.error);
                if (a.status == 401 || a.status == 507 || a.status >= 500)
                    return done(statusError(a.status));
                if (a.status >= 200 && a.status < 300)
                    return writeAccount(attempts, done);
                if (a.status == 405)
                    return awaitAccount(attempts, 0, done);
                // Apache answers 403 to the loser of two MKCOLs at once; other
                // servers may refuse claims altogether, and then it is written.
                send("PROPFIND", claim, { { "Depth", "0" } }, {}, [this, attempts, done](const Answer& p) {
                    if (p.error)
                        return done(*p.error);
                    if (p.status == 207)
                        return awaitAccount(attempts, 0, done);
                    writeAccount(attempts, done);
                });
            });
        });
}

void CkWebDavBackend::awaitAccount(int attempts, int waitedMs, std::function<void(CkResult<CkAccountInfo>)> done)
{
    readAccount(attempts, done, [this, attempts, waitedMs, done] {
        // A claim without an account for this long: its machine went away
        // before writing it. Write it here; If-None-Match still keeps the
        // first account if it comes after all.
        if (waitedMs >= m_options.accountClaimWaitMs)
            return writeAccount(attempts, done);
        const int step = std::clamp(waitedMs, 100, 1000);
        QTimer::singleShot(
            step, this, [this, attempts, waitedMs, step, done] { awaitAccount(attempts, waitedMs + step, done); });
    });
}

void CkWebDavBackend::writeAccount(int attempts, std::function<void(CkResult<CkAccountInfo>)> done)
{
    const QString name = u'_' + randomHex(32);
    const QJsonObject o { { L("format"), L(kAccountFormat) }, { L("version"), kFormatVersion },
        { L("userRecordName"), name } };
    send("PUT", childUrl(containerUrl(), QStringLiteral("account.json")),
        { { "If-None-Match", "*" }, { "Content-Type", "application/json" } }, QJsonDocument(o).toJson(),
        [this, attempts, name, done](const Answer& a) {
            if (a.error)
                return done(*a.error);
            if (a.status >= 200 && a.status < 300)
                return done(CkAccountInfo { CkAccountStatus::available, name });
            // Another machine made it first: that one holds.
            if (a.status == 412 && attempts > 0)
                return readAccount(attempts - 1, done);
            if (a.status == 409)
                return done(folderMissing());
            done(statusError(a.status));
        });
}

void CkWebDavBackend::noteAccount(const CkResult<CkAccountInfo>& account)
{
    // Only answers count: a server out of reach for a while changes no account.
    if (!account.ok())
        return;
    const bool changed = m_lastAccount && *m_lastAccount != account.value();
    m_lastAccount = account.value();
    if (changed) {
        qCDebug(lcSyncArea).noquote() << "[CkWebDavBackend] the server's account changed";
        emit accountChanged();
    }
}

// --- Zones ---------------------------------------------------------------------------------

void CkWebDavBackend::fetchZones(QObject* context, Reply<QList<CkRecordZoneID>> reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, reply = std::move(reply)](Finished finished) {
        propfind(childUrl(containerUrl(), QStringLiteral("zones"), true),
            [this, guard, reply, finished](CkResult<QList<Listed>> listed) {
                if (!listed.ok() && listed.error().code() != CkErrorCode::unknownItem)
                    return answer<QList<CkRecordZoneID>>(guard, reply, finished, listed.error());
                QList<CkRecordZoneID> zones;
                if (listed.ok()) {
                    for (const Listed& entry : listed.value())
                        if (entry.collection && CkFolderBackend::isSafeName(entry.name)
                            && entry.name != L(CkRecordZoneID::defaultZoneName))
                            zones.append(CkRecordZoneID { entry.name });
                }
                std::sort(zones.begin(), zones.end(),
                    [](const CkRecordZoneID& a, const CkRecordZoneID& b) { return a.zoneName < b.zoneName; });
                m_knownZones.clear();
                for (const CkRecordZoneID& zone : std::as_const(zones))
                    m_knownZones.insert(zone.zoneName);
                answer<QList<CkRecordZoneID>>(guard, reply, finished, zones);
            });
    });
}

void CkWebDavBackend::saveZone(QObject* context, const CkRecordZoneID& zone, Done reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, zone, reply = std::move(reply)](Finished finished) {
        auto done = [this, guard, reply, finished](std::optional<CkError> error) {
            finished();
            deliver(guard, [reply, error] { reply(error); });
        };
        if (!CkFolderBackend::isSafeName(zone.zoneName))
            return done(CkError(CkErrorCode::invalidArguments));
        const QUrl zones = childUrl(containerUrl(), QStringLiteral("zones"), true);
        makeCollections({ m_options.baseUrl, containerUrl(), zones, zoneUrl(zone),
                            childUrl(zoneUrl(zone), QStringLiteral("assets"), true) },
            [this, zone, done](std::optional<CkError> error) {
                if (!error)
                    m_knownZones.insert(zone.zoneName);
                done(error);
            });
    });
}

void CkWebDavBackend::deleteZone(QObject* context, const CkRecordZoneID& zone, Done reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, zone, reply = std::move(reply)](Finished finished) {
        auto done = [this, guard, reply, finished](std::optional<CkError> error) {
            finished();
            deliver(guard, [reply, error] { reply(error); });
        };
        if (!CkFolderBackend::isSafeName(zone.zoneName))
            return done(CkError(CkErrorCode::invalidArguments));
        send("DELETE", zoneUrl(zone), {}, {}, [this, zone, done](const Answer& a) {
            if (a.error)
                return done(a.error);
            if (a.status != 404 && (a.status < 200 || a.status >= 300))
                return done(statusError(a.status));
            m_folders.remove(zone.zoneName);
            m_knownZones.remove(zone.zoneName);
            scheduleCacheWrite();
            done(std::nullopt);
        });
    });
}

// --- Reading records -------------------------------------------------------------------------

void CkWebDavBackend::readCurrent(
    const CkRecordID& id, std::function<void(CkResult<std::optional<std::pair<std::optional<CkRecord>, Known>>>)> done)
{
    using Result = std::optional<std::pair<std::optional<CkRecord>, Known>>;
    send("GET", recordUrl(id), {}, {}, [this, id, done = std::move(done)](const Answer& a) {
        if (a.error)
            return done(*a.error);
        if (a.status == 404)
            return done(Result());
        if (a.status != 200)
            return done(statusError(a.status));
        // A web page or nothing in place of a record is the server's fault, not
        // the file's: the whole call fails and the next one reads it again.
        if (looksForeign(a))
            return done(notWebDav());
        if (a.etag.isEmpty())
            return done(noETags());
        Known known { a.etag, {}, sha256Hex(a.body), false };
        QString reason;
        auto record = parseRecord(a.body, id.zoneID, id.recordName, reason);
        if (!record) {
            const QString key = id.recordName + u':' + QString::fromLatin1(known.sha256);
            if (!m_loggedBad.contains(key)) {
                m_loggedBad.insert(key);
                qCWarning(lcSyncArea).noquote()
                    << "[CkWebDavBackend] skipped record file"
                    << id.zoneID.zoneName + u'/' + id.recordName + QStringLiteral(".json") << "-" << reason;
            }
            known.unreadable = true;
            return done(Result(std::pair { std::optional<CkRecord>(), known }));
        }
        record->setRecordChangeTag(QString::fromLatin1(a.etag));
        known.recordType = record->recordType();
        fetchAssets(id.zoneID, *record, [this, id, known, done](CkResult<CkRecord> withAssets) mutable {
            if (withAssets.ok())
                return done(Result(std::pair { std::optional<CkRecord>(withAssets.value()), known }));
            if (withAssets.error().code() != CkErrorCode::assetFileNotFound)
                return done(withAssets.error());
            const QString key = id.recordName + QStringLiteral(":asset:") + QString::fromLatin1(known.sha256);
            if (!m_loggedBad.contains(key)) {
                m_loggedBad.insert(key);
                qCWarning(lcSyncArea).noquote() << "[CkWebDavBackend] skipped record file"
                                                << id.zoneID.zoneName + u'/' + id.recordName + QStringLiteral(".json")
                                                << "- its attached file is missing";
            }
            known.unreadable = true;
            done(Result(std::pair { std::optional<CkRecord>(), known }));
        });
    });
}

QString CkWebDavBackend::assetCachePath(const QString& digest) const
{
    return cacheFilePath().chopped(5) + QStringLiteral("-assets/") + digest;
}

void CkWebDavBackend::fetchAssets(
    const CkRecordZoneID& zone, CkRecord record, std::function<void(CkResult<CkRecord>)> done)
{
    QString key;
    const QStringList keys = record.allKeys();
    for (const QString& k : keys) {
        const auto asset = record.asset(k);
        if (asset && !QDir::isAbsolutePath(asset->filePath)) {
            key = k;
            break;
        }
    }
    if (key.isEmpty())
        return done(record);
    const QString digest = record.asset(key)->filePath;
    if (!isHexDigest(digest) || m_options.cacheDirectory.isEmpty())
        return done(assetUnreadable());
    const QString local = assetCachePath(digest);
    if (QFileInfo(local).isFile()) {
        record.setAsset(key, CkAsset { local });
        return fetchAssets(zone, record, std::move(done));
    }
    send("GET", childUrl(childUrl(zoneUrl(zone), QStringLiteral("assets"), true), digest), {}, {},
        [this, zone, record, key, digest, local, done = std::move(done)](const Answer& a) mutable {
            if (a.error)
                return done(*a.error);
            if (a.status == 404 || (a.status == 200 && sha256Hex(a.body) != digest.toLatin1()))
                return done(assetUnreadable());
            if (a.status != 200)
                return done(statusError(a.status));
            QDir().mkpath(QFileInfo(local).path());
            QFile::setPermissions(
                QFileInfo(local).path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSaveFile file(local);
            if (!file.open(QIODevice::WriteOnly) || file.write(a.body) != a.body.size() || !file.commit()) {
                qCWarning(lcSyncArea).noquote()
                    << "[CkWebDavBackend] cannot keep a downloaded attachment in" << QFileInfo(local).path();
                return done(assetUnreadable());
            }
            QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            record.setAsset(key, CkAsset { local });
            fetchAssets(zone, record, done);
        });
}

// --- Fetching changes --------------------------------------------------------------------------

void CkWebDavBackend::fetchZoneChanges(
    QObject* context, const CkRecordZoneID& zone, const QByteArray& since, Reply<CkZoneChanges> reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, zone, since, reply = std::move(reply)](Finished finished) {
        if (!CkFolderBackend::isSafeName(zone.zoneName))
            return answer<CkZoneChanges>(guard, reply, finished, zoneMissing());
        loadCache();
        propfind(zoneUrl(zone), [this, guard, zone, since, reply, finished](CkResult<QList<Listed>> listed) {
            if (!listed.ok())
                return answer<CkZoneChanges>(guard, reply, finished,
                    listed.error().code() == CkErrorCode::unknownItem ? zoneMissing() : listed.error());
            QList<Listed> files;
            for (const Listed& entry : listed.value()) {
                if (entry.collection || !entry.name.endsWith(QLatin1String(".json"))
                    || !CkFolderBackend::isSafeName(entry.name.chopped(5)))
                    continue;
                if (entry.etag.isEmpty())
                    return answer<CkZoneChanges>(guard, reply, finished, noETags());
                files.append(entry);
            }
            const Folder& folder = m_folders[zone.zoneName];
            const bool known = !since.isEmpty() && folder.token == since;
            auto next = std::make_shared<QHash<QString, Known>>();
            auto toRead = std::make_shared<QList<Listed>>();
            for (const Listed& file : std::as_const(files)) {
                const QString name = file.name.chopped(5);
                const auto was = folder.entries.constFind(name);
                if (known && was != folder.entries.cend() && sameTag(was->etag, file.etag)) {
                    next->insert(name, *was);
                    continue;
                }
                toRead->append(file);
            }
            using Read = std::optional<std::pair<std::optional<CkRecord>, Known>>;
            auto reads = std::make_shared<QList<Read>>(toRead->size());
            auto failure = std::make_shared<std::optional<CkError>>();
            forEach(
                int(toRead->size()),
                [this, zone, toRead, reads, failure](int i, Finished done) {
                    if (*failure)
                        return done();
                    readCurrent(CkRecordID { toRead->at(i).name.chopped(5), zone },
                        [reads, failure, i, done](CkResult<Read> read) {
                            if (!read.ok()) {
                                if (!*failure)
                                    *failure = read.error();
                            } else {
                                (*reads)[i] = read.value();
                            }
                            done();
                        });
                },
                [this, guard, zone, since, known, reply, finished, next, toRead, reads, failure] {
                    // Nothing is told and nothing remembered unless every read came through.
                    if (*failure)
                        return answer<CkZoneChanges>(guard, reply, finished, **failure);
                    Folder& folder = m_folders[zone.zoneName];
                    CkZoneChanges changes;
                    for (qsizetype i = 0; i < toRead->size(); ++i) {
                        const Read& read = reads->at(i);
                        if (!read)
                            continue; // gone since the listing
                        const QString name = toRead->at(i).name.chopped(5);
                        const auto was = folder.entries.constFind(name);
                        const bool hadIt = known && was != folder.entries.cend();
                        Known entry = read->second;
                        if (!read->first) {
                            // Kept as it was: a damaged file deletes nothing here.
                            if (hadIt)
                                entry.recordType = was->recordType;
                            next->insert(name, entry);
                            continue;
                        }
                        next->insert(name, entry);
                        changes.modifications.append(*read->first);
                    }
                    if (known) {
                        for (auto was = folder.entries.cbegin(); was != folder.entries.cend(); ++was)
                            if (!next->contains(was.key()) && !was->recordType.isEmpty())
                                changes.deletions.append({ CkRecordID { was.key(), zone }, was->recordType });
                    }
                    if (!known || !changes.modifications.isEmpty() || !changes.deletions.isEmpty())
                        folder.token = randomHex(16).toLatin1();
                    folder.entries = *next;
                    m_knownZones.insert(zone.zoneName);
                    scheduleCacheWrite();
                    changes.changeToken = folder.token;
                    answer<CkZoneChanges>(guard, reply, finished, changes);
                });
        });
    });
}

void CkWebDavBackend::queryRecords(QObject* context, const CkRecordZoneID& zone, const QString& recordType,
    const QByteArray& cursor, Reply<CkQueryResult> reply)
{
    Q_UNUSED(cursor) // one page holds everything
    QPointer<QObject> guard(context);
    enqueue([this, guard, zone, recordType, reply = std::move(reply)](Finished finished) {
        if (!CkFolderBackend::isSafeName(zone.zoneName))
            return answer<CkQueryResult>(guard, reply, finished, CkQueryResult {});
        propfind(zoneUrl(zone), [this, guard, zone, recordType, reply, finished](CkResult<QList<Listed>> listed) {
            if (!listed.ok())
                return answer<CkQueryResult>(guard, reply, finished,
                    listed.error().code() == CkErrorCode::unknownItem ? CkResult<CkQueryResult>(CkQueryResult {})
                                                                      : CkResult<CkQueryResult>(listed.error()));
            auto names = std::make_shared<QStringList>();
            for (const Listed& entry : listed.value())
                if (!entry.collection && entry.name.endsWith(QLatin1String(".json"))
                    && CkFolderBackend::isSafeName(entry.name.chopped(5)))
                    names->append(entry.name.chopped(5));
            names->sort();
            auto found = std::make_shared<QList<std::optional<CkRecord>>>(names->size());
            auto failure = std::make_shared<std::optional<CkError>>();
            forEach(
                int(names->size()),
                [this, zone, names, found, failure](int i, Finished done) {
                    if (*failure)
                        return done();
                    readCurrent(CkRecordID { names->at(i), zone },
                        [found, failure, i, done](
                            CkResult<std::optional<std::pair<std::optional<CkRecord>, Known>>> read) {
                            if (!read.ok())
                                *failure = read.error();
                            else if (read.value())
                                (*found)[i] = read.value()->first;
                            done();
                        });
                },
                [guard, recordType, reply, finished, found, failure, this] {
                    if (*failure)
                        return answer<CkQueryResult>(guard, reply, finished, **failure);
                    CkQueryResult page;
                    for (const auto& record : std::as_const(*found))
                        if (record && record->recordType() == recordType)
                            page.records.append(*record);
                    answer<CkQueryResult>(guard, reply, finished, page);
                });
        });
    });
}

// --- Saving and deleting -----------------------------------------------------------------------

void CkWebDavBackend::uploadAssets(const CkRecord& record, std::function<void(CkResult<CkRecord>)> done)
{
    QString key;
    const QStringList keys = record.allKeys();
    for (const QString& k : keys) {
        const auto asset = record.asset(k);
        if (asset && QDir::isAbsolutePath(asset->filePath)) {
            key = k;
            break;
        }
    }
    if (key.isEmpty())
        return done(record);
    QFile source(record.asset(key)->filePath);
    if (!source.open(QIODevice::ReadOnly))
        return done(assetUnreadable());
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return done(assetUnreadable());
    const QString digest = QString::fromLatin1(sha256Hex(bytes));
    const QUrl url = childUrl(childUrl(zoneUrl(record.recordID().zoneID), QStringLiteral("assets"), true), digest);
    CkRecord stored = record;
    stored.setAsset(key, CkAsset { digest });
    // Named by content: one that is there already is the same file.
    send("HEAD", url, {}, {}, [this, url, bytes, stored, done = std::move(done)](const Answer& head) {
        if (head.error)
            return done(*head.error);
        if (head.status == 200)
            return uploadAssets(stored, done);
        if (head.status != 404)
            return done(head.status == 409 ? zoneMissing() : statusError(head.status));
        send("PUT", url, { { "If-None-Match", "*" }, { "Content-Type", "application/octet-stream" } }, bytes,
            [this, stored, done](const Answer& a) {
                if (a.error)
                    return done(*a.error);
                if ((a.status >= 200 && a.status < 300) || a.status == 412)
                    return uploadAssets(stored, done);
                done(a.status == 409 || a.status == 404 ? zoneMissing() : statusError(a.status));
            });
    });
}

void CkWebDavBackend::saveRecord(const CkRecord& record, std::function<void(std::optional<CkError>, CkRecord)> done)
{
    if (!CkFolderBackend::isSafeName(record.recordID().recordName)
        || !CkFolderBackend::isSafeName(record.recordID().zoneID.zoneName) || record.recordType().isEmpty())
        return done(badName(), record);
    uploadAssets(record, [this, record, done = std::move(done)](CkResult<CkRecord> stored) {
        if (!stored.ok())
            return done(stored.error(), record);
        CkRecord written = stored.value();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        written.setRecordChangeTag({});
        if (!written.creationDate().isValid())
            written.setCreationDate(now);
        written.setModificationDate(now);
        putRecord(record, written, recordBody(written), record.recordChangeTag().toLatin1(), 1, done);
    });
}

void CkWebDavBackend::putRecord(const CkRecord& record, const CkRecord& written, const QByteArray& body,
    const QByteArray& tag, int retries, std::function<void(std::optional<CkError>, CkRecord)> done)
{
    const CkRecordID id = record.recordID();
    const QByteArray hash = sha256Hex(body);
    // Saved: remember the version and answer the record with its new tag.
    auto succeed = [this, record, written, id, hash, done](const QByteArray& etag) {
        m_folders[id.zoneID.zoneName].entries.insert(id.recordName, Known { etag, record.recordType(), hash, false });
        scheduleCacheWrite();
        CkRecord saved = record;
        saved.setRecordChangeTag(QString::fromLatin1(etag));
        saved.setCreationDate(written.creationDate());
        saved.setModificationDate(written.modificationDate());
        done(std::nullopt, saved);
    };
    QList<std::pair<QByteArray, QByteArray>> headers { { "Content-Type", "application/json" } };
    headers.append(tag.isEmpty() ? std::pair { QByteArray("If-None-Match"), QByteArray("*") }
                                 : std::pair { QByteArray("If-Match"), tag });
    send("PUT", recordUrl(id), headers, body,
        [this, record, written, body, tag, retries, id, hash, succeed, done](const Answer& a) {
            if (a.error)
                return done(a.error, record);
            if (a.status >= 200 && a.status < 300) {
                if (!a.etag.isEmpty())
                    return succeed(a.etag);
                // Many servers send no tag with a PUT: ask for it.
                return send("HEAD", recordUrl(id), {}, {}, [succeed, record, done](const Answer& head) {
                    if (head.error)
                        return done(head.error, record);
                    if (head.status != 200 || head.etag.isEmpty())
                        return done(head.status == 200 ? noETags() : statusError(head.status), record);
                    succeed(head.etag);
                });
            }
            if (a.status == 409 || (a.status == 404 && !tag.isEmpty()))
                return done(zoneMissing(), record);
            if (a.status != 412)
                return done(statusError(a.status), record);
            readCurrent(id,
                [this, record, written, body, tag, retries, id, hash, succeed, done](
                    CkResult<std::optional<std::pair<std::optional<CkRecord>, Known>>> current) {
                    if (!current.ok())
                        return done(current.error(), record);
                    if (!current.value()) {
                        if (tag.isEmpty() && retries > 0)
                            return putRecord(record, written, body, {}, retries - 1, done);
                        return done(deletedElsewhere(), record);
                    }
                    const auto& [server, now] = *current.value();
                    // Our own content is there already: an earlier answer got lost on the way.
                    if (now.sha256 == hash)
                        return succeed(now.etag);
                    // The server still holds the version this change was based on,
                    // under another tag: not a conflict; once more with the fresh tag.
                    const Known base = m_folders.value(id.zoneID.zoneName).entries.value(id.recordName);
                    if (retries > 0 && sameTag(base.etag, tag) && !base.sha256.isEmpty() && base.sha256 == now.sha256) {
                        qCDebug(lcSyncArea).noquote()
                            << "[CkWebDavBackend] retrying" << id.recordName << "with the server's fresh tag";
                        return afterSettle(now.etag, recordUrl(id),
                            [this, record, written, body, retries, done](const QByteArray& fresh) {
                                putRecord(record, written, body, fresh, retries - 1, done);
                            });
                    }
                    if (server) {
                        m_folders[id.zoneID.zoneName].entries.insert(id.recordName, now);
                        scheduleCacheWrite();
                    }
                    done(changedElsewhere(server), record);
                });
        });
}

void CkWebDavBackend::afterSettle(const QByteArray& tag, const QUrl& url, std::function<void(QByteArray)> done)
{
    if (!tag.startsWith("W/"))
        return done(tag);
    // A weak tag never matches If-Match; the server makes it strong once the write is old enough.
    QTimer::singleShot(m_options.weakTagSettleMs, this, [this, tag, url, done = std::move(done)] {
        send("HEAD", url, {}, {}, [tag, done](const Answer& head) {
            if (!head.error && head.status == 200 && !head.etag.isEmpty() && !head.etag.startsWith("W/"))
                return done(head.etag);
            done(strongForm(tag));
        });
    });
}

void CkWebDavBackend::deleteRecord(
    const CkRecordID& id, const QByteArray& tag, int retries, std::function<void(std::optional<CkError>)> done)
{
    if (!CkFolderBackend::isSafeName(id.recordName) || !CkFolderBackend::isSafeName(id.zoneID.zoneName))
        return done(badName());
    auto forget = [this, id] {
        m_folders[id.zoneID.zoneName].entries.remove(id.recordName);
        scheduleCacheWrite();
    };
    QList<std::pair<QByteArray, QByteArray>> headers;
    if (!tag.isEmpty())
        headers.append({ "If-Match", tag });
    send("DELETE", recordUrl(id), headers, {}, [this, id, tag, retries, forget, done](const Answer& a) {
        if (a.error)
            return done(a.error);
        // Deleting a record that is not there succeeds.
        if ((a.status >= 200 && a.status < 300) || a.status == 404) {
            forget();
            return done(std::nullopt);
        }
        if (a.status == 409)
            return done(zoneMissing());
        if (a.status != 412)
            return done(statusError(a.status));
        readCurrent(id,
            [this, id, tag, retries, forget, done](
                CkResult<std::optional<std::pair<std::optional<CkRecord>, Known>>> current) {
                if (!current.ok())
                    return done(current.error());
                if (!current.value()) {
                    forget();
                    return done(std::nullopt);
                }
                const auto& [server, now] = *current.value();
                const Known base = m_folders.value(id.zoneID.zoneName).entries.value(id.recordName);
                if (retries > 0 && sameTag(base.etag, tag) && !base.sha256.isEmpty() && base.sha256 == now.sha256)
                    return afterSettle(now.etag, recordUrl(id), [this, id, retries, done](const QByteArray& fresh) {
                        deleteRecord(id, fresh, retries - 1, done);
                    });
                // Changed by another machine since this one saw it: that version stays.
                if (server) {
                    m_folders[id.zoneID.zoneName].entries.insert(id.recordName, now);
                    scheduleCacheWrite();
                }
                done(changedElsewhere(server));
            });
    });
}

void CkWebDavBackend::modifyRecords(QObject* context, const QList<CkRecord>& recordsToSave,
    const QList<CkRecordID>& recordIDsToDelete, Reply<CkModifyResult> reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, recordsToSave, recordIDsToDelete, reply = std::move(reply)](Finished finished) {
        loadCache();
        struct Outcome {
            std::optional<CkError> error;
            CkRecord record;
        };
        auto saves = std::make_shared<QList<Outcome>>(recordsToSave.size());
        auto deletes = std::make_shared<QList<std::optional<CkError>>>(recordIDsToDelete.size());
        // The server out of reach, or the account refused: the whole call fails.
        auto overall = std::make_shared<std::optional<CkError>>();
        auto note = [overall](const std::optional<CkError>& error) {
            if (error && concernsEverything(*error) && !*overall)
                *overall = error;
        };
        forEach(
            int(recordsToSave.size()),
            [this, recordsToSave, saves, overall, note](int i, Finished done) {
                if (*overall) {
                    (*saves)[i] = Outcome { *overall, recordsToSave.at(i) };
                    return done();
                }
                saveRecord(recordsToSave.at(i), [saves, note, i, done](std::optional<CkError> error, CkRecord record) {
                    note(error);
                    (*saves)[i] = Outcome { error, record };
                    done();
                });
            },
            [this, guard, recordsToSave, recordIDsToDelete, reply, finished, saves, deletes, overall, note] {
                forEach(
                    int(recordIDsToDelete.size()),
                    [this, recordIDsToDelete, deletes, overall, note](int i, Finished done) {
                        if (*overall) {
                            (*deletes)[i] = *overall;
                            return done();
                        }
                        const CkRecordID id = recordIDsToDelete.at(i);
                        const QByteArray tag = m_folders.value(id.zoneID.zoneName).entries.value(id.recordName).etag;
                        deleteRecord(id, tag, 1, [deletes, note, i, done](std::optional<CkError> error) {
                            note(error);
                            (*deletes)[i] = error;
                            done();
                        });
                    },
                    [this, guard, recordsToSave, recordIDsToDelete, reply, finished, saves, deletes, overall] {
                        if (*overall)
                            return answer<CkModifyResult>(guard, reply, finished, **overall);
                        CkModifyResult result;
                        for (qsizetype i = 0; i < saves->size(); ++i) {
                            const Outcome& outcome = saves->at(i);
                            if (outcome.error)
                                result.failedSaves.append({ recordsToSave.at(i), *outcome.error });
                            else
                                result.savedRecords.append(outcome.record);
                        }
                        for (qsizetype i = 0; i < deletes->size(); ++i) {
                            if (deletes->at(i))
                                result.failedDeletes.append({ recordIDsToDelete.at(i), *deletes->at(i) });
                            else
                                result.deletedRecordIDs.append(recordIDsToDelete.at(i));
                        }
                        answer<CkModifyResult>(guard, reply, finished, result);
                    });
            });
    });
}

// --- Key-value store ---------------------------------------------------------------------------

void CkWebDavBackend::fetchKeyValueChanges(QObject* context, const QByteArray& since, Reply<CkKeyValueChanges> reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, since, reply = std::move(reply)](Finished finished) {
        loadCache();
        const QUrl folderUrl = childUrl(containerUrl(), QStringLiteral("keyvalue"), true);
        propfind(folderUrl, [this, guard, since, reply, finished, folderUrl](CkResult<QList<Listed>> listed) {
            if (!listed.ok() && listed.error().code() != CkErrorCode::unknownItem)
                return answer<CkKeyValueChanges>(guard, reply, finished, listed.error());
            QList<Listed> files;
            if (listed.ok()) {
                for (const Listed& entry : listed.value()) {
                    if (entry.collection || !entry.name.endsWith(QLatin1String(".json")))
                        continue;
                    if (entry.etag.isEmpty())
                        return answer<CkKeyValueChanges>(guard, reply, finished, noETags());
                    files.append(entry);
                }
            }
            const Folder& folder = m_folders[L(kValuesFolderEntry)];
            const bool known = !since.isEmpty() && folder.token == since;
            auto next = std::make_shared<QHash<QString, Known>>();
            auto toRead = std::make_shared<QList<Listed>>();
            for (const Listed& file : std::as_const(files)) {
                const auto was = folder.entries.constFind(file.name);
                if (known && was != folder.entries.cend() && sameTag(was->etag, file.etag))
                    next->insert(file.name, *was);
                else
                    toRead->append(file);
            }
            auto bodies = std::make_shared<QList<std::optional<Answer>>>(toRead->size());
            auto failure = std::make_shared<std::optional<CkError>>();
            forEach(
                int(toRead->size()),
                [this, folderUrl, toRead, bodies, failure](int i, Finished done) {
                    if (*failure)
                        return done();
                    send("GET", childUrl(folderUrl, toRead->at(i).name), {}, {},
                        [bodies, failure, i, done](const Answer& a) {
                            if (a.error)
                                *failure = a.error;
                            else if (a.status == 200 && looksForeign(a))
                                *failure = notWebDav();
                            else if (a.status == 200)
                                (*bodies)[i] = a;
                            else if (a.status != 404)
                                *failure = statusError(a.status);
                            done();
                        });
                },
                [this, guard, reply, finished, known, next, toRead, bodies, failure] {
                    if (*failure)
                        return answer<CkKeyValueChanges>(guard, reply, finished, **failure);
                    Folder& folder = m_folders[L(kValuesFolderEntry)];
                    CkKeyValueChanges changes;
                    for (qsizetype i = 0; i < toRead->size(); ++i) {
                        const auto& a = bodies->at(i);
                        if (!a)
                            continue;
                        const QString fileName = toRead->at(i).name;
                        Known entry { a->etag.isEmpty() ? toRead->at(i).etag : a->etag, {}, sha256Hex(a->body), false };
                        const auto was = folder.entries.constFind(fileName);
                        const bool same = known && was != folder.entries.cend() && was->sha256 == entry.sha256;
                        const auto parsed = parseKeyValue(a->body, fileName);
                        entry.unreadable = !parsed;
                        next->insert(fileName, entry);
                        if (!parsed) {
                            if (!m_loggedBad.contains(fileName + u':' + QString::fromLatin1(entry.sha256))) {
                                m_loggedBad.insert(fileName + u':' + QString::fromLatin1(entry.sha256));
                                qCWarning(lcSyncArea).noquote()
                                    << "[CkWebDavBackend] skipped key-value file" << fileName;
                            }
                            continue;
                        }
                        if (!same)
                            changes.entries.insert(parsed->first, parsed->second);
                    }
                    if (!known || !changes.entries.isEmpty())
                        folder.token = randomHex(16).toLatin1();
                    folder.entries = *next;
                    scheduleCacheWrite();
                    changes.changeToken = folder.token;
                    answer<CkKeyValueChanges>(guard, reply, finished, changes);
                });
        });
    });
}

void CkWebDavBackend::saveKeyValues(
    QObject* context, const QHash<QString, CkKeyValueEntry>& entries, Reply<QHash<QString, CkKeyValueEntry>> reply)
{
    QPointer<QObject> guard(context);
    using Newer = QHash<QString, CkKeyValueEntry>;
    enqueue([this, guard, entries, reply = std::move(reply)](Finished finished) {
        loadCache();
        const QUrl folderUrl = childUrl(containerUrl(), QStringLiteral("keyvalue"), true);
        makeCollections({ m_options.baseUrl, containerUrl(), folderUrl },
            [this, guard, entries, reply, finished, folderUrl](std::optional<CkError> error) {
                if (error)
                    return answer<Newer>(guard, reply, finished, *error);
                auto keys = std::make_shared<QStringList>(entries.keys());
                auto newer = std::make_shared<Newer>();
                auto failure = std::make_shared<std::optional<CkError>>();
                forEach(
                    int(keys->size()),
                    [this, entries, keys, newer, failure, folderUrl](int i, Finished done) {
                        const QString key = keys->at(i);
                        const CkKeyValueEntry entry = entries.value(key);
                        const QString fileName = encodeKey(key) + QStringLiteral(".json");
                        if (*failure || fileName.size() > 240
                            || (entry.value.isValid() && !typedvalue::isStorable(entry.value)))
                            return done();
                        const QUrl url = childUrl(folderUrl, fileName);
                        send("GET", url, {}, {},
                            [this, key, entry, fileName, url, newer, failure, done](const Answer& a) {
                                if (a.error) {
                                    *failure = a.error;
                                    return done();
                                }
                                if (a.status == 200) {
                                    const auto stored = parseKeyValue(a.body, fileName);
                                    if (stored && stored->second.modified > entry.modified) {
                                        newer->insert(key, stored->second);
                                        return done();
                                    }
                                } else if (a.status != 404) {
                                    *failure = statusError(a.status);
                                    return done();
                                }
                                QJsonObject o { { L("format"), L(kValueFileFormat) }, { L("version"), kFormatVersion },
                                    { L("key"), key }, { L("modified"), double(entry.modified.toMSecsSinceEpoch()) } };
                                if (entry.value.isValid())
                                    o.insert(L("value"), typedvalue::encode(entry.value));
                                const QByteArray body = QJsonDocument(o).toJson(QJsonDocument::Compact);
                                send("PUT", url, { { "Content-Type", "application/json" } }, body,
                                    [this, fileName, body, failure, done](const Answer& put) {
                                        if (put.error)
                                            *failure = put.error;
                                        else if (put.status < 200 || put.status >= 300)
                                            *failure = statusError(put.status);
                                        else
                                            // Our own write: the next fetch sees the same content and tells nothing.
                                            m_folders[L(kValuesFolderEntry)].entries.insert(
                                                fileName, Known { put.etag, {}, sha256Hex(body), false });
                                        done();
                                    });
                            });
                    },
                    [this, guard, reply, finished, newer, failure] {
                        scheduleCacheWrite();
                        if (*failure)
                            return answer<Newer>(guard, reply, finished, **failure);
                        answer<Newer>(guard, reply, finished, *newer);
                    });
            });
    });
}

// --- What this machine knows of the server -----------------------------------------------------

QString CkWebDavBackend::cacheFilePath() const
{
    if (m_options.cacheDirectory.isEmpty())
        return {};
    // One file per server folder and account, so that two never mix.
    const QByteArray id = QCryptographicHash::hash(
        (m_options.baseUrl.toString() + u'\n' + m_options.userName + u'\n' + m_options.containerIdentifier).toUtf8(),
        QCryptographicHash::Sha256);
    return QDir(m_options.cacheDirectory)
        .filePath(QStringLiteral("webdav-%1.json").arg(QString::fromLatin1(id.toHex().left(24))));
}

void CkWebDavBackend::loadCache()
{
    if (std::exchange(m_cacheLoaded, true))
        return;
    const QString path = cacheFilePath();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (root.value(L("format")).toString() != L(kCacheFormat) || root.value(L("version")).toInt() != kFormatVersion)
        return; // unknown or damaged: everything counts as new at the next fetch
    const QJsonObject folders = root.value(L("folders")).toObject();
    for (auto f = folders.begin(); f != folders.end(); ++f) {
        const QJsonObject o = f.value().toObject();
        Folder folder;
        folder.token = o.value(L("token")).toString().toLatin1();
        const QJsonObject entries = o.value(L("entries")).toObject();
        for (auto e = entries.begin(); e != entries.end(); ++e) {
            const QJsonObject k = e.value().toObject();
            folder.entries.insert(e.key(),
                Known { k.value(L("etag")).toString().toLatin1(), k.value(L("type")).toString(),
                    k.value(L("sha256")).toString().toLatin1(), k.value(L("unreadable")).toBool() });
        }
        m_folders.insert(f.key(), folder);
    }
}

void CkWebDavBackend::scheduleCacheWrite()
{
    if (!m_cacheTimer.isActive())
        m_cacheTimer.start();
}

void CkWebDavBackend::writeCache()
{
    m_cacheTimer.stop();
    const QString path = cacheFilePath();
    if (path.isEmpty())
        return;
    QJsonObject folders;
    for (auto f = m_folders.cbegin(); f != m_folders.cend(); ++f) {
        QJsonObject entries;
        for (auto e = f->entries.cbegin(); e != f->entries.cend(); ++e)
            entries.insert(e.key(),
                QJsonObject { { L("etag"), QString::fromLatin1(e->etag) }, { L("type"), e->recordType },
                    { L("sha256"), QString::fromLatin1(e->sha256) }, { L("unreadable"), e->unreadable } });
        folders.insert(
            f.key(), QJsonObject { { L("token"), QString::fromLatin1(f->token) }, { L("entries"), entries } });
    }
    const QJsonObject root { { L("format"), L(kCacheFormat) }, { L("version"), kFormatVersion },
        { L("folders"), folders } };
    QDir().mkpath(m_options.cacheDirectory);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcSyncArea).noquote() << "[CkWebDavBackend] cannot keep what it knows of the server in"
                                        << m_options.cacheDirectory;
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    if (file.write(bytes) != bytes.size() || !file.commit())
        qCWarning(lcSyncArea).noquote() << "[CkWebDavBackend] cannot keep what it knows of the server in"
                                        << m_options.cacheDirectory;
}

void CkWebDavBackend::poll()
{
    // WebDAV tells nobody of changes: look at the account and the zones now and then.
    fetchAccount(this, [](const CkResult<CkAccountInfo>&) {});
    for (const QString& zone : std::as_const(m_knownZones))
        emit zoneChanged(CkRecordZoneID { zone });
    emit keyValuesChanged();
}
