// The X11 click monitor on a private Xvfb display: left and right presses
// anywhere arrive with the pointer's position, other buttons do not. Clicks
// are made with xdotool (XTEST), as a user's would arrive.

#include "platform/x11/X11ClickMonitor.h"
#include "support/Processes.h"
#include "support/TestSupport.h"
#include "support/XvfbServer.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

bool g_xvfbRunning = false;

bool xdotool(const QStringList& arguments) { return runTool(QStringLiteral("xdotool"), arguments); }

} // namespace

class ClickMonitorX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QUORENT_REQUIRE_TOOL("Xvfb");
        QUORENT_REQUIRE_TOOL("xdotool");
        QVERIFY2(g_xvfbRunning, "Xvfb is installed but did not start");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void pressesAnywhereArrive_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("counts");
        QTest::newRow("left") << "1" << true;
        QTest::newRow("right") << "3" << true;
        QTest::newRow("middle") << "2" << false;
        QTest::newRow("wheel up") << "4" << false;
        QTest::newRow("wheel down") << "5" << false;
    }

    void pressesAnywhereArrive()
    {
        QFETCH(QString, button);
        QFETCH(bool, counts);
        std::unique_ptr<GlobalClickMonitor> monitor(createPlatformClickMonitor());
        QVERIFY2(monitor->isAvailable(), qPrintable(monitor->unavailableReason()));
        QSignalSpy pressed(monitor.get(), &GlobalClickMonitor::pressed);

        QVERIFY(xdotool({ "mousemove", "120", "340", "click", button }));
        if (counts) {
            QTRY_COMPARE(pressed.size(), 1);
            QCOMPARE(pressed.first().first().toPoint(), QPoint(120, 340));
        } else {
            // Nothing is to arrive; give the server time to deliver it anyway.
            QTest::qWait(500);
            QCOMPARE(pressed.size(), 0);
        }
    }

    void stopsWatchingWhenGone()
    {
        std::unique_ptr<GlobalClickMonitor> first(createPlatformClickMonitor());
        QSignalSpy firstPressed(first.get(), &GlobalClickMonitor::pressed);
        first.reset();
        std::unique_ptr<GlobalClickMonitor> second(createPlatformClickMonitor());
        QSignalSpy secondPressed(second.get(), &GlobalClickMonitor::pressed);
        QVERIFY(xdotool({ "mousemove", "300", "300", "click", "1" }));
        QTRY_COMPARE(secondPressed.size(), 1);
        QCOMPARE(firstPressed.size(), 0);
    }
};

int main(int argc, char** argv)
{
    // Raw pointer events exist only on X11: without Xvfb the test skips (or fails in CI).
    XvfbServer xvfb;
    g_xvfbRunning = xvfb.isRunning();
    qputenv("QT_QPA_PLATFORM", g_xvfbRunning ? "xcb" : "offscreen");
    QGuiApplication app(argc, argv);
    ClickMonitorX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_click_monitor_x11.moc"
