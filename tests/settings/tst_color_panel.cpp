// The colour dialog a colour well opens, on a screen 1280 wide: beside the
// well's window on the side with room, wholly on screen, and on top of other
// windows while the well's window is (the docked drawer, which it may
// overlap on a narrow screen). Leaves a picture of
// the dialog beside a right-docked drawer in artifacts/.

#include "settings/PositionedColorWell.h"

#include <QColorDialog>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

class ColorPanelTest : public QObject {
    Q_OBJECT

private slots:
    void placedBesideTheWindow_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QString>("side");
        QTest::addColumn<bool>("onTop");
        QTest::newRow("drawer docked at the right edge") << QRect(560, 0, 720, 550) << "left" << true;
        QTest::newRow("detached window with room on the right") << QRect(80, 120, 560, 500) << "right" << false;
        QTest::newRow("drawer as wide as the screen") << QRect(40, 0, 1240, 550) << "over" << true;
    }

    void placedBesideTheWindow()
    {
        QFETCH(QRect, window);
        QFETCH(QString, side);
        QFETCH(bool, onTop);
        QWidget host;
        host.setWindowFlags(Qt::FramelessWindowHint | (onTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
        host.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&host);
        QColor picked(40, 120, 220);
        auto* well = new PositionedColorWell(
            { QStringLiteral("test.accent"), [&] { return picked; }, [&](const QColor& color) { picked = color; } },
            &host);
        column->addWidget(well, 0, Qt::AlignCenter);
        host.setGeometry(window);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(host.frameGeometry(), window);

        QTest::mouseClick(well, Qt::LeftButton);
        QColorDialog* panel = PositionedColorWell::colorPanel();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QCOMPARE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        const QRect workArea = host.screen()->availableGeometry();
        QCOMPARE(workArea, QRect(0, 0, 1280, 800));
        // Placed on the next turn; then wholly on screen.
        QTRY_VERIFY(workArea.contains(panel->frameGeometry()));
        const QRect placed = panel->frameGeometry();
        if (side == QLatin1String("left"))
            QCOMPARE(placed.x() + placed.width() + 10, window.x());
        else if (side == QLatin1String("right"))
            QCOMPARE(placed.x(), window.x() + window.width() + 10);
        else
            QVERIFY(placed.intersects(window));

        if (side == QLatin1String("left")) {
            QImage screen(workArea.size(), QImage::Format_ARGB32);
            screen.fill(QColor(90, 96, 110));
            QPainter p(&screen);
            p.drawPixmap(window.topLeft(), host.grab());
            p.drawPixmap(placed.topLeft(), panel->grab());
            p.end();
            const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
            QDir().mkpath(folder);
            QVERIFY(screen.save(folder + QStringLiteral("/color-panel-right-docked.png")));
        }
        panel->hide();
    }
};

QTEST_MAIN(ColorPanelTest)
#include "tst_color_panel.moc"
