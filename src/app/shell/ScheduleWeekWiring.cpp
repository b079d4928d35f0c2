/*
 * Assembles the schedule drawer with its week grid and export menu, and turns the calendar
 * providers into day sources. The drawer takes factories for the grid and the export control, and
 * may call them from its own constructor, so the grid finds its drawer through a shared reference
 * that is filled in afterwards. From then on the selected day travels both ways between drawer and
 * grid. An export reads the drawer's state at the moment it is requested. The day sources hold
 * guarded pointers to the providers that can fetch any day.
 */
#include "app/shell/ScheduleWeekWiring.h"

#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "schedule/model/WeekCalendarFetcher.h"
#include "schedule/week/ScheduleExportActions.h"
#include "schedule/week/WeekCalendarGridView.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <memory>

namespace {

// The export menu's button: a 32-pt circle of the header's translucent card
// colour with the share symbol, like the header's other round button.
class CircleMenuButton : public QToolButton {
public:
    // The colour and symbol are prepared once from the theme, so a new theme needs a new button.
    explicit CircleMenuButton(const AppTheme& theme)
        : m_fill(systemcolor::withOpacity(theme.card, 0.6))
        , m_symbol(Symbols::pixmap(QStringLiteral("square.and.arrow.up"), theme.foreground, 14))
    {
        // A press opens the menu at once; the button has no click action of its own.
        setPopupMode(QToolButton::InstantPopup);
        setFixedSize(32, 32);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The base class is not called, which leaves out the style's frame and the menu arrow that
    // would otherwise cover the circle.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        p.drawEllipse(QRectF(rect()));
        // Centres a 14-point square: in the 32-point button it starts at 32 / 2 - 7 = 9 and ends
        // at 23 on both axes.
        const QRectF box(QPointF(width() / 2.0 - 7, height() / 2.0 - 7), QSizeF(14, 14));
        // The empty source rectangle means the whole pixmap, so one drawn at a higher pixel
        // density is scaled into the box and not cropped.
        p.drawPixmap(box, m_symbol, QRectF());
    }

private:
    QColor m_fill;
    QPixmap m_symbol;
};

// List mode has no range of its own and exports the selected day, just as day mode does.
ScheduleExport::Range rangeOf(ScheduleViewMode mode)
{
    switch (mode) {
    case ScheduleViewMode::week:
        return ScheduleExport::Range::week;
    case ScheduleViewMode::month:
        return ScheduleExport::Range::month;
    case ScheduleViewMode::day:
    case ScheduleViewMode::list:
        break;
    }
    return ScheduleExport::Range::day;
}

// Ties a week grid shown by the drawer to the drawer's selected day.
void follow(WeekDrawerView& drawer, WeekCalendarGridView& grid)
{
    // The grid takes the drawer's day before the signals are connected, so this first step cannot
    // send a change back to the drawer.
    grid.setSelectedDay(drawer.selectedDay());
    // Together with the connection below this forms a loop, which comes to rest only when a setter
    // given the day it already has emits nothing. UniqueConnection keeps a second call for the
    // same pair from doubling the signals.
    QObject::connect(&drawer, &WeekDrawerView::selectedDayChanged, &grid, &WeekCalendarGridView::setSelectedDay,
        Qt::UniqueConnection);
    QObject::connect(
        &grid, &WeekCalendarGridView::selectedDayChanged, &drawer, &WeekDrawerView::selectDay, Qt::UniqueConnection);
}

} // namespace

WeekDrawerView* makeScheduleDrawerWithWeek(WeekDrawerView::Dependencies d)
{
    // The store must be set: it lends its clock when none is given, and the export reads its day
    // index. These values are copied out because the factories below are stored in `d` and run
    // later.
    TaskManager* store = d.store;
    Clock* clock = d.clock ? d.clock : &store->clock();
    const Qt::DayOfWeek firstWeekday = d.firstWeekday;
    const AppTheme theme = d.theme;
    // The drawer makes a grid each time week mode is entered, possibly while
    // it is being built; it is known here once built.
    auto drawerRef = std::make_shared<QPointer<WeekDrawerView>>();

    // The factory is copied into the drawer before the drawer's address is known, so it holds the
    // shared pointer: filling that once reaches every copy. The QPointer inside turns null when
    // the drawer is destroyed.
    d.makeWeekGrid = [firstWeekday, drawerRef](const WeekDrawerView::WeekGridContext& c) -> QWidget* {
        auto* grid = new WeekCalendarGridView(*c.store, *c.defaults, *c.clock);
        grid->setTheme(c.theme);
        grid->setFirstWeekday(firstWeekday);
        grid->setDayStartMinutes(c.dayStartMinutes);
        grid->setOnTaskTap(c.onTaskTap);
        // Null while the drawer is still being constructed; such a grid is tied to it at the end
        // of this function instead.
        if (WeekDrawerView* drawer = *drawerRef)
            follow(*drawer, *grid);
        return grid;
    };
    d.makeExportControl = [store, clock, firstWeekday, theme](WeekDrawerView& drawer) -> QWidget* {
        auto* button = new CircleMenuButton(theme);
        //: Tooltip of the schedule header's button that opens the export menu.
        button->setAccessibleName(QCoreApplication::translate("ScheduleWeekWiring", "Export schedule"));
        button->setToolTip(button->accessibleName());
        auto* menu = new QMenu(button);
        QPointer<WeekDrawerView> target(&drawer);
        // The first argument is a function that builds the request on demand. The mode, the day
        // and the clock are therefore read at export time, not when the button was made.
        auto* actions = new ScheduleExportActions(
            [target, store, clock, firstWeekday] {
                ScheduleExportActions::Request r;
                // With the drawer gone there is nothing to export, so the request goes back with
                // its default values.
                if (!target)
                    return r;
                // The range is set before the tasks are collected, because rangeDays works from
                // it. In month mode, for example, the days come from the month around the selected
                // day, and the index is asked for those days.
                r.range = rangeOf(target->mode());
                r.selectedDay = target->selectedDay();
                r.dayStartMinutes = target->dayStartMinutes();
                r.use24Hour = target->use24HourClock();
                // The range's tasks from the day index, not every stored task.
                r.tasks = ScheduleExport::tasksInDays(DayIndex::of(*store),
                    ScheduleExport::rangeDays(r.range, r.selectedDay, r.dayStartMinutes, firstWeekday),
                    r.dayStartMinutes);
                r.now = clock->now();
                r.firstWeekday = firstWeekday;
                return r;
            },
            &drawer, button);
        actions->addTo(*menu);
        button->setMenu(menu);
        return button;
    };

    auto* drawer = new WeekDrawerView(d);
    *drawerRef = drawer;
    // Covers a drawer that starts in week mode: its grid was made inside the constructor, before
    // the reference was filled. In another mode the cast gives null, and the factory ties the grid
    // when week mode is entered.
    if (auto* grid = qobject_cast<WeekCalendarGridView*>(drawer->content()))
        follow(*drawer, *grid);
    return drawer;
}

namespace {
// A provider that fetches any day is asked through its own fetch; any other
// source answers with today's events only.
template <typename Provider>
void addAnyDaySource(QList<std::shared_ptr<DayEventSource>>& sources, const CalendarEventSource* source)
{
    // A null source fails this cast and the test below as well, so nothing is added for it.
    if (auto* provider = dynamic_cast<const Provider*>(source)) {
        // Fetching changes the provider, while the schedule holds it as const, hence the cast. The
        // QPointer notices if the provider is deleted before a later fetch.
        QPointer<Provider> target(const_cast<Provider*>(provider));
        sources << std::make_shared<FunctionDaySource>(
            [target](const QDateTime& date, DayEventSource::Completion completion) {
                // The completion is called even when the provider is gone, with an empty list, so
                // the request still gets an answer.
                if (target)
                    target->fetchEvents(date, std::move(completion));
                else
                    completion({});
            });
    } else if (source) {
        sources << std::make_shared<TodaysEventsDaySource>(source);
    }
}
} // namespace

// Sources are appended in the order in which their events are to be listed, so moving one of these
// blocks changes how events that start together are sorted.
QList<std::shared_ptr<DayEventSource>> scheduleDaySources(const ScheduleCalendars& calendars)
{
    QList<std::shared_ptr<DayEventSource>> sources;
    auto todays = [&sources](const CalendarEventSource* source) {
        if (source)
            sources << std::make_shared<TodaysEventsDaySource>(source);
    };
    // The Google provider fetches any day; a plain source has only today's.
    if (auto* google = dynamic_cast<const GoogleOAuthManager*>(calendars.google)) {
        QPointer<GoogleOAuthManager> provider(const_cast<GoogleOAuthManager*>(google));
        sources << std::make_shared<FunctionDaySource>(
            [provider](const QDateTime& date, DayEventSource::Completion completion) {
                if (provider)
                    provider->fetchEvents(date, std::move(completion));
                else
                    completion({});
            });
    } else {
        todays(calendars.google);
    }
    addAnyDaySource<OutlookOAuthManager>(sources, calendars.outlook);
    // The local calendar already has its concrete type, so it needs no cast and has no today-only
    // fallback.
    if (calendars.local) {
        QPointer<AppleCalendarManager> local(calendars.local);
        sources << std::make_shared<FunctionDaySource>(
            [local](const QDateTime& date, DayEventSource::Completion completion) {
                if (local)
                    local->fetchEvents(date, std::move(completion));
                else
                    completion({});
            });
    }
    addAnyDaySource<CalendlyManager>(sources, calendars.calendly);
    addAnyDaySource<NotionCalendarManager>(sources, calendars.notion);
    return sources;
}
