// The template drawer without widgets: the overlap count and the apply
// request's answers, the template commands, the block editor's times and
// the preview's span. Runs in New York; the clock stands at Monday 2 March
// 2026, 10:00.

#include "TemplateDrawerFixture.h"
#include "platform/SettingsCatalog.h"

#include <QTest>

using namespace templaterules;

namespace {

// "h:mm a|h:mm a" blocks.
QList<TemplateBlock> blocksOf(const QStringList& lines)
{
    // Blocks come out in the order of the lines, each titled "b". value() gives an empty string
    // where a line has no second part, so a malformed line yields an empty time instead of an
    // out-of-range access.
    QList<TemplateBlock> out;
    for (const QString& line : lines) {
        const QStringList p = line.split(QLatin1Char('|'));
        out << TemplateDrawerFixture::block(p.value(0), p.value(1));
    }
    return out;
}

// "HH:mm-HH:mm" on the applied day; "+1" after a time puts it on the next
// day; " done" marks it completed; "HH:mm-" has no end.
Task taskOf(const QString& line, int appliedDay)
{
    // An empty half of the range means no time at all: "09:15-" splits into "09:15" and "", so the
    // task gets a start and no end.
    const auto time = [&](const QString& text) -> std::optional<QDateTime> {
        if (text.isEmpty())
            return std::nullopt;
        // The first five characters are the time itself; cutting there drops a trailing "+1",
        // which would make the strict "HH:mm" parse fail.
        const QTime t = QTime::fromString(text.left(5), QStringLiteral("HH:mm"));
        // Days count from Monday 2 March. With appliedDay 1, "09:15" lands on 3 March and
        // "00:30+1" on 4 March at 00:30.
        return TemplateDrawerFixture::at(
            t.hour(), t.minute(), appliedDay + (text.endsWith(QLatin1String("+1")) ? 1 : 0));
    };
    // The space is split off first so that "done" never reaches the range; "09:15-09:30 done"
    // gives the words "09:15-09:30" and "done", and the first word alone is split at the dash.
    const QStringList words = line.split(QLatin1Char(' '));
    const QStringList range = words.first().split(QLatin1Char('-'));
    Task t = makeTask(QStringLiteral("planned"), time(range.value(0)));
    t.endTime = time(range.value(1));
    t.isCompleted = words.contains(QStringLiteral("done"));
    return t;
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data fills a table, and the slot of
// the same name without the suffix then runs once per row. Tests that touch the store or the model
// build their own TemplateDrawerFixture and the class has no fields, so no template, selection or
// draft passes from one test to the next through it. The remaining tests call the functions of
// templaterules directly. Q_OBJECT sits in a .cpp here, so the .moc include at the end of the file
// is needed to link.
class TestTemplateDrawerLogic : public QObject {
    Q_OBJECT

private slots:
    void overlapCount_data()
    {
        // Column names and types must match the QFETCH calls in overlapCount(), which look the
        // values up by name.
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QStringList>("tasks");
        QTest::addColumn<int>("count");

        const QStringList morning { "9:00 AM|10:00 AM", "2:00 PM|3:00 PM" };
        QTest::newRow("nothing planned") << morning << QStringList() << 0;
        // Intervals are half-open: a task ending at 9:00 does not meet a block starting at 9:00,
        // and one starting at 10:00 does not meet a block ending then.
        QTest::newRow("touching edges are no overlap")
            << morning << QStringList { "08:00-09:00", "10:00-11:00", "15:00-16:00" } << 0;
        // The count is of blocks hit, not of block and task pairs: all three tasks cut into 9-10,
        // yet the result is 1.
        QTest::newRow("one block over three tasks counts once")
            << morning << QStringList { "09:00-09:20", "09:10-09:40", "09:50-10:30" } << 1;
        // The reverse case: a single task from 9:30 to 14:30 reaches into 9-10 and 14-15, so it
        // gives 2.
        QTest::newRow("both blocks") << morning << QStringList { "09:30-14:30" } << 2;
        QTest::newRow("a completed task overlaps") << morning << QStringList { "09:15-09:30 done" } << 1;
        QTest::newRow("a task without an end never overlaps") << morning << QStringList { "09:15-" } << 0;
        // The task has the right time of day but falls on 4 March, while the blocks are laid on 3
        // March.
        QTest::newRow("another day's task") << morning << QStringList { "09:15+1-09:45+1" } << 0;
        // The two blocks share 10:00 to 11:00, but blocks are compared with planned tasks and not
        // with each other.
        QTest::newRow("blocks overlapping each other only")
            << QStringList { "9:00 AM|11:00 AM", "10:00 AM|12:00 PM" } << QStringList() << 0;
        // The task covers nearly the whole day, so each block that takes part is counted. Were
        // "soon" replaced by the editor's default of 9:00, the result would be 2.
        QTest::newRow("an unreadable start takes no part")
            << QStringList { "soon|10:00 AM", "9:00 AM|10:00 AM" } << QStringList { "00:00-23:59" } << 1;
        // An end earlier than the start is taken on the following day: the block runs from 3 March
        // 23:00 to 4 March 1:00, and the task at 00:30 on 4 March lies inside it.
        QTest::newRow("a block past midnight meets the next morning")
            << QStringList { "11:00 PM|1:00 AM" } << QStringList { "00:30+1-00:45+1" } << 1;
        QTest::newRow("a block past midnight misses the evening before it")
            << QStringList { "11:00 PM|1:00 AM" } << QStringList { "21:00-22:00" } << 0;
    }
    void overlapCount()
    {
        QFETCH(QStringList, blocks);
        QFETCH(QStringList, tasks);
        QFETCH(int, count);
        Template item;
        item.blocks = blocksOf(blocks);
        QList<Task> planned;
        for (const QString& line : tasks)
            planned << taskOf(line, 1);
        // The tasks are built for day 1 and the target is day 1 as well, so plain times in the
        // rows share the blocks' date. The target's noon does not shift the blocks; its date is
        // what places them.
        QCOMPARE(countOverlaps(planned, item, TemplateDrawerFixture::at(12, 0, 1)), count);
    }

    // The request goes straight to the host without overlaps; otherwise the
    // dialog's answer decides what the host is asked.
    void applyRequest_data()
    {
        // requests is how often the host callback ran. tasksAfter counts the one planned task plus
        // the blocks created: 1 + 2 = 3 when both are added, 1 + 1 = 2 when the conflicting one is
        // skipped, and 1 after a cancel.
        QTest::addColumn<bool>("overlapping");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<int>("tasksAfter");

        // One task planned at 9:30 tomorrow; the template has 9-10 and 14-15.
        QTest::newRow("no overlap: at once, skip false") << false << QString() << 1 << false << 3;
        QTest::newRow("skip conflicting blocks") << true << "skip" << 1 << true << 2;
        QTest::newRow("add anyway") << true << "add" << 1 << false << 3;
        // With no request recorded, the skip value of this row is not compared.
        QTest::newRow("cancel creates nothing") << true << "cancel" << 0 << false << 1;
    }
    void applyRequest()
    {
        QFETCH(bool, overlapping);
        QFETCH(QString, answer);
        QFETCH(int, requests);
        QFETCH(bool, skip);
        QFETCH(int, tasksAfter);
        TemplateDrawerFixture f;
        const Template item = f.stored(QStringLiteral("Work"),
            { TemplateDrawerFixture::block("9:00 AM", "10:00 AM"),
                TemplateDrawerFixture::block("2:00 PM", "3:00 PM") });
        // 9:30 to 9:45 cuts into the first block; 11:30 to 11:45 lies in the gap between the two
        // and hits neither.
        f.plan(f.at(overlapping ? 9 : 11, 30, 1), f.at(overlapping ? 9 : 11, 45, 1));

        f.model.requestApply(item, 1);
        // The dialog state is settled as soon as requestApply() returns. Without overlaps the
        // fixture's callback has already run by then, so no event loop is needed before the checks
        // below.
        QCOMPARE(f.model.showsConflictDialog(), overlapping);
        if (overlapping) {
            // While the dialog is open the host must not have been asked, or cancelling could no
            // longer prevent the new tasks.
            QVERIFY(f.applied.isEmpty());
            // The pending request has to be read before it is answered. One of the two blocks is
            // hit, hence 1.
            QCOMPARE(f.model.pendingApply()->conflicts, 1);
            QCOMPARE(f.model.pendingApply()->offset, 1);
            if (answer == QLatin1String("cancel"))
                f.model.dismissConflictDialog();
            else
                f.model.confirmApply(answer == QLatin1String("skip"));
            // Both ways of answering, confirming and dismissing, close the dialog.
            QVERIFY(!f.model.showsConflictDialog());
        }
        QCOMPARE(f.applied.size(), requests);
        // After a cancel the list is empty and first() would be invalid, so the details are
        // compared only when a request is expected.
        if (requests) {
            QCOMPARE(f.applied.first().templateID, item.id);
            QCOMPARE(f.applied.first().offset, 1);
            QCOMPARE(f.applied.first().skip, skip);
        }
        QCOMPARE(f.tasks.tasks().size(), tasksAfter);
    }

    // "Apply to Tomorrow" just after midnight means the next calendar date,
    // whatever the day-start setting says.
    void tomorrowIsTheNextCalendarDate()
    {
        TemplateDrawerFixture f;
        // 240 minutes puts the day start at 4:00. At 00:30 on Monday the logical day is still
        // Sunday, so a logical "tomorrow" would be 2 March; the expected start on 3 March tells
        // the two readings apart.
        settings::dayStartMinutes.write(f.defaults, 240);
        f.clock.setNow(f.at(0, 30));
        const Template item = f.stored(QStringLiteral("Work"), { TemplateDrawerFixture::block("9:00 AM", "10:00 AM") });
        f.model.requestApply(item, 1);
        // The size check also guards first() below, since a failed QCOMPARE leaves the function.
        QCOMPARE(f.tasks.tasks().size(), 1);
        QCOMPARE(*f.tasks.tasks().first().startTime, f.at(9, 0, 1));
    }

    // Confirming with nothing pending must not reach the host callback.
    void confirmWithoutRequestDoesNothing()
    {
        TemplateDrawerFixture f;
        f.model.confirmApply(true);
        QVERIFY(f.applied.isEmpty());
    }

    void duplicate()
    {
        TemplateDrawerFixture f;
        // The blocks are deliberately out of time order and the template is inactive with routine
        // days, so sorting, reactivating or keeping the days would each show up in the checks on
        // the copy.
        const Template source = f.stored(QStringLiteral("Gym"),
            { TemplateDrawerFixture::block("7:00 AM", "8:00 AM", "Run"),
                TemplateDrawerFixture::block("6:00 AM", "6:30 AM", "Wake") },
            { 1, 3 }, false);
        f.model.selectTemplate(source.id);
        f.model.beginAddingBlock();
        f.model.duplicateSelectedTemplate();
        // The first call selects the copy it made, so the second one copies that copy. This is
        // where "Gym copy copy" comes from.
        f.model.duplicateSelectedTemplate();

        QCOMPARE(f.names(), (QStringList { "Gym", "Gym copy", "Gym copy copy" }));
        const Template copy = f.templates.templates().at(1);
        QCOMPARE(f.model.selectedTemplateID(), f.templates.templates().at(2).id);
        QVERIFY(copy.id != source.id);
        // Routine days are dropped from the copy, while the inactive state is carried over.
        QVERIFY(copy.routineDays.isEmpty());
        QCOMPARE(copy.isActive, false);
        QCOMPARE(copy.blocks.size(), 2);
        // Blocks get fresh ids but are otherwise equal and in the same order. Setting the source's
        // id on a local copy lets one comparison cover the rest of the block.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(copy.blocks[i].id != source.blocks[i].id);
            TemplateBlock sameID = copy.blocks[i];
            sameID.id = source.blocks[i].id;
            QCOMPARE(sameID, source.blocks[i]);
        }
        // Duplicating leaves the open editor alone.
        QVERIFY(f.model.isAddingBlock());
    }

    // With the day starting at 4:00, at 2:00 the logical day is yesterday's:
    // its evening blocks are saved, ordered by time of day.
    void saveToday()
    {
        TemplateDrawerFixture f;
        settings::dayStartMinutes.write(f.defaults, 240);
        // The clock is now Tuesday 3 March, 2:00, so the logical day runs from Monday 4:00 up to,
        // but not including, Tuesday 4:00.
        f.clock.setNow(f.at(2, 0, 1));
        f.plan(f.at(22, 0), f.at(23, 0), QStringLiteral("late"));
        f.plan(f.at(20, 0), f.at(21, 0), QStringLiteral("evening"));
        // The start decides which day a task belongs to, so this one counts although it ends after
        // midnight.
        f.plan(f.at(23, 30), f.at(0, 30, 1), QStringLiteral("past midnight"));
        // Monday 3:00 is before the 4:00 boundary and belongs to Sunday's logical day.
        f.plan(f.at(3, 0), f.at(3, 30), QStringLiteral("before the day start"));
        // A start exactly on the boundary already belongs to the next logical day.
        f.plan(f.at(4, 0, 1), f.at(5, 0, 1), QStringLiteral("the next logical day"));
        // The start at 21:00 is inside the day; the timer flag alone keeps this task out of the
        // template.
        Task timer = makeTask(QStringLiteral("timer"), f.at(21, 0));
        timer.isTimerTask = true;
        f.tasks.addTask(timer);
        // It ties with "evening" on the start but ends earlier. It is expected second, so ties
        // keep store order and the end is not a sort key.
        f.plan(f.at(20, 0), f.at(20, 30), QStringLiteral("same start, later in store"));

        QVERIFY(f.model.hasTasksToday());
        f.model.saveTodayAsTemplate();
        QCOMPARE(f.names(), QStringList { "Today" });
        const Template made = f.templates.templates().first();
        QCOMPARE(f.model.selectedTemplateID(), made.id);
        QStringList got;
        for (const TemplateBlock& b : made.blocks)
            got << QStringLiteral("%1 %2-%3").arg(b.title, b.startTime, b.endTime);
        // "late" was stored first yet follows the 8:00 PM blocks, which shows the sort by start.
        // The ids and emoji are left out of the compared text.
        QCOMPARE(got,
            (QStringList { "evening 8:00 PM-9:00 PM", "same start, later in store 8:00 PM-8:30 PM",
                "late 10:00 PM-11:00 PM", "past midnight 11:30 PM-12:30 AM" }));
        QVERIFY(made.routineDays.isEmpty());
        QVERIFY(made.isActive);
    }

    void saveTodayWithoutQualifyingTasks_data()
    {
        QTest::addColumn<bool>("timer");
        QTest::addColumn<bool>("hasEnd");
        QTest::addColumn<bool>("offered");
        QTest::newRow("only a timer task") << true << true << false;
        // hasTasksToday() asks for less than saving does: a start is enough for the offer, but a
        // block also needs an end.
        QTest::newRow("a start without an end is offered, saves nothing") << false << false << true;
    }
    void saveTodayWithoutQualifyingTasks()
    {
        QFETCH(bool, timer);
        QFETCH(bool, hasEnd);
        QFETCH(bool, offered);
        TemplateDrawerFixture f;
        Task t = makeTask(QStringLiteral("t"), f.at(11, 0));
        t.isTimerTask = timer;
        if (!hasEnd)
            t.endTime.reset();
        f.tasks.addTask(t);
        QCOMPARE(f.model.hasTasksToday(), offered);
        // Called even where the command is not offered. With nothing to save it must add no empty
        // "Today" template and leave the selection unset.
        f.model.saveTodayAsTemplate();
        QVERIFY(f.templates.templates().isEmpty());
        QVERIFY(!f.model.selectedTemplateID());
    }

    void rename_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("committed");
        QTest::addColumn<QString>("name");
        // Trimming covers the tab and the no-break space as well as plain spaces.
        QTest::newRow("trimmed") << " \tDeep work\u00A0 " << true << "Deep work";
        // The em space is trimmed too, leaving an empty name, which cannot be committed; the old
        // name stays.
        QTest::newRow("spaces only") << " \u2003 " << false << "Plan";
        // Line breaks are not trimmed and also stop the trimming: the space after the last one
        // goes, the breaks themselves remain.
        QTest::newRow("line breaks stay") << "\nA\n " << true << "\nA\n";
    }
    void rename()
    {
        QFETCH(QString, draft);
        QFETCH(bool, committed);
        QFETCH(QString, name);
        TemplateDrawerFixture f;
        f.stored(QStringLiteral("Plan"));
        // Nothing has been selected here; the rename applies to the first template, which is shown
        // as the fallback.
        f.model.beginRename();
        QCOMPARE(f.model.renameDraft(), QStringLiteral("Plan"));
        f.model.setRenameDraft(draft);
        QCOMPARE(f.model.canCommitRename(), committed);
        // Called without regard to canCommitRename(), so commitRename() has to refuse a blank name
        // itself.
        f.model.commitRename();
        QCOMPARE(f.templates.templates().first().name, name);
        // A refused commit keeps the popover open with its draft, so the user can go on typing; a
        // successful one closes it and clears the draft.
        QCOMPARE(f.model.showsRenamePopover(), !committed);
        QCOMPARE(f.model.renameDraft().isEmpty(), committed);
    }

    void deleteSelectsTheFirstRemaining()
    {
        TemplateDrawerFixture f;
        const Template a = f.stored(QStringLiteral("A"));
        const Template b = f.stored(QStringLiteral("B"));
        const Template c = f.stored(QStringLiteral("C"));
        f.model.selectTemplate(b.id);
        f.model.deleteSelectedTemplate();
        QCOMPARE(f.names(), (QStringList { "A", "C" }));
        // The selection goes to the first template, A, and not to C, which followed the deleted
        // one.
        QCOMPARE(f.model.selectedTemplateID(), a.id);
        // Stored as well, not only published.
        bool ok = false;
        // Reads the list back from the settings under the manager's own key, so a deletion that
        // changed the in-memory list alone would fail here.
        const QList<Template> saved = Template::listFromJson(
            f.defaults.value(QString::fromLatin1(TemplateManager::storageKey)).toByteArray(), &ok);
        QVERIFY(ok);
        QCOMPARE(saved.size(), 2);

        // Two calls empty the list because each deletion selects a remaining template: the first
        // removes A and selects C, the second removes C.
        f.model.deleteSelectedTemplate();
        f.model.deleteSelectedTemplate();
        QVERIFY(f.templates.templates().isEmpty());
        QVERIFY(!f.model.selectedTemplateID());
        QVERIFY(!f.model.selectedTemplate());
        Q_UNUSED(c);
    }

    void createTemplateTwice()
    {
        TemplateDrawerFixture f;
        f.model.createTemplate();
        f.model.createTemplate();
        // Names need not be unique; templates are told apart by id, which is why the selection is
        // checked against the second entry's id.
        QCOMPARE(f.names(), (QStringList { "New Template", "New Template" }));
        QCOMPARE(f.model.selectedTemplateID(), f.templates.templates().at(1).id);
        QVERIFY(f.templates.templates().at(1).blocks.isEmpty());
    }

    // The shown template falls back to the first while the chosen one is gone,
    // and the choice is kept until the user picks another.
    void selection()
    {
        TemplateDrawerFixture f;
        // With an empty store there is nothing to select, and the later arrival of A does not set
        // the id either: A is shown by fallback while the chosen id stays unset.
        f.model.appear();
        QVERIFY(!f.model.selectedTemplateID());
        const Template a = f.stored(QStringLiteral("A"));
        QCOMPARE(f.model.selectedTemplate()->id, a.id);
        QVERIFY(!f.model.selectedTemplateID());
        const Template b = f.stored(QStringLiteral("B"));
        f.model.selectTemplate(b.id);
        // Replacing the list behind the model's back removes B without going through
        // deleteSelectedTemplate(), which would have moved the selection.
        f.templates.setTemplates({ a });
        QCOMPARE(f.model.selectedTemplate()->id, a.id);
        QCOMPARE(f.model.selectedTemplateID(), b.id);
    }

    void blockEdits()
    {
        TemplateDrawerFixture f;
        const Template item = f.stored(QStringLiteral("A"),
            { TemplateDrawerFixture::block("2:00 PM", "3:00 PM", "x"),
                TemplateDrawerFixture::block("9:00 AM", "10:00 AM", "y") });
        f.model.beginAddingBlock();
        // No template was selected, so the block goes to the shown one, A. Success is reported by
        // the return value and closes the editor.
        QVERIFY(f.model.addBlock(TemplateDrawerFixture::block("8:00 AM", "8:30 AM", "z")));
        QVERIFY(!f.model.isAddingBlock());
        QStringList titles;
        for (const TemplateBlock& b : f.templates.templates().first().blocks)
            titles << b.title;
        // New blocks are appended, not sorted in: z starts at 8:00 but stays behind x at 14:00 and
        // y at 9:00.
        QCOMPARE(titles, (QStringList { "x", "y", "z" }));

        // A copy, so the ids and the template passed to the edit calls stay valid while the
        // store's list changes.
        const Template carried = f.templates.templates().first();
        f.model.editBlock(carried.blocks[0].id);
        TemplateBlock moved = carried.blocks[0];
        moved.startTime = QStringLiteral("7:00 AM");
        // The block is found by id and replaced in place, so the moved block keeps index 0 despite
        // its new, earlier start.
        f.model.saveEditedBlock(carried, moved.id, moved);
        QVERIFY(!f.model.editingBlockID());
        QCOMPARE(f.templates.templates().first().blocks[0].startTime, QStringLiteral("7:00 AM"));

        f.model.deleteEditedBlock(f.templates.templates().first(), carried.blocks[1].id);
        QCOMPARE(f.templates.templates().first().blocks.size(), 2);

        // With every template gone the new block has nowhere to go.
        f.model.beginAddingBlock();
        f.templates.setTemplates({});
        // A failed add returns false and leaves the editor open, so what the user entered is not
        // thrown away.
        QVERIFY(!f.model.addBlock(TemplateDrawerFixture::block("8:00 AM", "8:30 AM")));
        QVERIFY(f.model.isAddingBlock());
        Q_UNUSED(item);
    }

    void routineDays()
    {
        TemplateDrawerFixture f;
        f.stored(QStringLiteral("Gym"), {}, { 1, 3 });
        f.model.openRoutinePicker();
        // The picker works on a draft that starts as the stored days; toggles reach the store only
        // through saveRoutineDays().
        QCOMPARE(f.model.draftRoutineDays(), (QSet<qint64> { 1, 3 }));
        f.model.toggleRoutineDay(3);
        f.model.toggleRoutineDay(5);
        f.model.cancelRoutinePicker();
        QCOMPARE(f.templates.templates().first().routineDays, (QSet<qint64> { 1, 3 }));
        // Reopening must start from the stored days again. Had the cancelled draft { 1, 5 }
        // survived, the same two toggles would end in { 1, 3 } and the check after saving would
        // fail.
        f.model.openRoutinePicker();
        f.model.toggleRoutineDay(3);
        f.model.toggleRoutineDay(5);
        f.model.saveRoutineDays();
        QVERIFY(!f.model.showsRoutinePicker());
        QCOMPARE(f.templates.templates().first().routineDays, (QSet<qint64> { 1, 5 }));

        // Straight from the store's list, as a redraw hands it over.
        f.model.setRoutineActive(f.templates.templates().first(), false);
        QCOMPARE(f.templates.templates().first().isActive, false);
        // Switching the routine off keeps its days, so switching it on again need not ask for
        // them.
        QCOMPARE(f.templates.templates().first().routineDays, (QSet<qint64> { 1, 5 }));
    }

    void pickerChoices()
    {
        const QList<int> minutes = choiceMinutes();
        // From 5:00 (300) to 23:00 (1380) in steps of 15 minutes, both ends included: 1080 / 15 +
        // 1 = 73.
        QCOMPARE(minutes.size(), 73);
        QStringList texts12;
        QStringList texts24;
        for (int m : minutes) {
            // Choices are minutes since midnight; 315 becomes hour 5, minute 15.
            texts12 << choiceText({ m / 60, m % 60 }, false);
            texts24 << choiceText({ m / 60, m % 60 }, true);
        }
        QCOMPARE(texts12.first(), QStringLiteral("5:00 AM"));
        QCOMPARE(texts12.at(1), QStringLiteral("5:15 AM"));
        QVERIFY(texts12.contains(QStringLiteral("12:00 PM")));
        QCOMPARE(texts12.last(), QStringLiteral("11:00 PM"));
        QCOMPARE(texts24.first(), QStringLiteral("5:00"));
        QCOMPARE(texts24.last(), QStringLiteral("23:00"));
        for (int m : minutes)
            QVERIFY(m % 15 == 0);
    }

    void faceText_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("face12");
        QTest::addColumn<QString>("face24");
        // The 12-hour face carries no AM or PM, so midnight and noon both read "12:00"; the
        // 24-hour face does not pad the hour.
        QTest::newRow("midnight") << 0 << 0 << "12:00"
                                  << "0:00";
        QTest::newRow("noon") << 12 << 0 << "12:00"
                              << "12:00";
        QTest::newRow("one pm") << 13 << 0 << "1:00"
                                << "13:00";
        QTest::newRow("two-digit minutes") << 9 << 5 << "9:05"
                                           << "9:05";
        // 4:30 lies before the first picker choice, 5:00, and must still be shown as it is.
        QTest::newRow("off the quarter hours") << 4 << 30 << "4:30"
                                               << "4:30";
    }
    void faceText()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, face12);
        QFETCH(QString, face24);
        // The qualifier is needed: inside the class the plain name finds this slot, which hides
        // the function brought in by the using directive. The same holds for durationText and
        // previewSpan below.
        QCOMPARE(templaterules::faceText({ hour, minute }, false), face12);
        QCOMPARE(templaterules::faceText({ hour, minute }, true), face24);
    }

    void editorDraftAndSave_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<QString>("savedStart");
        QTest::addColumn<QString>("savedEnd");
        QTest::addColumn<QString>("savedEmoji");
        // Start and end fall back separately, to 9:00 AM and 10:00 AM, so one unreadable time does
        // not discard the other.
        QTest::newRow("unreadable start falls back alone") << "soon"
                                                           << "11:00 AM"
                                                           << "⭐"
                                                           << "9:00 AM"
                                                           << "11:00 AM"
                                                           << "⭐";
        QTest::newRow("unreadable end falls back alone") << "8:00 AM"
                                                         << ""
                                                         << "⭐"
                                                         << "8:00 AM"
                                                         << "10:00 AM"
                                                         << "⭐";
        // Neither time is among the picker's choices, as 4:30 is too early and 9:10 is between two
        // steps. Opening and saving a block must not round or move them.
        QTest::newRow("off the quarter hours kept") << "4:30 AM"
                                                    << "9:10 AM"
                                                    << "⭐"
                                                    << "4:30 AM"
                                                    << "9:10 AM"
                                                    << "⭐";
        // The times are neither swapped nor corrected, since an end before the start stands for a
        // block past midnight.
        QTest::newRow("end before start kept") << "5:00 PM"
                                               << "9:00 AM"
                                               << "⭐"
                                               << "5:00 PM"
                                               << "9:00 AM"
                                               << "⭐";
        QTest::newRow("empty emoji becomes the clipboard") << "9:00 AM"
                                                           << "10:00 AM"
                                                           << ""
                                                           << "9:00 AM"
                                                           << "10:00 AM"
                                                           << "📋";
    }
    void editorDraftAndSave()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, emoji);
        QFETCH(QString, savedStart);
        QFETCH(QString, savedEnd);
        QFETCH(QString, savedEmoji);
        TemplateBlock existing = TemplateDrawerFixture::block(start, end, QStringLiteral("  Focus "));
        existing.emoji = emoji;
        const BlockDraft draft = draftOf(existing);
        // Passing the existing block keeps its id, so saving replaces that block instead of
        // creating another.
        const TemplateBlock saved = blockOf(draft, existing, QDate(2026, 3, 2));
        QCOMPARE(saved.id, existing.id);
        QCOMPARE(saved.title, QStringLiteral("Focus"));
        QCOMPARE(saved.startTime, savedStart);
        QCOMPARE(saved.endTime, savedEnd);
        QCOMPARE(saved.emoji, savedEmoji);
    }

    void newBlockDraft()
    {
        BlockDraft draft = draftOf(std::nullopt);
        QCOMPARE(draft.title, QString());
        QCOMPARE(draft.emoji, QStringLiteral("📋"));
        QCOMPARE(draft.colorIndex, 0);
        QCOMPARE(draft.start, (ClockTime { 9, 0 }));
        QCOMPARE(draft.end, (ClockTime { 10, 0 }));
        // A title with visible text is what makes a draft savable; the untouched draft and the one
        // with blanks alone are both refused.
        QVERIFY(!canSave(draft));
        draft.title = QStringLiteral(" \t ");
        QVERIFY(!canSave(draft));
        draft.title = QStringLiteral("x");
        // Without an existing block each call makes a new id, even from the same draft.
        const TemplateBlock a = blockOf(draft, std::nullopt, QDate(2026, 3, 2));
        const TemplateBlock b = blockOf(draft, std::nullopt, QDate(2026, 3, 2));
        QVERIFY(a.id != b.id);
        // 2:30 AM does not exist on 8 March 2026 in New York: the first time after the gap.
        draft.start = { 2, 30 };
        QCOMPARE(blockOf(draft, std::nullopt, QDate(2026, 3, 8)).startTime, QStringLiteral("3:00 AM"));
    }

    void durationText_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "";
        QTest::newRow("minutes") << qint64(45) << "(45m)";
        QTest::newRow("an hour") << qint64(60) << "(1h)";
        QTest::newRow("both") << qint64(90) << "(1h 30m)";
        // 125 minutes are 2 * 60 + 5. The minutes are not padded, and a part that is zero is left
        // out, as in "(1h)" and "(45m)".
        QTest::newRow("single-digit minutes") << qint64(125) << "(2h 5m)";
    }
    void durationText()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(templaterules::durationText(minutes), text);
    }

    void previewSpan_data()
    {
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<qint64>("earliest");
        QTest::addColumn<qint64>("latest");
        QTest::addColumn<QList<qreal>>("bars"); // x, width per block on a 390 wide row
        // Times are minutes since midnight: 540 is 9:00 and 930 is 15:30. The span is 390 minutes,
        // so on a 390 wide row one minute is one unit: the second bar starts at 840 - 540 = 300
        // and is 90 wide.
        QTest::newRow("two blocks") << QStringList { "9:00 AM|10:00 AM", "2:00 PM|3:30 PM" } << qint64(540)
                                    << qint64(930) << QList<qreal> { 0, 60, 300, 90 };
        // Both blocks are raised to 5 minutes, so the span ends at 545 and each bar fills the row.
        QTest::newRow("a 3-minute block counts 5") << QStringList { "9:00 AM|9:03 AM", "9:00 AM|9:01 AM" }
                                                   << qint64(540) << qint64(545) << QList<qreal> { 0, 390, 0, 390 };
        // Unlike the overlap count, the preview does not carry an end into the next day: 11:00 PM
        // counts as 1380 to 1385. The span is 65 minutes, 6 units each, giving x = 60 * 6 = 360
        // and width 5 * 6 = 30.
        QTest::newRow("end before start counts 5") << QStringList { "11:00 PM|1:00 AM", "10:00 PM|10:05 PM" }
                                                   << qint64(1320) << qint64(1385) << QList<qreal> { 360, 30, 0, 30 };
        QTest::newRow("no blocks") << QStringList() << qint64(0) << qint64(0) << QList<qreal>();
    }
    void previewSpan()
    {
        QFETCH(QStringList, blocks);
        QFETCH(qint64, earliest);
        QFETCH(qint64, latest);
        QFETCH(QList<qreal>, bars);
        const QList<TemplateBlock> list = blocksOf(blocks);
        const PreviewSpan span = templaterules::previewSpan(list);
        QCOMPARE(span.earliestStart, earliest);
        QCOMPARE(span.latestEnd, latest);
        // max() keeps the division off zero for the row without blocks, where both ends are 0.
        const qreal width = 390.0 * qreal(span.divisor()) / qreal(std::max<qint64>(latest - earliest, 1));
        for (int i = 0; i < list.size(); ++i) {
            const BarGeometry bar = barGeometry(list[i], span, width);
            // Multiplying by 390 / width brings the bar back to the scale of the expected values.
            // These are stored flat, x then width, so block 1 uses entries 2 and 3.
            QCOMPARE(bar.x * 390.0 / width, bars[2 * i]);
            QCOMPARE(bar.width * 390.0 / width, bars[2 * i + 1]);
        }
    }

    void barIsNeverNarrowerThanThree()
    {
        const QList<TemplateBlock> list = blocksOf({ "6:00 AM|6:05 AM", "6:00 AM|11:00 PM" });
        // The span is 17 hours, 1020 minutes, so 5 minutes on a 100 wide row would be about 0.49;
        // the minimum of 3 applies instead.
        QCOMPARE(barGeometry(list[0], templaterules::previewSpan(list), 100).width, 3.0);
    }

    void weekdayChip()
    {
        // Valid days are 0 to 6, starting with Sunday; the values just outside on either side give
        // an empty text.
        QCOMPARE(weekdayChipText(7), QString());
        QCOMPARE(weekdayChipText(-1), QString());
        // The tests run in the C locale, which names no days: the chips fall back to English.
        QCOMPARE(weekdayChipText(0), QStringLiteral("S"));
        QCOMPARE(weekdayChipText(1), QStringLiteral("M"));
    }
};

// Runs the slots under a QCoreApplication, with no GUI application, which suffices because the
// model and the rules are tested without widgets.
QTEST_GUILESS_MAIN(TestTemplateDrawerLogic)
#include "tst_template_drawer_logic.moc"
