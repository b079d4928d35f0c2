#include "sync/peer/DirectoryPeerDiscovery.h"

#include "platform/StoredFile.h"
#include "sync/peer/PeerLog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
constexpr qint64 maximumEntryBytes = 4096;
constexpr int pollIntervalMs = 1000;
const auto suffix = QStringLiteral(".peer.json");
} // namespace

DirectoryPeerDiscovery::DirectoryPeerDiscovery(QString folder, QObject* parent)
    : PeerDiscovery(parent)
    , m_folder(std::move(folder))
{
    m_poll.setInterval(pollIntervalMs);
    connect(&m_poll, &QTimer::timeout, this, &DirectoryPeerDiscovery::rescan);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DirectoryPeerDiscovery::rescan);
}

DirectoryPeerDiscovery::~DirectoryPeerDiscovery()
{
    if (!m_advertised.isEmpty())
        QFile::remove(fileFor(m_advertised));
}

QHostAddress DirectoryPeerDiscovery::listenAddress() const { return QHostAddress(QHostAddress::LocalHost); }

bool DirectoryPeerDiscovery::isSafeName(const QString& name)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]{0,62}$"));
    return safe.match(name).hasMatch();
}

QString DirectoryPeerDiscovery::fileFor(const QString& name) const { return QDir(m_folder).filePath(name + suffix); }

void DirectoryPeerDiscovery::advertise(const QString& name, quint16 port, const QString& shortFingerprint)
{
    if (!isSafeName(name) || !privatefiles::makeMissingFolders(m_folder)) {
        emit failed(QStringLiteral("discovery folder not usable"));
        return;
    }
    const QJsonObject entry { { QStringLiteral("name"), name }, { QStringLiteral("port"), int(port) },
        { QStringLiteral("fp"), shortFingerprint } };
    // An advertisement lasts as long as this run, which a power cut ends too:
    // it does not wait for the disk.
    // The folder is shared with other instances: a link there is replaced, never written through.
    privatefiles::AtomicWriter::Options options(privatefiles::AtomicWriter::Links::replace);
    options.flushToDisk = false;
    QString why;
    if (!privatefiles::writeAtomically(
            fileFor(name), QJsonDocument(entry).toJson(QJsonDocument::Compact), options, &why)) {
        emit failed(QStringLiteral("%1 could not be written: %2").arg(fileFor(name), why));
        return;
    }
    m_advertised = name;
    QMetaObject::invokeMethod(
        this, [this, name] { emit registered(name); }, Qt::QueuedConnection);
}

void DirectoryPeerDiscovery::browse()
{
    if (!privatefiles::makeMissingFolders(m_folder)) {
        emit failed(QStringLiteral("discovery folder not usable"));
        return;
    }
    m_browsing = true;
    if (!m_watcher.directories().contains(m_folder))
        m_watcher.addPath(m_folder);
    m_poll.start();
    QMetaObject::invokeMethod(this, &DirectoryPeerDiscovery::rescan, Qt::QueuedConnection);
}

void DirectoryPeerDiscovery::stop()
{
    m_browsing = false;
    m_poll.stop();
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    if (!m_advertised.isEmpty())
        QFile::remove(fileFor(std::exchange(m_advertised, QString())));
    m_results.clear();
}

void DirectoryPeerDiscovery::rescan()
{
    if (!m_browsing)
        return;
    QList<PeerService> found;
    const QDir dir(m_folder);
    for (const QString& fileName : dir.entryList({ QStringLiteral("*") + suffix }, QDir::Files, QDir::Name)) {
        const QString name = fileName.chopped(suffix.size());
        if (!isSafeName(name))
            continue;
        QFile file(dir.filePath(fileName));
        if (file.size() > maximumEntryBytes || !file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject entry = QJsonDocument::fromJson(file.read(maximumEntryBytes)).object();
        const int port = entry.value(QStringLiteral("port")).toInt();
        // The file's name is the instance name; one that says otherwise is ignored.
        if (entry.value(QStringLiteral("name")).toString() != name || port <= 0 || port > 65535)
            continue;
        found.append(PeerService {
            name, QHostAddress(QHostAddress::LocalHost), quint16(port), entry.value(QStringLiteral("fp")).toString() });
    }
    if (found == m_results)
        return;
    m_results = found;
    emit resultsChanged(m_results);
}
