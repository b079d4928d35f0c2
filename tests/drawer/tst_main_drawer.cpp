// The main drawer against a real task store and providers filled by hand:
// what the day list shows, edit mode and its bulk operations, select-all,
// the instant task, panels, movability and the refresh when it appears.

#include "DrawerFixture.h"
#include "drawer/BarButton.h"
#include "drawer/DayListModel.h"
#include "drawer/DayTimelineSection.h"
#include "drawer/HeaderBar.h"
#include "drawer/ProgressDetailView.h"
#include "drawer/QuickTaskDial.h"
#include "drawer/RowParts.h"
#include "drawer/TaskSelection.h"
#include "drawer/TimelineMarkers.h"
#include "drawer/TimelineSectionView.h"
#include "drawer/WindowMovability.h"
#include "grid/TimeGridStack.h"
#include "grid/TimeGridView.h"
#include "grid/geometry/GridLayout.h"
#include "model/DayIndex.h"
#include "model/Formatters.h"
#include "model/Template.h"
#include "support/LocalTimeConversions.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>

Q_DECLARE_METATYPE(TasksListSelection)

namespace {

QStringList titlesOf(const QList<TimelineItem>& items)
{
    QStringList out;
    for (const TimelineItem& item : items) {
        if (const Task* t = item.taskValue())
            out << t->title;
        else if (const GoogleCalendarEvent* e = item.eventValue())
            out << e->id;
        else if (const NotionTodo* d = item.todoValue())
            out << QStringLiteral("todo:") + d->id;
    }
    return out;
}

QStringList titlesOf(const QList<QUuid>& ids, const StoreFixture& store)
{
    QStringList out;
    for (const QUuid& id : ids)
        out << store.task(id).title;
    return out;
}

TaskRow* dayRow(MainDrawerView& view, const QUuid& id)
{
    for (TimelineSectionView* list : view.timelineSection()->lists())
        if (TaskRow* row = list->taskRow(id))
            return row;
    return nullptr;
}

// The day's task rows that exist now, top to bottom.
QList<TaskRow*> madeDayRows(MainDrawerView& view)
{
    QList<TaskRow*> rows;
    for (TaskRow* row : view.timelineScroll()->viewport()->findChildren<TaskRow*>(Qt::FindDirectChildrenOnly))
        if (row->isVisible())
            rows << row;
    std::sort(rows.begin(), rows.end(), [](TaskRow* a, TaskRow* b) { return a->y() < b->y(); });
    return rows;
}

// Block numbers follow one another and each row lies below the one before,
// at the list's width.
bool consecutiveAndStacked(const QList<TaskRow*>& rows, int width)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i)->width() != width)
            return false;
        if (i == 0)
            continue;
        const int number = rows.at(i)->task().title.section(QLatin1Char(' '), 1).toInt();
        const int before = rows.at(i - 1)->task().title.section(QLatin1Char(' '), 1).toInt();
        if (number != before + 1 || rows.at(i)->y() <= rows.at(i - 1)->geometry().bottom())
            return false;
    }
    return true;
}

QSet<QUuid> idsOf(const QList<Task>& tasks)
{
    QSet<QUuid> ids;
    for (const Task& t : tasks)
        ids.insert(t.id);
    return ids;
}

} // namespace

class MainDrawerTest : public QObject {
    Q_OBJECT
private slots:
    void timelineMergesEverySource();
    void sectionShape_data();
    void sectionShape();
    void listKeepsItsPlaceUnlessEntriesChange();
    void taskTapAndNotes();
    void longDayMakesOnlyTheRowsInView_data();
    void longDayMakesOnlyTheRowsInView();
    void rowsInViewOutliveARefresh();

    void selectableTaskIDs_data();
    void selectableTaskIDs();
    void selectAllToggleComparesCounts_data();
    void selectAllToggleComparesCounts();
    void selectAllAndDeleteLeaveOtherDays();
    void bulkOperations_data();
    void bulkOperations();
    void editToggleAndDone();
    void barFollowsPaneAndGrid();
    void gridShowsTheDay();

    void instantTask_data();
    void instantTask();
    void nothingBelowOneSecond();

    void footerOpensPanels();
    void templateFromPaneGoesToTheDay();
    void progressPanel();
    void windowMovability();
    void dragByBackground();
    void appearRefreshesProviders();
    void dayPathsReadNoStoredTimes_data();
    void dayPathsReadNoStoredTimes();
};

void MainDrawerTest::timelineMergesEverySource()
{
    const Task a = makeTask(QStringLiteral("A"), at(9, 0), at(9, 30));
    const Task tomorrow = makeTask(QStringLiteral("Tomorrow"), at(9, 0, 1), at(9, 30, 1));
    Task linked = makeTask(QStringLiteral("Linked"), at(11, 0), at(11, 30));
    linked.notionPageID = QStringLiteral("p-linked");
    // A page already made a task on another day is no to-do either.
    Task linkedBefore = makeTask(QStringLiteral("Linked last week"), at(11, 0, -7), at(11, 30, -7));
    linkedBefore.notionPageID = QStringLiteral("p-before");
    DrawerFixture f({ a, tomorrow, linked, linkedBefore });
    f.google.setTodaysEvents({ makeEvent(QStringLiteral("g-9"), at(9, 0), at(10, 0)) });
    f.apple.setTodaysEvents({ makeEvent(QStringLiteral("apple-hidden"), at(8, 0), at(8, 30)) });
    f.notion.setTodos(
        { NotionTodo { QStringLiteral("p-linked"), QStringLiteral("Linked page"), std::nullopt, std::nullopt },
            NotionTodo { QStringLiteral("p-before"), QStringLiteral("Page of last week"), std::nullopt, std::nullopt },
            NotionTodo { QStringLiteral("p-open"), QStringLiteral("Open page"), std::nullopt, std::nullopt } });
    f.hide({ QStringLiteral("apple-hidden") });
    MainDrawerView& view = f.make();

    const QStringList expected { "g-9", "A", "Linked", "todo:p-open" };
    QCOMPARE(titlesOf(view.dayList()->combinedTimeline()), expected);
    QCOMPARE(titlesOf(view.timelineSection()->lists().first()->entries()), expected);

    // Every source's publication redraws the list.
    f.calendly.setTodaysEvents({ makeEvent(QStringLiteral("calendly-1"), at(12, 0), at(12, 30)) });
    f.outlook.setTodaysEvents({ makeEvent(QStringLiteral("outlook-1"), at(8, 0), at(8, 30)) });
    f.notion.setTodaysEvents({ makeEvent(QStringLiteral("notion-p-open"), at(13, 0), at(13, 30)) });
    f.store.store->completeTask(a.id);
    const QList<TimelineItem> shown = view.timelineSection()->lists().first()->entries();
    QCOMPARE(titlesOf(shown), (QStringList { "outlook-1", "g-9", "A", "Linked", "calendly-1", "notion-p-open" }));
    QVERIFY(shown.at(2).taskValue()->isCompleted);

    // The page's to-do comes back once no task links it, and goes with the next link.
    QVERIFY(f.store.store->commitEdit(linkedBefore.id, [](Task& t) { t.notionPageID = std::nullopt; }));
    QCOMPARE(titlesOf(view.dayList()->combinedTimeline()),
        (QStringList { "outlook-1", "g-9", "A", "Linked", "calendly-1", "notion-p-open", "todo:p-before" }));
    f.store.store->deleteTasks({ linked.id });
    Task again = makeTask(QStringLiteral("Again"), at(9, 0, 3), at(9, 30, 3));
    again.notionPageID = QStringLiteral("p-before");
    f.store.store->addTask(again);
    QCOMPARE(titlesOf(view.dayList()->combinedTimeline()),
        (QStringList { "outlook-1", "g-9", "A", "calendly-1", "notion-p-open", "todo:p-linked" }));
}

void MainDrawerTest::sectionShape_data()
{
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<int>("lists");
    QTest::addColumn<bool>("markers");
    QTest::addColumn<bool>("emptyFocusShown");

    QTest::newRow("plain day") << 0 << false << 1 << false << false;
    QTest::newRow("day starting at 4:00") << 240 << false << 1 << true << false;
    QTest::newRow("focus hours with a block in them") << 0 << true << 3 << false << false;
    QTest::newRow("focus hours, nothing in them") << 240 << true << 3 << true << true;
}

void MainDrawerTest::sectionShape()
{
    QFETCH(int, dayStart);
    QFETCH(bool, focus);
    QFETCH(int, lists);
    QFETCH(bool, markers);
    QFETCH(bool, emptyFocusShown);

    // Early, in focus (only when the block is wanted) and an unscheduled one.
    QList<Task> tasks { makeTask(QStringLiteral("Early"), at(8, 0), at(8, 30)) };
    if (!emptyFocusShown)
        tasks << makeTask(QStringLiteral("Focused"), at(10, 0), at(11, 0));
    Task unscheduled = makeTask(QStringLiteral("Someday"));
    unscheduled.createdAt = at(7, 0);
    tasks << unscheduled;
    DrawerFixture f(tasks);
    f.store.defaults.set(QStringLiteral("dayStartMinutes"), dayStart);
    f.store.defaults.set(QStringLiteral("focusHoursEnabled"), focus);
    MainDrawerView& view = f.make();
    f.store.clock.setNow(at(12, 0));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    DayTimelineSection* section = view.timelineSection();
    QCOMPARE(section->lists().size(), lists);
    QCOMPARE(section->topMarker() != nullptr, markers);
    QCOMPARE(section->bottomMarker() != nullptr, markers);
    if (markers) {
        QCOMPARE(section->topMarker()->text(), DayResetMarker::textFor(formatTimeOfDay(240, false)));
        QCOMPARE(section->bottomMarker()->text(), section->topMarker()->text());
    }
    if (!focus) {
        QCOMPARE(titlesOf(section->lists().first()->entries()).size(), tasks.size());
        return;
    }
    QCOMPARE(titlesOf(section->lists().at(0)->entries()), QStringList { "Early" });
    QCOMPARE(titlesOf(section->lists().at(2)->entries()), QStringList { "Someday" });
    QCOMPARE(section->emptyFocusLabel()->isVisible(), emptyFocusShown);
    QCOMPARE(section->emptyFocusLabel()->text(), QStringLiteral("No tasks during focus hours"));
    QCOMPARE(section->focusStartBar()->text(), FocusBoundaryBar::textFor(formatTimeOfDay(540, false), true));
    QCOMPARE(section->focusEndBar()->text(), FocusBoundaryBar::textFor(formatTimeOfDay(1080, false), false));

    // Turning the focus hours off goes back to one list with everything.
    f.store.defaults.set(QStringLiteral("focusHoursEnabled"), false);
    QCOMPARE(section->lists().size(), 1);
    QCOMPARE(section->lists().first()->entries().size(), tasks.size());
}

void MainDrawerTest::listKeepsItsPlaceUnlessEntriesChange()
{
    QList<Task> tasks;
    for (int i = 0; i < 24; ++i)
        tasks << makeTask(QStringLiteral("Block %1").arg(i), at(6, 0).addSecs(i * 1800), at(6, 25).addSecs(i * 1800));
    DrawerFixture f(tasks);
    MainDrawerView& view = f.make();
    view.resize(720, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    QScrollBar* bar = view.timelineScroll()->verticalScrollBar();
    QVERIFY(bar->maximum() > 100);
    bar->setValue(100);

    Task renamed = tasks.at(3);
    f.store.store->updateNotes(renamed.id, QStringLiteral("A change inside a block"));
    QCOMPARE(bar->value(), 100);

    f.store.store->addTask(makeTask(QStringLiteral("New today"), at(9, 10), at(9, 20)));
    QCOMPARE(bar->value(), 0);
}

void MainDrawerTest::taskTapAndNotes()
{
    const Task a = makeTask(QStringLiteral("A"), at(9, 0), at(9, 30));
    DrawerFixture f({ a });
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    TaskRow* row = view.timelineSection()->lists().first()->taskRow(a.id);
    QVERIFY(row);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::taskEditor);
    QCOMPARE(f.state.activePanel().task()->id, a.id);

    QTest::mouseClick(row->buttons()->button(TaskRow::Button::notes), Qt::LeftButton);
    QCOMPARE(f.notesOpened, QStringList { "A" });
}

void MainDrawerTest::longDayMakesOnlyTheRowsInView_data()
{
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<bool>("focus");
    QTest::newRow("one list") << 0 << false;
    QTest::newRow("focus hours between day-start markers") << 240 << true;
}

// A day of 200 blocks makes the rows of a screenful and the ones near it,
// the rest as the list scrolls to them; those scrolled away go.
void MainDrawerTest::longDayMakesOnlyTheRowsInView()
{
    QFETCH(int, dayStart);
    QFETCH(bool, focus);
    QList<Task> tasks;
    for (int i = 0; i < 200; ++i)
        tasks << makeTask(QStringLiteral("Block %1").arg(i), at(4, 0).addSecs(i * 300), at(4, 4).addSecs(i * 300));
    DrawerFixture f(tasks);
    f.store.defaults.set(QStringLiteral("dayStartMinutes"), dayStart);
    f.store.defaults.set(QStringLiteral("focusHoursEnabled"), focus);
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    QAbstractScrollArea* scroll = view.timelineScroll();
    qsizetype listed = 0;
    for (TimelineSectionView* list : view.timelineSection()->lists())
        listed += list->entries().size();
    QCOMPARE(listed, 200);

    QList<TaskRow*> made = madeDayRows(view);
    QVERIFY2(made.size() > 3 && made.size() < 30, qPrintable(QString::number(made.size())));
    QCOMPARE(made.first()->task().title, QStringLiteral("Block 0"));
    QVERIFY(consecutiveAndStacked(made, scroll->viewport()->width()));
    QCOMPARE(made.first()->y(), focus ? view.timelineSection()->topMarker()->parentWidget()->height() : 0);
    QPointer<TaskRow> first = made.first();

    QScrollBar* bar = scroll->verticalScrollBar();
    QVERIFY(bar->maximum() > 150 * 60);
    // Heights measured on the way may move the end; follow it.
    for (int i = 0; i < 5 && bar->value() != bar->maximum(); ++i)
        bar->setValue(bar->maximum());
    bar->setValue(bar->maximum());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    made = madeDayRows(view);
    QVERIFY2(made.size() > 3 && made.size() < 30, qPrintable(QString::number(made.size())));
    QCOMPARE(made.last()->task().title, QStringLiteral("Block 199"));
    QVERIFY(consecutiveAndStacked(made, scroll->viewport()->width()));
    // The end of the list sits at the end of the view, above the bottom padding.
    QWidget* last = focus ? view.timelineSection()->bottomMarker()->parentWidget() : made.last();
    QVERIFY(last->isVisible());
    QCOMPARE(last->geometry().bottom() + 1 + 8, scroll->viewport()->height());

    // A row made by scrolling opens its block like any other.
    QTest::mouseClick(made.last(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::taskEditor);
    QCOMPARE(f.state.activePanel().task()->id, tasks.last().id);
}

// Rows in view are kept while the day changes around them, with their open
// menus; edit mode makes them anew in its own shape.
void MainDrawerTest::rowsInViewOutliveARefresh()
{
    const Task a = makeTask(QStringLiteral("A"), at(9, 0), at(9, 30));
    const Task b = makeTask(QStringLiteral("B"), at(10, 0), at(10, 30));
    DrawerFixture f({ a, b });
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QPointer<TaskRow> rowA = dayRow(view, a.id);
    QVERIFY(rowA && rowA->isVisible());
    rowA->buttons()->togglePopover(TaskRow::PopoverKind::actions);
    QVERIFY(rowA->buttons()->popover());

    // A change inside a block, then a new block before A.
    f.store.store->updateNotes(b.id, QStringLiteral("A change inside a block"));
    QCOMPARE(dayRow(view, a.id), rowA.data());
    f.store.store->addTask(makeTask(QStringLiteral("Early"), at(8, 0), at(8, 30)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(dayRow(view, a.id), rowA.data());
    QVERIFY(rowA->isVisible());
    QCOMPARE(rowA->buttons()->openPopoverKind(), TaskRow::PopoverKind::actions);
    const QList<TaskRow*> made = madeDayRows(view);
    QCOMPARE(made.size(), 3);
    QCOMPARE(made.at(1), rowA.data());
    QCOMPARE(made.at(1)->y(), made.at(0)->geometry().bottom() + 1 + TimelineSectionView::sameKindGap);

    view.editMode()->toggleEditMode();
    QTRY_VERIFY(rowA.isNull());
    TaskRow* editRow = dayRow(view, a.id);
    QVERIFY(editRow && editRow->isEditMode() && editRow->isVisible());
    QTest::mouseClick(editRow, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(view.editMode()->selectionModel()->ids(), QSet<QUuid> { a.id });
    QVERIFY(editRow->isSelected());
    QCOMPARE(madeDayRows(view).size(), 3);
}

void MainDrawerTest::selectableTaskIDs_data()
{
    QTest::addColumn<int>("pane");
    QTest::addColumn<QStringList>("expected");

    // Today: A (listed), B; tomorrow: C (listed); last week, done: D.
    QTest::newRow("tasks pane: the day's tasks only") << 0 << QStringList { "B", "A" };
    QTest::newRow("custom list: its members in store order") << 1 << QStringList { "A", "C" };
    QTest::newRow("smart list: as the list shows it") << 2 << QStringList { "C" };
    QTest::newRow("lists overview: nothing") << 3 << QStringList {};
    QTest::newRow("templates: nothing") << 4 << QStringList {};
}

void MainDrawerTest::selectableTaskIDs()
{
    QFETCH(int, pane);
    QFETCH(QStringList, expected);

    DrawerFixture f;
    const TaskList work = f.lists.create(QStringLiteral("Work"), QStringLiteral("💼"), 1);
    Task a = makeTask(QStringLiteral("A"), at(11, 0), at(11, 30));
    a.listID = work.id;
    const Task b = makeTask(QStringLiteral("B"), at(9, 0), at(9, 30));
    Task c = makeTask(QStringLiteral("C"), at(9, 0, 1), at(9, 30, 1));
    c.listID = work.id;
    Task d = makeTask(QStringLiteral("D"), at(9, 0, -7), at(9, 30, -7));
    d.isCompleted = true;
    for (const Task& t : { a, b, c, d })
        f.store.store->addTask(t);
    MainDrawerView& view = f.make();
    const QList<TasksListSelection> panes { TasksListSelection::Kind::tasks, TasksListSelection::custom(work.id),
        TasksListSelection::smart(SmartList::upcoming), TasksListSelection::Kind::lists,
        TasksListSelection::Kind::templates };
    view.setSelection(panes.at(pane));
    QCOMPARE(titlesOf(view.selectableTaskIDs(), f.store), expected);
    QCOMPARE(view.bulkBar()->allTaskIDs(), view.selectableTaskIDs());
}

void MainDrawerTest::selectAllToggleComparesCounts_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("selectedShown");
    QTest::addColumn<int>("selectedElsewhere");
    QTest::addColumn<int>("expectedShown");
    QTest::addColumn<int>("expectedElsewhere");

    QTest::newRow("empty pane, nothing selected") << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("two of three selected: all three") << 3 << 2 << 0 << 3 << 0;
    QTest::newRow("all three selected: cleared") << 3 << 3 << 0 << 0 << 0;
    // Only the counts are compared.
    QTest::newRow("three elsewhere, three shown: cleared") << 3 << 0 << 3 << 0 << 0;
    QTest::newRow("two elsewhere, three shown: replaced") << 3 << 0 << 2 << 3 << 0;
}

void MainDrawerTest::selectAllToggleComparesCounts()
{
    QFETCH(int, shown);
    QFETCH(int, selectedShown);
    QFETCH(int, selectedElsewhere);
    QFETCH(int, expectedShown);
    QFETCH(int, expectedElsewhere);

    QList<QUuid> shownIDs;
    QSet<QUuid> selected;
    for (int i = 0; i < shown; ++i) {
        shownIDs << QUuid::createUuid();
        if (i < selectedShown)
            selected.insert(shownIDs.last());
    }
    QSet<QUuid> elsewhere;
    for (int i = 0; i < selectedElsewhere; ++i)
        elsewhere.insert(QUuid::createUuid());

    TaskSelection selection;
    selection.setIds(selected + elsewhere);
    BulkActionBar bar(selection, AppTheme::system(), DrawerEditMode::shiftOptions(), {});
    bar.setAllTaskIDs(shownIDs);
    const QString before = bar.selectButtonText();
    QCOMPARE(before,
        selection.ids().isEmpty() ? QStringLiteral("Select All")
                                  : QStringLiteral("%1 selected").arg(selection.ids().size()));
    QTest::mouseClick(bar.selectButton(), Qt::LeftButton);
    const QSet<QUuid> after = selection.ids();
    QCOMPARE(int((after & QSet<QUuid>(shownIDs.cbegin(), shownIDs.cend())).size()), expectedShown);
    QCOMPARE(int((after & elsewhere).size()), expectedElsewhere);
    QCOMPARE(bar.showsSelectionActions(), !after.isEmpty());
}

void MainDrawerTest::selectAllAndDeleteLeaveOtherDays()
{
    const Task a = makeTask(QStringLiteral("A"), at(9, 0), at(9, 30));
    const Task b = makeTask(QStringLiteral("B"), at(10, 0), at(10, 30));
    const Task tomorrow = makeTask(QStringLiteral("Tomorrow"), at(9, 0, 1), at(9, 30, 1));
    const Task lastWeek = makeTask(QStringLiteral("Last week"), at(9, 0, -7), at(9, 30, -7));
    DrawerFixture f({ a, b, tomorrow, lastWeek });
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QTest::mouseClick(view.footer()->editToggle(), Qt::LeftButton);
    QVERIFY(view.editMode()->isEditMode());
    QVERIFY(view.bulkBar()->isVisible());
    QTest::mouseClick(view.bulkBar()->selectButton(), Qt::LeftButton);
    QCOMPARE(view.editMode()->selectedTaskIDs(), idsOf({ a, b }));
    QCOMPARE(view.bulkBar()->selectButtonText(), QStringLiteral("2 selected"));
    QTest::mouseClick(view.bulkBar()->deleteButton(), Qt::LeftButton);

    QCOMPARE(f.store.store->tasks().size(), 2);
    QVERIFY(f.store.store->task(tomorrow.id));
    QVERIFY(f.store.store->task(lastWeek.id));
    QCOMPARE(f.usage.size(), 1);
    QCOMPARE(f.usage.first().properties.value(QStringLiteral("count")), QStringLiteral("2"));
}

void MainDrawerTest::bulkOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("event");

    QTest::newRow("+1h chip") << QStringLiteral("shift") << QString();
    QTest::newRow("complete") << QStringLiteral("complete") << QStringLiteral("usage task_bulk_completed count=3");
    QTest::newRow("delete") << QStringLiteral("delete") << QStringLiteral("usage task_bulk_deleted count=3");
}

void MainDrawerTest::bulkOperations()
{
    QFETCH(QString, operation);
    QFETCH(QString, event);

    const Task a = makeTask(QStringLiteral("A"), at(9, 0), at(9, 30));
    const Task b = makeTask(QStringLiteral("B"), at(11, 0), at(12, 0));
    // No end: a shift leaves it where it is.
    Task open = makeTask(QStringLiteral("Open"), at(13, 0));
    const Task other = makeTask(QStringLiteral("Other"), at(14, 0), at(15, 0));
    DrawerFixture f({ a, b, open, other });
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.editMode()->toggleEditMode();
    view.editMode()->selectionModel()->setIds(idsOf({ a, b, open }));
    f.store.log.clear();

    if (operation == QLatin1String("shift")) {
        QCOMPARE(view.bulkBar()->shiftChips().size(), 4);
        QTest::mouseClick(view.bulkBar()->shiftChips().at(2), Qt::LeftButton);
    } else if (operation == QLatin1String("complete")) {
        QTest::mouseClick(view.bulkBar()->completeButton(), Qt::LeftButton);
    } else {
        QTest::mouseClick(view.bulkBar()->deleteButton(), Qt::LeftButton);
    }

    // The event (if any) comes before anything the store does.
    QVERIFY(f.store.log.contains(QStringLiteral("store")));
    if (event.isEmpty()) {
        QVERIFY(f.usage.isEmpty());
    } else {
        QCOMPARE(f.usage.size(), 1);
        QCOMPARE(f.store.log.first(), event);
    }
    QVERIFY(!view.editMode()->isEditMode());
    QVERIFY(view.editMode()->selectedTaskIDs().isEmpty());
    QVERIFY(!view.bulkBar()->isVisible());

    // One save is written for the whole batch.
    QCOMPARE(f.store.saved->count(), 0);
    f.store.settle();
    QCOMPARE(f.store.saved->count(), 1);

    const StoreFixture& s = f.store;
    if (operation == QLatin1String("shift")) {
        QCOMPARE(s.task(a.id).startTime, at(10, 0));
        QCOMPARE(s.task(a.id).endTime, at(10, 30));
        QCOMPARE(s.task(b.id).startTime, at(12, 0));
        QCOMPARE(s.task(open.id).startTime, at(13, 0));
        QCOMPARE(s.task(other.id).startTime, at(14, 0));
    } else if (operation == QLatin1String("complete")) {
        for (const Task& t : { a, b, open })
            QVERIFY(s.task(t.id).isCompleted);
        QVERIFY(!s.task(other.id).isCompleted);
    } else {
        QCOMPARE(s.store->tasks().size(), 1);
        QCOMPARE(s.store->tasks().first().id, other.id);
    }
}

void MainDrawerTest::editToggleAndDone()
{
    const Task a = makeTask(QStringLiteral("A"), at(9, 0), at(9, 30));
    const Task b = makeTask(QStringLiteral("B"), at(10, 0), at(10, 30));
    DrawerFixture f({ a, b });
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    view.editMode()->toggleEditMode();
    QCOMPARE(view.footer()->editToggle()->look().symbol, QStringLiteral("checkmark.circle.fill"));
    QCOMPARE(view.footer()->editToggle()->hint(), QStringLiteral("Done"));
    // A row tapped in edit mode selects instead of opening.
    QTest::mouseClick(view.timelineSection()->lists().first()->taskRow(a.id), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(view.editMode()->selectedTaskIDs(), idsOf({ a }));
    QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::none);
    view.editMode()->toggleEditMode();
    QVERIFY(!view.editMode()->isEditMode());
    QVERIFY(view.editMode()->selectedTaskIDs().isEmpty());
    view.editMode()->toggleEditMode();
    QVERIFY(view.editMode()->selectedTaskIDs().isEmpty());

    view.editMode()->selectionModel()->setIds(idsOf({ a, b }));
    const QList<Task> before = f.store.store->tasks();
    QTest::mouseClick(view.bulkBar()->doneButton(), Qt::LeftButton);
    QVERIFY(!view.editMode()->isEditMode());
    QVERIFY(view.editMode()->selectedTaskIDs().isEmpty());
    QCOMPARE(f.store.store->tasks(), before);
    QVERIFY(f.usage.isEmpty());
}

void MainDrawerTest::barFollowsPaneAndGrid()
{
    const Task a = makeTask(QStringLiteral("A"), at(9, 0), at(9, 30));
    const Task b = makeTask(QStringLiteral("B"), at(10, 0), at(10, 30));
    DrawerFixture f({ a, b });
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.editMode()->toggleEditMode();
    view.editMode()->selectionModel()->setIds(idsOf({ a, b }));

    // Another pane keeps the mode and the selection.
    view.setSelection(TasksListSelection::smart(SmartList::today));
    QVERIFY(view.bulkBar()->isVisible());
    QCOMPARE(view.editMode()->selectedTaskIDs().size(), 2);
    view.setSelection(TasksListSelection::Kind::lists);
    QVERIFY(!view.bulkBar()->isVisible());
    QVERIFY(view.editMode()->isEditMode());
    view.showTaskPane();
    QVERIFY(view.bulkBar()->isVisible());

    // The grid hides the bar but keeps edit mode; turning it off brings it back.
    QTest::mouseClick(view.footer()->gridToggle(), Qt::LeftButton);
    QVERIFY(view.isGridShown());
    QVERIFY(view.editMode()->isEditMode());
    QVERIFY(!view.bulkBar()->isVisible());
    QCOMPARE(view.footer()->gridToggle()->hint(), QStringLiteral("List View"));
    QVERIFY(view.contentPane() != view.timelineScroll());
    QTest::mouseClick(view.footer()->gridToggle(), Qt::LeftButton);
    QVERIFY(view.bulkBar()->isVisible());
    QCOMPARE(view.contentPane(), view.timelineScroll());
    QCOMPARE(view.editMode()->selectedTaskIDs().size(), 2);
}

void MainDrawerTest::gridShowsTheDay()
{
    const Task a = makeTask(QStringLiteral("A"), at(9, 0), at(9, 30));
    const Task tomorrow = makeTask(QStringLiteral("Tomorrow"), at(9, 0, 1), at(9, 30, 1));
    DrawerFixture f({ a, tomorrow });
    f.google.setTodaysEvents({ makeEvent(QStringLiteral("g-9"), at(9, 0), at(10, 0)) });
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QTest::mouseClick(view.footer()->gridToggle(), Qt::LeftButton);
    QCOMPARE(view.contentPane(), static_cast<QWidget*>(view.gridView()));
    const TimeGridStack& stack = *view.gridView()->stack();
    QVERIFY(stack.eventFrame(QStringLiteral("g-9")));
    QVERIFY(stack.taskSlot(a.id));
    QVERIFY(!stack.taskSlot(tomorrow.id));
    // Events that arrive later reach the grid too.
    f.apple.setTodaysEvents({ makeEvent(QStringLiteral("apple-11"), at(11, 0), at(11, 30)) });
    QVERIFY(stack.eventFrame(QStringLiteral("apple-11")));

    // The grid's open-full action opens the task editor.
    view.gridView()->openFullEditor(a);
    QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::taskEditor);
    QCOMPARE(f.state.activePanel().task()->id, a.id);
}

void MainDrawerTest::instantTask_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("durationIndex");

    QTest::newRow("15 minutes") << 15 << qint64(900) << 0;
    // 45 lies as near to 30 as to 60: the shorter bucket.
    QTest::newRow("45 minutes") << 45 << qint64(2700) << 1;
    QTest::newRow("1h 30m arrives as one hour and thirty") << 90 << qint64(5400) << 3;
    QTest::newRow("2 hours") << 120 << qint64(7200) << 4;
}

void MainDrawerTest::instantTask()
{
    QFETCH(int, chip);
    QFETCH(qint64, seconds);
    QFETCH(int, durationIndex);

    const Task earlier = makeTask(QStringLiteral("Earlier"), at(15, 0), at(16, 0));
    DrawerFixture f({ earlier });
    f.store.clock.setNow(at(14, 7, 0, 30));
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QTest::mouseClick(view.header()->quickTaskButton(), Qt::LeftButton);
    QVERIFY(view.header()->isQuickTaskDialShown());
    QuickTaskDial* dial = view.header()->quickTaskDial();
    QVERIFY(dial);
    QTest::mouseClick(dial->chip(chip), Qt::LeftButton);
    QTest::mouseClick(dial->startButton(), Qt::LeftButton);

    QCOMPARE(f.store.store->tasks().size(), 2);
    const Task& made = f.store.store->tasks().last();
    QCOMPARE(made.title, QStringLiteral("Instant Task"));
    QCOMPARE(made.emoji, QStringLiteral("\u26A1\uFE0F"));
    QCOMPARE(made.startTime, at(14, 7, 0, 30));
    QCOMPARE(made.createdAt, at(14, 7, 0, 30));
    QCOMPARE(made.endTime, at(14, 7, 0, 30).addSecs(seconds));
    QCOMPARE(made.durationIndex, durationIndex);
    QCOMPARE(made.colorIndex, 0);
    QVERIFY(!made.isTimerTask);
    QVERIFY(!made.isCompleted);
    QVERIFY(f.store.reported().contains(made.id) || f.store.bridge.isFlushScheduled());
    QVERIFY(f.store.store->isSavePending());
    QVERIFY(f.usage.isEmpty());
    QVERIFY(!view.header()->isQuickTaskDialShown());
    QTRY_VERIFY(!view.header()->quickTaskDial());
    // Placed by its start, before the block at 15:00.
    QCOMPARE(titlesOf(view.dayList()->combinedTimeline()), (QStringList { "Instant Task", "Earlier" }));
}

void MainDrawerTest::nothingBelowOneSecond()
{
    DrawerFixture f;
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.header()->setQuickTaskDialShown(true);
    view.startInstantTask(0, 0);
    QVERIFY(f.store.store->tasks().isEmpty());
    QVERIFY(view.header()->isQuickTaskDialShown());
    view.startInstantTask(0, 30);
    view.startInstantTask(0, 30);
    // Two in a row both exist, overlapping, without a check.
    QCOMPARE(f.store.store->tasks().size(), 2);
}

void MainDrawerTest::footerOpensPanels()
{
    DrawerFixture f;
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    FooterBarSection* footer = view.footer();
    QCOMPARE(footer->toolButtons().size(), 5);

    QTest::mouseClick(footer->scheduleSegment(), Qt::LeftButton);
    QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::week);
    QVERIFY(footer->state().isScheduleActive);
    QTest::mouseClick(footer->settingsButton(), Qt::LeftButton);
    QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::settings);
    QVERIFY(!footer->state().isScheduleActive);
    QTest::mouseClick(footer->newTaskButton(), Qt::LeftButton);
    QCOMPARE(f.state.activePanel(), ActivePanel::taskEditor());
    QVERIFY(!f.state.activePanel().task());
    const QList<QAction*> items = footer->moreViewsButton()->menu()->actions();
    QCOMPARE(items.size(), 3);
    const QList<ActivePanel::Kind> kinds { ActivePanel::Kind::analytics, ActivePanel::Kind::history,
        ActivePanel::Kind::todos };
    for (int i = 0; i < 3; ++i) {
        items.at(i)->trigger();
        QCOMPARE(f.state.activePanel().kind(), kinds.at(i));
    }
    QTest::mouseClick(footer->tasksSegment(), Qt::LeftButton);
    QCOMPARE(f.state.activePanel().kind(), ActivePanel::Kind::none);
    // The panel buttons never change the pane, the grid or edit mode.
    QCOMPARE(view.selection(), TasksListSelection(TasksListSelection::Kind::tasks));
    QVERIFY(!view.isGridShown());
    QVERIFY(!view.editMode()->isEditMode());
}

void MainDrawerTest::templateFromPaneGoesToTheDay()
{
    DrawerFixture f;
    MainDrawerView& view = f.make();
    view.setSelection(TasksListSelection::Kind::templates);
    Template morning;
    morning.id = QUuid::createUuid();
    morning.name = QStringLiteral("Morning");
    TemplateBlock block;
    block.title = QStringLiteral("Plan");
    block.startTime = QStringLiteral("9:00 AM");
    block.endTime = QStringLiteral("9:30 AM");
    morning.blocks = { block };
    view.applyTemplateFromPane(morning, 1, false);
    QCOMPARE(f.store.store->tasks().size(), 1);
    QCOMPARE(f.store.store->tasks().first().startTime, at(9, 0, 1));
    QCOMPARE(view.selection(), TasksListSelection(TasksListSelection::Kind::tasks));
}

void MainDrawerTest::progressPanel()
{
    DrawerFixture f({ makeTask(QStringLiteral("A"), at(9, 0), at(11, 0)) });
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(view.header()->progressCard(), Qt::LeftButton);
    QVERIFY(view.progress()->isShown());
    ProgressDetailView* panel = view.progress()->detail();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->geometry(), view.rect());
    // A click inside the panel leaves it open; its close button closes it.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(200, 400));
    QVERIFY(view.progress()->isShown());
    QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    QVERIFY(!view.progress()->isShown());
    // It is independent of the side panel.
    f.state.setActivePanel(ActivePanel::Kind::settings);
    view.progress()->setShown(true);
    QVERIFY(view.progress()->isShown());
}

void MainDrawerTest::windowMovability()
{
    DrawerFixture f;
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto flag = [&view] {
        QCoreApplication::processEvents();
        return WindowMovabilityController::isMovableByWindowBackground(view.window());
    };
    QVERIFY(flag());
    view.toggleGridView();
    QVERIFY(!flag());
    view.toggleGridView();
    QVERIFY(flag());
    view.editMode()->toggleEditMode();
    QVERIFY(!flag());
    view.editMode()->finishEditing();
    QVERIFY(flag());
    f.state.setActivePanel(ActivePanel::taskEditor());
    QVERIFY(!flag());
    f.state.setActivePanel(ActivePanel::Kind::none);
    QVERIFY(flag());
    // Changes within one turn: the last one decides.
    view.editMode()->toggleEditMode();
    view.editMode()->toggleEditMode();
    view.toggleGridView();
    QVERIFY(!flag());
}

void MainDrawerTest::dragByBackground()
{
    DrawerFixture f;
    MainDrawerView& view = f.make();
    view.move(100, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    // Between the countdown and the progress card nothing takes the press.
    QWidget* header = view.header();
    const QPoint spot(header->width() / 2 - 120, header->height() / 2);
    QVERIFY(header->childAt(spot) == nullptr);
    const QPoint start = view.pos();
    const auto moveTo = [header](const QPoint& to) {
        QMouseEvent move(
            QEvent::MouseMove, QPointF(to), header->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(header, &move);
    };
    // A jitter of a few pixels is still a click.
    QTest::mousePress(header, Qt::LeftButton, {}, spot);
    moveTo(spot + QPoint(3, 2));
    QTest::mouseRelease(header, Qt::LeftButton, {}, spot + QPoint(3, 2));
    QCOMPARE(view.pos(), start);

    QTest::mousePress(header, Qt::LeftButton, {}, spot);
    QMouseEvent move(QEvent::MouseMove, QPointF(spot + QPoint(40, 25)),
        header->mapToGlobal(QPointF(spot + QPoint(40, 25))), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(header, &move);
    QTest::mouseRelease(header, Qt::LeftButton, {}, spot + QPoint(40, 25));
    QCOMPARE(view.pos(), start + QPoint(40, 25));

    // In edit mode the same drag leaves the window where it is.
    view.editMode()->toggleEditMode();
    QCoreApplication::processEvents();
    const QPoint still = view.pos();
    QTest::mousePress(header, Qt::LeftButton, {}, spot);
    QCoreApplication::sendEvent(header, &move);
    QTest::mouseRelease(header, Qt::LeftButton, {}, spot + QPoint(40, 25));
    QCOMPARE(view.pos(), still);
}

void MainDrawerTest::appearRefreshesProviders()
{
    {
        // Nothing signed in: only Google's (empty) refresh.
        DrawerFixture f;
        MainDrawerView& view = f.make();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(f.providerLog, QStringList { "google.refresh" });
    }
    DrawerFixture f;
    f.google.setSelectedAccount(GoogleAccount { QStringLiteral("acct-1"), QStringLiteral("me@example.com") });
    f.google.remoteCalendars = { GoogleCalendar { QStringLiteral("work"), QStringLiteral("Work"), true, std::nullopt },
        GoogleCalendar { QStringLiteral("home"), std::nullopt, std::nullopt, std::nullopt } };
    f.apple.setAuthorized(true);
    f.outlook.setAccounts({ OutlookAccount { QStringLiteral("o-1"), QStringLiteral("me@example.org") } });
    MainDrawerView& view = f.make();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The answer lands on the main thread a turn later: every calendar is
    // chosen and kept for the account, which refreshes the events once more.
    QTRY_COMPARE(f.google.calendars().size(), 2);
    QCOMPARE(f.providerLog,
        (QStringList {
            "google.fetchCalendars acct-1", "google.refresh", "apple.fetch", "outlook.refresh", "google.refresh" }));
    const QSet<QString> all { QStringLiteral("work"), QStringLiteral("home") };
    QCOMPARE(f.google.selectedCalendarIDs(), all);
    QCOMPARE(f.google.selectedCalendarIDs(QStringLiteral("acct-1")), all);

    {
        // A choice already made is kept and nothing is stored over it.
        DrawerFixture g;
        g.google.setSelectedAccount(GoogleAccount { QStringLiteral("acct-2"), QString() });
        g.google.remoteCalendars
            = { GoogleCalendar { QStringLiteral("work"), std::nullopt, std::nullopt, std::nullopt } };
        g.google.setSelectedCalendarIDs({ QStringLiteral("home") });
        MainDrawerView& other = g.make();
        other.show();
        QTRY_COMPARE(g.google.calendars().size(), 1);
        QCOMPARE(g.google.selectedCalendarIDs(), QSet<QString> { QStringLiteral("home") });
        QVERIFY(g.google.selectedCalendarIDs(QStringLiteral("acct-2")).isEmpty());
        QCOMPARE(g.providerLog, (QStringList { "google.fetchCalendars acct-2", "google.refresh" }));
    }

    // Shown again with calendars known: no new fetch, the choice stays.
    view.hide();
    f.providerLog.clear();
    view.show();
    QCOMPARE(f.providerLog, (QStringList { "google.refresh", "apple.fetch", "outlook.refresh" }));
}

void MainDrawerTest::dayPathsReadNoStoredTimes_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("day list merge") << "merge";
    QTest::newRow("select all, tasks pane") << "tasks";
    QTest::newRow("select all, today") << "today";
    QTest::newRow("select all, upcoming") << "upcoming";
    QTest::newRow("select all, overdue") << "overdue";
    QTest::newRow("select all, completed") << "completed";
    QTest::newRow("smart list counts") << "counts";
    QTest::newRow("time grid's day") << "grid";
}

// What opening the drawer runs over the whole store answers as the plain
// rules do, without working out each task's local time again (a year of
// history crosses the clock changes, where every such comparison asks the
// zone file).
void MainDrawerTest::dayPathsReadNoStoredTimes()
{
    QFETCH(QString, path);

    // Three blocks today and one tomorrow among 1,500 over the year before;
    // some done, some with deadlines passed or to come.
    QList<Task> tasks;
    for (int i = 0; i < 1500; ++i) {
        const int day = -1 - i / 4;
        Task t = makeTask(QStringLiteral("H%1").arg(i), at(8 + i % 4, 0, day), at(8 + i % 4, 45, day));
        t.isCompleted = i % 3 == 0;
        if (i % 5 == 0)
            t.deadline = at(18, 0, day + (i % 2 ? 400 : 0));
        tasks << t;
    }
    tasks.insert(700, makeTask(QStringLiteral("Today 9"), at(9, 0), at(9, 30)));
    tasks.insert(20, makeTask(QStringLiteral("Today 11"), at(11, 0), at(11, 30)));
    Task late = makeTask(QStringLiteral("Today 15"), at(15, 0), at(15, 30));
    late.deadline = at(9, 0);
    tasks << late << makeTask(QStringLiteral("Tomorrow"), at(9, 0, 1), at(9, 30, 1));
    // Added in the app, not read from disk: the times stay local, as the
    // editor makes them.
    DrawerFixture f;
    TaskManager& store = *f.store.store;
    {
        const TaskManager::Batch batch(store);
        for (const Task& t : tasks)
            store.addTask(t);
    }
    DayListModel model(store, f.store.defaults, f.store.clock, DayListModel::Sources {});
    SmartListCounts counts(f.store.defaults, f.store.clock, store, f.lists);
    const SmartListContext context(f.store.clock.now(), 0);

    const auto run = [&]() -> QStringList {
        if (path == QLatin1String("merge"))
            return titlesOf(model.combinedTimeline());
        if (path == QLatin1String("counts")) {
            counts.recount(store.tasks());
            QStringList out;
            for (SmartList list : SmartList::allCases())
                out << QString::number(counts.smart().value(list));
            return out;
        }
        if (path == QLatin1String("tasks"))
            return titlesOf(model.selectableTaskIDs(TasksListSelection::Kind::tasks), f.store);
        if (path == QLatin1String("grid")) {
            QStringList out;
            for (const Task& t : gridlayout::tasksOfDay(DayIndex::of(store), gridlayout::Day::of(f.store.clock.now())))
                out << t.title;
            return out;
        }
        const std::optional<SmartList> list = SmartList::fromRawValue(path);
        return titlesOf(model.selectableTaskIDs(TasksListSelection::smart(*list)), f.store);
    };
    // The plain rules over the list, every task's times compared as they are.
    const auto expected = [&]() -> QStringList {
        if (path == QLatin1String("merge") || path == QLatin1String("tasks")) {
            daytimeline::Sources sources;
            sources.tasks = store.tasks();
            return titlesOf(daytimeline::combine(sources, f.store.clock.now(), 0));
        }
        QStringList out;
        if (path == QLatin1String("grid")) {
            for (const Task& t : gridlayout::tasksOfDay(store.tasks(), gridlayout::Day::of(f.store.clock.now())))
                out << t.title;
            return out;
        }
        for (SmartList list : SmartList::allCases()) {
            const QList<Task> members = list.tasks(store.tasks(), context);
            if (path == QLatin1String("counts"))
                out << QString::number(members.size());
            else if (list.rawValue() == path)
                for (const Task& t : members)
                    out << t.title;
        }
        return out;
    };

    // The first run may build the index; what counts is every run after it.
    QCOMPARE(run(), expected());
    localtimeconversions::count = 0;
    const QStringList answer = run();
    const long conversions = localtimeconversions::count;
    QCOMPARE(answer, expected());
    // A few for the day's bounds and the day's own tasks, never one per stored task.
    QVERIFY2(conversions < 100, qPrintable(QStringLiteral("%1 local-time conversions").arg(conversions)));
}

QTEST_MAIN(MainDrawerTest)
#include "tst_main_drawer.moc"
