/*
 * Keeps a filter as a set of chosen ids in which the empty set stands for everything. Toggling has
 * to turn that empty set into the full list and back, while loading and storing pass the same set
 * through the settings.
 */
#include "integrations/common/FilterSelection.h"

#include "platform/Defaults.h"

#include <algorithm>

namespace filterselection {

bool shows(const QSet<QString>& chosen, const QString& id) { return chosen.isEmpty() || chosen.contains(id); }

QSet<QString> toggled(const QSet<QString>& chosen, const QStringList& listed, const QString& id, bool on)
{
    const QSet<QString> all(listed.begin(), listed.end());
    // Empty means every item, so every toggle was shown on.
    QSet<QString> next = chosen.isEmpty() ? all : chosen;
    if (on)
        next.insert(id);
    else
        next.remove(id);
    // With a, b and c listed and none chosen, ticking b off gives a and c; ticking it on again
    // completes the list and clears the set.
    if (!all.isEmpty() && next.contains(all))
        next.clear();
    return next;
}

QSet<QString> stored(const Defaults& defaults, const QString& key)
{
    QSet<QString> chosen;
    const QVariant value = defaults.value(key);
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return chosen;
    const QVariantList list = value.toList();
    // One element that is not text voids the whole list.
    if (!std::all_of(list.begin(), list.end(), [](const QVariant& v) { return v.typeId() == QMetaType::QString; }))
        return chosen;
    for (const QVariant& v : list)
        chosen.insert(v.toString());
    return chosen;
}

void store(Defaults& defaults, const QString& key, const QSet<QString>& chosen)
{
    QStringList ids(chosen.begin(), chosen.end());
    ids.sort();
    defaults.set(key, ids);
}

} // namespace filterselection
