/*
 * Builds the main window's menus, toolbar, editing area and status bar, and carries its place and
 * size from one run to the next. The constructor creates the menus and controls before it connects
 * a handler, since the handlers work on the pointers set there. Form_Load then reads four stored
 * values, and Form_Unload writes the same four keys back as text after closing the other windows.
 * The View commands keep their state in the check marks of their own menu items, which are not
 * stored between runs.
 */
#include "frmMain.h"

#include "frmAbout.h"

#include "forms/application.h"
#include "forms/handlers.h"
#include "forms/settings.h"
#include "forms/values.h"

#include <cmath>

using namespace forms;

namespace {

// Reading and writing share this section name and Application::title(). Changing either leaves the
// values stored so far unfound, and the window then opens at the defaults given in Form_Load.
const QString settingsSection = QStringLiteral("Settings");

// Far beyond any desktop, and still well inside what a window's pixel geometry can hold.
constexpr float largestGeometryTwips = 1'000'000;

// A position may be zero or negative, as on a monitor to the left of the primary one, while a size
// has to be above zero.
enum class Geometry { Position, Size };

// A stored value that is not a number, is empty or is out of range would keep the editor from
// ever starting again; it reads as the key's default instead.
float storedTwips(const QString& key, std::int16_t defaultTwips, Geometry kind) {
    // The default is passed as text, so a missing key takes the same path as a stored one: with
    // nothing stored for MainLeft, 1000 becomes "1000" and is parsed back to 1000.
    const QString stored =
        getSetting(Application::title(), settingsSection, key, integerToText(defaultTwips));
    try {
        const float twips = textToSingle(stored);
        // The limit applies to both signs, the test against zero to sizes alone. "-1200" is kept
        // for MainLeft but gives 5160 for MainWidth, and "2000000" gives the default for either. A
        // NaN fails the first comparison and so falls back too.
        const bool inRange =
            std::abs(twips) <= largestGeometryTwips && (kind == Geometry::Position || twips > 0);
        return inRange ? twips : float(defaultTwips);
    } catch (const RuntimeError&) {
        return float(defaultTwips);
    }
}

// Narrowing first makes this the text of a single-precision number, the type storedTwips parses it
// back into.
QString twipsText(double twips) {
    return singleToText(narrowToSingle(twips));
}

} // namespace

frmMain::frmMain()
    : Form({.name = QStringLiteral("frmMain"),
            .caption = QStringLiteral("Jotbook"),
            .client = {165, 735, 5040, 4305},
            .startUpPosition = StartUpPosition::SystemDefault}) {
    // The menu bar comes first because it supplies clientArea(), the widget in which setupControls
    // places the toolbar, editing area and status bar.
    auto* menuBar = new MenuBar(this);
    setupMenus(menuBar);
    setupControls(menuBar->clientArea());
    // The header gives the menu and control pointers no initial value, so connecting must wait
    // until setupMenus and setupControls have filled them in.
    on(mnuViewToolbar, &MenuItem::Click, this, &frmMain::mnuViewToolbar_Click);
    on(mnuViewStatusBar, &MenuItem::Click, this, &frmMain::mnuViewStatusBar_Click);
    on(mnuHelpAbout, &MenuItem::Click, this, &frmMain::mnuHelpAbout_Click);
    connectCommands();
}

// The letter after & in a caption is its access key, and no two items of one menu share a letter.
// The about-box tests press Alt+H and then A, so changing either of those two letters breaks them.
void frmMain::setupMenus(MenuBar* menuBar) {
    mnuFile = menuBar->addMenu({.name = QStringLiteral("mnuFile"), .caption = QStringLiteral("文件(&F)")});
    mnuFileNew = mnuFile->addItem({.name = QStringLiteral("mnuFileNew"),
                                   .caption = QStringLiteral("新建(&N)"),
                                   .shortcut = QKeySequence(Qt::CTRL | Qt::Key_N)});
    mnuFileOpen =
        mnuFile->addItem({.name = QStringLiteral("mnuFileOpen"), .caption = QStringLiteral("打开(&O)...")});
    mnuFileSave =
        mnuFile->addItem({.name = QStringLiteral("mnuFileSave"), .caption = QStringLiteral("保存(&S)")});
    mnuFileSaveAs = mnuFile->addItem(
        {.name = QStringLiteral("mnuFileSaveAs"), .caption = QStringLiteral("另存为(&A)...")});
    mnuFilePrint =
        mnuFile->addItem({.name = QStringLiteral("mnuFilePrint"), .caption = QStringLiteral("打印(&P)...")});
    mnuFileExit =
        mnuFile->addItem({.name = QStringLiteral("mnuFileExit"), .caption = QStringLiteral("退出(&X)")});

    mnuEdit = menuBar->addMenu({.name = QStringLiteral("mnuEdit"), .caption = QStringLiteral("编辑(&E)")});
    mnuEditCut = mnuEdit->addItem({.name = QStringLiteral("mnuEditCut"),
                                   .caption = QStringLiteral("剪切(&T)"),
                                   .shortcut = QKeySequence(Qt::CTRL | Qt::Key_X)});
    mnuEditCopy = mnuEdit->addItem({.name = QStringLiteral("mnuEditCopy"),
                                    .caption = QStringLiteral("复制(&C)"),
                                    .shortcut = QKeySequence(Qt::CTRL | Qt::Key_C)});
    mnuEditPaste = mnuEdit->addItem({.name = QStringLiteral("mnuEditPaste"),
                                     .caption = QStringLiteral("粘贴(&P)"),
                                     .shortcut = QKeySequence(Qt::CTRL | Qt::Key_V)});

    mnuView = menuBar->addMenu({.name = QStringLiteral("mnuView"), .caption = QStringLiteral("视图(&V)")});
    // Starts checked because the toolbar starts visible. The command inverts the mark and applies
    // the result, so with a mark out of step the first click would change nothing on screen. The
    // same holds for the status bar item.
    mnuViewToolbar = mnuView->addItem(
        {.name = QStringLiteral("mnuViewToolbar"), .caption = QStringLiteral("工具栏(&T)"), .checked = true});
    mnuViewStatusBar = mnuView->addItem({.name = QStringLiteral("mnuViewStatusBar"),
                                         .caption = QStringLiteral("状态栏(&B)"),
                                         .checked = true});

    // The window list stays empty: the editor has no child windows. Its items do nothing.
    mnuWindow =
        menuBar->addMenu({.name = QStringLiteral("mnuWindow"), .caption = QStringLiteral("窗口(&W)")});
    mnuWindowNewWindow = mnuWindow->addItem(
        {.name = QStringLiteral("mnuWindowNewWindow"), .caption = QStringLiteral("新建窗口(&N)")});
    mnuWindowBar0 =
        mnuWindow->addItem({.name = QStringLiteral("mnuWindowBar0"), .caption = QStringLiteral("-")});
    mnuWindowCascade = mnuWindow->addItem(
        {.name = QStringLiteral("mnuWindowCascade"), .caption = QStringLiteral("层叠(&C)")});
    mnuWindowTileHorizontal = mnuWindow->addItem(
        {.name = QStringLiteral("mnuWindowTileHorizontal"), .caption = QStringLiteral("横向平铺(&H)")});
    mnuWindowTileVertical = mnuWindow->addItem(
        {.name = QStringLiteral("mnuWindowTileVertical"), .caption = QStringLiteral("纵向平铺(&V)")});
    mnuWindowArrangeIcons = mnuWindow->addItem(
        {.name = QStringLiteral("mnuWindowArrangeIcons"), .caption = QStringLiteral("排列图标(&A)")});

    mnuTxt = menuBar->addMenu({.name = QStringLiteral("mnuTxt"), .caption = QStringLiteral("文字(&T)")});
    mnuTxtFont =
        mnuTxt->addItem({.name = QStringLiteral("mnuTxtFont"), .caption = QStringLiteral("字体(&F)")});
    mnuTxtColor =
        mnuTxt->addItem({.name = QStringLiteral("mnuTxtColor"), .caption = QStringLiteral("颜色(&A)")});
    mnuTxtBar0 = mnuTxt->addItem({.name = QStringLiteral("mnuTxtBar0"), .caption = QStringLiteral("-")});
    mnuTxtBold =
        mnuTxt->addItem({.name = QStringLiteral("mnuTxtBold"), .caption = QStringLiteral("粗体(&B)")});
    mnuTxtItalic =
        mnuTxt->addItem({.name = QStringLiteral("mnuTxtItalic"), .caption = QStringLiteral("斜体(&I)")});
    mnuTxtUnderline =
        mnuTxt->addItem({.name = QStringLiteral("mnuTxtUnderline"), .caption = QStringLiteral("下划线(&U)")});
    mnuTxtBar1 = mnuTxt->addItem({.name = QStringLiteral("mnuTxtBar1"), .caption = QStringLiteral("-")});
    mnuTxtL = mnuTxt->addItem({.name = QStringLiteral("mnuTxtL"), .caption = QStringLiteral("左对齐(&L)")});
    mnuTxtC = mnuTxt->addItem({.name = QStringLiteral("mnuTxtC"), .caption = QStringLiteral("置中(&C)")});
    mnuTxtR = mnuTxt->addItem({.name = QStringLiteral("mnuTxtR"), .caption = QStringLiteral("右对齐(&R)")});

    mnuHelp = menuBar->addMenu({.name = QStringLiteral("mnuHelp"), .caption = QStringLiteral("帮助(&H)")});
    mnuHelpAbout =
        mnuHelp->addItem({.name = QStringLiteral("mnuHelpAbout"), .caption = QStringLiteral("关于(&A) ")});
}

// Positions are twips within the client area. The status bar ends at 4035 + 270 = 4305, the client
// height declared in the constructor, so a change to one height has to be carried into the others.
void frmMain::setupControls(QWidget* clientArea) {
    // Made first: the toolbar takes its pictures from it.
    imlToolbarIcons = addControl<ImageList>(
        ImageListDecl{
            .name = QStringLiteral("imlToolbarIcons"),
            .imageSize = {16, 16},
            .maskColor = 0x00C0C0C0,
            .images =
                {
                    {QStringLiteral("New"), QStringLiteral(":/Jotbook/toolbar/new.png")},
                    {QStringLiteral("Open"), QStringLiteral(":/Jotbook/toolbar/open.png")},
                    {QStringLiteral("Save"), QStringLiteral(":/Jotbook/toolbar/save.png")},
                    {QStringLiteral("Print"), QStringLiteral(":/Jotbook/toolbar/print.png")},
                    {QStringLiteral("Cut"), QStringLiteral(":/Jotbook/toolbar/cut.png")},
                    {QStringLiteral("Copy"), QStringLiteral(":/Jotbook/toolbar/copy.png")},
                    {QStringLiteral("Paste"), QStringLiteral(":/Jotbook/toolbar/paste.png")},
                    {QStringLiteral("Bold"), QStringLiteral(":/Jotbook/toolbar/bold.png")},
                    {QStringLiteral("Italic"), QStringLiteral(":/Jotbook/toolbar/italic.png")},
                    {QStringLiteral("Underline"), QStringLiteral(":/Jotbook/toolbar/underline.png")},
                    {QStringLiteral("Align Left"), QStringLiteral(":/Jotbook/toolbar/alignleft.png")},
                    {QStringLiteral("Center"), QStringLiteral(":/Jotbook/toolbar/center.png")},
                    {QStringLiteral("Align Right"), QStringLiteral(":/Jotbook/toolbar/alignright.png")},
                }},
        clientArea);

    // The word becomes the button's key, which tbToolBar_ButtonClick compares with its own copy of
    // the same words; a word changed only here leaves its button without a command. The image
    // argument must likewise equal a key in imlToolbarIcons, such as "Align Left".
    const auto button = [](const char16_t* word, const char* image,
                           ButtonStyle style = ButtonStyle::Default) {
        const QString key = QString::fromUtf16(word);
        return ToolbarButtonDecl{key, key, QString::fromLatin1(image), style};
    };
    const ToolbarButtonDecl separator{.style = ButtonStyle::Separator};
    tbToolBar =
        addControl<Toolbar>(ToolbarDecl{.name = QStringLiteral("tbToolBar"),
                                        .rect = {0, 0, 5040, 420},
                                        .tabIndex = 1,
                                        .imageList = imlToolbarIcons,
                                        .buttonWidth = 345,
                                        .buttonHeight = 330,
                                        .buttons =
                                            {
                                                button(u"新建", "New"),
                                                button(u"打开", "Open"),
                                                button(u"保存", "Save"),
                                                separator,
                                                button(u"打印", "Print"),
                                                separator,
                                                button(u"剪切", "Cut"),
                                                button(u"复制", "Copy"),
                                                button(u"粘贴", "Paste"),
                                                separator,
                                                button(u"粗体", "Bold"),
                                                button(u"斜体", "Italic"),
                                                button(u"下划线", "Underline"),
                                                separator,
                                                button(u"左对齐", "Align Left", ButtonStyle::ButtonGroup),
                                                button(u"置中", "Center", ButtonStyle::ButtonGroup),
                                                button(u"右对齐", "Align Right", ButtonStyle::ButtonGroup),
                                            }},
                            clientArea);

    // Declared with the window like dlgCommonDialog; no command uses it.
    CommonDialog1 = addControl<CommonDialog>(ControlDecl{.name = QStringLiteral("CommonDialog1")});

    // Holds the document that the File, Edit and Text commands work on. It starts at 405, 15 twips
    // above the toolbar's lower edge at 420, and ends at 4020, 15 twips short of the status bar.
    RichTextBox1 = addControl<RichTextBox>(ControlDecl{.name = QStringLiteral("RichTextBox1"),
                                                       .rect = {0, 405, 5055, 3615},
                                                       .backColor = SystemColour::WindowBackground,
                                                       .tabIndex = 2},
                                           clientArea);

    // The date and time panels follow their contents but keep at least 1440 twips, which is one
    // inch. This class does not change the first panel's text after start-up.
    sbStatusBar = addControl<StatusBar>(
        StatusBarDecl{
            .name = QStringLiteral("sbStatusBar"),
            .rect = {0, 4035, 5040, 270},
            .tabIndex = 0,
            .panels = {{.style = PanelStyle::Text,
                        .text = QStringLiteral("状态"),
                        .autoSize = PanelAutoSize::Spring,
                        .width = 1845,
                        .minWidth = 1440},
                       {.style = PanelStyle::Date, .autoSize = PanelAutoSize::Contents, .minWidth = 1440},
                       {.style = PanelStyle::Time, .autoSize = PanelAutoSize::Contents, .minWidth = 1440}}},
        clientArea);

    // One dialog object serves Open, Save As, Print, Font and Colour. Open and Save As therefore
    // set its title and filter, and Print and Font its flags, before each showing.
    dlgCommonDialog = addControl<CommonDialog>(ControlDecl{.name = QStringLiteral("dlgCommonDialog")});
}

// Runs while Main loads the window and before it is shown, so the window first appears in its
// stored place. Each key falls back by itself: an unreadable MainLeft gives 1000 and leaves the
// other three as stored. Key names must match those in Form_Unload.
void frmMain::Form_Load() {
    setLeft(storedTwips(QStringLiteral("MainLeft"), 1000, Geometry::Position));
    setTop(storedTwips(QStringLiteral("MainTop"), 1000, Geometry::Position));
    setWidth(storedTwips(QStringLiteral("MainWidth"), 5160, Geometry::Size));
    setHeight(storedTwips(QStringLiteral("MainHeight"), 5000, Geometry::Size));
}

// Leaves cancel untouched, so this handler does not itself stop the window from closing.
void frmMain::Form_Unload([[maybe_unused]] std::int16_t& cancel) {
    // Counts down so that removing a window does not shift those still to be closed. With three
    // windows loaded it unloads index 2, then 1, and leaves index 0; with one loaded it starts at
    // 0 and the loop does not run.
    std::int16_t index = doubleToInteger(subtract(Application::loadedFormCount(), 1));
    while (index >= 1) {
        Application::loadedForm(index).unload();
        index = subtract16(index, 1);
    }
    // Checked after the loop, so the other windows are closed even when the main one is minimised.
    // Nothing is written then, and the values from an earlier save stay for the next start.
    if (windowStateValue() == WindowState::Minimized)
        return;
    // A store that cannot be written is reported, but must not keep the editor from closing. The
    // four are stored together, so that another editor closing at the same moment cannot leave a
    // mixture of two windows' places in the file.
    runHandler([this] {
        // The numbers are turned into text inside the handler too, so a run-time error there is
        // reported in the same way as a failed write.
        saveSettings(Application::title(), settingsSection,
                     {{QStringLiteral("MainLeft"), twipsText(left())},
                      {QStringLiteral("MainTop"), twipsText(top())},
                      {QStringLiteral("MainWidth"), twipsText(width())},
                      {QStringLiteral("MainHeight"), twipsText(height())}});
    });
}

// The mark is changed first and then read back to set the visibility, so the menu item is the one
// record of the state and the order matters.
void frmMain::mnuViewToolbar_Click() {
    mnuViewToolbar->setChecked(invert(mnuViewToolbar->checked()));
    tbToolBar->setVisible(mnuViewToolbar->checked());
}

void frmMain::mnuViewStatusBar_Click() {
    mnuViewStatusBar->setChecked(invert(mnuViewStatusBar->checked()));
    sbStatusBar->setVisible(mnuViewStatusBar->checked());
}

// Passing this window as owner gives the about box's CenterOwner setting a window to centre on,
// and makes it the box's parent.
void frmMain::mnuHelpAbout_Click() {
    Application::defaultInstance<frmAbout>().show(Modal, this);
}
