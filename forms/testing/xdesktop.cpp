/*
 * Lets tests look at windows from outside Qt, by asking the X server what it and the window
 * manager make of them. runDesktopTests() sets DISPLAY from the fixture's file before anything
 * connects. The query functions each open a short-lived Connection, send a request, wait for its
 * reply and return an empty or zero result when none comes. The ...ThroughWindowManager functions
 * send a request to the root window and do not wait for the window manager to act, so a test has
 * to wait for the effect.
 */
#include "xdesktop.h"

#include "formstest.h"

#include <QFile>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

namespace forms::testing {

namespace {

// xcb allocates replies with malloc and leaves freeing them to the caller, hence free() as the
// deleter.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A null reply, which is what xcb gives on an error, may be passed in; the deleter is not run for
// it. Callers test the result before reading from it.
template <typename Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// A connection of the test's own to the X server named by DISPLAY.
class Connection {
public:
    // Relies on the order of the members: screenNumber_ comes first, so its 0 is in place before
    // xcb_connect() writes the real number. With the order reversed, the initialiser would
    // overwrite that number.
    Connection()
        : connection_(xcb_connect(nullptr, &screenNumber_)) {}
    // xcb_connect() returns a connection object even when it fails, so there is one to release
    // here in that case too.
    ~Connection() { xcb_disconnect(connection_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    xcb_connection_t* get() const { return connection_; }
    // Tells whether connecting worked, since the pointer itself is not null after a failure.
    bool ok() const { return xcb_connection_has_error(connection_) == 0; }

    // Steps to the screen that DISPLAY names: for ":5.0" the loop does not run, for ":5.1" it
    // advances once.
    xcb_window_t root() const {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int index = 0; index < screenNumber_ && screens.rem; ++index)
            xcb_screen_next(&screens);
        return screens.data->root;
    }

    xcb_atom_t atom(std::string_view name) const {
        // The 0 after the connection means the atom is created if the server does not know it, so
        // XCB_ATOM_NONE comes back only when the request fails.
        const auto reply = owned(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::uint16_t(name.size()), name.data()), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QString atomName(xcb_atom_t atom) const {
        const auto reply =
            owned(xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
        if (!reply)
            return {};
        return QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                   xcb_get_atom_name_name_length(reply.get()));
    }

    // A client message to the root window, as EWMH asks of pagers and taskbars.
    void askWindowManager(xcb_window_t window, std::string_view message, std::uint32_t first,
                          std::uint32_t second = 0, std::uint32_t third = 0) const {
        xcb_client_message_event_t event;
        // The two data words not set below, and the fields without a value here, go out as zero.
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom(message);
        event.data.data32[0] = first;
        event.data.data32[1] = second;
        event.data.data32[2] = third;
        // The window manager is the client that selects substructure redirection on the root
        // window, so this mask is what makes the message reach it.
        xcb_send_event(connection_, 0, root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        // A request with a reply, so that the server has taken the message before this
        // connection closes, which could otherwise drop it.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

private:
    int screenNumber_ = 0;
    xcb_connection_t* connection_;
};

// The 32-bit values of a window's property, empty when it has none.
QList<std::uint32_t> values32(const Connection& x, xcb_window_t window, xcb_atom_t property,
                              xcb_atom_t type) {
    // The length counts 32-bit units, so at most 1024 values are read. If the property has another
    // type than the one asked for, the server sends no data and the list stays empty.
    const auto reply = owned(xcb_get_property_reply(
        x.get(), xcb_get_property(x.get(), 0, window, property, type, 0, 1024), nullptr));
    QList<std::uint32_t> values;
    if (!reply || reply->format != 32)
        return values;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 values.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int index = 0; index < count; ++index)
        values << data[index];
    return values;
}

} // namespace

int runDesktopTests(int argc, char** argv, const QString& title) {
    bool listing = false;
    for (int index = 1; index < argc; ++index)
        listing = listing || std::string_view(argv[index]) == "--gtest_list_tests";
    // Listing the tests opens no window, so it has to work without the fixture's X server, for
    // instance when tests are discovered during a build.
    if (listing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return runTests(argc, argv, title);
    }
    QFile display(qEnvironmentVariable("DESKTOP_FIXTURE") + QStringLiteral("/display"));
    if (!display.open(QIODevice::ReadOnly)) {
        std::cerr << "No X server: these tests run under the CTest fixture x_desktop, which writes "
                     "its display to $DESKTOP_FIXTURE/display.\n";
        return 1;
    }
    // The file holds the display's number without the colon; "5" and a line break become ":5".
    // Both variables must be set before runTests(), which makes the application and falls back to
    // the offscreen platform if none is chosen.
    qputenv("DISPLAY", ":" + display.readAll().trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return runTests(argc, argv, title);
}

QList<WId> clientsTitled(const QString& title) {
    const Connection x;
    const xcb_atom_t name = x.atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = x.atom("UTF8_STRING");
    QList<WId> clients;
    // Starts from the window manager's own list, so a window it does not manage is missing even if
    // it has the title. A client that closes between the two requests gives no reply and is
    // skipped.
    for (const std::uint32_t client : values32(x, x.root(), x.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        const auto reply = owned(xcb_get_property_reply(
            x.get(), xcb_get_property(x.get(), 0, client, name, utf8, 0, 1024), nullptr));
        // The value has no terminating zero, so its length is passed along. The title must match
        // as a whole.
        if (reply && QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                       xcb_get_property_value_length(reply.get())) == title)
            clients << WId(client);
    }
    return clients;
}

// An absent property and one with no atoms both give an empty list.
QStringList atomProperty(WId window, const char* property) {
    const Connection x;
    QStringList names;
    for (const std::uint32_t atom : values32(x, xcb_window_t(window), x.atom(property), XCB_ATOM_ATOM))
        names << x.atomName(atom);
    return names;
}

WId transientFor(WId window) {
    const Connection x;
    const QList<std::uint32_t> values =
        values32(x, xcb_window_t(window), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    // Zero is no valid window id, so it can stand for a window without an owner.
    return values.isEmpty() ? 0 : WId(values.first());
}

bool isViewable(WId window) {
    const Connection x;
    const auto reply = owned(xcb_get_window_attributes_reply(
        x.get(), xcb_get_window_attributes(x.get(), xcb_window_t(window)), nullptr));
    // Viewable means that the window and its ancestors are mapped. A mapped window inside an
    // unmapped frame does not count.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect windowOnScreen(WId window) {
    const Connection x;
    const auto id = xcb_window_t(window);
    const auto geometry = owned(xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), id), nullptr));
    if (!geometry)
        return {};
    // The geometry's own x and y are relative to the parent, which is the frame if the window
    // manager has put the window into one. Translating the window's corner (0, 0) to the root
    // gives its place on the screen.
    const auto place = owned(xcb_translate_coordinates_reply(
        x.get(), xcb_translate_coordinates(x.get(), id, geometry->root, 0, 0), nullptr));
    if (!place)
        return {};
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

QRect managedFrame(WId window) {
    const Connection x;
    auto top = xcb_window_t(window);
    // Climbs until the parent is the root. For a client inside one frame, the first round moves to
    // the frame and the second stops there; a window without a frame stops in the first round and
    // is its own result.
    for (;;) {
        const auto tree = owned(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), top), nullptr));
        if (!tree)
            return {};
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        top = tree->parent;
    }
    const auto geometry = owned(xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), top), nullptr));
    if (!geometry)
        return {};
    // X leaves the border out of width and height, while x and y name the border's outer corner. A
    // width of 200 with a border of 1 therefore gives 202.
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

void minimiseThroughWindowManager(WId window) {
    constexpr std::uint32_t iconicState = 3;
    // The temporary Connection lives to the end of the statement, long enough for the message to
    // be sent and taken by the server.
    Connection().askWindowManager(xcb_window_t(window), "WM_CHANGE_STATE", iconicState);
}

void maximiseThroughWindowManager(WId window) {
    const Connection x;
    constexpr std::uint32_t add = 1;
    // One message carries both directions, so the window is maximised in a single step, not first
    // in height and then in width.
    x.askWindowManager(xcb_window_t(window), "_NET_WM_STATE", add, x.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                       x.atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

void closeThroughWindowManager(WId window) {
    constexpr std::uint32_t currentTime = 0;
    constexpr std::uint32_t fromAPager = 2;
    // This message has the time first and the sender's kind second, unlike _NET_ACTIVE_WINDOW
    // below, which begins with the sender's kind.
    Connection().askWindowManager(xcb_window_t(window), "_NET_CLOSE_WINDOW", currentTime, fromAPager);
}

void activateThroughWindowManager(WId window) {
    constexpr std::uint32_t fromAPager = 2;
    Connection().askWindowManager(xcb_window_t(window), "_NET_ACTIVE_WINDOW", fromAPager);
}

QImage screenPixels(const QRect& area) {
    const Connection x;
    // A null image stands for failure throughout. colourShare() turns it into 0, so a failed
    // capture looks there like a colour that is absent.
    if (!x.ok() || area.isEmpty())
        return {};
    // The server refuses an area that reaches beyond the screen, which ends in a null reply and
    // not in a clipped picture.
    const auto reply = owned(xcb_get_image_reply(
        x.get(),
        xcb_get_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, x.root(), std::int16_t(area.x()),
                      std::int16_t(area.y()), std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u),
        nullptr));
    if (!reply || reply->depth != 24)
        return {};
    // An area of 10 by 5 needs 200 bytes. The check keeps the QImage below from reading past the
    // reply, whose memory it merely wraps; the copy() there is needed because the reply is freed
    // on return.
    const int length = xcb_get_image_data_length(reply.get());
    if (length < area.width() * area.height() * 4)
        return {};
    // 24-bit pixels come as 32-bit words, blue in the lowest byte: Qt's RGB32.
    return QImage(xcb_get_image_data(reply.get()), area.width(), area.height(), area.width() * 4,
                  QImage::Format_RGB32)
        .copy();
}

} // namespace forms::testing
