/*
 * Builds the store's set of neighbours from process-wide shared managers: the set is copied out,
 * its pointers are filled in, and the whole is handed back in one call. The Notion manager serves
 * twice, as the Notion client and as the last calendar.
 */
#include "app/TaskNeighbourWiring.h"

#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "model/AttachmentManager.h"
#include "model/TaskManager.h"

void installTaskNeighbours(TaskManager& store)
{
    // Starting from the current set keeps any member not assigned here as it was.
    TaskNeighbours neighbours = store.neighbours();
    neighbours.slack = &SlackManager::shared();
    neighbours.discord = &DiscordManager::shared();
    neighbours.notion = &NotionCalendarManager::shared();
    // The free-slot search reads them in this order.
    neighbours.calendars = { &GoogleOAuthManager::shared(), &AppleCalendarManager::shared(),
        &OutlookOAuthManager::shared(), &CalendlyManager::shared(), &NotionCalendarManager::shared() };
    neighbours.hidden = &HiddenEventsStore::shared();
    // A deleted task takes its attachments with it.
    neighbours.attachments = &AttachmentManager::shared();
    store.setNeighbours(neighbours);
}
