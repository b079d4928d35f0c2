// The quick-task dial's popover on a private X server without a compositor
// (plain Xvfb): translucent pixels would come out black there, so the popover
// is an opaque card cut to its shape, and what lies around it shows through.
// The screen is saved to <build>/tests/drawer/artifacts for a look.

#include "drawer/QuickTaskDial.h"
#include "platform/x11/X11Desktop.h"
#include "support/TestSupport.h"
#include "support/Waits.h"
#include "support/XvfbServer.h"
#include "ui/Popover.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

bool g_xvfbRunning = false;

// The desktop behind the popover: a colour no part of the card uses.
const QColor kDesk(38, 110, 165);

QString artifactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class PopoverX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QUORENT_REQUIRE_TOOL("Xvfb");
        QVERIFY2(g_xvfbRunning, "Xvfb is installed but did not start");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void withoutACompositorThePopoverIsAnOpaqueCard()
    {
        QCOMPARE(x11CompositingManagerRunning(), std::optional<bool>(false));

        QWidget desk;
        desk.setAutoFillBackground(true);
        QPalette palette = desk.palette();
        palette.setColor(QPalette::Window, kDesk);
        desk.setPalette(palette);
        desk.setGeometry(0, 0, 800, 600);
        auto* anchor = new QPushButton(QStringLiteral("⚡"), &desk);
        anchor->setGeometry(200, 260, 36, 36);
        desk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desk, quorent_test::waitDeadlineMs));

        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        auto* popover = new Popover(anchor, theme);
        popover->setContent(new QuickTaskDial(theme, [](int, int) {}));
        QCOMPARE(popover->surface(), Popover::Surface::opaqueCard);
        popover->open();
        QVERIFY(QTest::qWaitForWindowExposed(popover, quorent_test::waitDeadlineMs));
        const QRect frame = popover->geometry();
        const QPoint inside = frame.topLeft() + QPoint(frame.width() / 2, Popover::shadowMargin + 6);
        // Drawn once the card's middle shows the theme's background.
        QImage screen;
        QTRY_VERIFY((screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
            QColor(screen.pixel(inside)).name() == theme.background.name()));
        screen.save(artifactDir() + QStringLiteral("/popover-x11-no-compositor.png"));
        // The square's corners, where a translucent window would show black,
        // show the desk; the middle of the card is the theme's background.
        for (const QPoint corner : { frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight() })
            QCOMPARE(QColor(screen.pixel(corner
                                + QPoint(corner.x() == frame.left() ? 2 : -2, corner.y() == frame.top() ? 2 : -2)))
                         .name(),
                kDesk.name());
        QCOMPARE(QColor(screen.pixel(inside)).name(), theme.background.name());
        popover->dismiss();
    }
};

int main(int argc, char** argv)
{
    XvfbServer xvfb("1024x768x24");
    g_xvfbRunning = xvfb.isRunning();
    qputenv("QT_QPA_PLATFORM", g_xvfbRunning ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    PopoverX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_popover_x11.moc"
