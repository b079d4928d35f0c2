// The clock and schedule card's labels in both clocks and what each stepper
// press stores, at the limits and from values off the half hour.

#include "settings/panel/ClockSchedule.h"

#include <QTest>

// Each slot runs once per row of its `_data` partner, which Qt Test calls first. The functions
// under test take and return minutes since midnight, so the cases need no widget or stored
// setting.
class ClockScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void labels_data()
    {
        // The rows wrap their numbers in qint64 because Qt Test checks each value's type against
        // its column; a plain int would abort the run.
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("clock24");
        QTest::addColumn<QString>("clock12");
        QTest::newRow("midnight") << qint64(0) << "00:00"
                                  << "12 AM";
        QTest::newRow("half past midnight") << qint64(30) << "00:30"
                                            << "12:30 AM";
        QTest::newRow("nine") << qint64(540) << "09:00"
                              << "9 AM";
        QTest::newRow("off the half hour") << qint64(545) << "09:05"
                                           << "9:05 AM";
        QTest::newRow("noon") << qint64(720) << "12:00"
                              << "12 PM";
        QTest::newRow("half past noon") << qint64(750) << "12:30"
                                        << "12:30 PM";
        QTest::newRow("one") << qint64(780) << "13:00"
                             << "1 PM";
        QTest::newRow("half past two") << qint64(870) << "14:30"
                                       << "2:30 PM";
        QTest::newRow("half past eleven at night") << qint64(1410) << "23:30"
                                                   << "11:30 PM";
        // 1440 is a valid end of day: it reads 24:00 rather than 00:00 on the 24-hour clock, but
        // shares "12 AM" with 0 on the other.
        QTest::newRow("end of the day") << qint64(1440) << "24:00"
                                        << "12 AM";
    }
    void labels()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, clock24);
        QFETCH(QString, clock12);
        // The 24-hour text pads both parts, while the 12-hour text drops the minutes on a full
        // hour: 545 gives 09:05 and 9:05 AM, 540 gives 09:00 and 9 AM.
        QCOMPARE(clockschedule::formatMinutes(minutes, true), clock24);
        QCOMPARE(clockschedule::formatMinutes(minutes, false), clock12);
    }

    void dayStartSteps_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("minus");
        QTest::addColumn<qint64>("plus");
        QTest::newRow("at 0") << qint64(0) << qint64(0) << qint64(30);
        QTest::newRow("at 23:00") << qint64(1380) << qint64(1350) << qint64(1380);
        QTest::newRow("off the half hour") << qint64(545) << qint64(515) << qint64(575);
        QTest::newRow("near 0 stops at 0") << qint64(10) << qint64(0) << qint64(40);
        QTest::newRow("near the end stops at 23:00") << qint64(1370) << qint64(1340) << qint64(1380);
        // The 1380 limit applies to plus and must not pull a later value back: 1439 stays on plus,
        // and minus gives 1439 - 30 = 1409, still above the limit.
        QTest::newRow("stored later than 23:00 stays") << qint64(1439) << qint64(1409) << qint64(1439);
    }
    void dayStartSteps()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, minus);
        QFETCH(qint64, plus);
        // A press moves by 30 from the value itself without snapping to a half hour, so 545 gives
        // 515 and 575.
        QCOMPARE(clockschedule::dayStartMinus(value), minus);
        QCOMPARE(clockschedule::dayStartPlus(value), plus);
    }

    void focusSteps_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<qint64>("startMinus");
        QTest::addColumn<qint64>("startPlus");
        QTest::addColumn<qint64>("endMinus");
        QTest::addColumn<qint64>("endPlus");
        QTest::newRow("defaults") << qint64(540) << qint64(1080) << qint64(510) << qint64(570) << qint64(1050)
                                  << qint64(1110);
        // A window of exactly 30 minutes can't shrink: start plus stays at 600 and end minus at
        // 630, while the outward presses still move.
        QTest::newRow("shortest window") << qint64(600) << qint64(630) << qint64(570) << qint64(600) << qint64(630)
                                         << qint64(660);
        QTest::newRow("whole day") << qint64(0) << qint64(1440) << qint64(0) << qint64(30) << qint64(1410)
                                   << qint64(1440);
        QTest::newRow("off the half hour")
            << qint64(545) << qint64(1085) << qint64(515) << qint64(575) << qint64(1055) << qint64(1115);
        // Written elsewhere: a window shorter than a step never turns a plus
        // into a minus or the other way round.
        QTest::newRow("stored inverted") << qint64(1000) << qint64(900) << qint64(970) << qint64(1000) << qint64(900)
                                         << qint64(930);
    }
    void focusSteps()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(qint64, startMinus);
        QFETCH(qint64, startPlus);
        QFETCH(qint64, endMinus);
        QFETCH(qint64, endPlus);
        QCOMPARE(clockschedule::focusStartMinus(start), startMinus);
        // The limit here is end - 30, but the result may not fall below start: for 1000 and 900
        // the limit is 870, so 1000 stays.
        QCOMPARE(clockschedule::focusStartPlus(start, end), startPlus);
        // The mirror case: the limit is start + 30, yet the result may not rise above end, so 900
        // stays 900 instead of jumping to 1030.
        QCOMPARE(clockschedule::focusEndMinus(end, start), endMinus);
        QCOMPARE(clockschedule::focusEndPlus(end), endPlus);
    }
};

// Runs under a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ClockScheduleTest)
#include "tst_clock_schedule.moc"
