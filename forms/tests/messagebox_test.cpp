#include "application.h"
#include "controls/commandbutton.h"
#include "form.h"
#include "formstest.h"
#include "handlers.h"
#include "messagebox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace forms;

namespace {

class AskingForm : public Form {
public:
    AskingForm()
        : Form({.name = QStringLiteral("AskingForm"),
                .caption = QStringLiteral("提问"),
                .client = {0, 0, 3000, 1500}}) {
        Ask = add<CommandButton>(ControlDecl{.name = QStringLiteral("Ask"),
                                             .rect = {150, 150, 1500, 400},
                                             .caption = QStringLiteral("问"),
                                             .tabIndex = 0});
        on(Ask, &CommandButton::Click, this, &AskingForm::Ask_Click);
    }
    void Ask_Click() { messageBox(QStringLiteral("好")); }
    CommandButton* Ask;
};

TEST(MessageBox, GivesTheKeyboardBackToTheWindowItWasShownOver) {
    QPointer<AskingForm> form = &Application::defaultInstance<AskingForm>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ASSERT_EQ(QApplication::focusWidget(), form->Ask);
    const QList<forms::testing::ShownBox> boxes =
        forms::testing::answerMessageBoxes([&] { QTest::keyClick(form->Ask, Qt::Key_Space); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->Ask; }, 2000));
    form->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("forms"));
}
