/*
 * Checks the rules behind the list pane without any widget: task order, possible moves, emoji and
 * name clean-up, and the steps of the editor and the delete dialog. The free functions in listpane
 * are fed plain values, mostly from _data tables that Qt Test runs row by row. The
 * TaskListPaneState tests drive one state object over the fixture's list store and shared
 * selection, then read both back. Steps follow the order a user causes them: begin, change the
 * draft, then save or close; or request, then confirm or cancel, then the closing of the dialog.
 */
#include "ListPaneFixture.h"
#include "panes/lists/logic/TaskListPaneState.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(TasksListSelection)

class TestListPaneLogic : public QObject {
    Q_OBJECT
private slots:
    void customListOrder();
    void listMoves_data();
    void listMoves();
    void lastCharacter_data();
    void lastCharacter();
    void trimmedName_data();
    void trimmedName();
    void paneKindForSelection();
    void editorCreatesAndOpens();
    void editorSavesEditInPlace();
    void blankNameSavesNothing();
    void editOfVanishedListChangesNothing();
    void deleteConfirmation_data();
    void deleteConfirmation();
    void cancelAndEmptyConfirmDeleteNothing();
};

// Timed and unscheduled tasks of one list by start, or by creation without a
// start; ties keep the store's order; state and day do not matter.
void TestListPaneLogic::customListOrder()
{
    ListPaneFixture f;
    const TaskList work = f.list(QStringLiteral("Work"), 0);
    const TaskList home = f.list(QStringLiteral("Home"), 1);
    // Ten goes in before nine, so the store's order alone would give the wrong result.
    f.add(QStringLiteral("ten"), f.at(10, 0), work.id);
    f.add(QStringLiteral("nine"), f.at(9, 0), work.id);
    // Without a start the creation time counts: 9:30 puts this task between nine and ten.
    Task unscheduled = makeTask(QStringLiteral("unscheduled"));
    unscheduled.createdAt = f.at(9, 30);
    unscheduled.listID = work.id;
    f.tasks.addTask(unscheduled);
    // Same start as "ten", so it must come after it, as it was added later.
    f.add(QStringLiteral("ten again"), f.at(10, 0), work.id);
    // Whole dates are compared, not times of day: 9:00 a week ago comes before 9:00 today. Being
    // completed does not remove it.
    Task done = makeTask(QStringLiteral("done last week"), f.at(9, 0, -7));
    done.isCompleted = true;
    done.listID = work.id;
    f.tasks.addTask(done);
    // At 8:00 it has the earliest time of day but the latest date, so it ends up last.
    f.add(QStringLiteral("next month"), f.at(8, 0, 30), work.id);
    // At 9:15 this one and the next would land right after "nine" if the filter by list let them
    // through.
    f.add(QStringLiteral("other list"), f.at(9, 15), home.id);
    f.add(QStringLiteral("no list"), f.at(9, 15));

    QCOMPARE(ListPaneFixture::titles(listpane::customListTasks(f.tasks.tasks(), work.id)),
        QStringList({ QStringLiteral("done last week"), QStringLiteral("nine"), QStringLiteral("unscheduled"),
            QStringLiteral("ten"), QStringLiteral("ten again"), QStringLiteral("next month") }));
    QVERIFY(listpane::customListTasks(f.tasks.tasks(), QUuid::createUuid()).isEmpty());
}

void TestListPaneLogic::listMoves_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("orders");
    // An index into names, or -1 to ask about an id that no list has.
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<bool>("later");

    const QStringList three { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") };
    QTest::newRow("only list: neither") << QStringList { QStringLiteral("A") } << QList<int> { 0 } << 0 << false
                                        << false;
    QTest::newRow("first of three: later only") << three << QList<int> { 0, 1, 2 } << 0 << false << true;
    QTest::newRow("middle: both") << three << QList<int> { 0, 1, 2 } << 1 << true << true;
    QTest::newRow("last: earlier only") << three << QList<int> { 0, 1, 2 } << 2 << true << false;
    // Orders 2, 1, 0 turn A, B, C into C, B, A. A is then last and can move earlier but not later.
    QTest::newRow("sort order beats creation") << three << QList<int> { 2, 1, 0 } << 0 << true << false;
    // Equal sort orders go by name, case-insensitively: "alpha" before "Beta".
    QTest::newRow("equal order, name decides: first")
        << QStringList { QStringLiteral("Beta"), QStringLiteral("alpha") } << QList<int> { 0, 0 } << 1 << false << true;
    // Beta was made first, yet it sorts after "alpha", so earlier is its one possible move.
    QTest::newRow("equal order, name decides: last")
        << QStringList { QStringLiteral("Beta"), QStringLiteral("alpha") } << QList<int> { 0, 0 } << 0 << true << false;
    // With three lists an unknown id is answered like place 0: nothing before it, something after
    // it.
    QTest::newRow("unknown id counts as first") << three << QList<int> { 0, 1, 2 } << -1 << false << true;
}

void TestListPaneLogic::listMoves()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, orders);
    QFETCH(int, asked);
    QFETCH(bool, earlier);
    QFETCH(bool, later);

    ListPaneFixture f;
    QList<TaskList> made;
    for (qsizetype i = 0; i < names.size(); ++i)
        made << f.list(names.at(i), orders.at(i));
    // Lists are made in the order of the row's names, so asked picks the same entry in both.
    const QUuid id = asked < 0 ? QUuid::createUuid() : made.at(asked).id;
    // The parentheses around the braces are needed: the preprocessor would otherwise split the
    // macro's arguments at the comma inside them.
    QCOMPARE(listpane::listMoves(f.lists.lists(), id), (listpane::ListMoves { earlier, later }));
}

void TestListPaneLogic::lastCharacter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one letter") << QStringLiteral("a") << QStringLiteral("a");
    QTest::newRow("second letter replaces first") << QStringLiteral("ab") << QStringLiteral("b");
    QTest::newRow("three emoji pasted") << QStringLiteral("🍎🍐🍒") << QStringLiteral("🍒");
    // A flag is two regional indicator code points, so cutting off the last code point would leave
    // half a flag.
    QTest::newRow("a flag alone stays whole") << QStringLiteral("🇩🇪") << QStringLiteral("🇩🇪");
    QTest::newRow("a flag after an emoji") << QStringLiteral("🗂🇯🇵") << QStringLiteral("🇯🇵");
    // Four indicators in a row pair up from the left, as 🇩🇪 and 🇯🇵, and the last pair is kept.
    QTest::newRow("second of two flags") << QStringLiteral("🇩🇪🇯🇵") << QStringLiteral("🇯🇵");
    // With three indicators the first two form the flag, and the third is left as a character of
    // its own.
    QTest::newRow("an unpaired indicator after a flag") << QStringLiteral("🇩🇪🇯") << QStringLiteral("🇯");
    // The skin tone is a separate code point after the thumb and has to stay with it.
    QTest::newRow("skin tone stays whole") << QStringLiteral("🗂👍🏽") << QStringLiteral("👍🏽");
    QTest::newRow("joined family stays whole")
        << QStringLiteral("x👩‍👩‍👧") << QStringLiteral("👩‍👩‍👧");
    // The digit, a variation selector and the enclosing keycap make up one character; just the "a"
    // goes.
    QTest::newRow("keycap stays whole") << QStringLiteral("a1️⃣") << QStringLiteral("1️⃣");
}

void TestListPaneLogic::lastCharacter()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(listpane::lastCharacter(typed), kept);
}

void TestListPaneLogic::trimmedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("trimmed");

    QTest::newRow("spaces around") << QStringLiteral("  Work  ") << QStringLiteral("Work");
    // Blanks beyond ASCII count too: a no-break space in front and an em space behind.
    QTest::newRow("tabs and no-break spaces") << QStringLiteral("\t\u00A0Work\u2003") << QStringLiteral("Work");
    QTest::newRow("inner space kept") << QStringLiteral(" Side project ") << QStringLiteral("Side project");
    // QString::trimmed() would remove the line break, so it cannot stand in for this function.
    QTest::newRow("line break is no blank") << QStringLiteral("Work\n") << QStringLiteral("Work\n");
    // The row passes for a null or an empty result, since QString compares the two as equal.
    QTest::newRow("only blanks") << QStringLiteral(" \t ") << QString();
}

void TestListPaneLogic::trimmedName()
{
    QFETCH(QString, name);
    QFETCH(QString, trimmed);
    QCOMPARE(listpane::trimmedName(name), trimmed);
}

void TestListPaneLogic::paneKindForSelection()
{
    const QUuid id = QUuid::createUuid();
    QCOMPARE(TaskListPaneKind::forSelection(TasksListSelection::smart(SmartList::overdue)),
        TaskListPaneKind::smart(SmartList::overdue));
    QCOMPARE(TaskListPaneKind::forSelection(TasksListSelection::custom(id)), TaskListPaneKind::custom(id));
    QCOMPARE(TaskListPaneKind::forSelection(TasksListSelection::Kind::lists), TaskListPaneKind::overview());
    // Tasks and templates have panes of their own, so the result is empty and callers must test it
    // before use.
    QVERIFY(!TaskListPaneKind::forSelection(TasksListSelection::Kind::tasks));
    QVERIFY(!TaskListPaneKind::forSelection(TasksListSelection::Kind::templates));
    // The id is part of the comparison: two custom lists are different kinds.
    QVERIFY(TaskListPaneKind::custom(id) != TaskListPaneKind::custom(QUuid::createUuid()));
    // Equal kinds must hash alike to work as keys in a QHash or QSet. Nothing is asked of the
    // hashes of different kinds.
    QCOMPARE(qHash(TaskListPaneKind::custom(id)), qHash(TaskListPaneKind::custom(id)));
}

void TestListPaneLogic::editorCreatesAndOpens()
{
    ListPaneFixture f;
    // Starting from the overview makes the jump to the new list on saving visible.
    f.selection.set(TasksListSelection::Kind::lists);
    TaskListPaneState state(f.lists, f.selection);
    state.beginNewList();
    QVERIFY(state.showListEditor());
    QVERIFY(state.editorIsNew());
    // A new draft starts with the stand-by emoji, colour index 1 and no name.
    QCOMPARE(state.editorDraft().emoji, QStringLiteral("🗂"));
    QCOMPARE(state.editorDraft().colorIndex, 1);
    QCOMPARE(state.editorDraft().name, QString());

    state.setDraftName(QStringLiteral("  Errands\t"));
    // The state gets the whole text of the field and keeps its last character, here the cart.
    state.keepLastEmojiCharacter(QStringLiteral("🗂🛒"));
    state.selectEditorColor(3);
    QVERIFY(f.lists.lists().isEmpty()); // nothing stored before Create
    state.saveListEditor();

    QCOMPARE(f.lists.lists().size(), 1);
    const TaskList created = f.lists.lists().first();
    // The blanks typed around the name are gone in the stored list.
    QCOMPARE(created.name, QStringLiteral("Errands"));
    QCOMPARE(created.emoji, QStringLiteral("🛒"));
    QCOMPARE(created.colorIndex, 3);
    // Creating also opens the list: the selection moves to the id the store gave it.
    QCOMPARE(f.selection.value(), TasksListSelection::custom(created.id));
    QVERIFY(!state.showListEditor());
}

void TestListPaneLogic::editorSavesEditInPlace()
{
    ListPaneFixture f;
    const TaskList work = f.list(QStringLiteral("Work"), 0, 2, QStringLiteral("💼"));
    f.selection.set(TasksListSelection::Kind::lists);
    TaskListPaneState state(f.lists, f.selection);
    // The first round makes the same changes as the second and then cancels, to show that the
    // draft is separate from the stored list.
    state.beginEditList(work);
    QVERIFY(!state.editorIsNew());
    state.keepLastEmojiCharacter(QString()); // the emoji deleted
    state.setDraftName(QStringLiteral(" Office "));
    state.selectEditorColor(4);
    state.closeListEditor(); // Cancel leaves the store alone
    QCOMPARE(f.lists.list(work.id), work);

    // Opening the editor again loads the stored list, so nothing of the cancelled draft may
    // remain.
    state.beginEditList(work);
    state.keepLastEmojiCharacter(QString());
    state.setDraftName(QStringLiteral(" Office "));
    state.saveListEditor();
    const TaskList saved = *f.lists.list(work.id);
    QCOMPARE(saved.name, QStringLiteral("Office"));
    // An emptied emoji field is saved as the stand-by emoji, not as an empty string.
    QCOMPARE(saved.emoji, QStringLiteral("🗂"));
    // Still 2, the stored colour. A 4 would mean that the cancelled round had leaked into this
    // one.
    QCOMPARE(saved.colorIndex, 2);
    QCOMPARE(saved.sortOrder, work.sortOrder);
    // Saving an edit leaves the selection alone, unlike creating a list.
    QCOMPARE(f.selection.value(), TasksListSelection(TasksListSelection::Kind::lists));
}

void TestListPaneLogic::blankNameSavesNothing()
{
    ListPaneFixture f;
    TaskListPaneState state(f.lists, f.selection);
    state.beginNewList();
    // Nothing typed, plain spaces, and a tab with a no-break space are all names that trim to
    // nothing.
    for (const QString& name : { QString(), QStringLiteral("   "), QStringLiteral("\t \u00A0") }) {
        state.setDraftName(name);
        QVERIFY2(!state.canSaveListEditor(), qPrintable(name));
        state.saveListEditor(); // Return in the name field
        // A refused save keeps the editor open, so the user can still type a name.
        QVERIFY(state.showListEditor());
    }
    QVERIFY(f.lists.lists().isEmpty());
    state.setDraftName(QStringLiteral("x"));
    QVERIFY(state.canSaveListEditor());
}

void TestListPaneLogic::editOfVanishedListChangesNothing()
{
    ListPaneFixture f;
    const TaskList work = f.list(QStringLiteral("Work"), 0);
    const TaskList home = f.list(QStringLiteral("Home"), 1);
    TaskListPaneState state(f.lists, f.selection);
    state.beginEditList(work);
    f.lists.deleteList(work.id); // deleted on another machine meanwhile
    state.setDraftName(QStringLiteral("Renamed"));
    // The edited id is gone by now. Saving must neither bring Work back nor touch Home, but unlike
    // a blank name it does close the editor.
    state.saveListEditor();
    QVERIFY(!state.showListEditor());
    QCOMPARE(f.lists.lists(), QList<TaskList> { home });
}

void TestListPaneLogic::deleteConfirmation_data()
{
    // An index into the selections below: 0 is Work, the list to delete, 1 is Home and 2 is the
    // smart list Today.
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("movesToOverview");

    QTest::newRow("the list on show: back to the overview") << 0 << true;
    QTest::newRow("another list on show: stays") << 1 << false;
    QTest::newRow("a smart list on show: stays") << 2 << false;
}

void TestListPaneLogic::deleteConfirmation()
{
    QFETCH(int, shown);
    QFETCH(bool, movesToOverview);

    ListPaneFixture f;
    const TaskList work = f.list(QStringLiteral("Work"), 0);
    const TaskList home = f.list(QStringLiteral("Home"), 1);
    const Task filed = f.add(QStringLiteral("filed"), f.at(11, 0), work.id);
    const QList<TasksListSelection> selections { TasksListSelection::custom(work.id),
        TasksListSelection::custom(home.id), TasksListSelection::smart(SmartList::today) };
    const TasksListSelection before = selections.at(shown);
    f.selection.set(before);
    TaskListPaneState state(f.lists, f.selection);
    // The spy has to exist before the request, as it counts just the signals sent after its
    // creation.
    QSignalSpy dialog(&state, &TaskListPaneState::deleteConfirmChanged);

    state.requestDeleteList(work);
    QCOMPARE(dialog.size(), 1);
    QCOMPARE(state.deleteDialogTitle(), QStringLiteral("Delete “Work”?"));
    state.confirmDeleteList();
    // Closing is reported after the button's own action. It must not undo the deletion or bring
    // the question back, and no id may stay pending.
    state.deleteDialogClosed();

    QVERIFY(!state.showDeleteConfirm());
    QVERIFY(!state.pendingDeleteID());
    QCOMPARE(f.lists.lists(), QList<TaskList> { home });
    // The task stays, without a list.
    QCOMPARE(f.tasks.task(filed.id)->listID, std::nullopt);
    // Deleting the list on show would leave a pane without a list, so the selection goes to the
    // overview. Otherwise it stays as it was.
    QCOMPARE(f.selection.value(), movesToOverview ? TasksListSelection(TasksListSelection::Kind::lists) : before);
}

void TestListPaneLogic::cancelAndEmptyConfirmDeleteNothing()
{
    ListPaneFixture f;
    const TaskList work = f.list(QStringLiteral("Work"), 0);
    f.selection.set(TasksListSelection::custom(work.id));
    TaskListPaneState state(f.lists, f.selection);

    // Work is on show but no deletion was requested, so confirming must not fall back to the
    // selected list.
    state.confirmDeleteList(); // nothing pending
    QCOMPARE(f.lists.lists().size(), 1);

    state.requestDeleteList(work);
    // Cancel is followed by the dialog's closing too, and the pair must leave store and selection
    // unchanged.
    state.cancelDeleteList();
    state.deleteDialogClosed();
    QVERIFY(!state.pendingDeleteID());
    QCOMPARE(f.lists.lists().size(), 1);
    QCOMPARE(f.selection.value(), TasksListSelection::custom(work.id));

    // A pending list that vanished meanwhile: the fallback title; confirming
    // still leaves its pane.
    state.requestDeleteList(work);
    f.lists.deleteList(work.id);
    // The title is worked out when asked for: the list existed at the request and is gone now, so
    // there is no name to show.
    QCOMPARE(state.deleteDialogTitle(), QStringLiteral("Delete list?"));
    state.confirmDeleteList();
    QCOMPARE(f.selection.value(), TasksListSelection(TasksListSelection::Kind::lists));
}

// Starts with a QCoreApplication alone. A test that creates a widget cannot live here, since
// widgets need a QApplication.
QTEST_GUILESS_MAIN(TestListPaneLogic)
#include "tst_list_pane_logic.moc"
