// The local zone read once per process: no lookup per conversion, read
// again when the zone file changes.

#include "platform/LocalZone.h"
#include "platform/WallClockWatch.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// Offset from UTC of a winter noon on local time.
int winterOffset() { return QDateTime(QDate(2024, 1, 15), QTime(12, 0)).offsetFromUtc(); }

// Points the link `zone` at `target`, replacing it at once, as a system's
// zone setting does.
bool relink(const QString& zone, const QString& target)
{
    const QString fresh = zone + QStringLiteral(".new");
    QFile::remove(fresh);
    return QFile::link(target, fresh)
        && std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(zone).constData()) == 0;
}

} // namespace

class TestLocalZone : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void userZoneIsKept();
    void readOnceUntilReloaded();
    void watchReloadsBeforeTellingListeners();

private:
    QTemporaryDir m_dir;
    QString m_zone;
    QString m_berlin;
    QString m_tokyo;
};

void TestLocalZone::initTestCase()
{
    // As in a desktop session, where TZ is seldom set.
    qunsetenv("TZ");
    QVERIFY(m_dir.isValid());
    // Copies of two zones in a folder of their own, and a link to one as
    // the system's zone file.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("zoneinfo")));
    m_berlin = m_dir.filePath(QStringLiteral("zoneinfo/Berlin"));
    m_tokyo = m_dir.filePath(QStringLiteral("zoneinfo/Tokyo"));
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin"), m_berlin));
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo"), m_tokyo));
    m_zone = m_dir.filePath(QStringLiteral("localtime"));
    QVERIFY(QFile::link(m_berlin, m_zone));
}

void TestLocalZone::userZoneIsKept()
{
    qputenv("TZ", "Asia/Tokyo");
    QVERIFY(!localzone::pin(m_zone));
    QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Tokyo"));
    QVERIFY(localzone::pinnedFile().isEmpty());
    localzone::reload();
    QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Tokyo"));
    QCOMPARE(winterOffset(), 9 * 3600);
    qunsetenv("TZ");
}

void TestLocalZone::readOnceUntilReloaded()
{
    QVERIFY(localzone::pin(m_zone));
    QCOMPARE(localzone::pinnedFile(), m_zone);
    QCOMPARE(winterOffset(), 3600);

    // Conversions do not look at the file again...
    QVERIFY(relink(m_zone, m_tokyo));
    QCOMPARE(winterOffset(), 3600);
    // ...until it is read again.
    localzone::reload();
    QCOMPARE(winterOffset(), 9 * 3600);
    QCOMPARE(qgetenv("TZ"), ':' + QFile::encodeName(m_zone));
}

void TestLocalZone::watchReloadsBeforeTellingListeners()
{
    QVERIFY(localzone::pin(m_zone));
    localzone::reload();
    QCOMPARE(winterOffset(), 9 * 3600);
    WallClockWatch watch(m_zone);
    QVERIFY(watch.isWatching());
    int offsetHeard = 0;
    connect(&watch, &WallClockWatch::zoneChanged, this, [&offsetHeard] { offsetHeard = winterOffset(); });
    QSignalSpy changed(&watch, &WallClockWatch::zoneChanged);

    QVERIFY(relink(m_zone, m_berlin));
    QVERIFY(changed.wait(10000));
    QCOMPARE(offsetHeard, 3600);
}

QTEST_GUILESS_MAIN(TestLocalZone)
#include "tst_localzone.moc"
