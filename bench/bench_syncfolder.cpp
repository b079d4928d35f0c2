// A fetch from the shared sync folder that finds no change among 10,000
// records, against the floor of any such fetch: listing the folder with each
// file's size and time. Also times the first upload of 10,000 tasks, in
// batches of at most 100 records; the CPU a minute of sync at rest costs with
// 10,000 records against 100 (goal <= 2x); and 1,000 new tasks from machine A
// to machine B against a bare program that writes the same files and reads
// them back (goal <= 3x).
#include "platform/ck/CkFolderBackend.h"
#include "platform/ck/CkSyncEngine.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

// Measures folder-backed sync by driving real backends over temporary directories and comparing
// them with plain file work. The backends answer through callbacks, so each helper starts a
// request and runs the event loop until its result arrives, which needs the application object
// made in main. Two fixtures, built at first use, each hold a filled folder and the token of a
// full fetch; the fetch, listing and rest figures reuse them. The transfer figures build fresh
// folders for every run. Nothing may write to a fixture's folder after its token is taken, since
// the measured fetches expect no change.
constexpr int kRecords = 10000;
const CkRecordZoneID kZone { QStringLiteral("QuorentZone") };

// Every item of a store of tasks, uploaded as the app's engine would.
class Uploader : public CkSyncEngineDelegate {
public:
    void handleEvent(const CkSyncEngineEvent&, CkSyncEngine&) override { }
    // Offers the engine the pending changes that fall in the scope of this send. Returning no
    // batch tells the engine there is nothing more to send, so an empty list must not become an
    // empty batch.
    std::optional<CkRecordZoneChangeBatch> nextRecordZoneChangeBatch(
        const CkSendChangesContext& context, CkSyncEngine& engine) override
    {
        QList<CkPendingRecordZoneChange> changes;
        for (const auto& c : engine.pendingRecordZoneChanges())
            if (context.options.scope.contains(c.recordID))
                changes.append(c);
        if (changes.isEmpty())
            return std::nullopt;
        // The batch takes a function that makes the record for an ID, so the records need not be
        // held beside the list of changes. The function captures this object, which must therefore
        // outlive the batch.
        return CkRecordZoneChangeBatch(changes, [this](const CkRecordID& id) -> std::optional<CkRecord> {
            ++batchRecords;
            CkRecord r(QStringLiteral("Task"), id);
            r.setString(QStringLiteral("title"), QStringLiteral("Focus block ") + id.recordName.left(8));
            r.setString(QStringLiteral("emoji"), QStringLiteral("⏱"));
            r.setInt64(QStringLiteral("colorIndex"), 2);
            r.setDate(QStringLiteral("startTime"), QDateTime::currentDateTimeUtc());
            r.setDate(QStringLiteral("endTime"), QDateTime::currentDateTimeUtc().addSecs(1800));
            return r;
        });
    }
    // Counts the records made for batches, not the batches themselves; the fixture derives their
    // number from it.
    int batchRecords = 0;
};

// Backends that share a root see the same records. The callers here give each backend a cache
// directory of its own, so that one does not start from what another has cached.
CkFolderBackend::Options options(const QString& root, const QString& cache)
{
    CkFolderBackend::Options o;
    o.rootPath = root;
    o.containerIdentifier = QStringLiteral("iCloud.com.quorent.QuorentApp");
    o.cacheDirectory = cache;
    o.pollIntervalMs = 0;
    return o;
}

// Turns the asynchronous fetch into a blocking call. The callback writes to a local by reference,
// so the function must not return before the result is set. An empty `since` asks for everything.
// On failure the token returned is empty and the count is -1, which tells a failed fetch from one
// that found nothing (0).
QByteArray fetchFrom(CkFolderBackend& backend, const QByteArray& since, int* modifications = nullptr)
{
    std::optional<CkResult<CkZoneChanges>> result;
    QObject context;
    backend.fetchZoneChanges(&context, kZone, since, [&](const CkResult<CkZoneChanges>& r) { result = r; });
    while (!result)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (modifications)
        *modifications = result->ok() ? int(result->value().modifications.size()) : -1;
    return result->ok() ? result->value().changeToken : QByteArray();
}

// The CPU time of the whole process (the backend's worker included), in ms.
double cpuMs()
{
    // Time spent asleep waiting for events does not count here, unlike in a wall clock. For
    // example, 2 s and 500,000,000 ns give 2000 + 500 = 2500 ms. Only differences between two
    // readings are used.
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A folder filled with records, with its backend and a token that stands after all of them. The
// directories are declared before the backend, so the backend is destroyed first and its files are
// still there while it shuts down.
struct Fixture {
    QTemporaryDir root;
    QTemporaryDir cache;
    std::unique_ptr<CkFolderBackend> backend;
    QByteArray token;
    double uploadMs = 0;
    int batches = 0;

    explicit Fixture(int records = kRecords)
    {
        backend = std::make_unique<CkFolderBackend>(options(root.path(), cache.path()));

        // Declared before the engine, which keeps a pointer to it and so must be destroyed first.
        Uploader uploader;
        CkSyncEngineConfiguration c;
        c.database = backend.get();
        c.delegate = &uploader;
        c.automaticallySync = false;
        CkSyncEngine engine(c);
        // The records refer to this zone, so its save is queued before theirs.
        engine.addPendingDatabaseChanges({ { CkPendingDatabaseChange::Kind::SaveZone, kZone } });
        QList<CkPendingRecordZoneChange> changes;
        for (int i = 0; i < records; ++i)
            changes.append({ CkPendingRecordZoneChange::Kind::SaveRecord,
                CkRecordID { QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), kZone } });
        engine.addPendingRecordZoneChanges(changes);
        // Started after the changes are queued, so the upload time covers the sending and the
        // making of the records, not the making of the IDs.
        QElapsedTimer timer;
        timer.start();
        bool done = false;
        engine.sendChanges({}, [&](const std::optional<CkError>&) { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        uploadMs = double(timer.nsecsElapsed()) / 1e6;
        // Division rounded up, so a last, partly filled batch counts as one. With a maximum of
        // 100, 10,000 records give 10,099 / 100 = 100 batches, and 101 records would give 200 /
        // 100 = 2.
        batches = (uploader.batchRecords + CkRecordZoneChangeBatch::maximumChanges - 1)
            / CkRecordZoneChangeBatch::maximumChanges;
        // Past the window in which fresh files are read again, then the first full fetch.
        QThread::msleep(2100);
        // The token kept is that of the full fetch. The second fetch runs the measured case once
        // untimed, and prints a message if it already finds modified records.
        token = fetch({});
        fetch(token);
    }

    // Waits like fetchFrom, but also checks the result: with a token, any modified record means
    // the measured case is not the one without change. A fetch with an empty token is expected to
    // bring records, so there only a failure is reported.
    QByteArray fetch(const QByteArray& since)
    {
        std::optional<CkResult<CkZoneChanges>> result;
        QObject context;
        backend->fetchZoneChanges(&context, kZone, since, [&](const CkResult<CkZoneChanges>& r) { result = r; });
        while (!result)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!result->ok() || (!since.isEmpty() && !result->value().modifications.isEmpty()))
            std::fprintf(stderr, "unexpected fetch result\n");
        return result->ok() ? result->value().changeToken : QByteArray();
    }

    // The total has no meaning of its own. Adding the size and a remainder of the time makes the
    // loop ask for both on every file, which is the work the floor stands for.
    qint64 listing() const
    {
        qint64 total = 0;
        QDirIterator it(backend->zonePath(kZone), { QStringLiteral("*.json") }, QDir::Files);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            total += info.size() + info.lastModified().toMSecsSinceEpoch() % 7;
        }
        return total;
    }
};

// Built at the first call, which includes the upload and the pause of over two seconds. Callers
// take the reference before they start timing.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

Fixture& smallFixture()
{
    static Fixture f(100);
    return f;
}

// What a poll asks of the folder: the account, the zone's changes and the
// key values' changes.
struct Poller {
    CkFolderBackend& backend;
    QByteArray zoneToken;
    QByteArray keyValueToken;

    // Makes the tokens that poll() repeats. The inner fetch starts from nothing and the outer one
    // continues from its token, so the token kept comes from a fetch that had nothing new to read.
    explicit Poller(CkFolderBackend& b)
        : backend(b)
    {
        zoneToken = fetchFrom(backend, fetchFrom(backend, {}));
        keyValueToken = keyValues({});
    }
    QByteArray keyValues(const QByteArray& since)
    {
        std::optional<CkResult<CkKeyValueChanges>> result;
        QObject context;
        backend.fetchKeyValueChanges(&context, since, [&](const CkResult<CkKeyValueChanges>& r) { result = r; });
        while (!result)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return result->ok() ? result->value().changeToken : QByteArray();
    }
    // The tokens are not moved forward, so every poll asks the same question and costs the same as
    // long as the folder stays unchanged. The account request starts first and may be answered
    // while the other two wait; the last loop waits only if it is still open. Its result and
    // context must live until then.
    void poll()
    {
        std::optional<CkResult<CkAccountInfo>> account;
        QObject context;
        backend.fetchAccount(&context, [&](const CkResult<CkAccountInfo>& r) { account = r; });
        fetchFrom(backend, zoneToken);
        keyValues(keyValueToken);
        while (!account)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// The CPU of a minute of sync at rest: one poll, and a full listing every
// `fullListingIntervalMs` spread over the minutes between. `everyPoll`: a
// full listing at each poll (the earlier way).
double restCpuPerMinuteMs(Fixture& f, bool everyPoll)
{
    QTemporaryDir cache;
    CkFolderBackend::Options o = options(f.root.path(), cache.path());
    if (everyPoll)
        o.fullListingIntervalMs = 0;
    CkFolderBackend b(o);
    // The least of a few runs of polls: the cost itself, without bursts of other work on the machine.
    const auto perPoll = [&](CkFolderBackend& backend) {
        // The poller's own first fetches happen here, before the CPU clock is read, so the full
        // read is not charged to the polls.
        Poller poller(backend);
        constexpr int kPolls = 100;
        std::vector<double> runs;
        for (int run = 0; run < 7; ++run) {
            const double start = cpuMs();
            for (int i = 0; i < kPolls; ++i)
                poller.poll();
            // The mean of one run: 100 polls that use 50 ms of CPU count as 0.5 ms each.
            runs.push_back((cpuMs() - start) / kPolls);
        }
        return *std::min_element(runs.begin(), runs.end());
    };
    const double poll = perPoll(b);
    if (everyPoll)
        return poll;
    QTemporaryDir otherCache;
    CkFolderBackend::Options full = options(f.root.path(), otherCache.path());
    full.fullListingIntervalMs = 0;
    CkFolderBackend lister(full);
    const double listing = perPoll(lister);
    // At one poll a minute, the interval in minutes is also the number of polls that share one
    // full listing.
    const double pollsPerListing = double(CkFolderBackend::Options().fullListingIntervalMs) / 60000.0;
    // The timed polls run back to back, so the listing's share is added by calculation. Only its
    // extra cost over a plain poll is spread: with a poll of 1 ms, a poll with listing of 21 ms
    // and 10 polls per listing, the result is 1 + 20 / 10 = 3 ms. The lower bound of 0 keeps noise
    // from making the sum smaller than a plain poll.
    return poll + std::max(0.0, listing - poll) / pollsPerListing;
}

// 1,000 new tasks written by A reach B: A's saves in batches of 100, then B's fetch.
double transferMs(int records)
{
    QTemporaryDir root;
    QTemporaryDir cacheA;
    QTemporaryDir cacheB;
    CkFolderBackend a(options(root.path(), cacheA.path()));
    CkFolderBackend b(options(root.path(), cacheB.path()));
    QObject context;
    bool zoneSaved = false;
    a.saveZone(&context, kZone, [&](const std::optional<CkError>&) { zoneSaved = true; });
    while (!zoneSaved)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // B's token is taken while the zone is still empty, so the later fetch brings exactly what A
    // writes after it.
    const QByteArray token = fetchFrom(b, {});
    QList<CkRecord> all;
    for (int i = 0; i < records; ++i) {
        CkRecord r(
            QStringLiteral("Task"), CkRecordID { QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), kZone });
        r.setString(QStringLiteral("title"), QStringLiteral("Focus block %1").arg(i));
        r.setString(QStringLiteral("emoji"), QStringLiteral("⏱"));
        r.setInt64(QStringLiteral("colorIndex"), 2);
        r.setDate(QStringLiteral("startTime"), QDateTime::currentDateTimeUtc());
        r.setDate(QStringLiteral("endTime"), QDateTime::currentDateTimeUtc().addSecs(1800));
        all.append(r);
    }
    QElapsedTimer timer;
    timer.start();
    // Each batch is waited for before the next starts. With a maximum of 100, 1,000 records make
    // 10 saves; mid() shortens the last one when the count does not divide evenly.
    for (qsizetype from = 0; from < all.size(); from += CkRecordZoneChangeBatch::maximumChanges) {
        bool done = false;
        a.modifyRecords(&context, all.mid(from, CkRecordZoneChangeBatch::maximumChanges), {},
            [&](const CkResult<CkModifyResult>&) { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    int received = 0;
    // Still inside the timed part. A failed fetch leaves -1 here, which the check below reports as
    // a mismatch.
    fetchFrom(b, token, &received);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (received != records)
        std::fprintf(stderr, "B received %d of %d records\n", received, records);
    return ms;
}

// The floor: the same records written as files (a temporary renamed into
// place each), then listed, read and parsed.
double bareTransferMs(int records)
{
    QTemporaryDir root;
    QList<QByteArray> texts;
    for (int i = 0; i < records; ++i) {
        CkRecord r(
            QStringLiteral("Task"), CkRecordID { QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), kZone });
        r.setString(QStringLiteral("title"), QStringLiteral("Focus block %1").arg(i));
        r.setString(QStringLiteral("emoji"), QStringLiteral("⏱"));
        r.setInt64(QStringLiteral("colorIndex"), 2);
        r.setDate(QStringLiteral("startTime"), QDateTime::currentDateTimeUtc());
        r.setDate(QStringLiteral("endTime"), QDateTime::currentDateTimeUtc().addSecs(1800));
        r.setRecordChangeTag(QStringLiteral("0123456789abcdef"));
        texts.append(QJsonDocument(r.toJson()).toJson(QJsonDocument::Compact));
    }
    // The JSON texts are ready by now, so the floor covers writing, renaming, listing, reading and
    // parsing, but not serializing.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < records; ++i) {
        const QString path = root.filePath(QString::number(i) + QStringLiteral(".json"));
        // The temporary name ends in .tmp, so the listing below, which matches *.json, would not
        // pick up a file that was not renamed.
        QFile file(path + QStringLiteral(".tmp"));
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(texts[i]);
        file.close();
        ::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData());
    }
    // Counts the files that parse to a JSON object, so an unreadable or broken file shows as a
    // difference from the number written.
    int parsed = 0;
    QDirIterator it(root.path(), { QStringLiteral("*.json") }, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            parsed += QJsonDocument::fromJson(file.readAll()).isObject();
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (parsed != records)
        std::fprintf(stderr, "bare read parsed %d of %d files\n", parsed, records);
    return ms;
}

void BM_FetchWithoutChange(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.fetch(f.token));
}
BENCHMARK(BM_FetchWithoutChange)->Unit(benchmark::kMillisecond);

void BM_ListingFloor(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.listing());
}
BENCHMARK(BM_ListingFloor)->Unit(benchmark::kMillisecond);

// Times each call by wall clock and takes the middle value, so a few slow runs do not shift it: of
// 15 sorted times, index 7 is the eighth. With an even count it takes the upper of the two middle
// values. `runs` must be at least 1.
template <typename Fn> double medianMs(int runs, Fn fn)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The same fixture the benchmarks used; if a filter left them out, it is built here, before
    // the medians are timed.
    Fixture& f = fixture();
    const double fetchMs = medianMs(15, [&] { f.fetch(f.token); });
    const double floorMs = medianMs(15, [&] { f.listing(); });
    std::printf("fetch without change of %d records: %.2f ms; listing floor: %.2f ms; ratio %.2fx (aim <= 3x)\n",
        kRecords, fetchMs, floorMs, fetchMs / floorMs);
    // The upload was timed once, while the fixture was built, so this is a single run and not a
    // median.
    std::printf("first upload of %d tasks in %d batches of at most %d: %.0f ms\n", kRecords, f.batches,
        CkRecordZoneChangeBatch::maximumChanges, f.uploadMs);

    Fixture& small = smallFixture();
    const double restMany = restCpuPerMinuteMs(f, false);
    const double restFew = restCpuPerMinuteMs(small, false);
    const double listMany = restCpuPerMinuteMs(f, true);
    const double listFew = restCpuPerMinuteMs(small, true);
    std::printf("sync at rest, CPU a minute (one poll: account, zone, key values; a full listing every %lld min): %d "
                "records %.3f ms, 100 records "
                "%.3f ms; ratio %.2fx (aim <= 2x)\n",
        static_cast<long long>(CkFolderBackend::Options().fullListingIntervalMs / 60000), kRecords, restMany, restFew,
        restMany / restFew);
    std::printf("  with a full listing at every poll: %d records %.3f ms, 100 records %.3f ms; ratio %.2fx\n", kRecords,
        listMany, listFew, listMany / listFew);

    constexpr int kTransfer = 1000;
    // Side by side, so that both see the same load.
    std::vector<double> transfers;
    std::vector<double> bares;
    for (int i = 0; i < 7; ++i) {
        transfers.push_back(transferMs(kTransfer));
        bares.push_back(bareTransferMs(kTransfer));
    }
    std::sort(transfers.begin(), transfers.end());
    std::sort(bares.begin(), bares.end());
    const double transfer = transfers[transfers.size() / 2];
    const double bare = bares[bares.size() / 2];
    std::printf("%d tasks A -> B: %.1f ms; bare write and read of the same files: %.1f ms; ratio %.2fx (aim <= 3x)\n",
        kTransfer, transfer, bare, transfer / bare);
    return 0;
}
