// The analytics drawer over a small store: the tab and range switches, the
// goal row, when the report is rebuilt, and what each tab shows. Pictures of
// the three tabs for a fixture month go to <build>/tests/analytics/drawer/artifacts.
#include "analytics/drawer/AnalyticsDrawerView.h"
#include "analytics/drawer/AnalyticsPieces.h"
#include "analytics/drawer/AnalyticsWidgets.h"
#include "model/TaskManager.h"
#include "model/TemplateManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/FaceWidgets.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Wednesday 15 July 2026, 14:00.
const QDateTime now(QDate(2026, 7, 15), QTime(14, 0));

// Builds a block that starts on the full hour and was created at 9:00 the day before. Each call
// draws a new id, so two blocks with equal titles remain separate tasks in the store.
Task block(
    const QDate& date, int hour, int minutes, const QString& title, const QString& emoji, bool done, bool timer = false)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.emoji = emoji;
    task.createdAt = QDateTime(date.addDays(-1), QTime(9, 0));
    task.startTime = QDateTime(date, QTime(hour, 0));
    task.endTime = task.startTime->addSecs(qint64(minutes) * 60);
    // Picks the highest step the length reaches: 30 minutes gives 1, 60 gives 2, 90 gives 3 and
    // 120 or more gives 4.
    task.durationIndex = minutes >= 120 ? 4 : minutes >= 90 ? 3 : minutes >= 60 ? 2 : 1;
    task.isCompleted = done;
    task.isTimerTask = timer;
    return task;
}

// The folder sits beside the test program, so the result does not depend on the directory the test
// is started from. mkpath also succeeds when the folder is already there.
QString artifactsDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

// The order of the members matters. They are built from top to bottom, each from those above it,
// and destroyed in reverse, so the drawer goes before the managers, settings and clock it holds
// pointers to.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { now };
    TaskManager tasks { defaults, clock };
    TemplateManager templates { defaults, clock, tasks };
    std::unique_ptr<AnalyticsDrawerView> drawer;
    int closed = 0;

    // A month of blocks: most weekdays of June and July so far, a few
    // planned later in July, and some in earlier months of the year.
    void fill()
    {
        const QStringList titles { "Deep work", "Email", "Design review", "Writing", "Planning" };
        const QStringList emojis { "🎯", "📧", "🎨", "✍️", "🗺️" };
        // Counts the blocks added so far. Title, length, completion and timer all derive from it,
        // so each run gets the same month.
        int n = 0;
        for (QDate d(2026, 6, 1); d < QDate(2026, 7, 25); d = d.addDays(1)) {
            if (d.dayOfWeek() > 5)
                continue;
            // Today does not count as past, so its blocks and the later ones stay open. Of the
            // past ones, those whose n is a multiple of 4 stay open too.
            const bool past = d < now.date();
            // The limit is read again after each ++n. A day starts with n a multiple of 3, so the
            // checks run 0 < 1, 1 < 2, 2 < 3 and then 3 < 1: three blocks a weekday, at 8, 10 and
            // 12. The longest lasts 120 minutes, so none overlap.
            for (int i = 0; i < 1 + (n % 3); ++i, ++n)
                tasks.addTask(block(d, 8 + 2 * i, 30 * (1 + (n % 4)), titles.at(n % 5), emojis.at(n % 5),
                    past && n % 4 != 0, n % 3 == 0));
        }
        // January gets one block and May five, on the 3rd, 6th, 9th, 12th and 15th. June and July
        // were filled above.
        for (int month = 1; month <= 5; ++month)
            for (int i = 0; i < month; ++i)
                tasks.addTask(block(QDate(2026, month, 3 + 3 * i), 9, 120, titles.at(i % 5), emojis.at(i % 5), true));
    }

    // Creates the drawer without showing it, so that a test can look at the state before the first
    // build. The reference is good until the next open() or the end of the fixture.
    AnalyticsDrawerView& open(const AppTheme& theme = AppTheme::system())
    {
        AnalyticsDrawerView::Dependencies d;
        d.tasks = &tasks;
        d.templates = &templates;
        d.defaults = &defaults;
        d.clock = &clock;
        d.theme = theme;
        d.onClose = [this] { ++closed; };
        drawer = std::make_unique<AnalyticsDrawerView>(d);
        drawer->resize(460, 900);
        return *drawer;
    }
};

// Finds labels by object name at any depth. Without a match the list is empty, which several tests
// use to show that a part is absent.
QStringList labels(const QWidget* root, const QString& name)
{
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>(name))
        out << label->text();
    return out;
}

// Writes a card as "title: value unit", with the delta in brackets. The delta is optional and is
// read after showsComparison() has said yes.
QStringList cardTexts(const QWidget* root)
{
    QStringList out;
    for (const ComparisonStatCard* card : root->findChildren<ComparisonStatCard*>()) {
        const auto& c = card->card();
        out << c.title + QStringLiteral(": ") + c.value + u' ' + c.unit
                + (c.showsComparison() ? QStringLiteral(" (") + *c.delta + u')' : QString());
    }
    return out;
}

// The whole scrolled column, not only the part the window shows.
void savePicture(AnalyticsDrawerView& view, const QString& name)
{
    QWidget* content = view.content();
    content->adjustSize();
    // The content's grandparent is the scroll area around it. The view's height minus that one is
    // the fixed part above and below, to which the full height of the content is added.
    const int height = view.height() - content->parentWidget()->parentWidget()->height() + content->height();
    view.resize(view.width(), height + 40);
    // Lets the layout take up the new size before the picture is taken.
    QCoreApplication::processEvents();
    QVERIFY(view.grab().save(artifactsDir() + u'/' + name));
}

} // namespace

// Each test makes a Fixture of its own, with its own temporary settings, so no test sees what
// another one stored.
class TestAnalyticsDrawer : public QObject {
    Q_OBJECT

private slots:
    // The titles and legends are compared as English text, so the locale must not come from the
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Follows reportBuilds() through the things that should raise it, one at a time. The counts
    // are read straight after each call, so a rebuild has to happen within the change itself and
    // not later in the event loop.
    void rebuildsWhenShownAndOnChanges()
    {
        Fixture f;
        f.fill();
        AnalyticsDrawerView& view = f.open();
        // Nothing is built before the panel is on screen.
        QCOMPARE(view.reportBuilds(), 0);
        QCOMPARE(view.report(), AnalyticsRangeReport::empty());
        view.show();
        QCOMPARE(view.reportBuilds(), 1);
        QVERIFY(view.report().current.plannedBlocks > 0);

        f.tasks.addTask(block(now.date(), 15, 60, QStringLiteral("New"), QStringLiteral("✨"), false));
        QCOMPARE(view.reportBuilds(), 2);
        // 240 minutes puts the start of the day at 4:00, which can move blocks to another day, so
        // the report has to be made anew.
        settings::dayStartMinutes.write(f.defaults, 240);
        QCOMPARE(view.reportBuilds(), 3);
        Template routine;
        routine.name = QStringLiteral("Morning");
        f.templates.addTemplate(routine);
        QCOMPARE(view.reportBuilds(), 4);
        // Switching tabs and unrelated settings never rebuild.
        view.setSelectedTab(AnalyticsDrawerView::AnalyticsTab::year);
        settings::use24HourClock.write(f.defaults, true);
        QCOMPARE(view.reportBuilds(), 4);
    }

    void tabSwitch()
    {
        Fixture f;
        f.fill();
        AnalyticsDrawerView& view = f.open();
        view.show();
        auto* tabs = view.findChild<AnalyticsTabPicker*>();
        QVERIFY(tabs);
        QCOMPARE(tabs->segments()->button(0)->face().text, QStringLiteral("Trends"));
        tabs->segments()->button(1)->click();
        QCOMPARE(view.selectedTab(), AnalyticsDrawerView::AnalyticsTab::month);
        // Still the one build from show(): the Month tab did not need a new range report.
        QCOMPARE(view.reportBuilds(), 1);
        // Only the chosen segment is filled, its text white.
        for (int i = 0; i < 3; ++i) {
            const FaceButton::Face face = tabs->segments()->button(i)->face();
            QCOMPARE(face.fill, i == 1 ? AppTheme::system().accent : QColor(Qt::transparent));
            QCOMPARE(face.foreground, i == 1 ? QColor(Qt::white) : AppTheme::system().secondary);
        }
        QCOMPARE(labels(view.content(), QStringLiteral("periodTitle")), QStringList { "July 2026" });
        // The range belongs to the Trends tab. The search runs directly after the click, so the
        // old tab's widgets must already be gone from content().
        QVERIFY(!view.content()->findChild<AnalyticsRangePicker*>());
        tabs->segments()->button(2)->click();
        QCOMPARE(labels(view.content(), QStringLiteral("periodTitle")), QStringList { "2026" });
    }

    // Segments 0, 1 and 2 stand for 7, 30 and 90 days. A stored -1 means that the test leaves the
    // setting unwritten.
    void rangeSwitchWritesTheSetting_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<qint64>("written");
        QTest::newRow("unset reads as a week") << -1 << 0 << 1 << qint64(30);
        QTest::newRow("14 reads as a week") << 14 << 0 << 2 << qint64(90);
        QTest::newRow("90 back to a week") << 90 << 2 << 0 << qint64(7);
    }

    void rangeSwitchWritesTheSetting()
    {
        QFETCH(int, stored);
        QFETCH(int, shownIndex);
        QFETCH(int, pressed);
        QFETCH(qint64, written);
        Fixture f;
        f.fill();
        if (stored >= 0)
            settings::analyticsRangeDays.write(f.defaults, stored);
        AnalyticsDrawerView& view = f.open();
        view.show();
        auto* picker = view.content()->findChild<AnalyticsRangePicker*>();
        QVERIFY(picker);
        QCOMPARE(picker->segments()->selectedIndex(), shownIndex);
        QCOMPARE(picker->segments()->button(1)->toolTip(), QStringLiteral("Show the last 30 days"));
        picker->segments()->button(pressed)->click();
        QCOMPARE(settings::analyticsRangeDays.read(f.defaults), written);
        // One build from show() and one from the click; writing the setting must not cause a
        // second one.
        QCOMPARE(view.reportBuilds(), 2);
        // The enumerators have their number of days as value, so the range can be compared with
        // the setting directly.
        QCOMPARE(qint64(view.report().range), written);
        // The picker is looked up again because a rebuild may replace the content, and the earlier
        // pointer is not to be used after the click.
        QCOMPARE(view.content()->findChild<AnalyticsRangePicker*>()->segments()->selectedIndex(), pressed);
    }

    // Walks the goal to both ends. One step down from 0.7 would give 0.2 and stops at 0.5, where
    // the minus button goes dead.
    void goalRow()
    {
        Fixture f;
        settings::dailyHourGoal.write(f.defaults, 0.7);
        AnalyticsDrawerView& view = f.open();
        view.show();
        auto* row = view.content()->findChild<GoalSettingRow*>();
        QCOMPARE(row->goalText(), QStringLiteral("0.7h"));
        row->minusButton()->click();
        QCOMPARE(settings::dailyHourGoal.read(f.defaults), 0.5);
        QCOMPARE(view.reportBuilds(), 2);
        QCOMPARE(view.report().dailyGoal, 0.5);
        // The row is fetched again after each change of the goal, as with the range picker.
        row = view.content()->findChild<GoalSettingRow*>();
        QCOMPARE(row->goalText(), QStringLiteral("0.5h"));
        QVERIFY(!row->minusButton()->isEnabled());
        QVERIFY(row->plusButton()->isEnabled());
        // Written past the row, straight to the settings; the row has to follow all the same.
        settings::dailyHourGoal.write(f.defaults, 16.0);
        row = view.content()->findChild<GoalSettingRow*>();
        QCOMPARE(row->goalText(), QStringLiteral("16h"));
        QVERIFY(!row->plusButton()->isEnabled());
        // A press on the disabled button leaves the goal at its upper limit.
        row->plusButton()->click();
        QCOMPARE(settings::dailyHourGoal.read(f.defaults), 16.0);
    }

    void emptyStore()
    {
        Fixture f;
        AnalyticsDrawerView& view = f.open();
        view.show();
        // No card has a delta in brackets, since the seven days before had no blocks either.
        QCOMPARE(cardTexts(view.content()),
            QStringList({ "Planned Hours: 0.0 hrs", "Completions: 0 done", "Follow-Through: 0 %", "Active Days: 0 of 7",
                "Goal Days Met: 0/7 days", "Current Streak: 0 days" }));
        QCOMPARE(labels(view.content(), QStringLiteral("emptyTitle")), QStringList { "No blocks in the last 7 days" });
        // The breakdown of the period stays even when empty, while the cards below that need
        // blocks are left out.
        QVERIFY(view.content()->findChild<QWidget*>(QStringLiteral("periodBreakdownCard")));
        for (const char* absent : { "insightsCard", "topTasksCard", "breakdownCard", "timerAccuracyCard" })
            QVERIFY2(!view.content()->findChild<QWidget*>(QLatin1String(absent)), absent);

        view.setSelectedTab(AnalyticsDrawerView::AnalyticsTab::month);
        QCOMPARE(labels(view.content(), QStringLiteral("emptyTitle")), QStringList { "No blocks yet this month" });
        // The comparison month is empty too: no reference line, so no legend.
        QVERIFY(labels(view.content(), QStringLiteral("legend")).isEmpty());
        // The month's cards do show a delta against an empty month, here 0.0 - 0.0.
        QCOMPARE(cardTexts(view.content()).first(), QStringLiteral("Hours This Month: 0.0 hrs (+0.0h)"));
    }

    // The counterpart to emptyStore(): with the filled month the cards missing there appear, and
    // no tab shows an empty title.
    void filledTabs()
    {
        Fixture f;
        f.fill();
        AnalyticsDrawerView& view = f.open();
        view.show();
        QVERIFY(view.content()->findChild<QWidget*>(QStringLiteral("insightsCard")));
        QVERIFY(view.content()->findChild<QWidget*>(QStringLiteral("timerAccuracyCard")));
        QCOMPARE(labels(view.content(), QStringLiteral("emptyTitle")), QStringList());
        QVERIFY(
            labels(view.content(), QStringLiteral("cardTitle")).contains(QStringLiteral("Top Tasks · Last 7 Days")));

        view.setSelectedTab(AnalyticsDrawerView::AnalyticsTab::month);
        QCOMPARE(labels(view.content(), QStringLiteral("periodSubtitle")),
            QStringList { "Day 15 of 31 · compared with June 2026" });
        // June has blocks, so there is an average to draw and a legend to name it.
        QCOMPARE(labels(view.content(), QStringLiteral("legend")), QStringList { "Avg Jun" });
        QVERIFY(labels(view.content(), QStringLiteral("cardTitle")).contains(QStringLiteral("Top Tasks This Month")));
        view.setSelectedTab(AnalyticsDrawerView::AnalyticsTab::year);
        QCOMPARE(labels(view.content(), QStringLiteral("periodSubtitle")),
            QStringList { "Year in review · compared with 2025" });
        // No block last year: no reference line.
        QVERIFY(labels(view.content(), QStringLiteral("legend")).isEmpty());
    }

    // The button works before the drawer has been shown, and one click calls onClose once.
    void closeButton()
    {
        Fixture f;
        AnalyticsDrawerView& view = f.open();
        view.findChild<FaceButton*>(QStringLiteral("closeButton"))->click();
        QCOMPARE(f.closed, 1);
    }

    // The pictures are not compared with anything; the test fails if one cannot be saved.
    // savePicture() works out the fixed part anew each time, so the height left by one tab does
    // not add to the next.
    void screenshots()
    {
        Fixture f;
        f.fill();
        AnalyticsDrawerView& view = f.open(AppTheme::named(QStringLiteral("Dark")));
        view.show();
        savePicture(view, QStringLiteral("analytics-trends.png"));
        view.setSelectedTab(AnalyticsDrawerView::AnalyticsTab::month);
        savePicture(view, QStringLiteral("analytics-month.png"));
        view.setSelectedTab(AnalyticsDrawerView::AnalyticsTab::year);
        savePicture(view, QStringLiteral("analytics-year.png"));
    }
};

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestAnalyticsDrawer)
#include "tst_analyticsdrawer.moc"
