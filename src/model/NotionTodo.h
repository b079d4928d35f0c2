#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One open page of the connected Notion database, shown as a to-do on the
// day timeline. `id` is the page id exactly as the API returns it.
struct NotionTodo {
    QString id;
    QString title;
    std::optional<QDateTime> dueDate;
    std::optional<QString> pageURL;

    friend bool operator==(const NotionTodo&, const NotionTodo&) = default;
};
