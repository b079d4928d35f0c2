// The quick-edit popover's operations on its task: each control's store
// calls in their order against recording neighbours, and what closing the
// popover writes. Run in New York.

#include "grid/GridEditFixture.h"
#include "grid/geometry/QuickEdit.h"

#include <QTest>

namespace {

enum class Op { shiftBack, shiftOn, shiftHour, tomorrow, complete, colour, repeat, noRepeat, remove };

// At 9:00-10:00 today, linked to a Slack thread and a Notion page, with a
// rule of every two weeks on Monday and Wednesday; the clock stands at 10:00.
Task linked()
{
    Task t = linkedTask(QStringLiteral("Review"), at(9, 0), at(10, 0), true, false, true);
    t.colorIndex = 1;
    t.notes = QStringLiteral("agenda");
    return t;
}

} // namespace

Q_DECLARE_METATYPE(Op)

class QuickEditTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void operations_data();
    void operations();
    void shiftWithoutEndChangesNothing();
    void reopeningKeepsThePopoverOpen();
    void closingWithoutEditsWritesNothing();
    void closingWritesOnlyWhatTheUserChanged();
    void blankTitleIsNotStored();
    void taskGoneMeanwhile();
    void timeRangeText_data();
    void timeRangeText();
};

void QuickEditTest::operations_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");

    // Moves: the change lines offered to Slack, then Discord (each posts
    // only where the task is linked), the store, the page's time, the save
    // and the upload mark, in that order.
    const QStringList moved { "slack.update", "discord.update", "store", "notion.time", "save", "changed" };
    QTest::newRow("-15 min") << Op::shiftBack << moved << at(8, 45) << at(9, 45);
    QTest::newRow("+15 min") << Op::shiftOn << moved << at(9, 15) << at(10, 15);
    QTest::newRow("+1 hour") << Op::shiftHour << moved << at(10, 0) << at(11, 0);
    QTest::newRow("move to tomorrow") << Op::tomorrow << moved << at(9, 0, 1) << at(10, 0, 1);
    QTest::newRow("complete") << Op::complete
                              << QStringList { "store", "save", "changed", "slack.done", "discord.done", "notion.done" }
                              << at(9, 0) << at(10, 0);
    // No time change: nothing posted, nothing written back.
    QTest::newRow("colour") << Op::colour << QStringList { "store", "save", "changed" } << at(9, 0) << at(10, 0);
    QTest::newRow("repeat weekly") << Op::repeat << QStringList { "store", "save", "changed" } << at(9, 0) << at(10, 0);
    QTest::newRow("does not repeat") << Op::noRepeat << QStringList { "store", "save", "changed" } << at(9, 0)
                                     << at(10, 0);
    // The files first, then the task; nothing to chat or Notion.
    QTest::newRow("delete") << Op::remove << QStringList { "attachments.remove", "store", "save", "deleted" }
                            << QDateTime() << QDateTime();
}

void QuickEditTest::operations()
{
    QFETCH(Op, op);
    Task t = linked();
    RecurrenceRule rule;
    rule.interval = 2;
    rule.weekdays = { 1, 3 };
    t.recurrence = rule;
    EditFixture e({ t });
    QuickEditSession s(*e.f.store, t);
    // An edit not yet committed rides along with the explicit commits.
    s.setTitle(QStringLiteral("Review v2"));

    bool closes = false;
    switch (op) {
    case Op::shiftBack:
        s.shift(-15);
        break;
    case Op::shiftOn:
        s.shift(15);
        break;
    case Op::shiftHour:
        s.shift(60);
        break;
    case Op::tomorrow:
        s.moveToTomorrow();
        break;
    case Op::complete:
        closes = s.toggleCompleted();
        break;
    case Op::colour:
        s.selectColor(3);
        break;
    case Op::repeat:
        s.setRepeat(RecurrenceRule::Frequency::weekly);
        break;
    case Op::noRepeat:
        s.clearRepeat();
        break;
    case Op::remove:
        s.deleteTask();
        break;
    }

    QTEST(e.f.log, "log");
    if (op == Op::remove) {
        QVERIFY(!e.f.store->task(t.id));
        QCOMPARE(e.f.attachments.removed, QList<QUuid> { t.id });
        QCOMPARE(e.outbox.deleted, QList<QUuid> { t.id });
        // The close that follows finds nothing to write.
        e.f.log.clear();
        s.close();
        QVERIFY(e.f.log.isEmpty());
        return;
    }
    const Task& stored = e.f.task(t.id);
    QTEST(*stored.startTime, "start");
    QTEST(*stored.endTime, "end");
    QCOMPARE(stored.durationIndex, t.durationIndex);
    QCOMPARE(stored.notes, t.notes);
    QCOMPARE(closes, op == Op::complete);
    QCOMPARE(stored.isCompleted, op == Op::complete);
    const bool commits = op == Op::shiftBack || op == Op::shiftOn || op == Op::shiftHour || op == Op::colour;
    QCOMPARE(stored.title, commits ? QStringLiteral("Review v2") : QStringLiteral("Review"));
    QCOMPARE(stored.colorIndex, op == Op::colour ? 3 : 1);
    if (op == Op::tomorrow || op == Op::shiftOn)
        QCOMPARE(e.f.notion.timesSeen.last().first, std::optional(*stored.startTime));
    if (op == Op::repeat) {
        // The earlier rule is replaced whole.
        QCOMPARE(stored.recurrence->frequency, RecurrenceRule::Frequency::weekly);
        QCOMPARE(stored.recurrence->interval, 1);
        QVERIFY(stored.recurrence->weekdays.isEmpty());
        QVERIFY(!stored.recurrence->endDate);
    }
    if (op == Op::noRepeat)
        QVERIFY(!stored.recurrence);
}

void QuickEditTest::shiftWithoutEndChangesNothing()
{
    const Task t = makeTask(QStringLiteral("Open"), at(9, 0));
    EditFixture e({ t });
    QuickEditSession s(*e.f.store, t);
    s.shift(15);
    QVERIFY(e.f.log.isEmpty());
    QCOMPARE(e.f.task(t.id), t);
}

void QuickEditTest::reopeningKeepsThePopoverOpen()
{
    Task t = linked();
    t.isCompleted = true;
    EditFixture e({ t });
    QuickEditSession s(*e.f.store, t);
    s.setTitle(QStringLiteral("Edited"));

    QVERIFY(!s.toggleCompleted());

    // Reopened with every other field as stored, the edited title left out.
    Task expected = t;
    expected.isCompleted = false;
    QCOMPARE(e.f.task(t.id), expected);
    QCOMPARE(e.f.log, (QStringList { "store", "save", "changed" }));
}

void QuickEditTest::closingWithoutEditsWritesNothing()
{
    const Task t = linked();
    EditFixture e({ t });
    QuickEditSession s(*e.f.store, t);
    s.setTitle(t.title);
    s.close();
    QVERIFY(e.f.log.isEmpty());
    QVERIFY(!e.f.store->hasUnsavedChanges());
    QCOMPARE(e.f.task(t.id), t);
}

void QuickEditTest::closingWritesOnlyWhatTheUserChanged()
{
    const Task t = linked();
    EditFixture e({ t });
    QuickEditSession s(*e.f.store, t);
    s.setTitle(QStringLiteral("Review draft"));
    // Meanwhile another view changes the colour and the notes.
    e.f.store->commitEdit(t.id, [](Task& task) {
        task.colorIndex = 4;
        task.notes = QStringLiteral("from the editor");
    });
    e.f.log.clear();

    s.close();

    QCOMPARE(e.f.log, (QStringList { "store", "save", "changed" }));
    const Task& stored = e.f.task(t.id);
    QCOMPARE(stored.title, QStringLiteral("Review draft"));
    QCOMPARE(stored.colorIndex, 4);
    QCOMPARE(stored.notes, std::optional(QStringLiteral("from the editor")));

    // Edited notes are saved on close, announced nowhere; an empty text is
    // no notes.
    QuickEditSession again(*e.f.store, stored);
    again.setNotes(QString());
    e.f.log.clear();
    again.close();
    QCOMPARE(e.f.log, (QStringList { "store", "save", "changed" }));
    QVERIFY(!e.f.task(t.id).notes);
    QVERIFY(e.f.slack.notesPosts.isEmpty());
}

void QuickEditTest::blankTitleIsNotStored()
{
    const Task t = linked();
    EditFixture e({ t });
    QuickEditSession s(*e.f.store, t);
    s.setTitle(QStringLiteral("   "));
    s.commitEdits();
    s.close();
    QCOMPARE(e.f.task(t.id).title, QStringLiteral("Review"));
    QVERIFY(e.f.log.isEmpty());

    // Surrounding spaces of a real title are kept.
    s.setTitle(QStringLiteral(" Review 2 "));
    s.commitEdits();
    QCOMPARE(e.f.task(t.id).title, QStringLiteral(" Review 2 "));
}

void QuickEditTest::taskGoneMeanwhile()
{
    const Task t = linked();
    EditFixture e({ t });
    QuickEditSession s(*e.f.store, t);
    s.setTitle(QStringLiteral("Edited"));
    s.setNotes(QStringLiteral("more"));
    e.f.store->removeTasks({ t.id });
    e.f.log.clear();

    // The captured task stands in; nothing is written.
    QCOMPARE(s.liveTask(), t);
    s.shift(15);
    s.selectColor(2);
    s.setRepeat(RecurrenceRule::Frequency::daily);
    QVERIFY(!s.toggleCompleted());
    s.saveNotes();
    s.close();
    QVERIFY(e.f.log.isEmpty());
    QVERIFY(e.f.store->tasks().isEmpty());
}

void QuickEditTest::timeRangeText_data()
{
    QTest::addColumn<std::optional<QDateTime>>("start");
    QTest::addColumn<std::optional<QDateTime>>("end");
    QTest::addColumn<bool>("use24Hour");
    QTest::addColumn<QString>("text");
    QTest::newRow("12-hour") << std::optional(at(9, 0)) << std::optional(at(10, 30)) << false
                             << QStringLiteral("9:00 AM \u2013 10:30 AM");
    QTest::newRow("24-hour") << std::optional(at(9, 0)) << std::optional(at(10, 30)) << true
                             << QStringLiteral("09:00 \u2013 10:30");
    QTest::newRow("no end") << std::optional(at(14, 5)) << std::optional<QDateTime>() << false
                            << QStringLiteral("2:05 PM");
    QTest::newRow("no start") << std::optional<QDateTime>() << std::optional<QDateTime>() << true
                              << QStringLiteral("Unscheduled");
}

void QuickEditTest::timeRangeText()
{
    QFETCH(std::optional<QDateTime>, start);
    QFETCH(std::optional<QDateTime>, end);
    const Task t = makeTask(QStringLiteral("Any"), start, end);
    EditFixture e({ t });
    QuickEditSession s(*e.f.store, t);
    QFETCH(bool, use24Hour);
    QTEST(s.timeRangeText(use24Hour), "text");
}

QTEST_GUILESS_MAIN(QuickEditTest)
#include "tst_quickedit.moc"
