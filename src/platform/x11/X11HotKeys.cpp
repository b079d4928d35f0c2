/*
 * Turns a key and its modifiers into passive grabs on the root window and emits activated(id) when
 * the server reports such a press. Registering translates the keysym into keycodes, adds the
 * lock-key variants, sends the grabs and stores them in m_grabs only if all were granted. The
 * native event filter then compares incoming presses with m_grabs and uses m_held to tell a new
 * press from auto-repeat. A null m_connection marks the backend as unavailable, and registering,
 * filtering and destruction all check it first.
 */
#include "platform/x11/X11HotKeys.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

constexpr quint32 kNumLockKeysym = 0xff7f;
// The X protocol error for a grab that another client already holds with the same key and
// modifiers.
constexpr quint8 kBadAccess = 10;

// xcb hands out replies and errors allocated with malloc, so they must go back through free and
// not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbPtr = std::unique_ptr<T, FreeDeleter>;

// libxcb-keysyms is opened when the first hot key is registered rather than
// linked: every library loaded at start delays the tray icon.
struct KeySymsLibrary {
    // The types are taken from the header's declarations, so calls through these pointers are
    // checked like ordinary ones although nothing is linked.
    decltype(&xcb_key_symbols_alloc) alloc = nullptr;
    decltype(&xcb_key_symbols_free) free = nullptr;
    decltype(&xcb_key_symbols_get_keycode) keycode = nullptr;

    // All three functions or nothing: a library that lacks one of them is treated like one that
    // did not load.
    bool ok() const { return alloc && free && keycode; }

    static const KeySymsLibrary& get()
    {
        // A local static runs this once per process. A failed load is remembered too, so it is
        // neither retried nor logged again.
        static const KeySymsLibrary loaded = [] {
            KeySymsLibrary l;
            // Stays loaded: a QLibrary does not unload it when it goes.
            QLibrary library(QStringLiteral("xcb-keysyms"), 1);
            if (library.load()) {
                l.alloc = reinterpret_cast<decltype(l.alloc)>(library.resolve("xcb_key_symbols_alloc"));
                l.free = reinterpret_cast<decltype(l.free)>(library.resolve("xcb_key_symbols_free"));
                l.keycode = reinterpret_cast<decltype(l.keycode)>(library.resolve("xcb_key_symbols_get_keycode"));
            }
            if (!l.ok())
                qCWarning(lcHotKeys).noquote()
                    << QStringLiteral("[HotKeyManager] no key symbol table: %1").arg(library.errorString());
            return l;
        }();
        return loaded;
    }
};

// The key symbol table of one connection. It is null when the library is not usable, and lookups
// then find no keycodes. The destructor frees the table, so copying is disabled to keep it from
// being freed twice.
struct KeySymbols {
    explicit KeySymbols(xcb_connection_t* c)
        : symbols(KeySymsLibrary::get().ok() ? KeySymsLibrary::get().alloc(c) : nullptr)
    {
    }
    ~KeySymbols()
    {
        if (symbols)
            KeySymsLibrary::get().free(symbols);
    }
    KeySymbols(const KeySymbols&) = delete;
    KeySymbols& operator=(const KeySymbols&) = delete;

    QList<quint8> keycodes(quint32 keysym) const
    {
        QList<quint8> out;
        if (!symbols)
            return out;
        // The list is allocated for the caller and ends with XCB_NO_SYMBOL, which is why the loop
        // needs no length.
        XcbPtr<xcb_keycode_t> codes(KeySymsLibrary::get().keycode(symbols, keysym));
        if (!codes)
            return out;
        for (const xcb_keycode_t* k = codes.get(); *k != XCB_NO_SYMBOL; ++k)
            if (!out.contains(*k))
                out.append(*k);
        return out;
    }

    xcb_key_symbols_t* symbols;
};

// The modifier bit NumLock is mapped to on this server (Mod2 on most, but
// not all, keymaps); 0 when the keyboard has no NumLock.
quint16 numLockMask(xcb_connection_t* c, const KeySymbols& symbols)
{
    const QList<quint8> numLockCodes = symbols.keycodes(kNumLockKeysym);
    if (numLockCodes.isEmpty())
        return 0;
    XcbPtr<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!reply)
        return 0;
    // The reply is one flat table of eight rows, one per modifier bit, with perModifier keycodes
    // in each. With four per row, a NumLock keycode at index 17 lies in row 4, so the mask is 1 <<
    // 4 = 0x10, which is Mod2.
    const int perModifier = reply->keycodes_per_modifier;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
    for (int mod = 0; mod < 8; ++mod)
        for (int i = 0; i < perModifier; ++i)
            if (numLockCodes.contains(codes[mod * perModifier + i]))
                return quint16(1u << mod);
    return 0;
}

// Alt is taken to be Mod1 and Meta to be Mod4. Other Qt modifiers, such as the keypad flag, are
// dropped. Ctrl+Alt becomes 0x4 | 0x8 = 0xc.
quint16 xModifiers(Qt::KeyboardModifiers modifiers)
{
    quint16 out = 0;
    if (modifiers & Qt::ShiftModifier)
        out |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        out |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        out |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        out |= XCB_MOD_MASK_4;
    return out;
}

// The root window of the screen named by DISPLAY, as Qt's own connection uses.
quint32 rootWindow(xcb_connection_t* c)
{
    int screenNumber = 0;
    char* host = nullptr;
    int display = 0;
    // A DISPLAY of ":0.1" selects screen 1. If it cannot be parsed, screen 0 is used.
    if (xcb_parse_display(nullptr, &host, &display, &screenNumber) == 0)
        screenNumber = 0;
    std::free(host);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it))
        if (i == screenNumber)
            return it.data->root;
    // The walk used up the iterator, so a new one is needed to fall back to the first screen.
    // Without any screen the result is 0, which the constructor treats as no connection.
    it = xcb_setup_roots_iterator(xcb_get_setup(c));
    return it.rem > 0 ? it.data->root : 0;
}

} // namespace

X11HotKeyBackend::X11HotKeyBackend(QObject* parent)
    : GlobalHotKeyBackend(parent)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    m_connection = x11 ? x11->connection() : nullptr;
    if (m_connection)
        m_root = rootWindow(m_connection);
    if (!m_connection || m_root == 0) {
        // Cleared even when only the root window is missing, because isAvailable() and the other
        // methods look at the connection alone.
        m_connection = nullptr;
        //: Reason shown when global keyboard shortcuts cannot be used in this session
        m_unavailableReason = QCoreApplication::translate(
            "GlobalHotKeys", "Global shortcuts are unavailable: there is no X11 display connection.");
        return;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeyBackend::~X11HotKeyBackend()
{
    if (!m_connection)
        return;
    // The application object may already be gone at shutdown, and then there is no filter list
    // left to leave.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const Grab& grab : std::as_const(m_grabs))
        ungrab(grab);
    // xcb only buffers the ungrab requests; the flush sends them.
    xcb_flush(m_connection);
}

GlobalHotKeyBackend::Result X11HotKeyBackend::registerHotKey(int id, quint32 keysym, Qt::KeyboardModifiers modifiers)
{
    if (!m_connection)
        return { false, m_unavailableReason };
    // Registering an id again replaces its old combination. The old grabs go first, so if the new
    // ones fail the id is left without a hot key.
    unregisterHotKey(id);

    const KeySymbols symbols(m_connection);
    Grab grab;
    grab.keycodes = symbols.keycodes(keysym);
    grab.modifiers = xModifiers(modifiers);
    if (grab.keycodes.isEmpty()) {
        //: Reason a global keyboard shortcut could not be set up
        return { false, QCoreApplication::translate("GlobalHotKeys", "The key is not on this keyboard.") };
    }
    const quint16 numLock = numLockMask(m_connection, symbols);
    // A press carries the lock bits in its state, so each variant needs its own grab. For Ctrl+Alt
    // (0xc) with NumLock on Mod2 (0x10) the masks are 0xc, 0xe, 0x1c and 0x1e. Without a NumLock
    // bit two variants are enough.
    grab.lockVariants = { 0, XCB_MOD_MASK_LOCK };
    if (numLock != 0)
        grab.lockVariants += { numLock, quint16(numLock | XCB_MOD_MASK_LOCK) };

    struct Request {
        quint8 keycode;
        quint16 modifiers;
        xcb_void_cookie_t cookie;
    };
    // All grabs are sent before the first is checked, so the requests need not wait for one
    // another. Each keeps its cookie for the check and its key and mask for a possible undo.
    // Asynchronous modes keep keyboard and pointer events flowing while a grab is active.
    QList<Request> requests;
    for (quint8 keycode : std::as_const(grab.keycodes)) {
        for (quint16 variant : std::as_const(grab.lockVariants)) {
            const quint16 mods = grab.modifiers | variant;
            requests.append({ keycode, mods,
                xcb_grab_key_checked(
                    m_connection, 1, m_root, mods, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC) });
        }
    }

    // Each check waits for the server's answer to its own request only, so an
    // error here never reaches Qt's global X error handling.
    QList<Request> granted;
    // Only the first error is kept for the message, but the remaining requests are still checked
    // so that granted lists everything to undo.
    int errorCode = 0;
    for (const Request& r : std::as_const(requests)) {
        XcbPtr<xcb_generic_error_t> error(xcb_request_check(m_connection, r.cookie));
        if (!error)
            granted.append(r);
        else if (errorCode == 0)
            errorCode = error->error_code;
    }
    // One refused variant fails the whole combination. If three of four grabs succeed, those three
    // are released here and nothing is stored in m_grabs.
    if (errorCode != 0) {
        for (const Request& r : std::as_const(granted))
            xcb_ungrab_key(m_connection, r.keycode, m_root, r.modifiers);
        xcb_flush(m_connection);
        if (errorCode == kBadAccess) {
            //: Reason a global keyboard shortcut could not be set up
            return { false,
                QCoreApplication::translate("GlobalHotKeys", "Another application already uses this combination.") };
        }
        //: Reason a global keyboard shortcut could not be set up. Placeholder is the X11 error code.
        return { false,
            QCoreApplication::translate("GlobalHotKeys", "The X server refused the combination (error %1).")
                .arg(errorCode) };
    }
    xcb_flush(m_connection);
    m_grabs.insert(id, grab);
    return { true, {} };
}

void X11HotKeyBackend::unregisterHotKey(int id)
{
    const auto it = m_grabs.constFind(id);
    if (it == m_grabs.cend())
        return;
    ungrab(*it);
    xcb_flush(m_connection);
    // A key that is down at this moment must not stay marked as held, or its first press after a
    // new registration would count as a repeat. This has to happen before the erase, since it
    // points into m_grabs.
    for (quint8 keycode : std::as_const(it->keycodes))
        m_held.remove(keycode);
    m_grabs.erase(it);
}

// Only queues the requests, so callers flush afterwards. The loops mirror those in registerHotKey,
// so the same key and mask pairs are released.
void X11HotKeyBackend::ungrab(const Grab& grab)
{
    for (quint8 keycode : grab.keycodes)
        for (quint16 variant : grab.lockVariants)
            xcb_ungrab_key(m_connection, keycode, m_root, grab.modifiers | variant);
}

// Finds the id whose keycode and exact modifier state fit the press. A hot key on Ctrl does not
// fire for Ctrl+Shift, because the masks are compared for equality. 0 means no match, so an id of
// 0 could not be activated.
int X11HotKeyBackend::matchPress(quint8 keycode, quint16 state) const
{
    for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it) {
        if (!it->keycodes.contains(keycode))
            continue;
        for (quint16 variant : it->lockVariants)
            if (state == (it->modifiers | variant))
                return it.key();
    }
    return 0;
}

bool X11HotKeyBackend::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_connection || m_grabs.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing
    // types.
    const quint8 type = event->response_type & 0x7f;
    if (type == XCB_KEY_PRESS) {
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
        // Pointer button bits ride along in the state; grabs ignore them.
        const int id = matchPress(press->detail, press->state & 0xff);
        if (id == 0)
            return false;
        // A press is a repeat if the key is still held, or if its release carried the same time
        // stamp. A release at 5000 followed by a press at 5000 stays silent; a press at 5120 fires
        // again.
        const bool repeat = m_held.contains(press->detail)
            || (press->detail == m_lastReleasedKey && press->time == m_lastReleaseTime);
        m_held.insert(press->detail);
        if (!repeat)
            emit activated(id);
        // Repeats are swallowed as well, so Qt does not handle any part of a grabbed key press as
        // ordinary input.
        return true;
    }
    if (type == XCB_KEY_RELEASE) {
        const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event);
        // Only the release of a key whose press was taken here is consumed. Others go on to Qt.
        if (!m_held.remove(release->detail))
            return false;
        m_lastReleasedKey = release->detail;
        m_lastReleaseTime = release->time;
        return true;
    }
    return false;
}

GlobalHotKeyBackend* createPlatformHotKeyBackend(QObject* parent)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return new X11HotKeyBackend(parent);
    //: Reason shown when global keyboard shortcuts cannot be used. Placeholder is the windowing system's name, e.g.
    //: wayland.
    const QString reason = QCoreApplication::translate(
        "GlobalHotKeys", "Global shortcuts are unavailable: this session does not use X11 (%1).")
                               .arg(QGuiApplication::platformName());
    qCInfo(lcHotKeys).noquote() << "[HotKeyManager]" << reason;
    return new UnavailableHotKeyBackend(reason, parent);
}
