// The drawer window and its controller on an offscreen screen of
// 1440 × 1000 (see offscreen-1440x1000.json): docked and detached sizes and
// places, remembered places, widths per panel, closing, the window mode
// switch, and closing when the app loses the focus.

#include "QuietOffscreen.h"
#include "app/window/DrawerGeometry.h"
#include "app/window/DrawerWindow.h"
#include "app/window/DrawerWindowController.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "support/LogCapture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// The expected rectangles in the tables are worked out for this size; initTestCase() stops the run
// if the offscreen screen differs.
const QRect kScreen(0, 0, 1440, 1000);

// Screens of a test's choosing; no frame means no screen at all.
class FixedScreens : public DrawerScreens {
public:
    // Without a work area of its own the whole frame counts as the work area. With no frame
    // either, all three queries return nothing.
    explicit FixedScreens(std::optional<QRect> frame, std::optional<QRect> visible = std::nullopt)
        : m_frame(frame)
        , m_visible(visible ? visible : frame)
    {
    }
    std::optional<QRect> mainScreenFrame() const override { return m_frame; }
    std::optional<QRect> screenFrame(const QWidget*) const override { return m_frame; }
    std::optional<QRect> visibleFrame(const QWidget*) const override { return m_visible; }

private:
    std::optional<QRect> m_frame;
    std::optional<QRect> m_visible;
};

// A window that will not close, such as the first-launch consent window.
class RefusingWindow : public QWidget {
protected:
    // An ignored close event makes close() return false and leaves the window on screen, and that
    // is what stops Qt from quitting.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The controller is declared after the defaults, the state and the screens it is given, so it is
// destroyed before them.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    DrawerState state;
    // Left null, make() uses the system's screens. A test that wants others sets this before
    // calling make().
    std::unique_ptr<DrawerScreens> screens;
    std::unique_ptr<DrawerWindowController> controller;
    int closes = 0;

    // A second call builds a new controller on the same defaults and state, much like starting the
    // app again. The new one is constructed before the old one is destroyed, and references to the
    // old one are then invalid.
    DrawerWindowController& make(DrawerPresentation presentation, bool animate = false)
    {
        controller = std::make_unique<DrawerWindowController>(
            presentation, defaults, screens ? *screens : DrawerScreens::system());
        // With no duration a slide ends at once, so tests can read the final frame right after
        // open() or closeWithAnimation(). Tests of the slide itself pass animate.
        if (!animate)
            controller->setAnimationDurations(0, 0);
        controller->setOnDrawerClose([this] { ++closes; });
        controller->observePanelChanges(state);
        auto* content = new QLabel(QStringLiteral("content"));
        controller->setRootView(content);
        return *controller;
    }
    // Looked up on each call, because applyPresentation() replaces the window; do not keep the
    // reference across a mode switch.
    DrawerWindow& window() { return *controller->window(); }
    QRect frame() { return window().geometry(); }
    // Panel changes reach the controller on the next turn of the event loop.
    void setPanel(const ActivePanel& panel)
    {
        // Tests go through this helper because the frame is still the old one until the event loop
        // has run.
        state.setActivePanel(panel);
        QCoreApplication::processEvents();
    }
    // The place is kept by its right edge, since the drawer's width changes with the panel while
    // the right edge stays put. The flag has to be set too, or savedDockedPlace() finds nothing.
    void saveDockedPlace(double rightEdge, double top)
    {
        defaults.set(settings::drawerHasSavedOrigin.key(), true);
        defaults.set(settings::drawerRightEdgeX.key(), rightEdge);
        defaults.set(settings::drawerOriginY.key(), top);
    }
    // Packs the saved place into a rectangle whose x is the right edge, not the left. Its size of
    // 1 by 1 keeps it from being null, so a null result means that nothing was saved.
    QRect savedDockedPlace()
    {
        if (!defaults.boolValue(settings::drawerHasSavedOrigin.key()))
            return {};
        const int right = int(defaults.doubleValue(settings::drawerRightEdgeX.key()));
        const int top = int(defaults.doubleValue(settings::drawerOriginY.key()));
        return QRect(QPoint(right, top), QSize(1, 1));
    }
};

} // namespace

class DrawerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::primaryScreen(), "no screen");
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kScreen);
    }

    void init() { quietOffscreenPlatform(); }
    // Leaves no window active, so that one test's focus does not carry over into the next.
    void cleanup() { QApplication::setActiveWindow(nullptr); }

    // --- Docked ---

    void dockedOpensAtItsPlace_data()
    {
        QTest::addColumn<QRect>("screen"); // empty: the offscreen screen itself
        QTest::addColumn<QRect>("area"); // the work area; empty: the whole screen
        QTest::addColumn<QVariantList>("saved"); // right edge, top
        QTest::addColumn<QRect>("expected");
        const QVariantList none;
        // The drawer is 720 wide, so x is 1440 - 720 = 720, and the height is 0.55 × 1000 = 550.
        QTest::newRow("first open: flush right, at the top, 0.55 of the height")
            << QRect() << QRect() << none << QRect(720, 0, 720, 550);
        // The screen's own offset counts: its right edge is 1440 + 1920 = 3360, which gives x
        // 2640, and 0.55 × 1080 = 594.
        QTest::newRow("screen not at the origin")
            << QRect(1440, 100, 1920, 1080) << QRect() << none << QRect(2640, 100, 720, 594);
        // A right edge of 1200 gives x 1200 - 720 = 480.
        QTest::newRow("saved place inside the screen is kept")
            << QRect() << QRect() << QVariantList { 1200.0, 200.0 } << QRect(480, 200, 720, 550);
        QTest::newRow("saved right edge 50 beyond the screen: flush right")
            << QRect() << QRect() << QVariantList { 1490.0, 100.0 } << QRect(720, 100, 720, 550);
        // 100 - 720 = -620 would put most of the drawer off the screen, so x is held at 0.
        QTest::newRow("saved right edge at minX + 100: left edge at minX")
            << QRect() << QRect() << QVariantList { 100.0, 100.0 } << QRect(0, 100, 720, 550);
        QTest::newRow("saved top above the screen: lowered to its top")
            << QRect() << QRect() << QVariantList { 1440.0, -80.0 } << QRect(720, 0, 720, 550);
        // A drawer 550 high fits no lower than 1000 - 550 = 450.
        QTest::newRow("saved top too low: raised so the drawer fits")
            << QRect() << QRect() << QVariantList { 1440.0, 700.0 } << QRect(720, 450, 720, 550);
        // Panels reserve room; the drawer keeps out of it, tray and all.
        const QRect whole(0, 0, 1440, 1000);
        const QRect belowTopPanel(0, 30, 1440, 970);
        const QRect besideRightPanel(0, 0, 1380, 1000);
        // 0.55 × 970 = 533.5, rounded up to 534.
        QTest::newRow("top panel: below it, 0.55 of the rest")
            << whole << belowTopPanel << none << QRect(720, 30, 720, 534);
        QTest::newRow("top panel: a saved top under it comes down")
            << whole << belowTopPanel << QVariantList { 1440.0, 0.0 } << QRect(720, 30, 720, 534);
        QTest::newRow("right panel: flush with its edge")
            << whole << besideRightPanel << none << QRect(660, 0, 720, 550);
        QTest::newRow("right panel: a saved place over it moves off")
            << whole << besideRightPanel << QVariantList { 1440.0, 100.0 } << QRect(660, 100, 720, 550);
        // The height comes from the work area, 0.55 × 960 = 528, and so does the lowest top, 960 -
        // 528 = 432.
        QTest::newRow("bottom panel: a low saved top is raised above it")
            << whole << QRect(0, 0, 1440, 960) << QVariantList { 1440.0, 700.0 } << QRect(720, 432, 720, 528);
        // 300 - 720 = -420 lies left of the work area, so x becomes the area's left edge, 64.
        QTest::newRow("left panel: a saved place over it moves right")
            << whole << QRect(64, 0, 1376, 1000) << QVariantList { 300.0, 100.0 } << QRect(64, 100, 720, 550);
    }

    void dockedOpensAtItsPlace()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, area);
        QFETCH(QVariantList, saved);
        QFETCH(QRect, expected);
        Fixture f;
        // The area column is used only together with a screen, which is why the rows with panels
        // name the whole screen even though it equals the offscreen one.
        if (!screen.isNull())
            f.screens
                = std::make_unique<FixedScreens>(screen, area.isNull() ? std::nullopt : std::optional<QRect>(area));
        // Saved before make(), like a place left over from an earlier run.
        if (!saved.isEmpty())
            f.saveDockedPlace(saved.at(0).toDouble(), saved.at(1).toDouble());
        DrawerWindowController& c = f.make(DrawerPresentation::panel);
        // Made beyond the whole screen's right edge, and hidden until opened.
        QVERIFY(!f.window().isVisible());
        // maxX is the left edge plus the width, 1440 for this screen, one more than QRect::right()
        // returns. A drawer parked there shows no pixel.
        QCOMPARE(f.frame().x(), drawergeometry::maxX(screen.isNull() ? kScreen : screen));
        c.open();
        QVERIFY(f.window().isVisible());
        QCOMPARE(f.frame(), expected);
        QVERIFY(f.window().windowFlags().testFlag(Qt::FramelessWindowHint));
        // It slides out past the whole screen, over any side panel.
        c.closeWithAnimation();
        QCOMPARE(f.frame().x(), drawergeometry::maxX(screen.isNull() ? kScreen : screen));
    }

    void dockedRemembersOnlyPlacesInTheWorkArea()
    {
        Fixture f;
        // A panel takes the last 60 of the 1440 pixels, so whole screen and work area differ at
        // the right edge.
        f.screens = std::make_unique<FixedScreens>(kScreen, QRect(0, 0, 1380, 1000));
        DrawerWindowController& c = f.make(DrawerPresentation::panel);
        c.open();
        f.window().move(300, 200);
        // 300 + 720 = 1020. It is read with no event loop in between, so the place is saved as
        // part of the move.
        QCOMPARE(f.savedDockedPlace().topLeft(), QPoint(1020, 200));
        // Over the right panel: not a place to come back to.
        f.window().move(700, 100);
        // This drawer would end at 700 + 720 = 1420, on the screen but past the work area's edge
        // at 1380, so the earlier place stands.
        QCOMPARE(f.savedDockedPlace().topLeft(), QPoint(1020, 200));
    }

    void dockedRemembersOnlyOnScreenPlaces()
    {
        Fixture f;
        DrawerWindowController& c = f.make(DrawerPresentation::panel);
        c.open();
        f.window().move(300, 200);
        QCOMPARE(f.savedDockedPlace().topLeft(), QPoint(1020, 200));
        // Partly beyond the right edge: not remembered.
        f.window().move(1000, 100);
        // The right edge would be 1000 + 720 = 1720, beyond 1440.
        QCOMPARE(f.savedDockedPlace().topLeft(), QPoint(1020, 200));
        f.window().move(300, 200);
        // Nor is the slid-out place.
        c.closeWithAnimation();
        // The slide moves the window as well, so the last move before hiding is to x 1440. Saving
        // it would lose the place the user chose.
        QCOMPARE(f.frame().x(), 1440);
        QCOMPARE(f.savedDockedPlace().topLeft(), QPoint(1020, 200));
        // The next drawer opens where this one was left.
        DrawerWindowController& next = f.make(DrawerPresentation::panel);
        // The second controller knows the place only through the defaults: 1020 - 720 = 300.
        next.open();
        QCOMPARE(f.frame().topLeft(), QPoint(300, 200));
    }

    void dockedWidthFollowsThePanel_data()
    {
        QTest::addColumn<ActivePanel>("panel");
        QTest::addColumn<int>("width");
        QTest::newRow("templates") << ActivePanel(ActivePanel::Kind::templates) << 1201;
        QTest::newRow("week") << ActivePanel(ActivePanel::Kind::week) << 1421;
        QTest::newRow("todos") << ActivePanel(ActivePanel::Kind::todos) << 1041;
        QTest::newRow("settings") << ActivePanel(ActivePanel::Kind::settings) << 1181;
        QTest::newRow("new task") << ActivePanel::taskEditor() << 1181;
        QTest::newRow("history") << ActivePanel(ActivePanel::Kind::history) << 1181;
    }

    void dockedWidthFollowsThePanel()
    {
        QFETCH(ActivePanel, panel);
        QFETCH(int, width);
        Fixture f;
        f.make(DrawerPresentation::panel).open();
        f.setPanel(panel);
        // The right edge stays at 1440 and the drawer grows to the left; dropping the panel gives
        // the width back.
        QCOMPARE(f.frame(), QRect(1440 - width, 0, width, 550));
        f.setPanel(ActivePanel::Kind::none);
        QCOMPARE(f.frame(), QRect(720, 0, 720, 550));
    }

    // A work area too narrow for the drawer and its panel: the schedule gives
    // up room down to its least width, then the window is held to the area.
    void dockedWidthOnANarrowScreen_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<ActivePanel>("panel");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("laidOut");
        QTest::addColumn<int>("revealed");
        const QRect wide(0, 0, 1440, 1000);
        const QRect small(0, 0, 1280, 800);
        const QRect leftDock(60, 0, 1220, 800);
        const QRect tiny(0, 0, 1024, 768);
        const ActivePanel week(ActivePanel::Kind::week);
        QTest::newRow("schedule, room enough") << wide << week << 1421 << 700 << 700;
        // The day and the 1 beside it keep their 721, so the schedule is left with 1280 - 721 =
        // 559.
        QTest::newRow("schedule, 1280 wide") << small << week << 1280 << 559 << 559;
        QTest::newRow("schedule, beside a left dock") << leftDock << week << 1220 << 499 << 499;
        // Only 1024 - 721 = 303 remains, less than the least width of 460. The schedule is laid
        // out at 460 and 303 of it shows.
        QTest::newRow("schedule below its least width") << tiny << week << 1024 << 460 << 303;
        QTest::newRow("templates fit at 1280")
            << small << ActivePanel(ActivePanel::Kind::templates) << 1201 << 480 << 480;
        QTest::newRow("settings, 1024 wide") << tiny << ActivePanel(ActivePanel::Kind::settings) << 1024 << 460 << 303;
        QTest::newRow("no panel") << tiny << ActivePanel() << 720 << 0 << 0;
        // Without a panel nothing can give way, so the width stays 720 even on an area of 640.
        QTest::newRow("no panel, narrower than the day") << QRect(0, 0, 640, 480) << ActivePanel() << 720 << 0 << 0;
    }

    void dockedWidthOnANarrowScreen()
    {
        QFETCH(QRect, area);
        QFETCH(ActivePanel, panel);
        QFETCH(int, window);
        QFETCH(int, laidOut);
        QFETCH(int, revealed);
        // These are calculations on a panel and an area alone, so no window or controller is
        // needed. The three results belong together: the window's width, the width the panel is
        // laid out at, and the part of it that shows.
        QCOMPARE(drawergeometry::dockedWidth(panel, area), window);
        QCOMPARE(drawergeometry::fittedSidePanelWidth(panel, area), laidOut);
        QCOMPARE(drawergeometry::revealedSidePanelWidth(panel, area), revealed);
    }

    // On a 1280-wide screen the schedule's drawer stays wholly on screen,
    // also when the drawer was left away from the right edge.
    void scheduleDrawerStaysOnANarrowScreen_data()
    {
        QTest::addColumn<bool>("leftAwayFromTheEdge");
        QTest::newRow("flush right") << false;
        QTest::newRow("left at x 180") << true;
    }

    void scheduleDrawerStaysOnANarrowScreen()
    {
        QFETCH(bool, leftAwayFromTheEdge);
        const QRect screen(0, 0, 1280, 800);
        Fixture f;
        f.screens = std::make_unique<FixedScreens>(screen);
        // A right edge of 900 puts the drawer at 900 - 720 = 180; with nothing saved it opens at
        // 1280 - 720 = 560.
        if (leftAwayFromTheEdge)
            f.saveDockedPlace(900, 0);
        f.make(DrawerPresentation::panel).open();
        QCOMPARE(f.frame().x(), leftAwayFromTheEdge ? 180 : 560);
        f.setPanel(ActivePanel::Kind::week);
        // The schedule takes the full 1280, so both rows arrive at x 0, with a height of 0.55 ×
        // 800 = 440.
        QCOMPARE(f.frame(), QRect(0, 0, 1280, 440));
        f.setPanel(ActivePanel::Kind::templates);
        // 1280 - 1201 = 79 in both rows: once widening has pushed the drawer to the screen's edge,
        // the next panel is measured from there and not from the old right edge of 900.
        QCOMPARE(f.frame(), QRect(79, 0, 1201, 440));
    }

    void panelOpenedDuringTheSlideInLandsFlushRight()
    {
        Fixture f;
        // Real durations, so that the panel can change while the drawer is still moving.
        DrawerWindowController& c = f.make(DrawerPresentation::panel, true);
        c.open();
        QVERIFY(c.isAnimating());
        f.setPanel(ActivePanel::Kind::week);
        QTRY_VERIFY(!c.isAnimating());
        // The slide was aimed at the narrow drawer's place, x 720. The wider one has to end at
        // 1440 - 1421 = 19, or it would hang over the right edge.
        QCOMPARE(f.frame(), QRect(1440 - 1421, 0, 1421, 550));
    }

    void closingSlidesOutOnce()
    {
        Fixture f;
        DrawerWindowController& c = f.make(DrawerPresentation::panel, true);
        c.closeWithAnimation(); // hidden: nothing
        QCOMPARE(f.closes, 0);
        c.open();
        QTRY_VERIFY(!c.isAnimating());
        c.closeWithAnimation();
        QVERIFY(c.isClosing());
        QVERIFY(f.window().isBeingClosed());
        // A second request during the slide must not start another close; the count below stays at
        // one.
        c.closeWithAnimation();
        QTRY_VERIFY(!f.window().isVisible());
        QCOMPARE(f.closes, 1);
        QVERIFY(!c.isClosing());
        // Hidden, it waits just past the right edge, where the next slide-in begins.
        QCOMPARE(f.frame().x(), 1440);
    }

    void openingDuringTheSlideOutWins()
    {
        Fixture f;
        DrawerWindowController& c = f.make(DrawerPresentation::panel, true);
        c.open();
        QTRY_VERIFY(!c.isAnimating());
        c.closeWithAnimation();
        // Opening calls the close off at once, before the event loop runs again.
        c.open();
        QVERIFY(!c.isClosing());
        QTRY_VERIFY(!c.isAnimating());
        // Waits longer than a whole slide, so that anything left of the cancelled close would have
        // hidden the window or raised the count by now.
        QTest::qWait(DrawerWindowController::slideDurationMs + 50);
        QVERIFY(f.window().isVisible());
        QCOMPARE(f.frame(), QRect(720, 0, 720, 550));
        QCOMPARE(f.closes, 0);
    }

    void withoutAScreenNothingOpens()
    {
        Fixture f;
        f.screens = std::make_unique<FixedScreens>(std::nullopt);
        // Starts capturing before the controller exists, so the message cannot be missed.
        LogCapture log;
        DrawerWindowController& c = f.make(DrawerPresentation::panel);
        c.open();
        QVERIFY(!f.window().isVisible());
        QVERIFY(log.lines().join('\n').contains("[Drawer] not opened: no screen"));
    }

    // --- Detached ---

    void detachedDefaultAndMinimum()
    {
        Fixture f;
        DrawerWindowController& c = f.make(DrawerPresentation::window);
        QVERIFY(!f.window().isVisible());
        // Centred on the screen: (1440 - 1180) / 2 = 130 and (1000 - 780) / 2 = 110. The frame is
        // already set before the window is opened.
        QCOMPARE(f.frame(), QRect(130, 110, 1180, 780));
        QCOMPARE(f.window().minimumSize(), QSize(640, 460));
        QCOMPARE(f.window().windowTitle(), QStringLiteral("Quorent"));
        QVERIFY(!f.window().windowFlags().testFlag(Qt::FramelessWindowHint));
        c.open();
        QVERIFY(f.window().isVisible());
        f.window().resize(300, 200);
        QCOMPARE(f.window().size(), QSize(640, 460));
    }

    void detachedFrameIsRestored_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QRect>("expected");
        const QRect centred(130, 110, 1180, 780);
        // The text holds x, y, width and height, separated by spaces.
        QTest::newRow("saved frame wins") << "50 60 900 700" << QRect(50, 60, 900, 700);
        QTest::newRow("off every screen: centred") << "5000 5000 900 700" << centred;
        // The whole saved frame is dropped, place included, and not merely enlarged to the
        // minimum.
        QTest::newRow("smaller than the minimum: centred") << "50 60 300 200" << centred;
        QTest::newRow("unreadable: centred") << "fifty 60 900 700" << centred;
        QTest::newRow("nothing saved: centred") << "" << centred;
    }

    void detachedFrameIsRestored()
    {
        QFETCH(QString, saved);
        QFETCH(QRect, expected);
        Fixture f;
        // An empty text in the table means that the key is not written at all, which is the
        // first-run case.
        if (!saved.isEmpty())
            f.defaults.set(settings::detachedWindowFrame.key(), saved);
        f.make(DrawerPresentation::window);
        QCOMPARE(f.frame(), expected);
    }

    void detachedFrameIsSavedWhenMoved()
    {
        Fixture f;
        f.make(DrawerPresentation::window).open();
        f.window().setGeometry(200, 150, 1000, 700);
        // Compared straight after the change, so the frame is stored without waiting for the
        // window to close.
        QCOMPARE(f.defaults.string(settings::detachedWindowFrame.key()), QStringLiteral("200 150 1000 700"));
        // Docked places are a different matter.
        QVERIFY(f.savedDockedPlace().isNull());
        f.make(DrawerPresentation::window);
        QCOMPARE(f.frame(), QRect(200, 150, 1000, 700));
    }

    void detachedGrowsButNeverNarrows_data()
    {
        QTest::addColumn<QRect>("start");
        QTest::addColumn<QList<ActivePanel>>("panels");
        QTest::addColumn<QRect>("expected");
        const QRect start(100, 100, 1000, 700);
        using K = ActivePanel::Kind;
        // Detached, the day needs 640, its minimum, where the docked drawer takes 720: 640 + 1 +
        // 480 = 1121.
        QTest::newRow("templates grows to 1121")
            << start << QList<ActivePanel> { K::templates } << QRect(100, 100, 1121, 700);
        // The widest panel when docked, yet it asks for no extra width here.
        QTest::newRow("week leaves it") << start << QList<ActivePanel> { K::week } << start;
        QTest::newRow("none afterwards does not shrink")
            << start << QList<ActivePanel> { K::templates, K::none } << QRect(100, 100, 1121, 700);
        QTest::newRow("already wide enough")
            << QRect(100, 100, 1180, 700) << QList<ActivePanel> { K::templates } << QRect(100, 100, 1180, 700);
        // 640 + 1 + 320 = 961.
        QTest::newRow("todos grows to 961")
            << QRect(100, 100, 700, 700) << QList<ActivePanel> { K::todos } << QRect(100, 100, 961, 700);
        // 640 + 1 + 460 = 1101. From x 400 the window would end at 1501, so it moves left until it
        // ends at 1440.
        QTest::newRow("moved left to stay on screen")
            << QRect(400, 100, 1000, 700) << QList<ActivePanel> { K::settings } << QRect(1440 - 1101, 100, 1101, 700);
    }

    void detachedGrowsButNeverNarrows()
    {
        QFETCH(QRect, start);
        QFETCH(QList<ActivePanel>, panels);
        QFETCH(QRect, expected);
        Fixture f;
        f.make(DrawerPresentation::window).open();
        f.window().setGeometry(start);
        // The panels are applied one after another, so a row can show that a later panel does not
        // undo the growth of an earlier one.
        for (const ActivePanel& panel : panels)
            f.setPanel(panel);
        QCOMPARE(f.frame(), expected);
    }

    void detachedNarrowScreenCapsTheWidth()
    {
        Fixture f;
        // The work area runs from x 100 to 1100, so both its offset and its width come into play.
        f.screens = std::make_unique<FixedScreens>(QRect(100, 0, 1000, 800), QRect(100, 30, 1000, 770));
        f.make(DrawerPresentation::window).open();
        f.window().setGeometry(150, 60, 700, 500);
        f.setPanel(ActivePanel::Kind::templates);
        // Templates would like 1121, but the area has only 1000. The window takes that width and
        // moves from x 150 to 100, while its top and height stay as they were.
        QCOMPARE(f.frame(), QRect(100, 60, 1000, 500));
    }

    void detachedCloseButtonHidesTheSameWindow()
    {
        Fixture f;
        DrawerWindowController& c = f.make(DrawerPresentation::window);
        c.open();
        DrawerWindow* before = c.window();
        // close() returns false because the window turns the event down and hides itself instead.
        // That keeps the window, and the content in it, for the next open().
        QVERIFY(!f.window().close());
        QVERIFY(!f.window().isVisible());
        QCOMPARE(f.closes, 1);
        c.open();
        QCOMPARE(c.window(), before);
        QVERIFY(f.window().isVisible());
        // Closing it from the app hides it the same way.
        c.closeWithAnimation();
        QVERIFY(!f.window().isVisible());
        QCOMPARE(f.closes, 2);
    }

    // The app's quit closes the detached window for good (tst_app_quit
    // quits for real); a quit that another window stops leaves the close
    // button hiding the window again from the next turn on.
    void detachedWindowAfterAStoppedQuit()
    {
        Fixture f;
        DrawerWindowController& c = f.make(DrawerPresentation::window);
        c.open();
        RefusingWindow refusing;
        refusing.show();
        // Sent directly and not posted, so the whole attempt to quit is over when sendEvent()
        // returns and no turn of the event loop has passed yet.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        QVERIFY(refusing.isVisible());
        // The attempt failed, so the controller must still have a window to show.
        QVERIFY(c.window());
        // This is the turn after which the close button works as before; closing the window ahead
        // of it would test the state during a quit.
        QCoreApplication::processEvents();
        c.open();
        QVERIFY(f.window().isVisible());
        // Counted afresh, so the check below does not depend on what the stopped quit added.
        const int closesBefore = f.closes;
        QVERIFY(!f.window().close());
        QVERIFY(!f.window().isVisible());
        QCOMPARE(f.closes, closesBefore + 1);
    }

    // --- Switching the window mode ---

    void switchingModeRebuildsTheWindow()
    {
        Fixture f;
        DrawerWindowController& c = f.make(DrawerPresentation::panel);
        QWidget* content = c.rootView();
        c.open();
        f.setPanel(ActivePanel::Kind::templates);
        // A guarded pointer, because the switch disposes of this window and the checks below still
        // ask about it.
        QPointer<DrawerWindow> docked = c.window();

        c.applyPresentation(DrawerPresentation::window);
        QCOMPARE(c.presentation(), DrawerPresentation::window);
        QVERIFY(c.window() != docked);
        QCOMPARE(c.window()->presentation(), DrawerPresentation::window);
        QVERIFY(c.window()->isVisible());
        // Either outcome is fine at this point, already deleted or merely hidden; the later wait
        // insists on the deletion.
        QVERIFY(!docked || !docked->isVisible());
        // Templates is still open, but its 1121 fits in the default width of 1180, so the window
        // does not grow.
        QCOMPARE(f.frame(), QRect(130, 110, 1180, 780));
        // The content moved along.
        QCOMPARE(c.rootView(), content);
        // The same widget now lives in the new window. It must be moved out before the old window
        // is deleted, since a QWidget deletes its children.
        QCOMPARE(content->window(), c.window());
        QVERIFY(content->isVisible());
        QTRY_VERIFY(!docked);

        c.applyPresentation(DrawerPresentation::panel);
        QVERIFY(c.window()->isVisible());
        // The active panel survives the switch: the new docked window opens at 1201 for templates
        // and not at 720.
        QCOMPARE(f.frame(), QRect(1440 - 1201, 0, 1201, 550));
        QCOMPARE(content->window(), c.window());
        QVERIFY(content->isVisible());

        // The same mode again changes nothing.
        DrawerWindow* same = c.window();
        // Compared by pointer, since a needless rebuild would give a window that looks the same.
        c.applyPresentation(DrawerPresentation::panel);
        QCOMPARE(c.window(), same);
    }

    void switchingAHiddenDrawerKeepsItHidden()
    {
        Fixture f;
        // The drawer is not opened here, so a switch in either direction has no visible window to
        // carry over.
        DrawerWindowController& c = f.make(DrawerPresentation::window);
        c.applyPresentation(DrawerPresentation::panel);
        QVERIFY(!c.window()->isVisible());
        c.applyPresentation(DrawerPresentation::window);
        QVERIFY(!c.window()->isVisible());
    }

    // --- Focus loss ---

    void closesWhenTheAppLosesTheFocus_data()
    {
        QTest::addColumn<bool>("disableAutoClose");
        QTest::addColumn<bool>("appActive");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<DrawerPresentation>("presentation");
        QTest::addColumn<bool>("closes");
        // The base case. Each row after it changes a single condition, so a failing row points to
        // the rule behind it.
        QTest::newRow("another app in front") << false << false << false << DrawerPresentation::panel << true;
        QTest::newRow("auto-close turned off") << true << false << false << DrawerPresentation::panel << false;
        QTest::newRow("another window of this app") << false << true << false << DrawerPresentation::panel << false;
        QTest::newRow("a text field waits for typing") << false << false << true << DrawerPresentation::panel << false;
        QTest::newRow("detached window stays") << false << false << false << DrawerPresentation::window << false;
    }

    void closesWhenTheAppLosesTheFocus()
    {
        QFETCH(bool, disableAutoClose);
        QFETCH(bool, appActive);
        QFETCH(bool, typing);
        QFETCH(DrawerPresentation, presentation);
        QFETCH(bool, closes);
        Fixture f;
        // Set before the controller is made, so it holds from the first moment.
        f.defaults.set(settings::disableAutoClose.key(), disableAutoClose);
        DrawerWindowController& c = f.make(presentation);
        // Both windows of this test belong to one process, so Qt would call the application active
        // in every row. The probe lets a row pretend that another app is in front.
        c.setAppActiveProbe([appActive] { return appActive; });
        auto* field = new QLineEdit;
        c.rootView()->setLayout(new QVBoxLayout);
        c.rootView()->layout()->addWidget(field);
        c.open();
        c.window()->activateWindow();
        // Losing the focus means something only once the drawer has had it, so the test waits for
        // that first.
        QTRY_VERIFY(c.window()->isActiveWindow());
        // Done after the window is active, so that the field really holds the keyboard focus when
        // the drawer is left.
        if (typing)
            field->setFocus();

        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(!c.window()->isActiveWindow());
        // Gives a reaction put off to the next turn of the event loop the chance to run. Without
        // it the rows that expect no close could pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(!c.window()->isVisible(), closes);
        // The slide has no duration here, so a close is complete and counted by now.
        QCOMPARE(f.closes, closes ? 1 : 0);
    }
};

QTEST_MAIN(DrawerWindowTest)
#include "tst_drawer_window.moc"
