/*
 * Asks the X server directly where a window and its frame are, going round Qt's stored margins.
 * reportedFrame reads the window's size, translates its origin to the root window, widens the
 * result by what frameExtents finds and scales it to Qt's pixels. Each request waits for its
 * reply, and a missing geometry or position gives an empty result, while missing extents just
 * count as zero.
 */
#include "windowsystem.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace forms {

namespace {

// An xcb reply, freed with free() as xcb requires.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// Member order matches the property's: left, right, top, bottom.
struct Extents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

Extents frameExtents(xcb_connection_t* connection, xcb_window_t window) {
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    // The 1 means "only if it exists": an atom nobody has created comes back as none.
    const auto atom = owned(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const auto property = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // Four 32-bit values make 16 bytes; anything else is not read.
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) != 16)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    return {int(values[0]), int(values[1]), int(values[2]), int(values[3])};
}

} // namespace

std::optional<QRect> reportedFrame(const QWidget& window) {
    // Other platforms may answer for X11 too (offscreen does, with no connection of its own).
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return std::nullopt;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* handle = window.windowHandle();
    // internalWinId does not create a native window, as winId would.
    if (!x11 || !x11->connection() || !handle || !window.isVisible() || !window.internalWinId())
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window.internalWinId());
    const auto geometry =
        owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return std::nullopt;
    // A window manager may reparent the window, so the geometry's own x and y can be relative to
    // the frame instead of the screen.
    const auto place = owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!place)
        return std::nullopt;
    const Extents extents = frameExtents(connection, id);
    const QRectF native(place->dst_x - extents.left, place->dst_y - extents.top,
                        geometry->width + extents.left + extents.right,
                        geometry->height + extents.top + extents.bottom);
    // X counts device pixels: at ratio 2, 200 becomes 100.
    const qreal ratio = handle->devicePixelRatio();
    return QRectF(native.topLeft() / ratio, native.size() / ratio).toRect();
}

} // namespace forms
