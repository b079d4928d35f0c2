#pragma once

// A real WebDAV server for tests: Debian's Apache with mod_dav and mod_dav_fs,
// run as the test user on 127.0.0.1 on a free port, from a temporary config
// (server root, pid file, error log and lock database in a temporary folder)
// with Basic auth from an htpasswd file made here.

#include "support/FreePort.h"
#include "support/Waits.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class ApacheDavServer {
public:
    static constexpr auto userName = "alice";
    static constexpr auto password = "correct horse";

    ~ApacheDavServer() { stop(); }

    static QString binary()
    {
        const QString found = QStandardPaths::findExecutable(QStringLiteral("apache2"));
        if (!found.isEmpty())
            return found;
        return QFileInfo::exists(QStringLiteral("/usr/sbin/apache2")) ? QStringLiteral("/usr/sbin/apache2") : QString();
    }
    static QString modulesFolder() { return QStringLiteral("/usr/lib/apache2/modules"); }

    // Empty when running; else why not.
    QString start()
    {
        const QString apache = binary();
        if (apache.isEmpty() || !QFileInfo::exists(modulesFolder() + QStringLiteral("/mod_dav_fs.so")))
            return QStringLiteral("apache2 with mod_dav_fs is not installed (scripts/install-deps.sh --test)");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        const QString root = m_dir.filePath(QStringLiteral("root"));
        const QString lock = m_dir.filePath(QStringLiteral("lock"));
        QDir().mkpath(root);
        QDir().mkpath(lock);
        QDir().mkpath(m_dir.filePath(QStringLiteral("logs")));
        // {SHA} entries need no htpasswd tool.
        const QByteArray hash = QCryptographicHash::hash(password, QCryptographicHash::Sha1).toBase64();
        writeFile(m_dir.filePath(QStringLiteral("htpasswd")), QByteArray(userName) + ":{SHA}" + hash + "\n");

        // Apache refuses to serve as root: then it serves as nobody, who must own its folders.
        QString userLines;
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody)
                return QStringLiteral("running as root, and there is no user nobody for apache");
            userLines = QStringLiteral("User nobody\nGroup #%1\n").arg(nobody->pw_gid);
            ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
            for (const QString& path : { root, lock })
                if (::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
                    return QStringLiteral("cannot hand the server's folders to nobody");
            m_owner = { nobody->pw_uid, nobody->pw_gid };
        }

        // The free port is only known free until Apache binds it: a test
        // running beside this one may take it first, so a server that cannot
        // listen is tried again on another port.
        QString problem;
        for (int attempt = 0; attempt < 5; ++attempt) {
            problem = listen(apache, root, lock, userLines);
            if (problem.isEmpty() || !problem.contains(QLatin1String("Address already in use")))
                return problem;
        }
        return problem;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    QString documentRoot() const { return m_dir.filePath(QStringLiteral("root")); }
    quint16 port() const { return m_port; }
    // The URL of a path below the server root; "/" for the root.
    QUrl url(const QString& path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }
    // Makes a folder below the document root, as an account's files would be there before us.
    bool makeFolder(const QString& path) const
    {
        QString at = documentRoot();
        for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
            at += u'/' + part;
            if (!QDir().mkpath(at))
                return false;
            if (m_owner && ::chown(QFile::encodeName(at).constData(), m_owner->first, m_owner->second) != 0)
                return false;
        }
        return true;
    }
    // Writes a file straight into the document root, behind the server's back.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    // Starts Apache on a free port; empty when it listens, else why not.
    QString listen(const QString& apache, const QString& root, const QString& lock, const QString& userLines)
    {
        m_port = freePort();
        const QString modules = modulesFolder();
        QString config = QStringLiteral("ServerRoot \"%1\"\n"
                                        "PidFile \"%1/logs/httpd.pid\"\n"
                                        "ErrorLog \"%1/logs/error.log\"\n"
                                        "LogLevel warn\n"
                                        "Listen 127.0.0.1:%2\n"
                                        "ServerName 127.0.0.1\n")
                             .arg(m_dir.path())
                             .arg(m_port);
        for (const char* module :
            { "mpm_event", "authn_core", "authn_file", "authz_core", "authz_user", "auth_basic", "dav", "dav_fs" })
            config += QStringLiteral("LoadModule %1_module %2/mod_%1.so\n").arg(QString::fromLatin1(module), modules);
        config += userLines;
        config += QStringLiteral("DavLockDB \"%1/DavLock\"\n"
                                 "DocumentRoot \"%2\"\n"
                                 "<Directory \"%2\">\n"
                                 "  Dav On\n"
                                 "  AuthType Basic\n"
                                 "  AuthName \"tests\"\n"
                                 "  AuthUserFile \"%3\"\n"
                                 "  Require valid-user\n"
                                 "</Directory>\n")
                      .arg(lock, root, m_dir.filePath(QStringLiteral("htpasswd")));
        writeFile(m_dir.filePath(QStringLiteral("httpd.conf")), config.toUtf8());

        m_process.setProgram(apache);
        m_process.setArguments(
            { QStringLiteral("-f"), m_dir.filePath(QStringLiteral("httpd.conf")), QStringLiteral("-DFOREGROUND") });
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        if (!m_process.waitForStarted(quorent_test::waitDeadlineMs))
            return QStringLiteral("apache2 did not start");
        const bool up = QTest::qWaitFor(
            [&] {
                if (m_process.state() != QProcess::Running)
                    return true;
                QTcpSocket probe;
                probe.connectToHost(QStringLiteral("127.0.0.1"), m_port);
                return probe.waitForConnected(100);
            },
            quorent_test::waitDeadlineMs);
        if (!up || m_process.state() != QProcess::Running)
            return QStringLiteral("apache2 did not listen: ") + QString::fromUtf8(m_process.readAll())
                + QString::fromUtf8(readFile(m_dir.filePath(QStringLiteral("logs/error.log"))));
        return {};
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    std::optional<std::pair<uid_t, gid_t>> m_owner;
};
