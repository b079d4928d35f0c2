#include "updates/InstallerDownload.h"

#include "net/Client.h"
#include "platform/Log.h"
#include "platform/StoredFile.h"
#include "updates/NetworkErrorText.h"

#include <QCoreApplication>

namespace {
constexpr int kTransferTimeoutMs = 60'000;

QString downloadFailed(const QString& reason)
{
    //: Update download error. Placeholder is the reason, already translated (a network or file error).
    return QCoreApplication::translate("UpdateChecker", "Download failed: %1").arg(reason);
}
} // namespace

InstallerDownload::InstallerDownload(QUrl url, QString destination, QString expectedSha256, QObject* parent)
    : QObject(parent)
    , m_url(std::move(url))
    , m_destination(std::move(destination))
    , m_expectedSha256(std::move(expectedSha256))
{
}

InstallerDownload::~InstallerDownload()
{
    // An unfinished download leaves nothing behind.
    if (m_file)
        m_file->cancel();
}

void InstallerDownload::start()
{
    // A file in the Downloads folder that the desktop opens: the user's, not
    // the app's. A link in its place is replaced, never written through.
    privatefiles::AtomicWriter::Options options(privatefiles::AtomicWriter::Links::replace);
    options.access = privatefiles::AtomicWriter::Access::asBefore;
    options.makeFolder = false;
    m_file = std::make_unique<privatefiles::AtomicWriter>(m_destination, options);
    if (!m_file->open()) {
        fail(downloadFailed(writeFailed()));
        return;
    }
    m_net = new net::Client(this);
    net::Request request(m_url);
    request.stallMs = kTransferTimeoutMs;
    request.deadlineMs = 60 * 60000;
    request.maxBytes = net::limit::file;
    request.retry = false;
    request.onData = [this](const QByteArray& chunk) { writeChunk(chunk); };
    request.onProgress = [this](qint64 received, qint64 total) {
        if (total > 0)
            emit progress(double(received) / double(total));
    };
    m_request = m_net->send(std::move(request), [this](const net::Result& result) { complete(result); });
}

void InstallerDownload::abort()
{
    if (!m_net || m_done)
        return;
    m_net->cancel(m_request);
    fail(downloadFailed(networkErrorText(QNetworkReply::OperationCanceledError, m_url)));
}

void InstallerDownload::writeChunk(const QByteArray& chunk)
{
    if (chunk.isEmpty() || !m_writeError.isEmpty())
        return;
    m_hash.addData(chunk);
    if (!m_file->write(chunk)) {
        m_writeError = writeFailed();
        m_net->cancel(m_request);
        fail(downloadFailed(m_writeError));
    }
}

void InstallerDownload::complete(const net::Result& result)
{
    if (result.failure == net::Failure::unreachable || result.failure == net::Failure::stalled) {
        qCInfo(lcUpdates).noquote() << "[UpdateChecker] download failed:" << result.transportError;
        fail(downloadFailed(networkErrorText(result.networkError, m_url)));
        return;
    }
    if (!result.ok()) {
        fail(downloadFailed(result.failure == net::Failure::otherAddress || result.failure == net::Failure::tooLarge
                ? net::failureMessage(result, m_url.host())
                : networkErrorText(result.networkError, m_url)));
        return;
    }
    const QString digest = QString::fromLatin1(m_hash.result().toHex());
    if (digest != m_expectedSha256) {
        //: Shown in Settings when the downloaded update fails SHA-256 verification.
        fail(QCoreApplication::translate(
            "UpdateChecker", "Checksum mismatch — the download may be corrupt. Please try again."));
        return;
    }
    if (!m_file->commit()) {
        const QString reason = writeFailed();
        m_file.reset();
        fail(downloadFailed(reason));
        return;
    }
    m_file.reset();
    m_done = true;
    emit finished(QString(), m_destination);
}

QString InstallerDownload::writeFailed() const
{
    return QStringLiteral("%1: %2").arg(m_destination, m_file->errorString());
}

void InstallerDownload::fail(const QString& error)
{
    if (m_file) {
        m_file->cancel();
        m_file.reset();
    }
    if (m_done)
        return;
    m_done = true;
    emit finished(error, QString());
}
