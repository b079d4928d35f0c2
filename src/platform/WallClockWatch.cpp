#include "platform/WallClockWatch.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <limits>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

WallClockWatch::WallClockWatch(const QString& zoneFile, QObject* parent)
    : QObject(parent)
    , m_zoneFile(zoneFile)
{
    // A wall-clock timer set far ahead that the kernel cancels whenever the
    // wall clock is set or the machine resumes: its descriptor turns readable.
    m_jumpFd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_jumpFd >= 0 && !armJumpTimer()) {
        ::close(m_jumpFd);
        m_jumpFd = -1;
    }
    if (m_jumpFd >= 0) {
        m_jumpNotifier = new QSocketNotifier(m_jumpFd, QSocketNotifier::Read, this);
        connect(m_jumpNotifier, &QSocketNotifier::activated, this, &WallClockWatch::readJump);
    }

    if (m_zoneFile.isEmpty())
        return;
    // The zone file is usually a link that a zone change replaces, which only
    // its folder sees; a file rewritten in place shows on the file itself.
    m_zoneStamp = zoneStamp();
    const QFileInfo zone(m_zoneFile);
    m_zoneWatcher.addPath(zone.absolutePath());
    if (zone.exists())
        m_zoneWatcher.addPath(zone.absoluteFilePath());
    connect(&m_zoneWatcher, &QFileSystemWatcher::directoryChanged, this, &WallClockWatch::checkZone);
    connect(&m_zoneWatcher, &QFileSystemWatcher::fileChanged, this, &WallClockWatch::checkZone);
}

WallClockWatch::~WallClockWatch()
{
    if (m_jumpFd >= 0) {
        delete m_jumpNotifier;
        ::close(m_jumpFd);
    }
}

WallClockWatch& WallClockWatch::system()
{
    static auto* watch = new WallClockWatch();
    return *watch;
}

bool WallClockWatch::armJumpTimer()
{
    const auto arm = [this](time_t seconds) {
        itimerspec spec {};
        spec.it_value.tv_sec = seconds;
        return ::timerfd_settime(m_jumpFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
    };
    // The kernel caps a far time at its own last instant; a kernel with a
    // 32-bit time refuses it, and 2038 is far enough there.
    return arm(std::numeric_limits<time_t>::max()) || arm(INT32_MAX);
}

void WallClockWatch::readJump()
{
    std::uint64_t expirations = 0;
    // A cancelled timer reads as ECANCELED; either way it is set again.
    while (::read(m_jumpFd, &expirations, sizeof expirations) < 0 && errno == EINTR) { }
    if (!armJumpTimer()) {
        // Unlikely, but then this watch can no longer tell: callers poll.
        m_jumpNotifier->setEnabled(false);
        delete m_jumpNotifier;
        m_jumpNotifier = nullptr;
        ::close(m_jumpFd);
        m_jumpFd = -1;
    }
    emit jumped();
}

// Where the zone file points and what it holds, as far as a stat tells.
QString WallClockWatch::zoneStamp() const
{
    struct stat link {};
    struct stat target {};
    const QByteArray path = QFile::encodeName(m_zoneFile);
    if (::lstat(path.constData(), &link) != 0)
        return QString();
    if (::stat(path.constData(), &target) != 0)
        target = {};
    return QStringLiteral("%1:%2:%3.%4:%5:%6.%7:%8")
        .arg(QFileInfo(m_zoneFile).symLinkTarget())
        .arg(link.st_ino)
        .arg(link.st_mtim.tv_sec)
        .arg(link.st_mtim.tv_nsec)
        .arg(target.st_ino)
        .arg(target.st_mtim.tv_sec)
        .arg(target.st_mtim.tv_nsec)
        .arg(target.st_size);
}

void WallClockWatch::checkZone()
{
    const QString stamp = zoneStamp();
    if (stamp == m_zoneStamp)
        return;
    m_zoneStamp = stamp;
    // The name may lead to another file now: watch that one.
    const QString path = QFileInfo(m_zoneFile).absoluteFilePath();
    m_zoneWatcher.removePath(path);
    if (QFileInfo::exists(path))
        m_zoneWatcher.addPath(path);
    emit zoneChanged();
}
