/*
 * Runs Cut, Copy and Paste from the menu and by key, and checks that plain text is what passes
 * through the clipboard. The fixture leaves the last two characters bold, coloured and selected,
 * and the tests start from that selection or move it first. They share one system clipboard, so a
 * test that depends on its earlier contents sets them itself.
 */
#include "commands.h"

#include "forms/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>

using namespace forms;
using namespace editor;

namespace {

class EditCommands : public Commands {
protected:
    // The base set-up must come first, since it starts the editor and sets main. Positions 2 to 4
    // stay selected afterwards, so a copy run straight away takes 粗体 and a cut leaves 普通.
    void SetUp() override {
        Commands::SetUp();
        type(QStringLiteral("普通粗体"));
        select(2, 4);
        main->mnuTxtBold->trigger();
        main->RichTextBox1->setSelectionColour(0x000000FF);
    }
};

TEST_F(EditCommands, CopyPutsThePlainTextOnlyAndKeepsTheSelection) {
    main->mnuEditCopy->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("粗体"));
    EXPECT_EQ(QApplication::clipboard()->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(main->RichTextBox1->selectedText(), QStringLiteral("粗体"));
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("普通粗体"));
}

TEST_F(EditCommands, CutThenPasteGivesTheCharactersBackWithoutTheirFormatting) {
    main->mnuEditCut->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("粗体"));
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("普通"));
    EXPECT_EQ(main->RichTextBox1->selectionLength(), 0);
    // The cut left the caret at position 2, so pasting there restores the original order.
    main->mnuEditPaste->trigger();
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("普通粗体"));
    select(2, 4);
    EXPECT_EQ(main->RichTextBox1->selectionBold(), False);
    EXPECT_EQ(formatAt(3).foreground().style(), Qt::NoBrush);
}

TEST_F(EditCommands, CopyOrCutWithNothingSelectedHandsOverTheEmptyText) {
    select(1, 1);
    // Old text goes in first, so that an empty clipboard proves the command overwrote it and did
    // not simply do nothing.
    setClipboardText(QStringLiteral("以前的"));
    main->mnuEditCopy->trigger();
    EXPECT_EQ(clipboardText(), QString());
    setClipboardText(QStringLiteral("以前的"));
    main->mnuEditCut->trigger();
    EXPECT_EQ(clipboardText(), QString());
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("普通粗体"));
}

TEST_F(EditCommands, PasteTakesThePlainTextOfRichDataWithItsLineBreaks) {
    auto* rich = new QMimeData;
    rich->setHtml(QStringLiteral("<p><b>第一行</b></p><p>第二行</p>"));
    rich->setText(QStringLiteral("第一行\n第二行"));
    QApplication::clipboard()->setMimeData(rich);
    // Collapses the selection to the start; otherwise the paste would replace 粗体 instead of going
    // in front of the text.
    select(0, 0);
    main->mnuEditPaste->trigger();
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("第一行\n第二行普通粗体"));
    EXPECT_LT(formatAt(0).fontWeight(), QFont::Bold);
}

TEST_F(EditCommands, PasteWithoutTextOnTheClipboardRemovesTheSelection) {
    auto* picture = new QMimeData;
    picture->setImageData(QImage(8, 8, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(picture);
    main->mnuEditPaste->trigger();
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("普通"));
    // With an empty selection there is nothing to remove, so the second paste leaves the text
    // alone.
    select(1, 1);
    main->mnuEditPaste->trigger();
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("普通"));
}

struct KeyCase {
    const char* item;
    Qt::Key key;
};

class EditKeys : public EditCommands, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeys, RunTheMenuCommandWhileTheEditingAreaHasTheFocus) {
    auto* item = main->findChild<MenuItem*>(QString::fromLatin1(GetParam().item));
    // The count must be exactly 1: it would stay 0 if the text box handled the key itself without
    // the menu item.
    QSignalSpy clicks(item, &MenuItem::Click);
    setClipboardText(QStringLiteral("剪贴板"));
    main->RichTextBox1->setFocus();
    QTest::keyClick(main->RichTextBox1, GetParam().key, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(QApplication::clipboard()->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, EditKeys,
                         ::testing::Values(KeyCase{"mnuEditCut", Qt::Key_X},
                                           KeyCase{"mnuEditCopy", Qt::Key_C},
                                           KeyCase{"mnuEditPaste", Qt::Key_V}),
                         [](const auto& info) { return std::string(info.param.item); });

} // namespace
