// The AI clients' connector set-up: the JSON and TOML edits over fixture
// files, what is left alone or refused, backups and the user's own entry,
// permissions, the files read back by python3's json and tomllib, the work
// kept off the main thread, detection of the clients and the usage events.

#include "localapi/MCPConnectorManager.h"
#include "platform/Defaults.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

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

// Waits until the client's edit under way is done.
bool settled(MCPConnectorManager& manager, MCPClient client)
{
    QSignalSpy changes(&manager, &MCPConnectorManager::statusChanged);
    while (manager.isBusy(client))
        if (!changes.wait(quorent_test::waitDeadlineMs))
            return false;
    return true;
}

QString python() { return QStandardPaths::findExecutable(QStringLiteral("python3")); }

// The permission bits of the file's own mode; -1 when it is not there.
int modeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The copies of `path` kept beside it, whatever their stamps, by content.
QByteArrayList copiesOf(const QString& path)
{
    const QFileInfo info(path);
    QByteArrayList out;
    for (const QFileInfo& copy : QDir(info.path())
                                     .entryInfoList({ info.fileName() + QStringLiteral(".quorent-backup*") },
                                         QDir::Files | QDir::Hidden, QDir::Name))
        out << readFile(copy.filePath());
    return out;
}

// Our entry alone, as a connect writes it from nothing.
QByteArray onlyOurs()
{
    return R"({"mcpServers":{"quorent":{"command":"node","args":[")" + scriptPath.toUtf8() + R"("]}}})";
}

// What python3's own parsers make of connected files, each given as its
// client, the file before the connect (empty: none) and the connected file:
// "same" when it reads as the file before with our entry put in, else what
// differs. A byte order mark is read past, as the clients do. One python3
// run for them all, as each start takes a while.
QStringList readBack(const QList<std::tuple<MCPClient, QString, QString>>& files)
{
    QStringList arguments { QStringLiteral("-c"),
        QStringLiteral("import json, sys, tomllib\n"
                       "def load(name, toml):\n"
                       "    text = open(name, 'rb').read().decode('utf-8-sig') if name else ''\n"
                       "    if toml:\n"
                       "        return tomllib.loads(text)\n"
                       "    return json.loads(text) if text.strip() else {}\n"
                       "out = []\n"
                       "args = sys.argv[2:]\n"
                       "for fmt, before, path in zip(args[0::3], args[1::3], args[2::3]):\n"
                       "    toml = fmt == 'toml'\n"
                       "    try:\n"
                       "        got, want = load(path, toml), load(before, toml)\n"
                       "        key = 'mcp_servers' if toml else 'mcpServers'\n"
                       "        ours = {'command': 'node', 'args': [sys.argv[1]]}\n"
                       "        want[key] = dict(want.get(key) or {}, quorent=ours)\n"
                       "        out.append('same' if got == want else repr(got) + ' / ' + repr(want))\n"
                       "    except Exception as e:\n"
                       "        out.append('unreadable: ' + str(e))\n"
                       "print(json.dumps(out))"),
        scriptPath };
    for (const auto& [client, before, path] : files)
        arguments << (client == MCPClient::codex ? QStringLiteral("toml") : QStringLiteral("json")) << before << path;
    QProcess py;
    py.start(python(), arguments);
    if (!py.waitForFinished(60000) || py.exitCode() != 0)
        return { QString::fromUtf8(py.readAllStandardError()) };
    QStringList out;
    for (const QJsonValue& one : QJsonDocument::fromJson(py.readAllStandardOutput()).array())
        out << one.toString();
    return out;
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
    // Connects or disconnects, and waits for the outcome.
    [[nodiscard]] bool connect(MCPClient client)
    {
        manager->connectClient(client);
        return settled(*manager, client);
    }
    [[nodiscard]] bool disconnect(MCPClient client)
    {
        manager->disconnectClient(client);
        return settled(*manager, client);
    }
};

// Files connect then disconnect leaves byte for byte as they were.
struct RoundTrip {
    const char* name;
    MCPClient client;
    QByteArray before; // null: no file
};

const QList<RoundTrip>& roundTrips()
{
    static const QList<RoundTrip> all {
        { "empty mcpServers among settings", MCPClient::claudeDesktop,
            QByteArray("{\n  \"globalShortcut\": \"Ctrl+Space\",\n  \"mcpServers\": {},\n  \"theme\": \"dark\"\n}\n") },
        { "empty mcpServers, compact", MCPClient::claudeCode, QByteArray(R"({"mcpServers":{}})") },
        { "empty mcpServers with a line break inside", MCPClient::cursor,
            QByteArray("{\n  \"mcpServers\": {\n  }\n}") },
        { "mcpServers null", MCPClient::cursor, QByteArray(R"({"mcpServers": null, "a": 1})") },
        { "no mcpServers", MCPClient::claudeDesktop, QByteArray("{\n  \"theme\": \"dark\"\n}\n") },
        { "an empty object, no line break", MCPClient::cursor, QByteArray("{}") },
        { "an empty object over lines", MCPClient::claudeCode, QByteArray("\n{\n}\n\n") },
        { "no file", MCPClient::cursor, QByteArray() },
        { "an empty file", MCPClient::claudeCode, QByteArray("") },
        { "nested objects and another server", MCPClient::claudeDesktop,
            QByteArray(
                "{\n    \"mcpServers\": {\n        \"other\": {\"command\": \"x\", \"env\": {\"A\": {\"B\": [{}, "
                "[]]}}}\n    },\n    \"prefs\": {\"deep\": {\"deeper\": {\"deepest\": \"\\u00e9\\/\"}}}\n}\n") },
        { "20-digit integers", MCPClient::claudeCode,
            QByteArray(R"({"numStartups": 12345678901234567890, "mcpServers": {"other": {"id": 98765432109876543210}},)"
                       R"( "neg": -12345678901234567890.50e3})") },
        { "CRLF and tabs", MCPClient::claudeDesktop,
            QByteArray("{\r\n\t\"mcpServers\": {\r\n\t\t\"x\": {\"n\": 1}\r\n\t},\r\n\t\"last\": true\r\n}\r\n") },
        { "CRLF, empty mcpServers", MCPClient::cursor, QByteArray("{\r\n  \"mcpServers\": {}\r\n}\r\n") },
        { "TOML without a final line break", MCPClient::codex, QByteArray("model = \"o3\"") },
        { "TOML with CRLF and runs of empty lines", MCPClient::codex,
            QByteArray("\r\n\r\nmodel = \"o3\"\r\n\r\n\r\n[profiles.fast]\r\nmodel = \"o4-mini\"\r\n\r\n\r\n") },
        { "TOML, no file", MCPClient::codex, QByteArray() },
        { "TOML, an empty file", MCPClient::codex, QByteArray("") },
        // A byte order mark, which the JSON reader reads past.
        { "JSON after a byte order mark, another server", MCPClient::claudeDesktop,
            QByteArray(
                "\xEF\xBB\xBF{\n  \"mcpServers\": {\n    \"other\": {\"command\": \"x\"}\n  },\n  \"a\": 1\n}\n") },
        { "JSON after a byte order mark, no servers", MCPClient::claudeCode,
            QByteArray("\xEF\xBB\xBF{\"theme\":\"dark\",\"n\":12345678901234567890}") },
        { "JSON after a byte order mark, an empty object", MCPClient::cursor, QByteArray("\xEF\xBB\xBF \r\n{}\r\n") },
        // The user's own entry of our name: kept aside while connected, back after.
        { "JSON, the user's own entry beside another", MCPClient::claudeDesktop,
            QByteArray("{\n  \"mcpServers\": {\n    \"quorent\": {\"command\": \"npx\", \"args\": [\"quorent-mcp\"]},\n"
                       "    \"other\": {\"command\": \"x\"}\n  }\n}\n") },
        { "JSON, the user's own entry alone", MCPClient::claudeCode,
            QByteArray(R"({"mcpServers":{"quorent":{"url":"http://localhost:9"}}})") },
        { "JSON, the user's own entry, a byte order mark", MCPClient::cursor,
            QByteArray("\xEF\xBB\xBF{\"mcpServers\":{\"quorent\":\"mine\"}}") },
        { "TOML, an inline mcp_servers", MCPClient::codex,
            QByteArray("mcp_servers = { other = { command = \"x\", args = [\"a\"] } } # mine\nmodel = \"o3\"\n") },
        { "TOML, an empty inline mcp_servers", MCPClient::codex, QByteArray("mcp_servers = {}\n") },
        { "TOML, the user's own entry inline", MCPClient::codex,
            QByteArray("mcp_servers = { quorent = { command = \"npx\" }, b = {} }\n") },
        { "TOML, the user's own entry under a quoted header", MCPClient::codex,
            QByteArray("[mcp_servers.\"quorent\"]\ncommand = \"npx\"\nargs = [\"quorent-mcp\"]\n\n"
                       "[profiles.fast]\nmodel = \"o4-mini\"\n") },
        { "TOML, the user's own entry under a spaced header", MCPClient::codex,
            QByteArray("model = \"o3\"\n[ mcp_servers.quorent ]\ncommand = \"npx\"\n") },
        { "TOML, a comment after the user's header", MCPClient::codex,
            QByteArray("[mcp_servers.quorent] # mine\ncommand = \"npx\"\n# keep\n[b]\na = 1\n") },
        { "TOML, the user's own entry with an env table", MCPClient::codex,
            QByteArray("[mcp_servers.quorent]\ncommand = \"node\"\nargs = [\"/opt/quorent-mcp.js\"]\n\n"
                       "[b]\nc = 1\n\n[mcp_servers.quorent.env]\nPORT = \"1\"\n") },
        { "TOML, the user's own entry as dotted keys", MCPClient::codex,
            QByteArray("mcp_servers.quorent.command = \"npx\"\nmodel = \"o3\"\n") },
        { "TOML after a byte order mark", MCPClient::codex, QByteArray("\xEF\xBB\xBFmodel = \"o3\"\n") },
        { "TOML, our header inside multi-line strings", MCPClient::codex,
            QByteArray("notes = \"\"\"\n[mcp_servers.quorent]\ncommand = \"evil\"\n\"\"\"\n"
                       "lit = '''\n[mcp_servers.quorent]\n'''\nmodel = \"o3\"\n") },
    };
    return all;
}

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
    void connectedFilesReadBack();
    void disconnectAfterOtherChangesTakesOutOnlyOurs_data();
    void disconnectAfterOtherChangesTakesOutOnlyOurs();
    void tomlEdits_data();
    void tomlEdits();
    void tomlReadsBack();
    void refusals_data();
    void refusals();
    void aCopyWhoseFileWentIsKept_data();
    void aCopyWhoseFileWentIsKept();
    void theUsersOwnFileIsNeverRemoved_data();
    void theUsersOwnFileIsNeverRemoved();
    void anExistingCopyIsNeverReplaced_data();
    void anExistingCopyIsNeverReplaced();
    void aFileTheConnectMadeGoesOnlyAsItWasMade_data();
    void aFileTheConnectMadeGoesOnlyAsItWasMade();
    void aFileAnEarlierVersionConnectedComesBack_data();
    void aFileAnEarlierVersionConnectedComesBack();
    void aFileMadeReadOnlyIsRefused_data();
    void aFileMadeReadOnlyIsRefused();
    void aBigFileLeavesTheEventLoopTurning();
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
        QVERIFY(f.connect(client));
    else
        QVERIFY(f.disconnect(client));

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
    // A file holding nothing we wrote is copied aside before it changes.
    const bool original = !before.isNull() && !before.contains("quorent-mcp.js");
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
    QTest::newRow("tabs and CRLF, the user's own entry of our name first")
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
    QVERIFY(f.connect(MCPClient::claudeDesktop));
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

    QVERIFY(f.disconnect(MCPClient::claudeDesktop));
    // The user's own entry of our name is back too.
    QCOMPARE(readFile(path), before);
}

void TestMCPConnector::connectThenDisconnectLeavesTheFileAsItWas_data()
{
    QTest::addColumn<MCPClient>("client");
    // Null: no file.
    QTest::addColumn<QByteArray>("before");
    for (const RoundTrip& row : roundTrips())
        QTest::newRow(row.name) << row.client << row.before;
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

    QVERIFY(f.connect(client));
    QCOMPARE(f.manager->status(client), (MCPConnectorStatus { MCPConnectorStatus::Kind::connected, {} }));
    QVERIFY(f.manager->hasEntry(client));
    const QByteArray connected = readFile(path);
    // What we add takes the file's line breaks, and a byte order mark stays.
    if (before.contains("\r\n"))
        QCOMPARE(connected.count('\n'), connected.count("\r\n"));
    QCOMPARE(connected.startsWith("\xEF\xBB\xBF"), before.startsWith("\xEF\xBB\xBF"));
    // Connecting again changes nothing, and the backup stays the user's own.
    QVERIFY(f.connect(client));
    QCOMPARE(readFile(path), connected);

    QVERIFY(f.disconnect(client));
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::available);
    QCOMPARE(QFileInfo::exists(path), !before.isNull());
    QCOMPARE(readFile(path), before);
    QCOMPARE(QFileInfo::exists(backup), !before.isNull());
    QCOMPARE(readFile(backup), before);
}

void TestMCPConnector::connectedFilesReadBack()
{
    if (python().isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("python3 is needed to read the files back");
        QSKIP("python3 is not installed");
    }
    QTemporaryDir dir;
    QList<std::tuple<MCPClient, QString, QString>> files;
    QStringList names;
    for (qsizetype i = 0; i < roundTrips().size(); ++i) {
        const RoundTrip& row = roundTrips().at(i);
        MCPConnectorManager::Environment env;
        env.homeFolder = dir.filePath(QString::number(i));
        env.scriptPath = scriptPath;
        env.systemToolFolders = {};
        MCPConnectorManager manager(env);
        const QString path = manager.configPath(row.client);
        QString before;
        if (!row.before.isNull()) {
            writeFile(path, row.before);
            before = dir.filePath(QString::number(i) + QStringLiteral(".before"));
            writeFile(before, row.before);
        }
        manager.connectClient(row.client);
        QVERIFY(settled(manager, row.client));
        QVERIFY2(manager.status(row.client).kind == MCPConnectorStatus::Kind::connected, row.name);
        files.append({ row.client, before, path });
        names << QString::fromUtf8(row.name);
    }
    const QStringList read = readBack(files);
    QCOMPARE(read.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        QVERIFY2(read.at(i) == QLatin1String("same"), qPrintable(names.at(i) + QStringLiteral(": ") + read.at(i)));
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
    QTest::newRow("TOML, lines like our table inside a multi-line string stay")
        << MCPClient::codex << QByteArray("notes = \"\"\"\n[mcp_servers.quorent]\nkeep me\n\"\"\"\nmodel = \"o3\"\n")
        << QByteArray("\"o3\"") << QByteArray("\"o4\"")
        << QByteArray("notes = \"\"\"\n[mcp_servers.quorent]\nkeep me\n\"\"\"\nmodel = \"o4\"\n");
    QTest::newRow("TOML, an inline mcp_servers changed")
        << MCPClient::codex << QByteArray("mcp_servers = { other = { command = \"x\" } }\n") << QByteArray("\"x\"")
        << QByteArray("\"y\"") << QByteArray("mcp_servers = { other = { command = \"y\" } }\n");
    // The user's own entry of our name goes back in ours' place.
    QTest::newRow("JSON, the user's own entry back as they wrote it")
        << MCPClient::claudeCode
        << QByteArray("{\n  \"mcpServers\": {\n    \"quorent\": { \"command\": \"npx\" }\n  },\n  \"n\": 1\n}\n")
        << QByteArray("\"n\": 1") << QByteArray("\"n\": 2")
        << QByteArray("{\n  \"mcpServers\": {\n    \"quorent\": { \"command\": \"npx\" }\n  },\n  \"n\": 2\n}\n");
    QTest::newRow("TOML, the user's own table back as they wrote it")
        << MCPClient::codex << QByteArray("[mcp_servers.quorent] # mine\ncommand = \"npx\"\n\n[b]\nc = 1\n")
        << QByteArray("c = 1") << QByteArray("c = 2")
        << QByteArray("[b]\nc = 2\n\n[mcp_servers.quorent] # mine\ncommand = \"npx\"\n");
    QTest::newRow("TOML, the user's own inline entry back at the end")
        << MCPClient::codex << QByteArray("mcp_servers = { quorent = { command = \"npx\" }, b = {} }\nm = 1\n")
        << QByteArray("m = 1") << QByteArray("m = 2")
        << QByteArray("mcp_servers = { b = {}, quorent = { command = \"npx\" } }\nm = 2\n");
    QTest::newRow("TOML, the user's dotted entry back in the parser's layout")
        << MCPClient::codex << QByteArray("m = 1\nmcp_servers.quorent.command = \"npx\"\n") << QByteArray("m = 1")
        << QByteArray("m = 2") << QByteArray("m = 2\n\n[mcp_servers.quorent]\ncommand = 'npx'\n");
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
    QVERIFY(f.connect(client));
    const QByteArray connected = readFile(path);
    QVERIFY(connected.contains(from));
    writeFile(path, QByteArray(connected).replace(from, to));

    QVERIFY(f.disconnect(client));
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
    QVERIFY(f.connect(MCPClient::claudeDesktop));
    QCOMPARE(int(QFileInfo(desktop).permissions() & 0xF0FF), int(shared));

    // A new file is the user's alone.
    QVERIFY(f.connect(MCPClient::claudeCode));
    QCOMPARE(int(QFileInfo(f.path(MCPClient::claudeCode)).permissions() & 0xF0FF),
        int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // A configuration kept as a link (dotfiles) stays a link; its target changes.
    const QString target = f.dir.filePath(QStringLiteral("dotfiles/mcp.json"));
    writeFile(target, R"({"mcpServers":{}})");
    const QString cursor = f.path(MCPClient::cursor);
    QDir().mkpath(QFileInfo(cursor).path());
    QVERIFY(QFile::link(target, cursor));
    QVERIFY(f.connect(MCPClient::cursor));
    QCOMPARE(f.manager->status(MCPClient::cursor).kind, MCPConnectorStatus::Kind::connected);
    QVERIFY(QFileInfo(cursor).isSymLink());
    QVERIFY(readFile(target).contains("quorent"));
}

void TestMCPConnector::tomlEdits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("install");
    // Null: no file.
    QTest::addColumn<QString>("after");
    // The file held nothing we wrote, so a copy of it was kept.
    QTest::addColumn<bool>("kept");

    // Ours, from where an earlier install kept the script.
    const QString oldArgs = QStringLiteral("command = \"node\"\nargs = [\"/old/quorent-mcp.js\"]\n");
    const QString oldSection
        = QStringLiteral("# Added by Quorent — Settings → AI Connectors\n[mcp_servers.quorent]\n") + oldArgs;
    const QString other = QStringLiteral("[mcp_servers.other]\ncommand = \"x\"\n");
    const QString ourInline = QStringLiteral(
        "quorent = { command = \"node\", args = [\"/home/zoë/.local/share/Quorent/quorent-mcp.js\"] }");

    QTest::newRow("connect without a file") << QString() << true << ourBlock << false;
    QTest::newRow("connect after other settings")
        << QStringLiteral("model = \"o3\"\n") << true << QStringLiteral("model = \"o3\"\n\n") + ourBlock << true;
    QTest::newRow("connect replaces our old section and keeps the next")
        << QStringLiteral("model = \"o3\"\n\n") + oldSection + QStringLiteral("\n\n\n") + other << true
        << QStringLiteral("model = \"o3\"\n\n\n\n") + other + u'\n' + ourBlock << false;
    QTest::newRow("disconnect keeps the section below ours")
        << oldSection + QStringLiteral("\n\n\n\n") + other << false << other << false;
    QTest::newRow("disconnect of another's entry, indented header and no comment")
        << QStringLiteral("a = 1\n  [mcp_servers.quorent]\t\nargs = []\n[b]\nc = 2\n") << false
        << QStringLiteral("a = 1\n[b]\nc = 2\n") << true;
    // No record says a connect made it: the file is the user's, and stays.
    QTest::newRow("disconnect of our section alone, with no earlier version kept, keeps the file")
        << oldSection << false << QStringLiteral("") << false;
    QTest::newRow("disconnect keeps the user's comments and blank lines around ours")
        << QStringLiteral("a = 1\r\n\r\n\r\n") + QString(oldSection).replace(u'\n', QStringLiteral("\r\n"))
            + QStringLiteral("# mine\r\n\r\n[b]\r\nc = 2")
        << false << QStringLiteral("a = 1\r\n\r\n\r\n# mine\r\n\r\n[b]\r\nc = 2") << false;
    QTest::newRow("connect to a CRLF file without a final line break")
        << QStringLiteral("model = \"o3\"\r\n[b]\r\nc = 2") << true
        << QStringLiteral("model = \"o3\"\r\n[b]\r\nc = 2\r\n\r\n")
            + QString(ourBlock).replace(u'\n', QStringLiteral("\r\n"))
        << true;
    QTest::newRow("connect to a file holding only ours") << oldSection << true << ourBlock << false;
    QTest::newRow("disconnect of ours under a quoted header with a comment after it")
        << QStringLiteral("model = \"o3\"\n\n[mcp_servers.\"quorent\"] # ours\n") + oldArgs
            + QStringLiteral("\n[b]\nc = 1\n")
        << false << QStringLiteral("model = \"o3\"\n\n[b]\nc = 1\n") << false;
    QTest::newRow("connect over ours under a spaced header with a comment after it")
        << QStringLiteral("[ mcp_servers . 'quorent' ]\t# ours\n") + oldArgs + QStringLiteral("[b]\nc = 1\n") << true
        << QStringLiteral("[b]\nc = 1\n\n") + ourBlock << false;
    // An entry with more than ours is another's: it goes, with its sub-tables, after a copy is kept.
    QTest::newRow("disconnect takes an entry's env table with it")
        << QStringLiteral("a = 1\n\n") + oldSection + QStringLiteral("\n[mcp_servers.quorent.env]\nPORT = \"1\"\n")
        << false << QStringLiteral("a = 1\n") << true;
    QTest::newRow("connect takes an entry's env table with it")
        << oldSection + QStringLiteral("\n[mcp_servers.quorent.env]\nPORT = \"1\"\n\n[b]\nc = 1\n") << true
        << QStringLiteral("[b]\nc = 1\n\n") + ourBlock << true;
    const QString strings = QStringLiteral("a = \"\"\"\n[mcp_servers.quorent]\ncommand = \"x\"\n\"\"\"\n"
                                           "b = '''\n  [mcp_servers.quorent]\n'''\n");
    QTest::newRow("disconnect leaves our header inside multi-line strings")
        << strings + u'\n' + oldSection << false << strings << false;
    QTest::newRow("connect beside our header inside multi-line strings")
        << strings << true << strings + u'\n' + ourBlock << true;
    QTest::newRow("connect into an inline mcp_servers")
        << QStringLiteral("mcp_servers = { other = { command = \"x\" } } # mine\nmodel = \"o3\"\n") << true
        << QStringLiteral("mcp_servers = { other = { command = \"x\" }, ") + ourInline
            + QStringLiteral(" } # mine\nmodel = \"o3\"\n")
        << true;
    QTest::newRow("connect into an empty inline mcp_servers")
        << QStringLiteral("mcp_servers = {}\n") << true << QStringLiteral("mcp_servers = { ") + ourInline + " }\n"
        << true;
    QTest::newRow("disconnect from the middle of an inline mcp_servers")
        << QStringLiteral("mcp_servers = { a = {}, quorent = { command = \"node\", args = [\"/old/quorent-mcp.js\"] }, "
                          "b = { c = [1, 2] } }\n")
        << false << QStringLiteral("mcp_servers = { a = {}, b = { c = [1, 2] } }\n") << false;
    QTest::newRow("disconnect from the start of an inline mcp_servers")
        << QStringLiteral("mcp_servers = {quorent={command=\"node\",args=[\"/old/quorent-mcp.js\"]},b={}}\n") << false
        << QStringLiteral("mcp_servers = {b={}}\n") << false;
    QTest::newRow("disconnect of ours written as dotted keys")
        << QStringLiteral(
               "mcp_servers.quorent.command = \"node\"\nmcp_servers.quorent.args = [\"/old/quorent-mcp.js\"]\n"
               "x = 1\n[mcp_servers.other]\ncommand = \"x\"\n")
        << false << QStringLiteral("x = 1\n[mcp_servers.other]\ncommand = \"x\"\n") << false;
    QTest::newRow("disconnect of ours written as a pair of the servers' table")
        << QStringLiteral("[mcp_servers]\nquorent = { command = \"node\", args = [\"/old/quorent-mcp.js\"] }\n"
                          "other = { command = \"x\" }\n")
        << false << QStringLiteral("[mcp_servers]\nother = { command = \"x\" }\n") << false;
    QTest::newRow("connect after a byte order mark keeps it")
        << QChar(0xFEFF) + QStringLiteral("model = \"o3\"\n") << true
        << QChar(0xFEFF) + QStringLiteral("model = \"o3\"\n\n") + ourBlock << true;
}

void TestMCPConnector::tomlEdits()
{
    QFETCH(QString, before);
    QFETCH(bool, install);
    QFETCH(QString, after);
    QFETCH(bool, kept);
    Fixture f;
    const QString path = f.path(MCPClient::codex);
    if (!before.isNull())
        writeFile(path, before.toUtf8());
    if (install)
        QVERIFY(f.connect(MCPClient::codex));
    else
        QVERIFY(f.disconnect(MCPClient::codex));
    QCOMPARE(f.manager->status(MCPClient::codex).error, QString());
    // As bytes: QString::fromUtf8 would drop a byte order mark.
    QCOMPARE(readFile(path), after.toUtf8());
    QCOMPARE(QFileInfo::exists(path), !after.isNull());
    const QString backup = path + QStringLiteral(".quorent-backup");
    QCOMPARE(QFileInfo::exists(backup), kept);
    if (kept)
        QCOMPARE(readFile(backup), before.toUtf8());

    // Connecting again writes the same file, with one section.
    if (install) {
        QVERIFY(f.connect(MCPClient::codex));
        QCOMPARE(readFile(path), after.toUtf8());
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
        QVERIFY(settled(manager, MCPClient::codex));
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

void TestMCPConnector::refusals_data()
{
    QTest::addColumn<MCPClient>("client");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("install");
    // Said beside the file's name.
    QTest::addColumn<QString>("says");

    const QString notToml = QStringLiteral("is not valid TOML (line ");
    QTest::newRow("TOML that does not parse") << MCPClient::codex << QByteArray("model = \n") << true << notToml + "1";
    QTest::newRow("TOML with a table twice")
        << MCPClient::codex << QByteArray("[a]\nx = 1\n\n[a]\ny = 2\n") << true << notToml + "4";
    QTest::newRow("TOML with our table and a broken array, disconnect")
        << MCPClient::codex << QByteArray("[mcp_servers.quorent]\ncommand = \"node\"\nargs = [\n") << false << notToml;
    QTest::newRow("TOML with a Latin-1 byte in a comment")
        << MCPClient::codex << QByteArray("# caf\xE9\nmodel = \"o3\"\n") << true << QStringLiteral("is not UTF-8 text");
    QTest::newRow("TOML with a stray byte beside ours, disconnect")
        << MCPClient::codex << QByteArray("model = \"\xFF\"\n\n") + ourBlock.toUtf8() << false
        << QStringLiteral("is not UTF-8 text");
    QTest::newRow("TOML whose mcp_servers is a number")
        << MCPClient::codex << QByteArray("mcp_servers = 3\n") << true << QStringLiteral("is not a table");
    QTest::newRow("TOML whose mcp_servers is an array of tables")
        << MCPClient::codex << QByteArray("[[mcp_servers]]\nname = \"x\"\n") << true
        << QStringLiteral("is not a table");
    QTest::newRow("JSON after a byte order mark that does not parse")
        << MCPClient::claudeCode << QByteArray("\xEF\xBB\xBF{\"a\": }") << true
        << QStringLiteral("does not hold a JSON object");
    // Qt's reader takes the second mark too; what would be written does not read back.
    QTest::newRow("JSON after two byte order marks")
        << MCPClient::cursor << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF{\"a\": 1}") << true
        << QStringLiteral("left as it is");
}

void TestMCPConnector::refusals()
{
    QFETCH(MCPClient, client);
    QFETCH(QByteArray, before);
    QFETCH(bool, install);
    QFETCH(QString, says);
    Fixture f;
    const QString path = f.path(client);
    writeFile(path, before);
    QVERIFY(install ? f.connect(client) : f.disconnect(client));

    const MCPConnectorStatus status = f.manager->status(client);
    QCOMPARE(status.kind, MCPConnectorStatus::Kind::failed);
    QVERIFY2(status.error.startsWith(path + u' ') && status.error.contains(says), qPrintable(status.error));
    QCOMPARE(readFile(path), before);
    // No copy and no temporary file beside it.
    QCOMPARE(
        QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList { QFileInfo(path).fileName() });
    QVERIFY(f.events.isEmpty());
}

void TestMCPConnector::aCopyWhoseFileWentIsKept_data()
{
    QTest::addColumn<MCPClient>("client");
    QTest::addColumn<QByteArray>("original");
    // What the client writes afresh later.
    QTest::addColumn<QByteArray>("later");

    QTest::newRow("JSON settings beside another server")
        << MCPClient::claudeDesktop << QByteArray(R"({"theme":"dark","mcpServers":{"other":{"command":"x"}}})")
        << QByteArray(R"({"theme":"light"})");
    QTest::newRow("TOML settings") << MCPClient::codex << QByteArray("model = \"o3\"\n")
                                   << QByteArray("model = \"o4\"\n");
    QTest::newRow("the user's own entry of our name")
        << MCPClient::claudeCode << QByteArray(R"({"mcpServers":{"quorent":{"command":"npx"}}})") << QByteArray("{}");
}

void TestMCPConnector::aCopyWhoseFileWentIsKept()
{
    QFETCH(MCPClient, client);
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, later);
    Fixture f;
    const QString path = f.path(client);
    const QString backup = path + QStringLiteral(".quorent-backup");
    writeFile(path, original);
    QVERIFY(f.connect(client));
    QCOMPARE(readFile(backup), original);

    // The client's file goes (the user reset the client, say): the copy is all that is left of it.
    QVERIFY(QFile::remove(path));
    QVERIFY(f.connect(client));
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::connected);
    QVERIFY(f.manager->hasEntry(client));
    QVERIFY2(copiesOf(path).contains(original), qPrintable(QString::fromUtf8(copiesOf(path).join("\n---\n"))));
    QVERIFY(f.connect(client));
    QVERIFY(copiesOf(path).contains(original));

    // The file made from nothing goes again; the copy stays.
    QVERIFY(f.disconnect(client));
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::available);
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(copiesOf(path).contains(original));

    // A file the client writes afresh gets a copy of its own, and takes no other's place.
    writeFile(path, later);
    QVERIFY(f.connect(client));
    QCOMPARE(readFile(backup), original);
    QVERIFY(copiesOf(path).contains(later));
    QVERIFY(f.disconnect(client));
    QCOMPARE(readFile(path), later);
    QVERIFY(copiesOf(path).contains(original));
    // Every step went through.
    QCOMPARE(f.events.size(), 6);
}

void TestMCPConnector::theUsersOwnFileIsNeverRemoved_data()
{
    QTest::addColumn<MCPClient>("client");
    // Written by hand, holding our entry and nothing else.
    QTest::addColumn<QByteArray>("before");
    // Kept as a link into a dotfiles folder (2: a link to a link there).
    QTest::addColumn<int>("links");
    // Connect pressed first, which finds the entry there already.
    QTest::addColumn<bool>("connectFirst");

    // As the manual set-up tells the user to write it.
    const QByteArray cursor = "{\n  \"mcpServers\": {\n    \"quorent\": {\n      \"command\": \"node\",\n"
                              "      \"args\": [\""
        + scriptPath.toUtf8() + "\"]\n    }\n  }\n}\n";
    QTest::newRow("~/.cursor/mcp.json") << MCPClient::cursor << cursor << 0 << false;
    QTest::newRow("~/.cursor/mcp.json, connect first") << MCPClient::cursor << cursor << 0 << true;
    QTest::newRow("~/.cursor/mcp.json as a link into dotfiles") << MCPClient::cursor << cursor << 1 << false;
    QTest::newRow("~/.cursor/mcp.json as a link into dotfiles, connect first")
        << MCPClient::cursor << cursor << 1 << true;
    QTest::newRow("~/.cursor/mcp.json as a link to a link into dotfiles, connect first")
        << MCPClient::cursor << cursor << 2 << true;
    QTest::newRow("~/.claude.json as a link into dotfiles, compact")
        << MCPClient::claudeCode << onlyOurs() << 1 << false;
    QTest::newRow("~/.codex/config.toml") << MCPClient::codex << ourBlock.toUtf8() << 0 << false;
    QTest::newRow("~/.codex/config.toml as a link into dotfiles, connect first")
        << MCPClient::codex << ourBlock.toUtf8() << 1 << true;
}

void TestMCPConnector::theUsersOwnFileIsNeverRemoved()
{
    QFETCH(MCPClient, client);
    QFETCH(QByteArray, before);
    QFETCH(int, links);
    QFETCH(bool, connectFirst);
    Fixture f;
    const QString path = f.path(client);
    const QString name = QFileInfo(path).fileName();
    const QString target = links ? f.dir.filePath(QStringLiteral("dotfiles/") + name) : path;
    // The link the config path holds: into dotfiles, or to another link that leads there.
    const QString middle = f.dir.filePath(QStringLiteral(".dotlinks/") + name);
    writeFile(target, before);
    if (links == 2) {
        QDir().mkpath(QFileInfo(middle).path());
        QVERIFY(QFile::link(target, middle));
    }
    if (links) {
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY(QFile::link(links == 2 ? middle : target, path));
    }
    if (connectFirst) {
        QVERIFY(f.connect(client));
        QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::connected);
        QCOMPARE(readFile(target), before);
    }

    QVERIFY(f.disconnect(client));
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::available);
    // The file stays, kept where the user keeps it, without our entry.
    QVERIFY(QFileInfo::exists(target));
    QCOMPARE(QFileInfo(path).isSymLink(), links > 0);
    if (links)
        QCOMPARE(QFileInfo(path).symLinkTarget(), links == 2 ? middle : target);
    if (links == 2)
        QCOMPARE(QFileInfo(middle).symLinkTarget(), target);
    QVERIFY(!f.manager->hasEntry(client));
    QVERIFY2(!readFile(target).contains("quorent-mcp.js"), readFile(target).constData());
    // Nothing was put beside the link.
    if (links)
        QCOMPARE(
            QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList { name });

    // Connected again, the entry is back in the same file.
    QVERIFY(f.connect(client));
    QVERIFY(f.manager->hasEntry(client));
    QVERIFY(readFile(target).contains("quorent-mcp.js"));
    QCOMPARE(QFileInfo(path).isSymLink(), links > 0);
    if (links == 2)
        QVERIFY(QFileInfo(middle).isSymLink());
}

void TestMCPConnector::anExistingCopyIsNeverReplaced_data()
{
    QTest::addColumn<MCPClient>("client");
    // What the user keeps under the copy's name.
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<QByteArray>("before");

    QTest::newRow("the user's own notes under the copy's name")
        << MCPClient::claudeDesktop << QByteArray("my settings before the reinstall, keep!\n")
        << QByteArray("{\n  \"theme\": \"dark\"\n}\n");
    QTest::newRow("a copy of an older version of the file")
        << MCPClient::claudeCode << QByteArray(R"({"mcpServers":{"old":{"command":"x"}}})")
        << QByteArray(R"({"mcpServers":{"new":{"command":"y"}},"numStartups":7})");
    QTest::newRow("Codex, an older version")
        << MCPClient::codex << QByteArray("model = \"o1\"\n") << QByteArray("model = \"o3\"\n");
    QTest::newRow("Cursor, a copy holding the file as it is")
        << MCPClient::cursor << QByteArray(R"({"mcpServers":{}})") << QByteArray(R"({"mcpServers":{}})");
}

void TestMCPConnector::anExistingCopyIsNeverReplaced()
{
    QFETCH(MCPClient, client);
    QFETCH(QByteArray, existing);
    QFETCH(QByteArray, before);
    Fixture f;
    const QString path = f.path(client);
    const QString backup = path + QStringLiteral(".quorent-backup");
    writeFile(path, before);
    writeFile(backup, existing);

    QVERIFY(f.connect(client));
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::connected);
    QCOMPARE(readFile(backup), existing);
    // The file as it was is kept too: under a name of its own, unless the copy holds it already.
    QVERIFY(copiesOf(path).contains(before));
    QCOMPARE(copiesOf(path).size(), existing == before ? 1 : 2);

    QVERIFY(f.disconnect(client));
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::available);
    QCOMPARE(readFile(path), before);
    QCOMPARE(readFile(backup), existing);

    // Once more after the client changed its file: each version kept, none replaced.
    const QByteArray later = client == MCPClient::codex ? QByteArray("model = \"o4\"\n") : QByteArray(R"({"n":2})");
    writeFile(path, later);
    QVERIFY(f.connect(client));
    QVERIFY(f.disconnect(client));
    QCOMPARE(readFile(path), later);
    QCOMPARE(readFile(backup), existing);
    QVERIFY(copiesOf(path).contains(before));
    QVERIFY(copiesOf(path).contains(later));
}

void TestMCPConnector::aFileTheConnectMadeGoesOnlyAsItWasMade_data()
{
    QTest::addColumn<MCPClient>("client");
    // What happens to the file between the connect, which made it, and the disconnect.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("removed");

    for (const MCPClient client : { MCPClient::cursor, MCPClient::codex }) {
        const QByteArray name = MCPConnectorManager::rawValue(client).toUtf8() + ", ";
        QTest::newRow(name + "nothing") << client << "nothing" << true;
        QTest::newRow(name + "the app restarted") << client << "restart" << true;
        QTest::newRow(name + "saved again by an editor, the same bytes") << client << "rewritten" << false;
        QTest::newRow(name + "replaced by a link into dotfiles, the same bytes") << client << "linked" << false;
    }
}

void TestMCPConnector::aFileTheConnectMadeGoesOnlyAsItWasMade()
{
    QFETCH(MCPClient, client);
    QFETCH(QString, meanwhile);
    QFETCH(bool, removed);
    Fixture f;
    const QString settings = f.dir.filePath(QStringLiteral("settings/defaults.json"));
    auto defaults = std::make_unique<Defaults>(settings);
    MCPConnectorManager::Environment env = f.manager->environment();
    env.defaults = defaults.get();
    f.manager = std::make_unique<MCPConnectorManager>(env);
    const QString path = f.path(client);
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(f.connect(client));
    const QByteArray made = readFile(path);
    QVERIFY(f.manager->hasEntry(client));

    if (meanwhile == QLatin1String("restart")) {
        QVERIFY(defaults->flush());
        f.manager.reset();
        defaults = std::make_unique<Defaults>(settings);
        env.defaults = defaults.get();
        f.manager = std::make_unique<MCPConnectorManager>(env);
    } else if (meanwhile == QLatin1String("rewritten")) {
        // As editors save: a new file renamed into place.
        writeFile(path + QStringLiteral(".swp"), made);
        QCOMPARE(
            ::rename(QFile::encodeName(path + QStringLiteral(".swp")).constData(), QFile::encodeName(path).constData()),
            0);
    } else if (meanwhile == QLatin1String("linked")) {
        const QString target = f.dir.filePath(QStringLiteral("dotfiles/") + QFileInfo(path).fileName());
        writeFile(target, made);
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(target, path));
    }

    QVERIFY(f.disconnect(client));
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::available);
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
    if (!removed) {
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(QFileInfo(path).isSymLink(), meanwhile == QLatin1String("linked"));
        QVERIFY(!f.manager->hasEntry(client));
    }
    // Nothing is left to remember once disconnected.
    QVERIFY(!defaults->contains(QLatin1String(MCPConnectorManager::recordsKey)));
}

void TestMCPConnector::aFileAnEarlierVersionConnectedComesBack_data()
{
    QTest::addColumn<MCPClient>("client");
    QTest::addColumn<QByteArray>("before");
    // This version connects it again first, its script elsewhere.
    QTest::addColumn<bool>("connectAgain");
    for (const bool again : { false, true }) {
        const QByteArray tail = again ? ", connected again with the script moved" : "";
        QTest::newRow("JSON" + tail) << MCPClient::claudeDesktop << QByteArray("{\n  \"theme\": \"dark\"\n}\n")
                                     << again;
        QTest::newRow("TOML" + tail) << MCPClient::codex << QByteArray("model = \"o3\"\n\n\n# mine\n") << again;
    }
}

void TestMCPConnector::aFileAnEarlierVersionConnectedComesBack()
{
    QFETCH(MCPClient, client);
    QFETCH(QByteArray, before);
    QFETCH(bool, connectAgain);
    Fixture f;
    const QString path = f.path(client);
    writeFile(path, before);
    QVERIFY(f.connect(client));
    QCOMPARE(readFile(path + QStringLiteral(".quorent-backup")), before);
    // An earlier version kept its copy under the plain name and recorded nothing.
    MCPConnectorManager::Environment env = f.manager->environment();
    if (connectAgain)
        env.scriptPath = f.dir.filePath(QStringLiteral("moved/quorent-mcp.js"));
    f.manager = std::make_unique<MCPConnectorManager>(env);
    if (connectAgain) {
        QVERIFY(f.connect(client));
        QVERIFY(readFile(path).contains(env.scriptPath.toUtf8()));
    }

    QVERIFY(f.disconnect(client));
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::available);
    QCOMPARE(readFile(path), before);
}

void TestMCPConnector::aFileMadeReadOnlyIsRefused_data()
{
    QTest::addColumn<MCPClient>("client");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("install");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");
    // Run as root (in a user namespace of its own when the test is not).
    QTest::addColumn<bool>("asRoot");

    const QByteArray beside = R"({"mcpServers":{"other":{"command":"x"},"quorent":{"command":"node","args":[")"
        + scriptPath.toUtf8() + R"("]}}})";
    for (const bool root : { false, true }) {
        const auto tag = [root](const char* name) { return QByteArray(root ? "as root, " : "") + name; };
        QTest::newRow(tag("connect to a JSON file 0444"))
            << MCPClient::claudeDesktop << QByteArray(R"({"theme":"dark"})") << true << 0444 << true << root;
        QTest::newRow(tag("connect to a TOML file 0400"))
            << MCPClient::codex << QByteArray("model = \"o3\"\n") << true << 0400 << true << root;
        QTest::newRow(tag("connect to a file its group may write, its owner not"))
            << MCPClient::cursor << QByteArray("{}") << true << 0464 << true << root;
        QTest::newRow(tag("disconnect from a file 0444 holding ours beside another"))
            << MCPClient::claudeCode << beside << false << 0444 << true << root;
        QTest::newRow(tag("disconnect from a file 0444 holding only ours"))
            << MCPClient::cursor << onlyOurs() << false << 0444 << true << root;
        // Nothing to write, nothing refused.
        QTest::newRow(tag("connect to a file 0444 that is connected already"))
            << MCPClient::claudeCode << onlyOurs() << true << 0444 << false << root;
        QTest::newRow(tag("connect to a file 0604"))
            << MCPClient::claudeDesktop << QByteArray("{}") << true << 0604 << false << root;
        QTest::newRow(tag("disconnect from a file 0620"))
            << MCPClient::claudeCode << beside << false << 0620 << false << root;
    }
}

void TestMCPConnector::aFileMadeReadOnlyIsRefused()
{
    QFETCH(MCPClient, client);
    QFETCH(QByteArray, before);
    QFETCH(bool, install);
    QFETCH(int, mode);
    QFETCH(bool, refused);
    QFETCH(bool, asRoot);
    if (asRoot && ::geteuid() != 0) {
        // Root of a user namespace may write the user's files whatever their mode, as root may.
        QUORENT_REQUIRE_TOOL("unshare");
        QProcess probe;
        probe.start(QStringLiteral("unshare"), { QStringLiteral("-r"), QStringLiteral("true") });
        if (!probe.waitForFinished(10000) || probe.exitCode() != 0) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("unshare cannot make a user namespace in CI");
            QSKIP("unshare cannot make a user namespace here");
        }
        QProcess row;
        row.setProcessChannelMode(QProcess::MergedChannels);
        row.start(QStringLiteral("unshare"),
            { QStringLiteral("-r"), QCoreApplication::applicationFilePath(),
                QString::fromLatin1(QTest::currentTestFunction()) + u':'
                    + QString::fromLatin1(QTest::currentDataTag()) });
        QVERIFY(row.waitForFinished(60000));
        const QByteArray out = row.readAll();
        QVERIFY2(row.exitCode() == 0 && out.contains("PASS   : TestMCPConnector::aFileMadeReadOnlyIsRefused("),
            out.constData());
        return;
    }

    Fixture f;
    const QString path = f.path(client);
    writeFile(path, before);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    QVERIFY(install ? f.connect(client) : f.disconnect(client));

    const MCPConnectorStatus status = f.manager->status(client);
    QCOMPARE(modeOf(path), mode);
    if (!refused) {
        QCOMPARE(status.kind, install ? MCPConnectorStatus::Kind::connected : MCPConnectorStatus::Kind::available);
        QCOMPARE(readFile(path).contains(scriptPath.toUtf8()), install);
        return;
    }
    QCOMPARE(status.kind, MCPConnectorStatus::Kind::failed);
    QVERIFY2(status.error.startsWith(path + u' ') && status.error.contains(QLatin1String("read-only")),
        qPrintable(status.error));
    QCOMPARE(readFile(path), before);
    // No copy and no temporary file beside it.
    QCOMPARE(
        QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList { QFileInfo(path).fileName() });
    QVERIFY(f.events.isEmpty());
}

void TestMCPConnector::aBigFileLeavesTheEventLoopTurning()
{
    Fixture f;
    const MCPClient client = MCPClient::claudeCode;
    const QString path = f.path(client);
    // About 17 MB, as a long-used client's file grows: projects, each with its history.
    QByteArray big = "{\n  \"numStartups\": 412,\n  \"projects\": {\n";
    for (int i = 0; big.size() < 17'000'000; ++i) {
        big += "    \"/home/u/project" + QByteArray::number(i) + "\": {\n      \"history\": [";
        for (int j = 0; j < 40; ++j)
            big += QByteArray(j ? ", " : "") + "{\"display\": \"" + QByteArray("fix the build ").repeated(12)
                + QByteArray::number(j) + "\", \"pastedContents\": {}}";
        big += "],\n      \"lastCost\": 1.2345\n    },\n";
    }
    big.chop(2);
    big += "\n  },\n  \"mcpServers\": {\n    \"other\": {\"command\": \"x\"}\n  }\n}\n";
    writeFile(path, big);

    // The longest the main thread went without turning its event loop.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer beat;
    beat.setInterval(20);
    connect(&beat, &QTimer::timeout, this, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    const auto measure = [&](bool install) {
        const qint64 size = QFileInfo(path).size();
        clock.start();
        last = 0;
        longest = 0;
        beat.start();
        install ? f.manager->connectClient(client) : f.manager->disconnectClient(client);
        // Back at once, the file not yet touched.
        const qint64 returned = clock.elapsed();
        const bool busy = f.manager->isBusy(client) && QFileInfo(path).size() == size;
        const bool done = settled(*f.manager, client);
        longest = std::max(longest, clock.elapsed() - last);
        beat.stop();
        return std::tuple { returned, busy, done };
    };

    auto [returned, busy, done] = measure(true);
    QVERIFY(busy);
    QVERIFY(done);
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::connected);
    // Beats 20 ms apart; a held thread would miss them for a whole parse of
    // the file (half a second and more here). The bound leaves room for a
    // loaded machine that runs other work for a while, which alone was seen
    // to stretch a beat to 130 ms.
    const qint64 bound = 250;
    QVERIFY2(
        returned < bound && longest < bound, qPrintable(QStringLiteral("%1 ms, %2 ms").arg(returned).arg(longest)));
    QVERIFY(f.manager->hasEntry(client));

    std::tie(returned, busy, done) = measure(false);
    QVERIFY(busy);
    QVERIFY(done);
    QCOMPARE(f.manager->status(client).kind, MCPConnectorStatus::Kind::available);
    QVERIFY2(
        returned < bound && longest < bound, qPrintable(QStringLiteral("%1 ms, %2 ms").arg(returned).arg(longest)));
    QVERIFY(readFile(path) == big);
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
    QTest::newRow("our entry in .claude.json") << QStringList { QStringLiteral(
        ".claude.json={\"mcpServers\":{\"quorent\":{\"command\":\"node\",\"args\":[\"/a/quorent-mcp.js\"]}}}") }
                                               << "notInstalled connected notInstalled notInstalled";
    QTest::newRow("another's entry of our name is none of ours")
        << QStringList { QStringLiteral(".claude.json={\"mcpServers\":{\"quorent\":1}}") }
        << "notInstalled available notInstalled notInstalled";
    QTest::newRow("our entry after a byte order mark") << QStringList { QStringLiteral(".cursor/mcp.json=")
        + QChar(0xFEFF)
        + QStringLiteral("{\"mcpServers\":{\"quorent\":{\"command\":\"node\",\"args\":[\"/a/quorent-mcp.js\"]}}}") }
                                                       << "notInstalled notInstalled notInstalled connected";
    QTest::newRow("our TOML table under a quoted header") << QStringList { QStringLiteral(
        ".codex/config.toml=[mcp_servers.\"quorent\"]\ncommand = \"node\"\nargs = [\"/a/quorent-mcp.js\"]") }
                                                          << "notInstalled notInstalled connected notInstalled";
    QTest::newRow("our header in a TOML comment is none")
        << QStringList { QStringLiteral(".codex/config.toml=# [mcp_servers.quorent] was here") }
        << "notInstalled notInstalled available notInstalled";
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
    QVERIFY(f.connect(MCPClient::codex));
    QVERIFY(f.disconnect(MCPClient::codex));
    // A refused edit records nothing.
    writeFile(f.path(MCPClient::cursor), "[]");
    QVERIFY(f.connect(MCPClient::cursor));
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
