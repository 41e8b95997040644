// The main window's commands: the File, Edit and Text menus and the toolbar, which runs thirteen
// of them. Each is the Click handler of its menu item; a run-time error leaving one is reported
// by the runtime (from the menu, its shortcut and the toolbar alike) and the editor goes on.

#include "frmMain.h"

#include "forms/clipboard.h"
#include "forms/handlers.h"
#include "forms/values.h"

using namespace forms;

namespace {

const QString startUpCaption = QStringLiteral("Jotbook");
const QString untitledCaption = QStringLiteral("JotBook");
const QString allFilesFilter = QStringLiteral("所有文件 (*.*)|*.*");

} // namespace

void frmMain::connectCommands() {
    on(mnuFileNew, &MenuItem::Click, this, &frmMain::mnuFileNew_Click);
    on(mnuFileOpen, &MenuItem::Click, this, &frmMain::mnuFileOpen_Click);
    on(mnuFileSave, &MenuItem::Click, this, &frmMain::mnuFileSave_Click);
    on(mnuFileSaveAs, &MenuItem::Click, this, &frmMain::mnuFileSaveAs_Click);
    on(mnuFilePrint, &MenuItem::Click, this, &frmMain::mnuFilePrint_Click);
    on(mnuFileExit, &MenuItem::Click, this, &frmMain::mnuFileExit_Click);
    on(mnuEditCut, &MenuItem::Click, this, &frmMain::mnuEditCut_Click);
    on(mnuEditCopy, &MenuItem::Click, this, &frmMain::mnuEditCopy_Click);
    on(mnuEditPaste, &MenuItem::Click, this, &frmMain::mnuEditPaste_Click);
    on(mnuTxtFont, &MenuItem::Click, this, &frmMain::mnuTxtFont_Click);
    on(mnuTxtColor, &MenuItem::Click, this, &frmMain::mnuTxtColor_Click);
    on(mnuTxtBold, &MenuItem::Click, this, &frmMain::mnuTxtBold_Click);
    on(mnuTxtItalic, &MenuItem::Click, this, &frmMain::mnuTxtItalic_Click);
    on(mnuTxtUnderline, &MenuItem::Click, this, &frmMain::mnuTxtUnderline_Click);
    on(mnuTxtL, &MenuItem::Click, this, &frmMain::mnuTxtL_Click);
    on(mnuTxtC, &MenuItem::Click, this, &frmMain::mnuTxtC_Click);
    on(mnuTxtR, &MenuItem::Click, this, &frmMain::mnuTxtR_Click);
    on(tbToolBar, &Toolbar::ButtonClick, this, &frmMain::tbToolBar_ButtonClick);
}

// ---- File --------------------------------------------------------------------------------
// The caption is the only record of the document's file: the path, or one of the two untitled
// captions. It changes only once a load or save has succeeded.

void frmMain::mnuFileNew_Click() {
    RichTextBox1->setText(QString());
    setCaption(untitledCaption);
}

void frmMain::mnuFileOpen_Click() {
    dlgCommonDialog->setDialogTitle(QStringLiteral("打开"));
    dlgCommonDialog->setFilter(allFilesFilter);
    if (!dlgCommonDialog->showOpen() || dlgCommonDialog->fileName().isEmpty())
        return;
    const QString path = dlgCommonDialog->fileName();
    RichTextBox1->loadDocument(path);
    setCaption(path);
}

void frmMain::mnuFileSave_Click() {
    const QString path = caption();
    if (path == untitledCaption || path == startUpCaption) {
        mnuFileSaveAs_Click();
        return;
    }
    RichTextBox1->saveDocument(path);
}

void frmMain::mnuFileSaveAs_Click() {
    dlgCommonDialog->setDialogTitle(QStringLiteral("另存为"));
    dlgCommonDialog->setFilter(allFilesFilter);
    if (!dlgCommonDialog->showSave() || dlgCommonDialog->fileName().isEmpty())
        return;
    const QString path = dlgCommonDialog->fileName();
    RichTextBox1->saveDocument(path);
    setCaption(path);
}

void frmMain::mnuFilePrint_Click() {
    dlgCommonDialog->setFlags(DialogFlags::ReturnPrinter + DialogFlags::NoPageNumbers);
    const std::int32_t selectionLength = RichTextBox1->selectionLength();
    std::int32_t flags = dlgCommonDialog->flags();
    if (selectionLength != 0)
        flags = add32(flags, DialogFlags::Selection);
    dlgCommonDialog->setFlags(flags);
    // A cancelled printer dialog chose no printer, so nothing is printed.
    if (!dlgCommonDialog->showPrinter())
        return;
    RichTextBox1->printSelection(dlgCommonDialog->printer());
}

void frmMain::mnuFileExit_Click() {
    unload();
}

// ---- Edit --------------------------------------------------------------------------------
// Plain text only: the selection's formatting stays behind.

void frmMain::mnuEditCut_Click() {
    const QString text = RichTextBox1->selectedText();
    setClipboardText(text);
    RichTextBox1->setSelectedText(QString());
}

void frmMain::mnuEditCopy_Click() {
    setClipboardText(RichTextBox1->selectedText());
}

void frmMain::mnuEditPaste_Click() {
    RichTextBox1->setSelectedText(clipboardText());
}

// ---- Text --------------------------------------------------------------------------------
// A cancelled font or colour dialog changes nothing in the document.

void frmMain::mnuTxtFont_Click() {
    dlgCommonDialog->setFlags(DialogFlags::ScreenFonts + DialogFlags::PrinterFonts);
    if (!dlgCommonDialog->showFont())
        return;
    RichTextBox1->setSelectionFontName(dlgCommonDialog->fontName());
    RichTextBox1->setSelectionFontSize(narrowToSingle(dlgCommonDialog->fontSize()));
    RichTextBox1->setSelectionBold(dlgCommonDialog->fontBold());
    RichTextBox1->setSelectionItalic(dlgCommonDialog->fontItalic());
    RichTextBox1->setSelectionUnderline(dlgCommonDialog->fontUnderline());
    RichTextBox1->setSelectionStrikethrough(dlgCommonDialog->fontStrikethrough());
}

void frmMain::mnuTxtColor_Click() {
    if (!dlgCommonDialog->showColor())
        return;
    RichTextBox1->setSelectionColour(dlgCommonDialog->colour());
}

// Inverting mixed gives mixed, which the editing area applies as the style on the whole
// selection.
void frmMain::mnuTxtBold_Click() {
    RichTextBox1->setSelectionBold(invert(RichTextBox1->selectionBold()));
}

void frmMain::mnuTxtItalic_Click() {
    RichTextBox1->setSelectionItalic(invert(RichTextBox1->selectionItalic()));
}

void frmMain::mnuTxtUnderline_Click() {
    RichTextBox1->setSelectionUnderline(invert(RichTextBox1->selectionUnderline()));
}

// The check marks record the alignment command that ran last, not the alignment at the caret.
void frmMain::mnuTxtL_Click() {
    mnuTxtR->setChecked(False);
    mnuTxtL->setChecked(True);
    mnuTxtC->setChecked(False);
    RichTextBox1->setSelectionAlignment(Alignment::Left);
}

void frmMain::mnuTxtC_Click() {
    mnuTxtR->setChecked(False);
    mnuTxtL->setChecked(False);
    mnuTxtC->setChecked(True);
    RichTextBox1->setSelectionAlignment(Alignment::Centre);
}

void frmMain::mnuTxtR_Click() {
    mnuTxtR->setChecked(True);
    mnuTxtL->setChecked(False);
    mnuTxtC->setChecked(False);
    RichTextBox1->setSelectionAlignment(Alignment::Right);
}

// ---- Toolbar -----------------------------------------------------------------------------
// The first command word equal to the key (case-sensitive) runs its command; a separator or an
// unknown key runs nothing. An error in the command ends it at the failing step and is reported
// like one from the menu, so a failed Save never looks like a success.

void frmMain::tbToolBar_ButtonClick(ToolbarButton* button) {
    const QString key = button->key();
    if (key == QStringLiteral("新建"))
        mnuFileNew_Click();
    else if (key == QStringLiteral("打开"))
        mnuFileOpen_Click();
    else if (key == QStringLiteral("保存"))
        mnuFileSave_Click();
    else if (key == QStringLiteral("打印"))
        mnuFilePrint_Click();
    else if (key == QStringLiteral("剪切"))
        mnuEditCut_Click();
    else if (key == QStringLiteral("复制"))
        mnuEditCopy_Click();
    else if (key == QStringLiteral("粘贴"))
        mnuEditPaste_Click();
    else if (key == QStringLiteral("粗体"))
        mnuTxtBold_Click();
    else if (key == QStringLiteral("斜体"))
        mnuTxtItalic_Click();
    else if (key == QStringLiteral("下划线"))
        mnuTxtUnderline_Click();
    else if (key == QStringLiteral("左对齐"))
        mnuTxtL_Click();
    else if (key == QStringLiteral("置中"))
        mnuTxtC_Click();
    else if (key == QStringLiteral("右对齐"))
        mnuTxtR_Click();
}
