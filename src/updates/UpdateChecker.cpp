#include "updates/UpdateChecker.h"

#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"
#include "updates/Ed25519.h"
#include "updates/InstallerDownload.h"
#include "updates/NetworkErrorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>
#include <QUrlQuery>
#include <algorithm>
#include <gnu/libc-version.h>

namespace {

UpdateChecker* g_sharedUpdateChecker = nullptr;
constexpr qsizetype kMaxFileNameLength = 255;

// Plain http only to this machine; everything else must be https.
bool isAllowedServiceUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

// The service's reply, read with every listed key required.
struct LatestReply {
    bool updateAvailable = false;
    UpdateChecker::ReleaseRecord record;
    std::optional<QString> signature;
};

QString missingField(const QString& key)
{
    //: Update check error. Placeholder is the name of a field of the server's answer.
    return QCoreApplication::translate("UpdateChecker", "The update server's reply is missing \"%1\".").arg(key);
}

QString invalidField(const QString& key)
{
    //: Update check error. Placeholder is the name of a field of the server's answer.
    return QCoreApplication::translate("UpdateChecker", "The update server's reply has an invalid \"%1\".").arg(key);
}

// Each reader returns why the field cannot be read, or nothing.
QString readField(const QJsonObject& o, const QString& key, QString& out)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return missingField(key);
    return json::readString(v, out) ? QString() : invalidField(key);
}

QString readField(const QJsonObject& o, const QString& key, bool& out)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return missingField(key);
    return json::readBool(v, out) ? QString() : invalidField(key);
}

// Fills `out`, or returns why the reply cannot be read.
QString decodeReply(const QByteArray& body, LatestReply& out)
{
    QJsonParseError parseError {};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        //: Update check error when the server's answer is not the expected JSON
        return QCoreApplication::translate("UpdateChecker", "The update server's reply could not be read.");
    }
    const QJsonObject root = doc.object();
    bool success = false;
    QString error;
    if (!(error = readField(root, QStringLiteral("success"), success)).isEmpty()
        || !(error = readField(root, QStringLiteral("updateAvailable"), out.updateAvailable)).isEmpty())
        return error;
    const QJsonValue latestValue = root.value(QLatin1String("latest"));
    if (latestValue.isUndefined())
        return missingField(QStringLiteral("latest"));
    if (!latestValue.isObject())
        return invalidField(QStringLiteral("latest"));
    const QJsonObject latest = latestValue.toObject();
    UpdateChecker::ReleaseRecord& record = out.record;
    if (!(error = readField(latest, QStringLiteral("version"), record.version)).isEmpty()
        || !(error = readField(latest, QStringLiteral("minimumOSVersion"), record.minimumOSVersion)).isEmpty()
        || !(error = readField(latest, QStringLiteral("downloadUrl"), record.downloadUrl)).isEmpty()
        || !(error = readField(latest, QStringLiteral("sha256Checksum"), record.sha256Checksum)).isEmpty()
        || !(error = readField(latest, QStringLiteral("releaseNotes"), record.releaseNotes)).isEmpty()
        || !(error = readField(latest, QStringLiteral("critical"), record.critical)).isEmpty()
        || !(error = readField(latest, QStringLiteral("publishedAt"), record.publishedAt)).isEmpty())
        return error;
    // A record without a signature is not malformed but unverifiable: it is
    // refused as such once an offer depends on it.
    QString signature;
    if (json::readString(latest.value(QLatin1String("signature")), signature))
        out.signature = signature;
    return {};
}

bool verifyRecord(const LatestReply& reply, const QString& publicKeyText)
{
    const auto publicKey
        = QByteArray::fromBase64Encoding(publicKeyText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!publicKey || !reply.signature)
        return false;
    const auto signature
        = QByteArray::fromBase64Encoding(reply.signature->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!signature)
        return false;
    return ed25519::verify(*publicKey, *signature, UpdateChecker::signedText(reply.record));
}

// The parts of a version such as "1.4.2", or nothing when it is not one.
std::optional<QList<quint64>> numericVersion(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QList<quint64> parts;
    for (const QString& part : text.split(QLatin1Char('.'))) {
        if (part.isEmpty() || part.size() > 18)
            return std::nullopt;
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        parts.append(part.toULongLong());
    }
    return parts;
}

void appendField(QByteArray& out, const char* key, const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    out += key;
    out += ':';
    out += QByteArray::number(bytes.size());
    out += ':';
    out += bytes;
    out += '\n';
}

// A decimal integer with an optional sign, else 0.
qint64 versionPart(const QString& part)
{
    bool ok = false;
    const qint64 n = part.toLongLong(&ok, 10);
    if (!ok || part.trimmed() != part)
        return 0;
    return n;
}

} // namespace

UpdateChecker::UpdateChecker(Defaults& defaults, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_appVersion(QCoreApplication::applicationVersion())
    , m_systemVersion(runningSystemVersion())
    , m_quit([] { QCoreApplication::quit(); })
{
}

UpdateChecker::~UpdateChecker()
{
    if (g_sharedUpdateChecker == this)
        g_sharedUpdateChecker = nullptr;
    for (const QPointer<QThread>& thread : std::as_const(m_downloads)) {
        if (!thread)
            continue;
        thread->quit();
        thread->wait();
    }
}

UpdateChecker& UpdateChecker::shared()
{
    if (!g_sharedUpdateChecker)
        g_sharedUpdateChecker = new UpdateChecker(Defaults::standard(), Clock::shared(), QCoreApplication::instance());
    return *g_sharedUpdateChecker;
}

QString UpdateChecker::apiBase() const { return settings::updateCheckerApiBase.read(m_defaults); }

bool UpdateChecker::isSetUp() const
{
    const QString base = apiBase();
    return !base.isEmpty() && base != settings::updateCheckerApiBase.defaultValue();
}

QString UpdateChecker::publicKey() const { return settings::updateCheckerPublicKey.read(m_defaults); }

void UpdateChecker::setPresenter(std::unique_ptr<UpdatePresenter> presenter) { m_presenter = std::move(presenter); }

// --- Schedule and check ---

void UpdateChecker::startPeriodicChecks()
{
    checkForUpdates();
    if (m_timer)
        return;
    m_timer = new ClockTimer(m_clock, this);
    m_timer->setInterval(checkIntervalMs);
    connect(m_timer, &ClockTimer::timeout, this, &UpdateChecker::checkForUpdates);
    m_timer->start();
}

void UpdateChecker::checkForUpdates()
{
    // No request and no name lookup for a placeholder; the card says why.
    if (!isSetUp()) {
        setCheckError(QString());
        setIsChecking(false);
        return;
    }
    setIsChecking(true);
    setCheckError(QString());

    QUrl url(apiBase());
    if (!isAllowedServiceUrl(url)) {
        qCWarning(lcUpdates).noquote() << "[UpdateChecker] refused the service address" << url.toDisplayString();
        //: Update check error when the configured update service address is unusable
        setCheckError(tr("The update service address is not a valid HTTPS address."));
        finishCheck();
        return;
    }
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/api/updates/latest"));
    QUrlQuery query;
    query.addQueryItem(
        QStringLiteral("currentVersion"), m_appVersion.isEmpty() ? QStringLiteral("Unknown") : m_appVersion);
    url.setQuery(query);

    if (!m_net)
        m_net = new net::Client(this);
    net::Request request(url);
    request.stallMs = m_transferTimeoutMs;
    request.slot = 1;
    request.retry = false;
    m_net->send(std::move(request), [this, url](const net::Result& reply) { handleReply(reply, url); });
}

void UpdateChecker::handleReply(const net::Result& reply, const QUrl& url)
{
    // A 200 cut off mid-body is a transport failure too, not an unreadable reply.
    if (reply.failure == net::Failure::unreachable || reply.failure == net::Failure::stalled) {
        qCInfo(lcUpdates).noquote() << "[UpdateChecker] check failed:" << reply.transportError;
        setCheckError(networkErrorText(reply.networkError, url));
        finishCheck();
        return;
    }
    const auto failed = [this](const QString& error) {
        qCInfo(lcUpdates).noquote() << "[UpdateChecker] check failed:" << error;
        setCheckError(error);
        finishCheck();
    };
    // No HTTP at all (bytes where the status line belongs) has no status to name.
    if (reply.failure == net::Failure::otherAddress || reply.failure == net::Failure::tooLarge
        || (reply.failure == net::Failure::unreadable && reply.status == 0)) {
        failed(net::failureMessage(reply, url.host()));
        return;
    }
    if (reply.status != 200) {
        //: Update check error. Placeholder is the HTTP status code.
        failed(tr("Server returned %1").arg(reply.status));
        return;
    }

    LatestReply answer;
    const QString decodeError = decodeReply(reply.body, answer);
    if (!decodeError.isEmpty()) {
        failed(decodeError);
        return;
    }
    const ReleaseRecord& record = answer.record;
    if (!answer.updateAvailable) {
        publishNoOffer(record.version);
        finishCheck();
        return;
    }

    // A refused record keeps the last known offer, but the failure is
    // visible: it must not read as "up to date".
    const auto refuse = [this, &record](const QString& why, const QString& error) {
        qCWarning(lcUpdates).noquote() << "[UpdateChecker] refused release record" << record.version << "-" << why;
        setCheckError(error);
        finishCheck();
    };
    //: Update check error when a release record's signature does not verify
    const QString unverified = tr("The update information could not be verified.");
    if (!verifyRecord(answer, publicKey())) {
        refuse(QStringLiteral("its signature does not verify"), unverified);
        return;
    }
    // Never back to an older or the same release, however well signed: an
    // old record replayed must not offer a downgrade.
    if (!isNewerVersion(record.version, m_appVersion)) {
        refuse(QStringLiteral("it is not newer than %1").arg(m_appVersion),
            //: Update check error. Placeholder is the version the update server offered.
            tr("The update server offered version %1, which is not newer than this one.").arg(record.version));
        return;
    }
    if (!meetsMinimumVersion(record.minimumOSVersion, m_systemVersion)) {
        qCInfo(lcUpdates).noquote() << "[UpdateChecker] release" << record.version << "needs system"
                                    << record.minimumOSVersion;
        publishNoOffer(record.version);
        finishCheck();
        return;
    }
    const QUrl downloadUrl(record.downloadUrl, QUrl::StrictMode);
    if (!downloadUrl.isValid() || downloadUrl.isRelative() || !isAllowedServiceUrl(downloadUrl)) {
        refuse(QStringLiteral("its download URL is unusable"), unverified);
        return;
    }

    UpdateInfo info;
    info.version = record.version;
    info.minimumOSVersion = record.minimumOSVersion;
    info.downloadUrl = downloadUrl;
    info.sha256Checksum = record.sha256Checksum;
    info.releaseNotes = record.releaseNotes;
    info.critical = record.critical;
    info.publishedAt = isoFormatter().parse(record.publishedAt).value_or(m_clock.now());
    offer(info);
}

void UpdateChecker::publishNoOffer(const QString& version)
{
    setUpdateAvailable(false);
    setLatestUpdate(std::nullopt);
    setLastCheckedVersion(version);
}

void UpdateChecker::offer(const UpdateInfo& info)
{
    setLatestUpdate(info);
    setUpdateAvailable(true);
    setLastCheckedVersion(info.version);

    const auto dismissed = settings::updateCheckerDismissedVersion.stored(m_defaults);
    if ((!info.critical && dismissed == info.version) || !m_presenter) {
        if (!m_presenter)
            qCInfo(lcUpdates).noquote() << "[UpdateChecker] release" << info.version << "offered without an alert";
        finishCheck();
        return;
    }

    UpdateAlert alert;
    //: Update alert title. Placeholder is the new version number, e.g. 1.4.2.
    alert.title = tr("Quorent %1 is available").arg(info.version);
    //: Update alert body shown when the release has no notes.
    alert.body = info.releaseNotes.isEmpty() ? tr("A new version of Quorent is ready to install.") : info.releaseNotes;
    //: Update alert confirm button
    alert.confirmButton = tr("Install Now");
    //: Update alert dismiss button
    alert.dismissButton = tr("Later");
    alert.style = info.critical ? UpdateAlert::Style::critical : UpdateAlert::Style::informational;
    const QPointer<UpdateChecker> self = this;
    m_presenter->showAlert(alert, [self, info](UpdateAlertAnswer answer) {
        if (!self)
            return;
        if (answer == UpdateAlertAnswer::confirmed)
            self->downloadUpdate(info);
        // Only the user's own "Later" silences this version; an alert that
        // went away with the quitting app asks again next time.
        else if (answer == UpdateAlertAnswer::dismissed)
            settings::updateCheckerDismissedVersion.write(self->m_defaults, info.version);
        self->finishCheck();
    });
}

void UpdateChecker::finishCheck()
{
    // Lands after everything the check changed, the alert included.
    QMetaObject::invokeMethod(
        this, [this] { setIsChecking(false); }, Qt::QueuedConnection);
}

// --- Download ---

void UpdateChecker::downloadUpdate(const UpdateInfo& info)
{
    setIsDownloading(true);
    setDownloadProgress(0.0);
    setDownloadError(QString());
    setDownloadedFileURL(QUrl());

    if (!isAllowedServiceUrl(info.downloadUrl)) {
        setIsDownloading(false);
        //: Update download error when the release's download address is neither https nor on this machine
        const QString reason = tr("The download address is not secure.");
        //: Update download error. Placeholder is the reason, already translated.
        setDownloadError(tr("Download failed: %1").arg(reason));
        return;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    const QString destination = QDir(folder).filePath(installerFileName(info));

    auto* thread = new QThread(this);
    auto* job = new InstallerDownload(info.downloadUrl, destination, info.sha256Checksum);
    job->moveToThread(thread);
    connect(thread, &QThread::started, job, &InstallerDownload::start);
    connect(thread, &QThread::finished, job, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(job, &InstallerDownload::progress, this, &UpdateChecker::setDownloadProgress);
    connect(job, &InstallerDownload::finished, this, [this, info, thread](const QString& error, const QString& path) {
        thread->quit();
        handleDownloadFinished(info, error, path);
    });
    m_downloads.removeAll(nullptr);
    m_downloads.append(thread);
    qCInfo(lcUpdates).noquote() << "[UpdateChecker] downloading" << info.version << "to" << destination;
    thread->start();
}

void UpdateChecker::handleDownloadFinished(const UpdateInfo& info, const QString& error, const QString& path)
{
    if (!error.isEmpty()) {
        qCWarning(lcUpdates).noquote() << "[UpdateChecker] download of" << info.version << "failed:" << error;
        setIsDownloading(false);
        setDownloadError(error);
        return;
    }
    const QUrl file = QUrl::fromLocalFile(path);
    setIsDownloading(false);
    setDownloadProgress(1.0);
    setDownloadedFileURL(file);
    if (!m_presenter)
        return;
    m_presenter->openFile(file);

    UpdateAlert alert;
    //: Post-download alert title. Placeholder is the new version number.
    alert.title = tr("Quorent %1 is ready to install").arg(info.version);
    // There is no Applications folder to drag into here: say where the
    // installer is and what is left to do.
    //: Post-download alert body explaining the manual install step. Placeholder is the full path of the saved
    //: installer.
    alert.body
        = tr("The new version was saved to %1. Install or run it from there to complete the update, then relaunch.")
              .arg(QDir::toNativeSeparators(path));
    //: Post-download alert confirm button
    alert.confirmButton = tr("Quit Quorent");
    //: Post-download alert dismiss button
    alert.dismissButton = tr("Install Later");
    const QPointer<UpdateChecker> self = this;
    m_presenter->showAlert(alert, [self](UpdateAlertAnswer answer) {
        if (self && answer == UpdateAlertAnswer::confirmed && self->m_quit)
            self->m_quit();
    });
}

// --- Helpers ---

QVersionNumber UpdateChecker::runningSystemVersion()
{
    return QVersionNumber::fromString(QLatin1String(gnu_get_libc_version()));
}

bool UpdateChecker::meetsMinimumVersion(const QString& minimumOSVersion, const QVersionNumber& system)
{
    const QStringList parts = minimumOSVersion.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || !minimumOSVersion.at(0).isNumber())
        return true;
    const qsizetype positions = std::max<qsizetype>(3, parts.size());
    for (qsizetype i = 0; i < positions; ++i) {
        const qint64 required = i < parts.size() ? versionPart(parts.at(i)) : 0;
        const qint64 running = i < 3 ? system.segmentAt(i) : 0;
        if (required != running)
            return required < running;
    }
    return true;
}

QString UpdateChecker::installerFileName(const UpdateInfo& info)
{
    QString extension = QFileInfo(info.downloadUrl.path()).suffix();
    if (extension.isEmpty())
        extension = QStringLiteral("dmg");
    QString name = QStringLiteral("Quorent-") + info.version + QLatin1Char('.') + extension;
    // One component of plain characters: no separators, no control characters.
    for (QChar& c : name) {
        const bool plain = (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('.')
            || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('+');
        if (!plain)
            c = QLatin1Char('_');
    }
    if (name.size() > kMaxFileNameLength)
        name = name.left(kMaxFileNameLength);
    return name;
}

bool UpdateChecker::isNewerVersion(const QString& candidate, const QString& running)
{
    const auto offered = numericVersion(candidate);
    const auto current = numericVersion(running);
    if (!offered || !current)
        return false;
    const qsizetype positions = std::max(offered->size(), current->size());
    for (qsizetype i = 0; i < positions; ++i) {
        const quint64 a = offered->value(i, 0);
        const quint64 b = current->value(i, 0);
        if (a != b)
            return a > b;
    }
    return false;
}

QByteArray UpdateChecker::signedText(const ReleaseRecord& record)
{
    QByteArray out("quorent-release-record-2\n");
    appendField(out, "version", record.version);
    appendField(out, "minimumOSVersion", record.minimumOSVersion);
    appendField(out, "downloadUrl", record.downloadUrl);
    appendField(out, "sha256Checksum", record.sha256Checksum);
    appendField(out, "releaseNotes", record.releaseNotes);
    appendField(out, "critical", record.critical ? QStringLiteral("true") : QStringLiteral("false"));
    appendField(out, "publishedAt", record.publishedAt);
    return out;
}

// --- Published state ---

#define QUORENT_PUBLISH(member, value, signal)                                                                         \
    do {                                                                                                               \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit signal(member);                                                                                           \
        emit stateChanged();                                                                                           \
    } while (false)

void UpdateChecker::setUpdateAvailable(bool value)
{
    QUORENT_PUBLISH(m_updateAvailable, value, updateAvailableChanged);
}
void UpdateChecker::setLatestUpdate(const std::optional<UpdateInfo>& value)
{
    QUORENT_PUBLISH(m_latestUpdate, value, latestUpdateChanged);
}
void UpdateChecker::setLastCheckedVersion(const std::optional<QString>& value)
{
    QUORENT_PUBLISH(m_lastCheckedVersion, value, lastCheckedVersionChanged);
}
void UpdateChecker::setIsChecking(bool value) { QUORENT_PUBLISH(m_isChecking, value, isCheckingChanged); }
void UpdateChecker::setCheckError(const QString& value) { QUORENT_PUBLISH(m_checkError, value, checkErrorChanged); }
void UpdateChecker::setIsDownloading(bool value) { QUORENT_PUBLISH(m_isDownloading, value, isDownloadingChanged); }
void UpdateChecker::setDownloadProgress(double value)
{
    QUORENT_PUBLISH(m_downloadProgress, value, downloadProgressChanged);
}
void UpdateChecker::setDownloadError(const QString& value)
{
    QUORENT_PUBLISH(m_downloadError, value, downloadErrorChanged);
}
void UpdateChecker::setDownloadedFileURL(const QUrl& value)
{
    QUORENT_PUBLISH(m_downloadedFileURL, value, downloadedFileURLChanged);
}

#undef QUORENT_PUBLISH
