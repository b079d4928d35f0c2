#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class Defaults;

// A card's filter over a listed set of items (projects, boards): the ids the
// user chose, where none chosen means every item is shown.
namespace filterselection {

// Whether the item `id` is shown under `chosen`.
bool shows(const QSet<QString>& chosen, const QString& id);
// `chosen` after the item `id` of `listed` is ticked on or off. Every listed
// item chosen is the same as none chosen; ids no longer listed do not count
// towards it.
QSet<QString> toggled(const QSet<QString>& chosen, const QStringList& listed, const QString& id, bool on);

// The ids stored under `key`: texts only; a stored value of another shape
// reads as none chosen.
QSet<QString> stored(const Defaults& defaults, const QString& key);
// Stores `chosen` under `key`, sorted so the file does not change with the
// set's hashing.
void store(Defaults& defaults, const QString& key, const QSet<QString>& chosen);

} // namespace filterselection
