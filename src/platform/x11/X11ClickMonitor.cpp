/*
 * Watches for left and right button presses anywhere on the X11 screen and reports the pointer
 * position for each batch. The constructor opens its own X connection, checks for XInput 2,
 * selects raw button presses on the root window and only then starts a socket notifier that drives
 * readEvents(). Whenever a step fails, fail() closes the connection and records the reason,
 * leaving an object that exists but reports nothing. The factory at the end picks this monitor or
 * an unavailable one by Qt platform.
 */
#include "platform/x11/X11ClickMonitor.h"

#include "platform/Log.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>
#include <QSocketNotifier>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace {

// Replies, events and errors from xcb are allocated with malloc, so they must be released with
// free and not with delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbPtr = std::unique_ptr<T, FreeDeleter>;

constexpr quint32 kLeftButton = 1;
constexpr quint32 kRightButton = 3;

// libxcb-xinput is opened by the first monitor rather than linked: every
// library loaded at start delays the tray icon.
struct XInputLibrary {
    xcb_extension_t* id = nullptr;
    decltype(&xcb_input_xi_query_version) queryVersion = nullptr;
    decltype(&xcb_input_xi_query_version_reply) queryVersionReply = nullptr;
    decltype(&xcb_input_xi_select_events_checked) selectEvents = nullptr;

    bool ok() const { return id && queryVersion && queryVersionReply && selectEvents; }

    // The library is looked up once per process and the outcome is kept, failure included: if it
    // could not be loaded the first time, later monitors get the same empty table and ok() stays
    // false.
    static const XInputLibrary& get()
    {
        static const XInputLibrary loaded = [] {
            XInputLibrary l;
            // Stays loaded: a QLibrary does not unload it when it goes.
            QLibrary library(QStringLiteral("xcb-xinput"), 0);
            if (library.load()) {
                l.id = reinterpret_cast<xcb_extension_t*>(library.resolve("xcb_input_id"));
                l.queryVersion
                    = reinterpret_cast<decltype(l.queryVersion)>(library.resolve("xcb_input_xi_query_version"));
                l.queryVersionReply = reinterpret_cast<decltype(l.queryVersionReply)>(
                    library.resolve("xcb_input_xi_query_version_reply"));
                l.selectEvents
                    = reinterpret_cast<decltype(l.selectEvents)>(library.resolve("xcb_input_xi_select_events_checked"));
            }
            return l;
        }();
        return loaded;
    }
};

} // namespace

X11ClickMonitor::X11ClickMonitor(QObject* parent)
    : GlobalClickMonitor(parent)
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    // xcb_connect hands back a connection object even when connecting failed, so the error state
    // has to be tested, and the failed object still has to be disconnected.
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        fail(QStringLiteral("Clicks outside the app cannot be watched: there is no X11 display connection."));
        return;
    }
    // From here on the member owns the connection, and fail() or the destructor closes it.
    m_connection = c;

    const XInputLibrary& xinput = XInputLibrary::get();
    if (!xinput.ok()) {
        fail(QStringLiteral("Clicks outside the app cannot be watched: libxcb-xinput is not installed."));
        return;
    }
    // This reply belongs to xcb's own cache and must not be freed, which is why it is a plain
    // pointer, unlike the version reply.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, xinput.id);
    XcbPtr<xcb_input_xi_query_version_reply_t> version;
    if (extension && extension->present)
        version.reset(xinput.queryVersionReply(c, xinput.queryVersion(c, 2, 0), nullptr));
    if (!version || version->major_version < 2) {
        fail(QStringLiteral("Clicks outside the app cannot be watched: the X server has no XInput 2."));
        return;
    }
    // The server assigns this number at run time; readEvents() uses it to tell XInput events from
    // those of other extensions.
    m_xinputOpcode = extension->major_opcode;

    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // xcb_connect filled in the display's default screen number; with 1, the loop steps once to
    // the second screen. If the screens run out first, rem is 0 and m_root becomes 0.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    m_root = it.rem ? it.data->root : 0;
    if (m_root == 0) {
        fail(QStringLiteral("Clicks outside the app cannot be watched: the X server has no screen."));
        return;
    }

    // The request expects the mask words directly behind the header, so both sit in one struct and
    // the address of head covers them. mask_len counts 32-bit words, here one.
    struct {
        xcb_input_event_mask_t head;
        quint32 mask;
    } selection {};
    selection.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    selection.head.mask_len = 1;
    selection.mask = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    // Waits for the server's verdict, so a refusal is known before the notifier is created; a null
    // result means success.
    XcbPtr<xcb_generic_error_t> error(xcb_request_check(c, xinput.selectEvents(c, m_root, 1, &selection.head)));
    if (error) {
        fail(QStringLiteral("Clicks outside the app cannot be watched: the X server refused the event selection."));
        return;
    }

    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11ClickMonitor::readEvents);
}

X11ClickMonitor::~X11ClickMonitor()
{
    // The notifier goes first because it watches the descriptor that xcb_disconnect closes.
    delete m_notifier;
    if (m_connection)
        xcb_disconnect(m_connection);
}

void X11ClickMonitor::fail(const QString& reason)
{
    if (m_connection)
        xcb_disconnect(m_connection);
    // Clearing the pointer keeps the destructor from closing the connection a second time and
    // makes readEvents() return at once.
    m_connection = nullptr;
    m_unavailableReason = reason;
    qCInfo(lcDrawer).noquote() << "[Drawer]" << reason;
}

void X11ClickMonitor::readEvents()
{
    if (!m_connection)
        return;
    bool pressedNow = false;
    // Drains the whole queue before acting, so several presses read in one go lead to a single
    // signal.
    while (XcbPtr<xcb_generic_event_t> event { xcb_poll_for_event(m_connection) }) {
        // The top bit only marks events sent by another client: 0xA3 & 0x7f gives 0x23, which is
        // 35, the generic event type.
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
            continue;
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event.get());
        if (generic->extension != m_xinputOpcode || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
            continue;
        const auto* press = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event.get());
        // Wheel steps arrive as buttons 4 to 7; only real clicks count.
        if (press->detail == kLeftButton || press->detail == kRightButton)
            pressedNow = true;
    }
    // xcb_poll_for_event returns null both for an empty queue and for a broken connection, so the
    // two are told apart here.
    if (xcb_connection_has_error(m_connection)) {
        fail(QStringLiteral("Clicks outside the app cannot be watched: the X11 connection was lost."));
        m_notifier->setEnabled(false);
        return;
    }
    if (!pressedNow)
        return;

    // A raw press carries no screen position, so the server is asked where the pointer is now,
    // which may be slightly past the spot of the click. Without a reply no signal is sent.
    XcbPtr<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
    if (!pointer)
        return;
    // The server counts device pixels; the app's coordinates are scaled.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With a ratio of 2, the device position (301, 200) becomes (151, 100) after rounding. The
    // ratio falls back to 1.0 when there is no screen.
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    emit pressed(QPoint(qRound(pointer->root_x / ratio), qRound(pointer->root_y / ratio)));
}

// Callers get an object in either case. On X11 it can still turn out unavailable, since the
// constructor may have ended in fail().
GlobalClickMonitor* createPlatformClickMonitor(QObject* parent)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return new X11ClickMonitor(parent);
    const QString reason
        = QStringLiteral("Clicks outside the app cannot be watched: this session does not use X11 (%1).")
              .arg(QGuiApplication::platformName());
    return new UnavailableClickMonitor(reason, parent);
}
