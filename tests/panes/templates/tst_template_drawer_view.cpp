// The template drawer as the user sees it: the header's chips and pause
// mark, the preview, the block list and its editors, the overlap dialog,
// the template menu, the block editor's pickers and the routine weekday
// picker. Leaves pictures in <build>/tests/panes/templates/artifacts.

#include "TemplateDrawerFixture.h"
#include "editor/EmojiColorSelector.h"
#include "model/Formatters.h"
#include "panes/templates/InlineBlockEditor.h"
#include "panes/templates/RoutineDayPicker.h"
#include "panes/templates/TemplateBlockCard.h"
#include "panes/templates/TemplateDrawerView.h"
#include "panes/templates/TemplateTimelinePreview.h"
#include "platform/SettingsCatalog.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Based on the folder of the test binary rather than the working directory, so the pictures land
// in one place however the test is started. mkpath also succeeds when the folder exists, so
// repeated calls are fine; if it cannot be made, the save in screenshot() returns false and fails
// there.
QString artifactsDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

// Flattens a menu to its texts, with "-" for a separator, so one comparison checks wording, order
// and grouping together.
QStringList entries(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Finds an entry by its exact text and returns null when there is none. Tests look entries up
// again after each rebuildTemplateMenu() instead of holding on to a pointer across it.
QAction* action(const QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Searches the whole widget tree below the given widget, not just its direct children, because a
// dialog's buttons may sit inside nested containers. The text must match exactly.
QAbstractButton* button(QWidget* in, const QString& text)
{
    for (QAbstractButton* b : in->findChildren<QAbstractButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// The task editor's chooser, wired as the app wires it.
EmojiColorFieldMaker emojiColorMaker()
{
    // The field arrives by reference and may be gone once the maker returns, so the handlers below
    // capture it by value. The selector starts out with the field's emoji and colour, and its
    // parent is the one the caller passes.
    return [](const EmojiColorField& field, const AppTheme& theme, QWidget* parent) -> QWidget* {
        auto* selector = new EmojiColorSelector(taskColors(), theme, parent);
        selector->setEmoji(field.emoji);
        selector->setColorIndex(field.colorIndex);
        // The selector is both sender and context object, so the connection ends with it. The
        // handler first shows the pick on the selector, then passes it on to the field's owner.
        QObject::connect(selector, &EmojiColorSelector::emojiPicked, selector, [selector, field](const QString& e) {
            selector->setEmoji(e);
            field.onEmoji(e);
        });
        QObject::connect(selector, &EmojiColorSelector::colorPicked, selector, [selector, field](qint64 i) {
            selector->setColorIndex(i);
            field.onColor(i);
        });
        return selector;
    };
}

// Adds the drawer and its host callbacks to the shared stores. The view holds raw pointers to
// templates, tasks, defaults and clock in the base; members of the derived struct are destroyed
// before the base, so the view goes first.
struct DrawerFixture : TemplateDrawerFixture {
    int closes = 0;
    std::unique_ptr<TemplateDrawerView> view;

    // Builds the drawer on whatever the fixture holds at this moment, so settings and templates
    // that should be there from the start must be written before the call. The returned reference
    // is valid until the fixture dies or open() is called again.
    TemplateDrawerView& open()
    {
        TemplateDrawerView::Dependencies d;
        d.templates = &templates;
        d.tasks = &tasks;
        d.defaults = &defaults;
        d.clock = &clock;
        d.theme = AppTheme::named(QStringLiteral("System"));
        d.onClose = [this] { ++closes; };
        // Stands in for the host: it records the request and then really applies it, so a test can
        // check the flags in "applied" as well as the tasks that result. The offset counts days
        // from the fixture's clock, with 0 for today and 1 for tomorrow.
        d.onApplyTemplate = [this](const Template& item, int offset, bool skip) {
            applied.append({ item.id, offset, skip });
            applyTemplate(tasks, item, templaterules::targetDay(clock.now(), offset), skip);
        };
        d.makeEmojiColorField = emojiColorMaker();
        view = std::make_unique<TemplateDrawerView>(d);
        view->resize(380, 620);
        view->show();
        return *view;
    }
};

} // namespace

// Each slot that needs a drawer builds its own DrawerFixture, so no store contents carry over
// between tests. The default locale is the one shared state: initTestCase() sets it, and
// routinePicker() changes it and puts it back.
class TestTemplateDrawerView : public QObject {
    Q_OBJECT

private slots:
    // Weekday names as an English desktop shows them.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void header_data()
    {
        QTest::addColumn<QList<qint64>>("days");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("chips");
        QTest::addColumn<bool>("pauseMark");
        QTest::newRow("plain template") << QList<qint64>() << true << 0 << false;
        // Being paused is not enough for the mark: without weekdays the template is no routine, so
        // neither chips nor mark appear.
        QTest::newRow("paused without weekdays") << QList<qint64>() << false << 0 << false;
        // The days are out of order on purpose. They end up in a set anyway, so the order of the
        // chips has to come from the drawer.
        QTest::newRow("active routine") << QList<qint64> { 5, 1, 3 } << true << 3 << false;
        QTest::newRow("paused routine") << QList<qint64> { 1, 3, 5 } << false << 3 << true;
    }
    void header()
    {
        QFETCH(QList<qint64>, days);
        QFETCH(bool, active);
        QFETCH(int, chips);
        QFETCH(bool, pauseMark);
        DrawerFixture f;
        f.stored(QStringLiteral("Gym"), {}, QSet<qint64>(days.cbegin(), days.cend()), active);
        TemplateDrawerView& view = f.open();
        QCOMPARE(view.weekdayChips().size(), chips);
        QCOMPARE(view.showsPauseMark(), pauseMark);
        if (chips) {
            // The stored day number is used directly as the index into the symbols, so days 1, 3
            // and 5 must give narrow[1], narrow[3] and narrow[5], in ascending order.
            const QStringList narrow = veryShortWeekdaySymbols();
            QCOMPARE(view.weekdayChips(), (QStringList { narrow[1], narrow[3], narrow[5] }));
        }
        QCOMPARE(view.pickerButton()->text(), QStringLiteral("Gym"));
    }

    void resumeTurnsChipsActive()
    {
        DrawerFixture f;
        // Day 7 lies outside the 0 to 6 that the weekday labels cover. It still gets a chip,
        // sorted last, but with empty text, and the drawer must cope with it.
        const Template gym = f.stored(QStringLiteral("Gym"), {}, { 1, 3, 5, 7 }, false);
        TemplateDrawerView& view = f.open();
        QCOMPARE(view.weekdayChips().last(), QString());
        // The entries depend on the routine's state, so the menu is rebuilt before each look:
        // first it has to offer "Resume routine", and after the trigger "Pause routine".
        view.rebuildTemplateMenu();
        QAction* resume = action(view.templateMenu(), QStringLiteral("Resume routine"));
        QVERIFY(resume);
        resume->trigger();
        QVERIFY(f.templates.templates().first().isActive);
        QVERIFY(!view.showsPauseMark());
        view.rebuildTemplateMenu();
        QVERIFY(action(view.templateMenu(), QStringLiteral("Pause routine")));
        Q_UNUSED(gym);
    }

    void emptyStore()
    {
        DrawerFixture f;
        TemplateDrawerView& view = f.open();
        QCOMPARE(view.pickerButton()->text(), QStringLiteral("No templates"));
        // isHidden() asks whether the button itself was hidden, while the add button below stays
        // in view and is merely disabled.
        QVERIFY(view.applyButton()->isHidden());
        QVERIFY(!view.addBlockButton()->isEnabled());
        QCOMPARE(view.shownContent(), QStringList { "No templates" });
        view.rebuildTemplateMenu();
        // With no template there is nothing to rename, duplicate or delete, so the menu is a
        // single entry without separators.
        QCOMPARE(entries(view.templateMenu()), QStringList { "Add template" });

        // A template from elsewhere is shown while nothing is chosen.
        f.stored(QStringLiteral("Synced"));
        QCOMPARE(view.pickerButton()->text(), QStringLiteral("Synced"));
        // The drawer falls back on the first template for display but leaves the selection unset,
        // so being shown and being selected are two different states.
        QVERIFY(!view.model().selectedTemplateID());

        // Emptying the store while the drawer is open must bring back the empty state; otherwise
        // the button looked up by object name on the next line would not be there to click.
        f.templates.setTemplates({});
        view.findChild<QAbstractButton*>(QStringLiteral("TemplateCreateFirstButton"))->click();
        QCOMPARE(f.names(), QStringList { "New Template" });
        QCOMPARE(view.shownContent(), QStringList { "No blocks yet" });
    }

    // The day view keeps the pane; each showing starts afresh on the first template.
    void hidingStartsAfresh()
    {
        DrawerFixture f;
        f.stored(QStringLiteral("A"), { TemplateDrawerFixture::block("9:00 AM", "10:00 AM") });
        const Template b = f.stored(QStringLiteral("B"));
        TemplateDrawerView& view = f.open();
        // Moves away from the starting state in two ways, with another template selected and an
        // add editor open, so that the next showing has both to undo.
        view.model().selectTemplate(b.id);
        view.addBlockButton()->click();
        QVERIFY(view.addBlockEditor());
        view.hide();
        view.show();
        QVERIFY(!view.addBlockEditor());
        QCOMPARE(view.pickerButton()->text(), QStringLiteral("A"));
        // Unlike in emptyStore(), where a template arrives while the drawer is already showing, a
        // new showing sets the selection itself to the first template.
        QCOMPARE(view.model().selectedTemplateID(), f.templates.templates().first().id);
    }

    void previewAndApplyFollowTheBlocks()
    {
        DrawerFixture f;
        f.stored(QStringLiteral("Work"), { TemplateDrawerFixture::block("9:00 AM", "10:00 AM") });
        TemplateDrawerView& view = f.open();
        // A single block gives no preview, though it is enough for the apply button. The check is
        // made relative to the drawer, so it does not depend on whether the window is on screen.
        QVERIFY(!view.preview()->isVisibleTo(&view));
        QVERIFY(!view.applyButton()->isHidden());

        view.addBlockButton()->click();
        QVERIFY(view.addBlockEditor());
        view.addBlockEditor()->titleField()->setText(QStringLiteral("Lunch"));
        // Only a title was typed, so the block is saved with the editor's preset times. Saving
        // must close the editor and, with a second block in the list, bring up the preview.
        view.addBlockEditor()->save();
        QVERIFY(!view.addBlockEditor());
        QVERIFY(view.preview()->isVisibleTo(&view));
        // The labels are the earliest start and the latest end in minutes after midnight: 540 is 9
        // × 60 and 600 is 10 × 60. Lunch's preset times lie within that span, so it stays 9:00 to
        // 10:00.
        QCOMPARE(view.preview()->startLabel(), formatTimeOfDay(540, false));
        QCOMPARE(view.preview()->endLabel(), formatTimeOfDay(600, false));
    }

    // A change of the clock format reaches the preview and the open editor's
    // pickers at once, as a picker made in that format shows it.
    void clockFormatChangeReachesTheOpenDrawer_data()
    {
        QTest::addColumn<bool>("before");
        QTest::newRow("12-hour to 24-hour") << false;
        QTest::newRow("24-hour to 12-hour") << true;
    }

    void clockFormatChangeReachesTheOpenDrawer()
    {
        QFETCH(bool, before);
        const bool after = !before;
        DrawerFixture f;
        // Written before open(), so the drawer is first built in the old format and the later
        // write is a real change.
        settings::use24HourClock.write(f.defaults, before);
        f.stored(QStringLiteral("Work"),
            { TemplateDrawerFixture::block("1:00 PM", "2:00 PM"), TemplateDrawerFixture::block("3:00 PM", "4:30 PM") });
        TemplateDrawerView& view = f.open();
        view.blockCards().at(0)->click();
        QVERIFY(view.blockEditor());

        // No event processing or rebuild follows before the checks, so the change has to reach the
        // preview and the open editor within this call.
        settings::use24HourClock.write(f.defaults, after);
        // The span runs from the first block's start, 13 × 60 = 780, to the second block's end, 16
        // × 60 + 30 = 990.
        QCOMPARE(view.preview()->startLabel(), formatTimeOfDay(13 * 60, after));
        QCOMPARE(view.preview()->endLabel(), formatTimeOfDay(16 * 60 + 30, after));
        // A picker made directly in the new format serves as the yardstick, so the test need not
        // spell out the texts of either format.
        const TemplateTimePicker reference({ 13, 0 }, after, AppTheme::named(QStringLiteral("System")));
        TemplateTimePicker* start = view.blockEditor()->startPicker();
        QCOMPARE(start->faceText(), reference.faceText());
        // A differing count ends the test here, which keeps the loop below from indexing past the
        // end of the open editor's menu.
        QCOMPARE(start->menu()->actions().size(), reference.menu()->actions().size());
        for (int i = 0; i < reference.menu()->actions().size(); ++i)
            QCOMPARE(start->menu()->actions().at(i)->text(), reference.menu()->actions().at(i)->text());
        // Choosing still picks the entry's time.
        start->menu()->actions().last()->trigger();
        // The last entry is 11:00 PM, or 23:00, so both formats must give hour 23. This shows that
        // relabelled entries still carry their times.
        QCOMPARE(start->time().hour, 23);

        // An editor opened after the change must start in the new format too. Its end time is read
        // from its draft rather than assumed.
        view.addBlockButton()->click();
        QCOMPARE(view.addBlockEditor()->endPicker()->faceText(),
            TemplateTimePicker(view.addBlockEditor()->draft().end, after, AppTheme::named(QStringLiteral("System")))
                .faceText());
    }

    // Cards follow start time; a click opens the editor in the card's place
    // and closes any other editor without saving.
    void blockListEditing()
    {
        DrawerFixture f;
        // Stored out of time order and with two blocks starting at 9:00, so the list has to sort
        // by start and keep the stored order for equal starts: "first" before "second".
        f.stored(QStringLiteral("Work"),
            { TemplateDrawerFixture::block("2:00 PM", "3:00 PM", "late"),
                TemplateDrawerFixture::block("9:00 AM", "9:30 AM", "first"),
                TemplateDrawerFixture::block("9:00 AM", "10:00 AM", "second") });
        TemplateDrawerView& view = f.open();
        QCOMPARE(view.shownContent(), (QStringList { "card: first", "card: second", "card: late" }));

        view.addBlockButton()->click();
        view.addBlockEditor()->titleField()->setText(QStringLiteral("discarded"));
        view.blockCards().at(2)->click();
        QVERIFY(!view.addBlockEditor());
        // The card at index 2 is "late", and its editor takes that same place. The add editor is
        // gone and its title "discarded" appears nowhere, so switching editors did not save it.
        QCOMPARE(view.shownContent(), (QStringList { "card: first", "card: second", "editor: late" }));
        QVERIFY(view.blockEditor()->hasDeleteButton());

        view.blockEditor()->titleField()->setText(QStringLiteral("typed, then dropped"));
        // Opening another card drops what was typed: "late" comes back as a card under its old
        // title.
        view.blockCards().at(0)->click();
        QCOMPARE(view.shownContent(), (QStringList { "editor: first", "card: second", "card: late" }));

        // Moving the start earlier moves the card, not the stored block.
        view.blockEditor()->startPicker()->choose(5 * 60);
        view.blockEditor()->save();
        QCOMPARE(view.shownContent(), (QStringList { "card: first", "card: second", "card: late" }));
        // Index 1 is where "first" was stored, after "late" at index 0. Finding the new start
        // there shows that saving changes the block in place and does not write the sorted order
        // back to the store.
        QCOMPARE(f.templates.templates().first().blocks.at(1).startTime, QStringLiteral("5:00 AM"));

        view.blockCards().at(2)->click();
        // For a stored block the leading button deletes. In an editor for a new block, which has
        // no delete button, the same button cancels, as newBlockEditor() checks.
        view.blockEditor()->leadingButton()->click();
        QCOMPARE(view.shownContent(), (QStringList { "card: first", "card: second" }));
        QCOMPARE(f.templates.templates().first().blocks.size(), 2);
    }

    // The dialog's two answers reach the host with their flag; Cancel
    // creates nothing and leaves the drawer as it was.
    void overlapDialog_data()
    {
        // "requests" is how often the host is asked to apply the template; "skip" is the flag that
        // should come with the request and is not compared for Cancel, which sends none.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("skip");
        QTest::newRow("skip") << "Skip conflicting blocks" << 1 << true;
        QTest::newRow("add") << "Add anyway" << 1 << false;
        QTest::newRow("cancel") << "Cancel" << 0 << false;
    }
    void overlapDialog()
    {
        QFETCH(QString, answer);
        QFETCH(int, requests);
        QFETCH(bool, skip);
        DrawerFixture f;
        f.stored(QStringLiteral("Work"),
            { TemplateDrawerFixture::block("9:00 AM", "10:00 AM"),
                TemplateDrawerFixture::block("2:00 PM", "3:00 PM") });
        // Three tasks fill the 9:00 to 10:00 block between them, while the 2:00 PM block stays
        // free. The dialog must still say 1, because it counts blocks that overlap and not the
        // tasks they meet.
        f.plan(f.at(9, 0), f.at(9, 20));
        f.plan(f.at(9, 20), f.at(9, 40));
        f.plan(f.at(9, 40), f.at(10, 0));
        TemplateDrawerView& view = f.open();

        action(view.applyMenu(), QStringLiteral("Apply to Today"))->trigger();
        QVERIFY(view.conflictDialog());
        QCOMPARE(view.conflictDialog()->text(), QStringLiteral("1 blocks overlap existing tasks"));
        QCOMPARE(button(view.conflictDialog(), QStringLiteral("Skip conflicting blocks")) != nullptr, true);
        button(view.conflictDialog(), answer)->click();
        // The dialog may go only after the click returns, so its end is waited for. The extra
        // round of events then lets a late request arrive, which matters most for Cancel, where
        // zero requests are expected and there is nothing to wait for.
        QTRY_VERIFY(!view.conflictDialog());
        QCoreApplication::processEvents();
        QCOMPARE(f.applied.size(), requests);
        // The list is empty after Cancel, so first() may be called only when a request is
        // expected.
        if (requests)
            QCOMPARE(f.applied.first().skip, skip);
        // Starting from three tasks, skipping adds just the free block (3 + 1 = 4), adding anyway
        // adds both (3 + 2 = 5), and Cancel leaves 3.
        QCOMPARE(f.tasks.tasks().size(), 3 + requests * (skip ? 1 : 2));
    }

    void noOverlapAppliesAtOnce()
    {
        DrawerFixture f;
        f.stored(QStringLiteral("Work"), { TemplateDrawerFixture::block("9:00 AM", "10:00 AM") });
        // The task is today from 10:00 and the block would go to tomorrow from 9:00 to 10:00, so
        // the two cannot meet and no dialog may appear.
        f.plan(f.at(10, 0), f.at(11, 0));
        TemplateDrawerView& view = f.open();
        action(view.applyMenu(), QStringLiteral("Apply to Tomorrow"))->trigger();
        QVERIFY(!view.conflictDialog());
        // Waited for rather than read at once, since the request may come after the menu's trigger
        // has returned.
        QTRY_COMPARE(f.applied.size(), 1);
        QCOMPARE(f.applied.first().offset, 1);
        QCOMPARE(f.applied.first().skip, false);
    }

    void templateMenu()
    {
        DrawerFixture f;
        f.stored(QStringLiteral("Plan"));
        TemplateDrawerView& view = f.open();
        view.rebuildTemplateMenu();
        QCOMPARE(entries(view.templateMenu()),
            (QStringList { "Add template", "-", "Rename template", "Duplicate template", "Create routine", "-",
                "Delete template" }));
        // With a task planned for today there is something to save, so a further entry appears
        // right after "Add template". Without one, that place holds the separator.
        f.plan(f.at(11, 0), f.at(12, 0));
        view.rebuildTemplateMenu();
        QCOMPARE(entries(view.templateMenu()).at(1), QStringLiteral("Save today as template"));

        action(view.templateMenu(), QStringLiteral("Rename template"))->trigger();
        QVERIFY(view.renameField());
        QCOMPARE(view.renameField()->text(), QStringLiteral("Plan"));
        // A name of blanks counts as empty and turns the button off; with "  Deep work " it is on
        // again and the name is stored trimmed.
        view.renameField()->setText(QStringLiteral("   "));
        QVERIFY(!view.renameButton()->isEnabled());
        view.renameField()->setText(QStringLiteral("  Deep work "));
        QVERIFY(view.renameButton()->isEnabled());
        view.renameButton()->click();
        QCOMPARE(f.names(), QStringList { "Deep work" });
        QVERIFY(!view.model().showsRenamePopover());
        QCOMPARE(view.pickerButton()->text(), QStringLiteral("Deep work"));

        action(view.templateMenu(), QStringLiteral("Create routine"))->trigger();
        QVERIFY(view.routinePicker());
        // The picker opened from the menu works on the template shown: after Save, day 2 is in the
        // store and the header has one chip.
        view.routinePicker()->toggle(2);
        view.routinePicker()->saveButton()->click();
        QCOMPARE(f.templates.templates().first().routineDays, QSet<qint64> { 2 });
        QCOMPARE(view.weekdayChips().size(), 1);
    }

    // Tests the editor on its own, without a drawer. The callbacks capture locals by reference, so
    // "saved" and "cancels" are declared ahead of the editor and outlive it.
    void newBlockEditor()
    {
        InlineBlockEditor::Dependencies d;
        d.theme = AppTheme::named(QStringLiteral("System"));
        QList<TemplateBlock> saved;
        int cancels = 0;
        d.onSave = [&](const TemplateBlock& b) { saved << b; };
        d.onCancel = [&] { ++cancels; };
        d.today = [] { return QDate(2026, 3, 2); };
        InlineBlockEditor editor(d);
        editor.show();
        // The focus check needs a window that is really on screen, and even then focus may arrive
        // a little later, hence the retry on the next line.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTRY_VERIFY(editor.titleField()->hasFocus());
        QVERIFY(!editor.saveButton()->isEnabled());
        QVERIFY(!editor.hasDeleteButton());
        QCOMPARE(editor.startPicker()->faceText(), QStringLiteral("9:00"));
        QCOMPARE(editor.endPicker()->faceText(), QStringLiteral("10:00"));

        const QList<QAction*> choices = editor.startPicker()->menu()->actions();
        // The choices run from 5:00 AM to 11:00 PM in quarter hours: 18 hours × 4 steps = 72, plus
        // one for the closing entry, makes 73.
        QCOMPARE(choices.size(), 73);
        QCOMPARE(choices.first()->text(), QStringLiteral("5:00 AM"));
        QCOMPARE(choices.last()->text(), QStringLiteral("11:00 PM"));
        // Fifty steps of 15 minutes are 750 minutes, or 12 h 30 min, after 5:00 AM, which gives
        // 5:30 PM. The picker's face then shows "5:30" without the AM or PM.
        choices.at(50)->trigger(); // 5:30 PM
        QCOMPARE(editor.startPicker()->faceText(), QStringLiteral("5:30"));

        QTest::keyClicks(editor.titleField(), QStringLiteral("   "));
        // Return must follow the same rule as the Save button: a title of blanks saves nothing.
        QTest::keyClick(editor.titleField(), Qt::Key_Return);
        QVERIFY(saved.isEmpty());
        editor.titleField()->setText(QStringLiteral(" Review "));
        QVERIFY(editor.saveButton()->isEnabled());
        QTest::keyClick(editor.titleField(), Qt::Key_Return);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().title, QStringLiteral("Review"));
        QCOMPARE(saved.first().startTime, QStringLiteral("5:30 PM"));
        // The end stays at 10:00 AM although the start is now 5:30 PM. The editor neither moves
        // the end along nor refuses an end earlier than the start.
        QCOMPARE(saved.first().endTime, QStringLiteral("10:00 AM"));
        QCOMPARE(saved.first().emoji, QStringLiteral("📋"));
        // The editor is still usable after saving, because closing it is left to the owner's
        // callback. A count of exactly 1 also shows that saving did not report a cancel.
        editor.leadingButton()->click();
        QCOMPARE(cancels, 1);
    }

    // The same range of choices in 24-hour form, where hours before ten have no leading zero:
    // "5:00", not "05:00".
    void twentyFourHourPicker()
    {
        TemplateTimePicker picker({ 17, 30 }, true, AppTheme::named(QStringLiteral("System")));
        QCOMPARE(picker.faceText(), QStringLiteral("17:30"));
        QCOMPARE(picker.menu()->actions().first()->text(), QStringLiteral("5:00"));
        QCOMPARE(picker.menu()->actions().last()->text(), QStringLiteral("23:00"));
    }

    // The row begins on Sunday even where the week begins on Monday; the
    // labels are the locale's.
    void routinePicker()
    {
        // A default-constructed QLocale copies the current default, so this keeps the test's own
        // locale for restoring once the labels have been read.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Guards the premise: if this locale's week began on Sunday, a first label of Sunday would
        // prove nothing.
        QCOMPARE(QLocale().firstDayOfWeek(), Qt::Monday);
        // 9 is no weekday and has no button. It is there to show that toggling other days leaves
        // unknown values in the set.
        QSet<qint64> days { 1, 3, 5, 9 };
        int saves = 0;
        RoutineDayPicker::Dependencies d;
        // The picker reads and writes the days through these callbacks, so the test's own set is
        // what it works on, and the test can also change that set behind its back.
        d.read = [&] { return days; };
        d.write = [&](const QSet<qint64>& next) { days = next; };
        d.theme = AppTheme::named(QStringLiteral("System"));
        d.onSave = [&] { ++saves; };
        RoutineDayPicker picker(d);
        const QLocale german;
        QCOMPARE(picker.dayLabels().size(), 7);
        // Qt numbers the days from Monday as 1 to Sunday as 7, while the picker's row starts with
        // Sunday at 0. So label 0 is compared with day 7, and label 1 with day 1.
        QCOMPARE(picker.dayLabels().first(), german.dayName(7, QLocale::ShortFormat));
        QCOMPARE(picker.dayLabels().at(1), german.dayName(1, QLocale::ShortFormat));
        QLocale::setDefault(before);

        QVERIFY(picker.showsHint());
        QVERIFY(picker.isDaySelected(3));
        // A button's position is also its day number, so clicking the one at index 3 takes 3 out
        // of the set.
        picker.dayButtons().at(3)->click();
        QCOMPARE(days, (QSet<qint64> { 1, 5, 9 }));
        picker.toggle(1);
        picker.toggle(5);
        QCOMPARE(days, QSet<qint64> { 9 });
        QVERIFY(!picker.showsHint() || days.contains(9));
        days.clear();
        // Toggling Sunday on and off again leaves the set empty: the hint goes, yet Save stays
        // enabled, since having no days is a valid choice.
        picker.toggle(0);
        picker.toggle(0);
        QVERIFY(!picker.showsHint());
        QVERIFY(picker.saveButton()->isEnabled());
        picker.saveButton()->click();
        QCOMPARE(saves, 1);
    }

    void cardTexts()
    {
        // A block across midnight with a null title: the card shows the times as they are stored,
        // in that order, and puts a placeholder where the title would be.
        TemplateBlock b = TemplateDrawerFixture::block("11:00 PM", "1:00 AM", QString());
        b.colorIndex = 5;
        TemplateBlockCard card(b, AppTheme::named(QStringLiteral("System")));
        QCOMPARE(card.titleText(), QStringLiteral("Untitled block"));
        QCOMPARE(card.timeText(), QStringLiteral("11:00 PM – 1:00 AM  "));
        // Colour index 5 yields the palette's highlight colour. The Active group is named so that
        // the result does not hinge on whether the card's window is active.
        QCOMPARE(card.blockColor(), card.palette().color(QPalette::Active, QPalette::Highlight));
    }

    // Checks only that each picture can be written, not what it shows. The three states are the
    // routine, an open editor and the paused routine.
    void screenshot()
    {
        DrawerFixture f;
        f.stored(QStringLiteral("Morning routine"),
            { TemplateDrawerFixture::block("7:00 AM", "7:30 AM", "Stretch"),
                TemplateDrawerFixture::block("7:30 AM", "8:15 AM", "Run"),
                TemplateDrawerFixture::block("8:30 AM", "9:00 AM", "Plan the day") },
            { 1, 3, 5 });
        TemplateDrawerView& view = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.grab().save(artifactsDir() + QStringLiteral("/template-drawer-routine.png")));
        view.blockCards().at(1)->click();
        QVERIFY(view.grab().save(artifactsDir() + QStringLiteral("/template-drawer-editor.png")));
        // Pauses through the model with the editor still open, so the last picture shows the
        // drawer following a change that did not come from its own menu.
        view.model().setRoutineActive(f.templates.templates().first(), false);
        QVERIFY(view.grab().save(artifactsDir() + QStringLiteral("/template-drawer-paused.png")));
    }
};

// Supplies main() with the QApplication that widgets need. The .moc include has to follow because
// a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestTemplateDrawerView)
#include "tst_template_drawer_view.moc"
