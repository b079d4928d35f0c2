// Streamed AI output into the delegate popover, from a fake claude tool, on
// the offscreen platform:
//  - 1 MB in 1,000 lines over 10 s with the popover open: the main thread's
//    worst lateness (a 10 ms timer) and the process's CPU, beside a bare
//    QProcess whose output goes into a label (goal: worst lateness <= 50 ms);
//  - 5 MB as fast as the tool writes, with the popover open against closed
//    (goal <= 2x the time).
#include "ai/ClaudeDelegateManager.h"
#include "ai/views/DelegatePopover.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

const char* toolScript = R"(#!/usr/bin/env python3
import os, sys, time
sys.stdin.read()
n = int(os.environ["BENCH_LINES"])
width = int(os.environ["BENCH_WIDTH"])
seconds = float(os.environ["BENCH_SECONDS"])
words = "The parser now reads the header, checks the length and keeps the rest for later. "
line = (words * (width // len(words) + 1))[: width - 1] + "\n"
start = time.time()
for i in range(n):
    sys.stdout.write(line)
    sys.stdout.flush()
    if seconds > 0:
        wait = start + seconds * (i + 1) / n - time.time()
        if wait > 0:
            time.sleep(wait)
)";

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The main thread's beat: how late a 10 ms timer fires, at worst.
struct Beat {
    QElapsedTimer clock;
    QTimer timer;
    qint64 last = 0;
    qint64 worst = 0;
    Beat()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            worst = std::max(worst, now - last - 10);
            last = now;
        });
        clock.start();
        timer.start();
    }
    // The wait since the last beat counts too: the last turn may have been long.
    void finish() { worst = std::max(worst, clock.elapsed() - last - 10); }
};

struct Result {
    double seconds = 0;
    double cpu = 0;
    qint64 worstLateMs = 0;
};

struct Bench {
    QTemporaryDir dir;
    QString tool = dir.filePath(QStringLiteral("claude"));
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    TaskManager store { defaults, clock };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };

    Bench()
    {
        QFile file(tool);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the tool");
        file.write(toolScript);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        settings::claudeCLIPath.write(defaults, tool);
    }

    QProcessEnvironment environment(int lines, int width, double seconds) const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("SHELL"), dir.filePath(QStringLiteral("no-shell")));
        env.insert(QStringLiteral("BENCH_LINES"), QString::number(lines));
        env.insert(QStringLiteral("BENCH_WIDTH"), QString::number(width));
        env.insert(QStringLiteral("BENCH_SECONDS"), QString::number(seconds));
        return env;
    }

    // One delegation through the manager, the popover shown or not.
    Result delegate(bool popoverOpen, int lines, int width, double seconds)
    {
        ClaudeDelegateManager manager(defaults, store, keychain, environment(lines, width, seconds));
        QEventLoop wait;
        QTimer::singleShot(0, &wait, &QEventLoop::quit);
        wait.exec();
        if (!manager.cliPath())
            qFatal("the fake tool was not found");
        Task task;
        task.id = QUuid::createUuid();
        task.title = QStringLiteral("Review the parser");
        task.createdAt = clock.now();
        store.addTask(task);
        std::unique_ptr<ClaudeDelegatePopover> popover;
        if (popoverOpen) {
            popover = std::make_unique<ClaudeDelegatePopover>(task, AppTheme::system(), manager, defaults, [] {});
            popover->show();
        }
        QEventLoop done;
        QObject::connect(&manager, &ClaudeDelegateManager::statusChanged, &done, [&](const QUuid& id) {
            if (id == task.id && manager.status(id) && !manager.status(id)->isRunning())
                done.quit();
        });
        const double cpu = cpuSeconds();
        Beat beat;
        manager.delegateToClaude(task);
        done.exec();
        beat.finish();
        Result r { beat.clock.elapsed() / 1000.0, cpuSeconds() - cpu, beat.worst };
        const auto status = manager.status(task.id);
        if (!status || status->kind == DelegationStatus::Kind::failed)
            qFatal("the delegation failed: %s", status ? qPrintable(status->text) : "no status");
        popover.reset();
        manager.cancel(task.id);
        store.deleteTasks({ task.id });
        return r;
    }

    // The reference: the same tool read by a bare QProcess, each chunk set into a label.
    Result bare(int lines, int width, double seconds)
    {
        QLabel label;
        label.show();
        QProcess process;
        process.setProcessEnvironment(environment(lines, width, seconds));
        QObject::connect(&process, &QProcess::started, [&] { process.closeWriteChannel(); });
        QObject::connect(&process, &QProcess::readyReadStandardOutput,
            [&] { label.setText(QString::fromUtf8(process.readAllStandardOutput()).right(200)); });
        QEventLoop done;
        QObject::connect(&process, &QProcess::finished, &done, &QEventLoop::quit);
        const double cpu = cpuSeconds();
        Beat beat;
        process.start(tool, {});
        done.exec();
        beat.finish();
        return { beat.clock.elapsed() / 1000.0, cpuSeconds() - cpu, beat.worst };
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench bench;

    const Result bare = bench.bare(1000, 1000, 10);
    const Result open = bench.delegate(true, 1000, 1000, 10);
    std::printf("1 MB in 1,000 lines over 10 s\n");
    std::printf("  bare QProcess into a label: worst lateness %lld ms, CPU %.2f s\n",
        static_cast<long long>(bare.worstLateMs), bare.cpu);
    std::printf("  popover open:               worst lateness %lld ms, CPU %.2f s (goal <= 50 ms; CPU %.1fx)\n",
        static_cast<long long>(open.worstLateMs), open.cpu, open.cpu / std::max(0.01, bare.cpu));

    const Result closedFast = bench.delegate(false, 5000, 1000, 0);
    const Result openFast = bench.delegate(true, 5000, 1000, 0);
    std::printf("5 MB as fast as the tool writes\n");
    std::printf("  popover closed: %.2f s, worst lateness %lld ms\n", closedFast.seconds,
        static_cast<long long>(closedFast.worstLateMs));
    std::printf("  popover open:   %.2f s, worst lateness %lld ms (goal <= 2x: %.2fx)\n", openFast.seconds,
        static_cast<long long>(openFast.worstLateMs), openFast.seconds / std::max(0.001, closedFast.seconds));
    return 0;
}
