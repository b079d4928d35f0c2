// How the Notion client reads pages, databases and their columns from the
// service's answers.

#include "integrations/common/ServiceAnswer.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "platform/DateFormat.h"

#include <QUrl>
#include <algorithm>

using integrations::arrayMember;
using integrations::boolMember;
using integrations::objectMember;
using integrations::textMember;

bool NotionCalendarManager::isValidID(const QString& id)
{
    // The API's ids are short; whatever else an id holds is percent-encoded
    // into one path segment.
    if (id.isEmpty() || id.size() > 128)
        return false;
    // All dots would be a path step ("..") once the address is normalised.
    return std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c.isPrint() && !c.isSpace(); })
        && std::any_of(id.cbegin(), id.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool NotionCalendarManager::isWebLink(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !parsed.host().isEmpty();
}

std::optional<NotionDatabase> NotionCalendarManager::makeDatabase(const QJsonObject& result)
{
    const std::optional<QString> id = textMember(result, QStringLiteral("id"));
    if (!id || id->isEmpty())
        return std::nullopt;
    std::optional<QString> title = plainText(arrayMember(result, QStringLiteral("title")));
    if (!title) {
        const QJsonObject properties = objectMember(result, QStringLiteral("properties")).value_or(QJsonObject());
        if (const std::optional<QJsonObject> column = objectMember(properties, QStringLiteral("title")))
            title = plainText(arrayMember(*column, QStringLiteral("title")));
    }
    //: Notion: a database or page without a title
    return NotionDatabase { *id, title.value_or(tr("Untitled")) };
}

QList<NotionProperty> NotionCalendarManager::makeProperties(const QJsonObject& columns, int& skipped)
{
    QList<NotionProperty> properties;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        const QJsonObject column = it.value().toObject();
        const std::optional<QString> id = textMember(column, QStringLiteral("id"));
        const std::optional<QString> type = textMember(column, QStringLiteral("type"));
        if (!it.value().isObject() || !id || !type) {
            ++skipped;
            continue;
        }
        properties.append({ *id, it.key(), *type });
    }
    std::stable_sort(properties.begin(), properties.end(),
        [](const NotionProperty& a, const NotionProperty& b) { return a.name < b.name; });
    return properties;
}

std::optional<QDateTime> NotionCalendarManager::parseNotionDate(const QString& text) const
{
    if (const std::optional<QDateTime> withFraction = isoFractionalFormatter().parse(text))
        return withFraction;
    if (const std::optional<QDateTime> plain = isoInternetFormatter().parse(text))
        return plain;
    if (text.size() != 10)
        return std::nullopt;
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return wallTime(date, QTime(0, 0), m_zone);
}

std::optional<QString> NotionCalendarManager::plainText(const std::optional<QJsonArray>& richText)
{
    if (!richText)
        return std::nullopt;
    QString joined;
    for (const QJsonValue& element : *richText) {
        if (const std::optional<QString> part = textMember(element.toObject(), QStringLiteral("plain_text")))
            joined += *part;
    }
    if (joined.isEmpty())
        return std::nullopt;
    return joined;
}

QString NotionCalendarManager::pageTitle(const QJsonObject& properties) const
{
    QString name = titleProperty();
    if (name.isEmpty())
        name = QStringLiteral("Name");
    if (const std::optional<QJsonObject> column = objectMember(properties, name)) {
        if (const std::optional<QString> title = plainText(arrayMember(*column, QStringLiteral("title"))))
            return *title;
    }
    for (const QJsonValue& value : properties) {
        const QJsonObject column = value.toObject();
        if (textMember(column, QStringLiteral("type")) != QStringLiteral("title"))
            continue;
        if (const std::optional<QString> title = plainText(arrayMember(column, QStringLiteral("title"))))
            return *title;
    }
    return tr("Untitled");
}

bool NotionCalendarManager::isDone(const QJsonObject& properties) const
{
    const QString done = doneProperty();
    if (done.isEmpty())
        return false;
    const std::optional<QJsonObject> column = objectMember(properties, done);
    if (!column)
        return false;
    if (boolMember(*column, QStringLiteral("checkbox")) == true)
        return true;
    const std::optional<QJsonObject> status = objectMember(*column, QStringLiteral("status"));
    const std::optional<QString> statusName = status ? textMember(*status, QStringLiteral("name")) : std::nullopt;
    return statusName && statusName->toLower() == QLatin1String("done");
}

std::optional<NotionTodo> NotionCalendarManager::makeTodo(const QJsonObject& page) const
{
    const std::optional<QString> id = textMember(page, QStringLiteral("id"));
    if (!id || id->isEmpty())
        return std::nullopt;
    const QJsonObject properties = objectMember(page, QStringLiteral("properties")).value_or(QJsonObject());
    if (isDone(properties))
        return std::nullopt;
    NotionTodo todo;
    todo.id = *id;
    todo.title = pageTitle(properties);
    const QString dateName = dateProperty();
    if (!dateName.isEmpty()) {
        const std::optional<QJsonObject> column = objectMember(properties, dateName);
        const std::optional<QJsonObject> date = column ? objectMember(*column, QStringLiteral("date")) : std::nullopt;
        const std::optional<QString> start = date ? textMember(*date, QStringLiteral("start")) : std::nullopt;
        if (start)
            todo.dueDate = parseNotionDate(*start);
    }
    // Only a web address is kept: the row opens it.
    const std::optional<QString> url = textMember(page, QStringLiteral("url"));
    if (url && isWebLink(*url))
        todo.pageURL = url;
    return todo;
}

std::optional<GoogleCalendarEvent> NotionCalendarManager::makeCalendarEvent(const QJsonObject& page) const
{
    const std::optional<QString> id = textMember(page, QStringLiteral("id"));
    if (!id || id->isEmpty())
        return std::nullopt;
    const QJsonObject properties = objectMember(page, QStringLiteral("properties")).value_or(QJsonObject());
    if (isDone(properties))
        return std::nullopt;
    const QString dateName = dateProperty();
    if (dateName.isEmpty())
        return std::nullopt;
    const std::optional<QJsonObject> column = objectMember(properties, dateName);
    const std::optional<QJsonObject> date = column ? objectMember(*column, QStringLiteral("date")) : std::nullopt;
    const std::optional<QString> startText = date ? textMember(*date, QStringLiteral("start")) : std::nullopt;
    const std::optional<QDateTime> start = startText ? parseNotionDate(*startText) : std::nullopt;
    if (!start)
        return std::nullopt;
    const std::optional<QString> endText = textMember(*date, QStringLiteral("end"));
    std::optional<QDateTime> end = endText ? parseNotionDate(*endText) : std::nullopt;
    if (!end)
        end = start->addSecs(3600);
    GoogleCalendarEvent event;
    event.id = QStringLiteral("notion-") + *id;
    event.summary = pageTitle(properties);
    event.start = *start;
    event.end = *end;
    event.calendarId = QStringLiteral("notion");
    event.calendarName = QStringLiteral("Notion");
    return event;
}
