#pragma once

#include "model/Task.h"
#include "platform/JsonCoding.h"

#include <QByteArrayView>
#include <QList>

// Reads what can still be read of a stored task list that does not decode
// as a whole: Base64 text with stray or changed characters, JSON that was
// cut off or garbled in places. Every task that reads intact is returned;
// the damaged stretches are counted, one task each.
namespace tasksalvage {

struct Result {
    QList<Task> tasks;
    // Elements that are JSON but no task, kept as found (only when the
    // list's structure is intact, so their places are known).
    QList<json::KeptElement> kept;
    // Tasks that could not be read: kept elements and damaged stretches.
    int lost = 0;
    // Where the last task taken ends in the decoded text.
    qsizetype readEnd = 0;
    // The text ends before the list does (it was cut): how many tasks the
    // missing rest held is not known, `lost` counts only what is there.
    bool unfinished = false;
};

// A byte range [from, to) of decoded text that is known to be wrong.
struct Damage {
    qsizetype from = 0;
    qsizetype to = 0;
};

// The list from the Base64 text of the stored value: decoded once skipping
// what is not Base64 (a stray character) and once taking each such
// character as a changed one (keeping the alignment of what follows, with
// the bytes it touches marked as damaged); the reading that gives more tasks
// wins.
Result fromBase64Text(QByteArrayView text);

// The list from JSON text that may be damaged; no task overlapping
// `damaged` is taken.
Result fromDamagedJson(QByteArrayView json, const QList<Damage>& damaged = {});

} // namespace tasksalvage
