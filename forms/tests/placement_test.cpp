/*
 * Checks that a form with a manual start-up position puts its client area, not its frame, at the
 * declared place.
 */
#include "forms/form.h"
#include "forms/testing/formstest.h"

#include <gtest/gtest.h>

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

using ManualStartUpPosition = forms::testing::ShownForm<PlacedForm>;

TEST_F(ManualStartUpPosition, PutsTheClientAreaAtTheDeclaredPlace) {
    // Declared units are 15 to a pixel: 1500, 3000, 3000, 1500 become 100, 200, 200, 100. The
    // frame may only reach further left and up.
    EXPECT_EQ(form->geometry(), QRect(100, 200, 200, 100));
    EXPECT_LE(form->frameGeometry().left(), 100);
    EXPECT_LE(form->frameGeometry().top(), 200);
}

} // namespace

int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("forms"));
}
