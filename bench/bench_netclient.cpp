// The request core (net::Client) against a bare libcurl multi client: 200
// answers of 1 MiB from a fake service on 127.0.0.1 (Node, plain HTTP, one
// keep-alive connection), asked one after another. Each client runs in a
// process of its own, so the figures are its own: the process's CPU (every
// thread; of it, the kernel's) and the main thread's, its page faults and
// context switches, from the first request until a second after the last
// answer, the wall time to the last answer, and the resident memory a
// second after it. Eleven runs of each, alternating; medians.
// Goal: process CPU <= 1.1x the bare client's.
// The bare client does less than the core must: it keeps no head fields,
// holds no bound (head, body, stall, deadline, bytes that reach no
// callback) and hands nothing between threads, where the core reads on its
// network thread and answers on the caller's.
// Needs Node and the fakes' packages (npm ci in tests/fakes).
#include "net/Client.h"
#include "support/FakeServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <curl/curl.h>
#include <map>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kAnswers = 200;
constexpr int kAnswerBytes = 1024 * 1024;
constexpr int kRuns = 11;
// After the last answer: what the client does with memory once idle counts too.
constexpr int kSettleMs = 1000;
const QByteArray kToken = "Bearer todoist-token";

// What the process has used so far, every thread.
struct Usage {
    double cpuMs = 0;
    double kernelMs = 0;
    double faults = 0;
    double switches = 0;

    static Usage now()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
        return { ms(usage.ru_utime) + ms(usage.ru_stime), ms(usage.ru_stime), double(usage.ru_minflt + usage.ru_majflt),
            double(usage.ru_nvcsw + usage.ru_nivcsw) };
    }
    Usage since(const Usage& start) const
    {
        return { cpuMs - start.cpuMs, kernelMs - start.kernelMs, faults - start.faults, switches - start.switches };
    }
};

double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

struct Figures {
    Usage used;
    double mainCpuMs = 0;
    double wallMs = 0;
    double residentMiB = 0;
    qint64 bytes = 0;
};

void settle()
{
    QEventLoop idle;
    QTimer::singleShot(kSettleMs, &idle, &QEventLoop::quit);
    idle.exec();
}

// The core: each answer asked for once the one before has come.
Figures runCore(const QUrl& url)
{
    Figures f;
    net::Client client;
    int left = kAnswers;
    QEventLoop done;
    std::function<void()> next;
    next = [&] {
        net::Request r(url);
        r.request.setRawHeader("Authorization", kToken);
        client.send(std::move(r), [&](const net::Result& result) {
            f.bytes += result.body.size();
            if (!result.ok())
                std::fprintf(stderr, "failed: %s\n", qPrintable(net::failureMessage(result, QStringLiteral("fake"))));
            if (--left > 0)
                next();
            else
                done.quit();
        });
    };
    const Usage start = Usage::now();
    const double mainCpu = threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    next();
    done.exec();
    f.wallMs = double(wall.nsecsElapsed()) / 1e6;
    settle();
    f.used = Usage::now().since(start);
    f.mainCpuMs = threadCpuMs() - mainCpu;
    f.residentMiB = residentMiB();
    return f;
}

// The body grown with realloc, as libcurl's own example keeps one in memory.
struct Body {
    char* bytes = nullptr;
    size_t size = 0;
};

size_t keep(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<Body*>(user);
    const size_t length = size * count;
    char* grown = static_cast<char*>(std::realloc(body->bytes, body->size + length));
    if (!grown)
        return 0;
    std::memcpy(grown + body->size, data, length);
    body->bytes = grown;
    body->size += length;
    return length;
}

// A bare libcurl multi client on the main thread, as a plain program would
// write one: a handle each, the body kept whole.
Figures runBare(const QUrl& url)
{
    Figures f;
    const QByteArray address = url.toEncoded();
    CURLM* multi = curl_multi_init();
    curl_slist* headers = curl_slist_append(nullptr, "Authorization: " + kToken);
    const Usage start = Usage::now();
    const double mainCpu = threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < kAnswers; ++i) {
        Body body;
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, address.constData());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &keep);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_multi_add_handle(multi, easy);
        int running = 1;
        while (running) {
            curl_multi_perform(multi, &running);
            if (running)
                curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        int pending = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &pending))
            if (message->msg == CURLMSG_DONE && message->data.result != CURLE_OK)
                std::fprintf(stderr, "failed: %s\n", curl_easy_strerror(message->data.result));
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        f.bytes += qint64(body.size);
        std::free(body.bytes);
    }
    f.wallMs = double(wall.nsecsElapsed()) / 1e6;
    settle();
    f.used = Usage::now().since(start);
    f.mainCpuMs = threadCpuMs() - mainCpu;
    f.residentMiB = residentMiB();
    curl_slist_free_all(headers);
    curl_multi_cleanup(multi);
    return f;
}

int child(const QString& which, const QUrl& url)
{
    const Figures f = which == QLatin1String("core") ? runCore(url) : runBare(url);
    const QJsonObject out { { "cpuMs", f.used.cpuMs }, { "kernelMs", f.used.kernelMs }, { "faults", f.used.faults },
        { "switches", f.used.switches }, { "mainCpuMs", f.mainCpuMs }, { "wallMs", f.wallMs },
        { "residentMiB", f.residentMiB }, { "bytes", f.bytes } };
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return f.bytes >= qint64(kAnswers) * (kAnswerBytes - 4096) ? 0 : 1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--child"))
        return child(args.at(2), QUrl(args.at(3)));

    const QString missing = FakeServices::missing();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 1;
    }
    FakeServices fakes;
    const QString problem = fakes.start({ QStringLiteral("todoist") });
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    // Every answer of every run: a JSON list of 1 MiB with its length.
    fakes.misbehave(QStringLiteral("todoist"),
        QJsonObject { { "mode", "huge" }, { "bytes", kAnswerBytes }, { "times", 2 * kRuns * kAnswers } });
    const QString url = fakes.baseUrl(QStringLiteral("todoist")).toString() + QStringLiteral("/api/v1/projects");

    const QStringList measures { QStringLiteral("cpuMs"), QStringLiteral("kernelMs"), QStringLiteral("mainCpuMs"),
        QStringLiteral("wallMs"), QStringLiteral("faults"), QStringLiteral("switches"), QStringLiteral("residentMiB") };
    std::map<QString, std::vector<double>> figures[2];
    const char* names[2] = { "core", "bare" };
    for (int run = 0; run < kRuns; ++run)
        for (int which = 0; which < 2; ++which) {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process.start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--child"), QString::fromLatin1(names[which]), url });
            if (!process.waitForFinished(120000) || process.exitCode() != 0) {
                std::fprintf(stderr, "the %s run failed\n", names[which]);
                return 1;
            }
            const QJsonObject f = QJsonDocument::fromJson(process.readAllStandardOutput().trimmed()).object();
            for (const QString& measure : measures)
                figures[which][measure].push_back(f.value(measure).toDouble());
        }
    std::printf("%d answers of 1 MiB, one after another, medians of %d runs each\n", kAnswers, kRuns);
    const auto m = [&](int which, const char* measure) { return median(figures[which][QLatin1String(measure)]); };
    for (int which = 0; which < 2; ++which)
        std::printf("  %s: process CPU %.1f ms (kernel %.1f), main thread %.1f ms, wall %.1f ms, %.0f page faults, "
                    "%.0f context switches, resident after %.1f MiB\n",
            names[which], m(which, "cpuMs"), m(which, "kernelMs"), m(which, "mainCpuMs"), m(which, "wallMs"),
            m(which, "faults"), m(which, "switches"), m(which, "residentMiB"));
    std::printf("  process CPU core / bare: %.2fx (goal <= 1.1x); wall %.2fx\n", m(0, "cpuMs") / m(1, "cpuMs"),
        m(0, "wallMs") / m(1, "wallMs"));
    return 0;
}
