// Answers of the Notion API (database search, a database's columns, page
// queries for the to-dos and the day's items): each decoder is given every
// value of the JSON answer, wherever it is nested.
#include "FuzzSupport.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QTemporaryDir>
#include <QTimeZone>

namespace {

// One manager for the whole run, its columns mapped the way a user maps
// them, in a zone with a daylight-saving change.
NotionCalendarManager& manager()
{
    static QTemporaryDir folder;
    static Defaults defaults(folder.path() + QStringLiteral("/defaults.json"));
    static ManualClock clock(QDateTime(QDate(2026, 3, 29), QTime(9, 0), QTimeZone("Europe/Berlin")));
    static TaskManager tasks(defaults, clock);
    static NotionCalendarManager* notion = [] {
        settings::notionTitleProperty.write(defaults, QStringLiteral("Name"));
        settings::notionDateProperty.write(defaults, QStringLiteral("Due"));
        settings::notionDoneProperty.write(defaults, QStringLiteral("Done"));
        auto* made = new NotionCalendarManager(defaults, tasks);
        made->setTimeZone(QTimeZone("Europe/Berlin"));
        return made;
    }();
    return *notion;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    (void)manager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const NotionCalendarManager& notion = manager();
    int budget = 2000;
    fuzz::walk(
        fuzz::json(fuzz::bytes(data, size)),
        [&](const QJsonValue& v) {
            if (v.isObject()) {
                const QJsonObject object = v.toObject();
                int skipped = 0;
                (void)NotionCalendarManager::makeDatabase(object);
                (void)NotionCalendarManager::makeProperties(object, skipped);
                (void)notion.pageTitle(object);
                (void)notion.makeTodo(object);
                (void)notion.makeCalendarEvent(object);
            } else if (v.isArray()) {
                (void)NotionCalendarManager::plainText(v.toArray());
            } else if (v.isString()) {
                const QString text = v.toString();
                (void)notion.parseNotionDate(text);
                (void)NotionCalendarManager::isWebLink(text);
                (void)NotionCalendarManager::isValidID(text);
            }
        },
        budget);
    return 0;
}
