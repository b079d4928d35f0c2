/*
 * Builds the calendar sync page and ties it to the shared calendar managers. The Google manager's
 * usage events are routed to analytics first, then the page is made from the shared instances, and
 * last the local calendar and reminders managers get their consent prompts, which need the
 * finished page to ask from. The recorder and the prompts sit on shared managers and so can be
 * called after the page is gone.
 */
#include "app/shell/CalendarAccessWiring.h"

#include "analytics/AnalyticsCollector.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/ics/RemindersManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "calendars/views/CalendarConsentDialog.h"
#include "calendars/views/CalendarSyncView.h"
#include "platform/Defaults.h"

#include <QPointer>

QWidget* makeCalendarSyncPage(const AppTheme& theme, Defaults* defaults, std::function<void()> onBack)
{
    AppleCalendarManager& calendar = AppleCalendarManager::shared();
    RemindersManager& reminders = RemindersManager::shared();
    const auto folder = [] { return AppleCalendarManager::shared().rootFolder(); };
    GoogleOAuthManager& google = GoogleOAuthManager::shared();
    google.setUsageRecorder([](const QString& event, const QVariantMap& properties) {
        QMap<QString, QString> texts;
        // The event's values arrive as variants, while the collector is handed text, so a count of
        // 3 is recorded as "3".
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            texts.insert(it.key(), it.value().toString());
        AnalyticsCollector::shared().track(event, texts);
    });

    CalendarSyncView::Dependencies d;
    d.google = &google;
    d.calendar = &calendar;
    d.reminders = &reminders;
    d.outlook = &OutlookOAuthManager::shared();
    d.calendly = &CalendlyManager::shared();
    d.recordUsage = [](const QString& event, const QMap<QString, QString>& properties) {
        AnalyticsCollector::shared().track(event, properties);
    };
    d.defaults = defaults ? defaults : &Defaults::standard();
    d.theme = theme;
    d.onBack = std::move(onBack);
    // Made without a parent, so the caller has to place it in a widget or delete it.
    auto* page = new CalendarSyncView(d);
    // The questions are asked from this page (the newest one made): they
    // belong to its window, not to whichever window happens to be active
    // (after the folder dialog closes, none is yet).
    const auto over = [page = QPointer<QWidget>(page)]() -> QWidget* { return page.data(); };
    // `over` yields null once the page is destroyed, so a late question gets no parent rather than
    // a dangling one. `folder` looks the root folder up when called, so a folder chosen later is
    // seen.
    calendar.setConsentPrompt(makeCalendarConsentPrompt(CalendarConsentKind::events, folder, over));
    reminders.setConsentPrompt(makeCalendarConsentPrompt(CalendarConsentKind::reminders, folder, over));
    return page;
}
