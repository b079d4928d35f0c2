#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// Says when local wall time moved other than by running on: the clock was
// set (by hand or by a time service), the machine resumed from sleep (the
// kernel reports that as a set too), or the system time zone changed. It
// never wakes the app by itself; where the kernel cannot report these,
// isWatching() is false and callers keep their own timer.
class WallClockWatch : public QObject {
    Q_OBJECT
public:
    // `zoneFile` is the system's time zone file (tests pass one of their own);
    // empty, zone changes are not watched.
    explicit WallClockWatch(const QString& zoneFile = QStringLiteral("/etc/localtime"), QObject* parent = nullptr);
    ~WallClockWatch() override;

    // The app's watch of the system clock and zone.
    static WallClockWatch& system();

    bool isWatching() const { return m_jumpFd >= 0 && (m_zoneFile.isEmpty() || m_zoneFd >= 0); }

signals:
    void jumped();
    // When the zone file is the one localzone::pin() named, local time
    // already follows the new zone here.
    void zoneChanged();

private:
    bool armJumpTimer();
    void readJump();
    void watchZoneFile();
    void readZone();
    QString zoneStamp() const;

    int m_jumpFd = -1;
    QSocketNotifier* m_jumpNotifier = nullptr;
    QString m_zoneFile;
    QString m_zoneStamp;
    int m_zoneFd = -1;
    QSocketNotifier* m_zoneNotifier = nullptr;
};
