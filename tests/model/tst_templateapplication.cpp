// Applying a template by hand to a day: one plain task per dated block,
// conflicts skipped on request, blocks across midnight ending the next day.
// Runs in New York.

#include "TaskStoreFixture.h"
#include "model/Template.h"
#include "model/TemplateApplication.h"

#include <QTest>

namespace {

// "start|end|title|emoji|colour"; empty parts stay empty.
TemplateBlock block(const QString& line)
{
    // split() keeps empty parts, so "9:00 AM|10:00 AM|||0" gives five parts with title and emoji
    // empty. value() returns an empty string for a part that is not there.
    const QStringList p = line.split(QLatin1Char('|'));
    TemplateBlock b;
    b.startTime = p.value(0);
    b.endTime = p.value(1);
    b.title = p.value(2);
    b.emoji = p.value(3);
    b.colorIndex = p.value(4).toLongLong();
    return b;
}

// "start|end|completed" with times "HH:mm" on the applied day, "HH:mm+1" on
// the day after, "-" for none.
Task existing(const QString& line)
{
    const QStringList p = line.split(QLatin1Char('|'));
    const auto time = [](const QString& text) -> std::optional<QDateTime> {
        if (text == QLatin1String("-"))
            return std::nullopt;
        const QTime t = QTime::fromString(text.left(5), QStringLiteral("HH:mm"));
        // The last argument picks the day: 1 is the applied day and 2 the one after, so "01:00+1"
        // becomes 01:00 on day 2.
        return at(t.hour(), t.minute(), text.endsWith(QLatin1String("+1")) ? 2 : 1);
    };
    Task t = makeTask(QStringLiteral("existing"), time(p.value(0)), time(p.value(1)));
    t.isCompleted = p.value(2) == QLatin1String("done");
    return t;
}

// What a created task is checked by: "title emoji HH:mm-HH:mm(+1) bucket".
QString describe(const Task& t)
{
    // Dates are told relative to the applied day, so a task running into the next one reads
    // "23:00-01:00(+1)".
    const QDate day = at(0, 0, 1).date();
    const auto hhmm = [&](const QDateTime& d) {
        QString s = d.time().toString(QStringLiteral("HH:mm"));
        if (d.date() != day)
            s += QStringLiteral("(+%1)").arg(day.daysTo(d.date()));
        return s;
    };
    // Needs both times to be set. The first arg() fills its four places in one go and leaves %5
    // for the number.
    return QStringLiteral("%1 %2 %3-%4 %5")
        .arg(t.title, t.emoji, hhmm(*t.startTime), hhmm(*t.endTime))
        .arg(t.durationIndex);
}

} // namespace

class TestTemplateApplication : public QObject {
    Q_OBJECT

private slots:
    // The last number of a created line is the duration bucket: 15 minutes give 0, 30 give 1, 60
    // give 2, 90 give 3, and the two-hour and whole-day rows give 4.
    void applies_data()
    {
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QStringList>("tasksBefore");
        QTest::addColumn<bool>("skipConflicts");
        QTest::addColumn<QStringList>("created");

        QTest::newRow("no blocks") << QStringList() << QStringList() << false << QStringList();
        // Without a readable start there is no task, even though the end can be read.
        QTest::newRow("only unreadable starts")
            << QStringList { "|10:00 AM|a|⭐|1", "25:00|10:00 AM|b|⭐|1" } << QStringList() << false << QStringList();
        // The afternoon block stays first because creation does not sort by time.
        QTest::newRow("fields from the block, in stored order")
            << QStringList { "2:00 PM|3:30 PM|Write|✍️|3", "9:00 AM|9:15 AM|Mail|📧|1" } << QStringList() << false
            << QStringList { "Write ✍️ 14:00-15:30 3", "Mail 📧 09:00-09:15 0" };
        // The name is "Morning", which applies() gives to the template in each row.
        QTest::newRow("empty title takes the name, empty emoji a clipboard")
            << QStringList { "9:00 AM|10:00 AM|||0" } << QStringList() << false
            << QStringList { "Morning 📋 09:00-10:00 2" };
        QTest::newRow("unreadable end lasts half an hour")
            << QStringList { "9:00 AM|soon|a|⭐|0" } << QStringList() << false << QStringList { "a ⭐ 09:00-09:30 1" };
        // An end that is not after its start moves on by one day: 23:00 to 01:00 lasts two hours,
        // and the equal times below last 24.
        QTest::newRow("reversed times end on the next day")
            << QStringList { "11:00 PM|1:00 AM|late|🌙|0" } << QStringList() << false
            << QStringList { "late 🌙 23:00-01:00(+1) 4" };
        QTest::newRow("equal times last a whole day") << QStringList { "9:00 AM|9:00 AM|all day|⭐|0" } << QStringList()
                                                      << false << QStringList { "all day ⭐ 09:00-09:00(+1) 4" };
        QTest::newRow("without skipping, overlaps are created")
            << QStringList { "9:00 AM|10:00 AM|a|⭐|0", "9:30 AM|10:30 AM|b|⭐|0" } << QStringList { "09:00|10:00|open" }
            << false << QStringList { "a ⭐ 09:00-10:00 2", "b ⭐ 09:30-10:30 2" };
        // The open task from 09:45 blocks a and the completed one until 13:30 blocks b, so nothing
        // is created.
        QTest::newRow("skip: an overlapped task, completed ones too")
            << QStringList { "9:00 AM|10:00 AM|a|⭐|0", "1:00 PM|2:00 PM|b|⭐|0" }
            << QStringList { "09:45|11:00|open", "12:00|13:30|done" } << true << QStringList();
        // One task starts at 10:00 when the block ends and the other ends at 09:00 when it starts.
        // A shared boundary is no overlap.
        QTest::newRow("skip: touching is no conflict")
            << QStringList { "9:00 AM|10:00 AM|a|⭐|0" } << QStringList { "10:00|11:00|open", "08:00|09:00|open" }
            << true << QStringList { "a ⭐ 09:00-10:00 2" };
        QTest::newRow("skip: tasks without both times never conflict")
            << QStringList { "9:00 AM|10:00 AM|a|⭐|0" } << QStringList { "09:00|-|open", "-|-|open" } << true
            << QStringList { "a ⭐ 09:00-10:00 2" };
        // b overlaps a, which was created just before, and is skipped. c overlaps only b, so it
        // goes in because b was not created.
        QTest::newRow("skip: earlier blocks of the same template count")
            << QStringList { "9:00 AM|10:00 AM|a|⭐|0", "9:30 AM|10:30 AM|b|⭐|0", "10:00 AM|11:00 AM|c|⭐|0" }
            << QStringList() << true << QStringList { "a ⭐ 09:00-10:00 2", "c ⭐ 10:00-11:00 2" };
        // The check has to use the end after it moved to 02:00 on the next day, and to look at
        // that day's tasks, or the one at 01:00 would be missed.
        QTest::newRow("skip: a block past midnight overlaps the next morning")
            << QStringList { "11:00 PM|2:00 AM|late|🌙|0", "9:00 PM|10:00 PM|early|⭐|0" }
            << QStringList { "01:00+1|01:30+1|open" } << true << QStringList { "early ⭐ 21:00-22:00 2" };
    }

    void applies()
    {
        QFETCH(QStringList, blocks);
        QFETCH(QStringList, tasksBefore);
        QFETCH(bool, skipConflicts);
        QFETCH(QStringList, created);

        QList<Task> before;
        for (const QString& line : tasksBefore)
            before.append(existing(line));
        StoreFixture f(before);
        Template t;
        t.name = QStringLiteral("Morning");
        for (const QString& line : blocks)
            t.blocks.append(block(line));

        // 15:00 only names the day: blocks at 9:00 are created although they lie before it.
        applyTemplate(*f.store, t, at(15, 0, 1), skipConflicts);

        QStringList made;
        // New tasks are expected behind the earlier ones, so skipping that many leaves those just
        // made.
        for (const Task& task : f.store->tasks().mid(before.size())) {
            made.append(describe(task));
            // The creation time is 10:00, not the 15:00 passed in as the day.
            QCOMPARE(task.createdAt, at(10, 0));
            QCOMPARE(task.timeIndex, 0);
            QVERIFY(!task.isTimerTask && !task.isCompleted);
            // A task applied by hand keeps no link to its template, unlike the tasks of a routine,
            // which carry sourceTemplateID.
            QVERIFY(!task.sourceTemplateID && !task.recurrence && !task.recurrenceSeedID && !task.notes);
            QVERIFY(task.checklist.isEmpty());
        }
        QCOMPARE(made, created);
    }

    // describe() leaves the colour out, so it is checked here.
    void colourAndTheStoreFollowUp()
    {
        StoreFixture f;
        Template t;
        t.blocks = { block("9:00 AM|10:00 AM|a|⭐|3"), block("11:00 AM|12:00 PM|b|⭐|4") };
        applyTemplate(*f.store, t, at(8, 0), false);
        QCOMPARE(f.store->tasks().size(), 2);
        QCOMPARE(f.store->tasks().at(0).colorIndex, 3);
        QCOMPARE(f.store->tasks().at(1).colorIndex, 4);
        // Both go to the cloud in one hand-off and are saved once.
        f.verifyOneSaveAndOneFlush({ f.store->tasks().at(0).id, f.store->tasks().at(1).id }, {});
    }

    // Applying by hand keeps no record of what was applied. With skipping off, a second call adds
    // the same blocks again under new ids.
    void applyingTwiceCreatesEverythingTwice()
    {
        StoreFixture f;
        Template t;
        t.blocks = { block("9:00 AM|10:00 AM|a|⭐|0") };
        applyTemplate(*f.store, t, at(8, 0), false);
        applyTemplate(*f.store, t, at(8, 0), false);
        QCOMPARE(f.store->tasks().size(), 2);
        QVERIFY(f.store->tasks().at(0).id != f.store->tasks().at(1).id);
    }
};

QTEST_GUILESS_MAIN(TestTemplateApplication)
#include "tst_templateapplication.moc"
