/*
 * Asks the X11 window manager which frame it will draw around a window and polls for the answer
 * for a limited time. announcedFrame gives up early without a window, the xcb platform, a
 * connection or a root window that lists the request as supported. Otherwise it sends a client
 * message to the root and reads the property from the window itself until that holds four values.
 * The lookups are blocking round trips to the X server, and their replies are held in
 * ReplyPointer.
 */
#include "FrameExtents.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#ifdef LUMIDROM_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#endif

namespace {

#ifdef LUMIDROM_HAVE_XCB

// A window manager answers at once; a slow one, or none that keeps the
// promise of _NET_SUPPORTED, is given up on, and the window is placed again
// once its frame is there.
constexpr int kLongestWaitMs = 300;

// xcb hands out replies as malloc'd blocks, so they must go back through free, not delete.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE here means that the
// request itself failed.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    if (!reply)
        return XCB_ATOM_NONE;
    return reply->atom;
}

bool supports(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t feature)
{
    // The length counts 32-bit units, so at most the first 4096 atoms of the list are looked at.
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    // The value's length is in bytes: 40 bytes make 10 atoms.
    const std::span atoms(static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get())),
                          static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(xcb_atom_t));
    return std::find(atoms.begin(), atoms.end(), feature) != atoms.end();
}

std::optional<QMargins> frameExtents(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t extents)
{
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // An absent property has format 0 and so gives nothing, which the waiting loop takes as "not
    // yet"; a complete one is 4 values of 4 bytes, 16 in all.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // QMargins takes left, top, right, bottom, so the middle values change places: 4, 5, 30, 6
    // becomes QMargins(4, 30, 5, 6).
    const auto *value = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]), static_cast<int>(value[1]),
                    static_cast<int>(value[3]));
}

#endif

}  // namespace

std::optional<QMargins> announcedFrame(QWindow *window)
{
#ifdef LUMIDROM_HAVE_XCB
    // Other platforms (offscreen among them) may offer the interface
    // without a connection to an X server.
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    // winId() creates the native window if there is none yet, so the question can be put before
    // the window is shown.
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Of the tree only the root is used: the window's own root, which is right with several X
    // screens too.
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !supports(connection, tree->root, request))
        return std::nullopt;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    QElapsedTimer waited;
    waited.start();
    // The calling thread is blocked here, for about kLongestWaitMs at worst; a property already on
    // the window is returned in the first round.
    while (waited.elapsed() < kLongestWaitMs) {
        if (const std::optional<QMargins> frame = frameExtents(connection, id, extents))
            return frame;
        QThread::msleep(1);
    }
#else
    Q_UNUSED(window);
#endif
    return std::nullopt;
}
