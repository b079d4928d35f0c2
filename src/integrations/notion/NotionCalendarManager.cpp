#include "integrations/notion/NotionCalendarManager.h"

#include "model/TaskManager.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QUrl>
#include <algorithm>

namespace {
NotionCalendarManager* g_sharedNotionCalendarManager = nullptr;

// A page id is one path segment: escaping (dots included, so ".." cannot
// climb) keeps an odd id from reaching another endpoint.
QString pathSegment(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id, {}, ".")); }
} // namespace

NotionCalendarManager::NotionCalendarManager(Defaults& defaults, TaskManager& store, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_store(store)
{
}

NotionCalendarManager::~NotionCalendarManager()
{
    if (g_sharedNotionCalendarManager == this)
        g_sharedNotionCalendarManager = nullptr;
}

NotionCalendarManager& NotionCalendarManager::shared()
{
    if (!g_sharedNotionCalendarManager)
        g_sharedNotionCalendarManager
            = new NotionCalendarManager(Defaults::standard(), TaskManager::shared(), QCoreApplication::instance());
    return *g_sharedNotionCalendarManager;
}

bool NotionCalendarManager::isConnected() const
{
    const auto t = token();
    return t && !t->isEmpty();
}

void NotionCalendarManager::setTodaysEvents(QList<GoogleCalendarEvent> events)
{
    m_todaysEvents = std::move(events);
    emit todaysEventsChanged(m_todaysEvents);
}

void NotionCalendarManager::setProperties(QList<NotionProperty> properties)
{
    m_properties = std::move(properties);
    emit propertiesChanged(m_properties);
}

void NotionCalendarManager::setTodos(QList<NotionTodo> todos)
{
    if (todos == m_todos)
        return;
    m_todos = std::move(todos);
    emit todosChanged(m_todos);
}

std::optional<QString> NotionCalendarManager::token() const { return std::nullopt; }

void NotionCalendarManager::sendRequest(const QByteArray&, const QString&, const QJsonObject&) { }

std::optional<QString> NotionCalendarManager::writablePage(const QUuid& taskID) const
{
    const Task* task = m_store.task(taskID);
    if (!task || !task->notionPageID || !isConnected())
        return std::nullopt;
    return task->notionPageID;
}

void NotionCalendarManager::writeBackTaskTime(const QUuid& taskID)
{
    const auto page = writablePage(taskID);
    const QString property = settings::notionDateProperty.read(m_defaults);
    if (!page || property.isEmpty())
        return;
    const Task* task = m_store.task(taskID);
    if (!task->startTime)
        return;
    QJsonObject date { { QLatin1String("start"), isoFractionalFormatter().format(*task->startTime) } };
    if (task->endTime)
        date.insert(QLatin1String("end"), isoFractionalFormatter().format(*task->endTime));
    patchPage(*page, QJsonObject { { property, QJsonObject { { QLatin1String("date"), date } } } });
}

void NotionCalendarManager::markPageDone(const QUuid& taskID)
{
    const auto page = writablePage(taskID);
    const QString property = settings::notionDoneProperty.read(m_defaults);
    if (!page || property.isEmpty())
        return;
    // Until the columns are loaded, and for any other type, a checkbox is ticked.
    QJsonObject value { { QLatin1String("checkbox"), true } };
    const auto column = std::find_if(
        m_properties.cbegin(), m_properties.cend(), [&](const NotionProperty& p) { return p.name == property; });
    if (column != m_properties.cend() && column->type == QLatin1String("status"))
        value = QJsonObject { { QLatin1String("status"),
            QJsonObject { { QLatin1String("name"), QStringLiteral("Done") } } } };
    patchPage(*page, QJsonObject { { property, value } });
}

void NotionCalendarManager::appendNotes(const QUuid& taskID, const QString& notes)
{
    const auto page = writablePage(taskID);
    if (!page || notes.isEmpty())
        return;
    const QJsonObject content { { QLatin1String("content"), QStringLiteral("📝 ") + notes } };
    const QJsonObject text { { QLatin1String("type"), QStringLiteral("text") }, { QLatin1String("text"), content } };
    const QJsonObject block { { QLatin1String("object"), QStringLiteral("block") },
        { QLatin1String("type"), QStringLiteral("paragraph") },
        { QLatin1String("paragraph"), QJsonObject { { QLatin1String("rich_text"), QJsonArray { text } } } } };
    sendRequest("PATCH", QStringLiteral("/blocks/") + pathSegment(*page) + QStringLiteral("/children"),
        QJsonObject { { QLatin1String("children"), QJsonArray { block } } });
}

void NotionCalendarManager::patchPage(const QString& pageID, const QJsonObject& properties)
{
    if (properties.isEmpty())
        return;
    sendRequest("PATCH", QStringLiteral("/pages/") + pathSegment(pageID),
        QJsonObject { { QLatin1String("properties"), properties } });
}
