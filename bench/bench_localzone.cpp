// Local-time conversions with TZ unset, where the C library checks the
// system's zone file at each one, against the zone file named in TZ
// (localzone::pin), where it reads it once: bare conversions both ways, the
// local API's GET /tasks?date= over 10,000 tasks, and reading a calendar
// folder of 1,000 events. Run as is: it unsets TZ itself.
#include "calendars/ics/CalendarFolder.h"
#include "localapi/LocalTaskApi.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/LocalZone.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int kTasks = 10000;

// Runs `body` (which does `perRun` units of work) for about a second; units per second.
double rate(const std::function<void()>& body, double perRun)
{
    body();
    QElapsedTimer timer;
    timer.start();
    qint64 runs = 0;
    while (timer.elapsed() < 1000) {
        body();
        ++runs;
    }
    return double(runs) * perRun * 1000.0 / double(timer.elapsed());
}

struct Figures {
    double toLocal = 0;
    double fromLocal = 0;
    double apiRequests = 0;
    double folderReads = 0;
};

Figures measure(LocalTaskApi& api, const QString& calendars)
{
    Figures f;
    const qint64 base = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC).toSecsSinceEpoch();
    qint64 i = 0;
    volatile qint64 sink = 0;
    // An instant to local date and time (localtime_r), and back (mktime).
    f.toLocal = rate(
        [&] {
            for (int k = 0; k < 1000; ++k)
                sink = sink + QDateTime::fromSecsSinceEpoch(base + (i++ % 86400) * 60).time().hour();
        },
        1000);
    f.fromLocal = rate(
        [&] {
            for (int k = 0; k < 1000; ++k)
                sink = sink + QDateTime(QDate(2025, 3, 1).addDays(i++ % 365), QTime(9, 0)).toSecsSinceEpoch();
        },
        1000);
    LocalApiRequest request;
    request.method = "GET";
    request.path = QStringLiteral("/tasks");
    request.query = { { QStringLiteral("date"), QStringLiteral("2025-03-01") } };
    request.authorization = "Bearer token";
    f.apiRequests = rate([&] { sink = sink + api.handle(request).body.size(); }, 1);
    const QDateTime day(QDate(2025, 3, 3), QTime(0, 0));
    f.folderReads = rate([&] { sink = sink + calendarfolder::events(calendars, {}, day, day.addDays(7)).size(); }, 1);
    return f;
}

QByteArray calendarFile()
{
    QByteArray events;
    for (int i = 0; i < 1000; ++i)
        events += "BEGIN:VEVENT\r\nUID:e" + QByteArray::number(i) + "\r\nDTSTAMP:20250101T000000Z\r\nDTSTART:20250106T0"
            + QByteArray::number(8 + i % 2)
            + "0000\r\nDTEND:20250106T100000\r\nRRULE:FREQ=DAILY;BYHOUR=9,12,15\r\nSUMMARY:Event\r\nEND:VEVENT\r\n";
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n" + events + "END:VCALENDAR\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    qunsetenv("TZ");
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("d.json")));
    ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC));
    {
        QList<Task> tasks;
        const QDateTime base(QDate(2025, 2, 1), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < kTasks; ++i) {
            Task t;
            t.id = QUuid::createUuid();
            t.title = QStringLiteral("Task %1").arg(i);
            t.createdAt = base;
            t.startTime = base.addSecs(qint64(i) * 900);
            t.endTime = t.startTime->addSecs(1800);
            tasks << t;
        }
        defaults.set(QString::fromLatin1(TaskManager::localTasksKey), Task::listToJson(tasks));
    }
    TaskManager store(defaults, clock);
    LocalTaskApi api(store, clock, [] { return QStringLiteral("token"); });
    const QString calendars = dir.filePath(QStringLiteral("calendars"));
    QDir().mkpath(calendars + QStringLiteral("/work"));
    QFile file(calendars + QStringLiteral("/work/events.ics"));
    if (!file.open(QIODevice::WriteOnly) || file.write(calendarFile()) < 0)
        return 1;
    file.close();

    const Figures before = measure(api, calendars);
    localzone::pin();
    const Figures after = measure(api, calendars);

    const auto line = [](const char* what, double a, double b, const char* unit) {
        std::printf("%-44s %12.0f %12.0f %s  (%.1fx)\n", what, a, b, unit, b / a);
    };
    std::printf("%-44s %12s %12s\n", "", "TZ unset", "pinned");
    line("instant to local time", before.toLocal, after.toLocal, "/s");
    line("local time to instant", before.fromLocal, after.fromLocal, "/s");
    line("GET /tasks?date= over 10,000 tasks", before.apiRequests, after.apiRequests, "/s");
    line("calendar folder, 1,000 events, a week", before.folderReads, after.folderReads, "/s");
    return 0;
}
