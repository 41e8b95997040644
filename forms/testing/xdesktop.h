#pragma once
// Test support for the tests that run under the fixture "x_desktop" (forms/tests/CMakeLists.txt):
// an X server with the openbox window manager. A test main that connects to it, and the X
// server's and the window manager's own view of windows, read over a connection of the test's
// own, so that what is checked is what the window system shows, not what Qt believes.
//
// Windows are named by their X ids (QWidget::winId()); rectangles are in the screen's pixels.

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace forms::testing {

// runTests() on the fixture's X server (platform "xcb"). Fails at once, naming the fixture, when
// no server is running; only listing the tests needs none.
int runDesktopTests(int argc, char** argv, const QString& title);

// The windows the window manager manages (_NET_CLIENT_LIST) with this title, oldest first.
QList<WId> clientsTitled(const QString& title);

// The names of the atoms in a window's property of type ATOM, such as "_NET_WM_WINDOW_TYPE" or
// "_NET_WM_ALLOWED_ACTIONS"; empty when the window has no such property.
QStringList atomProperty(WId window, const char* property);

// The window that `window` is transient for (WM_TRANSIENT_FOR), 0 when none.
WId transientFor(WId window);

// Whether the window is mapped and all its ancestors are, so that it can be seen.
bool isViewable(WId window);

// The window's own rectangle on the screen, inside any frame.
QRect windowOnScreen(WId window);

// The outer rectangle of the frame the window manager put around the window, as the X server
// has it: the top-level window under the root that holds it, borders included.
QRect managedFrame(WId window);

// Requests made of the window manager as its own title-bar buttons, a taskbar or a pager make
// them: minimise (WM_CHANGE_STATE to iconic), maximise (_NET_WM_STATE), close (_NET_CLOSE_WINDOW)
// and activate, which restores a minimised window (_NET_ACTIVE_WINDOW).
void minimiseThroughWindowManager(WId window);
void maximiseThroughWindowManager(WId window);
void closeThroughWindowManager(WId window);
void activateThroughWindowManager(WId window);

// The screen's pixels in `area` as the X server shows them. Safe from any thread: it uses a
// connection of its own, so a test can look while the program's own thread is busy.
QImage screenPixels(const QRect& area);

} // namespace forms::testing
