#include "ui/Taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace {
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
}  // namespace

void KeepOffTaskbar(QWidget& window)
{
    // Only X11 has a standard hint for it; elsewhere every screen keeps its entry.
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    // The window manager reads _NET_WM_STATE when the window is mapped; Qt
    // merges its own states into what is already set.
    const xcb_atom_t states[] = {Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
                        Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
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
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_ICON_NAME"),
                        Atom(connection, "UTF8_STRING"), 8, uint32_t(utf8.size()), utf8.constData());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(latin1.size()), latin1.constData());
    xcb_flush(connection);
}
