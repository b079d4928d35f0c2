// The app tells the user of a settings file it leaves alone and of each
// streak of failed saves, once, and takes the message away on recovery.

#include "app/StorageAlerts.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestStorageAlerts : public QObject {
    Q_OBJECT
private slots:
    void readOnlyFileIsShownAtOnce();
    void oneMessagePerFailureStreak();

private:
    struct Shown {
        QString path;
        std::optional<StorageAlerts::Message> message;
    };
    static StorageAlerts::Presenter recordInto(QList<Shown>& shown)
    {
        return [&shown](const QString& path, const std::optional<StorageAlerts::Message>& message) {
            shown.append({ path, message });
        };
    }
    ManualClock m_clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
};

void TestStorageAlerts::readOnlyFileIsShownAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QByteArray newer = R"({"format":"quorent-defaults","version":9,"values":{}})";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(newer);
    }
    Defaults defaults(path);
    QList<Shown> shown;
    StorageAlerts alerts;
    alerts.setPresenter(recordInto(shown));
    alerts.watch(defaults.file());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().path, path);
    QVERIFY(shown.first().message);
    QCOMPARE(shown.first().message->title, StorageAlerts::readOnlyMessage(path).title);
    defaults.set(QStringLiteral("k"), true);
    QVERIFY(!defaults.flush());
    QCOMPARE(shown.size(), 1);
}

void TestStorageAlerts::oneMessagePerFailureStreak()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("config"));
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Defaults defaults(blocker + QStringLiteral("/settings.json"));
    defaults.setClock(&m_clock);
    QList<Shown> shown;
    StorageAlerts alerts;
    alerts.setPresenter(recordInto(shown));
    alerts.watch(defaults.file());
    QVERIFY(shown.isEmpty());

    for (int i = 0; i < 3; ++i) {
        defaults.set(QStringLiteral("k"), i);
        QVERIFY(!defaults.flush());
        m_clock.advance(StoredFile::firstRetryMs << i);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY(shown.first().message);

    QVERIFY(QFile::remove(blocker));
    m_clock.advance(StoredFile::longestRetryMs);
    QTRY_COMPARE(shown.size(), 2);
    QVERIFY(!shown.last().message);
}

QTEST_MAIN(TestStorageAlerts)
#include "tst_storagealerts.moc"
