// The full checklist editor and the compact checklist over a real task
// store: adding, ticking off, renaming with its delay, deleting, reordering
// by drag and drop, the progress badge, the list heights, and a task the
// store does not hold.

#include "DetailsFixture.h"
#include "editor/details/ChecklistItemRow.h"
#include "editor/details/ChecklistProgressBadge.h"
#include "editor/details/ChecklistSteps.h"
#include "editor/details/ChecklistView.h"
#include "editor/details/DetailsWidgets.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <memory>

namespace {

// Four steps A, B, C, D of one task, the second one done.
struct StepsFixture : DetailsFixture {
    // Ids are created anew for each fixture, so tests find steps through id() or by position. This
    // member has to stay above task, whose initialiser reads it.
    QList<ChecklistItem> steps { step(QStringLiteral("A")), step(QStringLiteral("B"), true), step(QStringLiteral("C")),
        step(QStringLiteral("D")) };
    Task task = taskWithSteps(QStringLiteral("Plan"), steps);

    StepsFixture()
    {
        // Stored as if loaded: nothing pending, nothing counted yet.
        tasks().addTask(task);
        writes.clear();
    }
    // Searches the initial steps and not the store, so an id can still be found after its step was
    // renamed or removed there. An unknown title gives a null id.
    QUuid id(const QString& title) const
    {
        for (const ChecklistItem& item : steps)
            if (item.title == title)
                return item.id;
        return {};
    }
    // Reads the store afresh on each call, so a comparison checks what was written and not what a
    // view displays.
    QStringList stored() const { return titles(checklist(task.id)); }
};

// The events are sent straight to the widget and handled before the call returns, so the result
// does not depend on where the real pointer is.
void hover(QWidget* widget, bool on)
{
    if (on) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
    }
}

// Types at the end of a title, as after a click behind its last letter.
void typeAtEnd(QLineEdit* field, const QString& text)
{
    // Passing false moves the cursor without selecting. With a selection the first key would
    // replace the title, and "C" plus "at" would give "at" instead of "Cat".
    field->end(false);
    QTest::keyClicks(field, text);
}

// Sent directly, so the field need not hold the focus of an active window. The Tab reason stands
// for the user moving on; QLineEdit does not treat a mere window deactivation or popup as the end
// of editing.
void loseFocus(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

// A drop of `mime` onto the middle of `row`; whether the row took it.
bool dropOn(QWidget* row, const QMimeData& mime)
{
    // QApplication hands a drop to the widget that accepted the drag enter, so the enter has to be
    // sent first. If it is refused, the drop reaches no row and the result stays false.
    const QPointF at(row->width() / 2.0, row->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(row, &enter);
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Starts out refused, so a true result can come only from a handler that accepted the drop.
    drop.setAccepted(false);
    QCoreApplication::sendEvent(row, &drop);
    return drop.isAccepted();
}

QStringList rowTexts(const TaskChecklistEditor& editor)
{
    QStringList out;
    for (ChecklistItemRow* r : editor.rows())
        out << r->text();
    return out;
}

QStringList buttonTitles(const CompactTaskChecklist& compact)
{
    QStringList out;
    for (CompactStepButton* b : compact.stepButtons())
        out << b->displayTitle();
    return out;
}

} // namespace

// Every test builds its own fixture, with a fresh store, clock and write count. The views are
// declared after the fixture, so they are destroyed while the store they refer to still exists.
// Delays run on the manual clock, so time passes only where a test advances it.
class ChecklistViewsTest : public QObject {
    Q_OBJECT

private slots:
    // --- Adding, in both views ---

    void addStep_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QStringList>("after");

        // The same four drafts run against both views, giving eight rows, since both are expected
        // to trim and reject drafts alike.
        for (bool compact : { false, true }) {
            const char* view = compact ? "compact" : "editor";
            QTest::addRow("%s: trimmed and appended last", view) << compact << "  Buy milk \n"
                                                                 << QStringList { "A", "B", "C", "D", "Buy milk" };
            QTest::addRow("%s: inner spaces kept", view)
                << compact << "Call  Bob" << QStringList { "A", "B", "C", "D", "Call  Bob" };
            QTest::addRow("%s: only spaces adds nothing", view)
                << compact << "   \t " << QStringList { "A", "B", "C", "D" };
            QTest::addRow("%s: empty adds nothing", view) << compact << "" << QStringList { "A", "B", "C", "D" };
        }
    }

    void addStep()
    {
        QFETCH(bool, compact);
        QFETCH(QString, draft);
        QFETCH(QStringList, after);

        StepsFixture f;
        // Owns whichever view is built, while field is a plain pointer to that view's line edit
        // and is valid only as long as the view is.
        std::unique_ptr<QWidget> view;
        QLineEdit* field = nullptr;
        if (compact) {
            auto* c = new CompactTaskChecklist(f.task.id, detailsTheme(), {}, f.tasks());
            field = c->newStepField();
            view.reset(c);
        } else {
            auto* e = new TaskChecklistEditor(f.task.id, detailsTheme(), f.tasks());
            field = e->newStepField();
            view.reset(e);
        }
        field->setText(draft);
        QTest::keyClick(field, Qt::Key_Return);

        QCOMPARE(f.stored(), after);
        // The field is emptied even when the draft was rejected, so leftover spaces do not stay
        // behind.
        QCOMPARE(field->text(), QString());
        // The fixture starts with four steps, so five expected titles mean that this draft is to
        // be added and to cause exactly one publication.
        const bool added = after.size() == 5;
        QCOMPARE(f.writes.count(), added ? 1 : 0);
        if (added) {
            const ChecklistItem last = f.checklist(f.task.id).last();
            QVERIFY(!last.isDone);
            QVERIFY(!last.id.isNull());
            // f.steps is the untouched starting copy, so this shows that the last item is a new
            // one and not an old step moved to the end.
            QVERIFY(!f.steps.contains(last));
            // The store's answer reached the view.
            if (compact)
                QCOMPARE(buttonTitles(*static_cast<CompactTaskChecklist*>(view.get())).last(), after.last());
            else
                QCOMPARE(rowTexts(*static_cast<TaskChecklistEditor*>(view.get())).last(), after.last());
        }
    }

    void draftSurvivesRedrawsUntilReturn()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        editor.newStepField()->setText(QStringLiteral("half typed"));
        // Changing another step in the store makes the editor refresh while the draft is
        // unfinished; the refresh must leave the input field alone.
        f.tasks().toggleChecklistItem(f.task.id, f.id(QStringLiteral("A")));
        QCOMPARE(editor.draft(), QStringLiteral("half typed"));
    }

    // --- Ticking off ---

    void tickingFollowsTheStore()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        CompactTaskChecklist compact(f.task.id, detailsTheme(), {}, f.tasks());
        // A QPointer turns null when its widget is deleted, so comparing it with the current row
        // below shows that the row was updated in place and not replaced.
        QPointer<ChecklistItemRow> rowA = editor.rows().at(0);

        QTest::mouseClick(rowA->tickButton(), Qt::LeftButton);
        QVERIFY(f.checklist(f.task.id).at(0).isDone);
        // The same row, now ticked, in both views.
        QCOMPARE(editor.rows().at(0), rowA.data());
        QCOMPARE(rowA->tickButton()->symbol(), QStringLiteral("checkmark.circle.fill"));
        QVERIFY(rowA->titleField()->font().strikeOut());
        QVERIFY(compact.stepButtons().at(0)->item().isDone);

        // The second click goes through the compact view and undoes the first. Both views follow
        // the store, so the editor's row has to change back too, and the two clicks make two
        // publications.
        QTest::mouseClick(compact.stepButtons().at(0), Qt::LeftButton);
        QVERIFY(!f.checklist(f.task.id).at(0).isDone);
        QCOMPARE(rowA->tickButton()->symbol(), QStringLiteral("circle"));
        QVERIFY(!rowA->titleField()->font().strikeOut());
        QCOMPARE(f.writes.count(), 2);
    }

    // --- Renaming ---

    void renameWaitsForThePause()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        ChecklistItemRow* row = editor.rows().at(2);
        // Typed at time 0, this would be due at renameDelayMs. The "s" typed at 300 moves the due
        // time to 300 + renameDelayMs.
        typeAtEnd(row->titleField(), QStringLiteral("at"));
        f.clock().advance(300);
        typeAtEnd(row->titleField(), QStringLiteral("s"));
        QCOMPARE(row->text(), QStringLiteral("Cats"));
        QVERIFY(row->isCommitPending());

        // Each keystroke restarted the delay.
        f.clock().advance(ChecklistItemRow::renameDelayMs - 1);
        QCOMPARE(f.stored().at(2), QStringLiteral("C"));
        f.clock().advance(1);
        QCOMPARE(f.stored().at(2), QStringLiteral("Cats"));
        QCOMPARE(f.writes.count(), 1);

        // Return right after the delayed write writes nothing more.
        QTest::keyClick(row->titleField(), Qt::Key_Return);
        QCOMPARE(f.writes.count(), 1);
    }

    void returnAndFocusLossWriteAtOnce_data()
    {
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("Return") << true;
        QTest::newRow("focus loss") << false;
    }

    // Both ways out of the field store "Apples" without any advance of the clock, and both have to
    // cancel the pending delay so that the write is not repeated.
    void returnAndFocusLossWriteAtOnce()
    {
        QFETCH(bool, byReturn);
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        ChecklistItemRow* row = editor.rows().at(0);
        typeAtEnd(row->titleField(), QStringLiteral("pples"));
        if (byReturn)
            QTest::keyClick(row->titleField(), Qt::Key_Return);
        else
            loseFocus(row->titleField());
        QCOMPARE(f.stored().at(0), QStringLiteral("Apples"));
        QVERIFY(!row->isCommitPending());
        // The cancelled delay never writes again.
        f.clock().advance(5000);
        QCOMPARE(f.writes.count(), 1);
    }

    // An empty title is accepted when renaming, unlike an empty draft for a new step, which adds
    // nothing. "Step" and "Untitled step" are display texts; the stored title stays empty.
    void clearedTitleIsStoredEmpty()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        CompactTaskChecklist compact(f.task.id, detailsTheme(), {}, f.tasks());
        ChecklistItemRow* row = editor.rows().at(3);
        row->titleField()->selectAll();
        QTest::keyClick(row->titleField(), Qt::Key_Backspace);
        QTest::keyClick(row->titleField(), Qt::Key_Return);

        QCOMPARE(f.checklist(f.task.id).at(3).title, QString());
        QCOMPARE(row->titleField()->placeholderText(), QStringLiteral("Step"));
        QCOMPARE(row->dragPreviewText(), QStringLiteral("Step"));
        QCOMPARE(compact.stepButtons().at(3)->displayTitle(), QStringLiteral("Untitled step"));
    }

    // Renaming does not trim, whereas adding a step does. The compact view falls back to "Untitled
    // step" for an empty title but shows three spaces as they are.
    void titleOfSpacesIsKeptAsTyped()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        CompactTaskChecklist compact(f.task.id, detailsTheme(), {}, f.tasks());
        ChecklistItemRow* row = editor.rows().at(1);
        row->titleField()->selectAll();
        QTest::keyClicks(row->titleField(), QStringLiteral("   "));
        QTest::keyClick(row->titleField(), Qt::Key_Return);
        QCOMPARE(f.checklist(f.task.id).at(1).title, QStringLiteral("   "));
        QCOMPARE(compact.stepButtons().at(1)->displayTitle(), QStringLiteral("   "));
    }

    // The step keeps its id, so its row is kept as well, and an existing row does not take over a
    // title changed from outside. The store then holds "From sync" while the field still reads
    // "A".
    void rowKeepsItsTextWhenTheTitleChangesElsewhere()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        QPointer<ChecklistItemRow> row = editor.rows().at(0);
        QList<ChecklistItem> renamed = f.steps;
        renamed[0].title = QStringLiteral("From sync");
        f.tasks().setChecklist(f.task.id, renamed);
        QCOMPARE(editor.rows().at(0), row.data());
        QCOMPARE(row->titleField()->text(), QStringLiteral("A"));
    }

    void rowRemovedWhileRenamePendingWritesNothing()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        QPointer<ChecklistItemRow> row = editor.rows().at(2);
        // Leaves a rename to "Changed" pending on the third step.
        typeAtEnd(row->titleField(), QStringLiteral("hanged"));
        // Deleted elsewhere before the delay ran out.
        QList<ChecklistItem> without = f.steps;
        without.removeAt(2);
        f.tasks().setChecklist(f.task.id, without);
        // Runs the deferred deletions that the event loop would otherwise carry out, so the
        // removed row is really gone before the clock moves on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!row);
        f.clock().advance(5000);
        QCOMPARE(f.stored(), (QStringList { "A", "B", "D" }));
        // The one publication is the setChecklist() call above; the pending rename ended with its
        // row and did not bring the step back.
        QCOMPARE(f.writes.count(), 1);
    }

    // Destroying the editor stores the pending "Done" at once, as the step still exists. Compare
    // the test above, where the step itself was removed and its rename is dropped.
    void closingTheEditorKeepsAPendingRename()
    {
        StepsFixture f;
        auto editor = std::make_unique<TaskChecklistEditor>(f.task.id, detailsTheme(), f.tasks());
        typeAtEnd(editor->rows().at(3)->titleField(), QStringLiteral("one"));
        editor.reset();
        QCOMPARE(f.stored().at(3), QStringLiteral("Done"));
        QCOMPARE(f.writes.count(), 1);
        f.clock().advance(5000);
        QCOMPARE(f.writes.count(), 1);
    }

    // --- Deleting ---

    void deleteButtonShowsOnHoverAndDeletesAtOnce()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        editor.resize(320, 300);
        editor.show();
        ChecklistItemRow* row = editor.rows().at(1);
        // isHidden() tells whether the button itself was hidden, whereas isVisible() would also
        // depend on its parents being shown.
        QVERIFY(row->deleteButton()->isHidden());
        hover(row, true);
        QVERIFY(row->hovering());
        QVERIFY(!row->deleteButton()->isHidden());
        QCOMPARE(row->deleteButton()->toolTip(), QStringLiteral("Delete step"));
        hover(row, false);
        QVERIFY(row->deleteButton()->isHidden());

        // The leave event hid the button again, so the row has to be hovered once more before the
        // button can be clicked.
        hover(row, true);
        QTest::mouseClick(row->deleteButton(), Qt::LeftButton);
        QCOMPARE(f.stored(), (QStringList { "A", "C", "D" }));
        QCOMPARE(rowTexts(editor), (QStringList { "A", "C", "D" }));
        QCOMPARE(f.writes.count(), 1);
    }

    // An unknown id is ignored as the step to rename, delete or move and also as the target of a
    // move. Renaming a step to the title it already has counts as no change, so nothing is
    // published or pushed either.
    void operationsOnMissingStepsWriteNothing()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        const QUuid stranger = QUuid::createUuid();
        editor.renameStep(stranger, QStringLiteral("x"));
        editor.deleteStep(stranger);
        editor.moveStep(stranger, f.id(QStringLiteral("A")));
        editor.moveStep(f.id(QStringLiteral("A")), stranger);
        editor.renameStep(f.id(QStringLiteral("B")), QStringLiteral("B"));
        QCOMPARE(f.writes.count(), 0);
        QCOMPARE(f.store.log.count(QStringLiteral("push")), 0);
    }

    // --- Reordering by drag and drop ---

    void dropReorders_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("after");

        QTest::newRow("down: A onto C lands after C") << "A"
                                                      << "C" << QStringList { "B", "C", "A", "D" };
        QTest::newRow("up: D onto B lands before B") << "D"
                                                     << "B" << QStringList { "A", "D", "B", "C" };
        QTest::newRow("next one down: A onto B") << "A"
                                                 << "B" << QStringList { "B", "A", "C", "D" };
        QTest::newRow("onto itself: nothing") << "B"
                                              << "B" << QStringList { "A", "B", "C", "D" };
    }

    void dropReorders()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(QStringList, after);

        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        editor.resize(320, 300);
        QPointer<ChecklistItemRow> draggedRow = editor.row(f.id(dragged));
        ChecklistItemRow* targetRow = editor.row(f.id(target));

        // The payload a row's drag carries: its step id as plain text.
        std::unique_ptr<QMimeData> mime(ChecklistSteps::dragData(f.id(dragged)));
        QCOMPARE(mime->text(), f.id(dragged).toString(QUuid::WithoutBraces).toUpper());
        // Dropping a step onto itself is accepted too, although it changes nothing and, as checked
        // below, writes nothing.
        QVERIFY(dropOn(targetRow, *mime));

        QCOMPARE(f.stored(), after);
        QCOMPARE(rowTexts(editor), after);
        QCOMPARE(f.writes.count(), dragged == target ? 0 : 1);
        // The dragged row moved; it was not rebuilt.
        QCOMPARE(editor.row(f.id(dragged)), draggedRow.data());
    }

    void dropsThatNameNoStep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("no text") << QString() << false << false;
        QTest::newRow("text that is no UUID") << "Buy milk" << true << false;
        // The text has to be a UUID as it stands; the leading space is not trimmed away, so the
        // row refuses it.
        QTest::newRow("UUID with stray spaces")
            << " " + QUuid::createUuid().toString(QUuid::WithoutBraces) << true << false;
        // Acceptance depends on the form of the text and not on whether the step is in this list:
        // an unknown UUID is taken and then has no effect. It is in lower case here, while a row's
        // own drag sends upper case, so both forms have to be read.
        QTest::newRow("step of another task") << QUuid::createUuid().toString(QUuid::WithoutBraces) << true << true;
    }

    void dropsThatNameNoStep()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasText);
        QFETCH(bool, accepted);

        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        QMimeData mime;
        // Without text the drag still carries some data in another format, so the row has to
        // refuse it for lacking text and not for being empty.
        if (hasText)
            mime.setText(text);
        else
            mime.setData(QStringLiteral("application/octet-stream"), QByteArray("x"));
        QCOMPARE(dropOn(editor.rows().at(0), mime), accepted);
        QCOMPARE(f.stored(), (QStringList { "A", "B", "C", "D" }));
        QCOMPARE(f.writes.count(), 0);
    }

    void droppedTextNeverLandsInATitle()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        // A QLineEdit accepts drops by default and would insert the dragged id into the title.
        // With that turned off, a drop over the title is left to the row.
        for (ChecklistItemRow* r : editor.rows())
            QVERIFY(!r->titleField()->acceptDrops());
    }

    // --- Progress badge, list heights, empty and missing tasks ---

    void headersShowTheProgress()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        CompactTaskChecklist compact(f.task.id, detailsTheme(), {}, f.tasks());
        // Both views must agree on the count: of the four starting steps only B is done, hence
        // "1/4".
        for (ChecklistProgressBadge* badge : { editor.progressBadge(), compact.progressBadge() }) {
            QVERIFY(!badge->isHidden());
            QCOMPARE(badge->look().text, QStringLiteral("1/4"));
            QCOMPARE(badge->look().symbol, QStringLiteral("checklist"));
        }
        QList<ChecklistItem> allDone = f.steps;
        for (ChecklistItem& item : allDone)
            item.isDone = true;
        f.tasks().setChecklist(f.task.id, allDone);
        for (ChecklistProgressBadge* badge : { editor.progressBadge(), compact.progressBadge() }) {
            QCOMPARE(badge->look().text, QStringLiteral("4/4"));
            QCOMPARE(badge->look().symbol, QStringLiteral("checklist.checked"));
        }
        // Down to no steps: no badge, no list, the compact list's empty text.
        f.tasks().setChecklist(f.task.id, {});
        QVERIFY(editor.progressBadge()->isHidden());
        QVERIFY(compact.progressBadge()->isHidden());
        QVERIFY(editor.stepList()->isHidden());
        QVERIFY(compact.stepList()->isHidden());
        QVERIFY(!compact.emptyLabel()->isHidden());
        QCOMPARE(compact.emptyLabel()->text(), QStringLiteral("No steps yet"));
    }

    // The compact list grows by 20 a row up to five rows, the editor by 34 up to four. Five steps
    // therefore give 5 × 20 = 100 in the compact list, while the editor stays at 4 × 34 = 136;
    // from six steps on both heights are fixed.
    void listHeights_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("compactHeight");
        QTest::addColumn<int>("editorHeight");

        QTest::newRow("1") << 1 << 20 << 34;
        QTest::newRow("2") << 2 << 40 << 68;
        QTest::newRow("3") << 3 << 60 << 102;
        QTest::newRow("4") << 4 << 80 << 136;
        QTest::newRow("5") << 5 << 100 << 136;
        QTest::newRow("6") << 6 << 100 << 136;
        QTest::newRow("12") << 12 << 100 << 136;
    }

    void listHeights()
    {
        QFETCH(int, count);
        QFETCH(int, compactHeight);
        QFETCH(int, editorHeight);

        QList<ChecklistItem> steps;
        for (int i = 0; i < count; ++i)
            steps << step(QStringLiteral("Step %1").arg(i + 1));
        const Task task = taskWithSteps(QStringLiteral("Long"), steps);
        // The task is passed in at construction, so no addTask() call is needed as in
        // StepsFixture.
        DetailsFixture f({ task });
        TaskChecklistEditor editor(task.id, detailsTheme(), f.tasks());
        CompactTaskChecklist compact(task.id, detailsTheme(), {}, f.tasks());
        QCOMPARE(editor.stepList()->height(), editorHeight);
        QCOMPARE(compact.stepList()->height(), compactHeight);
        // Rows beyond the visible height are still built, so with 12 steps all 12 exist in both
        // views and are reached by scrolling.
        QCOMPARE(editor.rows().size(), count);
        QCOMPARE(compact.stepButtons().size(), count);
        // No scroll indicators; more rows scroll.
        QCOMPARE(editor.stepList()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(compact.stepList()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // An id unknown to the store gives the same look as a task without steps. Return still empties
    // the field, but the text is dropped and nothing is published.
    void taskTheStoreDoesNotHold()
    {
        StepsFixture f;
        const QUuid missing = QUuid::createUuid();
        TaskChecklistEditor editor(missing, detailsTheme(), f.tasks());
        CompactTaskChecklist compact(missing, detailsTheme(), {}, f.tasks());
        QVERIFY(editor.rows().isEmpty());
        QVERIFY(editor.stepList()->isHidden());
        QVERIFY(editor.progressBadge()->isHidden());
        QVERIFY(!compact.emptyLabel()->isHidden());
        QVERIFY(compact.progressBadge()->isHidden());

        for (QLineEdit* field : { editor.newStepField(), compact.newStepField() }) {
            field->setText(QStringLiteral("Lost"));
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(field->text(), QString());
        }
        QCOMPARE(f.writes.count(), 0);
    }

    void taskDeletedWhileShown()
    {
        StepsFixture f;
        TaskChecklistEditor editor(f.task.id, detailsTheme(), f.tasks());
        CompactTaskChecklist compact(f.task.id, detailsTheme(), {}, f.tasks());
        f.tasks().deleteTasks({ f.task.id });
        // Lets rows scheduled for deletion go before the views are checked, as no event loop runs
        // here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(editor.rows().isEmpty());
        QVERIFY(editor.stepList()->isHidden());
        QVERIFY(compact.stepButtons().isEmpty());
        QVERIFY(!compact.emptyLabel()->isHidden());
    }

    void editAllOnlyOpensTheFullEditor()
    {
        StepsFixture f;
        int opened = 0;
        // The callback is the compact view's way to the full editor. Counting its calls shows that
        // one click asks for it once, and the write count shows that opening leaves the steps
        // unchanged.
        CompactTaskChecklist compact(
            f.task.id, detailsTheme(), [&] { ++opened; }, f.tasks());
        QCOMPARE(compact.editAllButton()->text(), QStringLiteral("Edit all"));
        QCOMPARE(compact.editAllButton()->toolTip(),
            QStringLiteral("Open the full editor to rename, reorder or delete steps"));
        QTest::mouseClick(compact.editAllButton(), Qt::LeftButton);
        QCOMPARE(opened, 1);
        QCOMPARE(f.writes.count(), 0);
    }
};

QTEST_MAIN(ChecklistViewsTest)
#include "tst_checklist_views.moc"
