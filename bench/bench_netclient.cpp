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
//
// `bench_netclient stalls`: the same 200 answers through the core, parsed
// as JSON as the cards' lists are, while a 10 ms timer runs on the main
// thread, beside a spinning process for each core: how late the timer came
// at worst, and how long the main thread was held (late less its wait for
// a core: busy, or blocked on a lock such as the allocator's) during a
// memory give-back and otherwise, with each give-back (malloc_trim) timed.
// Goal: never held over 50 ms. Six runs.
//
// `bench_netclient posts`: 100 small requests one after another over TLS
// (HTTP/1.1, and HTTP/2): the core's POSTs, its GETs on the connection it
// keeps, and POSTs from a bare libcurl client that keeps its connection
// (one handle for all); eleven runs of each, alternating; medians of the
// wall time and the process's CPU (goal: the POSTs <= 1.5x the kept
// connection's).
//
// Needs Node and the fakes' packages (npm ci in tests/fakes), and openssl
// for the TLS figures.
#include "net/Client.h"
#include "support/FakeServices.h"
#include "support/TestCertificates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <curl/curl.h>
#include <dlfcn.h>
#include <functional>
#include <map>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// The core's give-backs, seen on their way to the C library's: how many,
// and the longest (it holds the allocator's locks throughout).
std::atomic<int> g_trims { 0 };
std::atomic<qint64> g_longestTrimNs { 0 };
// When each ran, on the steady clock (the first ones).
constexpr int kTrimsKept = 256;
std::atomic<qint64> g_trimFrom[kTrimsKept];
std::atomic<qint64> g_trimTo[kTrimsKept];

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

extern "C" int malloc_trim(size_t pad)
{
    using Trim = int (*)(size_t);
    static const auto real = reinterpret_cast<Trim>(dlsym(RTLD_NEXT, "malloc_trim"));
    const qint64 from = steadyNs();
    const int given = real ? real(pad) : 0;
    const qint64 to = steadyNs();
    const qint64 ns = to - from;
    if (const int i = g_trims++; i < kTrimsKept) {
        g_trimFrom[i] = from;
        g_trimTo[i] = to;
    }
    qint64 longest = g_longestTrimNs.load();
    while (ns > longest && !g_longestTrimNs.compare_exchange_weak(longest, ns)) { }
    return given;
}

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
Figures runCore(const QUrl& url, net::Expect expect = net::Expect::any)
{
    Figures f;
    net::Client client;
    int left = kAnswers;
    QEventLoop done;
    std::function<void()> next;
    next = [&] {
        net::Request r(url);
        r.request.setRawHeader("Authorization", kToken);
        r.expect = expect;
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

// The main thread's run-queue wait so far (the kernel's schedstat), in ms:
// time it stood ready while the machine's cores ran others.
double mainQueuedMs()
{
    QFile stat(QStringLiteral("/proc/self/task/%1/schedstat").arg(getpid()));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    return stat.readAll().simplified().split(' ').value(1).toDouble() / 1e6;
}

// The core's 200 answers with a 10 ms timer on the main thread: how late it
// came, and how late less the time it only waited for a core (held: busy,
// or blocked on something such as the allocator's lock).
int childStalls(const QUrl& url)
{
    std::vector<double> late;
    std::vector<double> held;
    // The worst held beat that overlapped a give-back, and the worst of the others.
    std::vector<std::pair<qint64, qint64>> beats;
    qint64 beatFrom = steadyNs();
    double queuedBefore = mainQueuedMs();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = steadyNs();
        const double wallMs = double(now - beatFrom) / 1e6;
        const double queued = mainQueuedMs();
        late.push_back(std::max(0.0, wallMs - 10.0));
        held.push_back(std::max(0.0, wallMs - (queued - queuedBefore) - 10.0));
        beats.emplace_back(beatFrom, now);
        beatFrom = now;
        queuedBefore = queued;
    });
    timer.start();
    // Parsed as the cards' lists are: what the give-back returns is mostly the parse's.
    const Figures f = runCore(url, net::Expect::json);
    timer.stop();
    double heldInTrim = 0;
    double heldElsewhere = 0;
    const int trims = std::min(g_trims.load(), kTrimsKept);
    for (size_t i = 0; i < beats.size(); ++i) {
        bool overlaps = false;
        for (int t = 0; t < trims && !overlaps; ++t)
            overlaps = g_trimFrom[t] < beats[i].second && g_trimTo[t] > beats[i].first;
        double& worst = overlaps ? heldInTrim : heldElsewhere;
        worst = std::max(worst, held[i]);
    }
    std::sort(late.begin(), late.end());
    std::sort(held.begin(), held.end());
    const auto worst = [](const std::vector<double>& values) { return values.empty() ? 0.0 : values.back(); };
    const auto over50 = [](const std::vector<double>& values) {
        return double(std::count_if(values.begin(), values.end(), [](double ms) { return ms > 50; }));
    };
    const QJsonObject out { { "worstMs", worst(late) }, { "over50", over50(late) }, { "worstHeldMs", worst(held) },
        { "heldOver50", over50(held) }, { "heldInTrimMs", heldInTrim }, { "heldElsewhereMs", heldElsewhere },
        { "beats", double(late.size()) }, { "trims", double(g_trims.load()) },
        { "longestTrimMs", double(g_longestTrimNs.load()) / 1e6 }, { "wallMs", f.wallMs }, { "cpuMs", f.used.cpuMs },
        { "residentMiB", f.residentMiB }, { "bytes", f.bytes } };
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return f.bytes >= qint64(kAnswers) * (kAnswerBytes - 4096) ? 0 : 1;
}

constexpr int kPosts = 100;
const QByteArray kPostBody = R"({"content":"Buy milk","project_id":"6Jf8VQXxpwv56VQ7"})";

// The core's small POSTs, one after another; or (verb GET) the same
// requests as the core sends those it may repeat, on the connection it keeps.
Figures runCorePosts(const QUrl& url, const QString& authority, const QByteArray& verb)
{
    net::Client::setCertificateAuthorityForTests(authority);
    Figures f;
    net::Client client;
    int left = kPosts;
    QEventLoop done;
    std::function<void()> next;
    next = [&] {
        net::Request r(url, verb);
        r.request.setRawHeader("Authorization", kToken);
        if (verb == "POST") {
            r.request.setRawHeader("Content-Type", "application/json");
            r.body = kPostBody;
        }
        client.send(std::move(r), [&](const net::Result& result) {
            f.bytes += result.status > 0;
            if (--left > 0)
                next();
            else
                done.quit();
        });
    };
    const Usage start = Usage::now();
    QElapsedTimer wall;
    wall.start();
    next();
    done.exec();
    f.wallMs = double(wall.nsecsElapsed()) / 1e6;
    f.used = Usage::now().since(start);
    return f;
}

size_t drop(char*, size_t size, size_t count, void*) { return size * count; }

// The same POSTs from a bare libcurl client that keeps its connection: one
// handle for all, as libcurl's documentation advises for many requests to one host.
Figures runBarePosts(const QUrl& url, const QString& authority, bool h2)
{
    Figures f;
    const QByteArray address = url.toEncoded();
    const QByteArray ca = QFile::encodeName(authority);
    curl_slist* headers = curl_slist_append(nullptr, "Authorization: " + kToken);
    headers = curl_slist_append(headers, "Content-Type: application/json");
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(h2 ? CURL_HTTP_VERSION_2TLS : CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kPostBody.constData());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(kPostBody.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &drop);
    const Usage start = Usage::now();
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < kPosts; ++i) {
        const CURLcode code = curl_easy_perform(easy);
        if (code != CURLE_OK)
            std::fprintf(stderr, "failed: %s\n", curl_easy_strerror(code));
        else
            ++f.bytes;
    }
    f.wallMs = double(wall.nsecsElapsed()) / 1e6;
    f.used = Usage::now().since(start);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    return f;
}

int child(const QStringList& args)
{
    const QString which = args.at(2);
    const QUrl url(args.at(3));
    if (which == QLatin1String("stalls"))
        return childStalls(url);
    Figures f;
    if (which == QLatin1String("core"))
        f = runCore(url);
    else if (which == QLatin1String("bare"))
        f = runBare(url);
    else if (which == QLatin1String("corePosts"))
        f = runCorePosts(url, args.value(4), "POST");
    else if (which == QLatin1String("coreGets"))
        f = runCorePosts(url, args.value(4), "GET");
    else
        f = runBarePosts(url, args.value(4), args.value(5) == QLatin1String("h2"));
    const QJsonObject out { { "cpuMs", f.used.cpuMs }, { "kernelMs", f.used.kernelMs }, { "faults", f.used.faults },
        { "switches", f.used.switches }, { "mainCpuMs", f.mainCpuMs }, { "wallMs", f.wallMs },
        { "residentMiB", f.residentMiB }, { "bytes", f.bytes } };
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    if (which != QLatin1String("core") && which != QLatin1String("bare"))
        return f.bytes == kPosts ? 0 : 1;
    return f.bytes >= qint64(kAnswers) * (kAnswerBytes - 4096) ? 0 : 1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A child's figures, or none when it failed.
std::optional<QJsonObject> runChild(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), QStringList { QStringLiteral("--child") } + arguments);
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        std::fprintf(stderr, "the %s run failed\n", qPrintable(arguments.first()));
        return std::nullopt;
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput().trimmed()).object();
}

// A spinning process for each core, so the machine is busy whatever else runs.
class Burners {
public:
    Burners()
    {
        for (int i = 0; i < QThread::idealThreadCount(); ++i) {
            auto* process = new QProcess;
            process->start(QCoreApplication::applicationFilePath(), { QStringLiteral("--burn") });
            m_processes.push_back(process);
        }
    }
    ~Burners()
    {
        for (QProcess* process : m_processes) {
            process->kill();
            process->waitForFinished(5000);
            delete process;
        }
    }

private:
    std::vector<QProcess*> m_processes;
};

int stalls(const QString& url)
{
    constexpr int runs = 6;
    std::printf("%d answers of 1 MiB through the core, a 10 ms timer on the main thread, %d spinning processes beside "
                "it; held: late less the main thread's wait for a core\n",
        kAnswers, QThread::idealThreadCount());
    Burners burners;
    int failed = 0;
    for (int run = 0; run < runs; ++run) {
        const std::optional<QJsonObject> f = runChild({ QStringLiteral("stalls"), url });
        if (!f)
            return 1;
        const double worstHeld = f->value(QStringLiteral("worstHeldMs")).toDouble();
        failed += worstHeld > 50;
        std::printf("  run %d: worst lateness %.1f ms (%d beats of %d over 50 ms), held %.1f ms (%d over 50 ms; "
                    "during a give-back %.1f ms, else %.1f ms); %d give-backs, the longest %.1f ms; wall %.1f ms, "
                    "process CPU %.1f ms, resident after %.1f MiB\n",
            run + 1, f->value(QStringLiteral("worstMs")).toDouble(), f->value(QStringLiteral("over50")).toInt(),
            f->value(QStringLiteral("beats")).toInt(), worstHeld, f->value(QStringLiteral("heldOver50")).toInt(),
            f->value(QStringLiteral("heldInTrimMs")).toDouble(), f->value(QStringLiteral("heldElsewhereMs")).toDouble(),
            f->value(QStringLiteral("trims")).toInt(), f->value(QStringLiteral("longestTrimMs")).toDouble(),
            f->value(QStringLiteral("wallMs")).toDouble(), f->value(QStringLiteral("cpuMs")).toDouble(),
            f->value(QStringLiteral("residentMiB")).toDouble());
    }
    std::printf("  runs with the main thread held over 50 ms: %d of %d (goal: none)\n", failed, runs);
    return 0;
}

int posts(FakeServices& fakes, const QString& authority)
{
    constexpr int runs = 11;
    std::printf("%d small requests one after another (an answer of a few bytes), medians of %d runs each: the "
                "core's POSTs, its GETs on the connection it keeps, and POSTs from a bare libcurl client that "
                "keeps its connection\n",
        kPosts, runs);
    for (const bool h2 : { false, true }) {
        const QUrl base
            = h2 ? fakes.h2BaseUrl(QStringLiteral("todoist")) : fakes.baseUrl(QStringLiteral("todoist"), true);
        // No such resource on the fake: every answer is the same small 404, whatever the verb.
        const QString url = base.toString() + QStringLiteral("/api/v1/bench");
        std::map<QString, std::vector<double>> figures[3];
        for (int run = 0; run < runs; ++run) {
            const std::optional<QJsonObject> taken[3] = {
                runChild({ QStringLiteral("corePosts"), url, authority }),
                runChild({ QStringLiteral("coreGets"), url, authority }),
                runChild({ QStringLiteral("barePosts"), url, authority,
                    h2 ? QStringLiteral("h2") : QStringLiteral("http1") }),
            };
            for (int which = 0; which < 3; ++which) {
                if (!taken[which])
                    return 1;
                for (const char* measure : { "wallMs", "cpuMs" })
                    figures[which][QLatin1String(measure)].push_back(
                        taken[which]->value(QLatin1String(measure)).toDouble());
            }
        }
        const auto m = [&](int which, const char* measure) { return median(figures[which][QLatin1String(measure)]); };
        std::printf("  over TLS, %s: core POSTs wall %.1f ms, CPU %.1f ms; core GETs wall %.1f ms, CPU %.1f ms; "
                    "bare kept connection wall %.1f ms, CPU %.1f ms\n",
            h2 ? "HTTP/2" : "HTTP/1.1", m(0, "wallMs"), m(0, "cpuMs"), m(1, "wallMs"), m(1, "cpuMs"), m(2, "wallMs"),
            m(2, "cpuMs"));
        std::printf("    POSTs / the core's kept connection: wall %.2fx, CPU %.2fx (goal <= 1.5x); / the bare kept "
                    "connection: wall %.2fx, CPU %.2fx\n",
            m(0, "wallMs") / m(1, "wallMs"), m(0, "cpuMs") / m(1, "cpuMs"), m(0, "wallMs") / m(2, "wallMs"),
            m(0, "cpuMs") / m(2, "cpuMs"));
    }
    return 0;
}

int answers(const QString& url)
{
    const QStringList measures { QStringLiteral("cpuMs"), QStringLiteral("kernelMs"), QStringLiteral("mainCpuMs"),
        QStringLiteral("wallMs"), QStringLiteral("faults"), QStringLiteral("switches"), QStringLiteral("residentMiB") };
    std::map<QString, std::vector<double>> figures[2];
    const char* names[2] = { "core", "bare" };
    for (int run = 0; run < kRuns; ++run)
        for (int which = 0; which < 2; ++which) {
            const std::optional<QJsonObject> f = runChild({ QString::fromLatin1(names[which]), url });
            if (!f)
                return 1;
            for (const QString& measure : measures)
                figures[which][measure].push_back(f->value(measure).toDouble());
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == QLatin1String("--child"))
        return child(args);
    if (args.value(1) == QLatin1String("--burn")) {
        std::atomic<quint64> spin { 0 };
        for (;;)
            spin.fetch_add(1, std::memory_order_relaxed);
    }
    const QString what = args.value(1, QStringLiteral("answers"));
    if (what != QLatin1String("answers") && what != QLatin1String("stalls") && what != QLatin1String("posts")) {
        std::fprintf(stderr, "usage: bench_netclient [answers|stalls|posts]\n");
        return 2;
    }

    const QString missing = FakeServices::missing();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 1;
    }
    FakeServices fakes;
    TestCertificates certificates;
    if (what == QLatin1String("posts")) {
        const QString problem
            = TestCertificates::missing().isEmpty() ? certificates.make() : TestCertificates::missing();
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
        fakes.serveTls(certificates.certificateFile(), certificates.keyFile());
    }
    const QString problem = fakes.start({ QStringLiteral("todoist") });
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    if (what == QLatin1String("posts"))
        return posts(fakes, certificates.authorityFile());
    // Every answer of every run: a JSON list of 1 MiB with its length.
    fakes.misbehave(QStringLiteral("todoist"),
        QJsonObject { { "mode", "huge" }, { "bytes", kAnswerBytes }, { "times", 2 * kRuns * kAnswers } });
    const QString url = fakes.baseUrl(QStringLiteral("todoist")).toString() + QStringLiteral("/api/v1/projects");
    return what == QLatin1String("stalls") ? stalls(url) : answers(url);
}
