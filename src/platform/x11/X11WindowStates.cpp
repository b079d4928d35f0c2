/*
 * Sets window-manager hints on a QWindow by talking to the X server directly. Each setter fetches
 * the app's connection, resolves property names to atoms, queues its requests and flushes them.
 * How states are added depends on visibility: a hidden window's properties are written in place,
 * while for a visible one messages go to the root window. A true result means the requests were
 * sent, not that the window manager complied.
 */
#include "platform/x11/X11WindowStates.h"

#include "platform/x11/X11Desktop.h"

#include <QGuiApplication>
#include <QList>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbPtr = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* appConnection()
{
    // On other platforms there is no connection to use, and the null result makes the public
    // functions return false.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Creates the atom if the server does not know it yet, so XCB_ATOM_NONE comes back only when the
// request itself fails.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    XcbPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window's own geometry reply names its root, which is right on displays with several screens.
// The first screen is only the fallback.
xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window)
{
    XcbPtr<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (reply)
        return reply->root;
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

} // namespace

namespace x11 {

bool addWindowStates(QWindow* window, WindowStates states)
{
    xcb_connection_t* c = appConnection();
    if (!c || !window)
        return false;
    // winId() creates the native window if there is none yet, so the properties have something to
    // attach to.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t netWmState = internAtom(c, "_NET_WM_STATE");
    if (netWmState == XCB_ATOM_NONE)
        return false;

    const std::pair<WindowStateFlag, const char*> names[] = {
        { stateAbove, "_NET_WM_STATE_ABOVE" },
        { stateSticky, "_NET_WM_STATE_STICKY" },
        { stateFullscreen, "_NET_WM_STATE_FULLSCREEN" },
        { stateSkipTaskbar, "_NET_WM_STATE_SKIP_TASKBAR" },
        { stateSkipPager, "_NET_WM_STATE_SKIP_PAGER" },
    };
    QList<xcb_atom_t> wanted;
    // Only requested states are looked up, as each lookup is a round trip. A state whose atom
    // cannot be had is left out and the rest still apply.
    for (const auto& [flag, name] : names)
        if (states.testFlag(flag))
            if (const xcb_atom_t a = internAtom(c, name); a != XCB_ATOM_NONE)
                wanted.append(a);

    // Window managers that do not keep the sticky state read "on every desktop" from the desktop number.
    const xcb_atom_t netWmDesktop
        = states.testFlag(stateSticky) ? internAtom(c, "_NET_WM_DESKTOP") : xcb_atom_t(XCB_ATOM_NONE);
    constexpr quint32 allDesktops = 0xFFFFFFFF;

    if (!window->isVisible()) {
        // An unmapped window is the client's to describe.
        if (netWmDesktop != XCB_ATOM_NONE)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netWmDesktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
        // The property is replaced as a whole, so the states already in it are read first and
        // kept. With ABOVE present and ABOVE and STICKY wanted, the list written back is ABOVE,
        // STICKY.
        QList<xcb_atom_t> atoms;
        XcbPtr<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, netWmState, XCB_ATOM_ATOM, 0, 1024), nullptr));
        // A missing property or one of another type is treated as an empty list.
        if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
            const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
            for (int i = 0; i < count; ++i)
                atoms.append(values[i]);
        }
        for (xcb_atom_t a : wanted)
            if (!atoms.contains(a))
                atoms.append(a);
        xcb_change_property(
            c, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32, quint32(atoms.size()), atoms.constData());
    } else {
        // A mapped window's state belongs to the window manager: ask it.
        const xcb_window_t root = rootOf(c, id);
        // Sends one request to the root window, with the target window named inside the event. The
        // substructure masks matter: the window manager selects those events on the root, and that
        // is how the message reaches it.
        const auto ask = [&](xcb_atom_t type, quint32 first, quint32 second) {
            xcb_client_message_event_t event {};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = id;
            event.type = type;
            event.data.data32[0] = first;
            event.data.data32[1] = second;
            event.data.data32[2] = 0;
            event.data.data32[3] = 1; // from a normal application
            xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                reinterpret_cast<const char*>(&event));
        };
        for (xcb_atom_t a : wanted)
            ask(netWmState, 1 /* _NET_WM_STATE_ADD */, a);
        if (netWmDesktop != XCB_ATOM_NONE)
            ask(netWmDesktop, allDesktops, 0);
    }
    // The requests are still in xcb's buffer here. Without the flush they could wait until
    // something else sends it.
    xcb_flush(c);
    return true;
}

bool translucentWindowsSupported() { return x11CompositingManagerRunning().value_or(true); }

bool setBlurBehind(QWindow* window, bool on)
{
    xcb_connection_t* c = appConnection();
    if (!c || !window)
        return false;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t blur = internAtom(c, "_KDE_NET_WM_BLUR_BEHIND_REGION");
    if (blur == XCB_ATOM_NONE)
        return false;
    // Writing zero items still creates the property, and its presence is what carries the request.
    if (on)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, blur, XCB_ATOM_CARDINAL, 32, 0, nullptr);
    else
        xcb_delete_property(c, id, blur);
    xcb_flush(c);
    return true;
}

} // namespace x11
