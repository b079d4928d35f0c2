// The connector's edit of a configuration kept behind links (a dotfiles
// repository): it follows a link chain as the kernel does, and refuses a
// chain that leads nowhere or round in a loop, leaving every link as it is.

#include "localapi/MCPConnectorManager.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

const QString scriptPath = QStringLiteral("/home/zoë/.local/share/Quorent/quorent-mcp.js");

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<MCPConnectorManager> manager;

    Fixture()
    {
        MCPConnectorManager::Environment env;
        env.homeFolder = dir.path();
        env.scriptPath = scriptPath;
        env.installScript = [](QString*) { return true; };
        env.systemToolFolders = { dir.filePath(QStringLiteral("usr/bin")) };
        env.track = [](const QString&, const QMap<QString, QString>&) {};
        manager = std::make_unique<MCPConnectorManager>(env);
    }
    QString path(MCPClient client) const { return manager->configPath(client); }
    // Connects and waits for the outcome.
    [[nodiscard]] bool connect(MCPClient client)
    {
        QSignalSpy changes(manager.get(), &MCPConnectorManager::statusChanged);
        manager->connectClient(client);
        while (manager->isBusy(client))
            if (!changes.wait(quorent_test::waitDeadlineMs))
                return false;
        return true;
    }
};

} // namespace

class TestMCPConnectorLinks : public QObject {
    Q_OBJECT

private slots:
    // ~/.cursor kept as a link into dotfiles, its mcp.json a link up and over
    // to a shared file: the entry lands in the file the kernel reaches, not in
    // one the link's letters name from ~/.cursor. Links in a loop, or a link to
    // a folder that is gone, are refused with what is wrong, and every link stays.
    void aLinkChainIsFollowedAsTheKernelDoes_data()
    {
        QTest::addColumn<QString>("way");
        // Said beside the file's name when refused; empty: connected.
        QTest::addColumn<QString>("says");
        QTest::newRow("a folder link, then a link up from it") << "up" << QString();
        QTest::newRow("links in a loop") << "loop"
                                         << "mcp.json is a link that leads round in a loop";
        QTest::newRow("a folder link to a folder that is gone")
            << "gone"
            << "/.cursor is a link to dotfiles/gone, which does not exist";
    }

    void aLinkChainIsFollowedAsTheKernelDoes()
    {
        QFETCH(QString, way);
        QFETCH(QString, says);
        Fixture f;
        const QString home = QDir(f.dir.path()).canonicalPath();
        const QString dotfiles = home + QStringLiteral("/dotfiles");
        const QByteArray shared = R"({"mcpServers":{}})";
        writeFile(dotfiles + QStringLiteral("/shared/mcp.json"), shared);
        writeFile(home + QStringLiteral("/shared/mcp.json"), "{\"unrelated\": true}");
        QDir().mkpath(dotfiles + QStringLiteral("/cursor"));
        const QString path = f.path(MCPClient::cursor);
        const QString cursorFolder = QFileInfo(path).path();
        QCOMPARE(::symlink(way == QLatin1String("gone") ? "dotfiles/gone" : "dotfiles/cursor",
                     QFile::encodeName(cursorFolder).constData()),
            0);
        const QString inDotfiles = dotfiles + QStringLiteral("/cursor/mcp.json");
        if (way == QLatin1String("loop")) {
            QCOMPARE(::symlink("again.json", QFile::encodeName(inDotfiles).constData()), 0);
            QCOMPARE(
                ::symlink("mcp.json", QFile::encodeName(dotfiles + QStringLiteral("/cursor/again.json")).constData()),
                0);
        } else {
            QCOMPARE(::symlink("../shared/mcp.json", QFile::encodeName(inDotfiles).constData()), 0);
        }

        QVERIFY(f.connect(MCPClient::cursor));
        const MCPConnectorStatus status = f.manager->status(MCPClient::cursor);
        if (says.isEmpty()) {
            QCOMPARE(status.kind, MCPConnectorStatus::Kind::connected);
            QVERIFY(readFile(dotfiles + QStringLiteral("/shared/mcp.json")).contains("quorent-mcp.js"));
        } else {
            QCOMPARE(status.kind, MCPConnectorStatus::Kind::failed);
            QVERIFY2(status.error.startsWith(path + u' ') && status.error.contains(says), qPrintable(status.error));
            QCOMPARE(readFile(dotfiles + QStringLiteral("/shared/mcp.json")), shared);
            QVERIFY(!QFileInfo::exists(dotfiles + QStringLiteral("/gone")));
        }
        QCOMPARE(readFile(home + QStringLiteral("/shared/mcp.json")), QByteArray("{\"unrelated\": true}"));
        QVERIFY(QFileInfo(cursorFolder).isSymLink());
        QVERIFY(way == QLatin1String("gone") || QFileInfo(inDotfiles).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestMCPConnectorLinks)
#include "tst_mcp_connector_links.moc"
