// The AI clients' connector set-up: the JSON and TOML edits over fixture
// files, what is left alone, backups and permissions, the TOML read back by
// python3's tomllib, detection of the clients and the usage events.

#include "localapi/MCPConnectorManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A path with a slash, a space and an accent, as the connector script's may have.
const QString scriptPath = QStringLiteral("/home/zoë/.local/share/Quorent/quorent-mcp.js");

const QString ourBlock
    = QStringLiteral("# Added by Quorent — Settings → AI Connectors\n[mcp_servers.quorent]\n"
                     "command = \"node\"\nargs = [\"/home/zoë/.local/share/Quorent/quorent-mcp.js\"]\n");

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
    QList<std::pair<QString, QMap<QString, QString>>> events;
    std::unique_ptr<MCPConnectorManager> manager;

    Fixture()
    {
        MCPConnectorManager::Environment env;
        env.homeFolder = dir.path();
        env.scriptPath = scriptPath;
        env.installScript = [](QString*) { return true; };
        env.systemToolFolders = { dir.filePath(QStringLiteral("usr/bin")) };
        env.track = [this](const QString& event, const QMap<QString, QString>& properties) {
            events.append({ event, properties });
        };
        manager = std::make_unique<MCPConnectorManager>(env);
    }
    QString path(MCPClient client) const { return manager->configPath(client); }
};

} // namespace

Q_DECLARE_METATYPE(MCPClient)

class TestMCPConnector : public QObject {
    Q_OBJECT

private slots:
    void jsonEdits_data();
    void jsonEdits();
    void jsonKeepsPermissionsAndLinks();
    void jsonKeepsOtherMembersByteForByte_data();
    void jsonKeepsOtherMembersByteForByte();
    void connectThenDisconnectLeavesTheFileAsItWas_data();
    void connectThenDisconnectLeavesTheFileAsItWas();
    void disconnectAfterOtherChangesTakesOutOnlyOurs_data();
    void disconnectAfterOtherChangesTakesOutOnlyOurs();
    void tomlEdits_data();
    void tomlEdits();
    void tomlReadsBack();
    void detection_data();
    void detection();
    void eventsFollowOutcomes();
};

void TestMCPConnector::jsonEdits_data()
{
    QTest::addColumn<MCPClient>("client");
    // Null: no file.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("install");
    QTest::addColumn<int>("status");
    // The file's JSON afterwards; null: no file; "same": byte for byte as before.
    QTest::addColumn<QByteArray>("after");

    const int connected = int(MCPConnectorStatus::Kind::connected);
    const int available = int(MCPConnectorStatus::Kind::available);
    const int failed = int(MCPConnectorStatus::Kind::failed);
    const QByteArray ours = R"("quorent":{"args":["/home/zoë/.local/share/Quorent/quorent-mcp.js"],"command":"node"})";

    QTest::newRow("connect beside another server keeps it and the rest")
        << MCPClient::claudeDesktop << QByteArray(R"({"theme":"dark","mcpServers":{"other":{"command":"x"}}})") << true
        << connected << QByteArray(R"({"mcpServers":{"other":{"command":"x"},)" + ours + R"(},"theme":"dark"})");
    QTest::newRow("disconnect takes out only ours")
        << MCPClient::cursor << QByteArray(R"({"mcpServers":{"other":{"command":"x"},)" + ours + "}}") << false
        << available << QByteArray(R"({"mcpServers":{"other":{"command":"x"}}})");
    QTest::newRow("disconnect of the only server drops mcpServers")
        << MCPClient::claudeCode << QByteArray(R"({"numStartups":3,"mcpServers":{"quorent":{}}})") << false << available
        << QByteArray(R"({"numStartups":3})");
    QTest::newRow("connect without a file makes one")
        << MCPClient::claudeCode << QByteArray() << true << connected << QByteArray(R"({"mcpServers":{)" + ours + "}}");
    QTest::newRow("connect to an empty file")
        << MCPClient::cursor << QByteArray("") << true << connected << QByteArray(R"({"mcpServers":{)" + ours + "}}");
    QTest::newRow("connect again replaces our entry")
        << MCPClient::claudeCode << QByteArray(R"({"mcpServers":{"quorent":{"command":"old"}}})") << true << connected
        << QByteArray(R"({"mcpServers":{)" + ours + "}}");
    QTest::newRow("a root that is an array is left alone")
        << MCPClient::claudeDesktop << QByteArray("[1,2]") << true << failed << QByteArray("same");
    QTest::newRow("text that is no JSON is left alone")
        << MCPClient::claudeCode << QByteArray("{\"mcpServers\": {,}") << true << failed << QByteArray("same");
    QTest::newRow("mcpServers that is no object is left alone")
        << MCPClient::cursor << QByteArray(R"({"mcpServers":[1]})") << true << failed << QByteArray("same");
    QTest::newRow("disconnect without a file makes none")
        << MCPClient::cursor << QByteArray() << false << available << QByteArray();
    QTest::newRow("disconnect from text that is no JSON is refused")
        << MCPClient::claudeCode << QByteArray("nope") << false << failed << QByteArray("same");
}

void TestMCPConnector::jsonEdits()
{
    QFETCH(MCPClient, client);
    QFETCH(QByteArray, before);
    QFETCH(bool, install);
    QFETCH(int, status);
    QFETCH(QByteArray, after);

    Fixture f;
    const QString path = f.path(client);
    if (!before.isNull())
        writeFile(path, before);
    if (install)
        f.manager->connectClient(client);
    else
        f.manager->disconnectClient(client);

    const MCPConnectorStatus got = f.manager->status(client);
    QCOMPARE(int(got.kind), status);
    if (got.kind == MCPConnectorStatus::Kind::failed)
        QVERIFY2(got.error.contains(path), qPrintable(got.error));
    const QString backup = path + QStringLiteral(".quorent-backup");
    if (after == "same") {
        QCOMPARE(readFile(path), before);
        QVERIFY(!QFileInfo::exists(backup));
        return;
    }
    if (after.isNull()) {
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    const QByteArray text = readFile(path);
    QCOMPARE(QJsonDocument::fromJson(text), QJsonDocument::fromJson(after));
    // Slashes are written as they are; keys come sorted.
    QCOMPARE(text.contains(scriptPath.toUtf8()), install);
    // Only the user's own version is copied aside, before our entry goes in.
    const bool original = install && !before.isNull() && !before.contains("\"quorent\"");
    QCOMPARE(QFileInfo::exists(backup), original);
    if (original)
        QCOMPARE(readFile(backup), before);
}

void TestMCPConnector::jsonKeepsOtherMembersByteForByte_data()
{
    QTest::addColumn<QByteArray>("before");
    // Pieces of the user's text that must stay, in this order, while connected.
    QTest::addColumn<QByteArrayList>("kept");

    QTest::newRow("pretty, beside another server")
        << QByteArray("{\n  \"zeta\": 1,\n  \"mcpServers\": {\n    \"other\": {\n"
                      "      \"command\": \"C:\\/tools\\/run\",\n"
                      "      \"env\": { \"BIG\": 12345678901234567890, \"nested\": { \"deep\": [1.50, 2e10, -0.0] } }\n"
                      "    }\n  },\n  \"alpha\": \"\\u00e9\\/x\",\n  \"big\": 12345678901234567890\n}\n")
        << QByteArrayList { "\"zeta\": 1,", "\"command\": \"C:\\/tools\\/run\"",
               "{ \"BIG\": 12345678901234567890, \"nested\": { \"deep\": [1.50, 2e10, -0.0] } }",
               "\"alpha\": \"\\u00e9\\/x\"", "\"big\": 12345678901234567890\n}\n" };
    QTest::newRow("compact, no servers yet")
        << QByteArray(R"({"b":1,"a":{"x":12345678901234567890,"y":{"z":[]}},"c":"a\/b"})")
        << QByteArrayList { R"({"b":1,"a":{"x":12345678901234567890,"y":{"z":[]}},"c":"a\/b")" };
    QTest::newRow("tabs and CRLF, our entry first")
        << QByteArray("{\r\n\t\"mcpServers\": {\r\n\t\t\"quorent\": {\"command\": \"old\"},\r\n"
                      "\t\t\"x\": {\"n\": 98765432109876543210}\r\n\t},\r\n\t\"last\": true\r\n}")
        << QByteArrayList { "{\r\n\t\"mcpServers\": {\r\n\t\t",
               "\t\t\"x\": {\"n\": 98765432109876543210}\r\n\t},\r\n\t\"last\": true\r\n}" };
}

void TestMCPConnector::jsonKeepsOtherMembersByteForByte()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArrayList, kept);

    Fixture f;
    const QString path = f.path(MCPClient::claudeDesktop);
    writeFile(path, before);
    f.manager->connectClient(MCPClient::claudeDesktop);
    QCOMPARE(int(f.manager->status(MCPClient::claudeDesktop).kind), int(MCPConnectorStatus::Kind::connected));
    const QByteArray connected = readFile(path);
    const QJsonObject ours = QJsonDocument::fromJson(connected)
                                 .object()
                                 .value(QStringLiteral("mcpServers"))
                                 .toObject()
                                 .value(QStringLiteral("quorent"))
                                 .toObject();
    QCOMPARE(ours.value(QStringLiteral("args")).toArray().at(0).toString(), scriptPath);
    qsizetype at = 0;
    for (const QByteArray& piece : kept) {
        const qsizetype found = connected.indexOf(piece, at);
        QVERIFY2(found >= 0, qPrintable(QString::fromUtf8(piece + "\n---\n" + connected)));
        at = found + piece.size();
    }

    f.manager->disconnectClient(MCPClient::claudeDesktop);
    const QByteArray after = readFile(path);
    if (before.contains("\"quorent\""))
        // Only our entry and the comma after it went.
        QCOMPARE(after, QByteArray(before).replace("\"quorent\": {\"command\": \"old\"},\r\n\t\t", ""));
    else
        QCOMPARE(after, before);
}

void TestMCPConnector::connectThenDisconnectLeavesTheFileAsItWas_data()
{
    QTest::addColumn<MCPClient>("client");
    // Null: no file.
    QTest::addColumn<QByteArray>("before");

    QTest::newRow("empty mcpServers among settings")
        << MCPClient::claudeDesktop
        << QByteArray("{\n  \"globalShortcut\": \"Ctrl+Space\",\n  \"mcpServers\": {},\n  \"theme\": \"dark\"\n}\n");
    QTest::newRow("empty mcpServers, compact") << MCPClient::claudeCode << QByteArray(R"({"mcpServers":{}})");
    QTest::newRow("empty mcpServers with a line break inside")
        << MCPClient::cursor << QByteArray("{\n  \"mcpServers\": {\n  }\n}");
    QTest::newRow("mcpServers null") << MCPClient::cursor << QByteArray(R"({"mcpServers": null, "a": 1})");
    QTest::newRow("no mcpServers") << MCPClient::claudeDesktop << QByteArray("{\n  \"theme\": \"dark\"\n}\n");
    QTest::newRow("an empty object, no line break") << MCPClient::cursor << QByteArray("{}");
    QTest::newRow("an empty object over lines") << MCPClient::claudeCode << QByteArray("\n{\n}\n\n");
    QTest::newRow("no file") << MCPClient::cursor << QByteArray();
    QTest::newRow("an empty file") << MCPClient::claudeCode << QByteArray("");
    QTest::newRow("nested objects and another server")
        << MCPClient::claudeDesktop
        << QByteArray("{\n    \"mcpServers\": {\n        \"other\": {\"command\": \"x\", \"env\": {\"A\": {\"B\": [{}, "
                      "[]]}}}\n    },\n    \"prefs\": {\"deep\": {\"deeper\": {\"deepest\": \"\\u00e9\\/\"}}}\n}\n");
    QTest::newRow("20-digit integers")
        << MCPClient::claudeCode
        << QByteArray(R"({"numStartups": 12345678901234567890, "mcpServers": {"other": {"id": 98765432109876543210}},)"
                      R"( "neg": -12345678901234567890.50e3})");
    QTest::newRow("CRLF and tabs")
        << MCPClient::claudeDesktop
        << QByteArray("{\r\n\t\"mcpServers\": {\r\n\t\t\"x\": {\"n\": 1}\r\n\t},\r\n\t\"last\": true\r\n}\r\n");
    QTest::newRow("CRLF, empty mcpServers") << MCPClient::cursor << QByteArray("{\r\n  \"mcpServers\": {}\r\n}\r\n");
    QTest::newRow("TOML without a final line break") << MCPClient::codex << QByteArray("model = \"o3\"");
    QTest::newRow("TOML with CRLF and runs of empty lines")
        << MCPClient::codex
        << QByteArray("\r\n\r\nmodel = \"o3\"\r\n\r\n\r\n[profiles.fast]\r\nmodel = \"o4-mini\"\r\n\r\n\r\n");
    QTest::newRow("TOML, no file") << MCPClient::codex << QByteArray();
    QTest::newRow("TOML, an empty file") << MCPClient::codex << QByteArray("");
}

void TestMCPConnector::connectThenDisconnectLeavesTheFileAsItWas()
{
    QFETCH(MCPClient, client);
    QFETCH(QByteArray, before);
    Fixture f;
    const QString path = f.path(client);
    const QString backup = path + QStringLiteral(".quorent-backup");
    if (!before.isNull())
        writeFile(path, before);

    f.manager->connectClient(client);
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::connected);
    QVERIFY(f.manager->hasEntry(client));
    const QByteArray connected = readFile(path);
    // What we add takes the file's line breaks.
    if (before.contains("\r\n"))
        QCOMPARE(connected.count('\n'), connected.count("\r\n"));
    // Connecting again changes nothing, and the backup stays the user's own.
    f.manager->connectClient(client);
    QCOMPARE(readFile(path), connected);

    f.manager->disconnectClient(client);
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::available);
    QCOMPARE(QFileInfo::exists(path), !before.isNull());
    QCOMPARE(readFile(path), before);
    QCOMPARE(QFileInfo::exists(backup), !before.isNull());
    QCOMPARE(readFile(backup), before);
}

void TestMCPConnector::disconnectAfterOtherChangesTakesOutOnlyOurs_data()
{
    QTest::addColumn<MCPClient>("client");
    QTest::addColumn<QByteArray>("before");
    // Made to the connected file by someone else: this text put for that.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("the user's own empty mcpServers stays")
        << MCPClient::claudeDesktop << QByteArray("{\n  \"mcpServers\": {},\n  \"theme\": \"dark\"\n}\n")
        << QByteArray("\"dark\"") << QByteArray("\"light\"")
        << QByteArray("{\n  \"mcpServers\": {},\n  \"theme\": \"light\"\n}\n");
    QTest::newRow("the mcpServers we added goes")
        << MCPClient::cursor << QByteArray("{\n  \"theme\": \"dark\"\n}\n") << QByteArray("\"dark\"")
        << QByteArray("\"light\"") << QByteArray("{\n  \"theme\": \"light\"\n}\n");
    QTest::newRow("a server added beside ours stays")
        << MCPClient::claudeCode << QByteArray("{\"mcpServers\":{}}") << QByteArray("\"quorent\"")
        << QByteArray("\"other\": {\"command\": \"x\"},\n  \"quorent\"")
        << QByteArray("{\"mcpServers\":{\n  \"other\": {\"command\": \"x\"}\n}}");
    QTest::newRow("CRLF, a 20-digit integer changed")
        << MCPClient::claudeDesktop << QByteArray("{\r\n\t\"mcpServers\": {},\r\n\t\"n\": 12345678901234567890\r\n}")
        << QByteArray("12345678901234567890") << QByteArray("12345678901234567891")
        << QByteArray("{\r\n\t\"mcpServers\": {},\r\n\t\"n\": 12345678901234567891\r\n}");
    QTest::newRow("a client that rewrote the file in its own layout")
        << MCPClient::claudeCode << QByteArray("{\"a\":1}") << QByteArray("\n") << QByteArray("\n\n")
        << QByteArray("{\"a\":1}");
    QTest::newRow("TOML changed above ours")
        << MCPClient::codex << QByteArray("model = \"o3\"\n") << QByteArray("\"o3\"") << QByteArray("\"o4\"")
        << QByteArray("model = \"o4\"\n");
}

void TestMCPConnector::disconnectAfterOtherChangesTakesOutOnlyOurs()
{
    QFETCH(MCPClient, client);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, after);
    Fixture f;
    const QString path = f.path(client);
    writeFile(path, before);
    f.manager->connectClient(client);
    const QByteArray connected = readFile(path);
    QVERIFY(connected.contains(from));
    writeFile(path, QByteArray(connected).replace(from, to));

    f.manager->disconnectClient(client);
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::available);
    QCOMPARE(readFile(path), after);
    QCOMPARE(readFile(path + QStringLiteral(".quorent-backup")), before);
}

void TestMCPConnector::jsonKeepsPermissionsAndLinks()
{
    Fixture f;
    // A file the user made group-readable stays so.
    const QString desktop = f.path(MCPClient::claudeDesktop);
    writeFile(desktop, "{}");
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(desktop, shared));
    f.manager->connectClient(MCPClient::claudeDesktop);
    QCOMPARE(int(QFileInfo(desktop).permissions() & 0xF0FF), int(shared));

    // A new file is the user's alone.
    f.manager->connectClient(MCPClient::claudeCode);
    QCOMPARE(int(QFileInfo(f.path(MCPClient::claudeCode)).permissions() & 0xF0FF),
        int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // A configuration kept as a link (dotfiles) stays a link; its target changes.
    const QString target = f.dir.filePath(QStringLiteral("dotfiles/mcp.json"));
    writeFile(target, R"({"mcpServers":{}})");
    const QString cursor = f.path(MCPClient::cursor);
    QDir().mkpath(QFileInfo(cursor).path());
    QVERIFY(QFile::link(target, cursor));
    f.manager->connectClient(MCPClient::cursor);
    QCOMPARE(f.manager->status(MCPClient::cursor).kind, MCPConnectorStatus::Kind::connected);
    QVERIFY(QFileInfo(cursor).isSymLink());
    QVERIFY(readFile(target).contains("quorent"));
}

void TestMCPConnector::tomlEdits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("install");
    QTest::addColumn<QString>("after");

    const QString oldSection
        = QStringLiteral("# Added by Quorent — Settings → AI Connectors\n[mcp_servers.quorent]\ncommand = "
                         "\"node\"\nargs = [\"/old\"]\n");
    const QString other = QStringLiteral("[mcp_servers.other]\ncommand = \"x\"\n");

    QTest::newRow("connect without a file") << QString() << true << ourBlock;
    QTest::newRow("connect after other settings")
        << QStringLiteral("model = \"o3\"\n") << true << QStringLiteral("model = \"o3\"\n\n") + ourBlock;
    QTest::newRow("connect replaces our old section and keeps the next")
        << QStringLiteral("model = \"o3\"\n\n") + oldSection + QStringLiteral("\n\n\n") + other << true
        << QStringLiteral("model = \"o3\"\n\n\n\n") + other + u'\n' + ourBlock;
    QTest::newRow("disconnect keeps the section below ours")
        << oldSection + QStringLiteral("\n\n\n\n") + other << false << other;
    QTest::newRow("disconnect with indented header and no comment")
        << QStringLiteral("a = 1\n  [mcp_servers.quorent]\t\nargs = []\n[b]\nc = 2\n") << false
        << QStringLiteral("a = 1\n[b]\nc = 2\n");
    QTest::newRow("disconnect of our section alone leaves an empty file") << oldSection << false << QString();
    QTest::newRow("disconnect keeps the user's comments and blank lines around ours")
        << QStringLiteral("a = 1\r\n\r\n\r\n") + QString(oldSection).replace(u'\n', QStringLiteral("\r\n"))
            + QStringLiteral("# mine\r\n\r\n[b]\r\nc = 2")
        << false << QStringLiteral("a = 1\r\n\r\n\r\n# mine\r\n\r\n[b]\r\nc = 2");
    QTest::newRow("connect to a CRLF file without a final line break")
        << QStringLiteral("model = \"o3\"\r\n[b]\r\nc = 2") << true
        << QStringLiteral("model = \"o3\"\r\n[b]\r\nc = 2\r\n\r\n")
            + QString(ourBlock).replace(u'\n', QStringLiteral("\r\n"));
    QTest::newRow("connect to a file holding only ours") << oldSection << true << ourBlock;
}

void TestMCPConnector::tomlEdits()
{
    QFETCH(QString, before);
    QFETCH(bool, install);
    QFETCH(QString, after);
    Fixture f;
    const QString path = f.path(MCPClient::codex);
    if (!before.isNull())
        writeFile(path, before.toUtf8());
    if (install)
        f.manager->connectClient(MCPClient::codex);
    else
        f.manager->disconnectClient(MCPClient::codex);
    QCOMPARE(QString::fromUtf8(readFile(path)), after);
    const QString backup = path + QStringLiteral(".quorent-backup");
    const bool original = install && !before.isNull() && !before.contains(QStringLiteral("[mcp_servers.quorent]"));
    QCOMPARE(QFileInfo::exists(backup), original);
    if (original)
        QCOMPARE(QString::fromUtf8(readFile(backup)), before);

    // Connecting again writes the same file, with one section.
    if (install) {
        f.manager->connectClient(MCPClient::codex);
        QCOMPARE(QString::fromUtf8(readFile(path)), after);
    }
}

void TestMCPConnector::tomlReadsBack()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("python3 is needed to read the TOML back");
        QSKIP("python3 is not installed");
    }
    // Script paths that need escaping; one python3 run reads every file back.
    const QList<std::pair<QString, QString>> cases {
        { QStringLiteral("plain"), scriptPath },
        { QStringLiteral("double quote"), QStringLiteral("/home/a\"b/quorent-mcp.js") },
        { QStringLiteral("backslash before a quote"), QStringLiteral("/home/a\\\"b/quorent-mcp.js") },
        { QStringLiteral("trailing backslash"), QStringLiteral("/home/ab\\") },
        { QStringLiteral("line break and tab"), QStringLiteral("/home/a\nb\tc/quorent-mcp.js") },
        { QStringLiteral("control characters"),
            QStringLiteral("/home/a") + QChar(0x01) + QChar(0x7F) + QStringLiteral("b") },
    };
    QTemporaryDir dir;
    QStringList files;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        MCPConnectorManager::Environment env;
        env.homeFolder = dir.filePath(QString::number(i));
        env.scriptPath = cases.at(i).second;
        env.systemToolFolders = {};
        MCPConnectorManager manager(env);
        writeFile(manager.configPath(MCPClient::codex), "model = \"o3\"\n[profiles.fast]\nmodel = \"o4-mini\"\n");
        manager.connectClient(MCPClient::codex);
        files << manager.configPath(MCPClient::codex);
    }
    QProcess py;
    py.start(python,
        QStringList { QStringLiteral("-c"),
            QStringLiteral("import json, sys, tomllib\n"
                           "out = []\n"
                           "for name in sys.argv[1:]:\n"
                           "    d = tomllib.load(open(name, 'rb'))\n"
                           "    out.append([d['model'], d['profiles']['fast']['model'], d['mcp_servers']['quorent']])\n"
                           "print(json.dumps(out))") }
            + files);
    QVERIFY(py.waitForFinished(30000));
    QVERIFY2(py.exitCode() == 0, py.readAllStandardError().constData());
    const QJsonArray read = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
    QCOMPARE(read.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QJsonArray one = read.at(i).toArray();
        const QByteArray label = cases.at(i).first.toUtf8();
        QVERIFY2(one.at(0).toString() == QLatin1String("o3"), label.constData());
        QVERIFY2(one.at(1).toString() == QLatin1String("o4-mini"), label.constData());
        const QJsonObject entry = one.at(2).toObject();
        QVERIFY2(entry.value(QStringLiteral("command")).toString() == QLatin1String("node"), label.constData());
        QVERIFY2(entry.value(QStringLiteral("args")).toArray() == QJsonArray { cases.at(i).second }, label.constData());
    }
}

void TestMCPConnector::detection_data()
{
    // Files to make under the home folder ("x:" before a name: an executable).
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing there") << QStringList() << "notInstalled notInstalled notInstalled notInstalled";
    QTest::newRow("claude in the user's tool folder")
        << QStringList { QStringLiteral("x:.local/bin/claude") } << "notInstalled available notInstalled notInstalled";
    QTest::newRow("claude only in an unprobed folder")
        << QStringList { QStringLiteral("x:bin/claude") } << "notInstalled notInstalled notInstalled notInstalled";
    QTest::newRow("claude that is not executable")
        << QStringList { QStringLiteral(".local/bin/claude") } << "notInstalled notInstalled notInstalled notInstalled";
    QTest::newRow("codex and cursor in a system folder") << QStringList { QStringLiteral("x:usr/bin/codex"),
        QStringLiteral("x:usr/bin/cursor") } << "notInstalled notInstalled available available";
    QTest::newRow("our entry in .claude.json")
        << QStringList { QStringLiteral(".claude.json={\"mcpServers\":{\"quorent\":1}}") }
        << "notInstalled connected notInstalled notInstalled";
    QTest::newRow("our header in a TOML comment counts")
        << QStringList { QStringLiteral(".codex/config.toml=# [mcp_servers.quorent] was here") }
        << "notInstalled notInstalled connected notInstalled";
    QTest::newRow("the desktop app's configuration folder")
        << QStringList { QStringLiteral(".config/Claude/other.json={}") }
        << "available notInstalled notInstalled notInstalled";
    QTest::newRow("an entry inside a non-object root is none")
        << QStringList { QStringLiteral(".cursor/mcp.json=[{\"mcpServers\":{\"quorent\":1}}]") }
        << "notInstalled notInstalled notInstalled available";
}

void TestMCPConnector::detection()
{
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    Fixture f;
    for (QString file : files) {
        const bool executable = file.startsWith(QLatin1String("x:"));
        if (executable)
            file.remove(0, 2);
        const QString name = file.section(u'=', 0, 0);
        const QString path = f.dir.filePath(name);
        writeFile(path, file.section(u'=', 1).toUtf8());
        if (executable)
            QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner));
    }
    f.manager->refreshStatuses();
    QStringList got;
    for (MCPClient client : MCPConnectorManager::allClients()) {
        switch (f.manager->status(client).kind) {
        case MCPConnectorStatus::Kind::notInstalled:
            got << QStringLiteral("notInstalled");
            break;
        case MCPConnectorStatus::Kind::available:
            got << QStringLiteral("available");
            break;
        case MCPConnectorStatus::Kind::connected:
            got << QStringLiteral("connected");
            break;
        case MCPConnectorStatus::Kind::failed:
            got << QStringLiteral("failed");
            break;
        }
    }
    QCOMPARE(got.join(u' '), expected);
}

void TestMCPConnector::eventsFollowOutcomes()
{
    Fixture f;
    f.manager->connectClient(MCPClient::codex);
    f.manager->disconnectClient(MCPClient::codex);
    // A refused edit records nothing.
    writeFile(f.path(MCPClient::cursor), "[]");
    f.manager->connectClient(MCPClient::cursor);
    QCOMPARE(f.events.size(), 2);
    QCOMPARE(f.events.at(0).first, QStringLiteral("mcp_connector_connected"));
    QCOMPARE(f.events.at(0).second, (QMap<QString, QString> { { QStringLiteral("client"), QStringLiteral("codex") } }));
    QCOMPARE(f.events.at(1).first, QStringLiteral("mcp_connector_disconnected"));

    // A script that cannot be written fails the connect before any file changes.
    MCPConnectorManager::Environment env = f.manager->environment();
    env.installScript = [](QString* error) {
        *error = QStringLiteral("disk full");
        return false;
    };
    MCPConnectorManager broken(env);
    broken.connectClient(MCPClient::claudeCode);
    QCOMPARE(broken.status(MCPClient::claudeCode).kind, MCPConnectorStatus::Kind::failed);
    QVERIFY(broken.status(MCPClient::claudeCode).error.contains(QLatin1String("disk full")));
    QVERIFY(!QFileInfo::exists(f.path(MCPClient::claudeCode)));
}

QTEST_MAIN(TestMCPConnector)
#include "tst_mcp_connector.moc"
