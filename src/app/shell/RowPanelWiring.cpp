/*
 * Fills the row panel table with factories for the transcript, the delegate popover and its button
 * face, and the calendar event and to-do rows. The timeline's rows can then show these widgets by
 * calling the table, without including their headers.
 */
#include "app/shell/RowPanelWiring.h"

#include "ai/ClaudeDelegateManager.h"
#include "ai/views/DelegatePopover.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "calendars/views/CalendarEventTaskRow.h"
#include "calendars/views/NotionTodoRow.h"
#include "drawer/RowPanels.h"
#include "editor/transcript/TranscriptView.h"
#include "platform/Defaults.h"

// Nothing is built here: the shared managers are looked up inside the factories, when a row asks
// for a widget. Installing again simply replaces the entries.
void installRowPanels(RowPanels& panels)
{
    panels.transcript = [](const RowPanelContext& context) -> QWidget* {
        return TranscriptView::make(context.task, context.theme, context.close);
    };
    // The popover gets the row's close callback so it can dismiss itself, and it works on the
    // standard defaults, as the row context is not asked for any.
    panels.delegate = [](const RowPanelContext& context) -> QWidget* {
        return new ClaudeDelegatePopover(
            context.task, context.theme, ClaudeDelegateManager::shared(), Defaults::standard(), context.close);
    };
    panels.delegateFace = [](const QUuid& taskID, const AppTheme& theme) -> QWidget* {
        return new ClaudeDelegateButtonIcon(taskID, theme, ClaudeDelegateManager::shared());
    };
    // Event and to-do rows are given the same hidden-events store, so both kinds share one record
    // of what is hidden.
    panels.eventRow = [](const GoogleCalendarEvent& event, const AppTheme& theme) -> QWidget* {
        return new CalendarEventTaskRow(event, theme, HiddenEventsStore::shared(),
            { &GoogleOAuthManager::shared(), &OutlookOAuthManager::shared(), &CalendlyManager::shared(),
                &AppleCalendarManager::shared() });
    };
    panels.todoRow = [](const NotionTodo& todo, const AppTheme& theme) -> QWidget* {
        return new NotionTodoRow(todo, theme, HiddenEventsStore::shared());
    };
}
