#include "integrations/common/FilterSelection.h"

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
    if (!all.isEmpty() && next.contains(all))
        next.clear();
    return next;
}

} // namespace filterselection
