/*
 * Checks that an option button takes its background and text colours from its declaration, using
 * one painted pixel and the palette.
 */
#include "forms/controls/optionbutton.h"
#include "forms/form.h"
#include "forms/testing/formstest.h"

#include <gtest/gtest.h>

using namespace forms;

namespace {

class ColouredOptions : public Form {
public:
    ColouredOptions()
        : Form({.name = QStringLiteral("ColouredOptions"),
                .caption = QStringLiteral("选项"),
                .client = {0, 0, 3000, 1500}}) {
        // Blue is the highest of the three colour bytes: 0x00FF0000 becomes QColor(0, 0, 255), and
        // 0x000000FF becomes red.
        Coloured = addControl<OptionButton>(ControlDecl{.name = QStringLiteral("Coloured"),
                                                        .rect = {150, 150, 1500, 300},
                                                        .caption = QStringLiteral("蓝"),
                                                        .backColor = 0x00FF0000,
                                                        .foreColor = 0x000000FF,
                                                        .value = true});
    }
    OptionButton* Coloured;
};

using ColouredOptionButton = forms::testing::ShownForm<ColouredOptions>;

TEST_F(ColouredOptionButton, PaintsItsDeclaredBackgroundAndTextColours) {
    const QImage painted = form->Coloured->grab().toImage();
    // The last pixel, bottom right, lies clear of the mark and the short caption, so it shows pure
    // background.
    const QPoint farCorner(painted.width() - 1, painted.height() - 1);
    EXPECT_EQ(QColor(painted.pixel(farCorner)), QColor(0, 0, 255));
    // Read from the palette because smoothed glyph edges need not contain the exact colour.
    EXPECT_EQ(form->Coloured->palette().color(form->Coloured->foregroundRole()), QColor(255, 0, 0));
}

} // namespace

int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("forms"));
}
