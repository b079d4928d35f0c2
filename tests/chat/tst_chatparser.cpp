// How a chat message becomes a task request or a question's answer, and where
// the requested task lands on the day.

#include "chat/ChatCommandParser.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Tuesday, 10:15.
const QDate tuesday(2026, 12, 15);
// The 42 seconds are deliberate: they tell an untouched request time from one rebuilt out of hours
// and minutes, and they force rounding in the placement test.
const QDateTime now(tuesday, QTime(10, 15, 42));

// Day offsets count from the Tuesday, so at(3, 16, 30) is Friday 16:30 and at(1, 0, 0) is the
// midnight that ends Tuesday. Seconds are zero.
QDateTime at(int dayOffset, int hour, int minute) { return QDateTime(tuesday.addDays(dayOffset), QTime(hour, minute)); }

// Builds a task that is not completed unless the caller says so. Emoji and notes may be left
// empty, which the reply texts treat as separate cases.
Task timed(const QString& emoji, const QString& title, const QDateTime& start, const QDateTime& end,
    const std::optional<QString>& notes = std::nullopt)
{
    Task task;
    task.id = QUuid::createUuid();
    task.emoji = emoji;
    task.title = title;
    task.startTime = start;
    task.endTime = end;
    task.notes = notes;
    return task;
}

} // namespace

// Covers three steps of the parser: text to request or answer, request to a slot on the day, and
// the notice when the day had to change. The present moment is passed in as an argument, so
// expected values can be fixed dates. Qt runs the function ending in _data first and then the test
// once per row.
class TestChatParser : public QObject {
    Q_OBJECT
private slots:
    void parsesCreateCommands_data();
    void parsesCreateCommands();
    void answersQuestions_data();
    void answersQuestions();
    void placesTheTask_data();
    void placesTheTask();
    void tellsTheRequesterAboutAMovedDay();
    void repliesKeepTheirClockFormOnA24HourClock_data();
    void repliesKeepTheirClockFormOnA24HourClock();
};

void TestChatParser::parsesCreateCommands_data()
{
    QTest::addColumn<bool>("discord");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title"); // empty: no command
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<qint64>("minutes");

    // Rows that expect this value name no time, and the request then keeps the exact moment,
    // 10:15:42, seconds included.
    const QDateTime asked = now;
    // Where no length is given, the expected 15 is the default that the test passes to the parser.
    QTest::newRow("no time: now") << false << "create task Set up linux servers"
                                  << "Set up linux servers" << asked << qint64(15);
    QTest::newRow("at 9am for 30m") << false << "add task Team standup at 9am for 30m"
                                    << "Team standup" << at(0, 9, 0) << qint64(30);
    QTest::newRow("tomorrow at 2pm for 1h") << false << "new task Deploy release tomorrow at 2pm for 1h"
                                            << "Deploy release" << at(1, 14, 0) << qint64(60);
    // Day and time are accepted in either order: this and the row above both give Wednesday 14:00.
    QTest::newRow("at 2pm tomorrow") << false << "add task Deploy at 2pm tomorrow"
                                     << "Deploy" << at(1, 14, 0) << qint64(15);
    // A day without a time takes over hour and minute but not the seconds: 10:15:42 becomes
    // 10:15:00 on the next day.
    QTest::newRow("tomorrow alone keeps the clock") << false << "Add Task Write report tomorrow"
                                                    << "Write report" << at(1, 10, 15) << qint64(15);
    // The counterpart to the row above: 0:00 must not be mistaken for "no time given", which would
    // yield 10:15.
    QTest::newRow("written midnight stays midnight") << false << "add task Backup tomorrow at 0:00"
                                                     << "Backup" << at(1, 0, 0) << qint64(15);
    // Friday is three days after the fixed Tuesday.
    QTest::newRow("weekday") << false << "add task Retro on friday at 16:30"
                             << "Retro" << at(3, 16, 30) << qint64(15);
    // Naming today's weekday with "next" means a full week ahead, not today.
    QTest::newRow("next weekday of today") << false << "add task Review next tuesday"
                                           << "Review" << at(7, 10, 15) << qint64(15);
    // 8:00 is earlier than the 10:15 of the request, but it is not pushed to tomorrow.
    QTest::newRow("time already past today stays") << false << "add task Catch up at 8:00"
                                                   << "Catch up" << at(0, 8, 0) << qint64(15);
    QTest::newRow("12am is midnight") << false << "add task Night job 12am"
                                      << "Night job" << at(0, 0, 0) << qint64(15);
    // With a point instead of a colon, 1.20 is not read as twenty past one and remains in the
    // title.
    QTest::newRow("version number is no time") << false << "add task Ship 1.20 build"
                                               << "Ship 1.20 build" << asked << qint64(15);
    // 1.5 times 60 gives 90 minutes.
    QTest::newRow("1.5 hours") << false << "create task Review PR for 1.5 hours"
                               << "Review PR" << asked << qint64(90);
    QTest::newRow("slack mention, 0.25h") << false << "<@U07ABC123> new task Call supplier for 0.25h"
                                          << "Call supplier" << asked << qint64(15);
    QTest::newRow("labelled slack mention") << false << "<@U07ABC123|sam> add task Call for 2hr"
                                            << "Call" << asked << qint64(120);
    // An unknown unit invalidates the whole clause: the words stay in the title and the length
    // falls back to 15.
    QTest::newRow("discord mention, mins is no unit") << true << "<@!803> add task Stretch for 45 mins"
                                                      << "Stretch for 45 mins" << asked << qint64(15);
    // Cutting 0.2 minutes would give 0, so the result is held at a minimum of 1.
    QTest::newRow("0.2 m rounds up to 1") << false << "new task Quick sync for 0.2 m"
                                          << "Quick sync" << asked << qint64(1);
    // 1.99 times 60 is 119.4, and the fraction is dropped.
    QTest::newRow("fractions are cut") << false << "add task Plan roadmap for 1.99 h"
                                       << "Plan roadmap" << asked << qint64(119);
    QTest::newRow("upper case") << false << "ADD TASK Lunch FOR 1 HOUR"
                                << "Lunch" << asked << qint64(60);
    // The clause is taken out of the middle of the text, and the words on both sides are joined
    // with a single space.
    QTest::newRow("first length clause anywhere") << false << "add task Prepare slides for 2 hours meeting"
                                                  << "Prepare slides meeting" << asked << qint64(120);
    QTest::newRow("number without unit stays") << false << "add task Buy tickets for 2 people"
                                               << "Buy tickets for 2 people" << asked << qint64(15);
    // A number has to begin with a digit, so ".5h" is no length and stays in the title.
    QTest::newRow("no digit before the point") << false << "add task Nap for .5h"
                                               << "Nap for .5h" << asked << qint64(15);
    // The colon keeps "create task" from matching as a prefix. The shorter "create" matches
    // instead and leaves "task:" in the title.
    QTest::newRow("colon: only the bare verb") << false << "create task: Buy milk"
                                               << "task: Buy milk" << asked << qint64(15);
    // With nothing after it, the longer prefix does not apply either, so "task" becomes the title
    // and this is still a command.
    QTest::newRow("bare create task") << false << "create task"
                                      << "task" << asked << qint64(15);
    QTest::newRow("line break after prefix") << false << "create task\nBuy milk"
                                             << "Buy milk" << asked << qint64(15);
    // The two-word prefix allows exactly one space between its words. With two, the bare verb
    // matches and the rest is trimmed.
    QTest::newRow("two spaces") << false << "create  task X"
                                << "task X" << asked << qint64(15);
    // A preposition left at the end of the title is removed, even where no time followed it.
    QTest::newRow("trailing preposition") << false << "create task Check in"
                                          << "Check" << asked << qint64(15);
    // One pass only: "on" goes and the "at" before it stays.
    QTest::newRow("only one preposition") << false << "create task Meet at on"
                                          << "Meet at" << asked << qint64(15);
    // The preposition has to be a word of its own; the "in" at the end of "Login" is not touched.
    QTest::newRow("word ending in the letters") << false << "create task Fix Login"
                                                << "Fix Login" << asked << qint64(15);
    // Removing a mention inside the text leaves the spaces on both sides of it, hence the double
    // space in the title.
    QTest::newRow("mention inside keeps spaces") << false << "create task Ask <@U07ABC123> about it"
                                                 << "Ask  about it" << asked << qint64(15);
    QTest::newRow("lower-case id is no mention") << false << "create task Ask <@u07abc123>"
                                                 << "Ask <@u07abc123>" << asked << qint64(15);
    // The user mention at the front is removed, while the role mention, marked by "&", is kept as
    // text.
    QTest::newRow("discord role stays") << true << "<@803> add Ping <@&123>"
                                        << "Ping <@&123>" << asked << qint64(15);
    // 100 times 60 gives 6000 minutes; lengths beyond a day are not capped.
    QTest::newRow("no upper limit") << false << "add task Marathon for 100 h"
                                    << "Marathon" << asked << qint64(6000);
    // A count too large to use does not reject the command. The clause is still cut from the title
    // and the default length applies.
    QTest::newRow("absurd count keeps the default") << false << "add task Forever for 99999999999999999999999 h"
                                                    << "Forever" << asked << qint64(15);
    // The digit is recognised well enough for the clause to be cut, but it is not turned into a
    // number, so the default is used.
    QTest::newRow("other-script digits: default, clause cut")
        << false << QString::fromUtf8("add task Tea for ٣ m") << "Tea" << asked << qint64(15);

    // From here on, no command is expected, which the empty title signals; the start and length
    // columns are mere fillers. Here the length clause uses up the whole text and no title
    // remains.
    QTest::newRow("nothing left") << false << "create task for 30m" << QString() << QDateTime() << qint64(0);
    QTest::newRow("not at the start") << false << "please create task Buy milk" << QString() << QDateTime()
                                      << qint64(0);
    // The asterisk comes before the verb, so the text does not begin with a command.
    QTest::newRow("bold marks") << false << "*create task* Buy milk" << QString() << QDateTime() << qint64(0);
    QTest::newRow("bare verb") << false << "create" << QString() << QDateTime() << qint64(0);
    QTest::newRow("command at the end") << false << "Buy milk, create task" << QString() << QDateTime() << qint64(0);
    // Like the length above, a time alone leaves no title, and a task without one is not created.
    QTest::newRow("only a time") << false << "add at 9am" << QString() << QDateTime() << qint64(0);
}

void TestChatParser::parsesCreateCommands()
{
    QFETCH(bool, discord);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QDateTime, start);
    QFETCH(qint64, minutes);

    const ChatCommandParser parser
        = discord ? ChatCommandParser(DiscordCommandParser()) : ChatCommandParser(SlackCommandParser());
    const auto parsed = parser.parseCreateCommand(message, 15, now);
    // An empty title is the rows' sign that the parser must return nothing. On failure the message
    // shows the title it found after all.
    if (title.isEmpty()) {
        QVERIFY2(!parsed, qPrintable(parsed ? parsed->title : QString()));
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(parsed->title, title);
    QCOMPARE(parsed->startTime, start);
    QCOMPARE(parsed->durationMinutes, minutes);
}

void TestChatParser::answersQuestions_data()
{
    QTest::addColumn<bool>("discord");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reply"); // empty: no question

    const QDateTime t = now;
    // The notes follow on a second line. Bold is one asterisk for Slack and two for Discord, as
    // the next row shows.
    QTest::newRow("current") << false << t << "current"
                             << QString::fromUtf8("🟢 *🎯 Write report* — ends at 11:00 AM\n📝 Outline first");
    QTest::newRow("current, discord") << true << t << "<@803> current task"
                                      << QString::fromUtf8(
                                             "🟢 **🎯 Write report** — ends at 11:00 AM\n📝 Outline first");
    QTest::newRow("what's next") << false << t << "<@U07ABC123> What's next"
                                 << QString::fromUtf8("⏭ *📞 Call supplier* — starts at 11:30 AM");
    QTest::newRow("spaced next task") << false << t << "  Next Task  "
                                      << QString::fromUtf8("⏭ *📞 Call supplier* — starts at 11:30 AM");
    QTest::newRow("shouting") << false << t << "WHAT AM I WORKING ON"
                              << QString::fromUtf8("🟢 *🎯 Write report* — ends at 11:00 AM\n📝 Outline first");
    QTest::newRow("notes of the current")
        << false << t << "notes" << QString::fromUtf8("📝 Notes for *🎯 Write report*:\nOutline first");
    // The search ignores case and finds "Call supplier"; a task found without notes gets a
    // different answer from no task found.
    QTest::newRow("notes for, none") << false << t << "notes for call"
                                     << QString::fromUtf8("No notes for *📞 Call supplier*.");
    // The space between emoji and title is written even when there is no emoji, so the bold text
    // begins with a space.
    QTest::newRow("empty emoji keeps the space")
        << false << t << "Notes for DEPLOY" << QString::fromUtf8("No notes for * Deploy release*.");
    // The word "for" may be left out, and part of a word is enough: "rep" is found in "report".
    QTest::newRow("substring") << false << t << "notes rep"
                               << QString::fromUtf8("📝 Notes for *🎯 Write report*:\nOutline first");
    QTest::newRow("not found") << false << t << "notes for taxes"
                               << "No task found matching \"taxes\".";
    // With nothing behind it, "for" is itself the search text, and none of the three titles
    // contains it.
    QTest::newRow("notes for alone") << false << t << "notes for"
                                     << "No task found matching \"for\".";
    // 11:05 lies in the gap between the task that ends at 11:00 and the one that starts at 11:30.
    QTest::newRow("no current") << false << at(0, 11, 5) << "current"
                                << "No active task right now.";
    QTest::newRow("no current for notes") << false << at(0, 11, 5) << "notes"
                                          << "No active task.";
    // The end of a task is exclusive: at 11:00 sharp, a task from 10:00 to 11:00 is over.
    QTest::newRow("ends now is not current") << false << at(0, 11, 0) << "current"
                                             << "No active task right now.";
    // Completed tasks are not skipped when looking for the next one. It starts on the following
    // day, but the reply gives the time alone.
    QTest::newRow("completed task is next")
        << false << at(0, 12, 0) << "next" << QString::fromUtf8("⏭ * Deploy release* — starts at 2:00 PM");
    QTest::newRow("nothing upcoming") << false << at(1, 16, 0) << "next"
                                      << "No upcoming tasks scheduled.";
    // Questions must match in full. Extra punctuation or a further word, as in "next week", means
    // that the bot stays silent.
    QTest::newRow("question mark") << false << t << "current?" << QString();
    QTest::newRow("next week") << false << t << "next week" << QString();
    QTest::newRow("typographic apostrophe") << false << t << QString::fromUtf8("what’s next") << QString();
    // The search text has to be set off by a space; a tab does not separate it from "notes".
    QTest::newRow("tab before search") << false << t << "notes\tDeploy" << QString();
    // A trailing line break is not trimmed and so prevents the match, while the trailing tab in
    // the next row is removed.
    QTest::newRow("line break at the end") << false << t << "current\n" << QString();
    QTest::newRow("trailing tab trimmed")
        << false << t << "current\t"
        << QString::fromUtf8("🟢 *🎯 Write report* — ends at 11:00 AM\n📝 Outline first");
    QTest::newRow("note: is no question") << false << t << "notes:" << QString();
}

void TestChatParser::answersQuestions()
{
    QFETCH(bool, discord);
    QFETCH(QDateTime, when);
    QFETCH(QString, message);
    QFETCH(QString, reply);

    // Lies on the next day, is already completed and has no emoji, so that one task serves several
    // of the rows.
    Task deploy = timed(QString(), QStringLiteral("Deploy release"), at(1, 14, 0), at(1, 15, 0));
    deploy.isCompleted = true;
    const QList<Task> tasks {
        timed(QStringLiteral("🎯"), QStringLiteral("Write report"), at(0, 10, 0), at(0, 11, 0),
            QStringLiteral("Outline first")),
        timed(QStringLiteral("📞"), QStringLiteral("Call supplier"), at(0, 11, 30), at(0, 11, 45)),
        deploy,
    };
    const ChatCommandParser parser
        = discord ? ChatCommandParser(DiscordCommandParser()) : ChatCommandParser(SlackCommandParser());
    // The locale is given explicitly, so the expected AM and PM do not depend on the machine's
    // settings.
    const auto answer = parser.answerQuery(message, tasks, when, QLocale(QLocale::English, QLocale::UnitedStates));
    if (reply.isEmpty()) {
        QVERIFY2(!answer, qPrintable(answer.value_or(QString())));
        return;
    }
    QVERIFY(answer);
    QCOMPARE(*answer, reply);
}

void TestChatParser::placesTheTask_data()
{
    QTest::addColumn<QList<Task>>("tasks");
    QTest::addColumn<QDateTime>("requested");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<bool>("moved");

    // Together with the block after it, this fills the day without a gap: midnight to noon and
    // noon to midnight.
    const Task morning = timed({}, QStringLiteral("busy"), at(0, 0, 0), at(0, 12, 0));
    const Task rest = timed({}, QStringLiteral("busy"), at(0, 12, 0), at(1, 0, 0));
    // Leaves today free before 10:15, which shows that a slot earlier than the request is not
    // used.
    const Task restFromTen = timed({}, QStringLiteral("busy"), at(0, 10, 15), at(1, 0, 0));
    QList<Task> eightDays;
    // Each block runs from midnight to midnight, for offsets 0 to 7, so eight days in a row have
    // no opening.
    for (int d = 0; d < 8; ++d)
        eightDays << timed({}, QStringLiteral("busy"), at(d, 0, 0), at(d + 1, 0, 0));

    // The moment 10:15:42 is past the quarter at 10:15:00, so it is rounded up to 10:30.
    QTest::newRow("no time: next quarter hour") << QList<Task> {} << now << qint64(30) << at(0, 10, 30) << false;
    QTest::newRow("free request stays") << QList<Task> {} << at(0, 14, 0) << qint64(60) << at(0, 14, 0) << false;
    // An explicit time is used as it stands when it is free, even if it is earlier than the fixed
    // "now".
    QTest::newRow("past request used when free") << QList<Task> {} << at(0, 8, 0) << qint64(15) << at(0, 8, 0) << false;
    // The rounded 10:30 falls into the block, so the task starts where that block ends, at 12:00
    // on the same day.
    QTest::newRow("after a busy morning") << QList<Task> { morning } << now << qint64(15) << at(0, 12, 0) << false;
    // On the following day the search begins at midnight and not at the requested hour, so the
    // result is 0:00 and the day counts as moved.
    QTest::newRow("full after request: tomorrow, earliest slot")
        << QList<Task> { restFromTen } << now << qint64(15) << at(1, 0, 0) << true;
    QTest::newRow("full day: tomorrow") << QList<Task> { morning, rest } << now << qint64(15) << at(1, 0, 0) << true;
    // When no day offers room, the request comes back unchanged, with its 42 seconds and without
    // rounding, and is not reported as moved. The task then overlaps the others.
    QTest::newRow("eight full days: as asked") << eightDays << now << qint64(15) << now << false;
}

void TestChatParser::placesTheTask()
{
    QFETCH(QList<Task>, tasks);
    QFETCH(QDateTime, requested);
    QFETCH(qint64, minutes);
    QFETCH(QDateTime, start);
    QFETCH(bool, moved);

    // The order of the arguments is easy to mistake: the length comes before the requested start.
    // The result carries both the start and whether the day changed.
    const auto placement = ChatCommandParser::placeTask(tasks, {}, minutes, requested);
    QCOMPARE(placement.start, start);
    QCOMPARE(placement.movedDay, moved);
}

void TestChatParser::tellsTheRequesterAboutAMovedDay()
{
    // noSlotReplyText takes no locale argument, so the application default is set for the expected
    // English text and put back at the end.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const SlackCommandParser slack;
    const DiscordCommandParser discord;
    // One day ahead is called "tomorrow". The second case, three days ahead, uses the name of the
    // weekday.
    QCOMPARE(slack.noSlotReplyText(QStringLiteral("Deploy"), at(1, 9, 30), QStringLiteral("U1"), now),
        QString::fromUtf8("<@U1> no open slot today for *Deploy* — scheduled for *tomorrow at 9:30 AM* instead 📅"));
    QCOMPARE(discord.noSlotReplyText(QStringLiteral("Deploy"), at(3, 14, 0), QStringLiteral("42"), now),
        QString::fromUtf8("<@42> no open slot today for **Deploy** — scheduled for **Friday at 2:00 PM** instead 📅"));
    QLocale::setDefault(saved);
}

void TestChatParser::repliesKeepTheirClockFormOnA24HourClock_data()
{
    QTest::addColumn<bool>("discord");
    QTest::addColumn<QString>("message"); // empty: the moved-day notice
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("reply");

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // The tasks in this test end or start after noon, because only there do the two clock forms
    // differ: 15:30 must appear as 3:30 PM.
    QTest::newRow("current, slack") << false << "current" << us
                                    << QString::fromUtf8("🟢 *🎯 Write report* — ends at 3:30 PM");
    // A German locale would normally write 15:30, yet the reply keeps the 12-hour form with AM and
    // PM.
    QTest::newRow("current, German user")
        << false << "current" << german << QString::fromUtf8("🟢 *🎯 Write report* — ends at 3:30 PM");
    // The second task starts at 16:05 and is the next one at 10:15, so the reply must show 4:05
    // PM.
    QTest::newRow("next, discord") << true << "next" << us
                                   << QString::fromUtf8("⏭ **📞 Call supplier** — starts at 4:05 PM");
    // The 12-hour form is kept here too, but the marker for the afternoon comes from the locale
    // and stands after the time.
    QTest::newRow("next, Japanese user: the language's marker")
        << false << "next" << QLocale(QLocale::Japanese, QLocale::Japan)
        << QString::fromUtf8("⏭ *📞 Call supplier* — starts at 4:05 午後");
    QTest::newRow("moved day, slack, German user")
        << false << QString() << german
        << QString::fromUtf8("<@U1> no open slot today for *Deploy* — scheduled for *tomorrow at 9:30 AM* instead 📅");
    QTest::newRow("moved day, discord")
        << true << QString() << us
        << QString::fromUtf8(
               "<@42> no open slot today for **Deploy** — scheduled for **tomorrow at 9:30 AM** instead 📅");
}

// What is posted to a channel is read by others: the user's 24-hour setting
// does not change it.
void TestChatParser::repliesKeepTheirClockFormOnA24HourClock()
{
    QFETCH(bool, discord);
    QFETCH(QString, message);
    QFETCH(QLocale, locale);
    QFETCH(QString, reply);

    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    settings::use24HourClock.write(defaults, true);
    // Makes this the application-wide settings object, so code that looks up the 24-hour setting
    // by itself finds it switched on.
    Defaults::setStandard(&defaults);
    const QLocale saved;
    // Needed for the moved-day notice, which is not handed a locale; answerQuery() receives the
    // same one as an argument.
    QLocale::setDefault(locale);

    const QList<Task> tasks {
        timed(QStringLiteral("🎯"), QStringLiteral("Write report"), at(0, 10, 0), at(0, 15, 30)),
        timed(QStringLiteral("📞"), QStringLiteral("Call supplier"), at(0, 16, 5), at(0, 16, 45)),
    };
    const ChatCommandParser parser
        = discord ? ChatCommandParser(DiscordCommandParser()) : ChatCommandParser(SlackCommandParser());
    // An unanswered question becomes an empty text, which fails the comparison below instead of
    // reading an empty optional.
    const QString posted = message.isEmpty() ? parser.noSlotReplyText(QStringLiteral("Deploy"), at(1, 9, 30),
                               discord ? QStringLiteral("42") : QStringLiteral("U1"), now)
                                             : parser.answerQuery(message, tasks, now, locale).value_or(QString());

    // Both globals are restored before the comparison, because a failing QCOMPARE returns at once.
    // The standard settings must also be cleared before the local object they point to is
    // destroyed.
    QLocale::setDefault(saved);
    Defaults::setStandard(nullptr);
    QCOMPARE(posted, reply);
}

QTEST_GUILESS_MAIN(TestChatParser)
#include "tst_chatparser.moc"
