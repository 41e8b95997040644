/*
 * Builds the greeting window from declared values and answers its buttons with message boxes. The
 * constructor passes the window's own data to Form, creates the controls, then ties each button's
 * Click to a handler. Sizes are in twips, 15 to the pixel, so the client area of 4680 by 3195
 * comes to 312 by 213 pixels.
 */
#include "form1.h"

#include "forms/handlers.h"
#include "forms/messagebox.h"

using namespace forms;

form1::form1()
    : Form({.name = QStringLiteral("form1"),
            .caption = QStringLiteral("第一个VB程序"),
            .client = {60, 345, 4680, 3195},
            .startUpPosition = StartUpPosition::SystemDefault}) {
    Label1 = addControl<Label>(ControlDecl{.name = QStringLiteral("Label1"),
                                           .rect = {1320, 600, 1935, 255},
                                           .caption = QStringLiteral("这是我的第一个VB程序"),
                                           .tabIndex = 0});
    Command1 = addControl<CommandButton>(ControlDecl{.name = QStringLiteral("Command1"),
                                                     .rect = {840, 1080, 2895, 615},
                                                     .caption = QStringLiteral("点我呀，有胆你就点我"),
                                                     .tabIndex = 1});
    Command2 = addControl<CommandButton>(ControlDecl{.name = QStringLiteral("Command2"),
                                                     .rect = {840, 2040, 2895, 615},
                                                     .caption = QStringLiteral("别点我，我和上面按钮一样"),
                                                     .tabIndex = 2});
    // Wired after the controls are made, because on() needs the pointers that addControl has just
    // stored.
    on(Command1, &CommandButton::Click, this, &form1::Command1_Click);
    on(Command2, &CommandButton::Click, this, &form1::Command2_Click);
}

void form1::Command1_Click() {
    messageBox(QStringLiteral("你的性格是不受威胁，坚强不屈，有这股拚劲儿，你一定能学好VB"));
}

void form1::Command2_Click() {
    messageBox(QStringLiteral("你的好奇心很强，喜欢尝试各种事物，有这种精神，你一定能学好VB"));
}
