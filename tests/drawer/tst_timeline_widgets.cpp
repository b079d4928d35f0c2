// The day timeline's widgets driven the way a user drives them, on the
// offscreen platform, against a recording double of the store actions.

#include "TimelineFixture.h"
#include "drawer/EntryRows.h"
#include "drawer/ProgressDetailView.h"
#include "drawer/QuickTaskDial.h"
#include "drawer/RowParts.h"
#include "drawer/RunningTimerStrip.h"
#include "drawer/TaskActionsMenu.h"
#include "drawer/TaskRow.h"
#include "drawer/TaskSelection.h"
#include "drawer/TimelineSectionView.h"
#include "drawer/TimelineSymbols.h"
#include "ui/Fonts.h"
#include "ui/Popover.h"
#include "ui/SmartTooltipWrapper.h"
#include "ui/Symbols.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// Drives the timeline's widgets through synthetic clicks, hovers and drags and reads back what
// they show. A TimelineFixture supplies the settings, the lists, a clock that is moved by hand and
// a recorder that notes each store action as a line of text. Because the recorder changes no task,
// a test passes changed copies to setEntries() itself, as a refresh would. Making rows, closing
// popovers and laying out can finish later in the event loop, so such results are awaited with the
// QTRY macros, after the window has been exposed.
const AppTheme& theme()
{
    static const AppTheme t = AppTheme::named(QStringLiteral("Nord"));
    return t;
}

GoogleCalendarEvent calendarEvent(const QString& id, const QDateTime& start)
{
    return GoogleCalendarEvent { id, QStringLiteral("Stand-up"), start, start.addSecs(900), QStringLiteral("cal"),
        std::nullopt, std::nullopt };
}

// A section in a window of drawer size, shown and laid out.
struct Shown {
    // The window is the section's parent and deletes it, which is why the section is held as a
    // plain pointer.
    QWidget window;
    TimelineSectionView* section;
    Shown(TimelineFixture& f, const QList<TimelineItem>& entries)
    {
        section = new TimelineSectionView(f.env(), theme(), &window);
        section->setEntries(entries);
        window.resize(720, 900);
        // The window has no layout, so the section must be given its size by hand.
        section->resize(720, 900);
        window.show();
        // Clicks are aimed at positions inside rows, so the window has to be up before a test goes
        // on.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// A point on the row's own surface: the padding at its left, no button there.
QPoint cardPoint() { return { 10, 10 }; }

// Delivers a single drag event straight to the widget, without a real drag. The accepted flag is
// written only for an enter or a drop, as leaving has no answer; a test must send the events in
// the order a drag would.
void sendDrag(QWidget* target, const Task& payload, QEvent::Type type, bool* accepted = nullptr)
{
    QMimeData* mime = payload.toMimeData();
    if (type == QEvent::DragEnter) {
        QDragEnterEvent e(QPoint(20, 20), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        if (accepted)
            *accepted = e.isAccepted();
    } else if (type == QEvent::Drop) {
        QDropEvent e(QPointF(20, 20), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        if (accepted)
            *accepted = e.isAccepted();
    } else {
        QDragLeaveEvent e;
        QApplication::sendEvent(target, &e);
    }
    // The drag events only point at this data and never own it, so it is deleted here, once they
    // have been handled.
    delete mime;
}

// Sends the enter or leave event directly. No real pointer moves, so entering one widget does not
// leave another: a test has to send the leave itself.
void hover(QWidget* w, bool inside)
{
    if (inside) {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(w, &e);
    } else {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
}

// The button toggles, so this must be called with the menu closed; a call while it is open would
// close it. The result is null when no popover opened or its content is some other panel.
TaskActionsMenu* openMenu(TaskRow* row)
{
    QTest::mouseClick(row->buttons()->button(TaskRow::Button::ellipsis), Qt::LeftButton);
    if (!row->buttons()->popover())
        return nullptr;
    return qobject_cast<TaskActionsMenu*>(row->buttons()->popover()->content());
}

} // namespace

class TimelineWidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void gaps_data();
    void gaps();
    void tapVersusSelect();
    void clickOnButtonIsNotARowClick();
    void dropOntoRows();
    void rowsKeptByIdAcrossRefresh();
    void longDayMakesTheFirstRowsFirst();
    void rowsOfAPassAreLaidOutTogether_data();
    void rowsOfAPassAreLaidOutTogether();
    void menuItems_data();
    void menuItems();
    void menuActions_data();
    void menuActions();
    void listSectionScrollsPastTenLists();
    void timerStripControlsAndTicks();
    void rowStateFollowsClock();
    void buttonFacesAndHints();
    void panelSeamAndPlaceholder();
    void clockSettingRedrawsChips();
    void rowKeepsItsWrappedTitleWhole();

    void progressPanel();
    void progressPanelEmpty();
    void quickTaskDial();
    void timelineSymbolsDraw();
};

// Runs once before the other slots, so the timeline's own symbols are known by the time a widget
// or timelineSymbolsDraw asks for them.
void TimelineWidgetsTest::initTestCase() { registerTimelineSymbols(); }

// Each letter stands for one entry: t a task, e a calendar event, d a to-do. The first entry has
// no gap above it. Neighbours of the same sort are 4 apart, with events and to-dos counted as one
// sort, and a change between tasks and the others gives 12.
void TimelineWidgetsTest::gaps_data()
{
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("empty") << "" << QList<int> {};
    QTest::newRow("one task") << "t" << QList<int> { 0 };
    // Pair by pair: task to task 4, task to event 12, event to to-do 4, to-do to task 12.
    QTest::newRow("task task event todo task") << "ttedt" << QList<int> { 0, 4, 12, 4, 12 };
    QTest::newRow("event to task") << "et" << QList<int> { 0, 12 };
    QTest::newRow("todo to event") << "de" << QList<int> { 0, 4 };
}

void TimelineWidgetsTest::gaps()
{
    QFETCH(QString, kinds);
    QFETCH(QList<int>, expected);
    TimelineFixture f;
    QList<TimelineItem> entries;
    int n = 0;
    for (QChar k : kinds) {
        // The counter goes up here, before the time is built, so the ids start at 0 but the times
        // at 09:01, in rising order.
        const QString id = QString::number(n++);
        if (k == u't')
            entries << TimelineItem::task(f.task(id, at(9, n)));
        else if (k == u'e')
            entries << TimelineItem::event(calendarEvent(id, at(9, n)));
        else
            entries << TimelineItem::notionTodo(NotionTodo { id, id, at(9, n), std::nullopt });
    }
    TimelineSectionView section(f.env(), theme());
    section.setEntries(entries);
    QCOMPARE(section.gaps(), expected);
    // Tasks get a TaskRow, while events and to-dos share EntryRow; the two counts together must
    // account for each letter.
    QCOMPARE(section.findChildren<TaskRow*>().size(), kinds.count(u't'));
    QCOMPARE(section.findChildren<EntryRow*>().size(), kinds.size() - kinds.count(u't'));
}

void TimelineWidgetsTest::tapVersusSelect()
{
    TimelineFixture f;
    const Task a = f.task(QStringLiteral("A"), at(9, 0), at(9, 30));
    Shown shown(f, { TimelineItem::task(a) });
    TaskSelection selection;
    shown.section->setSelection(&selection);
    QList<Task> tapped;
    shown.section->setOnTaskTap([&](const Task& t) { tapped << t; });

    QTest::mouseClick(shown.section->taskRow(a.id), Qt::LeftButton, {}, cardPoint());
    QCOMPARE(tapped.size(), 1);
    QCOMPARE(tapped.first().id, a.id);
    QVERIFY(selection.ids().isEmpty());

    // The same click now means something else: outside edit mode it opens the task, inside it adds
    // the task to the selection or takes it out again.
    shown.section->setEditMode(true);
    // The row is fetched again after the switch, so the test does not depend on the old pointer
    // surviving it.
    TaskRow* row = shown.section->taskRow(a.id);
    QVERIFY(row->isEditMode());
    QTest::mouseClick(row, Qt::LeftButton, {}, cardPoint());
    QCOMPARE(tapped.size(), 1); // never opens in edit mode
    QCOMPARE(selection.ids(), QSet<QUuid> { a.id });
    QVERIFY(row->isSelected());
    QTest::mouseClick(row, Qt::LeftButton, {}, cardPoint());
    QVERIFY(selection.ids().isEmpty());
    QVERIFY(!row->isSelected());

    // "Edit Task" in edit mode does nothing either.
    TaskActionsMenu* menu = openMenu(row);
    QVERIFY(menu);
    QTest::mouseClick(menu->button(QStringLiteral("Edit Task")), Qt::LeftButton);
    QCOMPARE(tapped.size(), 1);
    // The popover may go away only after control is back in the event loop, so its end is waited
    // for.
    QTRY_VERIFY(!row->buttons()->popover());
}

void TimelineWidgetsTest::clickOnButtonIsNotARowClick()
{
    TimelineFixture f;
    Task a = f.task(QStringLiteral("A"), at(9, 0), at(9, 30));
    Shown shown(f, { TimelineItem::task(a) });
    int taps = 0;
    int notes = 0;
    shown.section->setOnTaskTap([&](const Task&) { ++taps; });
    TaskRow* row = shown.section->taskRow(a.id);
    // Without a notes handler the notes button does nothing.
    QTest::mouseClick(row->buttons()->button(TaskRow::Button::notes), Qt::LeftButton);
    // The earlier click came before a handler was set and must have no effect, so the count of 1
    // below can come only from the click that follows.
    shown.section->setOnNotes([&](const Task& t) { notes += t.id == a.id; });
    QTest::mouseClick(row->buttons()->button(TaskRow::Button::notes), Qt::LeftButton);
    QTest::mouseClick(row->buttons()->button(TaskRow::Button::ellipsis), Qt::LeftButton);
    // Three clicks landed on buttons inside the row, and none of them was passed on to the row as
    // a tap.
    QCOMPARE(taps, 0);
    QCOMPARE(notes, 1);
    QCOMPARE(row->buttons()->openPopoverKind(), TaskRow::PopoverKind::actions);
    // The same button again closes it.
    QTest::mouseClick(row->buttons()->button(TaskRow::Button::ellipsis), Qt::LeftButton);
    QCOMPARE(row->buttons()->openPopoverKind(), TaskRow::PopoverKind::none);
    // Opening and closing the menu is a matter for the row alone; the store hears nothing until an
    // item is chosen.
    QVERIFY(f.actions.calls.isEmpty());
}

void TimelineWidgetsTest::dropOntoRows()
{
    TimelineFixture f;
    const Task a = f.task(QStringLiteral("A"), at(9, 0), at(9, 30));
    const Task b = f.task(QStringLiteral("B"), at(10, 0), at(11, 0));
    Shown shown(f, { TimelineItem::task(a), TimelineItem::task(b) });
    TaskRow* rowB = shown.section->taskRow(b.id);
    // Not a drop target outside edit mode.
    QVERIFY(!rowB->acceptDrops());

    shown.section->setEditMode(true);
    // Both rows are asked for again, since the pointer to B was taken before edit mode was
    // switched on.
    TaskRow* rowA = shown.section->taskRow(a.id);
    rowB = shown.section->taskRow(b.id);
    QVERIFY(rowB->acceptDrops());

    bool accepted = false;
    sendDrag(rowB, a, QEvent::DragEnter, &accepted);
    QVERIFY(accepted);
    // The hovered task is kept by the section, and the row's highlight follows from it, so
    // entering and leaving must change both.
    QCOMPARE(shown.section->hoveredTaskID(), std::optional<QUuid>(b.id));
    QVERIFY(rowB->isDropHighlighted());
    sendDrag(rowB, a, QEvent::DragLeave);
    QCOMPARE(shown.section->hoveredTaskID(), std::nullopt);
    QVERIFY(!rowB->isDropHighlighted());

    // Onto itself: refused, nothing called.
    sendDrag(rowA, a, QEvent::Drop, &accepted);
    // The flag was still true from the enter event above, so false here is the row's own refusal.
    QVERIFY(!accepted);
    QVERIFY(f.actions.calls.isEmpty());

    // Onto another row: one exchange of A and B.
    sendDrag(rowB, a, QEvent::DragEnter);
    sendDrag(rowB, a, QEvent::Drop, &accepted);
    QVERIFY(accepted);
    // The dragged task is named first and the row it was dropped on second. There is one call for
    // the exchange, not one per task.
    QCOMPARE(f.actions.calls, QStringList { QStringLiteral("onto A B") });
    // No leave event follows a drop, so the drop itself has to clear the hovered task.
    QCOMPARE(shown.section->hoveredTaskID(), std::nullopt);

    // Something that is not a task is not taken.
    QMimeData text;
    // Plain text carries no task. Enter and drop are tested separately because the drop handler
    // can be reached without relying on the enter having been refused.
    text.setText(QStringLiteral("hello"));
    QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rowB, &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rowB, &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(f.actions.calls.size(), 1);
}

void TimelineWidgetsTest::rowsKeptByIdAcrossRefresh()
{
    TimelineFixture f;
    Task a = f.task(QStringLiteral("A"), at(9, 0), at(9, 30));
    const Task b = f.task(QStringLiteral("B"), at(10, 0), at(11, 0));
    Shown shown(f, { TimelineItem::task(a), TimelineItem::task(b) });
    // The guarded pointer turns null when the row is deleted, which lets the end of the test see
    // the deletion without touching freed memory.
    QPointer<TaskRow> row = shown.section->taskRow(a.id);
    hover(row->buttons()->button(TaskRow::Button::notes), true);
    row->buttons()->togglePopover(TaskRow::PopoverKind::actions);
    QVERIFY(row->buttons()->popover());

    // The store changed the task: the same row shows the new copy and
    // keeps its hover and open popover.
    a.title = QStringLiteral("A renamed");
    // The order is swapped along with the new title, so a row matched by position instead of by id
    // would show up as a different pointer.
    shown.section->setEntries({ TimelineItem::task(b), TimelineItem::task(a) });
    QCOMPARE(shown.section->taskRow(a.id), row.data());
    QCOMPARE(row->task().title, QStringLiteral("A renamed"));
    QVERIFY(row->buttons()->isHovering(TaskRow::Button::notes));
    QCOMPARE(row->buttons()->openPopoverKind(), TaskRow::PopoverKind::actions);

    // Gone from the list: the row goes, and its popover with it.
    QPointer<Popover> popover = row->buttons()->popover();
    shown.section->setEntries({ TimelineItem::task(b) });
    QVERIFY(!shown.section->taskRow(a.id));
    // Deletion may be put off to the event loop, so both the row and its popover are waited for.
    QTRY_VERIFY(row.isNull());
    QTRY_VERIFY(popover.isNull());
}

void TimelineWidgetsTest::longDayMakesTheFirstRowsFirst()
{
    TimelineFixture f;
    QList<TimelineItem> entries;
    QList<QUuid> ids;
    // 70 blocks of 500 s, one every 600 s from 06:00; the last starts 41400 s later, at 17:30, so
    // they all fall on one day without overlapping.
    for (int i = 0; i < 70; ++i) {
        const Task t
            = f.task(QStringLiteral("Block %1").arg(i), at(6, 0).addSecs(i * 600), at(6, 0).addSecs(i * 600 + 500));
        entries << TimelineItem::task(t);
        ids << t.id;
    }
    QWidget window;
    auto* section = new TimelineSectionView(f.env(), theme(), &window);
    section->setEntries(entries);
    // A screenful at once; the rest once shown, a few at a time.
    QCOMPARE(section->findChildren<TaskRow*>().size(), TimelineSectionView::firstRows);
    // The section is still hidden. Running the event loop must not add rows yet, as filling up
    // waits for the section to be shown.
    QCoreApplication::processEvents();
    QCOMPARE(section->findChildren<TaskRow*>().size(), TimelineSectionView::firstRows);
    window.resize(720, 900);
    window.show();
    QTRY_COMPARE(section->findChildren<TaskRow*>().size(), 70);
    QList<TaskRow*> rows;
    for (const QUuid& id : ids)
        rows << section->taskRow(id);
    QVERIFY(!rows.contains(nullptr));

    // A refresh with a new block in front keeps every row and adds the one.
    const Task first = f.task(QStringLiteral("First"), at(5, 0), at(5, 30));
    entries.prepend(TimelineItem::task(first));
    // The entries moved down by one place. Comparing the pointers shows that the 70 rows were
    // moved and not made again.
    section->setEntries(entries);
    for (qsizetype i = 0; i < ids.size(); ++i)
        QCOMPARE(section->taskRow(ids.at(i)), rows.at(i));

    // Asking for a row not made yet makes the rest at once, in order.
    QList<TimelineItem> other;
    for (int i = 0; i < 50; ++i)
        other << TimelineItem::task(f.task(QStringLiteral("Other %1").arg(i), at(7, 0).addSecs(i * 60)));
    section->setEntries(other);
    // The last of the 50 entries lies beyond the first batch, so finding its row means that the
    // waiting ones were made during this call. A caller can therefore treat null as "no such
    // task".
    QVERIFY(section->taskRow(other.last().taskValue()->id));
    QCOMPARE(section->gaps().size(), 50);
    QCOMPARE(section->findChildren<TaskRow*>().size(), 50);
}

// Counts the resizes a widget receives.
class ResizeCounter : public QObject {
public:
    int count = 0;

protected:
    // Counts and lets the event through: the base class returns false, so the watched widget still
    // gets its resize.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

void TimelineWidgetsTest::rowsOfAPassAreLaidOutTogether_data()
{
    QTest::addColumn<bool>("inScrollArea");
    QTest::newRow("in a layout") << false;
    QTest::newRow("in a scroll area") << true;
}

// Every row placed in a shown list lays out the list and what holds it; the
// rows of one pass are laid out together, so the list grows once a pass,
// not once a row (which made a long day cost more than linearly).
void TimelineWidgetsTest::rowsOfAPassAreLaidOutTogether()
{
    QFETCH(bool, inScrollArea);

    TimelineFixture f;
    QList<TimelineItem> entries;
    for (int i = 0; i < 70; ++i)
        entries << TimelineItem::task(
            f.task(QStringLiteral("Block %1").arg(i), at(6, 0).addSecs(i * 600), at(6, 0).addSecs(i * 600 + 500)));
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    auto* section = new TimelineSectionView(f.env(), theme(), holder);
    layout->addWidget(section);
    layout->addStretch(1);
    // Ownership differs by case: the scroll area takes over the widget it is given, while the bare
    // holder has no owner. Only in the second case does this pointer take it, which avoids a
    // double delete.
    std::unique_ptr<QWidget> ownHolder;
    QWidget* window = holder;
    if (inScrollArea) {
        area.setWidget(holder);
        window = &area;
    } else {
        ownHolder.reset(holder);
    }
    window->resize(420, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ResizeCounter resizes;
    // Installed after the window is up, so the resizes of the first layout are not counted, and
    // before the entries are set, so those of the first pass are.
    section->installEventFilter(&resizes);

    // Set while the list is visible, which is the case where each separately placed row would
    // cause another layout of all that holds it.
    section->setEntries(entries);
    QCOMPARE(section->findChildren<TaskRow*>().size(), TimelineSectionView::firstRows);
    QVERIFY2(resizes.count <= 2, qPrintable(QString::number(resizes.count)));
    QTRY_COMPARE(section->findChildren<TaskRow*>().size(), 70);
    // 20 at once, then 20, 20 and 10: four passes, and the scroll bar's
    // coming may change the width once more.
    QVERIFY2(resizes.count <= 6, qPrintable(QString::number(resizes.count)));
    // Laid out as before: each row below the one before it, at the list's width.
    const QList<int> gaps = section->gaps();
    QWidget* previous = nullptr;
    // QRect::bottom() is the last line inside the rectangle, one less than y plus height, hence
    // the added 1. The gap at index i is the space above row i, so the first row has nothing to
    // compare with.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QWidget* row = section->taskRow(entries.at(i).taskValue()->id);
        QCOMPARE(row->width(), section->width());
        if (previous)
            QCOMPARE(row->y(), previous->geometry().bottom() + 1 + gaps.at(i));
        previous = row;
    }
}

// The expected texts are in menu order. The hint about missing lists and the headings count as
// items too, so a changed heading breaks these rows.
void TimelineWidgetsTest::menuItems_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<int>("lists");
    QTest::addColumn<QStringList>("items");
    const QDateTime now = at(10, 0);
    const QString noLists = QStringLiteral("No lists yet — create one in Lists.");

    Task noEnd = makeTask(QStringLiteral("t"), now);
    QTest::newRow("no end, no lists") << noEnd << 0
                                      << QStringList { "Edit Task", "Mark Complete", "Move to Tomorrow", "Move to list",
                                             noLists, "Delete Task" };
    Task past = makeTask(QStringLiteral("t"), now.addSecs(-3600), now.addSecs(-60));
    QTest::newRow("non-timer past") << past << 0
                                    << QStringList { "Edit Task", "Move to Tomorrow", "Move to list", noLists,
                                           "Delete Task" };
    // The same past block with the timer flag set: only this adds the snooze heading and its three
    // chips, placed between "Move to Tomorrow" and the lists.
    Task timer = past;
    timer.isTimerTask = true;
    QTest::newRow("timer whose time is up") << timer << 0
                                            << QStringList { "Edit Task", "Move to Tomorrow", "Snooze timer", "+15m",
                                                   "+30m", "+1h", "Move to list", noLists, "Delete Task" };
    Task doneAhead = makeTask(QStringLiteral("t"), now, now.addSecs(600));
    doneAhead.isCompleted = true;
    QTest::newRow("completed, end ahead, two lists") << doneAhead << 2
                                                     << QStringList { "Edit Task", "Mark Complete", "Move to Tomorrow",
                                                            "Move to list", "Alpha", "beta", "Delete Task" };
}

void TimelineWidgetsTest::menuItems()
{
    QFETCH(Task, task);
    QFETCH(int, lists);
    QFETCH(QStringList, items);
    TimelineFixture f;
    // Beta is created before Alpha, so the expected order can come only from sorting by name.
    if (lists > 1)
        f.list(QStringLiteral("beta"));
    if (lists > 0)
        f.list(QStringLiteral("Alpha"));
    // Equal sortOrder is not what create() gives; make them equal for the name rule.
    for (TaskList l : f.lists.lists()) {
        // Each list is a copy, so the change counts only once it is handed back through update().
        l.sortOrder = 0;
        f.lists.update(l);
    }
    Shown shown(f, { TimelineItem::task(task) });
    TaskActionsMenu* menu = openMenu(shown.section->taskRow(task.id));
    QVERIFY(menu);
    QCOMPARE(menu->itemTexts(), items);
}

// The last column is the line the recorder writes: the action, the task's title and, where there
// is one, its argument. The current list and "Remove from list" must give the same call.
void TimelineWidgetsTest::menuActions_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("filed");
    QTest::addColumn<QString>("call");
    QTest::newRow("mark complete") << "Mark Complete" << false << "complete T";
    QTest::newRow("delete, no confirmation") << "Delete Task" << false << "delete T";
    QTest::newRow("move to tomorrow") << "Move to Tomorrow" << false << "tomorrow T";
    QTest::newRow("snooze chip extends") << "+30m" << false << "extend T 30";
    QTest::newRow("another list files the task") << "Home" << true << "assign T Home";
    QTest::newRow("the current list takes it out") << "Work" << true << "assign T none";
    QTest::newRow("remove from list") << "Remove from list" << true << "assign T none";
}

void TimelineWidgetsTest::menuActions()
{
    QFETCH(QString, item);
    QFETCH(bool, filed);
    QFETCH(QString, call);
    TimelineFixture f;
    const TaskList work = f.list(QStringLiteral("Work"));
    f.list(QStringLiteral("Home"));
    // A timer block that is still running offers "Mark Complete"; snooze
    // needs one whose time is up, so the clock moves on for that row.
    Task t = f.task(QStringLiteral("T"), at(9, 0), at(10, 30));
    t.isTimerTask = true;
    // Only the rows about leaving or changing a list need a task that is already filed; the others
    // run without a list.
    if (filed)
        t.listID = work.id;
    // Moves the clock to 10:30, the block's end, which counts as time up. It is done before the
    // row is built, so the menu is planned with the new time.
    if (item.startsWith(u'+'))
        f.store.clock.setNow(at(10, 30));
    Shown shown(f, { TimelineItem::task(t) });
    TaskRow* row = shown.section->taskRow(t.id);
    bool popoverGoneFirst = false;
    // Runs in the middle of the recorded action, so it sees whether the popover had already
    // closed. An action that removes or replaces the row must not find its popover still open.
    f.actions.onCall = [&] { popoverGoneFirst = row->buttons()->openPopoverKind() == TaskRow::PopoverKind::none; };

    TaskActionsMenu* menu = openMenu(row);
    QVERIFY(menu);
    QAbstractButton* button = menu->button(item);
    QVERIFY2(button, qPrintable(item));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.actions.calls, QStringList { call });
    QVERIFY(popoverGoneFirst);
}

void TimelineWidgetsTest::listSectionScrollsPastTenLists()
{
    TimelineFixture f;
    // The fourth list gets no emoji, which the end of the test uses to check the substitute
    // symbol.
    for (int i = 0; i < 10; ++i)
        f.list(QStringLiteral("List %1").arg(i), i == 3 ? QString() : QStringLiteral("📁"));
    Task t = f.task(QStringLiteral("T"), at(9, 0), at(11, 0));
    t.listID = f.lists.lists().at(0).id;
    Shown shown(f, { TimelineItem::task(t) });
    TaskActionsMenu* menu = openMenu(shown.section->taskRow(t.id));
    QVERIFY(menu);
    QVERIFY(menu->listArea());
    QCOMPARE(menu->listArea()->height(), TaskActionsMenu::maximumListHeight);
    // The content needs more height than the area is allowed, which together with the capped
    // height means it can be scrolled.
    QVERIFY(menu->listArea()->widget()->sizeHint().height() > TaskActionsMenu::maximumListHeight);
    // "Remove from list" stays outside the scrolling area.
    QAbstractButton* remove = menu->button(QStringLiteral("Remove from list"));
    QVERIFY(remove);
    // The entry for removal must be reachable without scrolling, however many lists there are.
    QVERIFY(!menu->listArea()->isAncestorOf(remove));
    // The current list carries the check mark; a list without emoji shows the card index.
    const auto* current = qobject_cast<Pill*>(menu->button(QStringLiteral("List 0")));
    QCOMPARE(current->look().trailingSymbol, QStringLiteral("checkmark"));
    const auto* plain = qobject_cast<Pill*>(menu->button(QStringLiteral("List 3")));
    QCOMPARE(plain->look().leadingText, QString::fromUtf8("\U0001F5C2"));
    QVERIFY(plain->look().trailingSymbol.isEmpty());
}

// The fixture's at() takes the seconds as its fourth argument, unlike the helper in
// tst_timeline_logic.cpp, where the fourth argument is the number of days.
void TimelineWidgetsTest::timerStripControlsAndTicks()
{
    TimelineFixture f;
    // Clock at 10:00; the timer block runs 09:50 to 10:05:01.
    Task t = f.task(QStringLiteral("T"), at(9, 50), at(10, 5, 0, 1));
    t.isTimerTask = true;
    Shown shown(f, { TimelineItem::task(t) });
    TaskRow* row = shown.section->taskRow(t.id);
    RunningTimerStrip* strip = row->timerStrip();
    QVERIFY(strip);
    QCOMPARE(strip->timeText(), QStringLiteral("05:01"));
    QCOMPARE(strip->timeColor(), theme().foreground);

    // One second takes the rest from 301 s to 300 s, exactly onto the yellow limit. The strip is
    // the same object, so the tick updates it in place.
    f.store.clock.advanceSecs(1);
    QCOMPARE(strip->timeText(), QStringLiteral("05:00"));
    QCOMPARE(strip->timeColor(), systemcolor::yellow());
    f.store.defaults.set(QStringLiteral("timerDisplayMode"), QStringLiteral("stopwatch"));
    // Counted from the start now: 09:50:00 to 10:00:01 is 10 minutes and 1 second. The change of
    // setting alone brings the new text, without another tick.
    QCOMPARE(strip->timeText(), QStringLiteral("10:01"));
    QCOMPARE(strip->state().symbol, QStringLiteral("stopwatch"));

    QCOMPARE(strip->addTimeChips().size(), 2);
    QCOMPARE(strip->addTimeChips().at(0)->toolTip(), QStringLiteral("Add +15m to timer"));
    // The recorder leaves the task's end as it is, so the strip stays in place and its other
    // buttons can be clicked one after another.
    QTest::mouseClick(strip->addTimeChips().at(0), Qt::LeftButton);
    QTest::mouseClick(strip->addTimeChips().at(1), Qt::LeftButton);
    QTest::mouseClick(strip->finishButton(), Qt::LeftButton);
    QCOMPARE(f.actions.calls, (QStringList { "snooze T 15", "snooze T 30", "finish T" }));
}

// The timer block runs from 10:00:02 to 10:00:04 and the clock starts at 10:00, so two steps of
// two seconds land exactly on its start and its end.
void TimelineWidgetsTest::rowStateFollowsClock()
{
    TimelineFixture f;
    Task timer = f.task(QStringLiteral("Timer"), at(10, 0, 0, 2), at(10, 0, 0, 4));
    timer.isTimerTask = true;
    Task plain = f.task(QStringLiteral("Plain"), at(9, 0), at(11, 0));
    Shown shown(f, { TimelineItem::task(plain), TimelineItem::task(timer) });
    TaskRow* row = shown.section->taskRow(timer.id);
    QCOMPARE(row->displayState(), taskrow::DisplayState::upcoming);
    // Before the start a timer block is marked by a badge only; the strip appears once the block
    // is current and goes again when it is past.
    QVERIFY(!row->timerStrip());
    QVERIFY(row->showsTimerBadge());
    QCOMPARE(row->rowOpacity(), 1.0);
    // A running block that is no timer shows no strip.
    QVERIFY(!shown.section->taskRow(plain.id)->timerStrip());

    f.store.clock.advanceSecs(2);
    QCOMPARE(row->displayState(), taskrow::DisplayState::current);
    QVERIFY(row->timerStrip());
    f.store.clock.advanceSecs(2);
    QCOMPARE(row->displayState(), taskrow::DisplayState::past);
    QVERIFY(!row->timerStrip());
    QCOMPARE(row->rowOpacity(), 0.55);
    // Time running out fades the row but does not call it done: the badge waits for the completed
    // flag.
    QVERIFY(!row->showsDoneBadge());

    // The store marks it done: the list hands the row the new copy.
    timer.isCompleted = true;
    // The old row pointer is used on purpose after the refresh, as a row is kept for as long as
    // its task's id stays in the list.
    shown.section->setEntries({ TimelineItem::task(plain), TimelineItem::task(timer) });
    QVERIFY(row->showsDoneBadge());
    // Past and completed rows share one opacity, so completing a past block must not fade it a
    // second time.
    QCOMPARE(row->rowOpacity(), 0.55);
}

void TimelineWidgetsTest::buttonFacesAndHints()
{
    TimelineFixture f;
    Task t = f.task(QStringLiteral("T"), at(9, 0), at(9, 30));
    t.notes = QString();
    t.transcript = QString();
    t.colorIndex = 5;
    Shown shown(f, { TimelineItem::task(t) });
    TaskRow* row = shown.section->taskRow(t.id);
    IconButton* notes = row->buttons()->button(TaskRow::Button::notes);
    IconButton* transcript = row->buttons()->button(TaskRow::Button::transcript);
    // Empty notes count as no notes, so the button offers to add them. The transcript button below
    // treats an empty text as one that exists.
    QCOMPARE(notes->symbol(), QStringLiteral("note.text.badge.plus"));
    QCOMPARE(notes->toolTip(), QStringLiteral("Add notes"));
    QCOMPARE(row->buttons()->hint(TaskRow::Button::notes)->text(), QStringLiteral("Add Notes"));
    // An empty transcript is still a transcript.
    QCOMPARE(transcript->symbol(), QStringLiteral("waveform.badge.mic"));
    QCOMPARE(transcript->toolTip(), QStringLiteral("Edit transcript"));
    QCOMPARE(row->discColor(), theme().accent);

    // Three buttons while delegation is off; four when it is on.
    QVERIFY(row->buttons()->button(TaskRow::Button::claude)->isHidden());
    // The button is there from the start and only hidden, so the change of setting can show it
    // without building the row again.
    f.store.defaults.set(QStringLiteral("claudeDelegationEnabled"), true);
    QVERIFY(!row->buttons()->button(TaskRow::Button::claude)->isHidden());
    QCOMPARE(row->buttons()->button(TaskRow::Button::claude)->toolTip(), QStringLiteral("AI Delegate"));

    t.notes = QStringLiteral("call back");
    shown.section->setEntries({ TimelineItem::task(t) });
    // Read through the pointer taken before the refresh: the button changes its face and its
    // texts, and is not replaced.
    QCOMPARE(notes->symbol(), QStringLiteral("note.text"));
    QCOMPARE(notes->toolTip(), QStringLiteral("Edit notes"));
    QCOMPARE(row->buttons()->hint(TaskRow::Button::notes)->text(), QStringLiteral("Edit Notes"));

    // Hints follow hover while "showButtonHints" is on; the tooltip stays regardless.
    IconButton* more = row->buttons()->button(TaskRow::Button::ellipsis);
    hover(more, true);
    QVERIFY(row->buttons()->isHovering(TaskRow::Button::ellipsis));
    QVERIFY(row->buttons()->hint(TaskRow::Button::ellipsis)->show());
    QVERIFY(row->buttons()->hint(TaskRow::Button::ellipsis)->bubble());
    // Switched off while the pointer is still over the button, so the hint must go at once and not
    // wait for the next hover.
    f.store.defaults.set(QStringLiteral("showButtonHints"), false);
    QVERIFY(!row->buttons()->hint(TaskRow::Button::ellipsis)->show());
    QCOMPARE(more->toolTip(), QStringLiteral("More Options"));
    // The leave has to be sent by hand before the next button is entered, or both would count as
    // hovered.
    hover(more, false);
    hover(notes, true);
    QVERIFY(!row->buttons()->hint(TaskRow::Button::notes)->show());
    f.store.defaults.set(QStringLiteral("showButtonHints"), true);
    QVERIFY(row->buttons()->hint(TaskRow::Button::notes)->show());
    hover(notes, false);
    QVERIFY(!row->buttons()->hint(TaskRow::Button::notes)->show());
}

void TimelineWidgetsTest::panelSeamAndPlaceholder()
{
    TimelineFixture f;
    const Task t = f.task(QStringLiteral("Interview"), at(9, 0), at(9, 30));
    // The delegation button is hidden without this setting, and the second half of the test clicks
    // it.
    f.store.defaults.set(QStringLiteral("claudeDelegationEnabled"), true);
    QString madeFor;
    std::function<void()> close;
    // The panel maker gets a context with the task and a way to close the popover. It is set
    // before the row is built and keeps the close function, so the test can call it later as a
    // panel would.
    f.panels.transcript = [&](const RowPanelContext& context) {
        madeFor = context.task.title;
        close = context.close;
        auto* panel = new QLabel(QStringLiteral("transcript panel"));
        panel->setObjectName(QStringLiteral("installed"));
        return panel;
    };
    Shown shown(f, { TimelineItem::task(t) });
    TaskRow* row = shown.section->taskRow(t.id);

    QTest::mouseClick(row->buttons()->button(TaskRow::Button::transcript), Qt::LeftButton);
    QCOMPARE(row->buttons()->openPopoverKind(), TaskRow::PopoverKind::transcript);
    QCOMPARE(row->buttons()->popover()->content()->objectName(), QStringLiteral("installed"));
    QCOMPARE(madeFor, QStringLiteral("Interview"));
    // The panel's own close (its save or cancel) closes the popover.
    close();
    // Closing from inside the panel must also reset the row's record of what is open, or the next
    // click on the button would be taken as a request to close.
    QCOMPARE(row->buttons()->openPopoverKind(), TaskRow::PopoverKind::none);

    // Nothing installed for delegation yet: a stand-in says so.
    QTest::mouseClick(row->buttons()->button(TaskRow::Button::claude), Qt::LeftButton);
    QCOMPARE(row->buttons()->openPopoverKind(), TaskRow::PopoverKind::claude);
    QStringList texts;
    for (QLabel* label : row->buttons()->popover()->content()->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("AI Delegate")));
    QVERIFY(texts.contains(QStringLiteral("Interview")));
}

void TimelineWidgetsTest::clockSettingRedrawsChips()
{
    TimelineFixture f;
    Task t = f.task(QStringLiteral("T"), at(13, 5), at(13, 50));
    Task free = f.task(QStringLiteral("F"));
    // Without real times the chips come from the indexes: 6 is the range 10:00 to 12:00 and 2 is
    // the label "1h".
    free.timeIndex = 6;
    free.durationIndex = 2;
    Shown shown(f, { TimelineItem::task(t), TimelineItem::task(free) });
    TaskRow* row = shown.section->taskRow(t.id);
    QCOMPARE(row->shownTimeTexts(), (taskrow::TimeTexts { "1:05 PM", "1:50 PM" }));
    QCOMPARE(row->shownLengthText(), QStringLiteral("45 mins"));
    // The rows are not given new entries; the change of setting alone must make them write their
    // times again.
    f.store.defaults.set(QStringLiteral("use24HourClock"), true);
    QCOMPARE(row->shownTimeTexts(), (taskrow::TimeTexts { "13:05", "13:50" }));
    TaskRow* freeRow = shown.section->taskRow(free.id);
    // A fixed slot follows the clock too.
    QCOMPARE(freeRow->shownTimeTexts(), (taskrow::TimeTexts { "10:00", "12:00" }));
    QCOMPARE(freeRow->shownLengthText(), QStringLiteral("1h"));

    // The list chip follows the store's lists.
    const TaskList list = f.list(QStringLiteral("Errands"));
    t.listID = list.id;
    // This list no longer contains the second task, so freeRow must not be used from here on.
    shown.section->setEntries({ TimelineItem::task(t) });
    QCOMPARE(row->shownListName(), QStringLiteral("Errands"));
    // The task still holds the id of the deleted list. The chip is looked up in the lists and
    // empties at once, without a new copy of the task.
    f.lists.deleteList(list.id);
    QCOMPARE(row->shownListName(), QString());
}

// A window gives its layout's items their minimum height, not the height they
// need at their width: the row still shows every title line when its title
// grows and when the window narrows.
void TimelineWidgetsTest::rowKeepsItsWrappedTitleWhole()
{
    TimelineFixture f;
    Task task = f.task(QStringLiteral("Review"), at(11, 0), at(12, 30));
    // Built without the Shown helper because the case needs a window with a layout: it is the
    // layout that hands the row too little height.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new TaskRow(task, theme(), false, false, {}, f.env());
    column->addWidget(row);
    window.resize(720, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The label is found by its text, so this has to happen before the title changes. The pointer
    // is used afterwards, as setTask() is expected to write into the same label.
    QLabel* title = nullptr;
    for (QLabel* label : row->findChildren<QLabel*>())
        if (label->text() == task.title)
            title = label;
    QVERIFY(title);
    // At the greatest width a widget can have nothing wraps, so this is the height of a single
    // line and serves as the unit for the check below.
    const int oneLine = title->heightForWidth(QWIDGETSIZE_MAX);

    task.title = QStringLiteral("Write the Q1 report outline, then send it round for comments before the planning "
                                "meeting on Thursday afternoon, and book the room");
    row->setTask(task);
    // Layout is done later in the event loop, so the height is waited for. On failure the message
    // gives the height reached and the height needed.
    QTRY_VERIFY2(title->height() >= title->heightForWidth(title->width()),
        qPrintable(QStringLiteral("%1 of %2").arg(title->height()).arg(title->heightForWidth(title->width()))));
    QVERIFY(title->height() >= 3 * oneLine);

    const int wide = title->height();
    // Fewer words fit on a line at 480 than at 720, so the same title needs more lines, and the
    // row must grow though its task did not change.
    window.setFixedWidth(480);
    QTRY_VERIFY2(title->height() >= title->heightForWidth(title->width()),
        qPrintable(QStringLiteral("%1 of %2").arg(title->height()).arg(title->heightForWidth(title->width()))));
    QVERIFY(title->height() > wide);
}

void TimelineWidgetsTest::progressPanel()
{
    TimelineFixture f;
    f.store.clock.setNow(at(10, 15));
    const Task over = f.task(QStringLiteral("Over"), at(9, 0), at(9, 30));
    const Task running = f.task(QStringLiteral("Running"), at(10, 0), at(11, 0));
    // The running block is added first, so the order of the rows below shows that the panel sorts
    // by start.
    f.store.store->addTask(running);
    f.store.store->addTask(over);
    int dismissed = 0;
    ProgressDetailView view(*f.store.store, f.store.defaults, f.ticker, theme(), [&] { ++dismissed; });
    view.resize(720, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QCOMPARE(view.shownPercent(), QStringLiteral("50%"));
    using Pair = QPair<QString, QString>;
    // At 10:15, 30 minutes are finished and 15 of the running hour are used, which leaves 45 of
    // 90. Finished and used time together make the 50 %.
    QCOMPARE(view.shownCounters(),
        (QList<Pair> {
            { "Completed", "30m" }, { "In Progress", "15m" }, { "Remaining", "45m" }, { "Total Today", "1h 30m" } }));
    QCOMPARE(view.shownCountText(), QStringLiteral("2 tasks"));
    QList<ProgressBlockRow*> rows = view.blockRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0)->task().id, over.id);
    QCOMPARE(rows.at(0)->badgeText(), QStringLiteral("Done"));
    QCOMPARE(rows.at(0)->timeRange(), QStringLiteral("9:00 AM – 9:30 AM"));
    QCOMPARE(rows.at(1)->badgeText(), QStringLiteral("Active"));
    // 15 of the block's 60 minutes.
    QCOMPARE(rows.at(1)->progressValue(), 0.25);

    // The clock moves time from "In Progress" on each tick.
    f.store.clock.advanceSecs(60);
    QCOMPARE(view.shownCounters().at(1), Pair("In Progress", "16m"));
    // A store change redraws at once.
    f.store.store->deleteTasks({ running.id });
    // Only the finished half hour is left, so all of the planned time is done. With nothing
    // running, the "In Progress" counter is left out instead of showing zero.
    QCOMPARE(view.shownPercent(), QStringLiteral("100%"));
    QCOMPARE(view.shownCounters(),
        (QList<Pair> { { "Completed", "30m" }, { "Remaining", "0m" }, { "Total Today", "30m" } }));
    QCOMPARE(view.blockRows().size(), 1);
    // The list of rows was copied before the deletion. Only its first entry may still be used, as
    // the row of the deleted task is gone.
    QCOMPARE(view.blockRows().first(), rows.at(0)); // kept by id

    QTest::mouseClick(view.closeButton(), Qt::LeftButton);
    QCOMPARE(dismissed, 1);
}

void TimelineWidgetsTest::progressPanelEmpty()
{
    TimelineFixture f;
    ProgressDetailView view(*f.store.store, f.store.defaults, f.ticker, theme(), [] {});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.showsEmptyState());
    QCOMPARE(view.shownPercent(), QStringLiteral("0%"));
    using Pair = QPair<QString, QString>;
    // The three remaining counters stay even at zero, and the percentage is 0 although there is no
    // total to divide by.
    QCOMPARE(
        view.shownCounters(), (QList<Pair> { { "Completed", "0m" }, { "Remaining", "0m" }, { "Total Today", "0m" } }));

    // A task made today without a start: listed last, nothing counted.
    Task loose = f.task(QStringLiteral("Loose"));
    // Without a start the creation time decides the day, so it is set to a time on the fixture's
    // current date.
    loose.createdAt = at(8, 0);
    f.store.store->addTask(loose);
    QVERIFY(!view.showsEmptyState());
    QCOMPARE(view.blockRows().size(), 1);
    // A task without a length shows "0m" where the others show their status, and its time range is
    // empty.
    QCOMPARE(view.blockRows().first()->badgeText(), QStringLiteral("0m"));
    QCOMPARE(view.blockRows().first()->timeRange(), QString());
    QCOMPARE(view.shownPercent(), QStringLiteral("0%"));
}

void TimelineWidgetsTest::quickTaskDial()
{
    QList<QPair<int, int>> added;
    // The callback receives hours and minutes separately, so 90 minutes must arrive as 1 and 30.
    QuickTaskDial dial(theme(), [&](int h, int m) { added << qMakePair(h, m); });
    dial.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    // Half an hour is chosen before anything is clicked, so the start button works at once.
    QCOMPARE(dial.selectedMinutes(), 30);
    QCOMPARE(dial.startText(), QStringLiteral("Start 30m Now"));
    QTest::mouseClick(dial.startButton(), Qt::LeftButton);
    QCOMPARE(added, (QList<QPair<int, int>> { { 0, 30 } }));

    QTest::mouseClick(dial.chip(90), Qt::LeftButton);
    QCOMPARE(dial.chip(90)->text(), QStringLiteral("1h 30m"));
    QCOMPARE(dial.startText(), QStringLiteral("Start 1h 30m Now"));
    QTest::mouseClick(dial.startButton(), Qt::LeftButton);
    QCOMPARE(added.last(), qMakePair(1, 30));

    QTest::mouseClick(dial.chip(120), Qt::LeftButton);
    QTest::mouseClick(dial.chip(120), Qt::LeftButton); // the highlighted chip again: no change
    QCOMPARE(dial.startText(), QStringLiteral("Start 2h Now"));
    QTest::mouseClick(dial.startButton(), Qt::LeftButton);
    QTest::mouseClick(dial.startButton(), Qt::LeftButton);
    // Starting neither clears nor changes the choice: two clicks in a row add two tasks of the
    // same length.
    QCOMPARE(added, (QList<QPair<int, int>> { { 0, 30 }, { 1, 30 }, { 2, 0 }, { 2, 0 } }));

    // Exactly one chip is drawn highlighted.
    int highlighted = 0;
    // The highlight is recognised by its accent fill. Adding up the comparisons counts the chips
    // that have it, so a leftover highlight from an earlier choice would give 2.
    for (const QuickTaskDial::Preset& preset : QuickTaskDial::presets())
        highlighted += dial.chip(preset.minutes)->look().fill == theme().accent;
    QCOMPARE(highlighted, 1);
}

void TimelineWidgetsTest::timelineSymbolsDraw()
{
    // Each symbol must be registered and must really draw. Asking for a pixmap alone would not
    // tell a drawn symbol from an empty picture.
    for (const char* name : { "line.3.horizontal", "note.text.badge.plus", "waveform.badge.mic", "arrow.right.circle",
             "stopwatch", "stop.circle.fill", "dot.radiowaves.left.and.right" }) {
        const QString symbol = QString::fromLatin1(name);
        QVERIFY2(Symbols::has(symbol), name);
        const QImage img = Symbols::pixmap(symbol, QColor(255, 0, 0), 24).toImage();
        int ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                ink += qAlpha(px) > 0;
                // Only fully opaque pixels are compared with the requested red; smoothed edges are
                // partly transparent, and their colour values can be off through rounding.
                if (qAlpha(px) == 255)
                    QVERIFY2(qRed(px) == 255 && qGreen(px) == 0 && qBlue(px) == 0, name);
            }
        // More than 40 marked pixels rule out an empty picture. The upper limit, 2073.6, rules out
        // a 48 by 48 square that is filled completely.
        QVERIFY2(ink > 40 && ink < 48 * 48 * 0.9, name);
    }
}

QTEST_MAIN(TimelineWidgetsTest)
#include "tst_timeline_widgets.moc"
