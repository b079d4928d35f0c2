// The switch and the list pane inside the main drawer, made the way the app
// makes them: every pane is reachable, and a list's rows are the drawer's.

#include "drawer/DrawerFixture.h"
#include "drawer/TaskRow.h"
#include "drawer/TaskSelection.h"
#include "drawer/TimelineSectionView.h"
#include "model/SmartList.h"
#include "panes/lists/TaskListPaneView.h"
#include "panes/lists/TasksListTypeSwitch.h"

#include <QScrollArea>
#include <QTest>

namespace {

// Plugs the real switch and list pane into the drawer through its two factory hooks. strip and
// pane stay null until those factories run, so a test calls make() before it touches either of
// them.
struct PanesDrawer : DrawerFixture {
    // Both widgets get this one counts object. It is built from base class members, which are
    // ready before it.
    SmartListCounts counts { store.defaults, store.clock, *store.store, lists };
    TasksListTypeSwitch* strip = nullptr;
    TaskListPaneView* pane = nullptr;

    PanesDrawer()
    {
        panes.makeSwitch = [this](MainDrawerView& drawer) -> QWidget* {
            strip = new TasksListTypeSwitch(*drawer.paneSelection(), AppTheme::system(), lists, counts);
            return strip;
        };
        panes.makeListPane = [this](MainDrawerView& drawer) -> QWidget* {
            TaskListPaneView::Dependencies d;
            d.selection = drawer.paneSelection();
            d.appTheme = AppTheme::system();
            d.taskManager = store.store.get();
            d.listManager = &lists;
            d.counts = &counts;
            d.defaults = &store.defaults;
            d.clock = &store.clock;
            // Rows come from the drawer's own factory rather than the pane, which is what ties
            // them to the drawer's edit mode.
            d.makeTaskRows = [&drawer](QWidget* parent) { return drawer.makeTaskRows(parent); };
            pane = new TaskListPaneView(d);
            return pane;
        };
    }

    // Needs a built pane, and gives null while the pane holds no row view.
    TimelineSectionView* listRows() const { return pane->findChild<TimelineSectionView*>(); }
};

} // namespace

class TestListPaneDrawer : public QObject {
    Q_OBJECT
private slots:
    void everyPaneIsReachable();
    void listRowsTakePartInEditMode();
};

void TestListPaneDrawer::everyPaneIsReachable()
{
    PanesDrawer f;
    const TaskList work = f.lists.create(QStringLiteral("Work"), QStringLiteral("💼"), 1);
    MainDrawerView& view = f.make();
    QCOMPARE(view.paneSwitch(), static_cast<QWidget*>(f.strip));
    QCOMPARE(view.contentPane(), static_cast<QWidget*>(view.timelineScroll()));

    // Three of the five selections share the one list pane widget. Tasks comes last because the
    // drawer already starts on the timeline, so the last click has to lead back to it.
    const QList<std::pair<TasksListSelection, QWidget*>> panes {
        { TasksListSelection::smart(SmartList::upcoming), f.pane },
        { TasksListSelection::Kind::lists, f.pane },
        { TasksListSelection::custom(work.id), f.pane },
        { TasksListSelection::Kind::templates, view.templatesPane() },
        { TasksListSelection::Kind::tasks, view.timelineScroll() },
    };
    for (const auto& [selection, widget] : panes) {
        QTest::mouseClick(f.strip->segment(selection), Qt::LeftButton);
        QCOMPARE(view.selection(), selection);
        QCOMPARE(view.contentPane(), widget);
        // Templates and tasks have no pane kind, so the comparison is skipped for them.
        if (const auto kind = TaskListPaneKind::forSelection(selection))
            QCOMPARE(f.pane->kind(), *kind);
    }
}

void TestListPaneDrawer::listRowsTakePartInEditMode()
{
    Task a = makeTask(QStringLiteral("A"), at(9, 0), at(9, 30));
    // The third argument puts B three days after A, so a view limited to one day would miss it.
    Task b = makeTask(QStringLiteral("B"), at(11, 0, 3), at(11, 30, 3));
    PanesDrawer f;
    const TaskList work = f.lists.create(QStringLiteral("Work"), QStringLiteral("💼"), 1);
    a.listID = work.id;
    b.listID = work.id;
    f.store.store->addTask(a);
    f.store.store->addTask(b);
    MainDrawerView& view = f.make();
    view.show();
    // The mouse click further down needs a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setSelection(TasksListSelection::custom(work.id));
    TimelineSectionView* rows = f.listRows();
    QVERIFY(rows);
    QCOMPARE(rows->entries().size(), 2);

    view.editMode()->toggleEditMode();
    QVERIFY(rows->isEditMode());
    // In edit mode a click on the row selects the task, and its id turns up in the drawer's own
    // selection model.
    QTest::mouseClick(rows->taskRow(b.id), Qt::LeftButton, {}, QPoint(40, 20));
    QCOMPARE(view.editMode()->selectionModel()->ids(), QSet<QUuid> { b.id });
    // Select All covers the list's tasks, whatever their day.
    const QList<QUuid> selectable = view.selectableTaskIDs();
    // Compared as sets, since the order of the ids does not matter here.
    QCOMPARE(QSet<QUuid>(selectable.cbegin(), selectable.cend()), (QSet<QUuid> { a.id, b.id }));
    view.editMode()->toggleEditMode();
    QVERIFY(!rows->isEditMode());
}

QTEST_MAIN(TestListPaneDrawer)
#include "tst_list_pane_drawer.moc"
