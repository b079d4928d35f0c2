#pragma once

// A certificate authority of the test's own and a server certificate it
// signed for 127.0.0.1, 127.0.0.2 and localhost, made with the openssl
// command in a temporary folder that goes with the object.
//
//     TestCertificates certs;
//     QUORENT_MAKE_TEST_CERTIFICATES(certs);
//     fakes.serveTls(certs.certificateFile(), certs.keyFile());
//     net::Client::setCertificateAuthorityForTests(certs.authorityFile());

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestCertificates {
public:
    static QString missing()
    {
        return QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()
            ? QStringLiteral("openssl is not installed (scripts/install-deps.sh --test installs it)")
            : QString();
    }

    // Empty when made; else what went wrong.
    QString make()
    {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        QFile extensions(path("server.ext"));
        if (!extensions.open(QIODevice::WriteOnly))
            return extensions.errorString();
        extensions.write("subjectAltName=IP:127.0.0.1,IP:127.0.0.2,DNS:localhost\n"
                         "basicConstraints=CA:FALSE\n"
                         "keyUsage=digitalSignature,keyEncipherment\n"
                         "extendedKeyUsage=serverAuth\n");
        extensions.close();
        const QStringList ec { QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes") };
        const QList<QStringList> steps {
            QStringList { QStringLiteral("req"), QStringLiteral("-x509") } + ec
                + QStringList { QStringLiteral("-keyout"), path("ca.key"), QStringLiteral("-out"), authorityFile(),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=Quorent test authority") },
            QStringList { QStringLiteral("req") } + ec
                + QStringList { QStringLiteral("-keyout"), keyFile(), QStringLiteral("-out"), path("server.csr"),
                    QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1") },
            QStringList { QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), path("server.csr"),
                QStringLiteral("-CA"), authorityFile(), QStringLiteral("-CAkey"), path("ca.key"),
                QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), certificateFile(), QStringLiteral("-days"),
                QStringLiteral("2"), QStringLiteral("-extfile"), path("server.ext") },
        };
        for (const QStringList& arguments : steps) {
            QProcess openssl;
            openssl.setProcessChannelMode(QProcess::MergedChannels);
            openssl.start(QStringLiteral("openssl"), arguments);
            if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit
                || openssl.exitCode() != 0)
                return QStringLiteral("openssl %1 failed: %2")
                    .arg(arguments.first(), QString::fromLocal8Bit(openssl.readAll()));
        }
        return {};
    }

    QString authorityFile() const { return path("ca.pem"); }
    QString certificateFile() const { return path("server.pem"); }
    QString keyFile() const { return path("server.key"); }

private:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

// Makes the certificates or ends the test: skipped without openssl, failed
// when that happens with CI=true or when openssl fails.
#define QUORENT_MAKE_TEST_CERTIFICATES(certificates)                                                                   \
    do {                                                                                                               \
        const QString quorentOpensslMissing = TestCertificates::missing();                                             \
        if (!quorentOpensslMissing.isEmpty()) {                                                                        \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                QFAIL(qPrintable(QStringLiteral("required in CI: ") + quorentOpensslMissing));                         \
            QSKIP(qPrintable(quorentOpensslMissing));                                                                  \
        }                                                                                                              \
        const QString quorentCertificatesProblem = (certificates).make();                                              \
        QVERIFY2(quorentCertificatesProblem.isEmpty(), qPrintable(quorentCertificatesProblem));                        \
    } while (false)
