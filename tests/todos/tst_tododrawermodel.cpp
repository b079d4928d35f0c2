#include "todos/TodoDrawerModel.h"

#include <QTest>

namespace {

// Lists as "name:group" ("name" alone: no group); groups by name, their ids
// made from the name so rows can refer to them.
QUuid groupId(const QString& name) { return QUuid::createUuidV5(QUuid(), name); }

// "B:H" gives a list named B in group H. With "A" the second section is empty, so groupID stays
// unset and the list counts as loose.
QList<TodoList> makeLists(const QStringList& specs)
{
    QList<TodoList> lists;
    for (const QString& spec : specs) {
        TodoList l;
        l.name = spec.section(u':', 0, 0);
        const QString group = spec.section(u':', 1, 1);
        if (!group.isEmpty())
            l.groupID = groupId(group);
        lists << l;
    }
    return lists;
}

// Uses the same name-based id as makeLists, which is what ties a list to its group. A group named
// in a list spec but not here is a missing group.
QList<TodoGroup> makeGroups(const QStringList& names)
{
    QList<TodoGroup> groups;
    for (const QString& name : names)
        groups << TodoGroup { groupId(name), name, {} };
    return groups;
}

} // namespace

class TestTodoDrawerModel : public QObject {
    Q_OBJECT

private slots:
    void menuSections_data()
    {
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("sections");

        QTest::newRow("nothing") << QStringList {} << QStringList {} << QStringList {};
        QTest::newRow("lists, no group") << QStringList { "A", "B" } << QStringList {} << QStringList { "Lists: A B" };
        // The empty group gets no section of its own, but its existence changes the heading of the
        // loose lists from "Lists" to "Ungrouped".
        QTest::newRow("a group without lists")
            << QStringList { "A", "B" } << QStringList { "G" } << QStringList { "Ungrouped: A B" };
        // G comes before H because the groups are in that order, although B of group H is the
        // earlier list. Inside H, B and D keep the order of the lists.
        QTest::newRow("groups in group order, loose lists last") << QStringList { "A", "B:H", "C:G",
            "D:H" } << QStringList { "G", "H" } << QStringList { "G: C", "H: B D", "Ungrouped: A" };
        QTest::newRow("every list grouped") << QStringList { "A:G" } << QStringList { "G" } << QStringList { "G: A" };
        // A list filed under a group that is gone stays reachable.
        QTest::newRow("a list of a missing group")
            << QStringList { "A:X", "B", "C:G" } << QStringList { "G" } << QStringList { "G: C", "Ungrouped: A B" };
    }
    void menuSections()
    {
        QFETCH(QStringList, lists);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, sections);
        QStringList out;
        // Writes each section as its heading followed by the list names, so order, kind and
        // content are compared in one go.
        for (const tododrawer::MenuSection& s : tododrawer::menuSections(makeLists(lists), makeGroups(groups))) {
            QString line = s.kind == tododrawer::MenuSection::Kind::lists ? QStringLiteral("Lists:")
                : s.kind == tododrawer::MenuSection::Kind::ungrouped      ? QStringLiteral("Ungrouped:")
                                                                          : s.groupName + u':';
            for (const TodoList& l : s.lists)
                line += u' ' + l.name;
            out << line;
        }
        QCOMPARE(out, sections);
    }

    void partition()
    {
        TodoList list;
        const auto add = [&](const QString& title, bool scheduled, bool done) {
            TodoItem i;
            i.title = title;
            i.isScheduled = scheduled;
            if (done)
                i.completedAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
            list.items << i;
        };
        add(QStringLiteral("s1"), true, false);
        add(QStringLiteral("o1"), false, false);
        add(QStringLiteral("done"), false, true);
        // Completion outweighs scheduling: this item must appear in neither part, just like the
        // plain completed one.
        add(QStringLiteral("scheduled done"), true, true);
        add(QStringLiteral("o2"), false, false);
        add(QStringLiteral("s2"), true, false);
        const auto parts = tododrawer::partition(list);
        QStringList open, scheduled;
        for (const TodoItem& i : parts.open)
            open << i.title;
        for (const TodoItem& i : parts.scheduled)
            scheduled << i.title;
        // Both parts keep the order of the list, even though open and scheduled items are mixed in
        // it.
        QCOMPARE(open, QStringList({ "o1", "o2" }));
        QCOMPARE(scheduled, QStringList({ "s1", "s2" }));
    }

    void selectedList()
    {
        const QList<TodoList> lists = makeLists({ "A", "B" });
        // Without a selection the first list is used. An id that matches no list gives nothing
        // instead of falling back to the first, so the two cases must stay distinct.
        QCOMPARE(tododrawer::selectedList(lists, std::nullopt)->name, QStringLiteral("A"));
        QCOMPARE(tododrawer::selectedList(lists, lists.at(1).id)->name, QStringLiteral("B"));
        QVERIFY(!tododrawer::selectedList(lists, QUuid::createUuid()));
        QVERIFY(!tododrawer::selectedList({}, std::nullopt));
    }
};

QTEST_GUILESS_MAIN(TestTodoDrawerModel)
#include "tst_tododrawermodel.moc"
