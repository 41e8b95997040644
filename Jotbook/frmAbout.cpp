/*
 * Builds the about box from fixed declarations and gives it one action, a click on the logo. The
 * constructor lays out the window and its controls in twips, then connects picIcon to
 * picIcon_Click, which hands homePage to the browser helper. Nothing here closes the box.
 */
#include "frmAbout.h"

#include "forms/browser.h"
#include "forms/handlers.h"

using namespace forms;

namespace {
// The window and its three labels share this background; changing it for one alone would make the
// label rectangles stand out.
constexpr Colour lightGreen = 0x0080FF80;
}

// The client size of 3045 by 3795 twips is 203 by 253 pixels at 15 twips to the pixel, which the
// about-box tests check. The declaration does not turn controlBox off as the splash does, because
// the close box is the only way out.
frmAbout::frmAbout()
    : Form({.name = QStringLiteral("frmAbout"),
            .caption = QStringLiteral("关于 Jotbook"),
            .client = {45, 330, 3045, 3795},
            .startUpPosition = StartUpPosition::CenterOwner,
            .borderStyle = BorderStyle::FixedDialog,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = false,
            .backColor = lightGreen,
            .font = FontDecl{.face = QStringLiteral("宋体"), .points = 9}}) {
    lblTitle = addControl<Label>(
        ControlDecl{.name = QStringLiteral("lblTitle"),
                    .rect = {600, 240, 1815, 600},
                    .caption = QStringLiteral("Jotbook"),
                    .backColor = lightGreen,
                    .foreColor = 0x00FF0000,
                    .font = FontDecl{.face = QStringLiteral("方正舒体"), .points = 21.75, .bold = true},
                    .tabIndex = 2});
    lblVersion = addControl<Label>(ControlDecl{.name = QStringLiteral("lblVersion"),
                                               .rect = {960, 1080, 975, 225},
                                               .caption = QStringLiteral("版本：1.0"),
                                               .backColor = lightGreen,
                                               .foreColor = 0x000000FF,
                                               .tabIndex = 1});
    lblDescription = addControl<Label>(ControlDecl{
        .name = QStringLiteral("lblDescription"),
        .rect = {120, 1560, 2775, 930},
        .caption = QStringLiteral("Jotbook 是一个简单的文本编辑器，功能比 Linux 自带的文本编辑器多，"
                                  "比 Linux 的文字处理软件少，但启动比后者快得多。"),
        .backColor = lightGreen,
        .foreColor = 0x00000000,
        .tabIndex = 3});
    // Lies in the gap between the description, which ends at 1560 + 930 = 2490, and the logo,
    // which starts at 2760.
    Line1 = addControl<Line>(LineDecl{.name = QStringLiteral("Line1"),
                                      .x1 = 240,
                                      .y1 = 2520,
                                      .x2 = 2760,
                                      .y2 = 2520,
                                      .borderColor = 0x000000FF});
    picIcon = addControl<PictureBox>(ControlDecl{.name = QStringLiteral("picIcon"),
                                                 .rect = {480, 2760, 1980, 960},
                                                 .backColor = 0x00C0C0C0,
                                                 .tabIndex = 0,
                                                 .picture = QStringLiteral(":/Jotbook/logo.png"),
                                                 .autoSize = true});
    // Only the logo is connected, so clicks on the labels open nothing.
    on(picIcon, &PictureBox::Click, this, &frmAbout::picIcon_Click);
}

void frmAbout::picIcon_Click() {
    openWebAddress(homePage.toString());
}
