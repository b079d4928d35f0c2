// The usage-data notice: what "Continue" stores, the switch, the Return key,
// and where the window sits. Pictures go to artifacts/ for a look.
#include "analytics/AnalyticsCollector.h"
#include "analytics/AnalyticsConsent.h"
#include "analytics/views/AnalyticsConsentWindow.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/ToggleSwitch.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Members are built in the order written and destroyed in reverse: the directory comes first
// because the settings file lies in it, and the window last because it needs the collector, the
// settings and the counter. Moving a member above one it uses would hand over an unbuilt object.
// The callback counts in `done` how often the window reports that it is finished.
struct Fixture {
    QTemporaryDir dir;
    ManualClock clock;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AnalyticsCollector collector { defaults, clock };
    int done = 0;
    AnalyticsConsentWindow window { AppTheme::named(QStringLiteral("Nord")), collector, defaults, [this] { ++done; } };
};

} // namespace

// Each test, and each data row of it, builds its own stores, so no choice stored by one run can
// reach the next.
class TestAnalyticsConsentWindow : public QObject {
    Q_OBJECT

private slots:
    void continueStoresTheChoice_data()
    {
        QTest::addColumn<bool>("switchOff");
        QTest::addColumn<bool>("useReturnKey");
        QTest::newRow("switch untouched, button") << false << false;
        QTest::newRow("switch off, button") << true << false;
        QTest::newRow("switch off, Return key") << true << true;
    }
    void continueStoresTheChoice()
    {
        QFETCH(bool, switchOff);
        QFETCH(bool, useReturnKey);
        Fixture f;
        // Queued before the notice appears, so that the list read after Continue shows whether the
        // choice kept or dropped earlier events.
        f.collector.track(QStringLiteral("queued_before"));
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QVERIFY(f.window.isOptInChecked());
        // The key must be absent, not just false: showing the notice writes nothing about it until
        // Continue is pressed.
        QVERIFY(!f.defaults.contains(settings::analyticsConsentShown.key()));

        // The switch starts on, as checked above, so a single click turns it off.
        if (switchOff)
            QTest::mouseClick(f.window.optInSwitch(), Qt::LeftButton);
        if (useReturnKey)
            QTest::keyClick(&f.window, Qt::Key_Return);
        else
            QTest::mouseClick(f.window.continueButton(), Qt::LeftButton);

        QCOMPARE(f.done, 1);
        QCOMPARE(f.defaults.storedBool(settings::analyticsConsentShown.key()), true);
        QCOMPARE(f.defaults.storedBool(settings::analyticsOptIn.key()), !switchOff);
        QCOMPARE(f.collector.isEnabled(), !switchOff);
        // Off empties the queue, and the choice itself is no usage event.
        QStringList names;
        for (const auto& event : f.collector.pendingEvents())
            names.append(event.name);
        // The whole list is compared, so an event recorded by Continue itself would fail the rows
        // that leave the switch on, where exactly one name is expected.
        QCOMPARE(names, switchOff ? QStringList() : QStringList { QStringLiteral("queued_before") });

        // A second press does nothing more.
        QTest::mouseClick(f.window.continueButton(), Qt::LeftButton);
        QCOMPARE(f.done, 1);
    }

    void onlyContinueCloses()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // QWidget::close() returns false when the widget ignores the close event, so the window
        // has to refuse the request and stay on screen.
        QVERIFY(!f.window.close());
        QVERIFY(f.window.isVisible());
        // Return counts with no modifier held; with Shift it must leave the callback uncalled, and
        // so must Escape.
        QTest::keyClick(&f.window, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(f.done, 0);
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QCOMPARE(f.done, 0);
    }

    void geometry_data()
    {
        QTest::addColumn<std::optional<QRect>>("screen");
        QTest::addColumn<QRect>("frame");
        // Centred both ways: (1440 - 480) / 2 = 480 and (900 - 470) / 2 = 215. In the next row the
        // screen's own left edge is added: 1920 + (2560 - 480) / 2 = 2960.
        QTest::newRow("no screen: 1440 × 900 at the origin") << std::optional<QRect>() << QRect(480, 215, 480, 470);
        QTest::newRow("a second screen to the right")
            << std::optional<QRect>(QRect(1920, 0, 2560, 1440)) << QRect(2960, 485, 480, 470);
    }
    void geometry()
    {
        QFETCH(std::optional<QRect>, screen);
        QFETCH(QRect, frame);
        QCOMPARE(consentWindowGeometry(screen), frame);
        // Taller content grows the window about its middle; shorter keeps 470.
        QCOMPARE(consentWindowGeometry(screen, 530).center().y(), frame.center().y());
        // With the middle kept, half of the extra 60 px goes above: the top moves from 215 to 185
        // in the first row and from 485 to 455 in the second.
        QCOMPARE(consentWindowGeometry(screen, 530).height(), 530);
        QCOMPARE(consentWindowGeometry(screen, 300), frame);
    }

    void picture_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("System") << QStringLiteral("System");
        QTest::newRow("Nord") << QStringLiteral("Nord");
    }
    void picture()
    {
        QFETCH(QString, theme);
        QTemporaryDir dir;
        ManualClock clock;
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        AnalyticsCollector collector(defaults, clock);
        // Made without the fixture, whose theme is always Nord. The callback is empty because this
        // test never presses Continue.
        AnalyticsConsentWindow window(AppTheme::named(theme), collector, defaults, {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.width(), 480);
        QVERIFY(window.height() >= 470);
        // Every text has room for its lines.
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            const QFontMetrics metrics = label->fontMetrics();
            const QMargins margins = label->contentsMargins();
            // Counts explicit line breaks: a text with one needs two font heights between its
            // margins.
            QVERIFY2(label->height() - margins.top() - margins.bottom()
                    >= metrics.height() * (label->text().count('\n') + 1),
                qPrintable(label->text()));
            // A label that does not wrap has to fit its text across its width.
            if (!label->wordWrap())
                QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
        }
        // Saving a pixmap does not create folders, so the folder has to exist first. The path is
        // relative to the working directory.
        QDir().mkpath(QStringLiteral("artifacts"));
        QVERIFY(window.grab().save(QStringLiteral("artifacts/consent-%1.png").arg(theme.toLower())));
    }
};

QTEST_MAIN(TestAnalyticsConsentWindow)
#include "tst_analytics_consent_window.moc"
