/*
 * Builds the calculator window from declarations and computes the product when the button is
 * clicked. The constructor creates the controls, keeps their pointers in the form's members and
 * connects the click; the handler reads both inputs afresh each time, so no number is kept between
 * clicks.
 */
#include "form1.h"

#include "forms/handlers.h"
#include "forms/values.h"

using namespace forms;

namespace {
const FontDecl labelFont{.face = QStringLiteral("宋体"), .points = 12};
}

Form1::Form1()
    : Form({.name = QStringLiteral("Form1"),
            .caption = QStringLiteral("计算器"),
            .client = {5565, 4875, 3360, 915},
            .startUpPosition = StartUpPosition::Manual,
            .backColor = 0x00C0C0C0}) {
    // Positions and sizes are in twips, 15 to a pixel at 96 dpi: a width of 800 becomes 53 pixels
    // and a height of 300 becomes 20.
    InputText1 = addControl<TextBox>(ControlDecl{.name = QStringLiteral("InputText1"),
                                                 .rect = {200, 75, 800, 300},
                                                 .backColor = 0x00FFFFFF,
                                                 .tabIndex = 0});
    SymbelLabel = addControl<Label>(ControlDecl{.name = QStringLiteral("SymbelLabel"),
                                                .rect = {1095, 120, 195, 195},
                                                .caption = QStringLiteral("*"),
                                                .backColor = 0x00C0C0C0,
                                                .font = labelFont,
                                                .tabIndex = 4});
    InputText2 = addControl<TextBox>(ControlDecl{.name = QStringLiteral("InputText2"),
                                                 .rect = {1300, 75, 800, 300},
                                                 .backColor = 0x00FFFFFF,
                                                 .tabIndex = 1});
    EqualLabel = addControl<Label>(ControlDecl{.name = QStringLiteral("EqualLabel"),
                                               .rect = {2205, 120, 195, 195},
                                               .caption = QStringLiteral("="),
                                               .backColor = 0x00C0C0C0,
                                               .font = labelFont,
                                               .tabIndex = 5});
    // Locked against typing, yet still a tab stop, so that the result can be selected and copied.
    OutputText = addControl<TextBox>(ControlDecl{.name = QStringLiteral("OutputText"),
                                                 .rect = {2400, 75, 800, 300},
                                                 .backColor = 0x00FFFFFF,
                                                 .tabIndex = 3,
                                                 .locked = true});
    RunCommand = addControl<CommandButton>(ControlDecl{.name = QStringLiteral("RunCommand"),
                                                       .rect = {360, 480, 2700, 375},
                                                       .caption = QStringLiteral("计算"),
                                                       .backColor = 0x00000000,
                                                       .tabIndex = 2});
    // Comes after RunCommand is created, as the pointer is used here. Only the click is connected,
    // so editing an input leaves the old product standing.
    on(RunCommand, &CommandButton::Click, this, &Form1::RunCommand_Click);
}

void Form1::RunCommand_Click() {
    const double a = leadingNumber(InputText1->text());
    const double b = leadingNumber(InputText2->text());
    // The product is formed in double and narrowed afterwards: 1E20 times 1E20 is 1E40, which fits
    // a double but overflows a single.
    const double p = multiply(a, b);
    const float product = narrowToSingle(p);
    // Stays last, so that an overflow in the steps above leaves the previous result in the box.
    OutputText->setText(singleToText(product));
}
