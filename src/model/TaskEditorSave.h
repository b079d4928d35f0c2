#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

class TaskManager;

// What the task editor writes over a stored task.
namespace editorsave {

// Without it the stored start, end, slot index, bucket and mode stay as they are.
struct EditorTiming {
    qint64 durationIndex = 0;
    qint64 timeIndex = 0;
    bool isTimerTask = false;
    QDateTime start;
    QDateTime end;
};

struct EditorFields {
    QString title;
    QString emoji;
    qint64 colorIndex = 0;
    std::optional<EditorTiming> timing;
};

// Rewrites the task in place through the store's commit sequence, every
// other field kept: change lines go to its Slack thread, then its Discord
// message, before the rewrite; its Notion page gets a changed time after it.
// False when no task has the id.
bool saveEditorFields(TaskManager& store, const QUuid& id, const EditorFields& fields);

} // namespace editorsave
