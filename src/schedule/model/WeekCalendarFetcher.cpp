/*
 * Collects one day's calendar events from several sources and publishes them as one sorted list.
 * Each fetch shares a `Call` among its sources; they may answer on any thread, and the last answer
 * queues the result to the mailbox's thread. There the generation number decides whether the
 * result is still wanted. Each source must answer exactly once, even with nothing, or loading
 * never ends.
 */
#include "schedule/model/WeekCalendarFetcher.h"

#include "model/TaskNeighbours.h"

#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <algorithm>

FunctionDaySource::FunctionDaySource(Fetch fetch)
    : m_fetch(std::move(fetch))
{
}

void FunctionDaySource::fetchEvents(const QDateTime& date, Completion completion)
{
    if (m_fetch)
        m_fetch(date, std::move(completion));
    else
        completion({});
}

TodaysEventsDaySource::TodaysEventsDaySource(const CalendarEventSource* source)
    : m_source(source)
{
}

void TodaysEventsDaySource::fetchEvents(const QDateTime& date, Completion completion)
{
    QList<GoogleCalendarEvent> result;
    if (m_source && date.isValid()) {
        const QDate day = date.toLocalTime().date();
        const QDateTime from = day.startOfDay();
        const QDateTime to = day.addDays(1).startOfDay();
        for (const GoogleCalendarEvent& event : m_source->todaysEvents()) {
            // An event without a valid end is treated as a single instant at its start.
            const QDateTime end = event.end.isValid() ? event.end : event.start;
            // Keeps events that overlap the day. The second test admits an instant exactly at
            // midnight, where end > from is false but start >= from holds.
            if (event.start < to && (end > from || event.start >= from))
                result << event;
        }
    }
    completion(std::move(result));
}

// What one fetch's sources share: the collected answers and how many are
// still out.
struct WeekCalendarFetcher::Call {
    // Guards `events` and `outstanding`; the other fields are set before the first source is asked
    // and stay unchanged.
    QMutex lock;
    QList<GoogleCalendarEvent> events;
    int outstanding = 0;
    quint64 generation = 0;
    std::weak_ptr<QObject> mailbox;
    QPointer<WeekCalendarFetcher> fetcher;
};

WeekCalendarFetcher::WeekCalendarFetcher(QList<DayEventSource*> sources, QObject* parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    // A worker thread may hold the last reference for a moment; the object
    // is then deleted on its own thread.
    , m_mailbox(new QObject, [](QObject* mailbox) { mailbox->deleteLater(); })
{
}

WeekCalendarFetcher::~WeekCalendarFetcher() = default;

void WeekCalendarFetcher::fetch(const QDateTime& date)
{
    setLoading(true);
    m_events.clear();
    emit eventsChanged(m_events);

    auto call = std::make_shared<Call>();
    // A new number makes answers to earlier fetches stale.
    call->generation = ++m_generation;
    // The full count is set before the loop, so a source that answers at once cannot bring it to 0
    // while others are still to be asked.
    call->outstanding = int(m_sources.size());
    call->mailbox = m_mailbox;
    call->fetcher = this;

    // Runs on the main thread once every source has answered.
    auto deliver = [call]() {
        // Fails once the fetcher has released the mailbox; otherwise the lock keeps the mailbox
        // alive while the call is queued.
        auto mailbox = call->mailbox.lock();
        if (!mailbox)
            return;
        QList<GoogleCalendarEvent> events;
        {
            QMutexLocker locker(&call->lock);
            events = std::move(call->events);
        }
        // Queued even when the sources answer at once, so `finish` runs after `fetch` has
        // returned.
        QMetaObject::invokeMethod(
            mailbox.get(),
            [call, events = std::move(events)]() mutable {
                if (call->fetcher)
                    call->fetcher->finish(call->generation, std::move(events));
            },
            Qt::QueuedConnection);
    };

    // With no sources no callback would run, so the empty result is delivered here.
    if (m_sources.isEmpty()) {
        deliver();
        return;
    }
    for (DayEventSource* source : std::as_const(m_sources)) {
        source->fetchEvents(date, [call, deliver](QList<GoogleCalendarEvent> events) {
            bool last = false;
            {
                QMutexLocker locker(&call->lock);
                call->events.append(std::move(events));
                // Counting down under the lock lets exactly one callback see 0. `deliver` runs
                // after the unlock because it takes the same mutex.
                last = --call->outstanding == 0;
            }
            if (last)
                deliver();
        });
    }
}

void WeekCalendarFetcher::finish(quint64 generation, QList<GoogleCalendarEvent> events)
{
    // If a second fetch began meanwhile, this one carries 1 against 2 and is dropped; loading
    // stays on for the newer one.
    if (generation != m_generation)
        return;
    // Events with equal starts stay in the order their sources answered.
    std::stable_sort(events.begin(), events.end(), [](const GoogleCalendarEvent& a, const GoogleCalendarEvent& b) {
        return a.start.toMSecsSinceEpoch() < b.start.toMSecsSinceEpoch();
    });
    m_events = std::move(events);
    emit eventsChanged(m_events);
    setLoading(false);
}

void WeekCalendarFetcher::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit loadingChanged(loading);
}
