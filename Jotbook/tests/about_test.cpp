/*
 * Drives the about box through the real main window and checks its look, modality, closing and
 * logo link. Each test opens the box with withAboutBox, which runs the test's checks while the box
 * is up and then makes sure it is closed. Web addresses go to a catcher registered for https, so a
 * click on the logo is recorded instead of starting a browser.
 */
#include "editor.h"
#include "frmAbout.h"

#include "forms/errors.h"
#include "forms/testing/formstest.h"
#include "forms/testing/urlcatcher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrl>

using namespace forms;
using namespace editor;
using forms::testing::UrlCatcher;

namespace {

class About : public Editor {
protected:
    void SetUp() override {
        Editor::SetUp();
        // Qt finds the slot by its name at run time, so "open" must match the catcher's slot. Only
        // https is caught, which is why a later test also checks the home page's scheme.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    }
    void TearDown() override {
        // Qt keeps the handler for the whole process, so it has to go before the catcher is
        // destroyed with the fixture.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        Editor::TearDown();
    }

    // Chooses Help > About with the access keys; `inside` runs while the about box is open and
    // must close it.
    bool withAboutBox(const std::function<void(frmAbout*)>& inside) {
        return forms::testing::answerModal(
            [this] {
                QTest::keyClick(main, Qt::Key_H, Qt::AltModifier);
                // The A key is sent to the menu itself, so the menu must be up first. A failed
                // ASSERT leaves only this lambda, not the test.
                ASSERT_TRUE(QTest::qWaitFor([this] { return main->mnuHelp->isVisible(); }));
                QTest::keyClick(main->mnuHelp, Qt::Key_A);
            },
            [&inside](QWidget* modal) {
                auto* about = qobject_cast<frmAbout*>(modal);
                // An EXPECT rather than an ASSERT, so that an unexpected window is named in the
                // output and still closed below.
                EXPECT_NE(about, nullptr) << modal->metaObject()->className();
                if (about)
                    inside(about);
                // Closes the box when the callback has left it open, so that the modal call can
                // end.
                if (modal->isVisible())
                    modal->close();
            });
    }

    UrlCatcher catcher;
};

TEST_F(About, OpensModalOverTheMainWindowCentredOnIt) {
    const bool answered = withAboutBox([this](frmAbout* about) {
        EXPECT_EQ(about->caption(), QStringLiteral("关于 Jotbook"));
        EXPECT_EQ(about->parentWidget(), main);
        EXPECT_NE(about->windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), about);
        // Allows 4 pixels in all, across and down together, for rounding.
        EXPECT_LE((about->frameGeometry().center() - main->frameGeometry().center()).manhattanLength(), 4);
        const Qt::WindowFlags flags = about->windowFlags();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << "the main window's dialog: no taskbar button";
        EXPECT_EQ(about->minimumSize(), about->maximumSize()) << "not resizable";
        // The declared 3045 by 3795 twips divided by 15.
        EXPECT_EQ(about->geometry().size(), QSize(203, 253));
        EXPECT_EQ(about->picIcon->pixmap().size(), QSize(128, 60));
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(Application::loadedFormCount(), 1) << "the close box unloads it";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(About, TheMainWindowTakesNoInputWhileItIsOpen) {
    QSignalSpy toolbarClicks(main->tbToolBar, &Toolbar::ButtonClick);
    // Sent through the window system, as real input is, so that modality applies.
    withAboutBox([this](frmAbout*) {
        QWidget* face = main->tbToolBar->widgetForAction(main->tbToolBar->button(QStringLiteral("新建")));
        // The event goes to the whole window, so the button's centre is first converted to the
        // main window's coordinates.
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, face->mapTo(main, face->rect().center()));
        QTest::keyClick(main->windowHandle(), Qt::Key_V, Qt::AltModifier);
        // Gives a wrongly accepted key time to open the menu; without the wait the next check
        // could pass too early.
        QTest::qWait(50);
        EXPECT_FALSE(main->mnuView->isVisible());
    });
    EXPECT_EQ(toolbarClicks.count(), 0);
}

TEST_F(About, EnterAndEscapeDoNotCloseItButItsCloseBoxDoesAndItOpensAgainTheSame) {
    QString firstDescription;
    withAboutBox([&firstDescription](frmAbout* about) {
        QTest::keyClick(about, Qt::Key_Escape);
        QTest::keyClick(about, Qt::Key_Return);
        QTest::keyClick(about, Qt::Key_Enter);
        QTest::qWait(20);
        EXPECT_TRUE(about->isVisible());
        EXPECT_TRUE(about->isLoaded());
        firstDescription = about->lblDescription->caption();
        about->close();
        // The object is still read after closing: unloading the box must not delete it at once.
        EXPECT_FALSE(about->isLoaded());
    });
    EXPECT_EQ(Application::loadedFormCount(), 1);
    main->activateWindow(); // the window manager's part: the offscreen platform has none
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const bool again = withAboutBox([&firstDescription](frmAbout* about) {
        EXPECT_EQ(about->lblDescription->caption(), firstDescription);
        EXPECT_EQ(about->lblTitle->caption(), QStringLiteral("Jotbook"));
        EXPECT_EQ(about->lblVersion->caption(), QStringLiteral("版本：1.0"));
    });
    EXPECT_TRUE(again);
}

TEST_F(About, EachClickOnTheLogoOpensTheHomePageOnceAndTheBoxStaysOpen) {
    withAboutBox([this](frmAbout* about) {
        QTest::mouseClick(about->picIcon, Qt::LeftButton);
        EXPECT_EQ(catcher.opened.size(), 1);
        QTest::mouseClick(about->picIcon, Qt::LeftButton);
        EXPECT_EQ(catcher.opened.size(), 2);
        QTest::mouseClick(about->lblDescription, Qt::LeftButton);
        QTest::mouseClick(about->lblTitle, Qt::LeftButton);
        // The clicks on the two labels must leave the count at 2.
        EXPECT_EQ(catcher.opened.size(), 2);
        EXPECT_TRUE(about->isVisible());
    });
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened.at(0), QUrl(frmAbout::homePage.toString()));
    EXPECT_EQ(catcher.opened.at(0).scheme(), QStringLiteral("https"));
}

TEST_F(About, ABrowserThatCannotStartShowsTheErrorAndTheEditorGoesOn) {
    // Replaces the handler from SetUp with a slot name the catcher does not have, so Qt cannot
    // deliver the address and opening it fails.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "noSuchSlot");
    QList<forms::testing::ShownBox> boxes;
    withAboutBox([&boxes](frmAbout* about) {
        // The message box appears on top of the open about box, so it is answered inside the outer
        // callback.
        boxes = forms::testing::answerMessageBoxes(
            [about] { QTest::mouseClick(about->picIcon, Qt::LeftButton); });
        EXPECT_TRUE(about->isVisible());
    });
    // An ASSERT, because the lines below read the first entry.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.at(0).title, QStringLiteral("Jotbook"));
    EXPECT_TRUE(boxes.at(0).text.contains(frmAbout::homePage.toString())) << boxes.at(0).text.toStdString();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(Application::loadedFormCount(), 1);
}

} // namespace
