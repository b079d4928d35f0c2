#include "platform/WallClockWatch.h"

#include "platform/LocalZone.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <limits>
#include <sys/inotify.h>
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
    // Any event only leads to comparing the file's stamp.
    m_zoneStamp = zoneStamp();
    m_zoneFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const QByteArray folder = QFile::encodeName(QFileInfo(m_zoneFile).absolutePath());
    if (m_zoneFd >= 0
        && ::inotify_add_watch(m_zoneFd, folder.constData(),
               IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB | IN_ONLYDIR)
            < 0) {
        ::close(m_zoneFd);
        m_zoneFd = -1;
    }
    if (m_zoneFd < 0)
        return;
    watchZoneFile();
    m_zoneNotifier = new QSocketNotifier(m_zoneFd, QSocketNotifier::Read, this);
    connect(m_zoneNotifier, &QSocketNotifier::activated, this, &WallClockWatch::readZone);
}

WallClockWatch::~WallClockWatch()
{
    if (m_jumpFd >= 0) {
        delete m_jumpNotifier;
        ::close(m_jumpFd);
    }
    if (m_zoneFd >= 0) {
        delete m_zoneNotifier;
        ::close(m_zoneFd);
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
        // The notifier is still delivering this call, so it goes later.
        m_jumpNotifier->setEnabled(false);
        m_jumpNotifier->deleteLater();
        m_jumpNotifier = nullptr;
        ::close(m_jumpFd);
        m_jumpFd = -1;
    }
    emit jumped();
}

// Where the zone file points and what it holds, as far as a stat tells.
QString WallClockWatch::zoneStamp() const
{
    struct stat link { };
    struct stat target { };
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

// What the name leads to now; the watch of a file it no longer leads to
// stays, harmless.
void WallClockWatch::watchZoneFile()
{
    ::inotify_add_watch(m_zoneFd, QFile::encodeName(m_zoneFile).constData(),
        IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF);
}

void WallClockWatch::readZone()
{
    alignas(inotify_event) char buffer[4096];
    while (::read(m_zoneFd, buffer, sizeof buffer) > 0) { }
    const QString stamp = zoneStamp();
    if (stamp == m_zoneStamp)
        return;
    m_zoneStamp = stamp;
    watchZoneFile();
    // Local time follows before anyone hears of the change.
    if (!m_zoneFile.isEmpty() && QFileInfo(m_zoneFile).absoluteFilePath() == localzone::pinnedFile())
        localzone::reload();
    emit zoneChanged();
}
