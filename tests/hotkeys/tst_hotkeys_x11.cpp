// Global shortcuts on a real X server: a private Xvfb display, keys typed
// with xdotool (XTEST), and a second X client that competes for grabs.

#include "hotkeys/HotKeyManager.h"
#include "platform/Defaults.h"
#include "platform/x11/X11HotKeys.h"
#include "support/Processes.h"
#include "support/TestSupport.h"
#include "support/XvfbServer.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

// Drives a HotKeyManager with the platform's backend on a private X server and checks which
// ShortcutAction its triggered signal reports. The Qt platform is chosen before the application
// object exists, and the tools and server are checked before the first test. Tests start with new
// defaults and a newly registered manager, type with xdotool and read the spied signals back as a
// list of actions. Where grabs compete, a second X connection takes or probes combinations, since
// the server grants a key and modifier pair on a window to one client at a time.
bool g_xvfbRunning = false;

// Another X client, to take combinations before the app does.
class OtherClient {
public:
    // With a null display name xcb reads DISPLAY, so the server must be running by the time this
    // is built.
    OtherClient()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_symbols = xcb_key_symbols_alloc(m_c);
    }
    ~OtherClient()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_c);
    }
    // Gives the first keycode that produces the symbol. A symbol on no key gives 0, which a grab
    // request reads as XCB_GRAB_ANY, so ask only for symbols in the keymap.
    xcb_keycode_t keycode(xcb_keysym_t sym) const
    {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, sym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        return code;
    }
    // True when the server granted the grab.
    bool grab(xcb_keysym_t sym, quint16 modifiers)
    {
        // The checked request waits for the server's verdict. Modifiers match exactly, so Ctrl+Alt
        // and Ctrl+Alt with CapsLock are separate grabs and one can be refused while the other is
        // granted.
        xcb_generic_error_t* error = xcb_request_check(m_c,
            xcb_grab_key_checked(m_c, 1, m_root, modifiers, keycode(sym), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const bool ok = !error;
        std::free(error);
        return ok;
    }
    void ungrabAll()
    {
        xcb_ungrab_key(m_c, XCB_GRAB_ANY, m_root, XCB_MOD_MASK_ANY);
        xcb_aux_sync();
    }

private:
    // Asking for a reply flushes the queued requests and waits. The server handles one client's
    // requests in order, so once the reply is here the ungrab has taken effect and another
    // connection can grab.
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_key_symbols_t* m_symbols = nullptr;
};

constexpr quint16 kCtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

bool typeKeys(const QStringList& arguments) { return runTool(QStringLiteral("xdotool"), arguments); }

} // namespace

class TestHotKeysX11 : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    // Declared after the defaults it refers to, so it is destroyed before them.
    std::unique_ptr<HotKeyManager> m_manager;

    QList<ShortcutAction> triggeredSoFar(const QSignalSpy& spy) const
    {
        QList<ShortcutAction> out;
        for (const auto& args : spy)
            out.append(args.constFirst().value<ShortcutAction>());
        return out;
    }

private slots:
    void initTestCase()
    {
        QUORENT_REQUIRE_TOOL("Xvfb");
        QUORENT_REQUIRE_TOOL("xdotool");
        // Comes after the tool checks, so this failure means a server that is present but broken.
        QVERIFY2(g_xvfbRunning, "Xvfb is installed but did not start");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_defaults = std::make_unique<Defaults>(m_dir->filePath(QStringLiteral("defaults.json")));
        m_manager = std::make_unique<HotKeyManager>(*m_defaults, createPlatformHotKeyBackend());
        QVERIFY(m_manager->isAvailable());
        m_manager->registerAll();
    }

    void cleanup()
    {
        // The manager must go before init() replaces the defaults it was given by reference.
        m_manager.reset();
        // Lifts modifiers that an interrupted xdotool sequence could leave pressed for the next
        // test.
        typeKeys({ QStringLiteral("keyup"), QStringLiteral("ctrl+alt+shift+super") });
    }

    void boundCombinationTriggersItsAction_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("action");
        QTest::newRow("default toggle") << QStringList { "key", "ctrl+alt+space" } << 1;
        QTest::newRow("default todos") << QStringList { "key", "ctrl+alt+t" } << 7;
        // The lock key is typed again at the end to switch it back off, as the server's lock state
        // outlives the row.
        QTest::newRow("with NumLock on") << QStringList { "key", "Num_Lock", "key", "ctrl+alt+t", "key", "Num_Lock" }
                                         << 7;
        QTest::newRow("with CapsLock on")
            << QStringList { "key", "Caps_Lock", "key", "ctrl+alt+r", "key", "Caps_Lock" } << 4;
        QTest::newRow("with both locks on") << QStringList { "key", "Num_Lock", "key", "Caps_Lock", "key",
            "ctrl+alt+minus", "key", "Caps_Lock", "key", "Num_Lock" }
                                            << 6;
    }
    void boundCombinationTriggersItsAction()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, action);
        // Tells a combination that was never registered from a key press that got lost.
        QVERIFY(m_manager->isRegistered(ShortcutAction(action)));
        QSignalSpy triggered(m_manager.get(), &HotKeyManager::triggered);
        QVERIFY(typeKeys(keys));
        QTRY_COMPARE(triggered.size(), 1);
        QCOMPARE(triggeredSoFar(triggered), QList<ShortcutAction> { ShortcutAction(action) });
    }

    // The old combination is typed before the new one, so a grab left on it would add a signal of
    // its own.
    void changedBindingTakesEffectAtOnce()
    {
        QSignalSpy triggered(m_manager.get(), &HotKeyManager::triggered);
        // Control is the Super key here; command is Ctrl.
        m_manager->setBinding(
            { 40, HotKeyBinding::controlBit | HotKeyBinding::shiftBit, true }, ShortcutAction::togglePanel);
        QVERIFY(m_manager->isRegistered(ShortcutAction::togglePanel));
        QVERIFY(typeKeys({ "key", "ctrl+alt+space", "key", "super+shift+k" }));
        QTRY_COMPARE(triggered.size(), 1);
        QCOMPARE(triggeredSoFar(triggered), QList<ShortcutAction> { ShortcutAction::togglePanel });
    }

    void disabledCombinationIsLeftAlone()
    {
        QSignalSpy triggered(m_manager.get(), &HotKeyManager::triggered);
        m_manager->setBinding({ 17, 2304, false }, ShortcutAction::openTodos);
        // Events arrive in order: once the second action fired, the first press is past.
        QVERIFY(typeKeys({ "key", "ctrl+alt+t", "key", "ctrl+alt+space" }));
        QTRY_COMPARE(triggered.size(), 1);
        QCOMPARE(triggeredSoFar(triggered), QList<ShortcutAction> { ShortcutAction::togglePanel });
    }

    // Holding for 1.2 seconds gives auto-repeat time to start. The final ctrl+alt+space marks the
    // end: a repeat that got through would already be listed before it, as peek, peek, toggle.
    void holdingTheKeysFiresOnce()
    {
        QSignalSpy triggered(m_manager.get(), &HotKeyManager::triggered);
        QVERIFY(typeKeys({ "keydown", "ctrl+alt+p", "sleep", "1.2", "keyup", "ctrl+alt+p", "key", "ctrl+alt+space" }));
        QTRY_VERIFY(triggeredSoFar(triggered).contains(ShortcutAction::togglePanel));
        QCOMPARE(triggeredSoFar(triggered),
            (QList<ShortcutAction> { ShortcutAction::peekPanel, ShortcutAction::togglePanel }));
    }

    void takenCombinationIsReportedAndNothingIsLeftGrabbed()
    {
        // Letting the manager go releases every grab it held.
        m_manager.reset();
        OtherClient other;
        // The other client holds only the CapsLock variant, so our plain grab
        // succeeds first and must be undone when the next one fails.
        QVERIFY(other.grab('l', kCtrlAlt | XCB_MOD_MASK_LOCK));
        m_manager = std::make_unique<HotKeyManager>(*m_defaults, createPlatformHotKeyBackend());
        m_manager->registerAll();
        QVERIFY(!m_manager->isRegistered(ShortcutAction::openLogbook));
        QCOMPARE(m_manager->registrationError(ShortcutAction::openLogbook),
            QStringLiteral("Another application already uses this combination."));
        // One refused combination must not keep the others from being registered.
        QVERIFY(m_manager->isRegistered(ShortcutAction::openTodos));
        // The server would refuse this if the manager still held the plain combination, so success
        // shows its first grab was undone.
        QVERIFY2(other.grab('l', kCtrlAlt), "a partial grab was left behind");

        // Once the other client lets go, the combination is ours.
        other.ungrabAll();
        m_manager->registerAll();
        QVERIFY(m_manager->isRegistered(ShortcutAction::openLogbook));
        QSignalSpy triggered(m_manager.get(), &HotKeyManager::triggered);
        QVERIFY(typeKeys({ "key", "ctrl+alt+l" }));
        QTRY_COMPARE(triggered.size(), 1);
        QCOMPARE(triggeredSoFar(triggered), QList<ShortcutAction> { ShortcutAction::openLogbook });
    }

    void releasedCombinationIsFreeForOthers()
    {
        OtherClient other;
        // The refusal proves the manager holds the combination, which gives the later successes
        // their meaning.
        QVERIFY(!other.grab('w', kCtrlAlt));
        m_manager->setBinding({ 13, 2304, false }, ShortcutAction::openWeek);
        QVERIFY(other.grab('w', kCtrlAlt));
        // The CapsLock variant is a grab of its own and has to be released as well.
        QVERIFY(other.grab('w', kCtrlAlt | XCB_MOD_MASK_LOCK));
        other.ungrabAll();
    }
};

int main(int argc, char** argv)
{
    // Grabs only exist on X11: without Xvfb the test case skips (or fails in CI).
    XvfbServer xvfb;
    g_xvfbRunning = xvfb.isRunning();
    // Must be set before QGuiApplication is constructed, which loads the platform plugin. With
    // offscreen the application still starts without a server, so initTestCase() can report why.
    qputenv("QT_QPA_PLATFORM", g_xvfbRunning ? "xcb" : "offscreen");
    QGuiApplication app(argc, argv);
    TestHotKeysX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hotkeys_x11.moc"
