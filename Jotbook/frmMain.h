#pragma once
// The editor's main window: menu bar, toolbar, editing area and status bar. Load places the
// window where the last run left it (per-user settings); Unload closes every other loaded window
// and, unless the window is minimised, stores its outer place and size in twips.

#include "forms/controls/imagelist.h"
#include "forms/controls/menu.h"
#include "forms/controls/statusbar.h"
#include "forms/controls/toolbar.h"
#include "forms/dialogs.h"
#include "forms/form.h"
#include "forms/richtextbox.h"

#include <cstdint>

class frmMain : public forms::Form {
    Q_OBJECT
public:
    frmMain();

    forms::Toolbar* tbToolBar;
    forms::CommonDialog* CommonDialog1;
    forms::ImageList* imlToolbarIcons;
    forms::RichTextBox* RichTextBox1;
    forms::StatusBar* sbStatusBar;
    forms::CommonDialog* dlgCommonDialog;

    forms::Menu* mnuFile;
    forms::MenuItem* mnuFileNew;
    forms::MenuItem* mnuFileOpen;
    forms::MenuItem* mnuFileSave;
    forms::MenuItem* mnuFileSaveAs;
    forms::MenuItem* mnuFilePrint;
    forms::MenuItem* mnuFileExit;
    forms::Menu* mnuEdit;
    forms::MenuItem* mnuEditCut;
    forms::MenuItem* mnuEditCopy;
    forms::MenuItem* mnuEditPaste;
    forms::Menu* mnuView;
    forms::MenuItem* mnuViewToolbar;
    forms::MenuItem* mnuViewStatusBar;
    forms::Menu* mnuWindow;
    forms::MenuItem* mnuWindowNewWindow;
    forms::MenuItem* mnuWindowBar0;
    forms::MenuItem* mnuWindowCascade;
    forms::MenuItem* mnuWindowTileHorizontal;
    forms::MenuItem* mnuWindowTileVertical;
    forms::MenuItem* mnuWindowArrangeIcons;
    forms::Menu* mnuTxt;
    forms::MenuItem* mnuTxtFont;
    forms::MenuItem* mnuTxtColor;
    forms::MenuItem* mnuTxtBar0;
    forms::MenuItem* mnuTxtBold;
    forms::MenuItem* mnuTxtItalic;
    forms::MenuItem* mnuTxtUnderline;
    forms::MenuItem* mnuTxtBar1;
    forms::MenuItem* mnuTxtL;
    forms::MenuItem* mnuTxtC;
    forms::MenuItem* mnuTxtR;
    forms::Menu* mnuHelp;
    forms::MenuItem* mnuHelpAbout;

    // The File, Edit and Text menus and the toolbar (frmMainCommands.cpp).
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFilePrint_Click();
    void mnuFileExit_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuTxtFont_Click();
    void mnuTxtColor_Click();
    void mnuTxtBold_Click();
    void mnuTxtItalic_Click();
    void mnuTxtUnderline_Click();
    void mnuTxtL_Click();
    void mnuTxtC_Click();
    void mnuTxtR_Click();
    void tbToolBar_ButtonClick(forms::ToolbarButton* button);

    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuHelpAbout_Click();

protected:
    void Form_Load() override;
    void Form_Unload(std::int16_t& cancel) override;

private:
    void setupMenus(forms::MenuBar* menuBar);
    void setupControls(QWidget* clientArea);
    void connectCommands();
};
