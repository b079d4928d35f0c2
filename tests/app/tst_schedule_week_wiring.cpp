// The schedule drawer as the shell builds it: the week grid in week mode on
// the drawer's selected week, both ways, and the export menu in its header.

#include "app/shell/ScheduleWeekWiring.h"
#include "schedule/ScheduleDrawerFixture.h"
#include "schedule/model/ScheduleViewMode.h"
#include "schedule/week/WeekCalendarGridView.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace scheduledrawer;

namespace {

std::unique_ptr<WeekDrawerView> openWired(Fixture& f)
{
    WeekDrawerView::Dependencies d;
    d.store = f.store.get();
    d.defaults = &f.defaults;
    d.clock = &f.clock;
    d.hidden = f.hiddenStore.get();
    d.eventSources = { f.source };
    d.theme = AppTheme::named(QStringLiteral("System"));
    d.firstWeekday = Qt::Monday;
    std::unique_ptr<WeekDrawerView> drawer(makeScheduleDrawerWithWeek(d));
    drawer->resize(720, 900);
    return drawer;
}

WeekCalendarGridView* gridOf(const WeekDrawerView& drawer)
{
    return qobject_cast<WeekCalendarGridView*>(drawer.content());
}

} // namespace

class ScheduleWeekWiringTest : public QObject {
    Q_OBJECT
private slots:
    void gridFollowsTheDrawer_data();
    void gridFollowsTheDrawer();
    void exportMenuInTheHeader();
};

void ScheduleWeekWiringTest::gridFollowsTheDrawer_data()
{
    QTest::addColumn<bool>("startsInWeekMode");
    QTest::newRow("opened in week mode") << true;
    QTest::newRow("week mode chosen later") << false;
}

void ScheduleWeekWiringTest::gridFollowsTheDrawer()
{
    QFETCH(bool, startsInWeekMode);
    // Thursday 17 December 2026.
    Fixture f(at(QStringLiteral("2026-12-17 10:00")));
    if (startsInWeekMode)
        schedulemode::write(f.defaults, ScheduleViewMode::week);
    const std::unique_ptr<WeekDrawerView> drawer = openWired(f);
    if (!startsInWeekMode)
        drawer->setMode(ScheduleViewMode::week);
    WeekCalendarGridView* grid = gridOf(*drawer);
    QVERIFY(grid);
    QCOMPARE(grid->weekDays(), drawer->weekDays());
    QCOMPARE(grid->weekDays().first().date(), QDate(2026, 12, 14));

    // The header's step moves the grid; the grid's buttons move the header.
    drawer->step(1);
    QCOMPARE(grid->weekDays(), drawer->weekDays());
    QCOMPARE(grid->weekDays().first().date(), QDate(2026, 12, 21));
    QTest::mouseClick(grid->previousWeekButton(), Qt::LeftButton);
    QTest::mouseClick(grid->previousWeekButton(), Qt::LeftButton);
    QCOMPARE(drawer->selectedDay().date(), QDate(2026, 12, 10));
    QCOMPARE(drawer->weekDays(), grid->weekDays());
}

void ScheduleWeekWiringTest::exportMenuInTheHeader()
{
    Fixture f(at(QStringLiteral("2026-12-17 10:00")));
    const std::unique_ptr<WeekDrawerView> drawer = openWired(f);
    QToolButton* exportButton = nullptr;
    for (QToolButton* b : drawer->findChildren<QToolButton*>())
        if (b->menu())
            exportButton = b;
    QVERIFY(exportButton);
    const QList<QAction*> actions = exportButton->menu()->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("Export as PDF…"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Export as CSV…"));
}

QTEST_MAIN(ScheduleWeekWiringTest)
#include "tst_schedule_week_wiring.moc"
