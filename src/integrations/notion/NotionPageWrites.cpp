// Writing a task's time, its done state and its notes back to the page it
// was made from.
#include "integrations/notion/NotionCalendarManager.h"
#include "model/TaskManager.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcNotion)

std::optional<QString> NotionCalendarManager::writablePage(const QUuid& taskID) const
{
    const Task* task = m_store.task(taskID);
    if (!task || !task->notionPageID)
        return std::nullopt;
    const std::optional<QString> stored = token();
    if (!stored || stored->isEmpty())
        return std::nullopt;
    if (!isValidID(*task->notionPageID)) {
        qCWarning(lcNotion) << "[NotionCalendarManager] a task's page id is no Notion id; nothing written back";
        return std::nullopt;
    }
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

QStringList NotionCalendarManager::richTextPieces(const QString& text)
{
    QStringList pieces;
    qsizetype from = 0;
    while (from < text.size() && pieces.size() < maxNotePieces) {
        qsizetype length = std::min<qsizetype>(maxTextContent, text.size() - from);
        // Never between the halves of a surrogate pair.
        if (from + length < text.size() && text.at(from + length - 1).isHighSurrogate())
            --length;
        pieces << text.mid(from, length);
        from += length;
    }
    return pieces;
}

void NotionCalendarManager::appendNotes(const QUuid& taskID, const QString& notes)
{
    const auto page = writablePage(taskID);
    if (!page || notes.isEmpty())
        return;
    // Notion refuses a text content over its limit: a long note goes in pieces.
    QJsonArray richText;
    for (const QString& piece : richTextPieces(QStringLiteral("📝 ") + notes)) {
        const QJsonObject content { { QLatin1String("content"), piece } };
        richText.append(
            QJsonObject { { QLatin1String("type"), QStringLiteral("text") }, { QLatin1String("text"), content } });
    }
    const QJsonObject block { { QLatin1String("object"), QStringLiteral("block") },
        { QLatin1String("type"), QStringLiteral("paragraph") },
        { QLatin1String("paragraph"), QJsonObject { { QLatin1String("rich_text"), richText } } } };
    sendRequest("PATCH", QStringLiteral("/blocks/") + pathSegment(*page) + QStringLiteral("/children"),
        QJsonObject { { QLatin1String("children"), QJsonArray { block } } });
}

void NotionCalendarManager::patchPage(const QString& pageID, const QJsonObject& properties)
{
    if (properties.isEmpty())
        return;
    if (!isValidID(pageID)) {
        qCWarning(lcNotion) << "[NotionCalendarManager] refused a page id that is no Notion id";
        return;
    }
    sendRequest("PATCH", QStringLiteral("/pages/") + pathSegment(pageID),
        QJsonObject { { QLatin1String("properties"), properties } });
}
