/*
 * Sets window-manager hints that Qt has no call for by talking to the X server through the XCB
 * connection Qt already holds: EWMH window states, icon-name properties, and an activation message
 * sent to the root window. Each public function first asks Qt for that connection. Without one it
 * falls back to Qt's own calls or does nothing. Atom names are looked up in one batch per call,
 * and each function flushes so its requests leave at once.
 */
#include "ui/Taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {
// The atoms of `names`, in their order: all asked for at once, so the X
// server is waited for once.
template <size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* connection, const char* const (&names)[N])
{
    // Every request is sent before any reply is read, so the batch costs a single round trip
    // however many names are given.
    std::array<xcb_intern_atom_cookie_t, N> cookies;
    for (size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, uint16_t(qstrlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms;
    for (size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        // A failed lookup yields XCB_ATOM_NONE in that slot rather than stopping the batch.
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        // XCB allocates each reply for the caller to free. Freeing a null reply is harmless.
        std::free(reply);
    }
    return atoms;
}

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
}  // namespace

void KeepOffTaskbar(QWidget& window, QWidget& mainWindow)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            // winId() forces the native window to exist, so windowHandle() below is not null.
            window.winId();  // makes its platform window
            mainWindow.winId();
            window.windowHandle()->setTransientParent(mainWindow.windowHandle());
        }
        return;
    }
    // The window manager reads _NET_WM_STATE when the window is mapped; Qt
    // merges its own states into what is already set.
    const auto [state, skipTaskbar, skipPager] =
        Atoms(connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    const xcb_atom_t states[] = {skipTaskbar, skipPager};
    // REPLACE writes both atoms as the whole 32-bit list, leaving _NET_WM_STATE_SKIP_TASKBAR and
    // _NET_WM_STATE_SKIP_PAGER for the window manager to read at mapping.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), state, XCB_ATOM_ATOM, 32, 2,
                        states);
    xcb_flush(connection);
}

void SetTaskbarLabel(QWidget& window, const QString& label)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window.winId());
    const QByteArray utf8 = label.toUtf8();
    const QByteArray latin1 = label.toLatin1();
    const auto [iconName, utf8String] = Atoms(connection, {"_NET_WM_ICON_NAME", "UTF8_STRING"});
    // The label is written twice, as UTF-8 under _NET_WM_ICON_NAME and as Latin-1 under the older
    // WM_ICON_NAME, for window managers that read either.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, iconName, utf8String, 8, uint32_t(utf8.size()),
                        utf8.constData());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(latin1.size()), latin1.constData());
    xcb_flush(connection);
}

void BringToFront(QWidget& window)
{
    window.raise();
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        window.activateWindow();
        return;
    }
    const auto [activeWindow] = Atoms(connection, {"_NET_ACTIVE_WINDOW"});
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window.winId());
    message.type = activeWindow;
    message.data.data32[0] = 2;  // the request comes from a pager or taskbar
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = XCB_NONE;
    // The message goes to the first screen's root with the substructure masks, which is where the
    // window manager listens for such requests.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}
