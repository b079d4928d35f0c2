// The logbook drawer over small stores: what it lists, in which order, and
// how the switch, chips, search and open rows behave. Pictures for review go
// to <build>/tests/analytics/drawer/artifacts.
#include "analytics/drawer/AnalyticsWidgets.h"
#include "analytics/drawer/HistoryDrawerView.h"
#include "analytics/drawer/HistoryRows.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "todos/TodoManager.h"
#include "ui/FaceWidgets.h"
#include "ui/LazyRowList.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Runs the logbook drawer over small stores at a fixed time, so that texts such as "Yesterday" and
// "Feb 8" have one right answer. A test fills a Fixture, opens the drawer, and then acts through
// clicks, typed text, setters or a change in the store. The results are read from the row widgets
// that exist and from the view's own lines for the count and for an empty list. The window size
// set by open() decides how many rows are made for a long list. Rows can be replaced when
// something changes, so tests look them up again by title.
const QDateTime now(QDate(2026, 3, 20), QTime(8, 0));

// Counts calendar days back from today and sets the hour apart from that: at(40, 10) is February
// 8th, 10:00.
QDateTime at(int daysAgo, int hour, int minute = 0)
{
    return QDateTime(now.date().addDays(-daysAgo), QTime(hour, minute));
}

// Makes a completed block. The row's length text comes from the two times, so 9:00 to 10:30 reads
// "1h 30m". Callers turn the result into an open block or one without an end by changing it
// afterwards.
Task done(const QString& title, const QString& emoji, const QDateTime& start, const QDateTime& end, bool timer,
    qint64 colorIndex = 1)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.emoji = emoji;
    task.colorIndex = colorIndex;
    task.createdAt = start.addDays(-1);
    task.startTime = start;
    task.endTime = end;
    task.isTimerTask = timer;
    task.isCompleted = true;
    return task;
}

// Beside the test program, whatever directory it is started from.
QString artifactsDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

// Members are built in this order and destroyed in reverse. The drawer therefore goes first, while
// the stores and the clock it points to still exist.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { now };
    TaskManager tasks { defaults, clock };
    TodoManager todos { defaults, clock };
    std::unique_ptr<HistoryDrawerView> drawer;
    int closed = 0;

    // `count` completed blocks "Block 0" (the latest) to "Block <count - 1>".
    void fillMany(int count)
    {
        TaskManager::Batch batch(tasks);
        // Block i starts i + 1 hours before now and lasts 30 minutes: Block 0 runs from 7:00 to
        // 7:30, Block 1 from 6:00 to 6:30. Larger numbers are older, and even ones are timer
        // blocks.
        for (int i = 0; i < count; ++i)
            tasks.addTask(done(QStringLiteral("Block %1").arg(i), QStringLiteral("📌"),
                now.addSecs(-qint64(i + 1) * 3600), now.addSecs(-qint64(i) * 3600 - 1800), i % 2 == 0));
    }

    // Five completed blocks (two on a timer), one open block, one completed
    // block without an end; three ticked-off items in two lists.
    void fill()
    {
        // The notes and the other details give this row something to open. "Team meeting" has none
        // and serves as the row that cannot be opened.
        Task review = done(QStringLiteral("Code review"), QStringLiteral("🧑‍💻"), at(0, 6), at(0, 7, 15), false);
        review.notes = QStringLiteral("Looked at the parser change.\nTwo comments left.");
        review.codeReviewURL = QStringLiteral("https://git.example.org/mr/42");
        review.slackChannel = QStringLiteral("dev");
        tasks.addTask(review);
        Task focus = done(QStringLiteral("Deep work"), QStringLiteral("🎯"), at(1, 9), at(1, 10, 30), true, 4);
        // Longer than the 300 characters a folded section shows, so this text gets a fold button.
        focus.delegationLog = QString(420, u'x');
        tasks.addTask(focus);
        tasks.addTask(done(QStringLiteral("Team meeting"), QStringLiteral("👥"), at(3, 14), at(3, 15), false, 2));
        // Colour index 7 lies outside the palette, for the check of the fallback colour.
        tasks.addTask(done(QStringLiteral("Inbox zero"), QStringLiteral("📥"), at(9, 8), at(9, 8, 30), true, 7));
        tasks.addTask(
            done(QStringLiteral("Plan quarter"), QStringLiteral("🗺️"), at(40, 10), at(40, 12), false, 0));
        // This block and the next start later than all the others, so they would head the list if
        // the drawer did not leave them out. followsTheStore() relies on this one being the sixth
        // block added.
        Task open = done(QStringLiteral("Still open"), QStringLiteral("⏳"), at(0, 9), at(0, 10), false);
        open.isCompleted = false;
        tasks.addTask(open);
        Task noEnd = done(QStringLiteral("No end"), QStringLiteral("❓"), at(0, 9), at(0, 10), false);
        noEnd.endTime.reset();
        tasks.addTask(noEnd);

        // One list inside a group and one without, so that both forms of the place text occur:
        // "Home · Errands" and "Work".
        const QUuid home = todos.addGroup(QStringLiteral("Home"));
        const QUuid errands = todos.addList(QStringLiteral("Errands"), home);
        const QUuid work = todos.addList(QStringLiteral("Work"), std::nullopt);
        // The time of completion comes from the clock, so the clock is set back while the item is
        // ticked off and then returned to now. Without the return, later items and the drawer
        // would work from the wrong day.
        const auto tick = [this](const QString& title, const QUuid& list, const QDateTime& when) {
            const QUuid id = *todos.addItem(title, list);
            clock.setNow(when);
            todos.toggleComplete(id, list);
            clock.setNow(now);
        };
        tick(QStringLiteral("Buy milk"), errands, at(2, 18));
        tick(QStringLiteral("Send invoice"), work, at(0, 7));
        tick(QStringLiteral("Call Ana"), errands, at(12, 11));
        todos.addItem(QStringLiteral("Not done"), work);
    }

    // Shows the drawer at once, so the fixture has to be filled before if the test wants its rows
    // from the start. The returned reference lasts as long as the fixture or until the next
    // open().
    HistoryDrawerView& open(const AppTheme& theme = AppTheme::system())
    {
        HistoryDrawerView::Dependencies d;
        d.tasks = &tasks;
        d.todos = &todos;
        d.clock = &clock;
        d.theme = theme;
        d.onClose = [this] { ++closed; };
        drawer = std::make_unique<HistoryDrawerView>(d);
        drawer->resize(420, 760);
        // Without a filled background in the theme's colour, the saved pictures would have the
        // default window colour behind the rows.
        drawer->setAutoFillBackground(true);
        QPalette pal = drawer->palette();
        pal.setColor(QPalette::Window, theme.background);
        drawer->setPalette(pal);
        drawer->show();
        return *drawer;
    }
};

// Lists the rows that have been made, in order. In a long list these are the ones in and near
// view, so the number of completed blocks has to come from countLine().
QStringList rowTitles(const HistoryDrawerView& view)
{
    QStringList out;
    for (const HistoryTaskRow* row : view.taskRows())
        out << row->task().title;
    return out;
}

// One line for each item row: its place, then how long ago it was ticked off.
QStringList todoPlaces(const HistoryDrawerView& view)
{
    QStringList out;
    for (const LogbookTodoRow* row : view.todoRows())
        out << row->placeText() + QStringLiteral(" | ") + row->relativeTime();
    return out;
}

// Rows follow one another top to bottom, 5 apart, none overlapping.
bool rowsStacked(const HistoryDrawerView& view)
{
    const QList<HistoryTaskRow*> rows = view.taskRows();
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QRect above = rows.at(i - 1)->geometry();
        // QRect::bottom() is the last pixel inside the rectangle, so the next free one is bottom()
        // + 1, and the gap of 5 follows it. A row with top 0 and height 50 has bottom 49, and the
        // next starts at 55.
        if (rows.at(i)->geometry().top() != above.bottom() + 1 + 5) {
            qWarning("row %lld starts at %d, the row above ends at %d", qlonglong(i), rows.at(i)->geometry().top(),
                above.bottom());
            return false;
        }
        // A row squeezed below its size hint would cut off its text even though the spacing is
        // right.
        if (above.height() < rows.at(i - 1)->sizeHint().height())
            return false;
    }
    return true;
}

// Gives null for a title that is filtered out or whose row has not been made because it is far out
// of view. The pointer should not be kept across a change, which can replace the row.
HistoryTaskRow* rowOf(const HistoryDrawerView& view, const QString& title)
{
    for (HistoryTaskRow* row : view.taskRows())
        if (row->task().title == title)
            return row;
    return nullptr;
}

} // namespace

// Each test has its own Fixture and so its own stores and settings; the locale set in
// initTestCase() is what they share.
class TestHistoryDrawer : public QObject {
    Q_OBJECT

private slots:
    // Dates such as "Feb 8" are compared as English text.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void listsCompletedBlocksNewestFirst()
    {
        Fixture f;
        f.fill();
        HistoryDrawerView& view = f.open();
        // The open block and the one without an end are missing, which leaves five of the seven
        // stored.
        QCOMPARE(
            rowTitles(view), QStringList({ "Code review", "Deep work", "Team meeting", "Inbox zero", "Plan quarter" }));
        QCOMPARE(view.countLine(), QStringLiteral("5 completed tasks"));
        QVERIFY(view.showsModeChips());
        QCOMPARE(view.emptyLine(), QString());
        // The first entry tells a timer block from a scheduled one; then come length and age. Nine
        // days make one whole week, "1w ago", and at forty days the date takes over.
        QCOMPARE(rowOf(view, "Deep work")->subLine(), QStringList({ "timer", "1h 30m", "·", "Yesterday" }));
        QCOMPARE(rowOf(view, "Inbox zero")->subLine(), QStringList({ "timer", "30m", "·", "1w ago" }));
        QCOMPARE(rowOf(view, "Plan quarter")->subLine(), QStringList({ "clock", "2h", "·", "Feb 8" }));
        // An index outside the palette tints the disc with the accent.
        QCOMPARE(rowOf(view, "Inbox zero")->discColor(), AppTheme::system().accent);
    }

    void followsTheStore()
    {
        Fixture f;
        f.fill();
        HistoryDrawerView& view = f.open();
        // The copy keeps its id, by which the store finds the block to update. The title check
        // guards against a change in the order of fill().
        Task task = f.tasks.tasks().at(5);
        QCOMPARE(task.title, QStringLiteral("Still open"));
        task.isCompleted = true;
        f.tasks.updateTask(task);
        // It runs from 9:00 to 10:00 today, later than "Code review" from 6:00 to 7:15, so it goes
        // to the top.
        QCOMPARE(rowTitles(view).first(), QStringLiteral("Still open"));
        QCOMPARE(view.countLine(), QStringLiteral("6 completed tasks"));
    }

    // The mode is stored as an int because it also serves as the index of the chip to press. The
    // rows use the default empty search unless they test the text.
    void modeChipsAndSearch_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("emptyLine");
        QTest::newRow("timer") << int(HistoryDrawerView::FilterMode::timer) << QString()
                               << QStringList { "Deep work", "Inbox zero" } << QString();
        QTest::newRow("scheduled") << int(HistoryDrawerView::FilterMode::scheduled) << QString()
                                   << QStringList { "Code review", "Team meeting", "Plan quarter" } << QString();
        // Spaces at the ends and the case of letters do not matter for the match: " PARSER " finds
        // "parser" in the notes of "Code review".
        QTest::newRow("search in notes") << int(HistoryDrawerView::FilterMode::all) << QStringLiteral(" PARSER ")
                                         << QStringList { "Code review" } << QString();
        // "Team meeting" fits the text but is not a timer block, so mode and search must both
        // hold. The message repeats the text with its spaces.
        QTest::newRow("no match keeps the text as typed")
            << int(HistoryDrawerView::FilterMode::timer) << QStringLiteral(" meeting ") << QStringList {}
            << QStringLiteral("No matches for \" meeting \"");
    }

    void modeChipsAndSearch()
    {
        QFETCH(int, mode);
        QFETCH(QString, search);
        QFETCH(QStringList, titles);
        QFETCH(QString, emptyLine);
        Fixture f;
        f.fill();
        HistoryDrawerView& view = f.open();
        auto* chips = view.findChild<analyticsui::SegmentBar*>(QStringLiteral("modeChips"));
        QVERIFY(chips);
        chips->button(mode)->click();
        QCOMPARE(int(view.filterMode()), mode);
        auto* field = view.findChild<QLineEdit*>(QStringLiteral("searchField"));
        // Types one character at a time, so the filter passes through each shorter text before the
        // state that is checked.
        QTest::keyClicks(field, search);
        QCOMPARE(view.searchText(), search);
        QCOMPARE(rowTitles(view), titles);
        // The count equals the number of rows here because a handful of blocks fits into view.
        QCOMPARE(view.countLine(), QStringLiteral("%1 completed tasks").arg(titles.size()));
        QCOMPARE(view.emptyLine(), emptyLine);
        QCOMPARE(view.showsClearButton(), !search.isEmpty());
    }

    void emptyStoreAndModeWithoutBlocks()
    {
        Fixture f;
        HistoryDrawerView& view = f.open();
        QCOMPARE(view.countLine(), QStringLiteral("0 completed tasks"));
        QCOMPARE(view.emptyLine(), QStringLiteral("No completed tasks yet"));
        QVERIFY(view.findChild<QLabel*>(QStringLiteral("clock")));
        view.setSource(HistoryDrawerView::Source::lists);
        QCOMPARE(view.emptyLine(), QStringLiteral("No completed list items yet"));
        QCOMPARE(view.countLine(), QStringLiteral("0 completed items"));
        // Blanks alone still count as typed text: the clear button appears and the message quotes
        // them.
        view.setSearchText(QStringLiteral("   "));
        QVERIFY(view.showsClearButton());
        QCOMPARE(view.emptyLine(), QStringLiteral("No matches for \"   \""));
        view.findChild<FaceButton*>(QStringLiteral("clearButton"))->click();
        QCOMPARE(view.searchText(), QString());
        QVERIFY(!view.showsClearButton());
    }

    void listsSourceShowsTickedOffItems()
    {
        Fixture f;
        f.fill();
        HistoryDrawerView& view = f.open();
        // The mode is set before the switch so that it would hide the items if it were applied to
        // them.
        view.setFilterMode(HistoryDrawerView::FilterMode::timer);
        view.setSearchText(QStringLiteral("home"));
        view.findChild<analyticsui::SegmentBar*>(QStringLiteral("sourceSwitch"))->button(1)->click();
        QCOMPARE(view.source(), HistoryDrawerView::Source::lists);
        QVERIFY(!view.showsModeChips());
        QCOMPARE(view.searchPrompt(), QStringLiteral("Search items, lists…"));
        // The group's name finds every item of its lists; the mode does not apply.
        QCOMPARE(todoPlaces(view), QStringList({ "Home · Errands | 1d ago", "Home · Errands | 1w ago" }));
        QCOMPARE(view.countLine(), QStringLiteral("2 completed items"));
        view.setSearchText(QString());
        // "Buy milk" was ticked off 38 hours ago, which is one whole day, and "Call Ana" 12 days
        // ago, which is one whole week. Clearing the search brings back the item from "Work".
        QCOMPARE(
            todoPlaces(view), QStringList({ "Work | Today", "Home · Errands | 1d ago", "Home · Errands | 1w ago" }));
        // Back on Tasks: the chip chosen before, the search text kept.
        view.setSearchText(QStringLiteral("deep"));
        view.setSource(HistoryDrawerView::Source::tasks);
        QVERIFY(view.showsModeChips());
        QCOMPARE(view.filterMode(), HistoryDrawerView::FilterMode::timer);
        QCOMPARE(rowTitles(view), QStringList({ "Deep work" }));
    }

    // The view holds the id of the open block, so opening a second row closes the first, and a
    // click on the open row leaves none.
    void oneOpenRowAtATime()
    {
        Fixture f;
        f.fill();
        HistoryDrawerView& view = f.open();
        // A row without details does nothing when clicked.
        rowOf(view, "Team meeting")->header()->click();
        QCOMPARE(view.expandedTaskID(), std::nullopt);

        rowOf(view, "Code review")->header()->click();
        QVERIFY(rowOf(view, "Code review")->isExpanded());
        HistoryTaskRow* deep = rowOf(view, "Deep work");
        deep->header()->click();
        QVERIFY(!rowOf(view, "Code review")->isExpanded());
        QVERIFY(rowOf(view, "Deep work")->isExpanded());

        // The long log folds; "Show more" shows it whole.
        DetailSection* log = rowOf(view, "Deep work")->sections().value(0);
        QVERIFY(log);
        QCOMPARE(log->shownText(), QString(300, u'x') + u'…');
        QCOMPARE(log->foldButton()->face().text, QStringLiteral("Show more"));
        log->foldButton()->click();
        QCOMPARE(log->shownText(), QString(420, u'x'));
        QCOMPARE(log->foldButton()->face().text, QStringLiteral("Show less"));

        // Filtered out and back: still open, and its sections start folded again.
        view.setFilterMode(HistoryDrawerView::FilterMode::scheduled);
        QVERIFY(!rowOf(view, "Deep work"));
        view.setFilterMode(HistoryDrawerView::FilterMode::all);
        QVERIFY(rowOf(view, "Deep work")->isExpanded());
        // Which row is open outlives the row widget, but whether a text is unfolded does not: the
        // section was made anew and starts folded.
        QVERIFY(!rowOf(view, "Deep work")->sections().value(0)->showsFull());
        rowOf(view, "Deep work")->header()->click();
        QCOMPARE(view.expandedTaskID(), std::nullopt);
    }

    // A long logbook makes the rows in and near view only, and the rows
    // further down as they scroll in.
    void makesOnlyTheRowsInView()
    {
        Fixture f;
        f.fillMany(300);
        HistoryDrawerView& view = f.open();
        QCOMPARE(view.countLine(), QStringLiteral("300 completed tasks"));
        const QStringList top = rowTitles(view);
        // The bounds are loose on purpose, since row heights depend on the font: more than a few
        // rows for a height of 760, but far from 300.
        QVERIFY2(top.size() > 5 && top.size() < 40, qPrintable(QString::number(top.size())));
        QCOMPARE(top.first(), QStringLiteral("Block 0"));
        QVERIFY(rowsStacked(view));

        QScrollBar* bar = view.rowList()->verticalScrollBar();
        // The scroll range has to cover the rows that have not been made as well, at more than 50
        // pixels for each block.
        QVERIFY(bar->maximum() > 300 * 50);
        bar->setValue(bar->maximum());
        const QStringList bottom = rowTitles(view);
        // Having scrolled to the end, the rows from the top must be gone; otherwise the number
        // would grow with the distance scrolled.
        QVERIFY(bottom.size() < 40);
        QCOMPARE(bottom.last(), QStringLiteral("Block 299"));
        QVERIFY(rowsStacked(view));
        // The last row ends 10 pixels above the lower edge of the viewport; the + 1 is again for
        // QRect::bottom().
        QCOMPARE(view.taskRows().last()->geometry().bottom() + 1 + 10, view.rowList()->viewport()->height());

        // A search keeps making only what is in view.
        view.setSearchText(QStringLiteral("block 1"));
        // The text matches inside the title: "Block 1", "Block 10" to "Block 19" and "Block 100"
        // to "Block 199" make 1 + 10 + 100 = 111.
        QCOMPARE(view.countLine(), QStringLiteral("111 completed tasks"));
        QVERIFY(rowTitles(view).size() < 40);
        QCOMPARE(view.model().rowCount(), 111);
    }

    // A store change to one shown block makes that row again and keeps the others.
    void aChangeRemakesOnlyItsRow()
    {
        Fixture f;
        f.fillMany(20);
        HistoryDrawerView& view = f.open();
        // A QPointer turns null when its widget is deleted, which shows whether a row was kept or
        // replaced.
        const QPointer<HistoryTaskRow> first = rowOf(view, "Block 0");
        const QPointer<HistoryTaskRow> second = rowOf(view, "Block 1");
        QVERIFY(first && second);
        Task task = second->task();
        task.title = QStringLiteral("Renamed");
        f.tasks.updateTask(task);
        // deleteLater() takes effect through a posted event. Sending those events here removes the
        // replaced row without running the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first);
        QVERIFY(!second);
        QCOMPARE(rowTitles(view).mid(0, 3), QStringList({ "Block 0", "Renamed", "Block 2" }));
        QVERIFY(rowsStacked(view));
    }

    // Rows below an opened row, or a text shown whole, move down with it.
    void openRowsPushTheRestDown()
    {
        Fixture f;
        f.fill();
        Task diary = done(QStringLiteral("Diary"), QStringLiteral("📓"), at(2, 9), at(2, 10), false);
        // Eight short lines, far below 300 characters, so it is the number of lines that folds
        // this text.
        diary.notes = QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight");
        f.tasks.addTask(diary);
        HistoryDrawerView& view = f.open();
        const int collapsed = rowOf(view, "Diary")->height();
        rowOf(view, "Diary")->header()->click();
        QVERIFY(rowOf(view, "Diary")->height() > collapsed);
        QVERIFY(rowsStacked(view));
        const int folded = rowOf(view, "Diary")->height();
        rowOf(view, "Diary")->sections().value(0)->foldButton()->click();
        // The taller text reaches the row through its layout, which may need the event loop, so
        // the check is repeated until it holds or time runs out.
        QTRY_VERIFY(rowOf(view, "Diary")->height() > folded);
        QVERIFY(rowsStacked(view));
    }

    void closeButton()
    {
        Fixture f;
        HistoryDrawerView& view = f.open();
        // One click calls onClose once, which the fixture counts.
        view.findChild<FaceButton*>(QStringLiteral("closeButton"))->click();
        QCOMPARE(f.closed, 1);
    }

    void screenshots()
    {
        Fixture f;
        f.fill();
        HistoryDrawerView& view = f.open(AppTheme::named(QStringLiteral("Dark")));
        rowOf(view, "Code review")->header()->click();
        // Gives the layout of the opened row time to settle before the picture is taken.
        QCoreApplication::processEvents();
        QVERIFY(view.grab().save(artifactsDir() + QStringLiteral("/logbook-tasks.png")));
        view.setSource(HistoryDrawerView::Source::lists);
        QCoreApplication::processEvents();
        QVERIFY(view.grab().save(artifactsDir() + QStringLiteral("/logbook-lists.png")));
    }
};

// Creates the QApplication that widgets, typed keys and grabbed pictures need.
QTEST_MAIN(TestHistoryDrawer)
#include "tst_historydrawer.moc"
