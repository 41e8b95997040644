/*
 * Builds the calculator window and turns a press of its button into a result. The constructor
 * creates the controls first and connects their clicks last. Choosing an option changes the symbol
 * and empties the result but computes nothing; the button's handler then reads both inputs and the
 * option values afresh. No operand or chosen operation is kept in a separate variable: the
 * controls are the state, so the symbol and the selected option have to change together.
 */
#include "calculation.h"

#include "forms/handlers.h"
#include "forms/values.h"

using namespace forms;

namespace {
// The bytes run blue, green, red from high to low: 0x00FF0000 shows as pure blue, and 0x0000FFFF
// below is green plus red, which gives yellow.
constexpr Colour blue = 0x00FF0000;
constexpr Colour green = 0x0000FF00;
constexpr Colour yellow = 0x0000FFFF;
const FontDecl optionFont{.face = QStringLiteral("华文中宋"), .points = 10.5};
const FontDecl labelFont{.face = QStringLiteral("宋体"), .points = 12};
} // namespace

// Fifteen units make one pixel in the tests: the client left edge of 5565 becomes 371 and the
// width of 3495 becomes 233.
Calculation::Calculation()
    : Form({.name = QStringLiteral("Calculation"),
            .caption = QStringLiteral("计算器"),
            .client = {5565, 4875, 3495, 2505},
            .startUpPosition = StartUpPosition::Manual,
            .backColor = blue}) {
    QuorinPicture = addControl<PictureBox>(ControlDecl{.name = QStringLiteral("QuorinPicture"),
                                                       .rect = {1400, 150, 1900, 950},
                                                       .tabIndex = 6,
                                                       .picture = QStringLiteral(":/abacor/logo.png")});
    // Has to exist before the option buttons, which receive this pointer as their parent.
    SelectFrame = addControl<Frame>(ControlDecl{.name = QStringLiteral("SelectFrame"),
                                                .rect = {200, 100, 1000, 1600},
                                                .caption = QStringLiteral("选择运算"),
                                                .backColor = blue,
                                                .tabIndex = 4});
    // The rectangle counts from the frame's corner, not the form's. This button starts selected,
    // so the starting caption of SymbelLabel has to be the plus sign.
    AddOption = addControl<OptionButton>(ControlDecl{.name = QStringLiteral("AddOption"),
                                                     .rect = {200, 300, 500, 300},
                                                     .caption = QStringLiteral("加"),
                                                     .backColor = blue,
                                                     .font = optionFont,
                                                     .tabIndex = 11,
                                                     .value = true},
                                         SelectFrame);
    MinusOption = addControl<OptionButton>(ControlDecl{.name = QStringLiteral("MinusOption"),
                                                       .rect = {200, 600, 500, 300},
                                                       .caption = QStringLiteral("减"),
                                                       .backColor = blue,
                                                       .font = optionFont,
                                                       .tabIndex = 10},
                                           SelectFrame);
    MultiOption = addControl<OptionButton>(ControlDecl{.name = QStringLiteral("MultiOption"),
                                                       .rect = {200, 900, 500, 300},
                                                       .caption = QStringLiteral("乘"),
                                                       .backColor = blue,
                                                       .font = optionFont,
                                                       .tabIndex = 9},
                                           SelectFrame);
    // Tops at 300, 600, 900 and 1200 with a height of 300 stack the four options without a gap;
    // this one ends at 1500, inside the frame's height of 1600.
    DivideOption = addControl<OptionButton>(ControlDecl{.name = QStringLiteral("DivideOption"),
                                                        .rect = {200, 1200, 500, 300},
                                                        .caption = QStringLiteral("除"),
                                                        .backColor = blue,
                                                        .font = optionFont,
                                                        .tabIndex = 8},
                                            SelectFrame);
    OutputText = addControl<TextBox>(ControlDecl{.name = QStringLiteral("OutputText"),
                                                 .rect = {2400, 2000, 800, 300},
                                                 .backColor = green,
                                                 .tabIndex = 3,
                                                 .locked = true});
    RunCommand = addControl<CommandButton>(ControlDecl{.name = QStringLiteral("RunCommand"),
                                                       .rect = {1600, 1200, 1500, 495},
                                                       .caption = QStringLiteral("计算"),
                                                       .backColor = 0x00000000,
                                                       .tabIndex = 2});
    InputText2 = addControl<TextBox>(ControlDecl{.name = QStringLiteral("InputText2"),
                                                 .rect = {1300, 2000, 800, 300},
                                                 .backColor = yellow,
                                                 .tabIndex = 1});
    // Index 0 gives this box the focus when the form opens, although it is created after the other
    // input.
    InputText1 = addControl<TextBox>(ControlDecl{.name = QStringLiteral("InputText1"),
                                                 .rect = {200, 2000, 800, 300},
                                                 .backColor = yellow,
                                                 .tabIndex = 0});
    Label2 = addControl<Label>(ControlDecl{.name = QStringLiteral("Label2"),
                                           .rect = {2200, 2040, 200, 200},
                                           .caption = QStringLiteral("="),
                                           .backColor = blue,
                                           .font = labelFont,
                                           .tabIndex = 7});
    SymbelLabel = addControl<Label>(ControlDecl{.name = QStringLiteral("SymbelLabel"),
                                                .rect = {1100, 2040, 200, 200},
                                                .caption = QStringLiteral("+"),
                                                .backColor = blue,
                                                .font = labelFont,
                                                .tabIndex = 5});
    on(AddOption, &OptionButton::Click, this, &Calculation::AddOption_Click);
    on(MinusOption, &OptionButton::Click, this, &Calculation::MinusOption_Click);
    on(MultiOption, &OptionButton::Click, this, &Calculation::MultiOption_Click);
    on(DivideOption, &OptionButton::Click, this, &Calculation::DivideOption_Click);
    on(RunCommand, &CommandButton::Click, this, &Calculation::RunCommand_Click);
}

// Emptying the result keeps an answer of the former operation from standing beside the new symbol.
// The inputs stay as they are.
void Calculation::AddOption_Click() {
    SymbelLabel->setCaption(QStringLiteral("+"));
    OutputText->setText(QString());
}

void Calculation::MinusOption_Click() {
    SymbelLabel->setCaption(QStringLiteral("-"));
    OutputText->setText(QString());
}

void Calculation::MultiOption_Click() {
    SymbelLabel->setCaption(QStringLiteral("*"));
    OutputText->setText(QString());
}

void Calculation::DivideOption_Click() {
    SymbelLabel->setCaption(QStringLiteral("/"));
    OutputText->setText(QString());
}

// An error in reading, calculating or narrowing leaves this method before its last line, so the
// box keeps its former result.
void Calculation::RunCommand_Click() {
    // Text after the leading number is ignored, and text without one counts as 0: 12abc gives 12,
    // abc gives 0, and 1,5 gives 1.
    const double first = leadingNumber(InputText1->text());
    const double second = leadingNumber(InputText2->text());
    float result = 0;
    // The frame lets one option be selected at a time, so one of the four conditions holds.
    // Narrowing comes after the calculation: 1e20 times 1e20 is 1e40, which a double holds but a
    // single cannot, and that ends in the overflow message.
    if (AddOption->value() == True)
        result = narrowToSingle(add(first, second));
    if (MinusOption->value() == True)
        result = narrowToSingle(subtract(first, second));
    if (MultiOption->value() == True)
        result = narrowToSingle(multiply(first, second));
    if (DivideOption->value() == True)
        result = narrowToSingle(divide(first, second));
    // Up to seven significant digits are written, so 1 divided by 3 shows 0.3333333 and 12345679
    // shows 1.234568E+07.
    OutputText->setText(singleToText(result));
}
