/*
 * Declares a window without border or control box, so it offers no close button; Module1::Main
 * unloads it.
 */
#include "frmSplash.h"

using namespace forms;

frmSplash::frmSplash()
    : Form({.name = QStringLiteral("frmSplash"),
            .caption = QString(),
            .client = {0, 0, 7425, 5160},
            .startUpPosition = StartUpPosition::CenterScreen,
            .borderStyle = BorderStyle::None,
            .controlBox = false,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .backColor = SystemColour::WindowBackground}) {
    // Runs from -120 to 7455, past both sides of the 7425-wide client area, so no background shows
    // beside the picture.
    Picture1 = addControl<PictureBox>(ControlDecl{.name = QStringLiteral("Picture1"),
                                                  .rect = {-120, 0, 7575, 5175},
                                                  .picture = QStringLiteral(":/Jotbook/splash.png")});
}
