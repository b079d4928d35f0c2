#include "app/shell/RowPanelWiring.h"

#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/views/CalendarEventTaskRow.h"
#include "drawer/RowPanels.h"
#include "editor/transcript/TranscriptView.h"

void installRowPanels(RowPanels& panels)
{
    panels.transcript = [](const RowPanelContext& context) -> QWidget* {
        return TranscriptView::make(context.task, context.theme, context.close);
    };
    panels.eventRow = [](const GoogleCalendarEvent& event, const AppTheme& theme) -> QWidget* {
        return new CalendarEventTaskRow(event, theme, HiddenEventsStore::shared(), &GoogleOAuthManager::shared());
    };
}
