#pragma once
// What the window system itself reports about a top-level window, where Qt's own record of it
// can be stale: Qt keeps a window's frame margins from when the window manager framed it, and
// a window manager may change the frame later without telling Qt (openbox drops the border of
// a maximised window).

#include <QRect>
#include <QWidget>

#include <optional>

namespace forms {

// The window's outer frame in Qt's pixels as the X server reports it at this moment: the window
// on the screen widened by the frame extents its window manager publishes (none without a window
// manager). Empty on other platforms and for a window that is not shown.
std::optional<QRect> reportedFrame(const QWidget& window);

} // namespace forms
