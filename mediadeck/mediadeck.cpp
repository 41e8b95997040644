/*
 * Builds the player's form and links its controls in a chain: a new drive sets the folder list's
 * path, a new folder sets the file list's path, and a clicked file is opened in the strip. The
 * Select button only changes the window's height; the lists stay in place below the folded
 * window's edge.
 */
#include "mediadeck.h"

#include "forms/application.h"
#include "forms/handlers.h"

using namespace forms;
using forms::media::MMControl;

// Rectangles are in twips and colours in BBGGRR order, so 0x00FF0000 is blue and 0x0000FFFF
// yellow. The client height of 540 ends above the line at 600 and the lists from 720 on, which
// hides them at first.
mediadeck::mediadeck()
    : Form({.name = QStringLiteral("mediadeck"),
            .caption = QStringLiteral("多媒体播放器"),
            .client = {60, 345, 4320, 540},
            .startUpPosition = StartUpPosition::SystemDefault,
            .backColor = 0x00FF0000}) {
    MMControl1 = addControl<MMControl>(
        ControlDecl{.name = QStringLiteral("MMControl1"), .rect = {240, 120, 2955, 300}, .tabIndex = 0});
    ShowCommand = addControl<CommandButton>(ControlDecl{.name = QStringLiteral("ShowCommand"),
                                                        .rect = {3240, 120, 855, 300},
                                                        .caption = QStringLiteral("Select"),
                                                        .tabIndex = 1});
    Line1 = addControl<Line>(LineDecl{.name = QStringLiteral("Line1"),
                                      .x1 = 240,
                                      .y1 = 600,
                                      .x2 = 4080,
                                      .y2 = 600,
                                      .borderColor = 0x000080FF});
    Drive1 = addControl<DriveList>(ControlDecl{.name = QStringLiteral("Drive1"),
                                               .rect = {2280, 720, 1935, 300},
                                               .backColor = 0x0000FFFF,
                                               .tabIndex = 2});
    Dir1 = addControl<FolderList>(ControlDecl{.name = QStringLiteral("Dir1"),
                                              .rect = {2280, 1080, 1935, 1350},
                                              .backColor = 0x0000FFFF,
                                              .tabIndex = 3});
    File1 = addControl<FileList>(FileListDecl{.control = {.name = QStringLiteral("File1"),
                                                          .rect = {120, 720, 2055, 1710},
                                                          .backColor = 0x0000FFFF,
                                                          .tabIndex = 4},
                                              .pattern = QStringLiteral("*.wav;*.mid;*.avi;*.mpg;*.dat")});

    // Connected last, because each call needs the control pointer assigned above.
    on(ShowCommand, &CommandButton::Click, this, &mediadeck::ShowCommand_Click);
    on(Drive1, &DriveList::Change, this, &mediadeck::Drive1_Change);
    on(Dir1, &FolderList::Change, this, &mediadeck::Dir1_Change);
    on(File1, &FileList::Click, this, &mediadeck::File1_Click);
}

void mediadeck::Form_Load() {
    MMControl1->setDeviceType(QStringLiteral("MPEGVideo"));
}

void mediadeck::Drive1_Change() {
    Dir1->setPath(Drive1->drive());
}

void mediadeck::Dir1_Change() {
    File1->setPath(Dir1->path());
}

void mediadeck::File1_Click() {
    // The root's path already ends in its separator: "/" and "a.wav" give "/a.wav", while "/music"
    // needs one added.
    const bool rootFolder = Dir1->path().right(1) == QStringLiteral("/");
    const QString folder = Dir1->path();
    const QString name = File1->fileName();
    const QString fullPath = rootFolder ? folder + name : folder + QStringLiteral("/") + name;
    // The old file is closed before the name changes, and the name must be set before "Open",
    // which opens it.
    MMControl1->setCommand(QStringLiteral("close"));
    MMControl1->setFileName(fullPath);
    MMControl1->setCommand(QStringLiteral("Open"));
    MMControl1->setNotify(True);
}

void mediadeck::ShowCommand_Click() {
    // The caption is the only record of whether the window is unfolded, so its text must match the
    // constructor's and the one set below.
    if (ShowCommand->caption() == QStringLiteral("Select")) {
        ShowCommand->setCaption(QStringLiteral("Ok"));
        // The lists end at 2430 twips (1080 + 1350 and 720 + 1710), so this height shows them
        // whole.
        Application::defaultInstance<mediadeck>().setHeight(2940);
    } else {
        ShowCommand->setCaption(QStringLiteral("Select"));
        Application::defaultInstance<mediadeck>().setHeight(950);
    }
}
