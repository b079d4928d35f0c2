// A fetch from the shared sync folder that finds no change among 10,000
// records, against the floor of any such fetch: listing the folder with each
// file's size and time. Also times the first upload of 10,000 tasks, in
// batches of at most 100 records.
#include "platform/ck/CkFolderBackend.h"
#include "platform/ck/CkSyncEngine.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kRecords = 10000;
const CkRecordZoneID kZone { QStringLiteral("QuorentZone") };

// Every item of a store of tasks, uploaded as the app's engine would.
class Uploader : public CkSyncEngineDelegate {
public:
    void handleEvent(const CkSyncEngineEvent&, CkSyncEngine&) override { }
    std::optional<CkRecordZoneChangeBatch> nextRecordZoneChangeBatch(
        const CkSendChangesContext& context, CkSyncEngine& engine) override
    {
        QList<CkPendingRecordZoneChange> changes;
        for (const auto& c : engine.pendingRecordZoneChanges())
            if (context.options.scope.contains(c.recordID))
                changes.append(c);
        if (changes.isEmpty())
            return std::nullopt;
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
    int batchRecords = 0;
};

struct Fixture {
    QTemporaryDir root;
    QTemporaryDir cache;
    std::unique_ptr<CkFolderBackend> backend;
    QByteArray token;
    double uploadMs = 0;
    int batches = 0;

    Fixture()
    {
        CkFolderBackend::Options o;
        o.rootPath = root.path();
        o.containerIdentifier = QStringLiteral("iCloud.com.quorent.QuorentApp");
        o.cacheDirectory = cache.path();
        o.pollIntervalMs = 0;
        backend = std::make_unique<CkFolderBackend>(o);

        Uploader uploader;
        CkSyncEngineConfiguration c;
        c.database = backend.get();
        c.delegate = &uploader;
        c.automaticallySync = false;
        CkSyncEngine engine(c);
        engine.addPendingDatabaseChanges({ { CkPendingDatabaseChange::Kind::SaveZone, kZone } });
        QList<CkPendingRecordZoneChange> changes;
        for (int i = 0; i < kRecords; ++i)
            changes.append({ CkPendingRecordZoneChange::Kind::SaveRecord,
                CkRecordID { QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), kZone } });
        engine.addPendingRecordZoneChanges(changes);
        QElapsedTimer timer;
        timer.start();
        bool done = false;
        engine.sendChanges({}, [&](const std::optional<CkError>&) { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        uploadMs = double(timer.nsecsElapsed()) / 1e6;
        batches = (uploader.batchRecords + CkRecordZoneChangeBatch::maximumChanges - 1)
            / CkRecordZoneChangeBatch::maximumChanges;
        // Past the window in which fresh files are read again, then the first full fetch.
        QThread::msleep(2100);
        token = fetch({});
        fetch(token);
    }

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

Fixture& fixture()
{
    static Fixture f;
    return f;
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

    Fixture& f = fixture();
    const double fetchMs = medianMs(15, [&] { f.fetch(f.token); });
    const double floorMs = medianMs(15, [&] { f.listing(); });
    std::printf("fetch without change of %d records: %.2f ms; listing floor: %.2f ms; ratio %.2fx (aim <= 3x)\n",
        kRecords, fetchMs, floorMs, fetchMs / floorMs);
    std::printf("first upload of %d tasks in %d batches of at most %d: %.0f ms\n", kRecords, f.batches,
        CkRecordZoneChangeBatch::maximumChanges, f.uploadMs);
    return 0;
}
