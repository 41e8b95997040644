/*
 * Checks the main window as it stands after start-up and as it reacts to the user: menus,
 * shortcuts, toolbar, status bar, layout and focus. Tables of expected values feed the
 * parameterised tests, which look menu objects up by their declared names, so renaming an item in
 * the form breaks its row here. The other tests work directly on the window that the Editor
 * fixture opens afresh for each test. Geometry is compared in exact pixels, so a change to the
 * form's layout has to be repeated in the numbers here.
 */
#include "editor.h"

#include <QMenuBar>
#include <QSignalSpy>
#include <QToolButton>

using namespace forms;
using namespace editor;

namespace {

struct MenuCase {
    const char* menu;
    QStringList items; // declared names, in order
};

// One run per menu; the declared name both finds the menu and names the test instance.
class Menus : public Editor, public ::testing::WithParamInterface<MenuCase> {};

TEST_F(Editor, TheMenuBarHoldsTheSixMenusInOrderWithTheirAccessKeys) {
    QStringList captions;
    // Name and caption are joined into one string, so a wrong order, name or access key shows up
    // in a single comparison. The ampersand in a caption marks the access key.
    for (const QAction* action : main->findChild<QMenuBar*>()->actions())
        captions << action->objectName() + u'=' + action->text();
    EXPECT_EQ(captions, QStringList({"mnuFile=文件(&F)", "mnuEdit=编辑(&E)", "mnuView=视图(&V)",
                                     "mnuWindow=窗口(&W)", "mnuTxt=文字(&T)", "mnuHelp=帮助(&H)"}));
}

TEST_P(Menus, HoldItsItemsInOrder) {
    const auto* menu = main->findChild<Menu*>(QString::fromLatin1(GetParam().menu));
    ASSERT_NE(menu, nullptr);
    QStringList names;
    // Separators are actions with names too, so mnuWindowBar0 and its like count as items and hold
    // their place in the order.
    for (const QAction* action : menu->actions())
        names << action->objectName();
    EXPECT_EQ(names, GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Bar, Menus,
    ::testing::Values(MenuCase{"mnuFile",
                               {"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "mnuFilePrint",
                                "mnuFileExit"}},
                      MenuCase{"mnuEdit", {"mnuEditCut", "mnuEditCopy", "mnuEditPaste"}},
                      MenuCase{"mnuView", {"mnuViewToolbar", "mnuViewStatusBar"}},
                      MenuCase{"mnuWindow",
                               {"mnuWindowNewWindow", "mnuWindowBar0", "mnuWindowCascade",
                                "mnuWindowTileHorizontal", "mnuWindowTileVertical", "mnuWindowArrangeIcons"}},
                      MenuCase{"mnuTxt",
                               {"mnuTxtFont", "mnuTxtColor", "mnuTxtBar0", "mnuTxtBold", "mnuTxtItalic",
                                "mnuTxtUnderline", "mnuTxtBar1", "mnuTxtL", "mnuTxtC", "mnuTxtR"}},
                      MenuCase{"mnuHelp", {"mnuHelpAbout"}}),
    [](const auto& info) { return std::string(info.param.menu); });

// One expected menu item. An empty shortcut is a demand as well: the item must then have none.
struct ItemCase {
    const char* name;
    const char16_t* caption;
    QKeySequence shortcut;
    Truth checked;
};

class Items : public Editor, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(Items, ShowTheirCaptionShortcutAndCheckMark) {
    const auto* item = main->findChild<MenuItem*>(QString::fromLatin1(GetParam().name));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->caption(), QString::fromUtf16(GetParam().caption));
    // Checks both directions: an item captioned "-" must be a separator, and an item with another
    // caption must not be.
    EXPECT_EQ(item->isSeparator(), item->caption() == QStringLiteral("-"));
    EXPECT_EQ(item->shortcut(), GetParam().shortcut);
    EXPECT_EQ(item->checked(), GetParam().checked);
    EXPECT_EQ(item->enabled(), True);
    EXPECT_EQ(item->visible(), True);
}

// Only the two View items start out checked, matching the two bars visible at start-up. Captions
// are compared exactly, including the space at the end of the one for mnuHelpAbout.
INSTANTIATE_TEST_SUITE_P(
    Bar, Items,
    ::testing::Values(
        ItemCase{"mnuFileNew", u"新建(&N)", QKeySequence(Qt::CTRL | Qt::Key_N), False},
        ItemCase{"mnuFileOpen", u"打开(&O)...", {}, False}, ItemCase{"mnuFileSave", u"保存(&S)", {}, False},
        ItemCase{"mnuFileSaveAs", u"另存为(&A)...", {}, False},
        ItemCase{"mnuFilePrint", u"打印(&P)...", {}, False}, ItemCase{"mnuFileExit", u"退出(&X)", {}, False},
        ItemCase{"mnuEditCut", u"剪切(&T)", QKeySequence(Qt::CTRL | Qt::Key_X), False},
        ItemCase{"mnuEditCopy", u"复制(&C)", QKeySequence(Qt::CTRL | Qt::Key_C), False},
        ItemCase{"mnuEditPaste", u"粘贴(&P)", QKeySequence(Qt::CTRL | Qt::Key_V), False},
        ItemCase{"mnuViewToolbar", u"工具栏(&T)", {}, True},
        ItemCase{"mnuViewStatusBar", u"状态栏(&B)", {}, True},
        ItemCase{"mnuWindowNewWindow", u"新建窗口(&N)", {}, False},
        ItemCase{"mnuWindowBar0", u"-", {}, False}, ItemCase{"mnuWindowCascade", u"层叠(&C)", {}, False},
        ItemCase{"mnuWindowTileHorizontal", u"横向平铺(&H)", {}, False},
        ItemCase{"mnuWindowTileVertical", u"纵向平铺(&V)", {}, False},
        ItemCase{"mnuWindowArrangeIcons", u"排列图标(&A)", {}, False},
        ItemCase{"mnuTxtFont", u"字体(&F)", {}, False}, ItemCase{"mnuTxtColor", u"颜色(&A)", {}, False},
        ItemCase{"mnuTxtBar0", u"-", {}, False}, ItemCase{"mnuTxtBold", u"粗体(&B)", {}, False},
        ItemCase{"mnuTxtItalic", u"斜体(&I)", {}, False},
        ItemCase{"mnuTxtUnderline", u"下划线(&U)", {}, False}, ItemCase{"mnuTxtBar1", u"-", {}, False},
        ItemCase{"mnuTxtL", u"左对齐(&L)", {}, False}, ItemCase{"mnuTxtC", u"置中(&C)", {}, False},
        ItemCase{"mnuTxtR", u"右对齐(&R)", {}, False}, ItemCase{"mnuHelpAbout", u"关于(&A) ", {}, False}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShortcutCase {
    const char* item;
    Qt::Key key;
};

// Sends the keys to the editing area and not to the window, because a text editor has its own
// handling for Ctrl+X, Ctrl+C and Ctrl+V that could swallow them.
class Shortcuts : public Editor, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcuts, RunTheirItemAlsoWhileTheEditingAreaHasTheFocus) {
    auto* item = main->findChild<MenuItem*>(QString::fromLatin1(GetParam().item));
    ASSERT_NE(item, nullptr);
    QSignalSpy clicks(item, &MenuItem::Click);
    main->RichTextBox1->setFocus();
    QTest::keyClick(main->RichTextBox1, GetParam().key, Qt::ControlModifier);
    // Zero clicks would mean that the editing area kept the key, two that the item ran twice.
    EXPECT_EQ(clicks.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, Shortcuts,
                         ::testing::Values(ShortcutCase{"mnuFileNew", Qt::Key_N},
                                           ShortcutCase{"mnuEditCut", Qt::Key_X},
                                           ShortcutCase{"mnuEditCopy", Qt::Key_C},
                                           ShortcutCase{"mnuEditPaste", Qt::Key_V}),
                         [](const auto& info) { return std::string(info.param.item); });

// The access key does two jobs: it picks the item in the open menu and tells item(), bar() and
// otherBar() which bar is meant. Those helpers take anything but Key_T as the status bar, so a
// third case would need changes there.
struct ViewCase {
    const char* name;
    Qt::Key accessKey;
};

class ViewCommands : public Editor, public ::testing::WithParamInterface<ViewCase> {
protected:
    // Opens the View menu with its access key and chooses the item by its own.
    void choose() {
        // Alt+V matches the access key in the caption 视图(&V).
        QTest::keyClick(main, Qt::Key_V, Qt::AltModifier);
        // The menu has to be on the screen before it gets the second key, which is sent to the
        // menu itself and not to the window.
        ASSERT_TRUE(QTest::qWaitFor([this] { return main->mnuView->isVisible(); }));
        QTest::keyClick(main->mnuView, GetParam().accessKey);
        // Waiting for the menu to close keeps the next choose() from taking the old menu for the
        // newly opened one.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !main->mnuView->isVisible(); }));
    }
    MenuItem* item() const {
        return GetParam().accessKey == Qt::Key_T ? main->mnuViewToolbar : main->mnuViewStatusBar;
    }
    QWidget* bar() const {
        // The two bars have different classes, so one branch is cast to QWidget to give the
        // conditional expression a common type.
        return GetParam().accessKey == Qt::Key_T ? static_cast<QWidget*>(main->tbToolBar) : main->sbStatusBar;
    }
    QWidget* otherBar() const {
        return GetParam().accessKey == Qt::Key_T ? static_cast<QWidget*>(main->sbStatusBar) : main->tbToolBar;
    }
};

TEST_P(ViewCommands, ToggleTheCheckMarkAndTheBarAndTwiceReturnToTheStart) {
    // Kept for comparison after each toggle: hiding a bar must not let the editing area grow into
    // the free space or move.
    const QRect editingArea = main->RichTextBox1->geometry();
    EXPECT_EQ(editingArea, QRect(0, 27, 337, 241));
    choose();
    EXPECT_EQ(item()->checked(), False);
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_TRUE(otherBar()->isVisible());
    EXPECT_EQ(main->RichTextBox1->geometry(), editingArea);
    choose();
    EXPECT_EQ(item()->checked(), True);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(main->RichTextBox1->geometry(), editingArea);
    // Both marks are checked at the end, so a toggle that also changed the other item would be
    // noticed.
    EXPECT_EQ(main->mnuViewToolbar->checked(), True);
    EXPECT_EQ(main->mnuViewStatusBar->checked(), True);
}

INSTANTIATE_TEST_SUITE_P(Items, ViewCommands,
                         ::testing::Values(ViewCase{"Toolbar", Qt::Key_T}, ViewCase{"StatusBar", Qt::Key_B}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Editor, TheWindowMenusItemsChangeNothing) {
    const QRect before = main->frameGeometry();
    // Runs over the actions the menu really holds, separator included, so an item added later is
    // covered without a change here.
    for (QAction* action : main->mnuWindow->actions())
        action->trigger();
    EXPECT_EQ(main->frameGeometry(), before);
    EXPECT_EQ(main->caption(), QStringLiteral("Jotbook"));
    // Still one form, so New Window has not opened a second one.
    EXPECT_EQ(Application::loadedFormCount(), 1);
    EXPECT_TRUE(main->tbToolBar->isVisible());
    EXPECT_TRUE(main->sbStatusBar->isVisible());
}

// The bars are checked against the client area's current size, the editing area against fixed
// numbers. The toolbar covers pixel rows 0 to 27 and the editing area starts at row 27, so the two
// share one row.
TEST_F(Editor, BarsFollowTheWindowWhileTheEditingAreaKeepsItsPlaceAndSize) {
    QWidget* client = main->RichTextBox1->parentWidget();
    EXPECT_EQ(main->tbToolBar->geometry(), QRect(0, 0, client->width(), 28));
    EXPECT_EQ(main->sbStatusBar->geometry(), QRect(0, client->height() - 18, client->width(), 18));
    main->setWidth(9000);
    main->setHeight(7500);
    // A window system may apply a new size with a delay, so the test waits for it before
    // measuring. The client width and height are read again below, which makes the expected
    // rectangles follow the new size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->width() == 9000.0; }));
    EXPECT_EQ(main->tbToolBar->geometry(), QRect(0, 0, client->width(), 28));
    EXPECT_EQ(main->sbStatusBar->geometry(), QRect(0, client->height() - 18, client->width(), 18));
    EXPECT_EQ(main->RichTextBox1->geometry(), QRect(0, 27, 337, 241));
}

// Which image-list picture a button face shows, found by comparing pixels.
QString imageKeyOf(const QToolButton* face, const ImageList* images) {
    // Comparing two QImages takes their format into account, so both sides are converted to the
    // same one first.
    const QImage shown = face->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    // The image list counts from 1. The first picture with equal pixels wins, and an empty key
    // comes back if none matches, which would show up as "新建=" in the caller's list.
    for (int index = 1; index <= images->count(); ++index) {
        const QString key = images->key(index);
        if (images->picture(key).toImage().convertToFormat(QImage::Format_ARGB32) == shown)
            return key;
    }
    return QString();
}

TEST_F(Editor, TheToolbarHoldsThirteenKeyedButtonsAndFourSeparatorsInOrder) {
    EXPECT_EQ(main->imlToolbarIcons->count(), 13);
    QStringList faces;
    for (const ToolbarButton* button : main->tbToolBar->buttons()) {
        // A separator has no button face to examine, so it adds just a bar that marks its place.
        if (button->isSeparator()) {
            faces << QStringLiteral("|");
            continue;
        }
        // widgetForAction wants a non-const action, while the loop holds const pointers; the cast
        // only allows the lookup.
        const auto* face =
            qobject_cast<QToolButton*>(main->tbToolBar->widgetForAction(const_cast<ToolbarButton*>(button)));
        // The face is dereferenced right after this, so the test must stop here if the button has
        // none.
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->toolTip(), button->key());
        EXPECT_FALSE(face->icon().isNull());
        EXPECT_EQ(face->size(), QSize(23, 22));
        EXPECT_EQ(face->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_FALSE(face->isChecked());
        EXPECT_TRUE(face->isEnabled());
        faces << button->key() + u'=' + imageKeyOf(face, main->imlToolbarIcons);
    }
    // Seventeen entries, 13 buttons and 4 separators. Each button's key stands beside the picture
    // found on its face, so two swapped icons would fail even though the order of the buttons is
    // right.
    EXPECT_EQ(faces,
              QStringList({"新建=New", "打开=Open", "保存=Save", "|", "打印=Print", "|", "剪切=Cut",
                           "复制=Copy", "粘贴=Paste", "|", "粗体=Bold", "斜体=Italic", "下划线=Underline",
                           "|", "左对齐=Align Left", "置中=Center", "右对齐=Align Right"}));
}

// Follows two things at once: which buttons stay down, read from their values, and which clicks
// the toolbar reports, collected by the spy.
TEST_F(Editor, TheAlignmentButtonsKeepTheLastClickedOnePressedAndTheOthersSpringBack) {
    QSignalSpy clicks(main->tbToolBar, &Toolbar::ButtonClick);
    const auto click = [this](const QString& key) {
        QTest::mouseClick(main->tbToolBar->widgetForAction(main->tbToolBar->button(key)), Qt::LeftButton);
    };
    // Gathers the keys of the buttons that are down at the moment of the call, in toolbar order,
    // so a second pressed button would appear in the list.
    const auto pressed = [this] {
        QStringList keys;
        for (const ToolbarButton* button : main->tbToolBar->buttons())
            if (isTrue(button->value()))
                keys << button->key();
        return keys;
    };
    click(QStringLiteral("左对齐"));
    EXPECT_EQ(pressed(), QStringList({"左对齐"}));
    // Bold is outside the alignment group: it springs back itself and does not release 左对齐.
    click(QStringLiteral("粗体"));
    EXPECT_EQ(pressed(), QStringList({"左对齐"}));
    click(QStringLiteral("右对齐"));
    EXPECT_EQ(pressed(), QStringList({"右对齐"}));
    // Clicking the pressed button again must not release it, though the click is still reported.
    click(QStringLiteral("右对齐"));
    EXPECT_EQ(pressed(), QStringList({"右对齐"}));
    main->mnuTxtC->trigger();
    EXPECT_EQ(pressed(), QStringList({"右对齐"})) << "the Text menu leaves the group's look alone";
    QStringList keys;
    for (const QList<QVariant>& signal : clicks)
        keys << signal.at(0).value<ToolbarButton*>()->key();
    // Four clicks were made with the mouse, and all four are reported, the repeated one included.
    // The menu command in between adds no entry, so it does not pass through the toolbar.
    EXPECT_EQ(keys, QStringList({"左对齐", "粗体", "右对齐", "右对齐"}));
}

TEST_F(Editor, TheStatusBarShowsItsTextAndKeepsTheDateAndTimeCurrentByItself) {
    ASSERT_EQ(main->sbStatusBar->panelCount(), 3);
    EXPECT_EQ(main->sbStatusBar->panelText(1), QStringLiteral("状态"));
    // The expected dates are formatted with the system locale instead of being written out, so the
    // test does not depend on one country's date order.
    const QLocale locale = QLocale::system();
    EXPECT_EQ(main->sbStatusBar->panelText(2), locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    // Half a minute before the end of a year, so the next step changes minute, hour, day, month
    // and year together.
    QDateTime moment(QDate(2026, 12, 31), QTime(23, 59, 30));
    // The clock function refers to the local variable, so assigning to moment later moves the time
    // without another call to setClock.
    main->sbStatusBar->setClock([&moment] { return moment; });
    EXPECT_TRUE(main->sbStatusBar->panelText(3).contains(QStringLiteral("59")));
    moment = QDateTime(QDate(2027, 1, 1), QTime(0, 1, 30));
    const QString nextDay = locale.toString(moment.date(), QLocale::ShortFormat);
    // Nothing tells the status bar that the time has moved; the panel has to notice by itself
    // within 3000 milliseconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->sbStatusBar->panelText(2) == nextDay; }, 3000));
    EXPECT_TRUE(main->sbStatusBar->panelText(3).contains(QStringLiteral("01")));
    // Minute 59 must have given way to 01, so the time panel was refreshed along with the date.
    EXPECT_FALSE(main->sbStatusBar->panelText(3).contains(QStringLiteral("59")));
    // Panels are numbered from 1, so the loop runs from 1 to 3; the index is added to a failure
    // message to tell them apart.
    for (int index = 1; index <= 3; ++index) {
        EXPECT_GE(main->sbStatusBar->panel(index)->width(), 96) << index;
        EXPECT_EQ(main->sbStatusBar->panel(index)->frameShadow(), QFrame::Sunken) << index;
    }
}

TEST_F(Editor, FocusStartsInTheEditingArea) {
    // No test code has set the focus before this point, so it shows where the user's first key
    // press goes after start-up.
    EXPECT_EQ(QApplication::focusWidget(), main->RichTextBox1);
    EXPECT_TRUE(main->RichTextBox1->toPlainText().isEmpty());
}

} // namespace
