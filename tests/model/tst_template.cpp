/*
 * Checks how templates and their blocks are read from and written to JSON, compared, sorted, and
 * turned into minutes and dates. The table-driven tests come in pairs: a slot ending in _data
 * fills the rows, and QTest then runs the slot of the same name once per row. The decoding rows
 * derive from one valid JSON object by removing or replacing keys, while the time tests build
 * blocks straight from text. The tests share constants and helpers but no state, so they can run
 * in any order.
 */
#include "model/Template.h"
#include "platform/DateFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

const char* kId = "3F2504E0-4F89-11D3-9A0C-0305E82C3301";
const char* kBlockId = "6BA7B810-9DAD-11D1-80B4-00C04FD430C8";

// Carries the six keys that a written block has, so a row can take away or spoil one and leave the
// rest valid.
QJsonObject blockJson()
{
    return QJsonObject { { "id", kBlockId }, { "title", "Focus" }, { "emoji", "🎯" }, { "colorIndex", 3 },
        { "startTime", "9:00 AM" }, { "endTime", "10:30 AM" } };
}

// isActive is false here because a missing or null key decodes to true. With true in the sample, a
// value that was read could not be told from the default.
QJsonObject templateJson()
{
    return QJsonObject { { "id", kId }, { "name", "Deep work" }, { "blocks", QJsonArray { blockJson() } },
        { "routineDays", QJsonArray { 1, 3 } }, { "isActive", false } };
}

// Leaves id, emoji and colorIndex as TemplateBlock sets them, for tests that care about times and
// titles.
TemplateBlock block(const QString& start, const QString& end, const QString& title = QString())
{
    TemplateBlock b;
    b.title = title;
    b.startTime = start;
    b.endTime = end;
    return b;
}

QStringList titles(const QList<TemplateBlock>& blocks)
{
    QStringList out;
    for (const TemplateBlock& b : blocks)
        out.append(b.title);
    return out;
}

} // namespace

class TestTemplate : public QObject {
    Q_OBJECT

private slots:
    // Rows that must not decode still fill the last three columns, because a row needs a value for
    // each column. decoding() returns before comparing them.
    void decoding_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<int>("blockCount");
        QTest::addColumn<QList<qint64>>("days");
        QTest::addColumn<bool>("active");

        // Takes the object by value, so the edit lands in a copy and the shared object stays
        // complete for the next row.
        auto without = [](QJsonObject o, const char* key) {
            o.remove(QLatin1String(key));
            return o;
        };
        auto with = [](QJsonObject o, const char* key, const QJsonValue& v) {
            o.insert(QLatin1String(key), v);
            return o;
        };
        auto withBlock = [&](const QJsonObject& b) { return with(templateJson(), "blocks", QJsonArray { b }); };
        const QJsonObject full = templateJson();
        const QJsonObject bare = without(without(without(full, "blocks"), "routineDays"), "isActive");

        QTest::newRow("all keys") << full << true << 1 << QList<qint64> { 1, 3 } << false;
        QTest::newRow("only id and name") << bare << true << 0 << QList<qint64> {} << true;
        // For these three keys null counts as missing: no blocks, no days, active. A null name,
        // further down, fails instead.
        QTest::newRow("nulls give the defaults") << with(
            with(with(full, "blocks", QJsonValue::Null), "routineDays", QJsonValue::Null), "isActive", QJsonValue::Null)
                                                 << true << 0 << QList<qint64> {} << true;
        QTest::newRow("isActive true") << with(full, "isActive", true) << true << 1 << QList<qint64> { 1, 3 } << true;
        QTest::newRow("unknown keys are ignored")
            << with(full, "colour", "teal") << true << 1 << QList<qint64> { 1, 3 } << false;
        QTest::newRow("lower-case id") << with(full, "id", QString::fromLatin1(kId).toLower()) << true << 1
                                       << QList<qint64> { 1, 3 } << false;
        // The text is kept as it stands; it is only read as a time when minutes are asked for, see
        // blockTimes.
        QTest::newRow("block times are not checked")
            << withBlock(with(blockJson(), "startTime", "whenever")) << true << 1 << QList<qint64> { 1, 3 } << false;

        QTest::newRow("no name") << without(full, "name") << false << 0 << QList<qint64> {} << false;
        QTest::newRow("null name") << with(full, "name", QJsonValue::Null) << false << 0 << QList<qint64> {} << false;
        QTest::newRow("no id") << without(full, "id") << false << 0 << QList<qint64> {} << false;
        QTest::newRow("id not a UUID") << with(full, "id", "template-1") << false << 0 << QList<qint64> {} << false;
        // Values are not converted: "false" is no bool, "2" no number and 1.5 no whole number. A
        // wrong type fails the template and does not fall back to the default as null does.
        QTest::newRow("isActive as text") << with(full, "isActive", "false") << false << 0 << QList<qint64> {} << false;
        QTest::newRow("routineDays with text")
            << with(full, "routineDays", QJsonArray { 1, "2" }) << false << 0 << QList<qint64> {} << false;
        QTest::newRow("routineDays with a fraction")
            << with(full, "routineDays", QJsonArray { 1.5 }) << false << 0 << QList<qint64> {} << false;
        QTest::newRow("blocks not an array")
            << with(full, "blocks", QJsonObject()) << false << 0 << QList<qint64> {} << false;
        // A bad block is not dropped from the list; it takes the whole template down with it.
        QTest::newRow("block without emoji fails its template")
            << withBlock(without(blockJson(), "emoji")) << false << 0 << QList<qint64> {} << false;
        QTest::newRow("block with null title")
            << withBlock(with(blockJson(), "title", QJsonValue::Null)) << false << 0 << QList<qint64> {} << false;
        QTest::newRow("block colour as text")
            << withBlock(with(blockJson(), "colorIndex", "3")) << false << 0 << QList<qint64> {} << false;
        QTest::newRow("block without end")
            << withBlock(without(blockJson(), "endTime")) << false << 0 << QList<qint64> {} << false;
        QTest::newRow("block id not a UUID")
            << withBlock(with(blockJson(), "id", 7)) << false << 0 << QList<qint64> {} << false;
    }
    void decoding()
    {
        QFETCH(QJsonObject, object);
        QFETCH(bool, decodes);
        QFETCH(int, blockCount);
        QFETCH(QList<qint64>, days);
        QFETCH(bool, active);

        const auto t = Template::fromJson(object);
        QCOMPARE(t.has_value(), decodes);
        // Ends the rows that must fail, since t is empty there and reading through it would be
        // undefined.
        if (!decodes)
            return;
        QCOMPARE(t->id, QUuid(QString::fromLatin1(kId)));
        QCOMPARE(t->name, QStringLiteral("Deep work"));
        QCOMPARE(t->blocks.size(), blockCount);
        // routineDays is a set without order, so the row's list is turned into one before
        // comparing.
        QCOMPARE(t->routineDays, QSet<qint64>(days.cbegin(), days.cend()));
        QCOMPARE(t->isActive, active);
        // first() needs a non-empty list. startTime is left out of the checks because one row
        // replaces it with "whenever".
        if (blockCount) {
            const TemplateBlock& b = t->blocks.first();
            QCOMPARE(b.id, QUuid(QString::fromLatin1(kBlockId)));
            QCOMPARE(b.title, QStringLiteral("Focus"));
            QCOMPARE(b.emoji, QStringLiteral("🎯"));
            QCOMPARE(b.colorIndex, 3);
            QCOMPARE(b.endTime, QStringLiteral("10:30 AM"));
        }
    }

    // Reading a list is all or nothing: the valid first template is not returned either.
    void oneBadTemplateFailsTheList()
    {
        QJsonObject bad = templateJson();
        bad.remove("name");
        // Starts as true, so the check below shows that the failing call itself wrote false.
        bool ok = true;
        const auto list = Template::listFromJson(QJsonDocument(QJsonArray { templateJson(), bad }).toJson(), &ok);
        QVERIFY(!ok);
        QVERIFY(list.isEmpty());
        // ok is still false from the call before, so this also shows that success sets it. The &&
        // reads ok only after the call on its left has returned.
        QVERIFY(Template::listFromJson(QJsonDocument(QJsonArray { templateJson() }).toJson(), &ok).size() == 1 && ok);
        // Valid JSON, but an object at the top level is no list.
        Template::listFromJson("{}", &ok);
        QVERIFY(!ok);
    }

    void roundTripKeepsEverything()
    {
        Template t;
        // Quotes, a slash and a character outside Latin-1 have to survive JSON escaping.
        t.name = QStringLiteral("Routine \"A\" / ✓");
        t.routineDays = { 0, 6, 2 };
        t.isActive = false;
        TemplateBlock a = block(QStringLiteral("12:00 AM"), QStringLiteral("12:30 AM"), QStringLiteral("a"));
        a.emoji = QStringLiteral("🫖");
        a.colorIndex = 4;
        // An unreadable start and missing texts must be written too. A null QString may come back
        // as an empty one, and == treats the two as equal.
        t.blocks = { a, block(QStringLiteral("odd"), QString(), QString()) };

        const QJsonObject o = t.toJson();
        // keys() returns sorted names, hence the alphabetical lists. Comparing whole lists catches
        // an extra key as well as a missing one.
        QCOMPARE(o.keys(), (QStringList { "blocks", "id", "isActive", "name", "routineDays" }));
        QCOMPARE(o.value("blocks").toArray().at(0).toObject().keys(),
            (QStringList { "colorIndex", "emoji", "endTime", "id", "startTime", "title" }));
        QCOMPARE(o.value("id").toString(), t.id.toString(QUuid::WithoutBraces).toUpper());

        bool ok = false;
        const QList<Template> back = Template::listFromJson(Template::listToJson({ t }), &ok);
        QVERIFY(ok);
        QCOMPARE(back.size(), 1);
        // Compared field by field because == on templates goes by id alone, see equality(), and
        // would hide a lost field.
        QCOMPARE(back.first().id, t.id);
        QCOMPARE(back.first().name, t.name);
        QCOMPARE(back.first().blocks, t.blocks);
        QCOMPARE(back.first().routineDays, t.routineDays);
        QCOMPARE(back.first().isActive, false);

        // An empty template still writes every key.
        const QJsonObject empty = Template {}.toJson();
        QCOMPARE(empty.value("blocks").toArray().size(), 0);
        QCOMPARE(empty.value("routineDays").toArray().size(), 0);
        // A missing key would read as false, so true shows that the default was written.
        QCOMPARE(empty.value("isActive").toBool(), true);
        QCOMPARE(empty.value("name").toString(), QStringLiteral("My Template"));
    }

    // Templates are equal when their ids are, whatever the name and blocks; two default ones
    // differ because each gets its own id. Blocks also compare their contents, so a copy with
    // another colour is unequal.
    void equality()
    {
        Template a;
        Template b = a;
        b.name = QStringLiteral("other");
        b.blocks = { block(QStringLiteral("9:00 AM"), QStringLiteral("10:00 AM")) };
        QVERIFY(a == b);
        QVERIFY(!(a == Template {}));

        const TemplateBlock x = block(QStringLiteral("9:00 AM"), QStringLiteral("10:00 AM"));
        TemplateBlock y = x;
        QVERIFY(x == y);
        y.colorIndex = 1;
        QVERIFY(!(x == y));
    }

    // Start is counted in minutes from midnight: 12:30 PM is 12 * 60 + 30 = 750. The duration is
    // end minus start, here 840 - 750 = 90.
    void blockTimes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<qint64>("startMinutes");
        QTest::addColumn<qint64>("duration");
        QTest::newRow("midnight") << "12:00 AM"
                                  << "12:45 AM" << 0LL << 45LL;
        QTest::newRow("half past noon") << "12:30 PM"
                                        << "2:00 PM" << 750LL << 90LL;
        QTest::newRow("last minute") << "11:59 PM"
                                     << "11:59 PM" << 1439LL << 0LL;
        QTest::newRow("morning") << "9:05 AM"
                                 << "9:35 AM" << 545LL << 30LL;
        // The empty start counts as minute 0, yet the duration is 0 and not the 600 minutes up to
        // 10:00 AM.
        QTest::newRow("empty start") << ""
                                     << "10:00 AM" << 0LL << 0LL;
        QTest::newRow("empty end") << "9:00 AM"
                                   << "" << 540LL << 0LL;
        QTest::newRow("24-hour text is unreadable") << "13:00"
                                                    << "14:00" << 0LL << 0LL;
        // 60 - 1320 is negative and becomes 0; the end is not moved to the next day.
        QTest::newRow("past midnight") << "10:00 PM"
                                       << "1:00 AM" << 1320LL << 0LL;
    }
    void blockTimes()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(qint64, startMinutes);
        QFETCH(qint64, duration);
        const TemplateBlock b = block(start, end);
        QCOMPARE(b.startMinutes(), startMinutes);
        QCOMPARE(b.durationMinutes(), duration);
    }

    void formatterWritesBlockTimes()
    {
        const QDateTime t(QDate(2026, 3, 2), QTime(0, 5));
        QCOMPARE(TemplateBlock::timeFormatter().format(t), QStringLiteral("12:05 AM"));
        // 13 hours after 00:05 is 13:05, which covers the afternoon half and an hour without a
        // leading zero.
        QCOMPARE(TemplateBlock::timeFormatter().format(t.addSecs(13 * 3600)), QStringLiteral("1:05 PM"));
        // Same address on both calls: the formatter is one shared object, not built per call.
        QCOMPARE(&TemplateBlock::timeFormatter(), &TemplateBlock::timeFormatter());
    }

    // The start minutes are A 540, B 510, C 540, D 0 (unreadable) and E 0. Equal ones keep their
    // stored order, so D stays before E and A before C. The second check shows that the template's
    // own list is left alone.
    void sortIsStableByStartMinute()
    {
        Template t;
        t.blocks = { block("9:00 AM", "", "A"), block("8:30 AM", "", "B"), block("9:00 AM", "", "C"),
            block("nonsense", "", "D"), block("12:00 AM", "", "E") };
        QCOMPARE(titles(t.sortedBlocks()), (QStringList { "D", "E", "B", "A", "C" }));
        QCOMPARE(titles(t.blocks), (QStringList { "A", "B", "C", "D", "E" }));
    }

    // A block without a readable start is dropped, which leaves three of four. One without a
    // readable end lasts 30 minutes.
    void datedBlocksKeepStoredOrder()
    {
        Template t;
        t.blocks = { block("10:00 AM", "11:00 AM", "late"), block("9:00 AM", "", "no end"),
            block("", "9:00 AM", "no start"), block("10:00 PM", "1:00 AM", "past midnight") };
        const QDate day(2026, 3, 2);
        // The 15:00 only names the day; it neither shifts the blocks nor drops those that lie
        // before it.
        const QList<DatedBlock> dated = t.datedBlocks(QDateTime(day, QTime(15, 0)));
        QCOMPARE(dated.size(), 3);
        QCOMPARE(dated.at(0).block.title, QStringLiteral("late"));
        QCOMPARE(dated.at(0).start, QDateTime(day, QTime(10, 0)));
        QCOMPARE(dated.at(0).end, QDateTime(day, QTime(11, 0)));
        QCOMPARE(dated.at(1).start, QDateTime(day, QTime(9, 0)));
        QCOMPARE(dated.at(1).end, QDateTime(day, QTime(9, 30)));
        QCOMPARE(dated.at(2).start, QDateTime(day, QTime(22, 0)));
        // The end stays on the same date, 21 hours before the start, so users of the list must
        // expect reversed pairs.
        QCOMPARE(dated.at(2).end, QDateTime(day, QTime(1, 0)));
        QCOMPARE(dated.at(2).end.secsTo(dated.at(2).start), 21 * 3600);
    }
};

QTEST_GUILESS_MAIN(TestTemplate)
#include "tst_template.moc"
