// The hour grids as a user meets them beyond moving: drawing a block and
// naming it in the inline editor, the quick-edit popover of a clicked
// block, a to-do item dropped on the day grid, and the one-day grid of a
// chosen date. Run in New York; the clock stands at 10:00 on Monday 3 March.

#include "grid/GridBackdrop.h"
#include "grid/GridControls.h"
#include "grid/GridEditFixture.h"
#include "grid/InlineTaskEditPopover.h"
#include "grid/InlineTaskEditor.h"
#include "grid/TimeGridStack.h"
#include "grid/TimeGridView.h"
#include "grid/TimelineExpandCap.h"
#include "grid/WeekDayTimeGrid.h"
#include "model/Formatters.h"
#include "platform/SettingsCatalog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Synthetic mouse, key and drop events drive a grid widget built over in-memory stores and a
// hand-set clock, and the checks read back the grid, the store and the fixture's call log. The two
// fixture structs own stores and widget together, so each test starts from a fresh state. Log
// checks compare whole sequences, so a test clears the log after its own setup and before the
// action it measures. Pixel positions rest on 64 points per hour with 6:00 at y 0: 9:00 lies at y
// 192, and a quarter hour is 16 points tall.
AppTheme theme() { return AppTheme::named(QStringLiteral("Dark")); }

// The day grid over the fixture's stores and clock, shown offscreen.
struct DayGrid {
    // Declared before the view so that it is destroyed after it: the view holds raw pointers to
    // the store, settings, clock and to-do lists in here.
    EditFixture e;
    std::unique_ptr<TimeGridView> view;

    explicit DayGrid(const QList<Task>& tasks = {})
        : e(tasks)
    {
        TimeGridView::Dependencies d;
        d.tasks = e.f.store.get();
        d.defaults = &e.f.defaults;
        d.clock = &e.f.clock;
        d.todos = &e.todos;
        d.theme = theme();
        // The tests read positions and popover state straight after an event, without waiting, so
        // nothing may still be in motion.
        d.animate = false;
        view = std::make_unique<TimeGridView>(d);
        view->resize(720, 700);
        view->show();
        // Building and showing the grid can leave entries of its own, such as the delayed call
        // that arms its clock. Tests compare the whole log, so they start from an empty one.
        e.f.log.clear();
    }

    TimeGridStack& stack() const { return *view->stack(); }
};

// Presses at grid y `from` on empty space, moves in small steps to `to`
// and lets go.
void drawDrag(TimeGridStack& stack, int from, int to)
{
    // This x falls in the block column at both widths used here, 720 for the day grid and 600 for
    // the one-day grid.
    const int x = 300;
    QTest::mousePress(&stack, Qt::LeftButton, {}, QPoint(x, from));
    const int step = to >= from ? 2 : -2;
    // The loop stops short of `to` and the move after it lands there exactly. From 100 to 110 the
    // pointer visits 102, 104, 106 and 108, then 110. A `to` above `from` runs the same way with
    // step -2.
    for (int y = from + step; step > 0 ? y < to : y > to; y += step)
        QTest::mouseMove(&stack, QPoint(x, y));
    QTest::mouseMove(&stack, QPoint(x, to));
    QTest::mouseRelease(&stack, Qt::LeftButton, {}, QPoint(x, to));
}

// Aims at the drawn block, not at the task's slot, because the empty part of a long task's slot
// belongs to the grid and opens nothing. The task must be on the grid: the rectangle is
// dereferenced unchecked.
void clickBlock(TimeGridStack& stack, const QUuid& id)
{
    QTest::mouseClick(&stack, Qt::LeftButton, {}, stack.taskBlockRect(id)->center().toPoint());
}

// Finds a menu entry by its exact visible text, so a reworded entry shows up as a null result.
QAction* menuAction(ActionChip* chip, const QString& text)
{
    for (QAction* a : chip->menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class GridDrawingTest : public QObject {
    Q_OBJECT
private slots:
    // The expected texts, such as "7:30 AM", are in US English form, so the default locale is
    // fixed before the first grid is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void drawingAndReturnCreatesNewTask();
    void cancelCreatesNothing();
    void shortDragsAndOpenDraftsDrawNothing();
    void editorNamesAndColoursTheBlock();

    void popoverEditsTheClickedTask();
    void popoverClosingWithoutEditsWritesNothing();
    void popoverCompletionAndDeleteClose();
    void popoverNotes_data();
    void popoverNotes();

    void todoDropMakesABlock();

    void oneDayFirstScroll_data();
    void oneDayFirstScroll();
    void oneDayNowLineOnlyOnToday();
    void oneDayDrawsOnItsDate();
    void oneDayCaptionsAndSharedCaps();

    void dragFromAnEvent_data();
    void dragFromAnEvent();
};

// Follows one draft from the drag to the stored task. The press at y 100 is 93.75 minutes after
// 6:00 and the release at y 110 is 103.125 minutes after it; the draft covers the whole quarter
// hour from 90 to 105 minutes, 7:30 to 7:45.
void GridDrawingTest::drawingAndReturnCreatesNewTask()
{
    DayGrid g;
    TimeGridStack& stack = g.stack();

    drawDrag(stack, 100, 110);

    // The outline belongs to the drag itself: once the button is up, the inline editor has taken
    // its place.
    QVERIFY(!stack.drawing().outline(stack.geometry()));
    InlineTaskEditor* editor = stack.inlineEditor();
    QVERIFY(editor);
    QCOMPARE(editor->draft().startDate, at(7, 30));
    QCOMPARE(editor->draft().endDate, at(7, 45));
    // The card sits on the drawn block in the block column.
    QCOMPARE(editor->y(), 96);
    QCOMPARE(editor->x(), int(GridGeometry::blockColumnLeft()));
    // A quarter hour is 16 points tall, the least the card may shrink to here.
    QVERIFY(editor->height() >= 16);
    QCOMPARE(editor->rangeLabel()->text(), QStringLiteral("7:30 AM \u2013 7:45 AM (15m)"));
    // Until it is confirmed the draft lives in the grid alone; the store has not been called.
    QVERIFY(g.e.f.log.isEmpty());

    // Return with nothing typed still confirms, which is why the stored title below is the
    // fallback "New task".
    QTest::keyClick(editor->titleField(), Qt::Key_Return);

    QCOMPARE(g.e.f.log, (QStringList { "store", "save", "changed" }));
    QCOMPARE(g.e.outbox.changed.size(), 1);
    const Task& t = g.e.f.store->tasks().last();
    QCOMPARE(t.title, QStringLiteral("New task"));
    QCOMPARE(t.emoji, QStringLiteral("\u2726"));
    QCOMPARE(t.durationIndex, 2);
    QCOMPARE(t.startTime, std::optional(at(7, 30)));
    QCOMPARE(t.endTime, std::optional(at(7, 45)));
    QVERIFY(!stack.inlineEditor());
    QVERIFY(!stack.drawing().draft());
    // The new block is on the grid at once.
    QCOMPARE(stack.taskSlot(t.id)->top(), 96.0);
}

// A title is typed before cancelling, so the test also shows that entered text does not turn the
// draft into a task.
void GridDrawingTest::cancelCreatesNothing()
{
    DayGrid g;
    TimeGridStack& stack = g.stack();
    drawDrag(stack, 200, 300);
    QVERIFY(stack.inlineEditor());
    QTest::keyClicks(stack.inlineEditor()->titleField(), QStringLiteral("Lunch"));

    QTest::mouseClick(stack.inlineEditor()->cancelButton(), Qt::LeftButton);

    QVERIFY(!stack.inlineEditor());
    QVERIFY(!stack.drawing().draft());
    QVERIFY(g.e.f.log.isEmpty());
    QVERIFY(g.e.f.store->tasks().isEmpty());
    // A later drag draws again.
    drawDrag(stack, 400, 450);
    QVERIFY(stack.inlineEditor());
}

// Two gestures must stay without effect: a press that travels too little, and a drag made while an
// earlier draft is still open.
void GridDrawingTest::shortDragsAndOpenDraftsDrawNothing()
{
    DayGrid g;
    TimeGridStack& stack = g.stack();
    QTest::mouseClick(&stack, Qt::LeftButton, {}, QPoint(300, 200));
    // Six points of travel are still too few to draw; the first test shows that ten are enough.
    drawDrag(stack, 200, 206);
    QVERIFY(!stack.inlineEditor());
    QVERIFY(!stack.drawing().draft());

    drawDrag(stack, 200, 260);
    // A copy, not a reference, so the comparison after the second drag is against the draft as it
    // was before.
    const NewTaskDraft open = *stack.drawing().draft();
    // A drag elsewhere while the draft is open draws no outline and keeps it.
    QTest::mousePress(&stack, Qt::LeftButton, {}, QPoint(300, 500));
    QTest::mouseMove(&stack, QPoint(300, 520));
    QTest::mouseMove(&stack, QPoint(300, 560));
    // Checked with the button still down, since the outline would be gone after the release in
    // either case.
    QVERIFY(!stack.drawing().outline(stack.geometry()));
    QTest::mouseRelease(&stack, Qt::LeftButton, {}, QPoint(300, 560));
    QCOMPARE(*stack.drawing().draft(), open);
    QVERIFY(g.e.f.store->tasks().isEmpty());

    // Showing the grid anew drops the draft unsaved.
    g.view->hide();
    g.view->show();
    QVERIFY(!stack.drawing().draft());
    QVERIFY(!stack.inlineEditor());
    QVERIFY(g.e.f.store->tasks().isEmpty());
}

// The drag from y 70 to 150 spans 65.625 to 140.625 minutes after 6:00. Both ends drop to the
// quarter hour before them, 60 and 135 minutes, which gives 7:00 to 8:15.
void GridDrawingTest::editorNamesAndColoursTheBlock()
{
    DayGrid g;
    TimeGridStack& stack = g.stack();
    drawDrag(stack, 70, 150);
    InlineTaskEditor* editor = stack.inlineEditor();
    QCOMPARE(editor->draft().endDate, at(8, 15));
    // A new draft starts with the first colour chosen.
    QVERIFY(editor->dots().at(0)->isRinged());

    // The spaces at both ends are typed on purpose: the stored title loses them and keeps the one
    // between the words.
    QTest::keyClicks(editor->titleField(), QStringLiteral("  Plan sprint "));
    QTest::mouseClick(editor->dots().at(2), Qt::LeftButton);
    QVERIFY(editor->dots().at(2)->isRinged() && !editor->dots().at(0)->isRinged());
    QCOMPARE(editor->accentColor(), taskColors().at(2));
    QTest::mouseClick(editor->confirmButton(), Qt::LeftButton);

    const Task& t = g.e.f.store->tasks().last();
    QCOMPARE(t.title, QStringLiteral("Plan sprint"));
    QCOMPARE(t.colorIndex, 2);
    QCOMPARE(t.startTime, std::optional(at(7, 0)));
    QCOMPARE(t.endTime, std::optional(at(8, 15)));
}

// Takes one popover through several edits without reopening it. Each edit goes to the store at
// once, except the title, which waits until the popover closes.
void GridDrawingTest::popoverEditsTheClickedTask()
{
    const Task t = linkedTask(QStringLiteral("Review"), at(9, 0), at(10, 0), true, false, false);
    DayGrid g({ t });
    TimeGridStack& stack = g.stack();
    QList<Task> opened;
    g.view->setOnTaskTap([&](const Task& task) {
        // Inside a lambda a failed QVERIFY returns from the lambda alone. The failure is still
        // recorded, and the task is then not added to `opened`.
        QVERIFY(!stack.quickEditPopover());
        opened << task;
    });

    clickBlock(stack, t.id);
    InlineTaskEditPopover* popover = stack.quickEditPopover();
    QVERIFY(popover);
    QCOMPARE(popover->timeLabel()->text(), QStringLiteral("9:00 AM \u2013 10:00 AM"));
    QVERIFY(g.e.f.log.isEmpty());

    // "+15 min" moves the block and the popover follows the store.
    QAction* later = menuAction(popover->rescheduleChip(), QStringLiteral("+15 min"));
    QVERIFY(later);
    later->trigger();
    // A move in time posts to the linked messages before the store is changed. The title change at
    // the end of this test logs no such posts.
    QCOMPARE(g.e.f.log, (QStringList { "slack.update", "discord.update", "store", "save", "changed" }));
    QCOMPARE(g.e.f.task(t.id).startTime, std::optional(at(9, 15)));
    QCOMPARE(popover->timeLabel()->text(), QStringLiteral("9:15 AM \u2013 10:15 AM"));

    // "Weekly" sets a rule; the repeat chip lights up.
    QVERIFY(!popover->repeatChip()->isActive());
    menuAction(popover->repeatChip(), QStringLiteral("Weekly"))->trigger();
    QCOMPARE(g.e.f.task(t.id).recurrence->frequency, RecurrenceRule::Frequency::weekly);
    QVERIFY(popover->repeatChip()->isActive());
    // Asks whether the label would show if the popover did, so the result does not hang on the
    // state of the popover's own window.
    QVERIFY(popover->repeatLabel()->isVisibleTo(popover));

    // The checklist opens inline and lights its chip.
    QTest::mouseClick(popover->checklistChip(), Qt::LeftButton);
    QVERIFY(popover->showsChecklist());
    QVERIFY(popover->checklistChip()->isActive());

    // A title typed, then the full editor: the popover closes first and
    // writes the title on its way out.
    popover->titleField()->selectAll();
    QTest::keyClicks(popover->titleField(), QStringLiteral("Review notes"));
    // Drops the entries of the edits above, so what follows is the closing write and nothing else.
    g.e.f.log.clear();
    QTest::mouseClick(popover->fullEditorChip(), Qt::LeftButton);
    // Exactly one call, and made after the popover had gone; otherwise the check in the callback
    // would have kept the list empty.
    QCOMPARE(opened.size(), 1);
    QVERIFY(!stack.editingTaskID());
    QCOMPARE(g.e.f.task(t.id).title, QStringLiteral("Review notes"));
    QCOMPARE(g.e.f.log, (QStringList { "store", "save", "changed" }));
}

// The popover holds "outline" while the store moves on to other notes. Writing whenever field and
// store differ would put the old text back; what counts is whether the user edited the field.
void GridDrawingTest::popoverClosingWithoutEditsWritesNothing()
{
    Task t = makeTask(QStringLiteral("Deep work"), at(9, 0), at(11, 0));
    t.notes = QStringLiteral("outline");
    DayGrid g({ t });
    TimeGridStack& stack = g.stack();

    clickBlock(stack, t.id);
    // A QPointer turns null by itself if the window is deleted, where a plain pointer would
    // dangle.
    QPointer<Popover> window = stack.popoverWindow();
    QVERIFY(window);
    // Meanwhile the notes change elsewhere; the untouched popover keeps out.
    g.e.f.store->updateNotes(t.id, QStringLiteral("from the editor"));
    // The change made from outside was logged too, and must not count as a write by the popover.
    g.e.f.log.clear();
    window->dismiss();

    QVERIFY(!stack.editingTaskID());
    QVERIFY(g.e.f.log.isEmpty());
    QCOMPARE(g.e.f.task(t.id).notes, std::optional(QStringLiteral("from the editor")));
}

// Completing and deleting both end the edit, so the popover has to be gone without being
// dismissed. Two tasks are needed because each action uses up its own popover.
void GridDrawingTest::popoverCompletionAndDeleteClose()
{
    const Task a = makeTask(QStringLiteral("Standup"), at(9, 0), at(9, 30));
    const Task b = makeTask(QStringLiteral("Retro"), at(14, 0), at(15, 0));
    DayGrid g({ a, b });
    TimeGridStack& stack = g.stack();

    clickBlock(stack, a.id);
    QTest::mouseClick(stack.quickEditPopover()->completionButton(), Qt::LeftButton);
    QVERIFY(g.e.f.task(a.id).isCompleted);
    QVERIFY(!stack.editingTaskID());
    QVERIFY(!stack.quickEditPopover());

    clickBlock(stack, b.id);
    g.e.f.log.clear();
    QTest::mouseClick(stack.quickEditPopover()->deleteChip(), Qt::LeftButton);
    // The attachments are removed before the task leaves the store, and the deletion is reported
    // once the store has been saved.
    QCOMPARE(g.e.f.log, (QStringList { "attachments.remove", "store", "save", "deleted" }));
    QVERIFY(!g.e.f.store->task(b.id));
    QVERIFY(!stack.editingTaskID());
    QVERIFY(!stack.taskSlot(b.id));
}

// The field shows at most three lines, so five stored lines are expected as 3. The rows with
// unusual characters check that showing notes in a text widget and reading them back changes
// nothing but what was typed.
void GridDrawingTest::popoverNotes_data()
{
    // The stored notes; what is typed at their end ("" for nothing, "\n"
    // for Shift+Return); the lines the field shows at first; the notes
    // stored once the popover closes.
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("stored");
    const QString long40k = QString(40000, u'n');
    QTest::newRow("40,000 characters, one added") << long40k << "!" << 3 << long40k + u'!';
    QTest::newRow("40,000 characters, untouched") << long40k << "" << 3 << long40k;
    QTest::newRow("line breaks shown and kept") << "one\ntwo"
                                                << "!" << 2 << "one\ntwo!";
    QTest::newRow("more lines than shown") << "1\n2\n3\n4\n5"
                                           << "" << 3 << "1\n2\n3\n4\n5";
    QTest::newRow("a new line typed") << "first"
                                      << "\n"
                                      << 1 << "first\n";
    // QTextDocument's plain text turns a non-breaking space into an ordinary one, so storing that
    // text as it comes would fail this row.
    QTest::newRow("non-breaking space kept") << "a\u00a0b"
                                             << "c" << 1 << "a\u00a0bc";
    QTest::newRow("empty") << ""
                           << "x" << 1 << "x";
    QTest::newRow("carriage returns kept") << "one\r\ntwo\rthree"
                                           << "!" << 3 << "one\r\ntwo\rthree!";
    QTest::newRow("a new line after carriage returns") << "one\r\ntwo"
                                                       << "\n"
                                                       << 2 << "one\r\ntwo\n";
    // Both separators would come back as "\n" from the document's plain text, yet the stored notes
    // must keep them. On screen each one breaks the line, hence 3 lines.
    QTest::newRow("line and paragraph separators kept") << "a\u2028b\u2029c"
                                                        << "!" << 3 << "a\u2028b\u2029c!";
}

// Runs open, type and close for one row, and checks both the text stored and whether anything was
// written.
void GridDrawingTest::popoverNotes()
{
    QFETCH(QString, notes);
    QFETCH(QString, typed);
    QFETCH(int, lines);
    QFETCH(QString, stored);
    Task t = makeTask(QStringLiteral("Deep work"), at(9, 0), at(11, 0));
    t.notes = notes;
    DayGrid g({ t });
    TimeGridStack& stack = g.stack();
    clickBlock(stack, t.id);
    QuickEditNotesField* field = stack.quickEditPopover()->notesField();

    QCOMPARE(field->notes(), notes);
    QCOMPARE(field->shownLines(), lines);
    // One line's height per shown line.
    QuickEditNotesField one;
    one.setFont(field->font());
    QCOMPARE(field->height() - one.height(), (lines - 1) * field->fontMetrics().lineSpacing());

    // Typing starts at the cursor, and the expected results have the new text at the very end.
    field->moveCursor(QTextCursor::End);
    if (typed == QStringLiteral("\n"))
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    else if (!typed.isEmpty())
        QTest::keyClicks(field, typed);
    g.e.f.log.clear();
    stack.popoverWindow()->dismiss();

    QCOMPARE(g.e.f.task(t.id).notes.value_or(QString()), stored);
    // Nothing is written for notes left as they were.
    QCOMPARE(g.e.f.log.isEmpty(), stored == notes);
}

// The block's length comes from the list's default duration: 45 minutes from 9:00 end at 9:45.
void GridDrawingTest::todoDropMakesABlock()
{
    DayGrid g;
    const QUuid list = g.e.todos.addList(QStringLiteral("Errands"), std::nullopt);
    g.e.todos.setDefaultDuration(45, list);
    g.e.todos.addItem(QStringLiteral("Call Ana"), list);
    const TodoItem item = g.e.todos.list(list)->items.first();
    g.e.f.log.clear();
    TimeGridStack& stack = g.stack();

    // The drag events keep a bare pointer to this data and do not own it, so it has to outlive
    // both of them.
    std::unique_ptr<QMimeData> mime(todoitemdrag::mimeData(item));
    // 200 pt: 187.5 minutes after 6:00, so 9:00.
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&stack, &enter);
    QVERIFY(enter.isAccepted());
    QVERIFY(g.e.f.log.isEmpty());
    // Qt passes a drop to the widget that accepted the enter before it, so the enter event must be
    // sent first.
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&stack, &drop);
    QVERIFY(drop.isAccepted());

    // The to-do item is marked as scheduled last, after the new task has been stored and reported.
    QCOMPARE(g.e.f.log, (QStringList { "store", "save", "changed", "todo" }));
    const Task& t = g.e.f.store->tasks().first();
    QCOMPARE(t.title, QStringLiteral("Call Ana"));
    QCOMPARE(t.emoji, QStringLiteral("\u2713"));
    QCOMPARE(t.startTime, std::optional(at(9, 0)));
    QCOMPARE(t.endTime, std::optional(at(9, 45)));
    QVERIFY(g.e.todos.list(list)->items.first().isScheduled);
    QVERIFY(stack.taskSlot(t.id));

    // Other content is refused.
    QMimeData text;
    text.setText(QStringLiteral("Call Ana"));
    QDragEnterEvent other(QPoint(300, 200), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(&stack, &other);
    QVERIFY(!other.isAccepted());
}

// --- The one-day grid -----------------------------------------------------------------

namespace {

// Counterpart of the day grid fixture for a chosen date. Its log is not cleared, so a test that
// compares the log has to do that first.
struct OneDay {
    EditFixture e;
    std::unique_ptr<WeekDayTimeGrid> grid;

    OneDay(const QDateTime& date, const QDateTime& now, int startHour = 6, int endHour = 23)
    {
        // Clock and hours are set before the grid exists, because its first scroll position
        // depends on both.
        e.f.clock.setNow(now);
        settings::timelineStartHour.write(e.f.defaults, startHour);
        settings::timelineEndHour.write(e.f.defaults, endHour);
        WeekDayTimeGrid::Dependencies d;
        d.tasks = e.f.store.get();
        d.defaults = &e.f.defaults;
        d.clock = &e.f.clock;
        d.theme = theme();
        d.animate = false;
        grid = std::make_unique<WeekDayTimeGrid>(d, date);
        grid->resize(600, 500);
        grid->show();
    }
};

} // namespace

// Anchors are fractions of the grid's height. At 14:30, 8.5 of 17 hours have passed, or 0.5, and
// the expected 0.3 leaves some earlier time in view. Another day uses y 192, which is 9:00, of
// 1088 less 0.08, about 0.096. The last two rows lie outside the shown hours and end at the limits
// 0 and 0.9.
void GridDrawingTest::oneDayFirstScroll_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("endHour");
    QTest::addColumn<double>("anchor");
    QTest::newRow("another day: above the focus hours") << at(0, 0, 2) << at(14, 30) << 23 << 192.0 / 1088 - 0.08;
    QTest::newRow("today at 14:30") << at(0, 0) << at(14, 30) << 23 << 0.3;
    QTest::newRow("today before the first hour") << at(0, 0) << at(5, 0) << 23 << 0.0;
    QTest::newRow("today long after the last hour") << at(0, 0) << at(20, 0) << 12 << 0.9;
}

void GridDrawingTest::oneDayFirstScroll()
{
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, now);
    QFETCH(int, endHour);
    QFETCH(double, anchor);
    OneDay d(date, now, 6, endHour);

    // The anchor is the result of divisions, so it is compared with a tolerance and not for
    // equality.
    QVERIFY(qAbs(d.grid->initialScrollAnchor() - anchor) < 1e-9);
    // That fraction of the grid lies at the same fraction of the view.
    QScrollArea* scroll = d.grid->scrollArea();
    const double viewport = scroll->viewport()->height();
    const double content = d.grid->stack()->height();
    // The point at `anchor` of the content goes to `anchor` of the viewport. With a content of
    // 1100 and a viewport of 400, 0.3 would give 330 - 120 = 210. The clamp matters for the row
    // ending at 12:00, whose hours are just 384 tall and leave little or nothing to scroll.
    const int expected
        = std::clamp(int(std::lround(anchor * content - anchor * viewport)), 0, scroll->verticalScrollBar()->maximum());
    QCOMPARE(scroll->verticalScrollBar()->value(), expected);
}

void GridDrawingTest::oneDayNowLineOnlyOnToday()
{
    // The date is given at 4:00 and the clock stands at 10:00; the two must be matched by day, not
    // by time.
    OneDay today(at(4, 0), at(10, 0));
    QVERIFY(today.grid->showsToday());
    QVERIFY(today.grid->stack()->options().nowLine);
    QVERIFY(!today.grid->stack()->options().focusMarkers);
    QVERIFY(!today.grid->stack()->options().dayStartMarker);

    OneDay tomorrow(at(0, 0, 1), at(10, 0));
    QVERIFY(!tomorrow.grid->stack()->options().nowLine);
    // At midnight the chosen day becomes today and the line appears.
    tomorrow.e.f.clock.setNow(at(0, 0, 1));
    // Setting the clock does not tell the grid anything; it looks at the date again when its next
    // tick comes due, one interval later.
    tomorrow.e.f.clock.advance(WeekDayTimeGrid::clockIntervalMs);
    QVERIFY(tomorrow.grid->stack()->options().nowLine);
}

void GridDrawingTest::oneDayDrawsOnItsDate()
{
    // A future day given at 4:00, the start of its logical day.
    OneDay d(at(4, 0, 3), at(10, 0));
    const Task other = makeTask(QStringLiteral("Earlier"), at(9, 0, -1), at(10, 0, -1));
    // The task is handed to the grid and never put into the store.
    d.grid->setTasks({ other });
    TimeGridStack& stack = *d.grid->stack();
    // A task of another day is drawn at its clock time.
    QCOMPARE(stack.taskSlot(other.id)->top(), 192.0);

    // y 128 is exactly 8:00. y 200 is 187.5 minutes after 6:00, which falls back to 180, so the
    // draft ends at 9:00 on the chosen date.
    drawDrag(stack, 128, 200);
    QCOMPARE(stack.inlineEditor()->draft().startDate, at(8, 0, 3));
    QCOMPARE(stack.inlineEditor()->draft().endDate, at(9, 0, 3));
    QTest::keyClick(stack.inlineEditor()->titleField(), Qt::Key_Return);
    const Task& t = d.e.f.store->tasks().last();
    QCOMPARE(t.startTime, std::optional(at(8, 0, 3)));
    // The grid draws what its owner gives it, not the store.
    QVERIFY(!stack.taskSlot(t.id));
    // It takes no dropped to-do items.
    QVERIFY(!stack.acceptDrops());
}

void GridDrawingTest::oneDayCaptionsAndSharedCaps()
{
    OneDay d(at(0, 0, 1), at(10, 0));
    QCOMPARE(d.grid->stack()->options().hourLabels, GridBackdrop::HourLabels::followClock);
    // The last argument selects the 24-hour form; both forms are checked here without touching the
    // setting.
    QCOMPARE(GridBackdrop::hourLabel(9, GridBackdrop::HourLabels::followClock, true), QStringLiteral("09:00"));
    QCOMPARE(GridBackdrop::hourLabel(0, GridBackdrop::HourLabels::followClock, true), QStringLiteral("00:00"));
    QCOMPARE(GridBackdrop::hourLabel(13, GridBackdrop::HourLabels::followClock, false), QStringLiteral("1 PM"));

    // Written while the grid is already shown, so the captions have to follow a change of the
    // setting and not just its value at the start.
    settings::use24HourClock.write(d.e.f.defaults, true);
    QCOMPARE(d.grid->topCap()->caption(), QStringLiteral("06:00"));
    QCOMPARE(d.grid->bottomCap()->caption(), QStringLiteral("23:00"));

    // The day grid beside it reads the same hours: a cap click on the
    // one-day grid widens both.
    TimeGridView::Dependencies dd;
    dd.tasks = d.e.f.store.get();
    dd.defaults = &d.e.f.defaults;
    dd.clock = &d.e.f.clock;
    dd.theme = theme();
    dd.animate = false;
    // Declared after the one-day fixture and so destroyed before it, while the store, settings and
    // clock it points to still exist. It is never shown, yet it must follow the settings.
    TimeGridView day(dd);
    QTest::mouseClick(d.grid->topCap()->plusButton(), Qt::LeftButton);
    QCOMPARE(d.grid->settings().startHour, 5);
    QCOMPARE(day.settings().startHour, 5);
    QCOMPARE(day.topCap()->caption(), QStringLiteral("05:00"));
    // From 5:00 to 23:00 there are now 18 hours instead of 17.
    QCOMPARE(d.grid->stack()->geometry().gridHeight(), 64.0 * 18);
}

void GridDrawingTest::dragFromAnEvent_data()
{
    // An event from 8:00 to 9:00 lies from y 128 to 192 on either grid.
    QTest::addColumn<bool>("oneDay");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("draws");
    QTest::newRow("day grid: from the event") << false << 160 << false;
    QTest::newRow("one-day grid: from the event") << true << 160 << false;
    QTest::newRow("day grid: from its top edge") << false << 129 << false;
    QTest::newRow("day grid: from empty space below it") << false << 200 << true;
    // This drag runs on to y 160, in the middle of the event, and still draws: the point of the
    // press decides, not the path.
    QTest::newRow("one-day grid: from empty space above it") << true << 100 << true;
}

// Makes the same gesture on either grid. A press on an event must not start a draft, and one on
// empty space must.
void GridDrawingTest::dragFromAnEvent()
{
    QFETCH(bool, oneDay);
    QFETCH(int, from);
    QFETCH(bool, draws);
    GoogleCalendarEvent event;
    event.id = QStringLiteral("ev-1");
    event.summary = QStringLiteral("Standup");
    event.start = at(8, 0);
    event.end = at(9, 0);
    event.calendarId = QStringLiteral("cal");

    // Both owners live outside the branches below, so the grid that `stack` points into lasts
    // until the end of the test.
    std::unique_ptr<DayGrid> day;
    std::unique_ptr<OneDay> one;
    TimeGridStack* stack = nullptr;
    if (oneDay) {
        one = std::make_unique<OneDay>(at(0, 0), at(10, 0));
        one->grid->setCalendarEvents({ event });
        stack = one->grid->stack();
    } else {
        day = std::make_unique<DayGrid>();
        stack = &day->stack();
        stack->setEvents({ event });
    }
    // Without this check the two rows that draw would pass even if the event had never reached the
    // grid.
    QVERIFY(stack->eventFrame(event.id));

    QTest::mousePress(stack, Qt::LeftButton, {}, QPoint(300, from));
    QTest::mouseMove(stack, QPoint(300, from + 20));
    QTest::mouseMove(stack, QPoint(300, from + 60));
    // Read before the release, because the outline exists during the drag only; the editor is
    // checked after it.
    QCOMPARE(bool(stack->drawing().outline(stack->geometry())), draws);
    QTest::mouseRelease(stack, Qt::LeftButton, {}, QPoint(300, from + 60));
    QCOMPARE(stack->inlineEditor() != nullptr, draws);
}

QTEST_MAIN(GridDrawingTest)
#include "tst_griddrawing.moc"
