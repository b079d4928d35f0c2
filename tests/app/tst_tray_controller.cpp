// The tray on the tick, with a set clock: the status item reports a change
// only when its look changed, and the tray icon draws and sets a new image
// only when the image changes; an idle tray still follows the next block's
// start, the tasks, the settings and jumps of the wall clock at the next
// tick.

#include "app/StatusItem.h"
#include "app/TrayController.h"
#include "app/TrayIcon.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Monday 2 March 2026 at hh:mm:ss local time.
QDateTime at(int hh, int mm, int ss = 0) { return QDateTime(QDate(2026, 3, 2), QTime(hh, mm, ss)); }

struct Fixture {
    QTemporaryDir dir;
    ManualClock clock { at(12, 0) };
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    TaskManager tasks { defaults, clock };
    TrayController tray { defaults, clock, DayIndex::of(tasks) };

    explicit Fixture(bool showIcon = false)
    {
        defaults.set(settings::use24HourClock.key(), false);
        tray.createStatusItem(showIcon);
    }

    void add(const QString& title, const QDateTime& start, const QDateTime& end)
    {
        Task task;
        task.id = QUuid::createUuid();
        task.title = title;
        task.createdAt = start;
        task.startTime = start;
        task.endTime = end;
        tasks.addTask(task);
    }

    // ICU puts a narrow no-break space before AM/PM.
    QString title() const
    {
        QString text = tray.statusItem()->appearance().title;
        return text.replace(QChar(0x202F), QLatin1Char(' '));
    }
};

} // namespace

class TrayControllerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void iconSetOnlyWhenItChanges_data()
    {
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("sets");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("icons");
        // Idle, the first tick finds nothing to show and the next comes a minute later.
        QTest::newRow("idle, next block later: nothing changes") << "later"
                                                                 << "" << 0 << 1 << 0;
        QTest::newRow("idle, nothing scheduled") << "none"
                                                 << "" << 0 << 1 << 0;
        // The tooltip's clock changes each second. The small icon shows whole
        // minutes over a gauge that moves in 1/256ths of the block, 28 s
        // here: the gauge's two steps in this minute, and the countdown's
        // "1h" turning to "59" (the stopwatch stays at "1h").
        QTest::newRow("running block: the countdown changes each second") << "running"
                                                                          << "" << 60 << 60 << 3;
        QTest::newRow("running block as a stopwatch") << "running"
                                                      << "stopwatch" << 60 << 60 << 2;
    }

    void iconSetOnlyWhenItChanges()
    {
        QFETCH(QString, schedule);
        QFETCH(QString, mode);
        QFETCH(int, sets);
        QFETCH(int, ticks);
        QFETCH(int, icons);
        Fixture f(true);
        const QString snapshot = f.dir.filePath(QStringLiteral("icon.png"));
        f.tray.trayIcon()->setSnapshotPath(snapshot);
        if (!mode.isEmpty())
            f.defaults.set(settings::timerDisplayMode.key(), mode);
        if (schedule == QLatin1String("later"))
            f.add(QStringLiteral("Lunch"), at(14, 5), at(15, 0));
        else if (schedule == QLatin1String("running"))
            f.add(QStringLiteral("Deep work"), at(11, 0), at(13, 0));
        f.tray.startTick();
        QVERIFY(QFile::exists(snapshot));
        QFile::remove(snapshot);

        QSignalSpy changes(f.tray.statusItem(), &StatusItem::changed);
        QSignalSpy ticked(&f.tray, &TrayController::ticked);
        // The tray icon draws and sets an image only when the image changes.
        int drawn = 0;
        for (int second = 0; second < 60; ++second) {
            f.clock.advanceSecs(1);
            drawn += QFile::remove(snapshot) ? 1 : 0;
        }
        QCOMPARE(ticked.count(), ticks);
        QCOMPARE(changes.count(), sets);
        QCOMPARE(drawn, icons);
    }

    void idleFollowsStartsTasksAndSettings()
    {
        Fixture f;
        f.add(QStringLiteral("Lunch"), at(12, 0, 30), at(13, 0));
        f.tray.startTick();
        QCOMPARE(f.title(), QStringLiteral("12:00 PM"));

        // The block's start shows at the tick it happens.
        f.clock.advanceSecs(29);
        QCOMPARE(f.title(), QStringLiteral("12:00 PM"));
        f.clock.advanceSecs(1);
        QCOMPARE(f.title(), QStringLiteral("59:30"));
        f.clock.advanceSecs(30 * 60);
        QCOMPARE(f.title(), QStringLiteral("29:30"));
        f.clock.advanceSecs(30 * 60);
        QCOMPARE(f.title(), QStringLiteral(""));

        // Idle again: a new block and a settings change show at the next tick.
        f.add(QStringLiteral("Call"), at(14, 0), at(14, 30));
        QCOMPARE(f.title(), QStringLiteral(""));
        f.clock.advanceSecs(1);
        QCOMPARE(f.title(), QStringLiteral("2:00 PM"));
        f.defaults.set(settings::use24HourClock.key(), true);
        f.clock.advanceSecs(1);
        QCOMPARE(f.title(), QStringLiteral("14:00"));
        // So does a new name of the next block, in the tooltip.
        const QUuid call = f.tasks.tasks().last().id;
        f.tasks.commitEdit(call, [](Task& task) { task.title = QStringLiteral("Standup"); });
        f.clock.advanceSecs(1);
        QCOMPARE(f.tray.statusItem()->appearance().description, QStringLiteral("Quorent: next up Standup at 14:00"));
        // A block moved to now starts counting at the next tick.
        f.tasks.moveTask(call, f.clock.now());
        f.clock.advanceSecs(1);
        QCOMPARE(f.title(), QStringLiteral("29:59"));
    }

    // With jumps of the wall clock reported, an idle tray has no minute's
    // wake: it sleeps until the next start, a change, or a reported jump.
    void idleSleepsWhileTheWallClockIsWatched()
    {
        Fixture f;
        f.tray.setWallClockWatched(true);
        f.tray.startTick();
        f.clock.advanceSecs(1);
        QCOMPARE(f.title(), QStringLiteral(""));
        QVERIFY(!f.tray.isTickPending());
        QSignalSpy ticked(&f.tray, &TrayController::ticked);
        f.clock.advanceSecs(3 * 3600);
        QCOMPARE(ticked.count(), 0);

        // A block later on: a few ticks close in on its start, which shows on time.
        f.add(QStringLiteral("Review"), at(16, 0), at(16, 30));
        f.clock.advanceSecs(1);
        QCOMPARE(f.title(), QStringLiteral("4:00 PM"));
        ticked.clear();
        QVERIFY(f.tray.isTickPending());
        f.clock.advanceSecs(f.clock.now().secsTo(at(15, 59, 59)));
        QCOMPARE(f.title(), QStringLiteral("4:00 PM"));
        QVERIFY2(ticked.count() <= 8, qPrintable(QString::number(ticked.count())));
        f.clock.advanceSecs(1);
        QCOMPARE(f.title(), QStringLiteral("30:00"));
        f.clock.advanceSecs(30 * 60);
        QCOMPARE(f.title(), QStringLiteral(""));
        QVERIFY(!f.tray.isTickPending());

        // The clock set back into the last block: the pending tick is far
        // off, so only the report brings the look up to the new time.
        f.add(QStringLiteral("Call"), at(18, 0), at(19, 0));
        f.clock.advanceSecs(1);
        QCOMPARE(f.title(), QStringLiteral("6:00 PM"));
        f.clock.setNow(at(16, 10));
        f.clock.advanceSecs(1);
        QCOMPARE(f.title(), QStringLiteral("6:00 PM"));
        f.tray.wallClockChanged();
        f.clock.advanceSecs(1);
        QCOMPARE(f.title(), QStringLiteral("19:58"));
    }
};

QTEST_MAIN(TrayControllerTest)
#include "tst_tray_controller.moc"
