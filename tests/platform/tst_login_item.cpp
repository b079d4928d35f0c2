// The autostart entry in a temporary XDG config home: written and removed,
// what counts as registered, how the Exec path is quoted, and failures that
// come back as a reason instead of a success.

#include "platform/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestLoginItem : public QObject {
    Q_OBJECT
private slots:
    void entryAppearsAndDisappears()
    {
        QTemporaryDir config;
        const LoginItem item(config.path(), QStringLiteral("/opt/Quorent/bin/quorent"));
        QCOMPARE(item.filePath(), config.filePath(QStringLiteral("autostart/quorent.desktop")));
        QVERIFY(!item.isRegistered());

        const LoginItem::Result on = item.setRegistered(true);
        QVERIFY2(on.ok, qPrintable(on.error));
        QVERIFY(on.error.isEmpty());
        QVERIFY(item.isRegistered());
        const QString text = readAll(item.filePath());
        QVERIFY(text.startsWith(QLatin1String("[Desktop Entry]\n")));
        QVERIFY(text.contains(QLatin1String("\nType=Application\n")));
        QVERIFY(text.contains(QLatin1String("\nExec=\"/opt/Quorent/bin/quorent\"\n")));
        // Owner-only, whatever the umask.
        QCOMPARE(QFile::permissions(item.filePath()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // Registering again rewrites the same entry.
        QVERIFY(item.setRegistered(true).ok);
        QCOMPARE(readAll(item.filePath()), text);

        QVERIFY(item.setRegistered(false).ok);
        QVERIFY(!QFile::exists(item.filePath()));
        QVERIFY(!item.isRegistered());
        // Nothing to remove is no failure.
        QVERIFY(item.setRegistered(false).ok);
    }

    void execPathIsQuotedAndEscaped_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/quorent"
                               << "\"/usr/bin/quorent\"";
        QTest::newRow("space") << "/home/me/My Apps/quorent"
                               << "\"/home/me/My Apps/quorent\"";
        QTest::newRow("double quote") << "/a\"b/quorent"
                                      << "\"/a\\\\\"b/quorent\"";
        QTest::newRow("dollar and backtick") << "/a$HOME/`x`/q"
                                             << "\"/a\\\\$HOME/\\\\`x\\\\`/q\"";
        QTest::newRow("backslash takes four") << "/a\\b/q"
                                              << "\"/a\\\\\\\\b/q\"";
        QTest::newRow("percent is no field code") << "/a%f/q"
                                                  << "\"/a%%f/q\"";
        QTest::newRow("shell characters stay inside the quotes") << "/a;rm -rf ~|&/q"
                                                                 << "\"/a;rm -rf ~|&/q\"";
    }
    void execPathIsQuotedAndEscaped()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(LoginItem::execArgument(path), exec);
    }

    // What the desktop's startup settings write to switch an entry off.
    void switchedOffEntriesDoNotCount_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("registered");
        QTest::newRow("ours") << QByteArray("[Desktop Entry]\nType=Application\nExec=\"/q\"\n") << true;
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nExec=\"/q\"\nHidden=true\n") << false;
        QTest::newRow("hidden false") << QByteArray("[Desktop Entry]\nExec=\"/q\"\nHidden=false\n") << true;
        QTest::newRow("GNOME switch off")
            << QByteArray("[Desktop Entry]\nExec=\"/q\"\nX-GNOME-Autostart-enabled=false\n") << false;
        QTest::newRow("key of another group")
            << QByteArray("[Desktop Entry]\nExec=\"/q\"\n[Desktop Action x]\nHidden=true\n") << true;
    }
    void switchedOffEntriesDoNotCount()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, registered);
        QTemporaryDir config;
        const LoginItem item(config.path(), QStringLiteral("/q"));
        writeFile(item.filePath(), entry);
        QCOMPARE(item.isRegistered(), registered);
        // Turning it on writes an entry that counts.
        QVERIFY(item.setRegistered(true).ok);
        QVERIFY(item.isRegistered());
    }

    void failuresComeBackWithAReason()
    {
        QTemporaryDir config;
        // A file where the autostart folder belongs: nothing can be written.
        writeFile(config.filePath(QStringLiteral("autostart")), "not a folder");
        const LoginItem blocked(config.path(), QStringLiteral("/usr/bin/quorent"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[LoginItem\\] Failed to register")));
        const LoginItem::Result result = blocked.setRegistered(true);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QVERIFY(!blocked.isRegistered());

        // A folder in the entry's place cannot be removed.
        QTemporaryDir other;
        const LoginItem stuck(other.path(), QStringLiteral("/usr/bin/quorent"));
        writeFile(stuck.filePath() + QStringLiteral("/inside"), "x");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[LoginItem\\] Failed to unregister")));
        const LoginItem::Result removal = stuck.setRegistered(false);
        QVERIFY(!removal.ok);
        QVERIFY(removal.error.contains(stuck.filePath()));
    }

    void unusableExecutablePathIsRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative") << QStringLiteral("bin/quorent");
        QTest::newRow("newline would start a new key") << QStringLiteral("/a\nHidden=true/quorent");
    }
    void unusableExecutablePathIsRefused()
    {
        QFETCH(QString, path);
        QTemporaryDir config;
        const LoginItem item(config.path(), path);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[LoginItem\\] Failed to register")));
        QVERIFY(!item.setRegistered(true).ok);
        QVERIFY(!QFile::exists(item.filePath()));
    }
};

QTEST_GUILESS_MAIN(TestLoginItem)
#include "tst_login_item.moc"
