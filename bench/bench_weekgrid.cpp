// Painting one week of the schedule's week grid (300 task blocks over seven
// day columns, hour labels, the now line and pill) into an image of the
// content's size, against the floor: the same rectangles and texts painted
// with bare QPainter calls. Prints the ratio at the end; it should stay <= 3.
// Then switching to the next week and back with 50,000 tasks stored against
// 1,000, the same 280 blocks in the two weeks shown: wall and main-thread
// CPU, medians of alternating rounds (goal <= 1.1x). TZ is unset first, as
// on a desktop, where each local-time conversion looks at /etc/localtime.

#include "MedianReporter.h"
#include "grid/geometry/WeekGridGeometry.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "schedule/week/WeekCalendarGridView.h"
#include "ui/Fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>

namespace {

constexpr int kTasks = 300;
constexpr int kWidth = 64 + 7 * 120;

const QDate kMonday(2025, 3, 3);
const QDateTime kNow(kMonday.addDays(2), QTime(10, 14, 30));

QList<Task> weekTasks()
{
    // Blocks of 20 to 60 minutes spread over the week's shown hours.
    QList<Task> tasks;
    for (int i = 0; i < kTasks; ++i) {
        Task t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("Block %1 of the week with a longer title").arg(i + 1);
        t.emoji = QStringLiteral("🧠");
        t.colorIndex = i % 6;
        t.createdAt = kNow;
        const int day = i % 7;
        const int slot = i / 7;
        t.startTime = QDateTime(kMonday.addDays(day), QTime(6, 0)).addSecs(slot * 23 * 60);
        t.endTime = t.startTime->addSecs((20 + (i % 5) * 10) * 60);
        tasks << t;
    }
    return tasks;
}

struct World {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { kNow };
    TaskManager store { defaults, clock };
    WeekCalendarGridView grid { store, defaults, clock };
    World()
    {
        for (const Task& t : weekTasks())
            store.addTask(t);
        grid.setSelectedDay(kNow);
        grid.resize(kWidth, 800);
        grid.show();
        QCoreApplication::processEvents();
    }
};

// Made in main after the application and gone before it.
World* g_world = nullptr;

World& world() { return *g_world; }

QImage& image()
{
    static QImage img(world().grid.content()->size(), QImage::Format_ARGB32_Premultiplied);
    return img;
}

// The grid's repaint: labels, columns with their lines and blocks, marks.
void WeekGrid(benchmark::State& state)
{
    const WeekCalendarGridView& grid = world().grid;
    for (auto _ : state) {
        image().fill(Qt::transparent);
        QPainter p(&image());
        grid.paintWeek(p);
        p.end();
        benchmark::DoNotOptimize(image().constBits());
    }
}

// The floor: the same rounded rectangles and texts, the same hour lines and
// labels, painted with bare QPainter calls from precomputed geometry.
void PlainRectsAndTexts(benchmark::State& state)
{
    const weekgrid::WeekGridGeometry geometry;
    const double colW = world().grid.columnWidth();
    struct Block {
        QRectF rect;
        QColor color;
        QString title, time, length;
    };
    QList<Block> blocks;
    for (const Task& t : weekTasks()) {
        const int day = int(kMonday.daysTo(t.startTime->date()));
        const weekgrid::BlockSpan span = geometry.blockSpan(*t.startTime, *t.endTime);
        blocks << Block { QRectF(weekgrid::labelWidth + day * colW + 4, span.top, colW - 8, span.height),
            QColor(0x0A, 0x84, 0xFF), t.title, weekgrid::timeRangeText(*t.startTime, *t.endTime, false),
            weekgrid::lengthLabel(weekgrid::blockMinutes(*t.startTime, *t.endTime)) };
    }
    QStringList hourLabels;
    for (int h = geometry.startHour(); h < geometry.endHour(); ++h)
        hourLabels << weekgrid::WeekGridGeometry::hourLabel(h, false);
    const QFont titleFont = fonts::rounded(10, QFont::Bold);
    const QFont smallFont = fonts::rounded(9);
    for (auto _ : state) {
        image().fill(Qt::transparent);
        QPainter p(&image());
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(smallFont);
        for (int h = 0; h < hourLabels.size(); ++h)
            p.drawText(QRectF(0, h * 60.0, weekgrid::labelWidth - 8, 60), Qt::AlignRight | Qt::AlignTop, hourLabels[h]);
        for (int d = 0; d < 7; ++d)
            for (int h = 0; h < hourLabels.size(); ++h) {
                p.fillRect(QRectF(weekgrid::labelWidth + d * colW, h * 60.0, colW, 0.5), QColor(0, 0, 0, 25));
                p.fillRect(QRectF(weekgrid::labelWidth + d * colW, h * 60.0 + 30, colW, 0.5), QColor(0, 0, 0, 10));
            }
        for (const Block& b : blocks) {
            p.setPen(QPen(b.color, 1.5));
            p.setBrush(QColor(b.color.red(), b.color.green(), b.color.blue(), 72));
            p.drawRoundedRect(b.rect, 8, 8);
            p.setPen(Qt::white);
            p.setFont(titleFont);
            p.drawText(b.rect.adjusted(7, 5, -7, -5), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, b.title);
            p.setFont(smallFont);
            p.drawText(b.rect.topLeft() + QPointF(7, 40), b.time);
            p.drawText(b.rect.topLeft() + QPointF(7, 52), b.length);
        }
        p.end();
        benchmark::DoNotOptimize(image().constBits());
    }
}

// --- Switching weeks ---------------------------------------------------------

// 140 blocks in each of the two weeks shown, the rest of the store spread
// over the years before, every time in local time as the grid makes them.
QList<Task> storeOf(int count)
{
    QList<Task> tasks;
    for (int i = 0; i < count; ++i) {
        Task t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("Task %1").arg(i + 1);
        t.colorIndex = i % 5;
        QDate date;
        QTime time;
        if (i < 280) {
            date = kMonday.addDays((i % 14));
            time = QTime(7 + (i / 14) % 14, (i / 14) % 2 * 30);
        } else {
            date = kMonday.addDays(-1 - (i % 1500));
            time = QTime(6 + i % 15, 15 * (i % 4));
        }
        t.createdAt = QDateTime(date, QTime(5, 0));
        t.startTime = QDateTime(date, time);
        t.endTime = t.startTime->addSecs(25 * 60);
        tasks << t;
    }
    return tasks;
}

struct SwitchWorld {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { kNow };
    TaskManager store { defaults, clock };
    std::unique_ptr<WeekCalendarGridView> grid;
    explicit SwitchWorld(int count)
    {
        {
            TaskManager::Batch batch(store);
            for (const Task& t : storeOf(count))
                store.addTask(t);
        }
        grid = std::make_unique<WeekCalendarGridView>(store, defaults, clock);
        grid->setSelectedDay(kNow);
        grid->resize(kWidth, 800);
        grid->show();
        QCoreApplication::processEvents();
    }
    // Next week and back, each drawn.
    void switchWeeks()
    {
        grid->nextWeekButton()->click();
        grid->content()->repaint();
        grid->previousWeekButton()->click();
        grid->content()->repaint();
        QCoreApplication::processEvents();
    }
};

double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void switchingWeeks()
{
    SwitchWorld small(1000);
    SwitchWorld large(50000);
    int blocks = 0;
    for (const SwitchWorld* w : { &small, &large }) {
        int shown = 0;
        for (const QDateTime& d : weekgrid::weekDays(kNow, 0))
            shown += int(weekgrid::tasksOfDay(w->store.tasks(), d, 0).size());
        blocks = shown;
        if (blocks != 140)
            std::cout << "warning: " << shown << " blocks in the week shown\n";
    }
    // Once each, so the first builds are not counted.
    small.switchWeeks();
    large.switchWeeks();
    constexpr int rounds = 31;
    std::vector<double> wall[2], cpu[2];
    for (int r = 0; r < rounds; ++r)
        for (int k = 0; k < 2; ++k) {
            SwitchWorld& w = k == 0 ? small : large;
            const double c0 = threadCpuMs();
            const auto t0 = std::chrono::steady_clock::now();
            w.switchWeeks();
            wall[k].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            cpu[k].push_back(threadCpuMs() - c0);
        }
    std::cout << "\nnext week and back, " << blocks << " + " << blocks << " blocks shown, TZ "
              << (qEnvironmentVariableIsSet("TZ") ? "set" : "unset") << ", medians of " << rounds
              << " alternating rounds\n";
    std::cout << "  1,000 tasks: wall " << median(wall[0]) << " ms, main-thread CPU " << median(cpu[0]) << " ms\n";
    std::cout << "  50,000 tasks: wall " << median(wall[1]) << " ms, main-thread CPU " << median(cpu[1]) << " ms\n";
    std::cout << "  50,000 / 1,000: wall " << median(wall[1]) / median(wall[0]) << ", CPU "
              << median(cpu[1]) / median(cpu[0]) << " (target <= 1.1)\n";
}

// Medians of several runs: a busy machine shifts single runs a lot.
BENCHMARK(WeekGrid)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(PlainRectsAndTexts)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // As on a desktop session, where no zone is named.
    unsetenv("TZ");
    tzset();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    World w;
    g_world = &w;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    if (t.count("WeekGrid") && t.count("PlainRectsAndTexts")) {
        std::cout << "\n"
                  << kTasks << " task blocks over seven days, " << image().width() << " x " << image().height()
                  << " image\n";
        std::cout << "week grid / plain rectangles and texts: " << t["WeekGrid"] / t["PlainRectsAndTexts"]
                  << " (target <= 3.0)\n";
    }
    switchingWeeks();
    benchmark::Shutdown();
    return 0;
}
