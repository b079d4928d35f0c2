/*
 * Works out the drawer's contents as pure functions over the given collections: nothing is stored
 * or changed, and the results are copies.
 */
#include "todos/TodoDrawerModel.h"

#include <algorithm>

namespace tododrawer {

ItemParts partition(const TodoList& list)
{
    ItemParts parts;
    for (const TodoItem& item : list.items) {
        // Completion is tested first, so an item both completed and scheduled lands in neither
        // part.
        if (item.completedAt)
            continue;
        (item.isScheduled ? parts.scheduled : parts.open).append(item);
    }
    return parts;
}

std::optional<TodoList> selectedList(const QList<TodoList>& lists, const std::optional<QUuid>& selectedID)
{
    if (!selectedID) {
        if (lists.isEmpty())
            return std::nullopt;
        return lists.first();
    }
    for (const TodoList& l : lists)
        if (l.id == *selectedID)
            return l;
    // A stale choice does not fall back to the first list; only having no choice does.
    return std::nullopt;
}

QList<MenuSection> menuSections(const QList<TodoList>& lists, const QList<TodoGroup>& groups)
{
    QList<MenuSection> sections;
    for (const TodoGroup& g : groups) {
        MenuSection s { MenuSection::Kind::group, g.name, {} };
        for (const TodoList& l : lists)
            if (l.groupID == g.id)
                s.lists.append(l);
        if (!s.lists.isEmpty())
            sections.append(s);
    }
    // A list whose group is gone (stored data, another caller) is listed
    // with the loose ones, or it could never be chosen again.
    const auto groupExists = [&groups](const QUuid& id) {
        return std::any_of(groups.cbegin(), groups.cend(), [&id](const TodoGroup& g) { return g.id == id; });
    };
    // Takes just the lists the loop above matched to no group, so none is lost. With groups A and
    // B, list 1 in A and list 2 in none, the sections are A with 1, then ungrouped with 2; B gets
    // none.
    MenuSection loose { groups.isEmpty() ? MenuSection::Kind::lists : MenuSection::Kind::ungrouped, {}, {} };
    for (const TodoList& l : lists)
        if (!l.groupID || !groupExists(*l.groupID))
            loose.lists.append(l);
    if (!loose.lists.isEmpty())
        sections.append(loose);
    return sections;
}

} // namespace tododrawer
