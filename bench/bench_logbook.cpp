// The logbook with 5,000 completed blocks against the same with 50: opening
// it (made, laid out and drawn once) and one search keystroke (filtered,
// laid out and drawn again). Medians of alternating runs; prints both ratios
// at the end. Each should stay <= 2.
#include "analytics/drawer/HistoryDrawerView.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "todos/TodoManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QDateTime kNow(QDate(2026, 9, 15), QTime(17, 0));
constexpr int kReps = 15;

struct Store {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { kNow };
    TaskManager tasks { defaults, clock };
    TodoManager todos { defaults, clock };

    explicit Store(int completed)
    {
        static const QStringList titles { QStringLiteral("Design review"), QStringLiteral("Email"),
            QStringLiteral("Deep work"), QStringLiteral("Standup"), QStringLiteral("Planning"), QStringLiteral("Lunch"),
            QStringLiteral("Café run"), QStringLiteral("Reading") };
        TaskManager::Batch batch(tasks);
        for (int i = 0; i < completed; ++i) {
            Task task;
            task.title = titles.at(i % titles.size());
            task.emoji = QStringLiteral("📌");
            task.colorIndex = i % 5;
            task.endTime = kNow.toUTC().addSecs(-qint64(i) * 37 * 60);
            task.startTime = task.endTime->addSecs(-1800 - (i % 4) * 900);
            task.createdAt = *task.startTime;
            task.isTimerTask = i % 3 == 0;
            task.isCompleted = true;
            if (i % 5 == 0)
                task.notes = QStringLiteral("Notes of block %1, with a few words to search through.").arg(i);
            tasks.addTask(task);
        }
    }
};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Times {
    std::vector<double> open;
    std::vector<double> keystroke;
};

void runOnce(Store& store, Times& times)
{
    HistoryDrawerView::Dependencies d;
    d.tasks = &store.tasks;
    d.todos = &store.todos;
    d.clock = &store.clock;
    d.theme = AppTheme::system();

    auto start = std::chrono::steady_clock::now();
    auto view = std::make_unique<HistoryDrawerView>(d);
    view->resize(420, 760);
    view->show();
    settle();
    (void)view->grab();
    times.open.push_back(msSince(start));

    auto* field = view->findChild<QLineEdit*>(QStringLiteral("searchField"));
    start = std::chrono::steady_clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    QApplication::sendEvent(field, &release);
    settle();
    (void)view->grab();
    times.keystroke.push_back(msSince(start));
    if (view->searchText() != QStringLiteral("r"))
        std::fprintf(stderr, "the keystroke did not reach the search field\n");

    view.reset();
    settle();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The offscreen platform's note on every top-level window is no result.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && !message.contains(QStringLiteral("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Store small(50);
    Store large(5000);
    Times smallTimes;
    Times largeTimes;
    // One of each first, so fonts and caches are warm for both.
    runOnce(small, smallTimes);
    runOnce(large, largeTimes);
    smallTimes = {};
    largeTimes = {};
    for (int rep = 0; rep < kReps; ++rep) {
        runOnce(small, smallTimes);
        runOnce(large, largeTimes);
    }
    const double openSmall = median(smallTimes.open);
    const double openLarge = median(largeTimes.open);
    const double keySmall = median(smallTimes.keystroke);
    const double keyLarge = median(largeTimes.keystroke);
    std::printf("open:      50 blocks %.2f ms, 5,000 blocks %.2f ms\n", openSmall, openLarge);
    std::printf("keystroke: 50 blocks %.2f ms, 5,000 blocks %.2f ms\n", keySmall, keyLarge);
    std::printf("open 5,000 / 50: %.2fx (goal <= 2x)\n", openLarge / openSmall);
    std::printf("keystroke 5,000 / 50: %.2fx (goal <= 2x)\n", keyLarge / keySmall);
    return 0;
}
