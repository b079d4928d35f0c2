// The frosted-glass switch on a private X server: the docked drawer asks for
// the blur behind it (_KDE_NET_WM_BLUR_BEHIND_REGION) only while a compositing
// manager runs, the setting is on and the theme is not Custom; without a
// compositor the appearance card leaves the switch out. The test stands in
// for the compositor by owning the _NET_WM_CM_S0 selection, which is what
// tells clients that one runs.

#include "app/window/DrawerWindow.h"
#include "language/AppLanguageManager.h"
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/AppearanceCardView.h"
#include "settings/SettingsCardHost.h"
#include "support/TestSupport.h"
#include "support/Waits.h"
#include "support/XvfbServer.h"
#include "ui/AppTheme.h"
#include "ui/CustomThemeColors.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Set by main() before the application exists and read by initTestCase(), so a server that did not
// start is reported as an ordinary test failure.
bool g_xvfbRunning = false;

// The connection is Qt's own and must not be closed here. The native interface exists only on the
// xcb platform, so callers rely on initTestCase() having checked the platform name.
xcb_connection_t* connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

// Makes one round trip to the server. The zero argument is only_if_exists, so a name nobody has
// used yet gets an atom too; a failed request gives XCB_ATOM_NONE.
xcb_atom_t atom(const char* name)
{
    xcb_connection_t* c = connection();
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// Whether the window carries the blur request (of any length: empty is the whole window).
bool hasBlurBehind(const QWidget& window)
{
    // The request goes out on Qt's connection, and the server handles one connection's requests in
    // order, so whatever Qt sent earlier has taken effect before this answer.
    xcb_connection_t* c = connection();
    auto* reply = xcb_get_property_reply(c,
        xcb_get_property(c, 0, xcb_window_t(window.winId()), atom("_KDE_NET_WM_BLUR_BEHIND_REGION"),
            XCB_GET_PROPERTY_TYPE_ANY, 0, 16),
        nullptr);
    // For a property that is not set the server still replies, with type None. Looking at the type
    // and not the length lets an empty region count as a request. A null reply means the request
    // itself failed.
    const bool present = reply && reply->type != XCB_ATOM_NONE;
    std::free(reply);
    return present;
}

// Owns the compositing manager selection of screen 0 until destroyed.
class FakeCompositor {
public:
    // Must be constructed before the window or card under test, since both are expected to see a
    // compositor from the start.
    FakeCompositor()
    {
        xcb_connection_t* c = connection();
        m_window = xcb_generate_id(c);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // A selection needs a window as its owner. This one is input-only and is not mapped, so it
        // shows nothing and cannot cover the windows under test.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
            XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(c, m_window, atom("_NET_WM_CM_S0"), XCB_CURRENT_TIME);
        // xcb buffers requests, so without the flush the ownership claim could wait for some later
        // request.
        xcb_flush(c);
    }
    // When a selection's owner window is destroyed, the server resets the selection to no owner,
    // so the next test starts without a compositor.
    ~FakeCompositor()
    {
        xcb_destroy_window(connection(), m_window);
        xcb_flush(connection());
    }

private:
    xcb_window_t m_window = 0;
};

// Members are built in this order and destroyed in reverse: the stores take the files' paths from
// dir, and the later members take references to defaults, kv and clock.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    Clock clock;
    CloudKeyValueStore kv { dir.filePath(QStringLiteral("kv.json")), clock };
    CustomThemeColors colors { defaults, kv };
    AppLanguageManager languages { defaults };

    // The appearance card as the app makes it on this desktop.
    std::unique_ptr<AppearanceCardView> card()
    {
        SettingsCardContext context;
        context.defaults = &defaults;
        context.theme = AppTheme::named(QStringLiteral("Light"));
        AppearanceCardView::Dependencies d { &defaults, &colors, &languages };
        // Read once, while the card is built, so a FakeCompositor has to exist before card() is
        // called.
        d.glassAvailable = DrawerWindow::glassPossible();
        auto view = std::make_unique<AppearanceCardView>(context, d);
        view->show();
        return view;
    }
};

} // namespace

class DrawerGlassX11Test : public QObject {
    Q_OBJECT

private slots:
    // When this function fails, Qt Test runs none of the test functions, so connection() is not
    // reached on another platform.
    void initTestCase()
    {
        QUORENT_REQUIRE_TOOL("Xvfb");
        QVERIFY2(g_xvfbRunning, "Xvfb is installed but did not start");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void withoutACompositorThereIsNoGlass()
    {
        Fixture f;
        // The switch is on, which leaves the compositor as the one condition not met.
        settings::liquidGlassEnabled.write(f.defaults, true);
        QVERIFY(!DrawerWindow::glassPossible());

        DrawerWindow window(DrawerPresentation::panel, f.defaults);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, quorent_test::waitDeadlineMs));
        QVERIFY(!window.usesGlass());
        QVERIFY(!hasBlurBehind(window));

        const auto card = f.card();
        QVERIFY(QTest::qWaitForWindowExposed(card.get(), quorent_test::waitDeadlineMs));
        QVERIFY(!card->liquidGlassRow()->isVisible());
    }

    void withACompositorTheSwitchSetsAndRemovesTheBlur()
    {
        Fixture f;
        FakeCompositor compositor;
        QVERIFY(DrawerWindow::glassPossible());

        DrawerWindow window(DrawerPresentation::panel, f.defaults);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, quorent_test::waitDeadlineMs));
        // On by default.
        QVERIFY(window.usesGlass());
        QVERIFY(hasBlurBehind(window));

        // No event loop runs between the write and the checks, so the window has to react to the
        // setting, and update the property, within the write itself.
        settings::liquidGlassEnabled.write(f.defaults, false);
        QVERIFY(!window.usesGlass());
        QVERIFY(!hasBlurBehind(window));

        settings::liquidGlassEnabled.write(f.defaults, true);
        QVERIFY(window.usesGlass());
        QVERIFY(hasBlurBehind(window));

        // The Custom theme keeps its own flat colours.
        settings::selectedTheme.write(f.defaults, QStringLiteral("Custom"));
        QVERIFY(!window.usesGlass());
        QVERIFY(!hasBlurBehind(window));
        // The switch stayed on throughout, so leaving Custom is enough to bring the blur back.
        settings::selectedTheme.write(f.defaults, QStringLiteral("Dark"));
        QVERIFY(hasBlurBehind(window));

        const auto card = f.card();
        QVERIFY(QTest::qWaitForWindowExposed(card.get(), quorent_test::waitDeadlineMs));
        QVERIFY(card->liquidGlassRow()->isVisible());
    }

    void theDetachedWindowStaysOpaque()
    {
        // The same conditions as the docked test, compositor and default setting included; only
        // the presentation differs.
        Fixture f;
        FakeCompositor compositor;
        DrawerWindow window(DrawerPresentation::window, f.defaults);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, quorent_test::waitDeadlineMs));
        QVERIFY(!window.usesGlass());
        QVERIFY(!hasBlurBehind(window));
    }
};

int main(int argc, char** argv)
{
    // Declared before the application so that the server outlives Qt's connection to it.
    XvfbServer xvfb("1024x768x24");
    g_xvfbRunning = xvfb.isRunning();
    // Qt picks its platform while QApplication is constructed, so this has to be set first. The
    // offscreen choice lets the program get as far as initTestCase(), which then reports the
    // failure.
    qputenv("QT_QPA_PLATFORM", g_xvfbRunning ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    DrawerGlassX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drawer_glass_x11.moc"
