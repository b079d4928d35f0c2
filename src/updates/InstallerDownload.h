#pragma once

#include <QCryptographicHash>
#include <QObject>
#include <QUrl>
#include <memory>

namespace privatefiles {
class AtomicWriter;
}

namespace net {
class Client;
struct Result;
}

// One installer download, run on a worker thread: the body is hashed as it
// arrives and written to a temporary file beside the destination, which
// replaces the destination only when the SHA-256 digest matches. Whatever
// fails, an installer already at the destination stays as it was.
class InstallerDownload : public QObject {
    Q_OBJECT
public:
    InstallerDownload(QUrl url, QString destination, QString expectedSha256, QObject* parent = nullptr);
    ~InstallerDownload() override;

    void start();
    void abort();

signals:
    // The fraction received, only when the server announced the size.
    void progress(double fraction);
    // `error` is empty on success, when `path` holds the installer.
    void finished(const QString& error, const QString& path);

private:
    void writeChunk(const QByteArray& chunk);
    void complete(const net::Result& result);
    void fail(const QString& error);
    // The destination and the system's reason the write failed.
    QString writeFailed() const;

    QUrl m_url;
    QString m_destination;
    QString m_expectedSha256;
    net::Client* m_net = nullptr;
    quint64 m_request = 0;
    std::unique_ptr<privatefiles::AtomicWriter> m_file;
    QCryptographicHash m_hash { QCryptographicHash::Sha256 };
    QString m_writeError;
    bool m_done = false;
};
