/*
 * Hands the editor's values to the store as a function that commitEdit runs on the task with the
 * given id, and returns the store's answer unchanged.
 */
#include "model/TaskEditorSave.h"

#include "model/TaskManager.h"

namespace editorsave {

bool saveEditorFields(TaskManager& store, const QUuid& id, const EditorFields& fieldsArg)
{
    // Callers may pass references into the stored list; keep a copy.
    const EditorFields fields = fieldsArg;
    return store.commitEdit(id, [&fields](Task& task) {
        task.title = fields.title;
        task.emoji = fields.emoji;
        task.colorIndex = fields.colorIndex;
        // The five timing members are written as one set or not at all.
        if (const auto& timing = fields.timing) {
            task.durationIndex = timing->durationIndex;
            task.timeIndex = timing->timeIndex;
            task.isTimerTask = timing->isTimerTask;
            task.startTime = timing->start;
            task.endTime = timing->end;
        }
    });
}

} // namespace editorsave
