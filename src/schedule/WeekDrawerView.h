#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/Task.h"
#include "schedule/model/ScheduleViewMode.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class Clock;
class DayEventSource;
class DayListView;
class Defaults;
class HiddenEventsStore;
class MonthCalendarView;
class QHBoxLayout;
class QVBoxLayout;
class ScheduleHeader;
class TaskManager;
class WeekCalendarFetcher;
class WeekDayPill;
class WeekDayTimeGrid;

// The schedule drawer: the week panel of the drawer window. Below its
// header it shows the selected day as an hour grid (day) or a dense list
// (list), both under a row of seven day pills, or the week grid (week), or
// the month (month). The mode is kept in the settings; the selected day
// starts at today's logical day each time the panel is made. In day mode
// the day's events of every calendar source are fetched and shown, minus
// the hidden ones.
//
// Seams for the views built elsewhere:
// - `makeWeekGrid` builds the week mode's content each time week mode is
//   entered, from a WeekGridContext; without it week mode shows a plain
//   placeholder. The week grid keeps its own week (it is not handed the
//   selected day) and changes tasks through the store itself.
// - `makeExportControl` builds the header's export control once, beside
//   the navigation; it reads the shown range through selectedDay(),
//   weekDays(), mode() and dayStartMinutes(). Without it there is none.
class WeekDrawerView : public QWidget {
    Q_OBJECT
public:
    struct WeekGridContext {
        TaskManager* store = nullptr;
        Defaults* defaults = nullptr;
        Clock* clock = nullptr;
        AppTheme theme;
        int dayStartMinutes = 0;
        std::function<void(const Task&)> onTaskTap;
    };
    using WeekGridFactory = std::function<QWidget*(const WeekGridContext&)>;
    using ExportControlFactory = std::function<QWidget*(WeekDrawerView&)>;

    struct Dependencies {
        TaskManager* store = nullptr;
        Defaults* defaults = nullptr;
        // Without one, the store's.
        Clock* clock = nullptr;
        // Without one, no event is hidden.
        HiddenEventsStore* hidden = nullptr;
        // Google, Microsoft 365, the local calendars, Calendly, Notion.
        QList<std::shared_ptr<DayEventSource>> eventSources;
        AppTheme theme;
        std::function<void()> onClose;
        std::function<void(const Task&)> onTaskTap;
        std::function<void(const Task&)> onNotes;
        WeekGridFactory makeWeekGrid;
        ExportControlFactory makeExportControl;
        Qt::DayOfWeek firstWeekday = QLocale().firstDayOfWeek();
        // Inside the shell, which already paints the drawer's background.
        bool embeddedInShell = false;
        // Off in tests: the day grid shows new hours at once.
        bool animate = true;
    };

    explicit WeekDrawerView(const Dependencies& dependencies, QWidget* parent = nullptr);
    ~WeekDrawerView() override;

    // The start of today's logical day, by the settings' day start.
    static QDateTime logicalToday(const Defaults& defaults, const Clock& clock);

    // --- State and what the header, pills and export read ---
    const QDateTime& selectedDay() const { return m_selectedDay; }
    ScheduleViewMode mode() const { return m_mode; }
    int dayStartMinutes() const;
    bool use24HourClock() const;
    QList<QDateTime> weekDays() const;
    QString rangeTitle() const;
    // The selected logical day's tasks in schedule order.
    QList<Task> dayTasks() const;
    // The fetched events that are not hidden.
    QList<GoogleCalendarEvent> visibleEvents() const;

    // --- What the user does ---
    // Stored at once; a mode that shows the pills fetches the selected day.
    void setMode(ScheduleViewMode mode);
    // A day, a week or a month back or forward.
    void step(int n);
    // A pill's tap.
    void selectDay(const QDateTime& day);
    // A task dropped on a pill moves there, keeping its wall time, through
    // the store; the day is selected either way.
    void dropTask(const Task& task, const QDateTime& day);
    // A month cell's click opens that day in day mode.
    void openDayFromMonth(const QDateTime& day);

    // --- Parts, for tests ---
    WeekCalendarFetcher& fetcher() const { return *m_fetcher; }
    ScheduleHeader* header() const { return m_header; }
    QList<WeekDayPill*> pills() const { return m_pills; }
    QWidget* content() const { return m_content; }
    WeekDayTimeGrid* dayGrid() const;
    DayListView* dayList() const;
    MonthCalendarView* monthView() const;

signals:
    void selectedDayChanged(const QDateTime& day);
    void modeChanged(ScheduleViewMode mode);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setSelectedDay(const QDateTime& day);
    void fetchSelectedDay();
    void rebuildContent();
    void rebuildPills();
    void refreshPills();
    void refreshContent();
    void refreshEvents();
    bool showsPills() const { return m_mode == ScheduleViewMode::day || m_mode == ScheduleViewMode::list; }

    Dependencies m_d;
    TaskManager& m_store;
    Defaults& m_defaults;
    Clock& m_clock;
    WeekCalendarFetcher* m_fetcher = nullptr;
    QDateTime m_selectedDay;
    ScheduleViewMode m_mode = ScheduleViewMode::day;

    ScheduleHeader* m_header = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_pillBlock = nullptr;
    QHBoxLayout* m_pillRow = nullptr;
    QWidget* m_pillScroller = nullptr;
    QList<WeekDayPill*> m_pills;
    QWidget* m_content = nullptr;
};
