// The schedule export: day groups, the CSV text read back by python3's csv
// module, the PDF read back by pdfinfo and pdftotext, and writing through a
// chooser the test answers itself. Run in New York, US English.

#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "schedule/export/ScheduleExport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace ScheduleExport;

namespace {

// Runs the schedule export from tasks to files and checks what other programs read back from them.
// The helpers build tasks around one Tuesday; a test then either calls the grouping and text
// functions directly or goes through exportSchedule or save, where FixedChooser answers in place
// of a dialog. Exported files land in a temporary folder and are read by python3, pdfinfo or
// pdftotext through run. QtTest calls a slot ending in _data first, then its partner once for each
// row. The time of export is an argument, so results do not depend on the day the test runs.
QDateTime at(QDate date, int hh, int mm) { return QDateTime(date, QTime(hh, mm)); }

const QDate tuesday(2026, 12, 15);

// Every task is created on Tuesday at 07:00. A task without a start is grouped by that time, so it
// falls on Tuesday ahead of the 09:00 blocks. Moving it would change the expected orders below.
Task task(const QString& title, std::optional<QDateTime> start, std::optional<QDateTime> end = std::nullopt)
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.emoji = QStringLiteral("📋");
    t.createdAt = at(tuesday, 7, 0);
    t.startTime = std::move(start);
    t.endTime = std::move(end);
    return t;
}

// Answers the save dialog with a fixed path, or cancels; records what it was offered.
class FixedChooser : public ScheduleSaveChooser {
public:
    explicit FixedChooser(std::optional<QString> path)
        : m_path(std::move(path))
    {
    }
    // Records the offer before answering, so a test that cancels can still check which name and
    // type were proposed. The proposed name has no effect on the returned path.
    std::optional<QString> chooseSavePath(const QString& fileName, const QString& contentType) override
    {
        offered << fileName;
        types << contentType;
        return m_path;
    }
    QStringList offered;
    QStringList types;

private:
    std::optional<QString> m_path;
};

// Writes beyond `bytes` fail for this process while it lives (as a full
// disk would), whoever runs the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write call fail with an error instead, which is what the code under test has to handle.
        // It must be ignored before the limit drops.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit keeps its old value, so the destructor
        // can raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the limit goes back up while the signal is still ignored,
    // so there is no moment when a large write could end the process.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

// Blocks until the program ends, for at most 30 seconds, and returns its standard output as UTF-8.
// A program that cannot start gives an empty string, which the callers' checks on the text then
// reject.
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// QtTest finds its tests through the private slots, so a test declared elsewhere in the class
// would not run. A data slot must be named exactly like its partner plus _data.
class ScheduleExportTest : public QObject {
    Q_OBJECT
private slots:
    void groups_data();
    void groups();
    void csvFields_data();
    void csvFields();
    void csvLines();
    void csvReadBackByPython();
    void formulaCellsReadBackByPython_data();
    void formulaCellsReadBackByPython();
    void pdfReadBackByPoppler();
    void emptyRangeOnThePage();
    void pagePicture();
    void saveCancelled();
    void failedWriteKeepsTheExistingFile();
    void failedOpenIsReported();
    void rangesAndTitles_data();
    void rangesAndTitles();
    void proposedNamesAreTheExportDay();
};

// A day start of 240 is in minutes, so the day runs from Tuesday 04:00 to Wednesday 04:00. The
// block at Wednesday 03:00 then belongs to Tuesday, and giving Wednesday 03:00 as the day itself
// also selects Tuesday.
void ScheduleExportTest::groups_data()
{
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<QDateTime>("day");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("calendar day") << 0 << at(tuesday, 0, 0) << QStringList { "untimed", "morning", "same start" };
    QTest::newRow("late day start covers the small hours after")
        << 240 << at(tuesday, 9, 0) << QStringList { "untimed", "morning", "same start", "small hours" };
    QTest::newRow("late day start, given before it")
        << 240 << at(tuesday.addDays(1), 3, 0) << QStringList { "untimed", "morning", "same start", "small hours" };
}

void ScheduleExportTest::groups()
{
    QFETCH(int, dayStart);
    QFETCH(QDateTime, day);
    QFETCH(QStringList, titles);
    // The input is out of time order on purpose, so the expected titles prove sorting. The two
    // 09:00 tasks must keep their input order, and Monday 23:00 lies outside the window in each
    // row.
    const QList<Task> tasks { task(QStringLiteral("small hours"), at(tuesday.addDays(1), 3, 0)),
        task(QStringLiteral("morning"), at(tuesday, 9, 0)), task(QStringLiteral("same start"), at(tuesday, 9, 0)),
        task(QStringLiteral("untimed"), std::nullopt), task(QStringLiteral("Monday"), at(tuesday.addDays(-1), 23, 0)) };
    // The same day twice gives two groups.
    const QList<ScheduleDayGroup> groups = ScheduleDayGroup::groups(tasks, { day, day }, dayStart);
    QCOMPARE(groups.size(), 2);
    // The group carries the moment it was asked for, not the start of that day: 09:00 stays 09:00
    // with a day start of 04:00.
    QCOMPARE(groups[0].day, day);
    QStringList got;
    for (const Task& t : groups[0].tasks)
        got << t.title;
    QCOMPARE(got, titles);
    QCOMPARE(groups[1], groups[0]);
    // The tasks taken from the store's day index for the days give the same groups.
    QTemporaryDir dir;
    // The store's defaults file goes into the temporary folder, so each row starts with an empty
    // store and leaves nothing behind.
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    ManualClock clock;
    TaskManager store(defaults, clock);
    for (const Task& t : tasks)
        store.addTask(t);
    const QList<Task> indexed = tasksInDays(DayIndex::of(store), { day, day }, dayStart);
    // Asking for one day twice must not return its tasks twice. On the calendar day three tasks
    // match; listed twice they would make six, more than the five that were stored.
    QVERIFY(indexed.size() <= tasks.size());
    // Cutting the list down through the index first must not change the result, including the
    // order of equal starts.
    QCOMPARE(ScheduleDayGroup::groups(indexed, { day, day }, dayStart), groups);
}

// A field is quoted only when it holds a comma, a quote, a line feed or a carriage return, and
// quotes inside it are doubled. Spaces alone need no quoting and are not trimmed.
void ScheduleExportTest::csvFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Plan week"
                           << "Plan week";
    QTest::newRow("spaces only") << "   "
                                 << "   ";
    QTest::newRow("comma") << "Lunch, long"
                           << "\"Lunch, long\"";
    QTest::newRow("quote") << "The \"big\" one"
                           << "\"The \"\"big\"\" one\"";
    QTest::newRow("line feed") << "one\ntwo"
                               << "\"one\ntwo\"";
    QTest::newRow("carriage return") << "one\rtwo"
                                     << "\"one\rtwo\"";
}

void ScheduleExportTest::csvFields()
{
    QFETCH(QString, field);
    QFETCH(QString, written);
    QCOMPARE(csvField(field), written);
}

void ScheduleExportTest::csvLines()
{
    Task done = task(QStringLiteral("Done"), at(tuesday, 9, 0), at(tuesday, 10, 30));
    done.isCompleted = true;
    done.notes = QStringLiteral("went well");
    // Ends half an hour before it starts. The length is written as it is, 10:30 minus 11:00 giving
    // -30, rather than cut to zero or left blank.
    const Task backwards = task(QStringLiteral("Backwards"), at(tuesday, 11, 0), at(tuesday, 10, 30));
    const Task openEnded = task(QStringLiteral("Open"), at(tuesday, 12, 0));
    const Task untimed = task(QStringLiteral("Untimed"), std::nullopt);
    // The second day has no tasks and adds no row to the text, so the expected lines are the
    // header and Tuesday's four tasks.
    const QList<ScheduleDayGroup> groups = ScheduleDayGroup::groups(
        { done, backwards, openEnded, untimed }, { at(tuesday, 0, 0), at(tuesday.addDays(1), 0, 0) }, 0);

    // Missing values leave their cell empty but keep its comma, so the columns stay aligned: the
    // untimed task has three empty cells after the date, the open one has a start but neither end
    // nor length. The last line has no line feed after it.
    QCOMPARE(csv(groups, true),
        QStringLiteral("Date,Start,End,Duration (min),Title,Emoji,Completed,Notes\n"
                       "2026-12-15,,,,Untimed,📋,no,\n"
                       "2026-12-15,09:00,10:30,90,Done,📋,yes,went well\n"
                       "2026-12-15,11:00,10:30,-30,Backwards,📋,no,\n"
                       "2026-12-15,12:00,,,Open,📋,no,"));
    QString twelve = csv(groups, false).section(QLatin1Char('\n'), 2, 2);
    // Locale data may put a narrow no-break space, U+202F, before AM. Turning it into a plain
    // space lets the comparison hold with either form.
    twelve.replace(QChar(0x202F), QLatin1Char(' '));
    QCOMPARE(twelve, QStringLiteral("2026-12-15,9:00 AM,10:30 AM,90,Done,📋,yes,went well"));
    // No tasks: the header line alone, no line feed after it.
    QCOMPARE(csv(ScheduleDayGroup::groups({}, { at(tuesday, 0, 0) }, 0), true),
        QStringLiteral("Date,Start,End,Duration (min),Title,Emoji,Completed,Notes"));
}

void ScheduleExportTest::csvReadBackByPython()
{
    QUORENT_REQUIRE_TOOL("python3");
    // Each title needs a different treatment: a comma, quotes, a line feed, a carriage return, and
    // outer spaces that must survive.
    const QStringList titles { QStringLiteral("Lunch, long"), QStringLiteral("The \"big\" one"),
        QStringLiteral("first line\nsecond line"), QStringLiteral("carriage\rreturn"), QStringLiteral("  plain  ") };
    QList<Task> tasks;
    // Starts rise by an hour, from 09:00 to 13:00 for the five titles, so the sorted rows come
    // back in the order of the list and can be compared by index.
    for (int i = 0; i < titles.size(); ++i) {
        Task t = task(titles[i], at(tuesday, 9 + i, 0), at(tuesday, 9 + i, 45));
        t.notes = QStringLiteral("note, with \"quotes\"\r\nand lines");
        tasks << t;
    }
    QTemporaryDir dir;
    FixedChooser chooser(dir.filePath(QStringLiteral("week.csv")));
    const SaveResult result
        = exportSchedule(true, Range::week, at(tuesday, 0, 0), 0, true, tasks, at(tuesday.addDays(3), 8, 0), chooser);
    QCOMPARE(result.status, SaveResult::Status::saved);
    QCOMPARE(chooser.types, QStringList { QString::fromLatin1(csvContentType) });

    // With newline='' Python leaves line ends alone, so a carriage return inside a quoted cell
    // reaches the csv module unchanged. json.dumps escapes everything beyond ASCII, which keeps
    // the printed result independent of the console's encoding.
    const QString script = QStringLiteral("import csv, json, sys\n"
                                          "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                          "    print(json.dumps(list(csv.reader(f))))\n");
    int exitCode = -1;
    const QString out = run(QStringLiteral("python3"), { QStringLiteral("-c"), script, result.path }, &exitCode);
    QCOMPARE(exitCode, 0);
    const QJsonArray rows = QJsonDocument::fromJson(out.toUtf8()).array();
    // One header and five tasks. A line break that escaped its quotes would show up here as an
    // extra row.
    QCOMPARE(rows.size(), 1 + titles.size());
    QCOMPARE(rows[0].toArray().size(), 8);
    for (int i = 0; i < titles.size(); ++i) {
        const QJsonArray row = rows[i + 1].toArray();
        QCOMPARE(row.size(), 8);
        QCOMPARE(row[0].toString(), QStringLiteral("2026-12-15"));
        QCOMPARE(row[3].toString(), QStringLiteral("45"));
        QCOMPARE(row[4].toString(), titles[i]);
        QCOMPARE(row[7].toString(), QStringLiteral("note, with \"quotes\"\r\nand lines"));
    }
}

// Text that begins with =, @, +, -, a tab or a carriage return gets an apostrophe in front, so a
// spreadsheet takes it as text and not as a formula. Only the first character decides: a later
// equals sign, a leading space, line feed or apostrophe, and the full-width equals sign leave the
// text as it is.
void ScheduleExportTest::formulaCellsReadBackByPython_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    const auto row
        = [](const char* name, const QString& text, const QString& cell) { QTest::newRow(name) << text << cell; };
    row("equals", QStringLiteral("=HYPERLINK(\"http://x.test\",\"go\")"),
        QStringLiteral("'=HYPERLINK(\"http://x.test\",\"go\")"));
    row("at", QStringLiteral("@SUM(1)"), QStringLiteral("'@SUM(1)"));
    row("plus", QStringLiteral("+1-2"), QStringLiteral("'+1-2"));
    row("minus", QStringLiteral("-2+3"), QStringLiteral("'-2+3"));
    row("tab then formula", QStringLiteral("\t=1+1"), QStringLiteral("'\t=1+1"));
    row("carriage return then formula", QStringLiteral("\r=1+1"), QStringLiteral("'\r=1+1"));
    row("formula later in the text", QStringLiteral("a=1+1"), QStringLiteral("a=1+1"));
    row("space before the formula", QStringLiteral(" =1+1"), QStringLiteral(" =1+1"));
    row("line feed first", QStringLiteral("\n=1"), QStringLiteral("\n=1"));
    row("quote first", QStringLiteral("'=1"), QStringLiteral("'=1"));
    row("empty", QString(), QString());
    row("wide equals sign", QStringLiteral("＝1+1"), QStringLiteral("＝1+1"));
}

void ScheduleExportTest::formulaCellsReadBackByPython()
{
    QUORENT_REQUIRE_TOOL("python3");
    QFETCH(QString, text);
    QFETCH(QString, cell);
    // Title, emoji and notes all carry the same text, because each of these three columns has to
    // apply the rule by itself.
    Task t = task(text, at(tuesday, 9, 0), at(tuesday, 9, 45));
    t.emoji = text;
    t.notes = text;
    // A block that ends before it starts: its negative length stays a number.
    const Task backwards = task(QStringLiteral("Backwards"), at(tuesday, 11, 0), at(tuesday, 10, 30));
    QTemporaryDir dir;
    FixedChooser chooser(dir.filePath(QStringLiteral("day.csv")));
    const SaveResult result
        = exportSchedule(true, Range::day, at(tuesday, 0, 0), 0, true, { t, backwards }, at(tuesday, 8, 0), chooser);
    QCOMPARE(result.status, SaveResult::Status::saved);

    const QString script = QStringLiteral("import csv, json, sys\n"
                                          "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                          "    print(json.dumps(list(csv.reader(f))))\n");
    int exitCode = -1;
    const QString out = run(QStringLiteral("python3"), { QStringLiteral("-c"), script, result.path }, &exitCode);
    QCOMPARE(exitCode, 0);
    const QJsonArray rows = QJsonDocument::fromJson(out.toUtf8()).array();
    // The header and two tasks, also when the text begins with a line break. The 09:00 task sorts
    // ahead of the one at 11:00, so it is row 1.
    QCOMPARE(rows.size(), 3);
    const QJsonArray written = rows[1].toArray();
    QCOMPARE(written.size(), 8);
    QCOMPARE(written[1].toString(), QStringLiteral("09:00"));
    QCOMPARE(written[3].toString(), QStringLiteral("45"));
    QCOMPARE(written[4].toString(), cell);
    QCOMPARE(written[5].toString(), cell);
    QCOMPARE(written[7].toString(), cell);
    // A number the export computed gets no apostrophe although it begins with a minus sign;
    // otherwise a spreadsheet could not add up the column.
    QCOMPARE(rows[2].toArray()[3].toString(), QStringLiteral("-30"));
}

void ScheduleExportTest::pdfReadBackByPoppler()
{
    QUORENT_REQUIRE_TOOL("pdfinfo");
    QUORENT_REQUIRE_TOOL("pdftotext");
    QList<Task> tasks;
    // A long month makes one tall page, never two.
    for (int day = 1; day <= 31; ++day)
        for (int hour = 9; hour < 12; ++hour)
            tasks << task(QStringLiteral("Block %1-%2").arg(day).arg(hour), at(QDate(2026, 12, day), hour, 0),
                at(QDate(2026, 12, day), hour, 30));
    // Index 1 is the block of day 1 at 10:00. It is the only completed one, so the done mark
    // searched for at the end can come only from it.
    tasks[1].isCompleted = true;
    QTemporaryDir dir;
    FixedChooser chooser(dir.filePath(QStringLiteral("month.pdf")));
    const SaveResult result
        = exportSchedule(false, Range::month, at(tuesday, 0, 0), 0, false, tasks, at(tuesday, 8, 0), chooser);
    QCOMPARE(result.status, SaveResult::Status::saved);
    // The proposed name takes its ending from the format, and the chooser is asked once. The file
    // itself goes to month.pdf, the path the chooser answered.
    QCOMPARE(chooser.offered, QStringList { QStringLiteral("Quorent Schedule 2026-12-15.pdf") });

    const QString info = run(QStringLiteral("pdfinfo"), { result.path });
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    // The width stays at 612 points, 8.5 inches at 72 points each, while the height grows with the
    // 93 blocks.
    QCOMPARE(size.captured(1).toDouble(), 612.0);
    QVERIFY(size.captured(2).toDouble() > 3000);

    // With -raw the text comes in the order it was drawn, and the final dash sends it to standard
    // output, where run collects it.
    const QString text = run(QStringLiteral("pdftotext"), { QStringLiteral("-raw"), result.path, QStringLiteral("-") });
    QVERIFY2(text.contains(QStringLiteral("Schedule — December 2026")), qPrintable(text.left(400)));
    QVERIFY(text.contains(QStringLiteral("Tuesday, December 15, 2026")));
    QVERIFY(text.contains(QStringLiteral("Block 31-11")));
    QVERIFY(text.contains(QStringLiteral("✓ done")));
}

void ScheduleExportTest::emptyRangeOnThePage()
{
    QUORENT_REQUIRE_TOOL("pdftotext");
    // Called without a first weekday, the week of Tuesday the 15th runs from Monday the 14th to
    // Sunday the 20th. The last check below relies on that.
    const Content content = exportContent(Range::week, at(tuesday, 0, 0), 0, {});
    QCOMPARE(content.groups.size(), 7);
    const std::optional<QByteArray> pdf
        = pdfData(ScheduleExportView { content.title, content.groups, true, at(tuesday, 8, 0) });
    QVERIFY(pdf);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("empty.pdf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(*pdf);
    file.close();
    const QString text
        = run(QStringLiteral("pdftotext"), { QStringLiteral("-raw"), file.fileName(), QStringLiteral("-") });
    // Unlike the CSV text, the page keeps days without tasks and gives each its own line, hence
    // seven.
    QCOMPARE(text.count(QStringLiteral("No blocks scheduled")), 7);
    QVERIFY(text.contains(QStringLiteral("Sunday, December 20, 2026")));
}

void ScheduleExportTest::pagePicture()
{
    // A week for review, in artifacts/ beside the test.
    Task done = task(QStringLiteral("Inbox zero"), at(tuesday, 8, 30), at(tuesday, 9, 0));
    done.isCompleted = true;
    const QList<Task> tasks { done,
        task(QStringLiteral("Design review, with a title long enough to wrap across the row"), at(tuesday, 10, 0),
            at(tuesday, 11, 30)),
        task(QStringLiteral("Open-ended"), at(tuesday.addDays(1), 14, 0)),
        task(QStringLiteral("Untimed"), std::nullopt) };
    const Content content = exportContent(Range::week, at(tuesday, 0, 0), 0, tasks);
    const ScheduleExportView view { content.title, content.groups, false, at(tuesday, 17, 5) };
    // The view works out its own size from its content, so the picture is made to fit it. A new
    // QImage holds undefined pixels, which is why it is filled before painting.
    QImage image(view.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.paint(painter);
    // Painting has to be finished before the image is saved.
    painter.end();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    // Only the writing of the picture is checked. How the page looks is left to a person, so a
    // change in layout does not fail this test.
    QVERIFY(image.save(dir + QStringLiteral("/schedule-export-week.png")));
}

void ScheduleExportTest::saveCancelled()
{
    FixedChooser chooser(std::nullopt);
    const SaveResult result
        = save(QStringLiteral("a,b"), QStringLiteral("x.csv"), QString::fromLatin1(csvContentType), chooser);
    // Cancelling is a result of its own, apart from failed, and carries no error text.
    QCOMPARE(result.status, SaveResult::Status::cancelled);
    QVERIFY(result.error.isEmpty());
}

void ScheduleExportTest::failedWriteKeepsTheExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schedule.pdf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the export of last week");
    old.close();

    FixedChooser chooser(path);
    SaveResult result;
    {
        // The limit holds for every file this process writes, so the inner block ends it before
        // the checks run. The 65536 bytes are far beyond the 1024 allowed, so the write must fail.
        const FileSizeLimit limit(1024);
        result = save(
            QByteArray(64 * 1024, 'x'), QStringLiteral("schedule.pdf"), QString::fromLatin1(pdfContentType), chooser);
    }
    QCOMPARE(result.status, SaveResult::Status::failed);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The old export must survive byte for byte, so new content may replace it only once it has
    // been written completely.
    QCOMPARE(old.readAll(), QByteArray("the export of last week"));
    // No half-written file left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("schedule.pdf") });
}

void ScheduleExportTest::failedOpenIsReported()
{
    QTemporaryDir dir;
    // The parent folder does not exist, and save must report that rather than create it.
    FixedChooser chooser(dir.filePath(QStringLiteral("no such folder/schedule.csv")));
    const SaveResult result
        = save(QStringLiteral("a"), QStringLiteral("schedule.csv"), QString::fromLatin1(csvContentType), chooser);
    QCOMPARE(result.status, SaveResult::Status::failed);
    QVERIFY(!result.error.isEmpty());
}

void ScheduleExportTest::rangesAndTitles_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QDateTime>("selected");
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<int>("firstWeekday");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    QTest::addColumn<QDateTime>("first");
    // Held as int because a row's values must have the type declared for their column; the enum
    // itself would not match. The range is passed as int for the same reason and cast back in the
    // test.
    const int monday = Qt::Monday;
    QTest::newRow("day") << int(Range::day) << at(QDate(2026, 12, 13), 0, 0) << 0 << monday
                         << "Schedule — Sunday, December 13, 2026" << 1 << at(QDate(2026, 12, 13), 0, 0);
    // 13 December 2026 is a Sunday, the last day of a week that begins on Monday, so the range
    // reaches back to the 7th. Counted from Sunday, the same date opens the week and the range
    // ends on the 19th.
    QTest::newRow("week from a Sunday") << int(Range::week) << at(QDate(2026, 12, 13), 0, 0) << 0 << monday
                                        << "Schedule — Dec 7, 2026 – Dec 13, 2026" << 7 << at(QDate(2026, 12, 7), 0, 0);
    QTest::newRow("weeks counted from Sunday")
        << int(Range::week) << at(QDate(2026, 12, 13), 0, 0) << 0 << int(Qt::Sunday)
        << "Schedule — Dec 13, 2026 – Dec 19, 2026" << 7 << at(QDate(2026, 12, 13), 0, 0);
    QTest::newRow("leap February") << int(Range::month) << at(QDate(2028, 2, 10), 0, 0) << 0 << monday
                                   << "Schedule — February 2028" << 29 << at(QDate(2028, 2, 1), 0, 0);
    // The groups begin at the day start, 04:00 on the 1st, and not at midnight.
    QTest::newRow("month at a late day start") << int(Range::month) << at(QDate(2028, 2, 10), 4, 0) << 240 << monday
                                               << "Schedule — February 2028" << 29 << at(QDate(2028, 2, 1), 4, 0);
}

void ScheduleExportTest::rangesAndTitles()
{
    QFETCH(int, range);
    QFETCH(QDateTime, selected);
    QFETCH(int, dayStart);
    QFETCH(int, firstWeekday);
    QFETCH(QString, title);
    QFETCH(int, count);
    QFETCH(QDateTime, first);
    const Content content = exportContent(Range(range), selected, dayStart, {}, Qt::DayOfWeek(firstWeekday));
    QCOMPARE(content.title, title);
    QCOMPARE(content.groups.size(), count);
    QCOMPARE(content.groups.first().day, first);
}

void ScheduleExportTest::proposedNamesAreTheExportDay()
{
    // Last week's schedule exported today proposes today's date, the same name twice.
    QTemporaryDir dir;
    FixedChooser chooser(std::nullopt);
    // The selected day is 8 December and the export happens on the 15th at 23:59. The name follows
    // the second, and no counter is added for a repeated export. The chooser cancels each time, so
    // nothing is written.
    for (int i = 0; i < 2; ++i)
        exportSchedule(true, Range::week, at(tuesday.addDays(-7), 0, 0), 0, false, {}, at(tuesday, 23, 59), chooser);
    QCOMPARE(chooser.offered,
        (QStringList {
            QStringLiteral("Quorent Schedule 2026-12-15.csv"), QStringLiteral("Quorent Schedule 2026-12-15.csv") }));
}

// Drawing text on the page and the picture needs a GUI application object, which this macro
// creates when the GUI module is linked.
QTEST_MAIN(ScheduleExportTest)
#include "tst_scheduleexport.moc"
