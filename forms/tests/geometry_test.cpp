/*
 * Checks that a form's left, top, width and height describe the outer window, frame included, and
 * where a form ends up when placed off or at the edge of the screen. Each test makes an unshown
 * form, sets its place or size before or after show(), and waits for the window to be exposed
 * before measuring, since the frame is known only then.
 */
#include "forms/application.h"
#include "forms/testing/formstest.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace forms;

namespace {

class PlainForm : public Form {
public:
    PlainForm()
        : Form({.name = QStringLiteral("PlainForm"),
                .caption = QStringLiteral("窗口"),
                .client = {0, 0, 3000, 2000}}) {}
};

class OuterGeometry : public forms::testing::UnloadedAfterTest<PlainForm> {
protected:
    // Only constructs the form, so that each test decides when it is loaded and shown.
    void SetUp() override { form = new PlainForm(); }
};

// Offscreen windows get a frame once shown, as under a window manager.
TEST_F(OuterGeometry, AnOuterSizeSetBeforeTheFirstShowHoldsOnceFramed) {
    form->load();
    form->setLeft(1500);
    form->setTop(1200);
    form->setWidth(5160);
    form->setHeight(4500);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // The frame may arrive after the window is exposed, so the outer size is awaited; the check
    // after it prints the actual value on failure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->width() == 5160.0; }));
    EXPECT_EQ(form->width(), 5160.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->height() == 4500.0; }));
    EXPECT_EQ(form->height(), 4500.0);
    EXPECT_EQ(form->left(), 1500.0);
    EXPECT_EQ(form->top(), 1200.0);
    // 5160 twips are 344 pixels for the whole window, so the inside can be no wider than that.
    EXPECT_LE(form->geometry().width(), 344) << "the inner size leaves room for the frame";
}

TEST_F(OuterGeometry, AnOuterSizeSetWhileShownIsTheOuterSize) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->setWidth(6000);
    form->setHeight(3000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->width() == 6000.0; }));
    EXPECT_EQ(form->width(), 6000.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->height() == 3000.0; }));
    EXPECT_EQ(form->height(), 3000.0);
}

struct OffScreenCase {
    const char* name;
    QPoint place; // pixels from the primary screen's top-left corner, in screen widths and heights
};

class OffScreen : public OuterGeometry, public ::testing::WithParamInterface<OffScreenCase> {};

TEST_P(OffScreen, AWindowWhollyOffEveryScreenIsBroughtBack) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Scales the case to the actual screen: {5, 0} on a screen 800 pixels wide is x = 4000, well
    // past its right edge.
    const QPoint place(GetParam().place.x() * screen.width(), GetParam().place.y() * screen.height());
    form->load();
    form->setLeft(pixelsToTwipsX(place.x()));
    form->setTop(pixelsToTwipsY(place.y()));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect outer = form->frameGeometry();
    EXPECT_TRUE(available.contains(outer.topLeft())) << outer.x() << "," << outer.y();
    // Up to 8 pixels may lie outside, but the top-left corner may not.
    EXPECT_GE(available.intersected(outer).width(), outer.width() - 8) << "at most a frame juts out";
    EXPECT_GE(available.intersected(outer).height(), outer.height() - 8);
}

INSTANTIATE_TEST_SUITE_P(Places, OffScreen,
                         ::testing::Values(OffScreenCase{"FarRight", {5, 0}},
                                           OffScreenCase{"FarBelow", {0, 4}},
                                           OffScreenCase{"AboveLeft", {-3, -3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OuterGeometry, AWindowPartlyOnAScreenStaysWhereItWasPut) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    form->load();
    // right() is the last column on the screen, so a strip 51 pixels wide stays visible, which is
    // enough for the form not to be moved.
    form->setLeft(pixelsToTwipsX(screen.right() - 50));
    form->setTop(pixelsToTwipsY(100));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(form->frameGeometry().x(), screen.right() - 50);
}

} // namespace

int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("forms"));
}
