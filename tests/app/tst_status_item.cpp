/*
 * Checks how a day's tasks and the saved settings become the text, tint, gauge and description of
 * a status icon, and how that look is then drawn. The status tests write settings into a Defaults
 * file, build a StatusItem on it, call update() with a chosen moment and a task list, and read
 * appearance() back. The drawing tests skip StatusItem: they fill in a StatusItemAppearance by
 * hand and compare images, fitted font sizes or icon keys. Time is passed in, so no result hangs
 * on the wall clock. StatusItem carries a flash phase from one update to the next, so the order of
 * updates matters within a test.
 */
#include "app/MenuBarIcon.h"
#include "app/StatusItem.h"
#include "model/Formatters.h"
#include "model/TaskOrdering.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

// QTest keeps table cells as QVariant, so a type used in addColumn and QFETCH has to be known to
// the meta-type system. Without these lines the tables below would not compile.
Q_DECLARE_METATYPE(StatusTint)
Q_DECLARE_METATYPE(StatusItemAppearance::Image)
Q_DECLARE_METATYPE(StatusItemAppearance)

namespace {

// One fixed date for the blocks and the moments, so that differences between them are plain clock
// arithmetic.
const QDate kDay(2026, 3, 2);

// Local time on the fixed day; seconds may be left out, so at(10, 55) is 10:55:00.
QDateTime at(int h, int m, int s = 0) { return QDateTime(kDay, QTime(h, m, s)); }

// Builds a scheduled task with a fresh random id, so two blocks with the same title and times
// still differ. The default colour index 1 is the one whose palette colour the appearance table
// expects as blue.
Task block(const QString& title, const QDateTime& start, const QDateTime& end, qint64 colorIndex = 1)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.colorIndex = colorIndex;
    task.createdAt = start;
    task.startTime = start;
    task.endTime = end;
    return task;
}

// Pictures go beside the test binary. The results of mkpath and of the later save calls are
// ignored, so a read-only directory costs the pictures but fails no test.
QString artifactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

// The highest row of the gauge that is strongly filled; -1 when none.
int topOfFill(const QImage& image)
{
    // Rows are scanned from the top and the first hit returns, so the answer is the upper edge of
    // the fill. The alpha limit of 160 keeps the faint icon, which is drawn even at fraction 0,
    // from counting as fill.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 160)
                return y;
    return -1;
}

// A running look made without a StatusItem. The compact title is the part before the first colon:
// "12:22" gives "12", "01:02:05" gives "01", and "9", having no colon, stays "9".
StatusItemAppearance clockLook(const QString& title, StatusTint tint = StatusTint::label)
{
    StatusItemAppearance look;
    look.title = title;
    look.compactTitle = title.section(QLatin1Char(':'), 0, 0);
    look.image = StatusItemAppearance::Image::gauge;
    look.gaugeColor = QColor(Qt::green);
    look.gaugeFraction = 0.4;
    look.tint = tint;
    return look;
}

// The icon drawn on a thread of its own, where nothing drawn before is kept.
QImage renderedAfresh(const StatusItemAppearance& look, int size, const QColor& labelColor)
{
    // The lambda writes to this local by reference, which holds because wait() returns before the
    // image is read and before the function ends. Waiting also matters to the unique_ptr, since a
    // QThread must not be destroyed while it runs.
    QImage image;
    std::unique_ptr<QThread> thread(QThread::create([&] { image = renderTrayIcon(look, size, labelColor); }));
    thread->start();
    thread->wait();
    return image;
}

} // namespace

// QTest runs the private slots in the order they are declared and feeds each one the rows of its
// _data slot, if it has one. The temporary directory is shared by the whole run, so each test and
// each row picks a file name of its own; a reused name would let settings written earlier leak
// into a later case.
class StatusItemTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Runs once, ahead of the other slots, so the locale is in place before the first StatusItem
    // formats a time.
    void initTestCase()
    {
        // Clock texts below are the English ones.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // An empty style, mode or fill means the setting is not written at all, so those rows pin down
    // the defaults. The times are chosen around the limits where the tint, the clock format or the
    // gauge changes.
    void appearance_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("blockMinutes"); // the block starts at 10:00
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<qint64>("colorIndex");
        QTest::addColumn<QString>("title");
        QTest::addColumn<StatusTint>("tint");
        QTest::addColumn<QString>("description");
        QTest::addColumn<StatusItemAppearance::Image>("image");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QColor>("gauge"); // invalid: the label colour

        using Img = StatusItemAppearance::Image;
        // Index 1 is what these rows store in the task, so with no fill setting the gauge is
        // expected in the task's own palette colour.
        const QColor blue = *paletteColor(1);
        const QString remaining = QStringLiteral("Quorent: Deep work, %1 remaining");

        // 10:15:30 is 930 s into a 3600 s block, so 2670 s are left: 44:30 on the clock and 2670 /
        // 3600 = 0.7416667 in the gauge.
        QTest::newRow("countdown, quarter gone")
            << at(10, 15, 30) << 60 << ""
            << ""
            << "" << qint64(1) << "44:30" << StatusTint::label << remaining.arg(QStringLiteral("44:30")) << Img::gauge
            << 0.7416667 << blue;
        // The same moment counted upwards: the title, the word in the description and the gauge
        // all switch to the time gone, 930 / 3600 = 0.2583333.
        QTest::newRow("stopwatch, quarter gone")
            << at(10, 15, 30) << 60 << "iconAndTimer"
            << "stopwatch"
            << "" << qint64(1) << "15:30" << StatusTint::label << "Quorent: Deep work, 15:30 elapsed" << Img::gauge
            << 0.2583333 << blue;
        // 3400 s are gone, so the gauge stands at 3400 / 3600 = 0.9444444, but the tint is yellow
        // because of the 200 s still left.
        QTest::newRow("stopwatch colour follows time left")
            << at(10, 56, 40) << 60 << ""
            << "stopwatch"
            << "" << qint64(1) << "56:40" << StatusTint::yellow << "Quorent: Deep work, 56:40 elapsed" << Img::gauge
            << 0.9444444 << blue;
        // This row and the next fix the yellow limit from both sides: 301 s left is still the
        // label tint, 300 s is already yellow.
        QTest::newRow("301 s left: label")
            << at(10, 54, 59) << 60 << ""
            << ""
            << "" << qint64(1) << "05:01" << StatusTint::label << remaining.arg(QStringLiteral("05:01")) << Img::gauge
            << 301 / 3600.0 << blue;
        QTest::newRow("300 s left: yellow")
            << at(10, 55) << 60 << ""
            << ""
            << "" << qint64(1) << "05:00" << StatusTint::yellow << remaining.arg(QStringLiteral("05:00")) << Img::gauge
            << 300 / 3600.0 << blue;
        // The last second before flashing begins; at 60 s left the next row expects the flash
        // instead of yellow.
        QTest::newRow("61 s left: yellow")
            << at(10, 58, 59) << 60 << ""
            << ""
            << "" << qint64(1) << "01:01" << StatusTint::yellow << remaining.arg(QStringLiteral("01:01")) << Img::gauge
            << 61 / 3600.0 << blue;
        // Each row has a new StatusItem with a single update, so this shows the first phase of the
        // flash, which is white.
        QTest::newRow("60 s left: flashes, white first")
            << at(10, 59) << 60 << ""
            << ""
            << "" << qint64(1) << "01:00" << StatusTint::white << remaining.arg(QStringLiteral("01:00")) << Img::gauge
            << 60 / 3600.0 << blue;
        // 5400 s left is past an hour, so the hours field appears, and the gauge is measured
        // against the block's own length: 5400 / 7200 = 0.75.
        QTest::newRow("two hours, 1h30 left")
            << at(10, 30) << 120 << ""
            << ""
            << "" << qint64(1) << "01:30:00" << StatusTint::label << remaining.arg(QStringLiteral("01:30:00"))
            << Img::gauge << 0.75 << blue;
        QTest::newRow("59:59 stays short")
            << at(10, 0, 1) << 60 << ""
            << ""
            << "" << qint64(1) << "59:59" << StatusTint::label << remaining.arg(QStringLiteral("59:59")) << Img::gauge
            << 3599 / 3600.0 << blue;
        // Without an image the gauge fraction and colour are still filled in, so a reader of the
        // appearance has to go by the image field and not by whether there is a gauge colour.
        QTest::newRow("timer only: no image")
            << at(10, 15, 30) << 60 << "timerOnly"
            << ""
            << "" << qint64(1) << "44:30" << StatusTint::label << remaining.arg(QStringLiteral("44:30")) << Img::none
            << 0.7416667 << blue;
        // The title is dropped, yet the description keeps the clock, so the time left can still be
        // read from there.
        QTest::newRow("icon badge: no title")
            << at(10, 15, 30) << 60 << "iconBadge"
            << ""
            << "" << qint64(1) << "" << StatusTint::label << remaining.arg(QStringLiteral("44:30")) << Img::gauge
            << 0.7416667 << blue;
        // None of the three stored words is recognised, and the result equals the first row's:
        // each setting falls back to its default by itself.
        QTest::newRow("unknown style is icon and timer")
            << at(10, 15, 30) << 60 << "sparkles"
            << "hourglass"
            << "rainbow" << qint64(1) << "44:30" << StatusTint::label << remaining.arg(QStringLiteral("44:30"))
            << Img::gauge << 0.7416667 << blue;
        // Index 9 has no palette entry, so the expected colour is systemBlue and not a missing
        // one.
        QTest::newRow("task colour outside palette: blue")
            << at(10, 15, 30) << 60 << ""
            << ""
            << "taskColor" << qint64(9) << "44:30" << StatusTint::label << remaining.arg(QStringLiteral("44:30"))
            << Img::gauge << 0.7416667 << systemBlue;
        // An invalid QColor in the table stands for no gauge colour of its own; the fill then
        // takes the label colour when drawn.
        QTest::newRow("white fill: label colour")
            << at(10, 15, 30) << 60 << ""
            << ""
            << "white" << qint64(1) << "44:30" << StatusTint::label << remaining.arg(QStringLiteral("44:30"))
            << Img::gauge << 0.7416667 << QColor();
        // The hue is a third of the fraction left: 1.0 gives 1/3, which is green, and it slides
        // towards 0, which is red, as the block runs out.
        QTest::newRow("time based at the start: green")
            << at(10, 0) << 60 << ""
            << ""
            << "timeBased" << qint64(1) << "01:00:00" << StatusTint::label << remaining.arg(QStringLiteral("01:00:00"))
            << Img::gauge << 1.0 << QColor::fromHsvF(1.0f / 3.0f, 0.8f, 0.95f);
        // With 1 s left the hue is 1 / 3600 / 3, about 0.0001, as good as red. The tint is white
        // because this is again a first flash.
        QTest::newRow("time based near the end: red")
            << at(10, 59, 59) << 60 << ""
            << ""
            << "timeBased" << qint64(1) << "00:01" << StatusTint::white << remaining.arg(QStringLiteral("00:01"))
            << Img::gauge << 1 / 3600.0 << QColor::fromHsvF(float(1 / 3600.0 / 3.0), 0.8f, 0.95f);
    }

    // Runs one row through a Defaults file and a StatusItem of its own, so neither settings nor
    // flash phase carry over from the row before.
    void appearance()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, blockMinutes);
        QFETCH(QString, style);
        QFETCH(QString, mode);
        QFETCH(QString, fill);
        QFETCH(qint64, colorIndex);
        QFETCH(QString, title);
        QFETCH(StatusTint, tint);
        QFETCH(QString, description);
        QFETCH(StatusItemAppearance::Image, image);
        QFETCH(double, fraction);
        QFETCH(QColor, gauge);

        Defaults defaults(m_dir.filePath(QStringLiteral("%1.json").arg(QTest::currentDataTag())));
        // Writing an empty string would store a value; leaving the key out is what makes an empty
        // cell test the default.
        if (!style.isEmpty())
            defaults.set(settings::menuBarStyle.key(), style);
        if (!mode.isEmpty())
            defaults.set(settings::timerDisplayMode.key(), mode);
        if (!fill.isEmpty())
            defaults.set(settings::menuBarFillColor.key(), fill);
        // Built after the settings are written, so the test does not depend on the item noticing a
        // later change.
        StatusItem item(defaults);
        const QList<Task> tasks { block(
            QStringLiteral("Deep work"), at(10, 0), at(10, 0).addSecs(blockMinutes * 60), colorIndex) };
        item.update(now, tasks);

        const StatusItemAppearance& a = item.appearance();
        QCOMPARE(a.title, title);
        QCOMPARE(a.tint, tint);
        QCOMPARE(a.description, description);
        QCOMPARE(a.image, image);
        // The table gives some fractions to seven decimals, so they are compared with a tolerance
        // and the actual value is printed on failure.
        QVERIFY2(qAbs(a.gaugeFraction - fraction) < 1e-4, qPrintable(QString::number(a.gaugeFraction)));
        // Turns a missing colour into an invalid QColor, the table's mark for the label colour, so
        // one comparison covers both cases.
        QCOMPARE(a.gaugeColor.value_or(QColor()), gauge);
        // The badge style has no title to set in a font, so nothing is asked of the font fields
        // there.
        if (style != QLatin1String("iconBadge")) {
            QCOMPARE(a.fontPointSize, 14);
            QVERIFY(a.mediumWeight);
        }

        // For a look, not for comparison.
        renderTrayIcon(a, 64, Qt::black)
            .save(artifactDir()
                + QStringLiteral("/status-%1.png")
                      .arg(QString::fromLatin1(QTest::currentDataTag())
                               .replace(QLatin1Char(' '), QLatin1Char('_'))
                               .remove(QLatin1Char(':'))
                               .remove(QLatin1Char(','))));
    }

    // Feeds one item a run of moments, because the flash phase lives in the item and moves on with
    // the updates. With 62 s left the tint is yellow; at 60, 59, 58 and 57 s it goes white, red,
    // white, red.
    void lastMinuteFlashes()
    {
        Defaults defaults(m_dir.filePath(QStringLiteral("flash.json")));
        StatusItem item(defaults);
        const QList<Task> tasks { block(QStringLiteral("Call"), at(10, 0), at(11, 0)) };
        QList<StatusTint> tints;
        for (const QDateTime& now : { at(10, 58, 58), at(10, 59), at(10, 59, 1), at(10, 59, 2), at(10, 59, 3) }) {
            item.update(now, tasks);
            tints.append(item.appearance().tint);
        }
        QCOMPARE(tints,
            (QList<StatusTint> {
                StatusTint::yellow, StatusTint::white, StatusTint::red, StatusTint::white, StatusTint::red }));
        // The flag agrees with the tint just shown: true after the red of 10:59:03, and false one
        // update later.
        QVERIFY(item.flashRed());
        // Ending mid-flash: the first update after the block resets the phase.
        item.update(at(10, 59, 4), tasks);
        QVERIFY(!item.flashRed());
        // 11:00 is the block's end and already outside it, so the item is idle. The flag returns
        // to true even though it was false just before, which lets the next flash open with white
        // again.
        item.update(at(11, 0), tasks);
        QVERIFY(item.flashRed());
        QCOMPARE(item.appearance().tint, StatusTint::secondaryLabel);
    }

    // The moment is noon in every row; what varies is whether Lunch at 14:05 exists, the clock
    // format and the style.
    void idle_data()
    {
        QTest::addColumn<bool>("hasNext");
        QTest::addColumn<bool>("use24");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<StatusItemAppearance::Image>("image");
        using Img = StatusItemAppearance::Image;
        QTest::newRow("next block, 12-hour") << true << false << ""
                                             << "2:05 PM"
                                             << "Quorent: next up Lunch at 2:05 PM" << Img::templateIcon;
        QTest::newRow("next block, 24-hour") << true << true << ""
                                             << "14:05"
                                             << "Quorent: next up Lunch at 14:05" << Img::templateIcon;
        // With no next block the title is empty but the template icon stays, so something is still
        // visible in the tray.
        QTest::newRow("nothing scheduled") << false << false << ""
                                           << ""
                                           << "Quorent: nothing scheduled" << Img::templateIcon;
        QTest::newRow("timer only, nothing: neither image nor text") << false << false << "timerOnly"
                                                                     << ""
                                                                     << "Quorent: nothing scheduled" << Img::none;
        // As when running, the badge drops the title while the description still names the next
        // block and its start.
        QTest::newRow("icon badge with a next block") << true << false << "iconBadge"
                                                      << ""
                                                      << "Quorent: next up Lunch at 2:05 PM" << Img::templateIcon;
    }

    // Checks the look between blocks: the next start takes the place of the clock, in a smaller
    // and lighter font.
    void idle()
    {
        QFETCH(bool, hasNext);
        QFETCH(bool, use24);
        QFETCH(QString, style);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(StatusItemAppearance::Image, image);
        Defaults defaults(m_dir.filePath(QStringLiteral("idle-%1.json").arg(QTest::currentDataTag())));
        defaults.set(settings::use24HourClock.key(), use24);
        if (!style.isEmpty())
            defaults.set(settings::menuBarStyle.key(), style);
        StatusItem item(defaults);
        // A block that is already over is in the list in every row, so "nothing scheduled" also
        // shows that past blocks are not offered as the next one.
        QList<Task> tasks { block(QStringLiteral("Earlier"), at(8, 0), at(9, 0)) };
        if (hasNext)
            tasks.append(block(QStringLiteral("Lunch"), at(14, 5), at(15, 0)));
        item.update(at(12, 0), tasks);

        const StatusItemAppearance& a = item.appearance();
        // ICU puts a narrow no-break space before AM/PM.
        const auto plain = [](QString text) { return text.replace(QChar(0x202F), QLatin1Char(' ')); };
        QCOMPARE(plain(a.title), title);
        QCOMPARE(plain(a.description), description);
        QCOMPARE(a.image, image);
        // Idle looks carry no gauge colour, whichever style is set.
        QVERIFY(!a.gaugeColor.has_value());
        // Tint and font are checked for the default style alone; the timer-only and badge rows
        // leave them open.
        if (style.isEmpty()) {
            QCOMPARE(a.tint, StatusTint::secondaryLabel);
            QCOMPARE(a.fontPointSize, 12);
            QVERIFY(!a.mediumWeight);
        }
    }

    void startsWithPlaceholder()
    {
        Defaults defaults(m_dir.filePath(QStringLiteral("placeholder.json")));
        StatusItem item(defaults);
        QCOMPARE(item.appearance().title, QStringLiteral("01:00"));
        QCOMPARE(item.appearance().image, StatusItemAppearance::Image::templateIcon);
    }

    // The hours field appears from 3600 s on and not before, and every field has two digits: 36061
    // s is 10 h, 1 min and 1 s.
    void clockText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("59:59") << qint64(3599) << "59:59";
        QTest::newRow("one hour") << qint64(3600) << "01:00:00";
        QTest::newRow("ten hours") << qint64(36000 + 61) << "10:01:01";
    }

    void clockText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(StatusItem::clockText(seconds), text);
    }

    // The compact title holds a single unit, cut down and not rounded: at 10:30, 1 h 30 min are
    // left and the text is "1h".
    void compactText_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("compact");
        // The block runs 10:00 to 12:00; a later one starts at 14:05.
        QTest::newRow("hours left: whole hours") << at(10, 30) << ""
                                                 << "1h";
        // 742 s are left, which is 12:22, and the seconds are dropped.
        QTest::newRow("minutes left: the minutes") << at(11, 47, 38) << ""
                                                   << "12";
        // Exactly 60 s still counts as a minute; the switch to seconds, marked with an "s", comes
        // below that.
        QTest::newRow("one minute left") << at(11, 59) << ""
                                         << "1";
        QTest::newRow("last minute: seconds") << at(11, 59, 15) << ""
                                              << "45s";
        // 450 s are gone, 7:30 on the clock, so the text is "7" with no leading zero.
        QTest::newRow("stopwatch: the minutes gone") << at(10, 7, 30) << "stopwatch"
                                                     << "7";
        // The full title would end in PM; the compact one keeps the digits and the colon.
        QTest::newRow("idle: the start time's digits") << at(13, 0) << ""
                                                       << "2:05";
    }
    void compactText()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, mode);
        QFETCH(QString, compact);
        Defaults defaults(m_dir.filePath(QStringLiteral("compact-%1.json").arg(QTest::currentDataTag())));
        // Set explicitly because the idle row expects "2:05", which a 24-hour clock would turn
        // into 14:05.
        defaults.set(settings::use24HourClock.key(), false);
        if (!mode.isEmpty())
            defaults.set(settings::timerDisplayMode.key(), mode);
        StatusItem item(defaults);
        item.update(now,
            { block(QStringLiteral("Focus"), at(10, 0), at(12, 0)),
                block(QStringLiteral("Lunch"), at(14, 5), at(15, 0)) });
        QCOMPARE(item.appearance().compactTitle, compact);
    }

    // Takes one item through running with a block to follow, running the last block, and idle. The
    // moments are not in order, 14:30 coming before 13:00, so a line left over from an earlier
    // update would show.
    void nextUpOnlyWhileRunning()
    {
        Defaults defaults(m_dir.filePath(QStringLiteral("nextup.json")));
        defaults.set(settings::use24HourClock.key(), true);
        StatusItem item(defaults);
        const QList<Task> tasks { block(QStringLiteral("Focus"), at(10, 0), at(12, 0)),
            block(QStringLiteral("Lunch"), at(14, 5), at(15, 0)) };
        item.update(at(11, 0), tasks);
        QCOMPARE(item.appearance().nextUp, QStringLiteral("Next: Lunch at 14:05"));
        // The last block of the day has nothing after it.
        item.update(at(14, 30), tasks);
        QCOMPARE(item.appearance().nextUp, QString());
        // Idle, the next block is the description itself.
        item.update(at(13, 0), tasks);
        QCOMPARE(item.appearance().nextUp, QString());
    }

    // Whether the short form is used depends on the title and the icon size together: at 32 px
    // "01:02:05" is too long while "9" fits.
    void smallTraysDrawTheCompactText_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("compact");
        QTest::newRow("22 px: minutes only") << "12:22" << 22 << true;
        QTest::newRow("32 px: still too small for the clock") << "01:02:05" << 32 << true;
        QTest::newRow("64 px: the whole clock") << "12:22" << 64 << false;
        QTest::newRow("short title fits as it is") << "9" << 32 << false;
    }
    void smallTraysDrawTheCompactText()
    {
        QFETCH(QString, title);
        QFETCH(int, size);
        QFETCH(bool, compact);
        // The compact title is fixed at "12" for each row, so for the title "9" the two texts
        // differ and the choice between them is a real one.
        StatusItemAppearance look;
        look.title = title;
        look.compactTitle = QStringLiteral("12");
        look.image = StatusItemAppearance::Image::gauge;
        look.gaugeColor = QColor(Qt::green);
        look.gaugeFraction = 0.4;
        // Asks for the decision directly; the drawing below is checked for its size, since its
        // pixels depend on the fonts installed.
        QCOMPARE(trayIconUsesCompactTitle(look, size), compact);
        const QImage icon = renderTrayIcon(look, size, Qt::black);
        QCOMPARE(icon.size(), QSize(size, size));
        // For a look, not for comparison.
        icon.scaled(size * 4, size * 4, Qt::KeepAspectRatio, Qt::FastTransformation)
            .save(artifactDir()
                + QStringLiteral("/tray-%1px-%2.png")
                      .arg(size)
                      .arg(compact ? QStringLiteral("compact") : QStringLiteral("full")));
    }

    // The tray redraws its icon every second from artwork and text sizes kept
    // between drawings; after any other looks, sizes and colours, an icon
    // must come out as it does when drawn from nothing.
    // The size found is the largest that fits, for short and long texts in
    // narrow and wide bands, found afresh or again.
    void fittedSizeIsTheLargestThatFits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("band");
        QTest::newRow("clock in a small icon") << QStringLiteral("12:34") << QRectF(0, 0, 22, 9);
        QTest::newRow("hours in a large icon") << QStringLiteral("10:00:00") << QRectF(0, 0, 64, 26);
        QTest::newRow("two digits, room to spare") << QStringLiteral("10") << QRectF(0, 0, 64, 30);
        QTest::newRow("long title in a narrow band") << QStringLiteral("Review and plan") << QRectF(0, 0, 30, 40);
        // The lowest band there is: the height alone caps the size at 1, even if the text is then
        // wider than the band.
        QTest::newRow("one pixel high") << QStringLiteral("12:34") << QRectF(0, 0, 22, 1);
    }

    void fittedSizeIsTheLargestThatFits()
    {
        QFETCH(QString, text);
        QFETCH(QRectF, band);
        QFont font;
        font.setStyleHint(QFont::Monospace);
        font.setFamily(QStringLiteral("monospace"));
        // Measures the text independently of fittedPixelSize, on a copy of the same font, so the
        // function is not checked against its own figures.
        const auto width = [&](int size) {
            QFont sized = font;
            sized.setPixelSize(size);
            return QFontMetricsF(sized).horizontalAdvance(text);
        };
        // The first pass may have to search for the size and the second may get a remembered one;
        // both must meet the same conditions.
        for (int pass = 0; pass < 2; ++pass) {
            const int size = fittedPixelSize(font, text, band);
            // The size is at least 1, since a font cannot have a pixel size of 0, and never above
            // the band's height in whole pixels.
            QVERIFY(size >= 1 && size <= std::max(1, int(band.height())));
            // The text may take 98% of the band's width, 21.56 of 22 px for instance. Size 1 is
            // exempt because there is nothing smaller to fall back on when the text is still too
            // wide.
            if (size > 1)
                QVERIFY2(width(size) <= band.width() * 0.98, qPrintable(QString::number(size)));
            // If the height did not stop the search, the width must have: one pixel more would be
            // too wide. This is what tells the largest size from one that merely fits.
            if (size < int(band.height()))
                QVERIFY2(width(size + 1) > band.width() * 0.98, qPrintable(QString::number(size)));
        }
    }

    // The sizes are among those drawn first in the test, so each row meets artwork already kept
    // for its own size as well as for others.
    void keptArtworkDrawsAsNew_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("size");
        QTest::addColumn<QColor>("labelColor");
        QTest::newRow("22 px, compact, after a full clock at 64 px") << "12:22" << 22 << QColor(Qt::black);
        QTest::newRow("64 px, full clock, light panel") << "09:59" << 64 << QColor(Qt::white);
        QTest::newRow("32 px, hours, after the short form") << "01:02:05" << 32 << QColor(Qt::black);
        QTest::newRow("a single digit after two") << "9" << 26 << QColor(Qt::black);
    }
    // Fills whatever the drawing code keeps on this thread with other looks, draws the wanted
    // look, and compares it pixel by pixel with one drawn on a new thread. A kept item filed under
    // too few properties would show up as a difference.
    void keptArtworkDrawsAsNew()
    {
        QFETCH(QString, title);
        QFETCH(int, size);
        QFETCH(QColor, labelColor);
        const StatusItemAppearance look = clockLook(title);
        // Other texts of the same shape, other sizes, tints and panel colours first.
        for (const int other : { 64, 22, 32, 26 })
            for (const QColor& panel : { QColor(Qt::black), QColor(Qt::white) }) {
                // A text with the shape of a minute clock but other digits, tint and panel colour:
                // the nearest thing to a wrong match for "12:22" or "09:59".
                renderTrayIcon(clockLook(QStringLiteral("88:88"), StatusTint::red), other, panel);
                renderTrayIcon(clockLook(QStringLiteral("10:00:00")), other, panel);
                renderTrayIcon(clockLook(QStringLiteral("10")), other, panel);
            }
        const QImage kept = renderTrayIcon(look, size, labelColor);
        QCOMPARE(kept, renderedAfresh(look, size, labelColor));
        // And the silhouette of one colour is not handed out for another.
        QVERIFY(menuBarIcon(size, Qt::red) != menuBarIcon(size, Qt::blue));
    }

    // A tray sets its icon again only when the icon's key changes: looks
    // with one key must draw one image, and what shows must change the key.
    void iconKeyFollowsWhatIsDrawn_data()
    {
        QTest::addColumn<StatusItemAppearance>("a");
        QTest::addColumn<StatusItemAppearance>("b");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("same");
        // The title's first part is 12 both here and a second later, so the compact titles agree
        // while the full ones differ; which is drawn depends on the size.
        const StatusItemAppearance base = clockLook(QStringLiteral("12:22"));
        StatusItemAppearance nextSecond = clockLook(QStringLiteral("12:21"));
        QTest::newRow("small tray: minutes only, a second later") << base << nextSecond << 22 << false << true;
        QTest::newRow("large tray: the whole clock, a second later") << base << nextSecond << 64 << false << false;
        QTest::newRow("panel: the title is not drawn")
            << base << clockLook(QStringLiteral("9:59")) << 64 << true << true;
        StatusItemAppearance withinStep = base;
        // Moves the gauge by a twentieth of a step. It stays in the same step as long as 0.4 does
        // not lie right at the edge of one, so a change to gaugeSteps can upset this row.
        withinStep.gaugeFraction += 0.05 / gaugeSteps;
        QTest::newRow("gauge within its step") << base << withinStep << 64 << false << true;
        StatusItemAppearance nextStep = base;
        // A whole step further, the fraction lands in another step wherever 0.4 lay within its
        // own.
        nextStep.gaugeFraction += 1.0 / gaugeSteps;
        QTest::newRow("gauge a step on") << base << nextStep << 64 << true << false;
        StatusItemAppearance near8Bit = base;
        near8Bit.gaugeColor = QColor(51, 204, 77);
        StatusItemAppearance nudged = near8Bit;
        // QColor holds 16 bits a channel, and one 8-bit step is 257 of those. Red goes from 51 *
        // 257 = 13107 to 13108, which is still 51 in 8 bits, so the two colours are unequal as
        // QColor but draw alike.
        const QRgba64 fine = near8Bit.gaugeColor->rgba64();
        nudged.gaugeColor = QColor::fromRgba64(fine.red() + 1, fine.green(), fine.blue() - 1, fine.alpha());
        QTest::newRow("gauge colour within 8 bits") << near8Bit << nudged << 64 << true << true;
        QTest::newRow("gauge colour changed") << near8Bit << base << 64 << true << false;
        // Text, size and gauge are the same, so the tint alone has to change the key, or the flash
        // would not be seen.
        QTest::newRow("urgent flash: red, then white")
            << clockLook(QStringLiteral("00:09"), StatusTint::red)
            << clockLook(QStringLiteral("00:09"), StatusTint::white) << 22 << false << false;
        // Both titles are cleared because either could be drawn, depending on the size; with no
        // text left the tint has no effect on the image.
        StatusItemAppearance plain = base;
        plain.title.clear();
        plain.compactTitle.clear();
        StatusItemAppearance plainOtherTint = plain;
        plainOtherTint.tint = StatusTint::yellow;
        QTest::newRow("no title: the tint has nothing to colour") << plain << plainOtherTint << 22 << false << true;
    }

    void iconKeyFollowsWhatIsDrawn()
    {
        QFETCH(StatusItemAppearance, a);
        QFETCH(StatusItemAppearance, b);
        QFETCH(int, size);
        QFETCH(bool, panel);
        QFETCH(bool, same);
        // Takes the pixel size as an argument, unlike draw below, so that the same look can also
        // be keyed at a neighbouring size.
        const auto key = [&](const StatusItemAppearance& look, int px) {
            return panel ? panelIconKey(look, px, Qt::black) : trayIconKey(look, px, Qt::black);
        };
        const auto draw = [&](const StatusItemAppearance& look) {
            return panel ? renderPanelIcon(look, size, Qt::black) : renderTrayIcon(look, size, Qt::black);
        };
        // Equality of the keys is checked in both directions, but images are compared just when
        // the keys agree: two keys may differ for looks that happen to draw the same.
        QCOMPARE(key(a, size) == key(b, size), same);
        if (same)
            QCOMPARE(draw(a), draw(b));
        // The size and the panel's colour are drawn too.
        QVERIFY(key(a, size) != key(a, size + 1));
        // Uses the tray key even in the panel rows, so this line says nothing about the colour in
        // panelIconKey.
        QVERIFY(trayIconKey(a, size, Qt::black) != trayIconKey(a, size, Qt::white));
    }

    // Checks the choice of the running and the next task and the sort order behind them, with
    // overlaps, equal starts and a task without times.
    void runningAndNext()
    {
        // Starts before First but stands after it in the list, so list order and start order give
        // different answers at 10:10, when both blocks run.
        Task second = block(QStringLiteral("Second"), at(9, 30), at(11, 0));
        Task first = block(QStringLiteral("First"), at(10, 0), at(10, 30));
        first.isCompleted = true;
        Task unscheduled = block(QStringLiteral("Someday"), at(0, 0), at(0, 0));
        // A task without times must be passed over by both searches and sorted behind the
        // scheduled ones.
        unscheduled.startTime.reset();
        unscheduled.endTime.reset();
        Task laterA = block(QStringLiteral("Later A"), at(15, 0), at(16, 0));
        Task laterB = block(QStringLiteral("Later B"), at(15, 0), at(15, 30));
        Task soon = block(QStringLiteral("Soon"), at(13, 0), at(13, 30));
        const QList<Task> tasks { unscheduled, first, second, laterA, laterB };

        // Overlapping blocks: the earlier in the store runs, completed or not.
        QCOMPARE(runningTask(tasks, at(10, 10))->title, QStringLiteral("First"));
        QCOMPARE(runningTask(tasks, at(10, 30))->title, QStringLiteral("Second"));
        // The end is not inside the block.
        QVERIFY(!runningTask(tasks, at(11, 0)));
        // Equal starts: the first in store order; a start equal to the moment is not "after" it.
        QCOMPARE(nextTask(tasks, at(12, 0))->title, QStringLiteral("Later A"));
        QVERIFY(!nextTask(tasks, at(15, 0)));
        // Soon is added at the end of the list yet wins, as 13:00 comes before 15:00: list order
        // decides between equal starts and nothing more.
        QCOMPARE(nextTask(tasks + QList<Task> { soon }, at(12, 0))->title, QStringLiteral("Soon"));

        // These five checks cover what the standard sort asks of a comparison: nothing comes
        // before itself, and equal starts give false both ways round. Breaking either makes the
        // sort undefined.
        QVERIFY(compareByStartTime(first, unscheduled));
        QVERIFY(!compareByStartTime(unscheduled, first));
        QVERIFY(!compareByStartTime(unscheduled, unscheduled));
        QVERIFY(!compareByStartTime(laterA, laterB));
        QVERIFY(!compareByStartTime(laterB, laterA));
        QList<Task> sorted = tasks;
        // Later A and Later B compare as equal, so it takes a stable sort to keep them in list
        // order.
        std::stable_sort(sorted.begin(), sorted.end(), compareByStartTime);
        QStringList order;
        for (const Task& t : sorted)
            order.append(t.title);
        QCOMPARE(order,
            (QStringList { QStringLiteral("Second"), QStringLiteral("First"), QStringLiteral("Later A"),
                QStringLiteral("Later B"), QStringLiteral("Someday") }));
    }

    // The icon is 64 px high and fills from the bottom, so the edge is near 64 * (1 - fraction):
    // 48 for a quarter, 16 for three quarters. 1.7 is treated as full.
    void gaugeFillFollowsFraction_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("expectedTop"); // -1: nothing filled
        QTest::newRow("empty") << 0.0 << -1;
        QTest::newRow("quarter") << 0.25 << 48;
        QTest::newRow("three quarters") << 0.75 << 16;
        QTest::newRow("over full is full") << 1.7 << 1;
    }

    void gaugeFillFollowsFraction()
    {
        QFETCH(double, fraction);
        QFETCH(int, expectedTop);
        // The fill is red and the label black, but topOfFill looks at alpha alone, so the colours
        // do not affect the result.
        const QImage gauge = makeMenuBarFillIcon(QColor(Qt::red), fraction, 64, Qt::black);
        QCOMPARE(gauge.size(), QSize(64, 64));
        const int top = topOfFill(gauge);
        // An empty gauge must have no strong pixel at all, while a filled one may be two rows off,
        // which leaves room for soft edges.
        if (expectedTop < 0)
            QCOMPARE(top, -1);
        else
            QVERIFY2(qAbs(top - expectedTop) <= 2, qPrintable(QString::number(top)));
        // The faint icon is drawn whatever the fill.
        QVERIFY(qAlpha(gauge.pixel(32, 36)) > 0);
    }
};

// Supplies main() with the application object that fonts need before the slots run. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(StatusItemTest)
#include "tst_status_item.moc"
