#include "application.h"
#include "form.h"
#include "formstest.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QTest>

using namespace forms;

namespace {

class PlacedForm : public Form {
public:
    PlacedForm()
        : Form({.name = QStringLiteral("PlacedForm"),
                .caption = QStringLiteral("定位"),
                .client = {1500, 3000, 3000, 1500},
                .startUpPosition = StartUpPosition::Manual}) {}
};

TEST(ManualStartUpPosition, PutsTheClientAreaAtTheDeclaredPlace) {
    QPointer<PlacedForm> form = &Application::defaultInstance<PlacedForm>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(form->geometry(), QRect(100, 200, 200, 100));
    EXPECT_LE(form->frameGeometry().left(), 100);
    EXPECT_LE(form->frameGeometry().top(), 200);
    form->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("forms"));
}
