/*
 * Tests how a logbook filters, orders, words and shortens completed work, first through free
 * functions in the logbook namespace and then through a list model that must agree with them.
 * Small builders make tasks and to-do entries around one fixed moment, and the titles helpers
 * reduce a result to its titles so that content and order are compared together. Data tables feed
 * most tests, and the table for mode and search drives both the plain filter and the model. The
 * model tests also count signals, because they check how much a view is told to redraw as well as
 * what it ends up showing.
 */
#include "analytics/logbook/Logbook.h"
#include "analytics/logbook/LogbookModel.h"

#include <QSignalSpy>
#include <QTest>

using logbook::FilterMode;

namespace {

// Stands in for the current time. The expected texts in relativeTime_data are worked out from this
// Friday at 08:00, so moving it changes results such as "1d ago" and "Feb 18".
const QDateTime seenAt(QDate(2026, 3, 20), QTime(8, 0));

// Builds a task with a fresh id on each call, so two stores built by separate calls share no ids
// even when their titles match. With an end, the start is set 30 minutes before it; without one,
// the start stays as Task leaves it.
Task block(const QString& title, const std::optional<QDateTime>& end, bool timer = false, bool completed = true)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.createdAt = seenAt.addDays(-40);
    task.endTime = end;
    if (end)
        task.startTime = end->addSecs(-1800);
    task.isTimerTask = timer;
    task.isCompleted = completed;
    return task;
}

QStringList titles(const QList<Task>& tasks)
{
    QStringList out;
    for (const Task& task : tasks)
        out << task.title;
    return out;
}

// Reads through index() and data() with the default display role, as a view would, so it checks
// what is shown and not just what the model holds.
QStringList titles(const logbook::LogbookModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row).data().toString();
    return out;
}

// The five blocks the mode and search cases look through.
QList<Task> searchStore()
{
    // The blocks are written oldest first, 100 seconds apart, so a newest-first result comes out
    // as the reverse: Focus, Lunch, Café run, Team meeting, Review. Team meeting and Focus are the
    // timer blocks.
    const QDateTime t = seenAt.addDays(-2);
    QList<Task> store {
        block(QStringLiteral("Review"), t.addSecs(-400)),
        block(QStringLiteral("Team meeting"), t.addSecs(-300), true),
        block(QStringLiteral("Café run"), t.addSecs(-200)),
        block(QStringLiteral("Lunch"), t.addSecs(-100)),
        block(QStringLiteral("Focus"), t, true),
    };
    // Each of these texts goes into a different field and shares no search word with a title. A
    // hit for "budget", "spoken" or "agent" therefore proves that this one field was searched. The
    // capitals in BUDGET also check that case is ignored outside the title.
    store[3].notes = QStringLiteral("Talked about the BUDGET");
    store[0].transcript = QStringLiteral("a spoken summary");
    store[4].delegationLog = QStringLiteral("the agent wrote tests");
    return store;
}

// Names the change made to the store between two setTasks calls. The data table carries it as an
// int, and modelFollowsChanges casts it back.
enum class Edit {
    none,
    renameShown,
    renameTwo,
    notesOfShown,
    renameOpen,
    complete,
    reorder,
    renameHiddenByMode,
    remove
};

// Gives each entry the same completion time, so nothing but the order of the input list can decide
// the order of results.
TodoManager::CompletedTodo todo(const QString& title, const QString& list, const std::optional<QString>& group)
{
    TodoManager::CompletedTodo entry;
    entry.item.title = title;
    entry.item.completedAt = seenAt;
    entry.listName = list;
    entry.groupName = group;
    return entry;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, which runs first and fills the rows that QFETCH reads. Renaming one of a pair without the
// other breaks that link.
class TestLogbook : public QObject {
    Q_OBJECT

private slots:
    // Runs before the first test. Month names such as "Feb" in the expected texts depend on the
    // default locale, so it is pinned here instead of being taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void completedTasksNewestFirst()
    {
        // The block "open" has the same end as the two ties, so its missing completed flag is the
        // one thing that can keep it out. The expected order follows from the offsets: t + 3600,
        // t, t, t - 7200.
        const QDateTime t = seenAt.addDays(-1);
        QList<Task> store {
            block(QStringLiteral("early"), t.addSecs(-7200)),
            block(QStringLiteral("open"), t, false, false),
            block(QStringLiteral("no end"), std::nullopt),
            block(QStringLiteral("tie A"), t),
            block(QStringLiteral("late"), t.addSecs(3600)),
            block(QStringLiteral("tie B"), t.toUTC()),
        };
        // Open blocks and completed ones without an end never enter; equal
        // ends (also written in another zone) keep store order.
        QCOMPARE(titles(logbook::filteredTasks(store, FilterMode::all, QString())),
            QStringList({ "late", "tie A", "tie B", "early" }));
    }

    // The mode travels as an int and is cast back to FilterMode by the tests. Expected titles are
    // listed newest first, since order is part of the comparison.
    void modeAndSearch_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("timer chip") << int(FilterMode::timer) << QString() << QStringList { "Focus", "Team meeting" };
        QTest::newRow("scheduled chip") << int(FilterMode::scheduled) << QString()
                                        << QStringList { "Lunch", "Café run", "Review" };
        QTest::newRow("ends trimmed, case ignored")
            << int(FilterMode::all) << QStringLiteral("  Meet ") << QStringList { "Team meeting" };
        // Trimming touches the ends alone. The two spaces inside the query are not folded into
        // one, so "Team meeting" with its single space does not match.
        QTest::newRow("inner spaces kept") << int(FilterMode::all) << QStringLiteral("team  meeting") << QStringList {};
        QTest::newRow("tab and no-break space trimmed")
            << int(FilterMode::all) << QStringLiteral("\t\u00a0focus") << QStringList { "Focus" };
        QTest::newRow("line break is not trimmed")
            << int(FilterMode::all) << QStringLiteral("focus\n") << QStringList {};
        QTest::newRow("found in notes only")
            << int(FilterMode::all) << QStringLiteral("budget") << QStringList { "Lunch" };
        QTest::newRow("found in transcript")
            << int(FilterMode::all) << QStringLiteral("spoken") << QStringList { "Review" };
        QTest::newRow("found in delegation log")
            << int(FilterMode::all) << QStringLiteral("agent") << QStringList { "Focus" };
        QTest::newRow("spaces only filter nothing")
            << int(FilterMode::all) << QStringLiteral("   ")
            << QStringList { "Focus", "Lunch", "Café run", "Team meeting", "Review" };
        // The query spells é as e plus a combining accent, while the stored title uses the single
        // character. They match because both sides are brought to the same composed form.
        QTest::newRow("decomposed accent finds precomposed")
            << int(FilterMode::all) << QStringLiteral("cafe\u0301") << QStringList { "Café run" };
        // "meet" hits Team meeting alone, which is a timer block, so the scheduled mode removes
        // the last candidate. Both conditions must hold.
        QTest::newRow("mode and search together")
            << int(FilterMode::scheduled) << QStringLiteral("meet") << QStringList {};
    }

    void modeAndSearch()
    {
        QFETCH(int, mode);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        QCOMPARE(titles(logbook::filteredTasks(searchStore(), FilterMode(mode), search)), expected);
    }

    // The model keeps the same rows as the plain filter, for each case.
    void modelModeAndSearch_data() { modeAndSearch_data(); }
    // Loads the tasks first and then applies mode and search, so each setter has to refilter rows
    // that are already there. The result is read twice, through data() and through shownTasks(),
    // which must agree.
    void modelModeAndSearch()
    {
        QFETCH(int, mode);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        logbook::LogbookModel model;
        model.setTasks(searchStore());
        // The first two setter calls may reset the model or not, depending on the row. Their count
        // is stored as a baseline, and what matters is that repeating the same values adds nothing
        // to it.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setFilterMode(FilterMode(mode));
        model.setSearchText(search);
        QCOMPARE(titles(model), expected);
        QCOMPARE(titles(model.shownTasks()), expected);
        // Unchanged settings filter nothing again.
        const qsizetype before = resets.size();
        model.setFilterMode(FilterMode(mode));
        model.setSearchText(search);
        QCOMPARE(resets.size(), before);
    }

    // Short cuts for plain text must find what the lower-cased, composed
    // comparison finds, and nothing more.
    void fieldMatches_data()
    {
        // The queries are lower-case in each row, so differences in case come from the field.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");
        QTest::newRow("plain text, other case") << QStringLiteral("Weekly REVIEW") << QStringLiteral("review") << true;
        // The field must contain the whole query: "review" is one letter short of "reviews".
        QTest::newRow("plain text, no match") << QStringLiteral("Weekly review") << QStringLiteral("reviews") << false;
        QTest::newRow("plain text, empty query") << QStringLiteral("Lunch") << QString() << true;
        // Case folding would take the long s for an s; lower-casing does not.
        QTest::newRow("plain text, long s in query") << QStringLiteral("Test run") << QStringLiteral("teſt") << false;
        // Accents are significant, so a bare e in the field does not satisfy é in the query. The
        // row for the decomposed accent checks the opposite direction.
        QTest::newRow("plain text, accented query") << QStringLiteral("Cafe") << QStringLiteral("café") << false;
        QTest::newRow("decomposed field, composed query")
            << QStringLiteral("Café run") << QStringLiteral("café") << true;
        // As raw code points the field starts with the letters c, a, f, e followed by an accent,
        // so a plain substring search would find "cafe". After composing, the e and its accent are
        // one character and the match is gone.
        QTest::newRow("decomposed accent hides the bare letter")
            << QStringLiteral("Café") << QStringLiteral("cafe") << false;
        // The Kelvin sign lies outside ASCII but lower-cases to an ASCII k. A short cut that
        // treats non-ASCII fields as unable to match an ASCII query would miss it.
        QTest::newRow("Kelvin sign lower-cases to k") << QStringLiteral("5 K") << QStringLiteral("5 k") << true;
    }

    void fieldMatches()
    {
        QFETCH(QString, field);
        QFETCH(QString, query);
        QFETCH(bool, matches);
        QCOMPARE(logbook::fieldMatches(field, query), matches);
    }

    // A store change remakes no more rows than it changed.
    void modelFollowsChanges_data()
    {
        // changedRows holds positions in the model, not in the store. The store order is Early,
        // Open, Middle, Late, while the rows are Late 0, Middle 1, Early 2. A change that keeps
        // the same blocks in the same order must be reported through dataChanged; a change in
        // membership or order must give a single reset and no dataChanged.
        QTest::addColumn<int>("edit");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QList<int>>("changedRows");
        QTest::addColumn<QStringList>("after");
        const QStringList shown { "Late", "Middle", "Early" };
        QTest::newRow("same list") << int(Edit::none) << int(FilterMode::all) << false << QList<int> {} << shown;
        QTest::newRow("shown block renamed") << int(Edit::renameShown) << int(FilterMode::all) << false
                                             << QList<int> { 1 } << QStringList { "Late", "Renamed", "Early" };
        // The titles stay the same, yet row 2 must still be reported, because a change in any
        // field of a shown block can matter to whoever displays it.
        QTest::newRow("notes of a shown block")
            << int(Edit::notesOfShown) << int(FilterMode::all) << false << QList<int> { 2 } << shown;
        QTest::newRow("two shown blocks renamed")
            << int(Edit::renameTwo) << int(FilterMode::all) << false << QList<int> { 1, 2 }
            << QStringList { "Late", "Renamed", "Renamed too" };
        QTest::newRow("open block renamed")
            << int(Edit::renameOpen) << int(FilterMode::all) << false << QList<int> {} << shown;
        // Open ends at t - 1800, between Late at t and Middle at t - 3600, so it enters as the
        // second row.
        QTest::newRow("block completed") << int(Edit::complete) << int(FilterMode::all) << true << QList<int> {}
                                         << QStringList { "Late", "Open", "Middle", "Early" };
        // Late moves from t to t - 9000, which is before Early at t - 7200, so it drops from first
        // to last.
        QTest::newRow("block ends earlier") << int(Edit::reorder) << int(FilterMode::all) << true << QList<int> {}
                                            << QStringList { "Middle", "Early", "Late" };
        QTest::newRow("block removed") << int(Edit::remove) << int(FilterMode::all) << true << QList<int> {}
                                       << QStringList { "Late", "Early" };
        // Late is a timer block, so the scheduled mode hides it. Renaming it must cause neither a
        // reset nor a changed row.
        QTest::newRow("block renamed under a chip that hides it")
            << int(Edit::renameHiddenByMode) << int(FilterMode::scheduled) << false << QList<int> {}
            << QStringList { "Middle", "Early" };
    }

    void modelFollowsChanges()
    {
        QFETCH(int, edit);
        QFETCH(int, mode);
        QFETCH(bool, reset);
        QFETCH(QList<int>, changedRows);
        QFETCH(QStringList, after);
        const QDateTime t = seenAt.addDays(-1);
        QList<Task> store {
            block(QStringLiteral("Early"), t.addSecs(-7200)),
            block(QStringLiteral("Open"), t.addSecs(-1800), false, false),
            block(QStringLiteral("Middle"), t.addSecs(-3600)),
            block(QStringLiteral("Late"), t, true),
        };
        logbook::LogbookModel model;
        model.setFilterMode(FilterMode(mode));
        model.setTasks(store);
        // The spies are attached after the first setTasks, so the initial load is not counted and
        // the numbers below belong to the edit alone.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        switch (Edit(edit)) {
        case Edit::none:
            break;
        case Edit::renameShown:
            store[2].title = QStringLiteral("Renamed");
            break;
        case Edit::renameTwo:
            store[2].title = QStringLiteral("Renamed");
            store[0].title = QStringLiteral("Renamed too");
            break;
        case Edit::notesOfShown:
            store[0].notes = QStringLiteral("more");
            break;
        case Edit::renameOpen:
            store[1].title = QStringLiteral("Still open");
            break;
        case Edit::complete:
            store[1].isCompleted = true;
            break;
        case Edit::reorder:
            store[3].endTime = t.addSecs(-9000);
            break;
        case Edit::renameHiddenByMode:
            store[3].title = QStringLiteral("Later");
            break;
        case Edit::remove:
            store.removeAt(2);
            break;
        }
        // The model receives the full list again with no hint of what was edited. It has to find
        // the difference by comparing with what it had.
        model.setTasks(store);
        QCOMPARE(resets.size(), reset ? 1 : 0);
        // Flattens each signal's inclusive range, from top left to bottom right, into single rows.
        // One signal for rows 1 to 2 and two signals for rows 1 and 2 both give {1, 2}, so the
        // model is free to merge neighbours.
        QList<int> changed;
        for (const QList<QVariant>& signal : changes)
            for (int row = signal.at(0).toModelIndex().row(); row <= signal.at(1).toModelIndex().row(); ++row)
                changed << row;
        QCOMPARE(changed, changedRows);
        QCOMPARE(titles(model), after);
    }

    // The lists source keeps its own rows and search; the mode does not apply.
    void modelLists()
    {
        logbook::LogbookModel model;
        model.setTasks(searchStore());
        model.setTodos({
            todo(QStringLiteral("Call Ana"), QStringLiteral("Errands"), QStringLiteral("Home")),
            todo(QStringLiteral("Send invoice"), QStringLiteral("Billing"), std::nullopt),
        });
        // Mode and search are set while tasks are shown. No task contains "home", so the list is
        // empty, but after the switch the same search finds Call Ana through its group name, and
        // the timer mode does not hide it.
        model.setFilterMode(FilterMode::timer);
        model.setSearchText(QStringLiteral("home"));
        QCOMPARE(titles(model), QStringList());
        model.setSource(logbook::Source::lists);
        QCOMPARE(titles(model), QStringList({ "Call Ana" }));
        QCOMPARE(model.rowOf(model.todo(0).item.id), 0);
        // A task change under the lists source leaves its rows alone.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setTasks({});
        QCOMPARE(resets.size(), 0);
        // Going back to tasks with the search cleared shows that the silent setTasks({}) above did
        // take effect. When the store is filled again, the timer mode set at the start still
        // applies, leaving Focus and Team meeting.
        model.setSource(logbook::Source::tasks);
        model.setSearchText(QString());
        QCOMPARE(titles(model), QStringList());
        model.setTasks(searchStore());
        QCOMPARE(titles(model), QStringList({ "Focus", "Team meeting" }));
    }

    void todoSearch()
    {
        const QList<TodoManager::CompletedTodo> done {
            todo(QStringLiteral("Call Ana"), QStringLiteral("Errands"), QStringLiteral("Home")),
            todo(QStringLiteral("Send invoice"), QStringLiteral("Billing"), std::nullopt),
            todo(QStringLiteral("Buy milk"), QStringLiteral("Errands"), QStringLiteral("Home")),
        };
        // Each search below aims at a different field: " home" finds the group, "BILL" the list
        // name and "invoice" the title. Results keep the order of the input.
        const auto found = [&](const QString& text) {
            QStringList out;
            for (const auto& entry : logbook::filteredTodos(done, text))
                out << entry.item.title;
            return out;
        };
        QCOMPARE(found(QString()), QStringList({ "Call Ana", "Send invoice", "Buy milk" }));
        QCOMPARE(found(QStringLiteral(" home")), QStringList({ "Call Ana", "Buy milk" }));
        QCOMPARE(found(QStringLiteral("BILL")), QStringList({ "Send invoice" }));
        QCOMPARE(found(QStringLiteral("invoice")), QStringList({ "Send invoice" }));
        // The group comes before the list name, joined by a middle dot. Without a group, the list
        // name stands alone with no separator.
        QCOMPARE(logbook::placeText(done.at(0)), QStringLiteral("Home · Errands"));
        QCOMPARE(logbook::placeText(done.at(1)), QStringLiteral("Billing"));
    }

    void relativeTime_data()
    {
        QTest::addColumn<QDateTime>("finished");
        QTest::addColumn<QString>("expected");
        // "Today" and "Yesterday" go by calendar date, while the counts of days and weeks go by
        // full days elapsed, rounded down. The 07:00 times lie one hour beyond a full number of
        // days before 08:00, which leaves room for a one-hour clock change.
        const QDate today = seenAt.date();
        QTest::newRow("today, earlier") << QDateTime(today, QTime(0, 5)) << "Today";
        QTest::newRow("today, later than now") << QDateTime(today, QTime(23, 0)) << "Today";
        // Just 8 hours and 1 minute before the fixed time, yet on the previous date, so it is not
        // "Today".
        QTest::newRow("yesterday late") << QDateTime(today.addDays(-1), QTime(23, 59)) << "Yesterday";
        // From 23:00 on the 18th to 08:00 on the 20th is 33 hours. That is one full day, although
        // the dates are two apart, and the date is not yesterday's, so the text is "1d ago".
        QTest::newRow("33 hours are one day") << QDateTime(today.addDays(-2), QTime(23, 0)) << "1d ago";
        QTest::newRow("six days") << QDateTime(today.addDays(-6), QTime(7, 0)) << "6d ago";
        QTest::newRow("seven days") << QDateTime(today.addDays(-7), QTime(7, 0)) << "1w ago";
        QTest::newRow("thirteen days") << QDateTime(today.addDays(-13), QTime(7, 0)) << "1w ago";
        QTest::newRow("fourteen days") << QDateTime(today.addDays(-14), QTime(7, 0)) << "2w ago";
        // 29 / 7 rounds down to 4 weeks. This is the last day count shown in weeks; from 30 on the
        // date takes over.
        QTest::newRow("29 days") << QDateTime(today.addDays(-29), QTime(7, 0)) << "4w ago";
        QTest::newRow("30 days shows the date") << QDateTime(today.addDays(-30), QTime(7, 0)) << "Feb 18";
        QTest::newRow("after today shows the date") << QDateTime(today.addDays(3), QTime(9, 0)) << "Mar 23";
        // Only 17 hours ahead, but already on another date. Times on a later date get the plain
        // date, while a later time on the same date still reads "Today".
        QTest::newRow("tomorrow shows the date") << QDateTime(today.addDays(1), QTime(1, 0)) << "Mar 21";
    }

    void relativeTime()
    {
        QFETCH(QDateTime, finished);
        QFETCH(QString, expected);
        QCOMPARE(logbook::relativeTime(finished, seenAt), expected);
    }

    void durationText_data()
    {
        // Minutes are rounded down, so 3599 seconds give 59m, and a zero minute part is left out,
        // so 3600 gives "1h". Anything below one minute, including zero and negative spans, is
        // raised to "1m".
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("59m59s") << 3599 << "59m";
        QTest::newRow("one hour") << 3600 << "1h";
        QTest::newRow("ninety minutes") << 5400 << "1h 30m";
        QTest::newRow("half a minute") << 30 << "1m";
        QTest::newRow("empty") << 0 << "1m";
        QTest::newRow("end before start") << -600 << "1m";
    }

    void durationText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        // The start that block() derived is replaced, and the end is then computed from the new
        // start. This allows spans of zero or less, which block() itself cannot produce.
        Task task = block(QStringLiteral("x"), QDateTime(seenAt.date(), QTime(9, 0)));
        task.startTime = QDateTime(seenAt.date(), QTime(9, 0));
        task.endTime = task.startTime->addSecs(seconds);
        QCOMPARE(logbook::durationText(task), std::optional<QString>(expected));
    }

    // A start alone is not enough for either text. The duration is absent as an empty optional,
    // while relativeTime for a task returns an empty string.
    void startWithoutEndHasNoSubLine()
    {
        Task task = block(QStringLiteral("x"), std::nullopt);
        task.startTime = seenAt;
        QCOMPARE(logbook::durationText(task), std::nullopt);
        QCOMPARE(logbook::relativeTime(task, seenAt), QString());
    }

    void detailsAndLinks()
    {
        Task task = block(QStringLiteral("x"), seenAt);
        task.trelloCardID = QStringLiteral("c1");
        // The channel is assigned an empty string, and the Slack link is still expected, with a
        // bare "#" as its text. The Notion database id adds no link of its own, and Slack comes
        // before Trello in the result.
        task.slackChannel = QString();
        task.slackMessageTS = QStringLiteral("123.4");
        task.notionDatabaseID = QStringLiteral("db");
        // Links alone make no details.
        QVERIFY(!logbook::hasDetails(task));
        const QList<logbook::LinkItem> expected {
            { "message", "Slack", QStringLiteral("#") },
            { "squareshape.split.2x2", "Trello", QStringLiteral("c1") },
        };
        QCOMPARE(logbook::links(task), expected);
        // Assigning an empty string is enough to turn hasDetails true, so it looks at whether
        // notes are present and not at what they contain.
        task.notes = QString();
        QVERIFY(logbook::hasDetails(task));
    }

    void folding_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("folds");
        QTest::addColumn<QString>("preview");
        // Sits exactly on both limits: 296 letters plus 4 line feeds make 300 characters, and 4
        // line feeds separate 5 lines. Text at the limits is not folded and comes back unchanged.
        const QString fiveLines300 = QString(296, u'a') + QStringLiteral("\n\n\n\n");
        QTest::newRow("300 characters in 5 lines") << fiveLines300 << false << fiveLines300;
        QTest::newRow("301 characters") << QString(301, u'b') << true << QString(300, u'b') + u'…';
        // Cut by lines, the preview ends after the fifth line, and the line feed that followed it
        // is dropped before the ellipsis.
        QTest::newRow("six short lines") << QStringLiteral("1\n2\n3\n4\n5\n6") << true
                                         << QStringLiteral("1\n2\n3\n4\n5…");
        QTest::newRow("trailing line feed is a sixth line")
            << QStringLiteral("1\n2\n3\n4\n5\n") << true << QStringLiteral("1\n2\n3\n4\n5…");
        QString tenLines;
        for (int i = 0; i < 10; ++i)
            tenLines += QString(39, QChar(u'a' + i)) + u'\n';
        // Removes the last line feed so that the ten z characters lengthen the tenth line instead
        // of starting an eleventh.
        tenLines.chop(1);
        tenLines += QString(10, u'z');
        // Breaks both limits, and the character limit decides. With 40 characters per line, the
        // first 300 cover seven full lines and 20 characters of the eighth, so a preview can hold
        // more than five lines. The ellipsis comes on top of the 300.
        QTest::newRow("400 characters in 10 lines") << tenLines << true << tenLines.left(300) + u'…';
        // A flag is one character of two code points pairs; a cut never splits it.
        const QString flags = QString(299, u'x') + QStringLiteral("🇩🇪🇫🇷");
        QTest::newRow("grapheme clusters") << flags << true << QString(299, u'x') + QStringLiteral("🇩🇪…");
        QTest::newRow("short text") << QStringLiteral("ok") << false << QStringLiteral("ok");
    }

    // truncatedContent is also called for text that does not fold, where it must return the
    // content as it is, without an ellipsis.
    void folding()
    {
        QFETCH(QString, content);
        QFETCH(bool, folds);
        QFETCH(QString, preview);
        QCOMPARE(logbook::needsTruncation(content), folds);
        QCOMPARE(logbook::truncatedContent(content), preview);
    }

    void texts()
    {
        QCOMPARE(logbook::countText(logbook::Source::tasks, 0), QStringLiteral("0 completed tasks"));
        QCOMPARE(logbook::countText(logbook::Source::lists, 2), QStringLiteral("2 completed items"));
        QCOMPARE(logbook::emptyText(logbook::Source::tasks, QString()), QStringLiteral("No completed tasks yet"));
        // The search is quoted untrimmed, and two spaces count as a search here, although the task
        // filter treats a query of spaces as no filter at all.
        QCOMPARE(
            logbook::emptyText(logbook::Source::lists, QStringLiteral("  ")), QStringLiteral("No matches for \"  \""));
    }
};

// Starts a QCoreApplication without a GUI, so the model must work with no window system. The moc
// output is included afterwards because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLogbook)
#include "tst_logbook.moc"
