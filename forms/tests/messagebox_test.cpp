/*
 * Shows a form whose button opens a message box, presses the button by keyboard, and checks that
 * focus returns to it once the box is answered.
 */
#include "forms/controls/commandbutton.h"
#include "forms/form.h"
#include "forms/handlers.h"
#include "forms/messagebox.h"
#include "forms/testing/formstest.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

using namespace forms;

namespace {

class AskingForm : public Form {
public:
    AskingForm()
        : Form({.name = QStringLiteral("AskingForm"),
                .caption = QStringLiteral("提问"),
                .client = {0, 0, 3000, 1500}}) {
        Ask = addControl<CommandButton>(ControlDecl{.name = QStringLiteral("Ask"),
                                                    .rect = {150, 150, 1500, 400},
                                                    .caption = QStringLiteral("问"),
                                                    .tabIndex = 0});
        // The click handler blocks inside messageBox until the box is closed, so the key press
        // returns only after an answer.
        on(Ask, &CommandButton::Click, this, &AskingForm::Ask_Click);
    }
    void Ask_Click() { messageBox(QStringLiteral("好")); }
    CommandButton* Ask;
};

using MessageBox = forms::testing::ShownForm<AskingForm>;

TEST_F(MessageBox, GivesTheKeyboardBackToTheWindowItWasShownOver) {
    // Precondition: without focus on the button beforehand, the final check would not show a
    // return.
    ASSERT_EQ(QApplication::focusWidget(), form->Ask);
    const QList<forms::testing::ShownBox> boxes =
        forms::testing::answerMessageBoxes([&] { QTest::keyClick(form->Ask, Qt::Key_Space); });
    ASSERT_EQ(boxes.size(), 1);
    // Window activation arrives as an event, so focus is polled, not read once.
    EXPECT_TRUE(forms::testing::waitUntil([&] { return QApplication::focusWidget() == form->Ask; }, 2000));
}

} // namespace

int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("forms"));
}
