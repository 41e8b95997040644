/*
 * Checks a form's menu bar, toolbar, image list and status bar through simulated clicks, key
 * presses and resizes. The fixture writes two small pictures into a temporary folder, then shows a
 * form whose image list takes them and whose controls sit in the area below the menu. Each test
 * gets a form of its own and reads back what the controls report. Rectangles are declared in twips
 * and checked in pixels, at 15 twips to the pixel, and layout after a resize is awaited because it
 * need not be finished when resize() returns.
 */
#include "forms/application.h"
#include "forms/controls/imagelist.h"
#include "forms/controls/menu.h"
#include "forms/controls/statusbar.h"
#include "forms/controls/toolbar.h"
#include "forms/handlers.h"
#include "forms/richtextbox.h"
#include "forms/testing/formstest.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace forms;

namespace {

// A 16x16 picture: light-grey background (the mask colour) with a black square in the middle.
QString writeSamplePicture(const QTemporaryDir& folder, const QString& name) {
    // RGB32 carries no alpha, so a transparent pixel found later can come from the image list's
    // masking but not from the file.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    // The square covers pixels 4 to 11 both ways, so (8, 8) is black and (0, 0) is background; the
    // masking test samples exactly these two.
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    const QString path = folder.filePath(name);
    image.save(path);
    return path;
}

class BarsForm : public Form {
public:
    explicit BarsForm(const QTemporaryDir& pictures)
        : Form({.name = QStringLiteral("BarsForm"),
                .caption = QStringLiteral("工具"),
                .client = {0, 0, 6000, 4500},
                .startUpPosition = StartUpPosition::Manual}) {
        // The menu bar comes first because its client area is the parent of the controls below.
        auto* menuBar = new MenuBar(this);
        mnuView =
            menuBar->addMenu({.name = QStringLiteral("mnuView"), .caption = QStringLiteral("视图(&V)")});
        mnuViewMark = mnuView->addItem(
            {.name = QStringLiteral("mnuViewMark"), .caption = QStringLiteral("标记(&M)"), .checked = true});
        mnuViewBar = mnuView->addItem({.name = QStringLiteral("mnuViewBar"), .caption = QStringLiteral("-")});
        // Ctrl+C is also the usual copy key of an editing area, so this shortcut competes with the
        // editor whenever that has the focus.
        mnuViewCopy = mnuView->addItem({.name = QStringLiteral("mnuViewCopy"),
                                        .caption = QStringLiteral("复制(&C)"),
                                        .shortcut = QKeySequence(Qt::CTRL | Qt::Key_C)});
        QWidget* client = menuBar->clientArea();
        // Must be made before the toolbar, whose declaration takes this pointer and names the
        // pictures by the keys "One" and "Two".
        images = addControl<ImageList>(
            ImageListDecl{.name = QStringLiteral("images"),
                          .images = {{QStringLiteral("One"), writeSamplePicture(pictures, "one.png")},
                                     {QStringLiteral("Two"), writeSamplePicture(pictures, "two.png")}}},
            client);
        // The strings of a button are its key, its tooltip and its picture's key. The separator
        // counts as a button, so the two group buttons are the third and fourth.
        bar = addControl<Toolbar>(
            ToolbarDecl{.name = QStringLiteral("bar"),
                        .rect = {0, 0, 6000, 420},
                        .imageList = images,
                        .buttons = {{QStringLiteral("一"), QStringLiteral("第一"), QStringLiteral("One")},
                                    {.style = ButtonStyle::Separator},
                                    {QStringLiteral("甲"), QStringLiteral("甲"), QStringLiteral("Two"),
                                     ButtonStyle::ButtonGroup},
                                    {QStringLiteral("乙"), QStringLiteral("乙"), QStringLiteral("One"),
                                     ButtonStyle::ButtonGroup}}},
            client);
        editor = addControl<RichTextBox>(
            ControlDecl{.name = QStringLiteral("editor"), .rect = {0, 405, 3000, 2000}, .tabIndex = 1},
            client);
        status = addControl<StatusBar>(
            StatusBarDecl{.name = QStringLiteral("status"),
                          .rect = {0, 4200, 6000, 300},
                          .panels = {{.text = QStringLiteral("状态"), .autoSize = PanelAutoSize::Spring},
                                     {.style = PanelStyle::Date, .autoSize = PanelAutoSize::Contents},
                                     {.style = PanelStyle::Time, .autoSize = PanelAutoSize::Contents}}},
            client);
    }

    Menu* mnuView;
    MenuItem* mnuViewMark;
    MenuItem* mnuViewBar;
    MenuItem* mnuViewCopy;
    ImageList* images;
    Toolbar* bar;
    RichTextBox* editor;
    StatusBar* status;
};

class Bars : public forms::testing::ShownForm<BarsForm> {
protected:
    BarsForm* makeForm() override { return new BarsForm(pictures); }
    void SetUp() override {
        // The folder has to exist before ShownForm::SetUp() makes the form, since the form's
        // constructor writes the pictures into it. A failed assertion here also keeps the test
        // body from running.
        ASSERT_TRUE(pictures.isValid());
        ShownForm::SetUp();
    }
    // The widget the user clicks for the button with this key. The toolbar's button is an action,
    // so the widget must be looked up through the toolbar; the result is null if that widget is no
    // QToolButton.
    QToolButton* face(const QString& key) const {
        return qobject_cast<QToolButton*>(form->bar->widgetForAction(form->bar->button(key)));
    }
    QTemporaryDir pictures;
};

// Tried from both states, because a click that toggled the mark would show up as True turning
// False or False turning True.
TEST_F(Bars, ChoosingAnItemRaisesClickAndLeavesItsCheckMarkToTheProgram) {
    QSignalSpy clicks(form->mnuViewMark, &MenuItem::Click);
    EXPECT_EQ(form->mnuViewMark->checked(), True);
    form->mnuViewMark->trigger();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(form->mnuViewMark->checked(), True);
    form->mnuViewMark->setChecked(False);
    form->mnuViewMark->trigger();
    EXPECT_EQ(form->mnuViewMark->checked(), False);
    EXPECT_EQ(form->mnuViewCopy->checked(), False);
    EXPECT_TRUE(form->mnuViewBar->isSeparator());
    EXPECT_EQ(form->findChild<MenuItem*>(QStringLiteral("mnuViewBar")), form->mnuViewBar);
}

TEST_F(Bars, AccessKeysOpenTheMenuAndChooseTheItem) {
    QSignalSpy clicks(form->mnuViewMark, &MenuItem::Click);
    // Alt+V comes from the "&V" in the caption. Once the menu is open, the item's letter is
    // pressed without Alt and sent to the menu itself, which is a window of its own.
    QTest::keyClick(form, Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->mnuView->isVisible(); }));
    QTest::keyClick(form->mnuView, Qt::Key_M);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(form->mnuView->isVisible());
}

TEST_F(Bars, AShortcutWinsOverTheFocusedEditingArea) {
    QSignalSpy clicks(form->mnuViewCopy, &MenuItem::Click);
    form->editor->setFocus();
    // Qt first offers a key to the focused widget, which may claim it ahead of a shortcut. The
    // single click shows that the editor let Ctrl+C pass to the menu item.
    QTest::keyClick(form->editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(Bars, MenuBarSitsAboveTheClientArea) {
    QWidget* client = form->findChild<QWidget*>(QStringLiteral("clientArea"));
    ASSERT_NE(client, nullptr);
    EXPECT_GT(client->mapTo(form, QPoint(0, 0)).y(), 0);
    // The declared {0, 405, 3000, 2000} divided by 15 gives 0, 27, 200 and 133.3, cut to 133. The
    // top stays 27 because it is measured from the client area, not from the form.
    EXPECT_EQ(form->editor->geometry(), QRect(0, 27, 200, 133));
}

TEST_F(Bars, ImageListMasksItsMaskColour) {
    const QImage picture = form->images->picture(QStringLiteral("One")).toImage();
    EXPECT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    // qRgb() sets alpha to 255, so this checks that the square stayed opaque as well as black.
    EXPECT_EQ(picture.pixel(8, 8), qRgb(0, 0, 0));
    // Positions count from 1, while keys are matched by case: "one" is not "One" and throws.
    EXPECT_EQ(form->images->key(2), QStringLiteral("Two"));
    EXPECT_THROW(form->images->picture(QStringLiteral("one")), RuntimeError);
}

TEST_F(Bars, ToolbarSpansTheTopAndFollowsTheWidth) {
    EXPECT_EQ(form->bar->geometry(), QRect(0, 0, 400, 28));
    form->resize(form->size() + QSize(100, 60));
    // The bar was declared 6000 twips wide, which is 400 pixels; the form grew by 100, so 500
    // shows that it follows the form and not its declaration.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->bar->width() == 500; }));
    EXPECT_EQ(form->bar->width(), 500);
    EXPECT_EQ(form->bar->y(), 0);
    EXPECT_EQ(face(QStringLiteral("一"))->toolTip(), QStringLiteral("第一"));
    EXPECT_EQ(face(QStringLiteral("一"))->size(), QSize(23, 22));
    EXPECT_TRUE(form->bar->buttons().at(1)->isSeparator());
    // The list counts from 0 but index() from 1, and the separator takes a number: position 2 has
    // index 3.
    EXPECT_EQ(form->bar->buttons().at(2)->index(), 3);
}

TEST_F(Bars, ButtonClickHandsOverTheButtonAndAGroupKeepsTheLastPressed) {
    QSignalSpy clicks(form->bar, &Toolbar::ButtonClick);
    QTest::mouseClick(face(QStringLiteral("一")), Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<ToolbarButton*>()->key(), QStringLiteral("一"));
    // A plain button does not stay down after its click, unlike the group buttons below.
    EXPECT_EQ(form->bar->button(QStringLiteral("一"))->value(), False);

    QTest::mouseClick(face(QStringLiteral("甲")), Qt::LeftButton);
    EXPECT_EQ(form->bar->button(QStringLiteral("甲"))->value(), True);
    QTest::mouseClick(face(QStringLiteral("乙")), Qt::LeftButton);
    EXPECT_EQ(form->bar->button(QStringLiteral("甲"))->value(), False);
    EXPECT_EQ(form->bar->button(QStringLiteral("乙"))->value(), True);
    // Clicking the pressed group button again leaves it down but still raises ButtonClick, which
    // makes four clicks in all: 一, 甲, 乙, 乙.
    QTest::mouseClick(face(QStringLiteral("乙")), Qt::LeftButton);
    EXPECT_EQ(form->bar->button(QStringLiteral("乙"))->value(), True);
    EXPECT_TRUE(face(QStringLiteral("乙"))->isChecked());
    EXPECT_EQ(clicks.count(), 4);
}

TEST_F(Bars, StatusBarSpansTheBottomAndKeepsItsClockCurrent) {
    QWidget* client = form->status->parentWidget();
    EXPECT_EQ(form->status->geometry(), QRect(0, client->height() - 20, client->width(), 20));
    form->resize(form->size() + QSize(100, 60));
    // The client area's height is read anew on each try, since it changes in the same resize.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->status->y() == client->height() - 20; }));
    EXPECT_EQ(form->status->geometry(), QRect(0, client->height() - 20, client->width(), 20));

    ASSERT_EQ(form->status->panelCount(), 3);
    EXPECT_EQ(form->status->panelText(1), QStringLiteral("状态"));
    const QLocale locale = QLocale::system();
    // Hour, minute and second all differ, so finding "30" and missing "45" in the text tells
    // minutes from seconds.
    QDateTime moment(QDate(2026, 5, 1), QTime(9, 30, 45));
    form->status->setClock([&moment] { return moment; });
    EXPECT_EQ(form->status->panelText(2), locale.toString(moment.date(), QLocale::ShortFormat));
    EXPECT_TRUE(form->status->panelText(3).contains(QStringLiteral("30")));
    EXPECT_FALSE(form->status->panelText(3).contains(QStringLiteral("45"))) << "hours and minutes only";
    // The clock reads this variable by reference, so assigning it moves the time without a call to
    // the bar. The new text must then come from the bar's own refresh, awaited for up to three
    // seconds.
    moment = QDateTime(QDate(2026, 5, 2), QTime(11, 58, 7));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return form->status->panelText(3).contains(QStringLiteral("58")); }, 3000))
        << "the bar updates itself";
    EXPECT_EQ(form->status->panelText(2), locale.toString(moment.date(), QLocale::ShortFormat));
    for (int index = 1; index <= 3; ++index)
        EXPECT_GE(form->status->panel(index)->width(), 96);
    // The Spring panel takes the width left over, so it ends up wider than the date panel, which
    // fits its contents.
    EXPECT_GT(form->status->panel(1)->width(), form->status->panel(2)->width());
}

TEST_F(Bars, BarsHideAndShowAsTruthValues) {
    form->bar->setVisible(False);
    form->status->setVisible(False);
    EXPECT_FALSE(form->bar->isVisible());
    EXPECT_EQ(form->status->visible(), False);
    form->bar->setVisible(True);
    EXPECT_TRUE(form->bar->isVisible());
}

} // namespace
