// Loading and saving the task store against a bare read and parse of the same
// file and a bare serialize and write of the same list. Prints the two ratios of the
// medians at the end; both should stay <= 2.0. Also one write of a small setting
// with the 10,000 tasks stored against the same write with no task stored, in
// time and in bytes written (goal <= 2.0 each).
#include "MedianReporter.h"
#include "SampleTasks.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <sys/stat.h>

namespace {

constexpr int kTasks = 10000;

struct Env {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("d.json"));
    ManualClock clock;
    QByteArray bytes = Task::listToJson(sampleTasks(kTasks, true));
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<TaskManager> store;

    Env()
    {
        {
            Defaults seed(path);
            seed.set(QString::fromLatin1(TaskManager::localTasksKey), bytes);
            seed.flush();
        }
        defaults = std::make_unique<Defaults>(path);
        store = std::make_unique<TaskManager>(*defaults, clock);
    }
};

Env& env()
{
    static Env e;
    return e;
}

// A settings store of its own, with or without the tasks, their list read
// once (as the app does at launch).
struct SettingsEnv {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("defaults.json"));
    std::unique_ptr<Defaults> defaults;
    qint64 writes = 0;
    qint64 bytes = 0;

    explicit SettingsEnv(bool withTasks)
    {
        defaults = std::make_unique<Defaults>(path);
        for (int i = 0; i < 40; ++i)
            defaults->set(QStringLiteral("setting%1").arg(i), QStringLiteral("value %1").arg(i));
        if (withTasks)
            defaults->set(QString::fromLatin1(TaskManager::localTasksKey), env().bytes);
        defaults->flush();
        defaults = std::make_unique<Defaults>(path);
        benchmark::DoNotOptimize(defaults->data(QString::fromLatin1(TaskManager::localTasksKey)).size());
    }

    // Each file of the store by its inode: a file written anew (a rename into place) has a new one.
    std::map<QString, std::pair<quint64, qint64>> files() const
    {
        std::map<QString, std::pair<quint64, qint64>> out;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat st { };
            if (::stat(QFile::encodeName(path).constData(), &st) == 0)
                out[path] = { quint64(st.st_ino), qint64(st.st_size) };
        }
        return out;
    }
};

qint64 bytesWritten(const std::map<QString, std::pair<quint64, qint64>>& before,
    const std::map<QString, std::pair<quint64, qint64>>& after)
{
    qint64 total = 0;
    for (const auto& [path, file] : after) {
        const auto was = before.find(path);
        if (was == before.end() || was->second.first != file.first)
            total += file.second;
    }
    return total;
}

SettingsEnv& settingsEnv(bool withTasks)
{
    static SettingsEnv empty(false);
    static SettingsEnv full(true);
    return withTasks ? full : empty;
}

// One setting changed and written down to the disk (the schedule's mode, the
// sync's last time).
void settingWrite(benchmark::State& state, bool withTasks)
{
    SettingsEnv& e = settingsEnv(withTasks);
    qint64 n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto before = e.files();
        state.ResumeTiming();
        e.defaults->set(QStringLiteral("scheduleMode"), ++n % 3);
        e.defaults->flush();
        state.PauseTiming();
        e.bytes += bytesWritten(before, e.files());
        ++e.writes;
        state.ResumeTiming();
    }
}
void SettingWriteWithTasks(benchmark::State& state) { settingWrite(state, true); }
void SettingWriteEmptyStore(benchmark::State& state) { settingWrite(state, false); }

// A launch: the settings file read from disk, the tasks value decoded from
// Base64, the list loaded and indexed.
void StoreLoad(benchmark::State& state)
{
    for (auto _ : state) {
        Defaults defaults(env().path);
        TaskManager loaded(defaults, env().clock);
        benchmark::DoNotOptimize(loaded.tasks().size());
    }
}

// What a bare Qt app does with the same files: read the settings file, parse
// it, read the tasks' file it names and parse their JSON.
void BareParse(benchmark::State& state)
{
    const QString key = QString::fromLatin1(TaskManager::localTasksKey);
    for (auto _ : state) {
        QFile file(env().path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the settings file");
            return;
        }
        const QJsonObject values = QJsonDocument::fromJson(file.readAll()).object().value(u"values").toObject();
        const QJsonObject stored = values.value(key).toObject();
        QByteArray tasks;
        if (stored.contains(u"file")) {
            // The list in a file of its own beside the settings file.
            QFile list(
                QFileInfo(env().path).absolutePath() + QStringLiteral("/d.values/") + stored.value(u"file").toString());
            if (list.open(QIODevice::ReadOnly))
                tasks = list.readAll();
        } else {
            tasks = QByteArray::fromBase64(stored.value(u"value").toString().toLatin1());
        }
        const QJsonDocument doc = QJsonDocument::fromJson(tasks);
        if (doc.array().size() != kTasks) {
            state.SkipWithError("the bare read found no tasks");
            return;
        }
        benchmark::DoNotOptimize(doc.array().size());
    }
}

// One change, then its save down to the file on disk.
void StoreSave(benchmark::State& state)
{
    const QUuid id = env().store->tasks().first().id;
    bool done = false;
    for (auto _ : state) {
        done = !done;
        env().store->commitTimeChange(id, done, std::nullopt, std::nullopt);
        env().store->saveNow();
        env().defaults->flush();
    }
}

// The same list serialized and written through a QSaveFile.
void BareSerialize(benchmark::State& state)
{
    const QJsonArray array = QJsonDocument::fromJson(env().bytes).array();
    const QString path = env().dir.filePath(QStringLiteral("bare.json"));
    for (auto _ : state) {
        const QByteArray out = QJsonDocument(array).toJson(QJsonDocument::Compact);
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(out);
        benchmark::DoNotOptimize(file.commit());
    }
}

constexpr int kRepetitions = 9;
BENCHMARK(StoreLoad)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BareParse)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(StoreSave)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BareSerialize)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(SettingWriteWithTasks)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(SettingWriteEmptyStore)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Set up before anything is timed.
    env();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    if (t.count("StoreLoad") && t.count("BareParse") && t.count("StoreSave") && t.count("BareSerialize")) {
        std::cout << "\n"
                  << kTasks << " tasks, " << env().bytes.size() << " bytes; medians of " << kRepetitions
                  << " repetitions\n";
        std::cout << "load / bare read and parse of the file: " << t["StoreLoad"] / t["BareParse"]
                  << " (target <= 2.0)\n";
        std::cout << "save / bare serialize: " << t["StoreSave"] / t["BareSerialize"] << " (target <= 2.0)\n";
    }
    if (t.count("SettingWriteWithTasks") && t.count("SettingWriteEmptyStore")) {
        const SettingsEnv& full = settingsEnv(true);
        const SettingsEnv& empty = settingsEnv(false);
        const double fullBytes = double(full.bytes) / double(std::max<qint64>(full.writes, 1));
        const double emptyBytes = double(empty.bytes) / double(std::max<qint64>(empty.writes, 1));
        std::cout << "one setting written, " << kTasks << " tasks stored / no task stored: time "
                  << t["SettingWriteWithTasks"] / t["SettingWriteEmptyStore"] << ", bytes " << fullBytes << " / "
                  << emptyBytes << " = " << fullBytes / emptyBytes << " (target <= 2.0 each)\n";
        // Written the earlier way, each such write carried the list as Base64 in the one file.
        std::cout << "  the same write with the list inside the settings file: "
                  << emptyBytes + double(env().bytes.toBase64().size()) << " bytes\n";
    }
    benchmark::Shutdown();
    return 0;
}
