// Painting one day of the drawer's hour grid (60 task blocks, 20 events,
// hour rows, focus band and markers, now line) into an image of the grid's
// size, against the floor: the same number of plain rectangles and texts
// painted with QPainter. Prints the ratio at the end; it should stay <= 3.

#include "MedianReporter.h"
#include "grid/TimeGridStack.h"
#include "model/Task.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>

namespace {

constexpr int kTasks = 60;
constexpr int kEvents = 20;
constexpr int kWidth = 720;

const QDate kDay(2025, 3, 3);
const QDateTime kNow(kDay, QTime(10, 14, 30));

struct Day {
    QList<Task> tasks;
    QList<GoogleCalendarEvent> events;
};

const Day& day()
{
    static const Day d = [] {
        Day day;
        // Quarter-hour blocks from 6:00, every fifth with a checklist and
        // every seventh with a deadline.
        for (int i = 0; i < kTasks; ++i) {
            Task t;
            t.id = QUuid::createUuid();
            t.title = QStringLiteral("Block %1 of the day with a longer title").arg(i + 1);
            t.emoji = QStringLiteral("🧠");
            t.colorIndex = i % 6;
            t.startTime = QDateTime(kDay, QTime(6, 0)).addSecs(i * 15 * 60);
            t.endTime = t.startTime->addSecs(15 * 60);
            if (i % 5 == 0)
                for (int k = 0; k < 3; ++k)
                    t.checklist << ChecklistItem { QUuid::createUuid(), QStringLiteral("Step"), k == 0 };
            if (i % 7 == 0)
                t.deadline = kNow.addDays(i % 3 - 1);
            day.tasks << t;
        }
        for (int i = 0; i < kEvents; ++i) {
            GoogleCalendarEvent e;
            e.id = QStringLiteral("event-%1").arg(i);
            e.summary = QStringLiteral("Meeting %1 with the team").arg(i + 1);
            e.calendarName = QStringLiteral("Work");
            e.calendarColor = QStringLiteral("#34C759");
            e.calendarId = QStringLiteral("cal");
            e.start = QDateTime(kDay, QTime(6, 30)).addSecs(i * 45 * 60);
            e.end = e.start.addSecs(30 * 60);
            day.events << e;
        }
        return day;
    }();
    return d;
}

GridSettings settings()
{
    GridSettings s;
    s.focusHoursEnabled = true;
    s.dayStartMinutes = 390;
    return s;
}

QImage& image()
{
    static QImage img(kWidth, int(GridGeometry(settings()).gridHeight()) + TimeGridStack::bottomMargin,
        QImage::Format_ARGB32_Premultiplied);
    return img;
}

// The grid's repaint: every layer, blocks prepared once as on screen.
void GridDay(benchmark::State& state)
{
    TimeGridStack stack(nullptr, AppTheme::system());
    // Sized first: the stack lays itself out for its width and is never shown.
    stack.resize(image().size());
    stack.setSettings(settings());
    stack.setTasks(day().tasks);
    stack.setEvents(day().events);
    stack.setNow(kNow);
    const QRectF exposed(QPointF(0, 0), image().size());
    for (auto _ : state) {
        image().fill(Qt::transparent);
        QPainter p(&image());
        stack.paintGrid(p, exposed);
        p.end();
        benchmark::DoNotOptimize(image().constBits());
    }
}

// The floor: one plain rectangle and one text per block.
void PlainRectsAndTexts(benchmark::State& state)
{
    const QFont font = fonts::rounded(12, QFont::DemiBold);
    const GridGeometry geometry(settings());
    QList<QRectF> rects;
    QStringList texts;
    for (const Task& t : day().tasks) {
        rects << QRectF(60, geometry.yPosition(*t.startTime), kWidth - 64, 24);
        texts << t.title;
    }
    for (const GoogleCalendarEvent& e : day().events) {
        rects << QRectF(60, geometry.yPosition(e.start), kWidth - 64, 32);
        texts << *e.summary;
    }
    for (auto _ : state) {
        image().fill(Qt::transparent);
        QPainter p(&image());
        p.setFont(font);
        p.setPen(Qt::white);
        for (qsizetype i = 0; i < rects.size(); ++i) {
            p.fillRect(rects[i], QColor(0x0A, 0x84, 0xFF, 0xD0));
            p.drawText(rects[i].topLeft() + QPointF(9, 16), texts[i]);
        }
        p.end();
        benchmark::DoNotOptimize(image().constBits());
    }
}

// Medians of several runs: a busy machine shifts single runs a lot.
BENCHMARK(GridDay)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(PlainRectsAndTexts)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    if (t.count("GridDay") && t.count("PlainRectsAndTexts")) {
        std::cout << "\n"
                  << kTasks << " task blocks, " << kEvents << " events, " << image().width() << " x "
                  << image().height() << " image\n";
        std::cout << "grid / plain rectangles and texts: " << t["GridDay"] / t["PlainRectsAndTexts"]
                  << " (target <= 3.0)\n";
    }
    benchmark::Shutdown();
    return 0;
}
