/*
 * Takes every task out of the given list inside one batch, marking each task it changes and
 * publishing only if there was one.
 */
#include "model/TaskManager.h"

void TaskManager::clearList(const QUuid& listID)
{
    beginBatch();
    const qsizetype count = tasks().size();
    bool changed = false;
    for (qsizetype i = 0; i < count; ++i) {
        Task& t = mutableTasks()[i];
        if (t.listID != listID)
            continue;
        t.listID.reset();
        changed = true;
        scheduleSave();
        markChanged(t.id);
    }
    if (changed)
        publish();
    endBatch();
}
