#pragma once

#include "model/GoogleCalendarEvent.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class CalendarEventSource;

// One calendar source as the schedule asks it for a day: the events of the
// calendar day that holds `date` (midnight to midnight, whatever the time of
// `date`). The completion runs exactly once, on any thread, with an empty
// list when the source is not connected or fails.
class DayEventSource {
public:
    using Completion = std::function<void(QList<GoogleCalendarEvent>)>;
    virtual ~DayEventSource() = default;
    virtual void fetchEvents(const QDateTime& date, Completion completion) = 0;
};

// A source whose day fetch is a function: a provider that can fetch any day
// (the local calendar) is asked through it.
class FunctionDaySource : public DayEventSource {
public:
    using Fetch = std::function<void(const QDateTime& date, Completion completion)>;
    explicit FunctionDaySource(Fetch fetch);
    void fetchEvents(const QDateTime& date, Completion completion) override;

private:
    Fetch m_fetch;
};

// A provider that keeps only today's events answers for a day with those of
// them that overlap it, at once; for any other day it has none.
class TodaysEventsDaySource : public DayEventSource {
public:
    explicit TodaysEventsDaySource(const CalendarEventSource* source);
    void fetchEvents(const QDateTime& date, Completion completion) override;

private:
    const CalendarEventSource* m_source;
};

// Gathers one day's events from every calendar source at once. The answers
// are collected under a lock from whatever threads they come on; when the
// last one is in, the list is sorted by start (stable, so equal starts keep
// the order the sources answered in) and published on the main thread.
// Duplicates and hidden events stay: the drawer filters hidden ones.
//
// Each fetch gets a number. Only the latest fetch publishes its list and
// clears `isLoading`, so a slow answer for a day the user has already left
// never replaces the selected day's events.
class WeekCalendarFetcher : public QObject {
    Q_OBJECT
public:
    // The sources are asked in this order: Google, Microsoft 365, the local
    // calendars, Calendly, Notion. They must outlive the fetcher's fetches.
    explicit WeekCalendarFetcher(QList<DayEventSource*> sources, QObject* parent = nullptr);
    ~WeekCalendarFetcher() override;

    const QList<GoogleCalendarEvent>& events() const { return m_events; }
    bool isLoading() const { return m_isLoading; }

    // On the main thread. Empties `events` and starts loading at once.
    void fetch(const QDateTime& date);

signals:
    void eventsChanged(const QList<GoogleCalendarEvent>& events);
    void loadingChanged(bool isLoading);

private:
    struct Call;
    void finish(quint64 generation, QList<GoogleCalendarEvent> events);
    void setLoading(bool loading);

    QList<DayEventSource*> m_sources;
    QList<GoogleCalendarEvent> m_events;
    bool m_isLoading = false;
    quint64 m_generation = 0;
    // Answers hop to the main thread through this object's event queue; it
    // is shared with the calls so a late answer never touches a gone fetcher.
    std::shared_ptr<QObject> m_mailbox;
};
