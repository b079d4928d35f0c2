// Answers of the calendar services (Google, Microsoft Graph, Calendly): each
// decoder is given every value of the JSON answer, wherever it is nested.
#include "FuzzSupport.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "model/GoogleCalendarEvent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

namespace {

// The event decoder of the Calendly client is reachable to its subclasses.
struct CalendlyAnswers : CalendlyManager {
    using CalendlyManager::parseEvent;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int budget = 2000;
    fuzz::walk(
        fuzz::json(fuzz::bytes(data, size)),
        [](const QJsonValue& v) {
            (void)GoogleCalendarEvent::fromJson(v);
            (void)GoogleCalendar::fromJson(v);
            (void)OutlookCalendar::fromJson(v);
            (void)OutlookOAuthManager::parseDateTime(v);
            if (v.isArray()) {
                int skipped = 0;
                (void)GoogleOAuthManager::parseEvents(v.toArray(), QStringLiteral("primary"), std::nullopt, &skipped);
                (void)GoogleOAuthManager::parseEvents(v.toArray(), QStringLiteral("work"),
                    GoogleCalendar { QStringLiteral("work"), QStringLiteral("Work"), false, QStringLiteral("#9fe1e7") },
                    &skipped);
                (void)OutlookOAuthManager::parseEvents(v.toArray(), QStringLiteral("calendar"), QStringLiteral("Work"),
                    QStringLiteral("#FF0000"), &skipped);
            }
            if (v.isObject())
                (void)CalendlyAnswers::parseEvent(v.toObject());
        },
        budget);
    return 0;
}
