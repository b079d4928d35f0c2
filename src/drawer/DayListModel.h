#pragma once

#include "drawer/DayTimeline.h"
#include "drawer/DayTimelineSection.h"
#include "model/TimelineItem.h"
#include "panes/lists/logic/TasksListSelection.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUuid>

class AppleCalendarManager;
class CalendlyManager;
class Clock;
class Defaults;
class EventViewModel;
class GoogleOAuthManager;
class HiddenEventsStore;
class NotionCalendarManager;
class OutlookOAuthManager;
class TaskManager;

// What the drawer's day list is made of: the logical day's tasks, today's
// events of the connected calendars and the open Notion to-dos, without the
// hidden items, merged into one timeline on the clock and cut at the focus
// hours; and which tasks Select All covers in each pane. It observes every
// source and the settings the list depends on and says `changed` when the
// list may differ; the day view draws it.
class DayListModel : public QObject {
    Q_OBJECT
public:
    // Where the day's events, Notion to-dos and hidden items come from;
    // a missing source contributes nothing.
    struct Sources {
        GoogleOAuthManager* google = nullptr;
        AppleCalendarManager* apple = nullptr;
        OutlookOAuthManager* outlook = nullptr;
        CalendlyManager* calendly = nullptr;
        NotionCalendarManager* notion = nullptr;
        HiddenEventsStore* hidden = nullptr;
        // The app's shared providers and stores.
        static Sources shared();
    };

    DayListModel(
        TaskManager& tasks, Defaults& defaults, Clock& clock, const Sources& sources, QObject* parent = nullptr);

    // The events holder the header reads; over the Google provider, or over
    // one of its own when none was given.
    EventViewModel& events() const { return *m_events; }

    QList<TimelineItem> combinedTimeline() const;
    daytimeline::FocusWindow focusWindow() const;
    QList<TimelineItem> timelineBeforeFocus() const;
    QList<TimelineItem> timelineInFocus() const;
    QList<TimelineItem> timelineAfterFocus() const;
    // The settings that shape the list: day start, clock format, focus hours.
    DayTimelineSection::Shape shape() const;
    // What Select All covers: the day's tasks in the tasks pane, a list's
    // members in a list pane, nothing in the overviews.
    QList<QUuid> selectableTaskIDs(const TasksListSelection& selection) const;

    // Asks the calendar providers for the day's events, as on every showing.
    void refreshCalendars();
    // "Refresh Calendar": one round over every connected provider and the
    // local calendar folder, its outcome on the shared refresh status. It
    // runs too whenever a provider links an account.
    void refreshAllCalendars();
    // The failures of the providers' newest fetches of today, each naming its
    // service, in the providers' order; empty when every one worked.
    QStringList calendarFailures() const;

signals:
    void changed();
    void calendarFailuresChanged();

private:
    daytimeline::Sources gather(const QDateTime& now, int dayStartMinutes) const;

    TaskManager& m_tasks;
    Defaults& m_defaults;
    Clock& m_clock;
    Sources m_sources;
    EventViewModel* m_events = nullptr;
};
