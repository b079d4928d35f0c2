/*
 * Drives the real widgets of the list pane, namely the switch, the pane, its menus, the delete
 * dialog and the list editor, and compares what they show with the stores behind them. Each test
 * builds a fixture with stores, clock and selection, puts the widgets over it, then clicks or
 * changes a store and reads the widgets again. Switch and pane meet through the fixture's
 * selection: a click writes it and the pane follows. Widgets may be rebuilt after a change and old
 * ones deleted later from the event loop, so tests fetch them again and wait with QTRY_VERIFY
 * where something has to disappear.
 */
#include "ListPaneFixture.h"
#include "drawer/TaskSelection.h"
#include "drawer/TimelineSectionView.h"
#include "model/Formatters.h"
#include "panes/lists/ListEditor.h"
#include "panes/lists/TaskListPaneView.h"
#include "panes/lists/TasksListTypeSwitch.h"
#include "ui/SecondTicker.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(TasksListSelection)

namespace {

// Built on the first call and shared from then on, so expected colours come from the very theme
// the widgets were given.
const AppTheme& theme()
{
    static const AppTheme light = AppTheme::named(QStringLiteral("Light"));
    return light;
}

QStringList segmentTitles(const TasksListTypeSwitch& strip)
{
    QStringList out;
    for (const SwitchSegment* s : strip.segments())
        out << s->look().title;
    return out;
}

// Returns a list rather than one title, so that no highlight, or two at once, would show up in a
// comparison.
QStringList selectedTitles(const TasksListTypeSwitch& strip)
{
    QStringList out;
    for (const SwitchSegment* s : strip.segments())
        if (s->isSelected())
            out << s->look().title;
    return out;
}

// Separators become a dash, so one string list describes both the entries and the grouping of a
// menu.
QStringList actionTexts(QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return out;
}

// Null when the menu has no such entry, which listMenuByPlace() uses to tell whether a move is
// offered.
QAction* action(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Finds a button by its visible text, and gives null when there is none or it is not a push
// button.
QPushButton* button(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// The pane over the fixture's stores, with the drawer's own rows.
struct PaneFixture : ListPaneFixture {
    // The ticker and the selection are declared before the pane, so the pane and its rows are
    // destroyed first and never outlive what they point to.
    SecondTicker ticker { clock };
    TaskSelection taskSelection;
    std::unique_ptr<TaskListPaneView> pane;

    // Builds the pane over the fixture's stores. Without drawerRows no row factory is set, and the
    // tests read shownTasks() instead of row widgets. A second call destroys the previous pane,
    // and references to it with it.
    TaskListPaneView& make(bool drawerRows = false)
    {
        TaskListPaneView::Dependencies d;
        d.selection = &selection;
        d.appTheme = theme();
        d.taskManager = &tasks;
        d.listManager = &lists;
        d.counts = &counts;
        d.defaults = &defaults;
        d.clock = &clock;
        if (drawerRows)
            d.makeTaskRows = [this](QWidget* parent) {
                // The environment carries pointers into the fixture, so the fixture must live
                // longer than the rows.
                TimelineEnvironment env;
                env.defaults = &defaults;
                env.clock = &clock;
                env.ticker = &ticker;
                env.lists = &lists;
                // The parent widget owns the rows, so the plain pointer is enough here.
                auto* rows = new TimelineSectionView(env, theme(), parent);
                rows->setSelection(&taskSelection);
                // The second half of the pair fills the rows: the pane passes the tasks to show,
                // and each becomes a timeline entry. The function holds a bare pointer and may be
                // called only while the rows exist.
                return TaskRows { rows, [rows](const QList<Task>& shown) {
                                     QList<TimelineItem> entries;
                                     for (const Task& t : shown)
                                         entries << TimelineItem::task(t);
                                     rows->setEntries(entries);
                                 } };
            };
        pane = std::make_unique<TaskListPaneView>(d);
        // A fixed size, so layout does not depend on the platform. The pane is not shown yet;
        // tests that need it on screen do that themselves.
        pane->resize(420, 520);
        return *pane;
    }
};

} // namespace

class TestListPaneViews : public QObject {
    Q_OBJECT
private slots:
    void switchWithoutLists();
    void switchFollowsListsAndCounts();
    void switchHighlightsOneSegment();
    void smartEmptyStates_data();
    void smartEmptyStates();
    void customListStates();
    void headerByKind();
    void listMenuByPlace_data();
    void listMenuByPlace();
    void openMenuOutlivesStoreChanges_data();
    void openMenuOutlivesStoreChanges();
    void deletingShownListReturnsToOverview();
    void overviewEmptyState();
    void overviewRowsOpenTheirList();
    void editorCreatesList();
    void screenshots();
};

void TestListPaneViews::switchWithoutLists()
{
    ListPaneFixture f;
    // The fixture comes first here and in the other tests, so the switch is destroyed before the
    // stores it refers to.
    TasksListTypeSwitch strip(f.selection, theme(), f.lists, f.counts);
    QCOMPARE(segmentTitles(strip),
        QStringList(
            { QStringLiteral("Tasks"), QStringLiteral("Today"), QStringLiteral("Upcoming"), QStringLiteral("Overdue"),
                QStringLiteral("Completed"), QStringLiteral("Lists"), QStringLiteral("Templates") }));
    // "Lists" is followed directly by the last separator and "Templates".
    QCOMPARE(strip.separatorPositions(), QList<int>({ 1, 5, 6 }));
    // No lists means no badge at all, whereas the smart lists below do show a zero.
    QCOMPARE(strip.segment(TasksListSelection::Kind::lists)->look().count, std::nullopt);
    for (SmartList list : SmartList::allCases()) {
        const SwitchSegment* s = strip.segment(TasksListSelection::smart(list));
        QCOMPARE(s->look().count, std::optional<qint64>(0));
        QCOMPARE(s->look().symbol, listpane::smartSymbol(list));
    }
    QCOMPARE(strip.segment(TasksListSelection::Kind::tasks)->look().count, std::nullopt);
    QCOMPARE(strip.segment(TasksListSelection::Kind::templates)->look().count, std::nullopt);
}

void TestListPaneViews::switchFollowsListsAndCounts()
{
    ListPaneFixture f;
    TasksListTypeSwitch strip(f.selection, theme(), f.lists, f.counts);
    // An empty emoji and colour index 7 are chosen on purpose, to reach the fallbacks checked
    // below.
    TaskList work = f.list(QStringLiteral("Work"), 0, 7, QString());
    const TaskList home = f.list(QStringLiteral("Home"), 1, 2, QStringLiteral("🏠"));
    f.add(QStringLiteral("dishes"), f.at(11, 0), home.id);
    // Belongs to no list, so it counts for Today but for neither Work nor Home.
    f.add(QStringLiteral("today"), f.at(12, 0));

    // The first five segments, Tasks to Completed, do not change with the lists and are skipped.
    QCOMPARE(segmentTitles(strip).mid(5),
        QStringList(
            { QStringLiteral("Lists"), QStringLiteral("Work"), QStringLiteral("Home"), QStringLiteral("Templates") }));
    // A position is the index of the segment a separator stands before: 1 is Today, 5 is Lists and
    // 8 is Templates. Two custom lists have moved the last one from 6 to 8.
    QCOMPARE(strip.separatorPositions(), QList<int>({ 1, 5, 8 }));
    // This badge counts lists, not tasks.
    QCOMPARE(strip.segment(TasksListSelection::Kind::lists)->look().count, std::optional<qint64>(2));
    // Both tasks start today, the one filed under Home and the one without a list.
    QCOMPARE(strip.segment(TasksListSelection::smart(SmartList::today))->look().count, std::optional<qint64>(2));
    const SwitchSegment::Look workLook = strip.segment(TasksListSelection::custom(work.id))->look();
    QCOMPARE(workLook.emoji, QString()); // no icon
    QCOMPARE(workLook.symbol, QString());
    QCOMPARE(workLook.tint, theme().accent); // index 7 is outside the palette
    QCOMPARE(workLook.count, std::nullopt); // no tasks: no badge
    const SwitchSegment::Look homeLook = strip.segment(TasksListSelection::custom(home.id))->look();
    QCOMPARE(homeLook.emoji, QStringLiteral("🏠"));
    QCOMPARE(homeLook.tint, taskColors().at(2));
    QCOMPARE(homeLook.count, std::optional<qint64>(1));

    // New name, order and counts show at once; a deleted list loses its segment.
    work.name = QStringLiteral("Office");
    // From 0 to 5 puts the list behind Home, which has sort order 1.
    work.sortOrder = 5;
    f.lists.update(work);
    f.add(QStringLiteral("report"), f.at(15, 0), work.id);
    QCOMPARE(segmentTitles(strip).mid(5),
        QStringList({ QStringLiteral("Lists"), QStringLiteral("Home"), QStringLiteral("Office"),
            QStringLiteral("Templates") }));
    // The segment is looked up again by its selection, since an update may have replaced the
    // widget. The new task turns the missing badge into a 1.
    QCOMPARE(strip.segment(TasksListSelection::custom(work.id))->look().count, std::optional<qint64>(1));
    f.lists.deleteList(home.id);
    // With the list gone the lookup gives null.
    QVERIFY(!strip.segment(TasksListSelection::custom(home.id)));
    QCOMPARE(strip.segment(TasksListSelection::Kind::lists)->look().count, std::optional<qint64>(1));
}

void TestListPaneViews::switchHighlightsOneSegment()
{
    ListPaneFixture f;
    const TaskList work = f.list(QStringLiteral("Work"), 0);
    f.list(QStringLiteral("Home"), 1);
    TasksListTypeSwitch strip(f.selection, theme(), f.lists, f.counts);
    // Nothing has been selected yet, so the switch starts on Tasks.
    QCOMPARE(selectedTitles(strip), QStringList { QStringLiteral("Tasks") });

    QTest::mouseClick(strip.segment(TasksListSelection::custom(work.id)), Qt::LeftButton);
    // The click goes into the shared selection, which is how the pane learns of it.
    QCOMPARE(f.selection.value(), TasksListSelection::custom(work.id));
    QCOMPARE(selectedTitles(strip), QStringList { QStringLiteral("Work") });

    // Clicking the selected segment again changes nothing.
    QSignalSpy changes(&f.selection, &TaskPaneSelection::changed);
    QTest::mouseClick(strip.segment(TasksListSelection::custom(work.id)), Qt::LeftButton);
    // No signal may be sent for the same value, or its listeners would do their work again for
    // nothing.
    QCOMPARE(changes.size(), 0);
    QCOMPARE(selectedTitles(strip), QStringList { QStringLiteral("Work") });

    QTest::mouseClick(strip.segment(TasksListSelection::smart(SmartList::overdue)), Qt::LeftButton);
    QCOMPARE(selectedTitles(strip), QStringList { QStringLiteral("Overdue") });

    // A list that no longer exists highlights nothing.
    f.selection.set(TasksListSelection::custom(QUuid::createUuid()));
    // No segment matches the random id, and the switch must not fall back to another one.
    QCOMPARE(selectedTitles(strip), QStringList());
}

void TestListPaneViews::smartEmptyStates_data()
{
    // Passed as an int and turned back into a SmartList in the test, so the table needs no
    // metatype for it.
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("message");

    QTest::newRow("today") << int(SmartList::today) << QStringLiteral("sun.max")
                           << QStringLiteral("Nothing scheduled for today yet.");
    QTest::newRow("upcoming") << int(SmartList::upcoming) << QStringLiteral("calendar")
                              << QStringLiteral("No blocks scheduled beyond today.");
    QTest::newRow("overdue") << int(SmartList::overdue) << QStringLiteral("exclamationmark.triangle")
                             << QStringLiteral("Nothing past its due date. All clear.");
    QTest::newRow("completed") << int(SmartList::completed) << QStringLiteral("checkmark.circle")
                               << QStringLiteral("No completed tasks yet.");
}

void TestListPaneViews::smartEmptyStates()
{
    QFETCH(int, list);
    QFETCH(QString, icon);
    QFETCH(QString, message);

    // The pane is built while the list is still empty. The task added later has to reach it
    // through the store, not through a new pane.
    PaneFixture f;
    // Yesterday's open task belongs to none of the four.
    f.add(QStringLiteral("yesterday"), f.at(9, 0, -1));
    const SmartList smart(static_cast<SmartList::Case>(list));
    f.selection.set(TasksListSelection::smart(smart));
    TaskListPaneView& pane = f.make();
    QCOMPARE(pane.emptyState(), (TaskListPaneView::EmptyState { icon, QStringLiteral("Nothing here"), message }));

    // A member turns the empty state into rows.
    Task member = makeTask(QStringLiteral("member"), f.at(11, 0, smart == SmartList::upcoming ? 2 : 0));
    // Each case gets what makes the task a member: a start two days ahead for upcoming, completion
    // for completed, a deadline for overdue. For today the start at 11:00 is enough.
    member.isCompleted = smart == SmartList::completed;
    // A start in the past does not make a task overdue, as yesterday's task shows, so a deadline
    // at 8:00 is set.
    if (smart == SmartList::overdue)
        member.deadline = f.at(8, 0);
    f.tasks.addTask(member);
    // The content counts as rows even though this pane was made without a row factory.
    QCOMPARE(pane.content(), TaskListPaneView::Content::rows);
    QCOMPARE(ListPaneFixture::titles(pane.shownTasks()), QStringList { QStringLiteral("member") });
}

void TestListPaneViews::customListStates()
{
    PaneFixture f;
    const TaskList work = f.list(QStringLiteral("Work"), 0);
    // Selected before the pane is made, so the pane has to read the current value and not just
    // wait for a change.
    f.selection.set(TasksListSelection::custom(work.id));
    TaskListPaneView& pane = f.make();
    // An empty list and a missing list have different texts. This one says how to fill the list,
    // the one further down that it is gone.
    QCOMPARE(pane.emptyState(),
        (TaskListPaneView::EmptyState { QStringLiteral("tray"), QStringLiteral("This list is empty"),
            QStringLiteral("Open the ⋯ menu on any task and choose “Move to list” to add it here.") }));

    // Added in the wrong order, so the pane must sort by start.
    f.add(QStringLiteral("ten"), f.at(10, 0), work.id);
    f.add(QStringLiteral("nine"), f.at(9, 0), work.id);
    QCOMPARE(
        ListPaneFixture::titles(pane.shownTasks()), QStringList({ QStringLiteral("nine"), QStringLiteral("ten") }));

    // Deleted elsewhere while shown: the missing state, though tasks carried its id.
    const QUuid gone = work.id;
    Task orphan = makeTask(QStringLiteral("orphan"), f.at(12, 0));
    orphan.listID = gone;
    f.lists.removeFetched(gone);
    // The task still carries the removed list's id. A pane that looked at tasks alone would show a
    // row here instead of the missing state.
    f.tasks.addTask(orphan);
    QCOMPARE(pane.emptyState(),
        (TaskListPaneView::EmptyState { QStringLiteral("folder.badge.questionmark"), QStringLiteral("List not found"),
            QStringLiteral("It may have been deleted on another computer. Its tasks are still safe.") }));
    QCOMPARE(pane.headerTexts(), QStringList { QStringLiteral("This list no longer exists") });
    // Without a list there is nothing to count, rename or delete, so badge and menu go. The back
    // button stays as the way out.
    QVERIFY(!pane.headerBadge());
    QVERIFY(!pane.headerMenuButton());
    QTest::mouseClick(pane.backButton(), Qt::LeftButton);
    QCOMPARE(f.selection.value(), TasksListSelection(TasksListSelection::Kind::lists));
    QCOMPARE(pane.kind(), TaskListPaneKind::overview());
}

void TestListPaneViews::headerByKind()
{
    PaneFixture f;
    // No emoji and colour index 9, which is outside the palette, so the header has to use both of
    // its fallbacks.
    const TaskList work = f.list(QStringLiteral("Work"), 0, 9, QString());
    f.add(QStringLiteral("a"), f.at(11, 0), work.id);
    f.add(QStringLiteral("b"), f.at(12, 0), work.id);
    f.selection.set(TasksListSelection::smart(SmartList::today));
    TaskListPaneView& pane = f.make();
    QCOMPARE(pane.headerTexts(), QStringList({ QStringLiteral("Today"), QStringLiteral("Updates itself") }));
    // Both tasks start today. The number agrees with the list's own count further down, but it
    // comes from the smart list.
    QCOMPARE(pane.headerBadge()->count(), 2);

    // The same pane is kept, and its header must change with the selection.
    f.selection.set(TasksListSelection::Kind::lists);
    QCOMPARE(pane.headerTexts(), QStringList { QStringLiteral("Lists") });
    // One list exists; its two tasks do not count here.
    QCOMPARE(pane.headerBadge()->count(), 1);
    // The overview offers a new list where a single list offers the way back. Neither header has
    // both.
    QVERIFY(pane.newListButton());
    QVERIFY(!pane.backButton());

    f.selection.set(TasksListSelection::custom(work.id));
    // An empty emoji shows the stand-by one; an index outside the palette the accent.
    QCOMPARE(pane.headerTexts(), QStringList({ QStringLiteral("🗂"), QStringLiteral("Work") }));
    // Now the number of tasks in Work.
    QCOMPARE(pane.headerBadge()->count(), 2);
    QCOMPARE(pane.headerBadge()->tint(), theme().accent);
    QVERIFY(pane.headerMenuButton());
    QVERIFY(pane.backButton());
}

void TestListPaneViews::listMenuByPlace_data()
{
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("place");
    QTest::addColumn<QStringList>("items");

    // These texts have to match the menu exactly, as they are compared as strings.
    const QString edit = QStringLiteral("Edit list…");
    const QString up = QStringLiteral("Move earlier");
    const QString down = QStringLiteral("Move later");
    const QString line = QStringLiteral("—");
    const QString del = QStringLiteral("Delete list");
    // A move that is not possible is left out of the menu, not shown disabled.
    QTest::newRow("only list") << 1 << 0 << QStringList { edit, line, del };
    QTest::newRow("first of three") << 3 << 0 << QStringList { edit, down, line, del };
    QTest::newRow("middle of three") << 3 << 1 << QStringList { edit, up, down, line, del };
    QTest::newRow("last of three") << 3 << 2 << QStringList { edit, up, line, del };
}

void TestListPaneViews::listMenuByPlace()
{
    QFETCH(int, lists);
    QFETCH(int, place);
    QFETCH(QStringList, items);

    PaneFixture f;
    QList<TaskList> made;
    // Sort order equals the index, so place means the same list in made, in the overview rows and
    // in the store.
    for (int i = 0; i < lists; ++i)
        made << f.list(QStringLiteral("L%1").arg(i), i);
    TaskListPaneView& pane = f.make();
    // The menu belongs to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(pane.listMenu(made.at(place)));
    QCOMPARE(actionTexts(menu.get()), items);

    // The row's own menu offers the same, built as it opens.
    auto* rowButton = pane.overviewRows().at(place)->findChild<QToolButton*>(QStringLiteral("ListMenuButton"));
    QVERIFY(rowButton && rowButton->menu());
    // The row fills its menu when it is about to open. Sending the signal by hand does that
    // without putting a popup on screen.
    emit rowButton->menu()->aboutToShow();
    QCOMPARE(actionTexts(rowButton->menu()), items);

    // The moves reach the store's order; the row that sent one goes only later.
    if (QAction* later = action(rowButton->menu(), QStringLiteral("Move later"))) {
        // Becomes null when the button is destroyed. The button must survive the handler of its
        // own menu, so right after trigger() it still exists, and it goes once the event loop
        // runs.
        QPointer<QToolButton> sender(rowButton);
        later->trigger();
        QVERIFY(sender);
        QTRY_VERIFY(!sender);
        const QList<TaskList> order = TaskListManager::sortedLists(f.lists.lists());
        // From place 0 of three, L0, L1, L2 becomes L1, L0, L2: the moved list is found one place
        // further on.
        QCOMPARE(order.at(place + 1).id, made.at(place).id);
        // The rows are fetched again, because the old ones have been replaced.
        QCOMPARE(pane.overviewRows().at(place + 1)->list().id, made.at(place).id);
    }
}

void TestListPaneViews::openMenuOutlivesStoreChanges_data()
{
    QTest::addColumn<bool>("header");
    QTest::newRow("list header's menu") << true;
    QTest::newRow("overview row's menu") << false;
}

// A sync or a count refresh while a ⋯ menu is open leaves the menu open;
// the pane catches up once it closes.
void TestListPaneViews::openMenuOutlivesStoreChanges()
{
    QFETCH(bool, header);
    PaneFixture f;
    const TaskList work = f.list(QStringLiteral("Work"), 0);
    f.list(QStringLiteral("Home"), 1);
    // Work is first of two, so its menu offers "Move later" but not "Move earlier" in both cases.
    f.selection.set(header ? TasksListSelection::custom(work.id) : TasksListSelection(TasksListSelection::Kind::lists));
    TaskListPaneView& pane = f.make();
    pane.show();
    // A QPointer, because the button's destruction is what the test watches for: not while the
    // menu is open, but soon after.
    QPointer<QToolButton> button = header
        ? pane.headerMenuButton()
        : pane.overviewRows().at(0)->findChild<QToolButton*>(QStringLiteral("ListMenuButton"));
    QVERIFY(button && button->menu());
    QPointer<QMenu> menu = button->menu();
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    QVERIFY(menu->isVisible());

    f.add(QStringLiteral("from another machine"), f.at(11, 0), work.id);
    // Carries out any deleteLater() calls already queued. If the pane had scheduled the button or
    // menu for deletion, the checks below would see it now and not by chance later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    // The open menu also keeps its entries; it is not refilled under the user's hand.
    QCOMPARE(actionTexts(menu), (QStringList { "Edit list…", "Move later", "—", "Delete list" }));

    menu->hide();
    // Closing the menu releases the rebuild that was held back, and the old button goes with it.
    QTRY_VERIFY(!button);
    // The new header counts the task that arrived while the menu was open.
    if (header)
        QCOMPARE(pane.headerBadge()->count(), 1);
}

void TestListPaneViews::deletingShownListReturnsToOverview()
{
    PaneFixture f;
    const TaskList work = f.list(QStringLiteral("Work"), 0);
    const Task filed = f.add(QStringLiteral("filed"), f.at(11, 0), work.id);
    f.selection.set(TasksListSelection::custom(work.id));
    TaskListPaneView& pane = f.make();
    pane.show();

    // One menu serves both rounds, so its delete action has to work again after a cancel.
    std::unique_ptr<QMenu> menu(pane.listMenu(work));
    action(menu.get(), QStringLiteral("Delete list"))->trigger();
    // The dialog is there as soon as trigger() returns, so it is opened without blocking.
    QVERIFY(pane.deleteDialog());
    QCOMPARE(pane.deleteDialog()->text(), QStringLiteral("Delete “Work”?"));
    QCOMPARE(pane.deleteDialog()->informativeText(),
        QStringLiteral("The tasks in this list are kept — they just stop belonging to a list."));

    // Cancel first: nothing goes.
    button(pane.deleteDialog(), QStringLiteral("Cancel"))->click();
    // The dialog goes from the event loop, not within the click, so the test has to wait for it.
    QTRY_VERIFY(!pane.deleteDialog());
    QCOMPARE(f.lists.lists().size(), 1);
    // A pending id left behind by Cancel could be deleted by a later confirmation.
    QVERIFY(!pane.state().pendingDeleteID());

    action(menu.get(), QStringLiteral("Delete list"))->trigger();
    QTRY_VERIFY(pane.deleteDialog());
    button(pane.deleteDialog(), QStringLiteral("Delete List"))->click();
    // The deletion itself happens within the click; just the dialog takes longer to go.
    QVERIFY(f.lists.lists().isEmpty());
    // The task survives and merely loses its list, as the dialog promised.
    QCOMPARE(f.tasks.task(filed.id)->listID, std::nullopt);
    QCOMPARE(f.selection.value(), TasksListSelection(TasksListSelection::Kind::lists));
    // The pane has followed the selection away from the deleted list.
    QCOMPARE(pane.kind(), TaskListPaneKind::overview());
    QCOMPARE(pane.content(), TaskListPaneView::Content::overview);
    QTRY_VERIFY(!pane.deleteDialog());
    QVERIFY(!pane.state().showDeleteConfirm());
}

void TestListPaneViews::overviewEmptyState()
{
    PaneFixture f;
    f.selection.set(TasksListSelection::Kind::lists);
    TaskListPaneView& pane = f.make();
    QVERIFY(pane.listsEmptyState());
    QVERIFY(pane.overviewRows().isEmpty());
    // The label is missing altogether at zero rather than showing "0 tasks".
    QVERIFY(!pane.unfiledLabel()); // no task waits

    f.add(QStringLiteral("a"), f.at(11, 0));
    // A task without a start counts as unfiled as well, which makes two.
    f.add(QStringLiteral("b"), std::nullopt);
    QVERIFY(pane.unfiledLabel());
    QCOMPARE(pane.unfiledLabel()->text(), QStringLiteral("2 tasks are waiting to be filed."));

    // The button inside the empty state opens the same editor as the one in the header.
    QTest::mouseClick(pane.createFirstListButton(), Qt::LeftButton);
    QVERIFY(pane.state().showListEditor());
    QVERIFY(pane.state().editorIsNew());
    // Closed through the state, so no editor is open when the pane is destroyed.
    pane.state().closeListEditor();
}

void TestListPaneViews::overviewRowsOpenTheirList()
{
    PaneFixture f;
    // Made first and with the same sort order as alpha. A comparison by character code would put
    // "B" (66) before "a" (97), so the order checked below needs one that ignores case.
    const TaskList beta = f.list(QStringLiteral("Beta"), 0, 7);
    const TaskList alpha = f.list(QStringLiteral("alpha"), 0);
    f.selection.set(TasksListSelection::Kind::lists);
    TaskListPaneView& pane = f.make();
    pane.show();
    QCOMPARE(pane.overviewRows().size(), 2);
    // Equal sort order: by name, case-insensitively.
    QCOMPARE(pane.overviewRows().at(0)->list().id, alpha.id);
    // Row 1 is Beta, and its colour index 7 is outside the palette.
    QCOMPARE(pane.overviewRows().at(1)->color(), theme().accent);
    QTest::mouseClick(pane.overviewRows().at(1), Qt::LeftButton, {}, QPoint(40, 20));
    QCOMPARE(f.selection.value(), TasksListSelection::custom(beta.id));
    QCOMPARE(pane.kind(), TaskListPaneKind::custom(beta.id));
}

// Goes through the editor as a user would, from the button in the header to the new list's pane,
// with a blank name refused on the way.
void TestListPaneViews::editorCreatesList()
{
    PaneFixture f;
    f.selection.set(TasksListSelection::Kind::lists);
    TaskListPaneView& pane = f.make();
    pane.show();
    // The typed keys and clicks need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QTest::mouseClick(pane.newListButton(), Qt::LeftButton);
    QVERIFY(pane.editorPopover());
    ListEditor* editor = pane.listEditor();
    QCOMPARE(editor->titleLabel()->text(), QStringLiteral("New list"));
    QCOMPARE(editor->saveButton()->text(), QStringLiteral("Create"));
    QCOMPARE(editor->emojiField()->text(), QStringLiteral("🗂"));
    // The second swatch (blue) is ringed.
    QVERIFY(editor->swatches().at(1)->isRinged());
    // The draft starts without a name, so there is nothing to create yet.
    QVERIFY(!editor->saveButton()->isEnabled());

    QTest::keyClicks(editor->nameField(), QStringLiteral("   "));
    QVERIFY(!editor->saveButton()->isEnabled());
    // Return tries to save even though the button is disabled, so the state has to refuse the
    // blank name itself.
    QTest::keyClick(editor->nameField(), Qt::Key_Return);
    QVERIFY(f.lists.lists().isEmpty());

    // A pasted flag after the stand-by emoji: the flag stays, whole.
    editor->emojiField()->selectAll();
    // Drops the selection and puts the cursor at the end. Otherwise insert() would replace the
    // selected emoji, and there would be no two characters to choose from.
    editor->emojiField()->end(false);
    editor->emojiField()->insert(QStringLiteral("🇯🇵"));
    // The field itself is corrected to the kept character, not just the draft behind it.
    QCOMPARE(editor->emojiField()->text(), QStringLiteral("🇯🇵"));
    QTest::mouseClick(editor->swatches().at(2), Qt::LeftButton);
    QVERIFY(editor->swatches().at(2)->isRinged());
    QVERIFY(!editor->swatches().at(1)->isRinged());

    // Removes the three spaces typed earlier, so the name is exactly what follows.
    editor->nameField()->clear();
    QTest::keyClicks(editor->nameField(), QStringLiteral(" Trip "));
    QVERIFY(editor->saveButton()->isEnabled());
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(f.lists.lists().size(), 1);
    const TaskList trip = f.lists.lists().first();
    // " Trip " is trimmed on saving.
    QCOMPARE(trip.name, QStringLiteral("Trip"));
    QCOMPARE(trip.emoji, QStringLiteral("🇯🇵"));
    QCOMPARE(trip.colorIndex, 2);
    // The new list is opened at once.
    QCOMPARE(f.selection.value(), TasksListSelection::custom(trip.id));
    // The popover is destroyed a little later, from the event loop.
    QTRY_VERIFY(!pane.editorPopover());
}

// Pictures for review: the overview and one list, under the switch.
void TestListPaneViews::screenshots()
{
    PaneFixture f;
    const TaskList work = f.list(QStringLiteral("Work"), 0, 1, QStringLiteral("💼"));
    const TaskList errands = f.list(QStringLiteral("Errands"), 1, 2, QStringLiteral("🛒"));
    f.list(QStringLiteral("Side project"), 2, 4, QStringLiteral("🚀"));
    Task review = f.add(QStringLiteral("Review the draft"), f.at(9, 0), work.id);
    f.add(QStringLiteral("Plan the quarter"), f.at(13, 30), work.id);
    // Has no start. Created at 9:30, it belongs between the tasks at 9:00 and 13:30.
    Task unscheduled = makeTask(QStringLiteral("Call the printer"));
    unscheduled.createdAt = f.at(9, 30);
    unscheduled.listID = work.id;
    f.tasks.addTask(unscheduled);
    f.add(QStringLiteral("Groceries"), f.at(18, 0), errands.id);
    f.add(QStringLiteral("Stand-up"), f.at(10, 0));

    QWidget frame;
    frame.setAutoFillBackground(true);
    // Children inherit this palette, so switch and pane stand on the theme's colours and not on
    // the desktop's.
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Window, theme().background);
    palette.setColor(QPalette::WindowText, theme().foreground);
    frame.setPalette(palette);
    auto* column = new QVBoxLayout(&frame);
    column->setContentsMargins(0, 8, 0, 0);
    // The layout hands the switch to the frame, which deletes it.
    column->addWidget(new TasksListTypeSwitch(f.selection, theme(), f.lists, f.counts));
    f.selection.set(TasksListSelection::Kind::lists);
    // The one test that asks for the drawer's real rows, since here the look matters.
    TaskListPaneView& pane = f.make(true);
    // This makes the frame the pane's parent while the fixture's unique_ptr still owns it. The end
    // of the test has to undo that.
    column->addWidget(&pane, 1);
    frame.resize(440, 560);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    // Relative to the working directory. mkpath() also succeeds when the folder exists.
    QVERIFY(QDir().mkpath(QStringLiteral("artifacts")));
    // Lets pending layout and paint work finish, so the picture does not show a half-built pane.
    QApplication::processEvents();
    QVERIFY(frame.grab().save(QStringLiteral("artifacts/lists-overview.png")));
    f.selection.set(TasksListSelection::custom(work.id));
    // Checks the order before the picture is taken, so a wrong list fails the test and does not
    // just look odd.
    QCOMPARE(ListPaneFixture::titles(pane.shownTasks()),
        QStringList({ review.title, QStringLiteral("Call the printer"), QStringLiteral("Plan the quarter") }));
    QApplication::processEvents();
    QVERIFY(frame.grab().save(QStringLiteral("artifacts/list-work.png")));
    column->removeWidget(&pane);
    // The frame was declared after the fixture and is destroyed first. It would delete the pane as
    // its child, and the fixture's unique_ptr would then delete it a second time.
    pane.setParent(nullptr);
}

QTEST_MAIN(TestListPaneViews)
#include "tst_list_pane_views.moc"
