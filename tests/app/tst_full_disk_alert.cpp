// The storage alert on a real file system (a small tmpfs that the launcher
// mounts) that is full or read-only for a long while: the folder alert at
// the start becomes a write alert once the app writes its files, and that
// alert goes within 10 s of the disk taking files again, however long it
// refused them (the write's own retry has grown to minutes by then).

#include "app/StorageAlerts.h"
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

QDateTime utc(const char* text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate).toUTC(); }

// Fills the file system at `root` to the last byte.
bool fill(const QString& root)
{
    const QByteArray path = QFile::encodeName(root + QStringLiteral("/filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) { }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

bool remount(const QString& root, bool readOnly)
{
    QProcess mount;
    mount.setProcessChannelMode(QProcess::ForwardedChannels);
    mount.start(QStringLiteral("mount"),
        { QStringLiteral("-o"), readOnly ? QStringLiteral("remount,ro") : QStringLiteral("remount,rw"), root });
    return mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
}

} // namespace

class FullDiskAlertTest : public QObject {
    Q_OBJECT

private:
    QString m_root;

private slots:
    void initTestCase()
    {
        m_root = qEnvironmentVariable("QUORENT_TEST_TMPFS");
        if (m_root.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("no tmpfs was mounted for this test (tests/support/run_on_small_tmpfs.sh needs a mount "
                      "namespace: root, or user namespaces)");
            QSKIP("no tmpfs was mounted for this test: run it through ctest, as root or where user namespaces "
                  "are allowed");
        }
    }

    void theWriteAlertGoesWithinTenSecondsOfTheDiskComingBack_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("code");
        QTest::newRow("full for 70 s") << false << ENOSPC;
        QTest::newRow("read-only for 70 s") << true << EROFS;
    }
    void theWriteAlertGoesWithinTenSecondsOfTheDiskComingBack()
    {
        QFETCH(bool, readOnly);
        QFETCH(int, code);
        const QString root = m_root + QStringLiteral("/case");
        QVERIFY(QDir(root).removeRecursively() || !QFileInfo::exists(root));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/config")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/data")));
        ManualClock clock { utc("2025-03-01T10:00:00Z") };
        Defaults defaults(root + QStringLiteral("/config/defaults.json"));
        defaults.setClock(&clock);
        CloudKeyValueStore cloud(root + QStringLiteral("/data/cloud-kv.json"), clock);
        QList<std::pair<QString, bool>> shown;
        StorageAlerts alerts;
        alerts.setClock(&clock);
        alerts.setPresenter([&](const QString& window, const std::optional<StorageAlerts::Message>& message) {
            shown.append({ window, bool(message) });
        });
        const QString window = StorageAlerts::cannotSaveWindow(code);
        const auto isShown = [&] {
            bool open = false;
            for (const auto& [at, message] : std::as_const(shown))
                if (at == window)
                    open = message;
            return open;
        };

        QVERIFY(readOnly ? remount(m_root, true) : fill(m_root));
        // As the app starts: both stores watched, their folders checked.
        alerts.watch(defaults.file());
        alerts.watch(cloud.file());
        QSignalSpy checked(&alerts, &StorageAlerts::folderChecked);
        alerts.checkFolder(defaults.file());
        alerts.checkFolder(cloud.file());
        QTRY_COMPARE(checked.size(), 2);
        QVERIFY(isShown());
        // Then it writes its files: the folder alerts become write alerts.
        defaults.set(QStringLiteral("theme"), QStringLiteral("dark"));
        QVERIFY(!defaults.flush());
        cloud.set(QStringLiteral("theme"), QStringLiteral("dark"));
        QVERIFY(!cloud.flush());
        QVERIFY(isShown());

        // A long while refused: each store's retry has grown apart.
        for (int second = 0; second < 70; ++second) {
            clock.advance(1000);
            QCoreApplication::processEvents();
        }
        QVERIFY(isShown());
        QVERIFY(!defaults.lastError().isEmpty());

        QVERIFY(readOnly ? remount(m_root, false) : QFile::remove(m_root + QStringLiteral("/filler")));
        for (int second = 0; second < 10; ++second) {
            clock.advance(1000);
            QCoreApplication::processEvents();
        }
        // Gone without the clock moving on: the folder's check answers from its thread.
        QTRY_VERIFY(!isShown());
        QVERIFY(defaults.lastError().isEmpty());
        QVERIFY(cloud.file().writeError().isEmpty());
        QCOMPARE(Defaults(root + QStringLiteral("/config/defaults.json")).string(QStringLiteral("theme")),
            QStringLiteral("dark"));
    }
};

QTEST_MAIN(FullDiskAlertTest)
#include "tst_full_disk_alert.moc"
