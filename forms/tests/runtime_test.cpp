/*
 * Builds one small form with real controls, drives it with simulated clicks, keys and timer ticks,
 * and checks what the controls, the message boxes and the list of loaded forms show. The tests
 * reach the controls through the fixture's form pointer, and the handlers connected in the
 * constructor change the same controls that the tests read back. Many expected values come
 * straight from the constructor's declarations, so a new rectangle, tab index, colour or caption
 * there needs the matching test changed too.
 */
#include "forms/application.h"
#include "forms/controls/commandbutton.h"
#include "forms/controls/frame.h"
#include "forms/controls/label.h"
#include "forms/controls/optionbutton.h"
#include "forms/controls/textbox.h"
#include "forms/controls/timer.h"
#include "forms/handlers.h"
#include "forms/testing/formstest.h"
#include "forms/values.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace forms;
using forms::testing::answerMessageBoxes;

namespace {

// A small form using each core control, with a handler that fails half-way.
class SampleForm : public Form {
public:
    // The tab indexes differ on purpose from the order of creation: Fail is made seventh but has
    // index 1, and Second is made after First but comes before it. The tab order test can
    // therefore tell the two orders apart.
    SampleForm()
        : Form({.name = QStringLiteral("SampleForm"),
                .caption = QStringLiteral("样例"),
                .client = {1000, 1000, 4000, 3000},
                .startUpPosition = StartUpPosition::Manual,
                .backColor = 0x00FF0000}) {
        Note = addControl<Label>(ControlDecl{.name = QStringLiteral("Note"),
                                             .rect = {100, 100, 1500, 300},
                                             .caption = QStringLiteral("说明"),
                                             .backColor = 0x0000FF00,
                                             .tabIndex = 0});
        Group = addControl<Frame>(ControlDecl{.name = QStringLiteral("Group"),
                                              .rect = {100, 500, 1500, 1200},
                                              .caption = QStringLiteral("选择"),
                                              .tabIndex = 5});
        // Group goes in as the parent, so it has to be created first; the rectangle then counts
        // from the frame's corner, not the form's.
        First = addControl<OptionButton>(ControlDecl{.name = QStringLiteral("First"),
                                                     .rect = {100, 300, 900, 300},
                                                     .caption = QStringLiteral("一"),
                                                     .tabIndex = 4,
                                                     .value = true},
                                         Group);
        Second = addControl<OptionButton>(ControlDecl{.name = QStringLiteral("Second"),
                                                      .rect = {100, 700, 900, 300},
                                                      .caption = QStringLiteral("二"),
                                                      .tabIndex = 3},
                                          Group);
        Input = addControl<TextBox>(
            ControlDecl{.name = QStringLiteral("Input"), .rect = {1800, 100, 1500, 300}, .tabIndex = 2});
        // For a text box the declared caption is its starting text, which the tests look for to
        // see that nothing was written.
        Output = addControl<TextBox>(ControlDecl{.name = QStringLiteral("Output"),
                                                 .rect = {1800, 500, 1500, 300},
                                                 .caption = QStringLiteral("旧"),
                                                 .tabIndex = 6,
                                                 .locked = true});
        Fail = addControl<CommandButton>(ControlDecl{.name = QStringLiteral("Fail"),
                                                     .rect = {1800, 900, 1500, 400},
                                                     .caption = QStringLiteral("计算"),
                                                     .tabIndex = 1});
        Ticker = addControl<Timer>(
            ControlDecl{.name = QStringLiteral("Ticker"), .enabled = false, .interval = 20});
        // Handlers are connected last because the pointers hold no usable value until the controls
        // above have been made.
        on(Fail, &CommandButton::Click, this, &SampleForm::Fail_Click);
        on(Ticker, &Timer::Tick, this, &SampleForm::Ticker_Timer);
    }

    // With an empty Input the leading number is 0 and divide throws, so Output and the second
    // caption are not reached. With "4" the quotient 0.25 is written and both captions are set in
    // turn.
    void Fail_Click() {
        Note->setCaption(QStringLiteral("已开始"));
        Output->setText(singleToText(narrowToSingle(divide(1, leadingNumber(Input->text())))));
        Note->setCaption(QStringLiteral("已完成"));
    }

    void Ticker_Timer() { ++ticks; }

    // These pointers have no initial value of their own; the constructor body fills them.
    Label* Note;
    Frame* Group;
    OptionButton* First;
    OptionButton* Second;
    TextBox* Input;
    TextBox* Output;
    CommandButton* Fail;
    Timer* Ticker;
    int ticks = 0;
};

using Runtime = forms::testing::ShownForm<SampleForm>;

TEST_F(Runtime, AnUnhandledErrorIsReportedAndTheProgramGoesOn) {
    // The click runs inside answerMessageBoxes, which deals with the box the error brings up and
    // returns the boxes shown.
    const QList<forms::testing::ShownBox> boxes =
        answerMessageBoxes([&] { QTest::mouseClick(form->Fail, Qt::LeftButton); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("forms"));
    EXPECT_EQ(boxes[0].text, standardMessage(ErrorKind::DivisionByZero));
    EXPECT_EQ(form->Note->caption(), QStringLiteral("已开始")) << "steps before the failure stay done";
    EXPECT_EQ(form->Output->text(), QStringLiteral("旧")) << "the failing step writes nothing";

    // The same form is used again after the error, which is what shows that the program goes on.
    form->Input->setText(QStringLiteral("4"));
    EXPECT_TRUE(answerMessageBoxes([&] { QTest::mouseClick(form->Fail, Qt::LeftButton); }).isEmpty());
    EXPECT_EQ(form->Output->text(), QStringLiteral("0.25"));
    EXPECT_EQ(form->Note->caption(), QStringLiteral("已完成"));
}

TEST_F(Runtime, TabOrderFollowsTabIndexesAndFocusStartsAtTheFirst) {
    EXPECT_EQ(QApplication::focusWidget(), form->Fail);
    QStringList order;
    QWidget* widget = form->Fail;
    // Four steps cover tab indexes 1 to 4 and stop before Group and Output.
    for (int step = 0; step < 4; ++step) {
        order << widget->objectName();
        widget = widget->nextInFocusChain();
        // The focus chain also holds widgets that take no focus, and these are stepped over. The
        // loop ends because the chain is a ring and Fail, which has the focus, is in it.
        while (widget->focusPolicy() == Qt::NoFocus)
            widget = widget->nextInFocusChain();
    }
    EXPECT_EQ(order, QStringList({"Fail", "Input", "Second", "First"}));
}

TEST_F(Runtime, EnterInATextBoxPressesNoButtonAndLockedBoxesRefuseTyping) {
    QSignalSpy clicks(form->Fail, &CommandButton::Click);
    form->Input->setFocus();
    QTest::keyClick(form->Input, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);
    // Focus is set first so that a refused key is due to the lock and not to the key going
    // elsewhere.
    form->Output->setFocus();
    QTest::keyClicks(form->Output, "x");
    EXPECT_EQ(form->Output->text(), QStringLiteral("旧"));
    EXPECT_EQ(form->Output->locked(), True);
}

TEST_F(Runtime, OptionButtonsOfOneFrameFormOneGroup) {
    // First is declared with value true, so the later change to False can only come from choosing
    // Second.
    EXPECT_EQ(form->First->value(), True);
    QSignalSpy clicks(form->Second, &OptionButton::Click);
    QTest::mouseClick(form->Second, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(form->Second->value(), True);
    EXPECT_EQ(form->First->value(), False);
}

TEST_F(Runtime, TimerTicksOnlyWhileEnabled) {
    form->Ticker->setEnabled(True);
    EXPECT_EQ(form->Ticker->enabled(), True);
    EXPECT_TRUE(forms::testing::waitUntil([&] { return form->ticks >= 3; }, 2000));
    form->Ticker->setEnabled(False);
    const int stopped = form->ticks;
    // Waiting lets events run, so a timer that was still going would raise the count above the
    // saved one.
    QTest::qWait(100);
    EXPECT_EQ(form->ticks, stopped);
}

TEST_F(Runtime, DeclaredGeometryIsInTwips) {
    // Fifteen twips make a pixel, rounded to the nearest: 100 / 15 = 6.67 gives 7, and 1500 / 15
    // gives 100.
    EXPECT_EQ(form->Note->geometry(), QRect(7, 7, 100, 20));
    // The frame's corner (7, 33) plus the button's own offset (7, 20) inside it.
    EXPECT_EQ(form->First->mapTo(form, QPoint(0, 0)), QPoint(7 + 7, 33 + 20));
    EXPECT_EQ(form->geometry().size(), QSize(267, 200));
    // Declared colours keep blue in the high byte and red in the low one, so 0x00FF0000 is blue.
    EXPECT_EQ(form->Note->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 0, 255));
}

TEST_F(Runtime, TheCloseBoxUnloadsAndTheDefaultInstanceIsMadeAnew) {
    EXPECT_EQ(Application::loadedFormCount(), 1);
    EXPECT_EQ(&Application::loadedForm(0), form.data());
    form->close();
    EXPECT_EQ(Application::loadedFormCount(), 0);
    // Closing only schedules the deletion; no event loop runs here to carry it out, so the pending
    // deletes are sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    SampleForm& again = Application::defaultInstance<SampleForm>();
    EXPECT_EQ(again.Output->text(), QStringLiteral("旧"));
    // Making the default instance does not load it, so index 0 is still out of range.
    EXPECT_THROW(Application::loadedForm(0), RuntimeError);
    // The fixture's pointer became null with the old form, so it is handed the new one.
    form = &again;
}

// The icon's pictures are the runtime's own resources, which every program links.
TEST_F(Runtime, WindowsCarryTheRuntimesIconAtBothSizes) {
    const QList<QSize> sizes = form->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

} // namespace

// The name passed here is the same text that the error test expects as the box's title.
int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("forms"));
}
