#pragma once

// Fake outside services for integration tests: starts the Node fakes of
// tests/fakes in one process, each on its own port on 127.0.0.1, and talks to
// their control endpoints. Every request a fake receives is recorded and held
// to the service's published description; QUORENT_VERIFY_NO_VIOLATIONS fails
// the test with the texts of whatever broke it, on either side.
//
//     FakeServices fakes;
//     QUORENT_START_FAKES(fakes, { "asana" });
//     settings::asanaBaseUrl.write(defaults, fakes.baseUrl("asana").toString());
//     ... run the client ...
//     QUORENT_VERIFY_NO_VIOLATIONS(fakes);
//
// serveTls() before start() has every fake listen over TLS too, with a
// certificate of the test's own (support/TestCertificates.h): baseUrl(name, true);
// and over TLS offering HTTP/2 as the real services do: h2BaseUrl(name).
//
// Link Qt6::Network and define QUORENT_FAKES_DIR (quorent_use_fakes() in
// tests/support/Fakes.cmake does both).

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#ifndef QUORENT_FAKES_DIR
#error "QUORENT_FAKES_DIR must name tests/fakes (use quorent_use_fakes())"
#endif

class FakeServices {
public:
    struct Started {
        quint16 port = 0;
        // Over TLS; 0 when not served so.
        quint16 tlsPort = 0;
        // Over TLS offering HTTP/2 first (HTTP/1.1 to a client that asks); 0 when not served so.
        quint16 h2Port = 0;
        // Inside Node: from loading the fake to listening.
        double startupMs = 0;
        // Seen from here: from launching the process to the fake's line.
        qint64 sinceLaunchMs = 0;
    };

    FakeServices() = default;
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;
    ~FakeServices() { stop(); }

    static QString fakesDir() { return QStringLiteral(QUORENT_FAKES_DIR); }

    // A misbehave() switch: `base` (a path, say) with the members of `more` added.
    static QJsonObject with(QJsonObject base, const QJsonObject& more)
    {
        for (auto it = more.begin(); it != more.end(); ++it)
            base.insert(it.key(), it.value());
        return base;
    }

    // A client's transfer timeout while a fake behaves as `how` tells it
    // (misbehave()): short where the fake answers slowly or stalls, so the
    // timeout is what the test sees; generous otherwise, so a loaded machine
    // never turns a prompt answer into a timeout.
    static constexpr int slowClientTimeoutMs = 1500;
    static int clientTimeoutMs(const QJsonObject& how = {})
    {
        const QString mode = how.value(QStringLiteral("mode")).toString();
        return mode == QLatin1String("slow") || mode == QLatin1String("stall") ? slowClientTimeoutMs : 30000;
    }

    // The fakes started from now on listen over TLS too, with this
    // certificate and key (PEM files).
    void serveTls(const QString& certificateFile, const QString& keyFile)
    {
        m_tlsCertificate = certificateFile;
        m_tlsKey = keyFile;
    }

    // Why the fakes cannot run here (Node or the npm packages missing); empty when they can.
    static QString missing()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
            return QStringLiteral("node is not installed (scripts/install-deps.sh --test installs nodejs)");
        if (!QFileInfo::exists(fakesDir() + QStringLiteral("/node_modules/ajv/package.json"))
            || !QFileInfo::exists(fakesDir() + QStringLiteral("/node_modules/oauth2-mock-server/package.json")))
            return QStringLiteral("the fakes' npm packages are missing (run npm ci in tests/fakes; scripts/test does)");
        return {};
    }

    // Starts the named fakes ("asana", or "asana=/path/state.json" to set its
    // first state) and waits until all listen. Returns the problem, empty on success.
    QString start(const QStringList& services, int timeoutMs = 30000)
    {
        stop();
        m_process = new QProcess;
        m_process->setProcessChannelMode(QProcess::SeparateChannels);
        m_process->setWorkingDirectory(fakesDir());
        if (!m_tlsCertificate.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QUORENT_FAKES_TLS_CERT"), m_tlsCertificate);
            environment.insert(QStringLiteral("QUORENT_FAKES_TLS_KEY"), m_tlsKey);
            m_process->setProcessEnvironment(environment);
        }
        QElapsedTimer launch;
        launch.start();
        m_process->start(QStringLiteral("node"), QStringList { fakesDir() + QStringLiteral("/run.js") } + services);
        if (!m_process->waitForStarted(timeoutMs))
            return QStringLiteral("node did not start: ") + m_process->errorString();
        QByteArray pending;
        while (launch.elapsed() < timeoutMs) {
            if (!m_process->waitForReadyRead(int(timeoutMs - launch.elapsed()))) {
                if (m_process->state() != QProcess::Running)
                    return QStringLiteral("the fakes ended: ") + QString::fromUtf8(m_process->readAllStandardError());
                continue;
            }
            pending += m_process->readAllStandardOutput();
            qsizetype newline;
            while ((newline = pending.indexOf('\n')) >= 0) {
                const QJsonObject line = QJsonDocument::fromJson(pending.left(newline)).object();
                pending.remove(0, newline + 1);
                if (line.value(QStringLiteral("ready")).toBool()) {
                    m_processMs = launch.elapsed();
                    return {};
                }
                const QString name = line.value(QStringLiteral("service")).toString();
                if (!name.isEmpty())
                    m_started.insert(name,
                        Started { quint16(line.value(QStringLiteral("port")).toInt()),
                            quint16(line.value(QStringLiteral("tlsPort")).toInt()),
                            quint16(line.value(QStringLiteral("h2Port")).toInt()),
                            line.value(QStringLiteral("startupMs")).toDouble(), launch.elapsed() });
            }
        }
        return QStringLiteral("the fakes did not listen within %1 ms: ").arg(timeoutMs)
            + QString::fromUtf8(m_process->readAllStandardError());
    }

    void stop()
    {
        if (!m_process)
            return;
        // The runner ends when its input closes; a stuck one is told to stop.
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(3000)) {
            m_process->terminate();
            if (!m_process->waitForFinished(2000))
                m_process->kill();
            m_process->waitForFinished(1000);
        }
        delete m_process;
        m_process = nullptr;
        m_started.clear();
    }

    const QHash<QString, Started>& started() const { return m_started; }
    // From launching Node to every fake listening.
    qint64 processMs() const { return m_processMs; }

    // Over TLS (`tls`) only when serveTls() came first; empty otherwise.
    QUrl baseUrl(const QString& service, bool tls = false) const
    {
        const auto it = m_started.find(service);
        if (it == m_started.end() || (tls && !it->tlsPort))
            return QUrl();
        return tls ? QUrl(QStringLiteral("https://127.0.0.1:%1").arg(it->tlsPort))
                   : QUrl(QStringLiteral("http://127.0.0.1:%1").arg(it->port));
    }

    // Over TLS offering HTTP/2 (h2 by ALPN), when serveTls() came first; empty otherwise.
    QUrl h2BaseUrl(const QString& service) const
    {
        const auto it = m_started.find(service);
        if (it == m_started.end() || !it->h2Port)
            return QUrl();
        return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(it->h2Port));
    }

    QJsonArray requests(const QString& service) { return control(service, "GET", "requests").array(); }
    QJsonArray violations(const QString& service) { return control(service, "GET", "violations").array(); }
    QJsonObject state(const QString& service) { return control(service, "GET", "state").object(); }
    // What reached the other host (127.0.0.2) that a "redirect" switch points
    // at, since the last reset: method, path, headers, body.
    QJsonArray trapRequests(const QString& service) { return control(service, "GET", "trap").array(); }
    // The bytes of heads without end (mode "endlessHeader") written since the
    // fake started, to any request's connection.
    qint64 endlessHeadBytes(const QString& service)
    {
        return control(service, "GET", "endless-heads").object().value(QLatin1String("written")).toInteger(-1);
    }
    // The connections still carrying a head without end; -1 when unknown.
    qint64 endlessHeadsOpen(const QString& service)
    {
        return control(service, "GET", "endless-heads").object().value(QLatin1String("open")).toInteger(-1);
    }
    // The answers to the requests since the last reset that are still being
    // written: neither written whole nor ended by the client; -1 when unknown.
    qint64 openAnswers(const QString& service)
    {
        return control(service, "GET", "open-answers").object().value(QLatin1String("ofRequests")).toInteger(-1);
    }
    // Replaces the fake's state, or (merge) sets only the top-level fields given.
    bool setState(const QString& service, const QJsonObject& state, bool merge = false)
    {
        return !control(service, merge ? "PATCH" : "PUT", "state", state).isNull();
    }
    // Arms one misbehaviour: {"mode": "html" | "empty" | "wrongTypes" | "missingFields"
    // | "bigList" | "slow" | "cut" | "unauthorized" | "forbidden" | "notFound" |
    // "rateLimited" | "serverError" | "unavailable" (503) | "redirect" | "huge" |
    // "endless" | "stall" | "invalidUtf8" | "endlessHeader" (header lines without
    // end; "lineEveryMs" sends one line at a time; over HTTP/2 a 4 MiB head, whole) | "gzipBomb" (1 MiB
    // inflating to 1 GiB) | "gzip" (the usual answer, compressed) | "manyFields" (a head of "fields" fields,
    // each "fieldBytes" long when given, "lineEveryMs" apart, then an empty list) | "trickle" (a list of "bytes"
    // bytes in pieces of "pieceBytes", "pieceEveryMs" apart) | "endlessJunk" (bytes without end that are neither
    // head nor body: a chunk extension, or with "junk" "trailerLines" or "trailerLine" trailer lines or one line
    // without end; over HTTP/2 extension frames) | "closeUnanswered" (the request read whole, its connection closed
    // without an answer; "reset" resets it) | "malformed" (HTTP/1.1 framing broken as "form" says: "garbageStatus",
    // "badChunk", "blankLines" or "endlessZeros" where a chunk's size belongs)}, optionally "method", "path" (a
    // prefix), "query" (an object: only requests whose query holds these values), "times" (1), "delayMs" (30000),
    // "retryAfter" (2 s for 429; null sends none), "fields", "status" (also the redirect's, 302), "to" ("same"
    // redirects to the same address, else to the trap on 127.0.0.2), "bytes" (huge: 200 MiB), "chunked" (huge without a
    // length), "afterMs" (any mode: the answer waits this long after the request is recorded), "held" (any mode: the
    // answer waits until release()). huge, endless,
    // endlessHeader, endlessJunk, malformed and gzipBomb record "sentBytes". Returns the armed switch, empty when the
    // fake refused it.
    QJsonObject misbehave(const QString& service, const QJsonObject& how)
    {
        const QJsonObject armed = control(service, "POST", "misbehave", how).object();
        return armed.contains(QStringLiteral("mode")) ? armed : QJsonObject();
    }
    // Rate limits count in this time (ms since the epoch) from now on, so a
    // test that moves its clock on moves the fake's windows with it. A
    // `running` clock goes on from there as real time passes: a request
    // counts when it arrives, later than the test's clock says it was sent.
    bool setClock(const QString& service, qint64 nowMs, bool running = false)
    {
        return !control(service, "PUT", "clock",
            QJsonObject { { QStringLiteral("nowMs"), double(nowMs) }, { QStringLiteral("running"), running } })
                    .isNull();
    }
    // Lets the answers of "held" switches go, those waiting and those to come
    // until the next reset. Returns how many were waiting; -1 when it failed.
    int release(const QString& service)
    {
        const QJsonDocument done = control(service, "POST", "release", QJsonObject());
        return done.isNull() ? -1 : done.object().value(QLatin1String("released")).toInt(-1);
    }
    // How many answers of "held" switches wait for release(); -1 when unknown.
    int heldWaiting(const QString& service)
    {
        return control(service, "GET", "held").object().value(QLatin1String("waiting")).toInt(-1);
    }
    // Back to the fake's first state; requests, violations and switches cleared.
    bool reset(const QString& service) { return !control(service, "POST", "reset", QJsonObject()).isNull(); }

    // Every violation of every fake, one per line; empty when there are none.
    QString violationText()
    {
        QStringList lines;
        for (auto it = m_started.cbegin(); it != m_started.cend(); ++it) {
            const QJsonArray list = violations(it.key());
            for (const QJsonValue& v : list) {
                const QJsonObject o = v.toObject();
                lines << QStringLiteral("%1 %2 %3: %4")
                             .arg(it.key(), o.value(QStringLiteral("method")).toString(),
                                 o.value(QStringLiteral("path")).toString(),
                                 o.value(QStringLiteral("text")).toString());
            }
        }
        return lines.join(QLatin1Char('\n'));
    }

private:
    // A control call; a null document when it failed.
    QJsonDocument control(
        const QString& service, const QByteArray& verb, const char* what, const QJsonObject& body = {})
    {
        const QUrl base = baseUrl(service);
        if (base.isEmpty())
            return {};
        QNetworkRequest request(QUrl(base.toString() + QStringLiteral("/__fake/") + QLatin1String(what)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setTransferTimeout(10000);
        QNetworkReply* reply = m_network.sendCustomRequest(
            request, verb, verb == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray data = reply->readAll();
        const bool ok = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok ? QJsonDocument::fromJson(data) : QJsonDocument();
    }

    QProcess* m_process = nullptr;
    QString m_tlsCertificate;
    QString m_tlsKey;
    QHash<QString, Started> m_started;
    qint64 m_processMs = 0;
    QNetworkAccessManager m_network;
};

// Starts the fakes or ends the test: skipped when Node or the packages are
// missing, failed when that happens with CI=true or when they do not start.
#define QUORENT_START_FAKES(fakes, ...)                                                                                \
    do {                                                                                                               \
        const QString quorentFakesMissing = FakeServices::missing();                                                   \
        if (!quorentFakesMissing.isEmpty()) {                                                                          \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                QFAIL(qPrintable(QStringLiteral("required in CI: ") + quorentFakesMissing));                           \
            QSKIP(qPrintable(quorentFakesMissing));                                                                    \
        }                                                                                                              \
        const QString quorentFakesProblem = (fakes).start(QStringList __VA_ARGS__);                                    \
        QVERIFY2(quorentFakesProblem.isEmpty(), qPrintable(quorentFakesProblem));                                      \
    } while (false)

// Fails the test with the text of every contract violation the fakes recorded.
#define QUORENT_VERIFY_NO_VIOLATIONS(fakes)                                                                            \
    do {                                                                                                               \
        const QString quorentViolations = (fakes).violationText();                                                     \
        QVERIFY2(                                                                                                      \
            quorentViolations.isEmpty(), qPrintable(QStringLiteral("contract violations:\n") + quorentViolations));    \
    } while (false)
