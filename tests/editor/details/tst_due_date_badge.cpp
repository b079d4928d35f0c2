// The due-date badge and the checklist progress badge: their texts,
// symbols, colours, capsules and tooltips on both surfaces, and the shared
// date formatters.

#include "editor/details/ChecklistProgressBadge.h"
#include "editor/details/DueDateBadge.h"
#include "platform/Clock.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

// Lets a test data column carry the enum. The macro belongs at global scope, outside the unnamed
// namespace, and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(DueDateBadge::Surface)

namespace {

// Monday 3 March 2025, local time.
QDateTime at(int day, int month, int hh, int mm, int year = 2025)
{
    // The parameters run day, month, hour, minute, with the year last and 2025 by default, while
    // QDate wants the year first: at(5, 1, 23, 59, 2026) is 5 January 2026.
    return QDateTime(QDate(year, month, day), QTime(hh, mm));
}

// The colours differ from one another, so a badge that picks the wrong theme field fails the
// comparison. It returns equal values on each call, so expected colours can be taken from a
// separate copy.
AppTheme testTheme()
{
    AppTheme t;
    t.name = QStringLiteral("Test");
    t.background = QColor(20, 20, 24);
    t.card = QColor(40, 40, 44);
    t.accent = QColor(237, 117, 37);
    t.foreground = QColor(250, 250, 250);
    t.secondary = QColor(142, 142, 147);
    return t;
}

// Multiplies the alpha the colour already has instead of replacing it: an opaque colour faded by
// 0.85 ends at 0.85, one at half alpha would end at 0.425.
QColor faded(QColor c, qreal opacity)
{
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

// The expected red is the application's system red, not Qt::red.
QColor red() { return systemcolor::red(); }
QColor white() { return QColor(Qt::white); }

} // namespace

// Two times are at play in the due-date tests. The shared clock, driven through m_clock, decides
// the day words and whether the year is written, while the `now` given to a badge decides whether
// it is overdue. Tests set the clock before they build a badge.
class DueDateBadgeTest : public QObject {
    Q_OBJECT

    ManualClock m_clock;

private slots:
    void initTestCase()
    {
        // Before the shared formatters are made, which keep the locale of their first use.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Badges read this same object, so a test moves the present day just by calling setNow on
        // the member.
        Clock::setShared(&m_clock);
    }
    // Drops the pointer to m_clock before this object, and the clock with it, is destroyed.
    void cleanupTestCase() { Clock::setShared(nullptr); }

    // The table crosses three states with the two surfaces. Not overdue: calendar symbol and no
    // capsule, tinted with the theme's secondary colour in a row and 85% white on a block. Overdue
    // in a row: red at 85% on a 13% red capsule. Overdue on a block: white on a 90% red capsule.
    // The tooltip names weekday and date, even where the text is a day word.
    void dueBadgeLooks_data()
    {
        QTest::addColumn<QDateTime>("today");
        QTest::addColumn<QDateTime>("deadline");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<DueDateBadge::Surface>("surface");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<QColor>("capsule");
        QTest::addColumn<QString>("tooltip");

        const QDateTime monday = at(3, 3, 10, 0);
        const auto row = DueDateBadge::Surface::row;
        const auto block = DueDateBadge::Surface::block;
        const QString calendar = QStringLiteral("calendar");
        const QString warning = QStringLiteral("exclamationmark.circle.fill");
        // A default-made QColor is invalid, which stands for "no capsule"; the test also reads it
        // as "not overdue".
        const QColor none;
        const QColor secondary = testTheme().secondary;

        QTest::newRow("due later today, row") << monday << at(3, 3, 23, 59) << false << monday << row << "Today"
                                              << calendar << secondary << none << "Due Mon, Mar 3";
        QTest::newRow("due later today, block") << monday << at(3, 3, 23, 59) << false << monday << block << "Today"
                                                << calendar << faded(white(), 0.85) << none << "Due Mon, Mar 3";
        // Due at 8:00 and seen at 10:00: the day is still the present one, so the text stays
        // "Today" although the badge is overdue.
        QTest::newRow("due earlier today, row")
            << monday << at(3, 3, 8, 0) << false << monday << row << "Today" << warning << faded(red(), 0.85)
            << faded(red(), 0.13) << "Overdue — was due Mon, Mar 3";
        QTest::newRow("due earlier today, block")
            << monday << at(3, 3, 8, 0) << false << monday << block << "Today" << warning << white()
            << faded(red(), 0.9) << "Overdue — was due Mon, Mar 3";
        // The boundary case: a deadline counts as overdue only when it lies strictly before now,
        // so equal times keep the plain look.
        QTest::newRow("due exactly now is not overdue") << monday << monday << false << monday << row << "Today"
                                                        << calendar << secondary << none << "Due Mon, Mar 3";
        QTest::newRow("due tomorrow, row") << monday << at(4, 3, 23, 59) << false << monday << row << "Tomorrow"
                                           << calendar << secondary << none << "Due Tue, Mar 4";
        QTest::newRow("due tomorrow, block") << monday << at(4, 3, 23, 59) << false << monday << block << "Tomorrow"
                                             << calendar << faded(white(), 0.85) << none << "Due Tue, Mar 4";
        // The deadline is just ten hours and a minute back, yet it falls on the previous date. The
        // day words count calendar days and not spans of 24 hours.
        QTest::newRow("overdue since yesterday, row")
            << monday << at(2, 3, 23, 59) << false << monday << row << "Yesterday" << warning << faded(red(), 0.85)
            << faded(red(), 0.13) << "Overdue — was due Sun, Mar 2";
        // Further back than yesterday but in the clock's year, so the text is a date without the
        // year.
        QTest::newRow("overdue for weeks, block")
            << monday << at(10, 2, 23, 59) << false << monday << block << "Feb 10" << warning << white()
            << faded(red(), 0.9) << "Overdue — was due Mon, Feb 10";
        // Completion wins over the time comparison: more than four weeks past the deadline, the
        // badge still has the calendar symbol, no capsule and the "Due" tooltip.
        QTest::newRow("completed long ago is never overdue")
            << monday << at(1, 2, 23, 59) << true << monday << row << "Feb 1" << calendar << secondary << none
            << "Due Sat, Feb 1";
        QTest::newRow("completed long ago, block") << monday << at(1, 2, 23, 59) << true << monday << block << "Feb 1"
                                                   << calendar << faded(white(), 0.85) << none << "Due Sat, Feb 1";
        QTest::newRow("later this year, no year") << monday << at(20, 3, 23, 59) << false << monday << row << "Mar 20"
                                                  << calendar << secondary << none << "Due Thu, Mar 20";
        // The year is written when the deadline's year differs from the clock's. The tooltip
        // leaves it out even then.
        QTest::newRow("next year, with year") << monday << at(5, 1, 23, 59, 2026) << false << monday << row
                                              << "Jan 5, 2026" << calendar << secondary << none << "Due Mon, Jan 5";
        const QDateTime newYear = at(1, 1, 10, 0, 2026);
        // The year differs here as well, but the day word is chosen first, so the text is
        // "Yesterday" and not "Dec 31, 2025".
        QTest::newRow("31 December seen on 1 January")
            << newYear << at(31, 12, 23, 59) << false << newYear << row << "Yesterday" << warning << faded(red(), 0.85)
            << faded(red(), 0.13) << "Overdue — was due Wed, Dec 31";
        // One day further back no day word applies, so the rule for a different year takes over.
        QTest::newRow("two days before new year")
            << newYear << at(30, 12, 23, 59) << false << newYear << row << "Dec 30, 2025" << warning
            << faded(red(), 0.85) << faded(red(), 0.13) << "Overdue — was due Tue, Dec 30";
        // The day words follow the present calendar day, whatever `now` the caller passes.
        QTest::newRow("day words ignore the caller's now")
            << monday << at(3, 3, 23, 59) << false << at(5, 3, 9, 0) << row << "Today" << warning << faded(red(), 0.85)
            << faded(red(), 0.13) << "Overdue — was due Mon, Mar 3";
    }

    void dueBadgeLooks()
    {
        QFETCH(QDateTime, today);
        QFETCH(QDateTime, deadline);
        QFETCH(bool, completed);
        QFETCH(QDateTime, now);
        QFETCH(DueDateBadge::Surface, surface);
        QFETCH(QString, text);
        QFETCH(QString, symbol);
        QFETCH(QColor, tint);
        QFETCH(QColor, capsule);
        QFETCH(QString, tooltip);

        // The clock is set before the badge is built, because the day word is worked out from it
        // and not from the `now` argument.
        m_clock.setNow(today);
        DueDateBadge badge(deadline, completed, testTheme(), now, surface);
        QCOMPARE(badge.dayText(), text);
        QCOMPARE(badge.symbolName(), symbol);
        QCOMPARE(badge.tint(), tint);
        QCOMPARE(badge.capsuleFill(), capsule);
        QCOMPARE(badge.toolTip(), tooltip);
        // What is drawn is what was worked out.
        QCOMPARE(badge.look().text, text);
        QCOMPARE(badge.look().symbol, symbol);
        QCOMPARE(badge.look().tint, tint);
        QCOMPARE(badge.look().capsule, capsule);
        // A valid expected capsule colour is the table's sign for overdue, which saves a column.
        // It also decides the expected padding: 5 pixels left and right and 2 above and below, or
        // none.
        const bool overdue = capsule.isValid();
        QCOMPARE(badge.isOverdue(), overdue);
        // Only the capsule has room around its content.
        QCOMPARE(badge.look().padding, overdue ? QMargins(5, 2, 5, 2) : QMargins());
    }

    // Only the badge's own `now` moves while the shared clock stays at Monday 10:00. The change of
    // look therefore comes from setNow alone, and the day word stays "Today".
    void movingNowAlongTurnsTheBadgeOverdue()
    {
        const QDateTime monday = at(3, 3, 10, 0);
        m_clock.setNow(monday);
        DueDateBadge badge(at(3, 3, 23, 59), false, testTheme(), monday, DueDateBadge::Surface::row);
        // Measured before the badge turns overdue, as the width to compare with. Afterwards at
        // least 10 pixels more are expected, the capsule's 5 on the left plus 5 on the right.
        const int flushWidth = badge.sizeHint().width();
        QVERIFY(!badge.isOverdue());
        // One second past the deadline, 23:59:01 against 23:59:00, is already enough.
        badge.setNow(at(3, 3, 23, 59, 2025).addSecs(1));
        QVERIFY(badge.isOverdue());
        QCOMPARE(badge.toolTip(), QStringLiteral("Overdue — was due Mon, Mar 3"));
        // The capsule's padding widens the ideal size, so nothing gets cut.
        QVERIFY(badge.sizeHint().width() >= flushWidth + 10);
    }

    // The title has stretch factor 1 and the badge has none, so the title is the one meant to give
    // or take room. The badge must end up exactly at its size hint.
    void badgeKeepsItsIdealSizeInATightRow()
    {
        m_clock.setNow(at(3, 3, 10, 0));
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        auto* badge
            = new DueDateBadge(at(2, 3, 23, 59), false, testTheme(), at(3, 3, 10, 0), DueDateBadge::Surface::row, &row);
        layout->addWidget(badge);
        layout->addWidget(new QLabel(QStringLiteral("A long title that wants all the room"), &row), 1);
        row.resize(60, 30);
        row.show();
        // Delivers the show and layout events; before that the badge does not yet have the size
        // the layout gives it.
        QCoreApplication::processEvents();
        QCOMPARE(badge->size(), badge->sizeHint());
    }

    // A template names the wanted fields, not their order. The locale sets order, punctuation and
    // month names: "MMM d" becomes "Mar 20" in en_US and "20. März" in de_DE.
    void formattersFollowTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("dateTemplate");
        QTest::addColumn<QString>("text");

        QTest::newRow("en_US day and month") << "en_US"
                                             << "MMM d"
                                             << "Mar 20";
        QTest::newRow("de_DE day before month") << "de_DE"
                                                << "MMM d"
                                                << "20. März";
        QTest::newRow("en_US with year") << "en_US"
                                         << "MMM d yyyy"
                                         << "Mar 20, 2025";
        QTest::newRow("en_GB weekday") << "en_GB"
                                       << "EEE MMM d"
                                       << "Thu, 20 Mar";
        QTest::newRow("en_US weekday") << "en_US"
                                       << "EEE MMM d"
                                       << "Thu, Mar 20";
    }

    void formattersFollowTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, dateTemplate);
        QFETCH(QString, text);
        // The locale is passed in explicitly, so the default set in initTestCase plays no part
        // here and the shared formatters are not touched.
        const DateFormat f = DueDateBadge::makeDateFormatter(dateTemplate, QLocale(locale));
        QCOMPARE(f.format(at(20, 3, 12, 0)), text);
    }

    // Equal addresses prove that both calls return the same object and no new formatter is made
    // per badge. The texts are in English because the default locale was set before the first use.
    void sharedFormattersAreMadeOnce()
    {
        QCOMPARE(&DueDateBadge::weekdayFormatter(), &DueDateBadge::weekdayFormatter());
        QCOMPARE(DueDateBadge::weekdayFormatter().format(at(3, 3, 10, 0)), QStringLiteral("Mon, Mar 3"));
        QCOMPARE(DueDateBadge::dayMonthFormatter().format(at(3, 3, 10, 0)), QStringLiteral("Mar 3"));
        QCOMPARE(DueDateBadge::dayMonthYearFormatter().format(at(3, 3, 10, 0)), QStringLiteral("Mar 3, 2025"));
    }

    // `present` separates "no checklist" from "nothing done": a task without steps gives no
    // progress at all, while one open step gives 0 of 1.
    void progressOfATask_data()
    {
        QTest::addColumn<QList<bool>>("steps");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");

        QTest::newRow("no steps") << QList<bool> {} << false << 0 << 0;
        QTest::newRow("one of three") << QList<bool> { false, true, false } << true << 1 << 3;
        QTest::newRow("all done") << QList<bool> { true, true } << true << 2 << 2;
        QTest::newRow("none done") << QList<bool> { false } << true << 0 << 1;
    }

    void progressOfATask()
    {
        QFETCH(QList<bool>, steps);
        QFETCH(bool, present);
        QFETCH(int, done);
        QFETCH(int, total);
        Task task;
        for (bool isDone : steps) {
            ChecklistItem item;
            item.title = QStringLiteral("step");
            item.isDone = isDone;
            task.checklist.append(item);
        }
        const std::optional<ChecklistProgress> progress = checklistProgress(task);
        QCOMPARE(progress.has_value(), present);
        // Reading an empty optional is undefined behaviour, so the value is compared only where
        // one is expected. The extra parentheses keep the macro from splitting its argument at the
        // comma inside the braces.
        if (present)
            QCOMPARE(*progress, (ChecklistProgress { done, total }));
    }

    // A badge is complete when all steps are done and there is at least one, which is why 0 of 0
    // keeps the plain symbol. Complete badges take the checked symbol, with the accent at 90% in a
    // row or 95% white on a block. The others take the secondary colour or 85% white.
    void progressBadgeLooks_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<DueDateBadge::Surface>("surface");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<QString>("tooltip");

        const auto row = DueDateBadge::Surface::row;
        const auto block = DueDateBadge::Surface::block;
        const AppTheme theme = testTheme();
        QTest::newRow("1 of 3, row") << 1 << 3 << row << "1/3"
                                     << "checklist" << theme.secondary << "1 of 3 sub-steps done";
        QTest::newRow("3 of 3, row") << 3 << 3 << row << "3/3"
                                     << "checklist.checked" << faded(theme.accent, 0.9) << "3 of 3 sub-steps done";
        QTest::newRow("1 of 3, block") << 1 << 3 << block << "1/3"
                                       << "checklist" << faded(white(), 0.85) << "1 of 3 sub-steps done";
        QTest::newRow("3 of 3, block") << 3 << 3 << block << "3/3"
                                       << "checklist.checked" << faded(white(), 0.95) << "3 of 3 sub-steps done";
        QTest::newRow("one step, none done") << 0 << 1 << row << "0/1"
                                             << "checklist" << theme.secondary << "0 of 1 sub-steps done";
        // Never shown by the views, but not complete either.
        QTest::newRow("0 of 0 is not complete") << 0 << 0 << row << "0/0"
                                                << "checklist" << theme.secondary << "0 of 0 sub-steps done";
    }

    void progressBadgeLooks()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(DueDateBadge::Surface, surface);
        QFETCH(QString, text);
        QFETCH(QString, symbol);
        QFETCH(QColor, tint);
        QFETCH(QString, tooltip);

        // Nothing here depends on the date, so the clock is left alone. The surface type is the
        // one the due-date badge uses.
        ChecklistProgressBadge badge(done, total, testTheme(), surface);
        QCOMPARE(badge.look().text, text);
        QCOMPARE(badge.look().symbol, symbol);
        QCOMPARE(badge.look().tint, tint);
        // Progress has no alarming state, so a capsule is expected in none of the rows, not even
        // for a complete checklist.
        QVERIFY(!badge.look().capsule.isValid());
        QCOMPARE(badge.toolTip(), tooltip);
    }
};

QTEST_MAIN(DueDateBadgeTest)
#include "tst_due_date_badge.moc"
