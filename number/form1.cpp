/*
 * Builds a three-reel game window and runs its turns through click and tick handlers. The
 * constructor creates the controls and then connects them. Start enables the timers and stop
 * buttons and writes a random target into its own caption. Each tick puts one digit on a reel, and
 * each stop halts one reel and calls compareWhenAllReelsStopped, which parses the captions back
 * into numbers. Changing how a caption is written therefore also changes what the comparison
 * reads.
 */
#include "form1.h"

#include "forms/handlers.h"
#include "forms/messagebox.h"
#include "forms/values.h"

using namespace forms;

namespace {

// Colours keep red in the low byte, then green, then blue: 0x000000FF below is red, 0x0000FFFF
// yellow and 0x00FF0000 blue.
constexpr Colour green = 0x0000FF00;
const FontDecl reelFont{.face = QStringLiteral("华文彩云"), .points = 42};
const FontDecl stopFont{.face = QStringLiteral("方正舒体"), .points = 14.25};

// Used for the first caption and again after each finished turn, when it replaces the target.
const QString startCaption = QStringLiteral("开始");
const QString stopCaption = QStringLiteral("停");

// Keeps a reel counter within 0 to 9: 8 gives 9, and 9 gives 0. Each label thus holds a single
// digit, which the place values in compareWhenAllReelsStopped rely on.
std::int16_t nextDigit(std::int16_t counter) {
    return counter == 9 ? std::int16_t(0) : add16(counter, 1);
}

} // namespace

// Positions and sizes are given in units of 15 to the pixel: the start button's 240, 120, 1575,
// 375 come out as 16, 8, 105, 25 pixels.
Form1::Form1()
    : Form({.name = QStringLiteral("Form1"),
            .caption = QStringLiteral("数字游戏"),
            .client = {6135, 4695, 1995, 1935},
            .startUpPosition = StartUpPosition::Manual,
            .backColor = green,
            .font = FontDecl{.face = QStringLiteral("华文细黑"), .points = 9}}) {
    NumberLabel1 = addControl<Label>(ControlDecl{.name = QStringLiteral("NumberLabel1"),
                                                 .rect = {200, 500, 500, 800},
                                                 .caption = QStringLiteral("0"),
                                                 .backColor = green,
                                                 .foreColor = 0x000000FF,
                                                 .font = reelFont,
                                                 .tabIndex = 0});
    // 495 by 795 gives 33 by 53 pixels, the same as the 500 by 800 of the first reel once rounded.
    NumberLabel2 = addControl<Label>(ControlDecl{.name = QStringLiteral("NumberLabel2"),
                                                 .rect = {800, 500, 495, 795},
                                                 .caption = QStringLiteral("0"),
                                                 .backColor = green,
                                                 .foreColor = 0x0000FFFF,
                                                 .font = reelFont,
                                                 .tabIndex = 1});
    NumberLabel3 = addControl<Label>(ControlDecl{.name = QStringLiteral("NumberLabel3"),
                                                 .rect = {1400, 500, 495, 795},
                                                 .caption = QStringLiteral("0"),
                                                 .backColor = green,
                                                 .foreColor = 0x00FF0000,
                                                 .font = reelFont,
                                                 .tabIndex = 2});
    StartCommand =
        addControl<CommandButton>(ControlDecl{.name = QStringLiteral("StartCommand"),
                                              .rect = {240, 120, 1575, 375},
                                              .caption = startCaption,
                                              .font = FontDecl{.face = QStringLiteral("宋体"), .points = 9},
                                              .tabIndex = 3});
    // The stop buttons start disabled, so no comparison can run before a target has been drawn;
    // until then the start button's caption is a word and not a number.
    StopCommand1 = addControl<CommandButton>(ControlDecl{.name = QStringLiteral("StopCommand1"),
                                                         .rect = {200, 1300, 500, 500},
                                                         .caption = stopCaption,
                                                         .backColor = 0x008080FF,
                                                         .font = stopFont,
                                                         .tabIndex = 4,
                                                         .enabled = false});
    StopCommand2 = addControl<CommandButton>(ControlDecl{.name = QStringLiteral("StopCommand2"),
                                                         .rect = {800, 1300, 500, 500},
                                                         .caption = stopCaption,
                                                         .font = stopFont,
                                                         .tabIndex = 5,
                                                         .enabled = false});
    StopCommand3 = addControl<CommandButton>(ControlDecl{.name = QStringLiteral("StopCommand3"),
                                                         .rect = {1400, 1300, 500, 500},
                                                         .caption = stopCaption,
                                                         .font = stopFont,
                                                         .tabIndex = 6,
                                                         .enabled = false});
    // The timers wait for Start. Their different intervals let the reels run at different speeds,
    // the first one fastest.
    Timer1 =
        addControl<Timer>(ControlDecl{.name = QStringLiteral("Timer1"), .enabled = false, .interval = 50});
    Timer2 =
        addControl<Timer>(ControlDecl{.name = QStringLiteral("Timer2"), .enabled = false, .interval = 70});
    Timer3 =
        addControl<Timer>(ControlDecl{.name = QStringLiteral("Timer3"), .enabled = false, .interval = 90});

    // The handlers are connected last because the control pointers have no value until addControl
    // has returned them.
    on(StartCommand, &CommandButton::Click, this, &Form1::StartCommand_Click);
    on(StopCommand1, &CommandButton::Click, this, &Form1::StopCommand1_Click);
    on(StopCommand2, &CommandButton::Click, this, &Form1::StopCommand2_Click);
    on(StopCommand3, &CommandButton::Click, this, &Form1::StopCommand3_Click);
    on(Timer1, &Timer::Tick, this, &Form1::Timer1_Timer);
    on(Timer2, &Timer::Tick, this, &Form1::Timer2_Timer);
    on(Timer3, &Timer::Tick, this, &Form1::Timer3_Timer);
}

// The start button stays enabled, so a press during a turn sets stopped reels going again and
// replaces the target. The reel counters are not reset; each reel goes on from its next digit.
void Form1::StartCommand_Click() {
    Timer1->setEnabled(True);
    Timer2->setEnabled(True);
    Timer3->setEnabled(True);
    StopCommand1->setEnabled(True);
    StopCommand2->setEnabled(True);
    StopCommand3->setEnabled(True);
    const float r = randomFraction();
    // The product stays in double precision: a single fraction times 1000 is exact there.
    const double product = multiply(r, 1000.0f);
    // Rounding down and padding to three digits makes the target: a fraction of 0.0075 gives 7.5,
    // then 7, then the caption "007".
    const float n = narrowToSingle(roundDown(product));
    StartCommand->setCaption(formatWithPicture(n, QStringLiteral("000")));
}

void Form1::StopCommand1_Click() {
    // The timer goes off before the comparison is called, because the comparison reads the timers'
    // enabled states; in the other order the last stop would still count this reel as running.
    Timer1->setEnabled(False);
    StopCommand1->setEnabled(False);
    compareWhenAllReelsStopped();
}

void Form1::StopCommand2_Click() {
    Timer2->setEnabled(False);
    StopCommand2->setEnabled(False);
    compareWhenAllReelsStopped();
}

void Form1::StopCommand3_Click() {
    Timer3->setEnabled(False);
    StopCommand3->setEnabled(False);
    compareWhenAllReelsStopped();
}

// Called by every stop, but goes past its first check only for the one that halts the last running
// reel.
void Form1::compareWhenAllReelsStopped() {
    const Truth anyRunning = Truth(Timer1->enabled() | Timer2->enabled() | Timer3->enabled());
    // One enabled timer is enough to make the inverted value False, so earlier stops leave here
    // and the target caption stays untouched.
    if (invert(anyRunning) == False)
        return;
    const QString tens = NumberLabel2->caption();
    const QString units = NumberLabel3->caption();
    const QString hundreds = NumberLabel1->caption();
    const double tensValue = multiply(textToDouble(tens), 10);
    // The first reel counts hundreds, the second tens and the third units: reels 4, 1, 8 give 400
    // + 10 + 8 = 418.
    const double shown = add(add(multiply(textToDouble(hundreds), 100), tensValue), textToDouble(units));
    const std::int16_t m = doubleToInteger(shown);
    // Compares numbers and not texts, so the target "007" matches reels 0, 0, 7, which add up to
    // 7.
    if (textToDouble(StartCommand->caption()) == double(m))
        messageBox(QStringLiteral("Congraculations"));
    // This erases the target, so it has to come after the comparison. It runs whether or not the
    // digits matched.
    StartCommand->setCaption(startCaption);
}

// Shows the counter first and advances it afterwards, so the counter is one step ahead of the
// label: with 3 on the reel it holds 4, and a restarted reel shows 4 first. The other two reels
// work the same way.
void Form1::Timer1_Timer() {
    NumberLabel1->setCaption(integerToText(ReelCounter1));
    ReelCounter1 = nextDigit(ReelCounter1);
}

void Form1::Timer2_Timer() {
    NumberLabel2->setCaption(integerToText(ReelCounter2));
    ReelCounter2 = nextDigit(ReelCounter2);
}

void Form1::Timer3_Timer() {
    NumberLabel3->setCaption(integerToText(ReelCounter3));
    ReelCounter3 = nextDigit(ReelCounter3);
}
