/*
 * Drives the real window with simulated clicks and keys and checks its layout, its messages and
 * its life after a box closes. The fixture supplies a shown form1 as `form`; helpers run an action
 * that opens a message box, answer the box and hand back what it showed. Parameterised suites
 * repeat one test body over the buttons, the keyboard routes and the ways of closing a box.
 */
#include "form1.h"
#include "forms/application.h"
#include "forms/testing/formstest.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

using forms::Application;
using forms::testing::answerMessageBoxes;
using forms::testing::ShownBox;
using forms::testing::waitUntil;

namespace {

// Spelled out again here, so a changed wording in form1.cpp fails these tests.
const QString firstMessage = QStringLiteral("你的性格是不受威胁，坚强不屈，有这股拚劲儿，你一定能学好VB");
const QString secondMessage = QStringLiteral("你的好奇心很强，喜欢尝试各种事物，有这种精神，你一定能学好VB");

class First : public forms::testing::ShownForm<form1> {
protected:
    // Looks the button up by object name, which applyDecl sets from the declared name. An unknown
    // name gives null, so a caller has to check before using the result.
    forms::CommandButton* button(const QString& name) const {
        return form->findChild<forms::CommandButton*>(name);
    }
};

TEST_F(First, OpensAsDeclaredWithTheFocusOnTheFirstButton) {
    EXPECT_EQ(form->caption(), QStringLiteral("第一个VB程序"));
    // Expected pixels are the declared twips divided by 15: the label's 1320, 600, 1935, 255
    // become 88, 40, 129, 17.
    EXPECT_EQ(form->geometry().size(), QSize(312, 213));
    EXPECT_EQ(form->Label1->geometry(), QRect(88, 40, 129, 17));
    EXPECT_EQ(form->Command1->geometry(), QRect(56, 72, 193, 41));
    EXPECT_EQ(form->Command2->geometry(), QRect(56, 136, 193, 41));
    EXPECT_EQ(form->Label1->caption(), QStringLiteral("这是我的第一个VB程序"));
    EXPECT_EQ(form->Command1->caption(), QStringLiteral("点我呀，有胆你就点我"));
    EXPECT_EQ(form->Command2->caption(), QStringLiteral("别点我，我和上面按钮一样"));
    // The label holds tab index 0 but is passed over, so the focus starts on the button with index
    // 1.
    EXPECT_EQ(QApplication::focusWidget(), form->Command1);
    EXPECT_EQ(form->Command1->nextInFocusChain(), form->Command2);
}

struct Answer {
    const char* button;
    QString message;
};

class EachButton : public First, public ::testing::WithParamInterface<Answer> {};

TEST_P(EachButton, ShowsItsOwnMessageTitledWithTheApplicationTitleEveryTime) {
    forms::CommandButton* pressed = button(QString::fromLatin1(GetParam().button));
    ASSERT_NE(pressed, nullptr);
    const QString captionBefore = pressed->caption();
    // Two clicks must give two boxes: the second shows that the handler still answers after the
    // first box has been closed.
    const QList<ShownBox> boxes = answerMessageBoxes([&] {
        QTest::mouseClick(pressed, Qt::LeftButton);
        QTest::mouseClick(pressed, Qt::LeftButton);
    });
    ASSERT_EQ(boxes.size(), 2);
    for (const ShownBox& box : boxes) {
        EXPECT_EQ(box.title, QStringLiteral("first"));
        EXPECT_EQ(box.text, GetParam().message);
    }
    EXPECT_EQ(form->caption(), QStringLiteral("第一个VB程序"));
    EXPECT_EQ(pressed->caption(), captionBefore);
}

INSTANTIATE_TEST_SUITE_P(Buttons, EachButton,
                         ::testing::Values(Answer{"Command1", firstMessage},
                                           Answer{"Command2", secondMessage}),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                             // The button's name becomes part of the test's name, which GoogleTest
                             // limits to letters, digits and underscores.
                             return std::string(info.param.button);
                         });

struct KeyboardPress {
    const char* name;
    // Tab presses made from the starting focus on Command1. With two buttons in the cycle, 1
    // reaches Command2 and 2 comes round to Command1 again.
    int tabs;
    QString message;
};

class EachButtonFromTheKeyboard : public First, public ::testing::WithParamInterface<KeyboardPress> {};

TEST_P(EachButtonFromTheKeyboard, TabReachesItAndSpacePressesIt) {
    // Every press goes to the widget that has the focus at that moment, since the press before it
    // moved the focus.
    for (int tab = 0; tab < GetParam().tabs; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, button(QString::fromLatin1(GetParam().name)));
    const QList<ShownBox> boxes = answerMessageBoxes([&] { QTest::keyClick(focused, Qt::Key_Space); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, EachButtonFromTheKeyboard,
                         ::testing::Values(KeyboardPress{"Command1", 0, firstMessage},
                                           KeyboardPress{"Command2", 1, secondMessage},
                                           KeyboardPress{"Command1", 2, firstMessage}),
                         [](const ::testing::TestParamInfo<KeyboardPress>& info) {
                             // Command1 occurs twice, and test names must be unique within a
                             // suite, so the tab count is added: Command1After0Tabs and
                             // Command1After2Tabs.
                             return std::string(info.param.name) + "After" + std::to_string(info.param.tabs) +
                                    "Tabs";
                         });

TEST_F(First, TheKeyboardGoesOnAfterABoxCloses) {
    QList<ShownBox> boxes = answerMessageBoxes([&] { QTest::keyClick(form->Command1, Qt::Key_Space); });
    ASSERT_EQ(boxes.size(), 1);
    // The focus may return to the button only after further events have been handled, so the test
    // waits for it; a Tab sent too early would not start from Command1.
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == form->Command1; }, 2000));
    QTest::keyClick(form->Command1, Qt::Key_Tab);
    boxes = answerMessageBoxes([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, secondMessage);
}

struct WayOfClosing {
    const char* name;
    // A plain function pointer is enough because the lambdas listed below capture nothing.
    void (*close)(QMessageBox*);
};

class EachWayOfClosing : public First, public ::testing::WithParamInterface<WayOfClosing> {};

TEST_P(EachWayOfClosing, LeavesTheWindowAsItWas) {
    QString seen;
    // The first lambda brings the box up; the second receives the modal widget and closes it in
    // the way under test.
    const bool answered =
        forms::testing::answerModal([&] { QTest::mouseClick(form->Command1, Qt::LeftButton); },
                                    [&](QWidget* modal) {
                                        auto* box = qobject_cast<QMessageBox*>(modal);
                                        // A failed ASSERT leaves only this lambda, not the test.
                                        // `seen` then stays empty, and the comparison with
                                        // firstMessage below fails as well.
                                        ASSERT_NE(box, nullptr);
                                        seen = box->text();
                                        GetParam().close(box);
                                    });
    ASSERT_TRUE(answered);
    EXPECT_EQ(seen, firstMessage);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Application::loadedFormCount(), 1);
    // A second click proves that the window still takes input and that no trace of the first box
    // blocks a new one.
    const QList<ShownBox> again =
        answerMessageBoxes([&] { QTest::mouseClick(form->Command1, Qt::LeftButton); });
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].text, firstMessage);
}

INSTANTIATE_TEST_SUITE_P(
    Closing, EachWayOfClosing,
    ::testing::Values(WayOfClosing{"OkButton", [](QMessageBox* box) { box->buttons().first()->click(); }},
                      WayOfClosing{"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }},
                      WayOfClosing{"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
                      WayOfClosing{"CloseBox", [](QMessageBox* box) { box->close(); }}),
    [](const ::testing::TestParamInfo<WayOfClosing>& info) { return std::string(info.param.name); });

TEST_F(First, TheCloseBoxEndsTheProgram) {
    // Closing the only form must unload it, not just hide it: a hidden form would still be counted
    // and would keep the program running.
    form->close();
    EXPECT_EQ(Application::loadedFormCount(), 0);
}

} // namespace

int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("first"));
}
