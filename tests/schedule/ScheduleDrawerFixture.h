/*
 * Builds a week drawer for tests without network or real time: settings live in a temporary
 * folder, the clock moves by hand, and calendar events come from a list the test fills. A test
 * makes a Fixture, adds events or tasks, then calls open, which wires these parts into a new
 * drawer. Closing and task taps are recorded in the fixture, and requested days in its source, for
 * the test to check afterwards.
 */
#pragma once

#include "calendars/hidden/HiddenEventsStore.h"
#include "grid/TimeGridStack.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "schedule/WeekDrawerView.h"
#include "schedule/model/WeekCalendarFetcher.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A schedule drawer over its own settings, clock and task store, with one
// calendar source that records the days it is asked for and answers at
// once with the events it holds for that calendar day.
namespace scheduledrawer {

// Reads local time with or without seconds: "2026-12-01 08:00" fails the first format and fits the
// second. Text that fits neither gives an invalid time.
inline QDateTime at(const QString& text)
{
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    return t;
}

class RecordingSource : public DayEventSource {
public:
    // Completion runs before this returns, so results are there without an event loop.
    void fetchEvents(const QDateTime& date, Completion completion) override
    {
        asked << date;
        QList<GoogleCalendarEvent> answer;
        for (const GoogleCalendarEvent& e : events) {
            // Only the start day counts: an event from 23:30 to 00:30 is not given for the second
            // day.
            if (e.start.date() == date.date())
                answer << e;
        }
        completion(answer);
    }
    QList<QDateTime> asked;
    QList<GoogleCalendarEvent> events;
};

inline GoogleCalendarEvent calendarEvent(const QString& id, const QString& summary, const QString& start, int minutes)
{
    GoogleCalendarEvent e;
    e.id = id;
    e.summary = summary;
    e.start = at(start);
    e.end = e.start.addSecs(qint64(minutes) * 60);
    e.calendarId = QStringLiteral("cal");
    e.calendarColor = QStringLiteral("#3478F6");
    return e;
}

inline Task block(const QString& title, const QString& start, const QString& end, int colorIndex = 1,
    const QString& emoji = QString())
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.emoji = emoji;
    t.colorIndex = colorIndex;
    // One day before the start; a block without a start gets 2026-11-30 08:00.
    t.createdAt = at(start.isEmpty() ? QStringLiteral("2026-12-01 08:00") : start).addDays(-1);
    if (!start.isEmpty())
        t.startTime = at(start);
    if (!end.isEmpty())
        t.endTime = at(end);
    return t;
}

// Presses on empty grid space at y `from`, moves in small steps to `to`
// and lets go: a block drawn on the grid.
inline void drawDrag(TimeGridStack& stack, int from, int to)
{
    const int x = stack.width() / 2;
    QTest::mousePress(&stack, Qt::LeftButton, {}, QPoint(x, from));
    const int step = to >= from ? 2 : -2;
    // Stops short of `to`, and the move after the loop lands on it: 100 to 105 visits 102, 104,
    // then 105.
    for (int y = from + step; step > 0 ? y < to : y > to; y += step)
        QTest::mouseMove(&stack, QPoint(x, y));
    QTest::mouseMove(&stack, QPoint(x, to));
    QTest::mouseRelease(&stack, Qt::LeftButton, {}, QPoint(x, to));
}

struct Fixture {
    explicit Fixture(const QDateTime& now, int dayStartMinutes = 0, const QStringList& hidden = {})
        : defaults(dir.filePath(QStringLiteral("defaults.json")))
        , clock(now)
    {
        // Settings are written before the stores are built on them, so they are in place from the
        // start.
        settings::dayStartMinutes.write(defaults, dayStartMinutes);
        if (!hidden.isEmpty())
            defaults.set(QString::fromLatin1(HiddenEventsStore::key), QVariant(hidden).toList());
        hiddenStore = std::make_unique<HiddenEventsStore>(defaults);
        store = std::make_unique<TaskManager>(defaults, clock);
        source = std::make_shared<RecordingSource>();
    }

    // A second call replaces the drawer, and the reference from the first is then no longer valid.
    WeekDrawerView& open(WeekDrawerView::WeekGridFactory weekGrid = {})
    {
        WeekDrawerView::Dependencies d;
        d.store = store.get();
        d.defaults = &defaults;
        d.clock = &clock;
        d.hidden = hiddenStore.get();
        d.eventSources = { source };
        d.theme = AppTheme::named(QStringLiteral("System"));
        // These callbacks hold the fixture's address, so it must stay in place while the drawer
        // lives.
        d.onClose = [this] { ++closes; };
        d.onTaskTap = [this](const Task& t) { tapped << t.id; };
        d.makeWeekGrid = std::move(weekGrid);
        d.firstWeekday = Qt::Monday;
        d.animate = false;
        drawer = std::make_unique<WeekDrawerView>(d);
        drawer->resize(720, 900);
        return *drawer;
    }

    // Order matters: `defaults` needs the folder's path when constructed, and the drawer, declared
    // after all it points to, is destroyed before them.
    QTemporaryDir dir;
    Defaults defaults;
    ManualClock clock;
    std::unique_ptr<HiddenEventsStore> hiddenStore;
    std::unique_ptr<TaskManager> store;
    std::shared_ptr<RecordingSource> source;
    std::unique_ptr<WeekDrawerView> drawer;
    int closes = 0;
    QList<QUuid> tapped;
};

} // namespace scheduledrawer
