/*
 * Clicks the toolbar's buttons and compares the editor with what each command should have done.
 * The button tests share one starting state, and each case describes only its difference from it.
 * After the click the whole state is read back, so an unwanted side effect fails a test just as a
 * missing effect does. The remaining tests cover an alignment button clicked a second time, and a
 * document formatted from menus and toolbar, saved, and read again from its file.
 */
#include "commands.h"

#include "forms/clipboard.h"

using namespace forms;
using namespace editor;

namespace {

// ---- Each button runs exactly its command ------------------------------------------------

// Everything a command of the toolbar can change, read after a click.
struct EditorState {
    // The defaults describe the editor as the button test sets it up just before the click. They
    // have to change together with that set-up, or every case fails.
    QString caption = QStringLiteral("Jotbook");
    QString text = QStringLiteral("甲乙丙");
    QString clipboard = QStringLiteral("剪贴板");
    QString styles = QStringLiteral("000"); // bold, italic, underline of the selection
    QString marks = QStringLiteral("000");  // check marks of mnuTxtL, mnuTxtC, mnuTxtR
    QString dialog;                         // the title of the dialog shown, if any
    bool operator==(const EditorState&) const = default;
};

// Lets a failed comparison print both states in readable form.
std::ostream& operator<<(std::ostream& out, const EditorState& state) {
    return out << '{' << state.caption.toStdString() << ", " << state.text.toStdString() << ", "
               << state.clipboard.toStdString() << ", styles " << state.styles.toStdString() << ", marks "
               << state.marks.toStdString() << ", dialog " << state.dialog.toStdString() << '}';
}

struct ButtonCase {
    const char* name;
    const char16_t* key;
    // Turns the starting state into the expected one. A plain function pointer is enough because
    // the lambdas in the table capture nothing.
    void (*change)(EditorState&);
};

class ToolbarButtons : public Commands, public ::testing::WithParamInterface<ButtonCase> {
protected:
    // Reads the same members from the running editor. A style or mark counts as 1 only when it is
    // exactly True, so a selection that is partly bold gives 0.
    EditorState state(const QString& dialog) const {
        EditorState now;
        now.caption = main->caption();
        now.text = main->RichTextBox1->text();
        now.clipboard = clipboardText();
        now.styles.clear();
        for (const Truth style : {main->RichTextBox1->selectionBold(), main->RichTextBox1->selectionItalic(),
                                  main->RichTextBox1->selectionUnderline()})
            now.styles += style == True ? u'1' : u'0';
        now.marks.clear();
        for (const MenuItem* item : {main->mnuTxtL, main->mnuTxtC, main->mnuTxtR})
            now.marks += item->checked() == True ? u'1' : u'0';
        now.dialog = dialog;
        return now;
    }
};

TEST_P(ToolbarButtons, RunExactlyTheirOwnCommandOncePerClick) {
    type(QStringLiteral("甲乙丙"));
    // Selects 甲乙 and leaves 丙 outside, so Cut, Copy and Paste each give a different result.
    select(0, 2);
    setClipboardText(QStringLiteral("剪贴板"));
    QString dialog;
    answerModal([&] { clickToolbar(QString::fromUtf16(GetParam().key)); },
                [&](QWidget* shown) {
                    // An untitled window is recorded by its class name. Otherwise it would look
                    // like no dialog at all, and an unexpected one could go unnoticed.
                    dialog = shown->windowTitle().isEmpty()
                                 ? QString::fromLatin1(shown->metaObject()->className())
                                 : shown->windowTitle();
                    // Cancelling ends the modal loop without carrying out the command, so Open,
                    // Save and Print leave the rest of the state as it was.
                    cancelDialog(shown);
                });
    EditorState expected;
    GetParam().change(expected);
    // A command that ran twice for one click would show up here as well: a second Paste would
    // insert 剪贴板 again.
    EXPECT_EQ(state(dialog), expected);
}

// Save expects the title 另存为 because the typed document has no file yet. The cases that leave the
// dialog empty also check that none appeared.
INSTANTIATE_TEST_SUITE_P(
    Keys, ToolbarButtons,
    ::testing::Values(
        ButtonCase{"New", u"新建",
                   [](EditorState& state) {
                       // The comparison is case-sensitive: New is expected to give JotBook with a
                       // capital B, while the caption at the start is Jotbook.
                       state.caption = QStringLiteral("JotBook");
                       state.text.clear();
                   }},
        ButtonCase{"Open", u"打开", [](EditorState& state) { state.dialog = QStringLiteral("打开"); }},
        ButtonCase{"Save", u"保存", [](EditorState& state) { state.dialog = QStringLiteral("另存为"); }},
        ButtonCase{"Print", u"打印", [](EditorState& state) { state.dialog = QStringLiteral("打印"); }},
        ButtonCase{"Cut", u"剪切",
                   [](EditorState& state) {
                       state.text = QStringLiteral("丙");
                       state.clipboard = QStringLiteral("甲乙");
                   }},
        ButtonCase{"Copy", u"复制", [](EditorState& state) { state.clipboard = QStringLiteral("甲乙"); }},
        ButtonCase{"Paste", u"粘贴", [](EditorState& state) { state.text = QStringLiteral("剪贴板丙"); }},
        ButtonCase{"Bold", u"粗体", [](EditorState& state) { state.styles = QStringLiteral("100"); }},
        ButtonCase{"Italic", u"斜体", [](EditorState& state) { state.styles = QStringLiteral("010"); }},
        ButtonCase{"Underline", u"下划线", [](EditorState& state) { state.styles = QStringLiteral("001"); }},
        ButtonCase{"AlignLeft", u"左对齐", [](EditorState& state) { state.marks = QStringLiteral("100"); }},
        ButtonCase{"Center", u"置中", [](EditorState& state) { state.marks = QStringLiteral("010"); }},
        ButtonCase{"AlignRight", u"右对齐", [](EditorState& state) { state.marks = QStringLiteral("001"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, ThePressedAlignmentButtonRunsItsCommandAgainWhenClicked) {
    main->RichTextBox1->setText(QStringLiteral("段落"));
    clickToolbar(QStringLiteral("右对齐"));
    // Changes the alignment without a click on the toolbar, so only the second click can bring
    // Right back. A button that ignored clicks while pressed would leave the paragraph on the
    // left.
    main->mnuTxtL->trigger();
    clickToolbar(QStringLiteral("右对齐"));
    EXPECT_EQ(main->mnuTxtR->checked(), True);
    EXPECT_EQ(main->RichTextBox1->selectionAlignment(), Alignment::Right);
}

// ---- A document through the user interface and back --------------------------------------

TEST_F(Commands, ADocumentTypedAndFormattedFromMenusAndToolbarComesBackFromItsFile) {
    type(QStringLiteral("中文 Latin 混排"));
    QTest::keyClick(main->RichTextBox1, Qt::Key_Return);
    type(QStringLiteral("第二段 centred"));
    // Positions in the first paragraph: 中文 is 0 to 2, the space 2, Latin 3 to 8, and the space
    // with 混排 8 to 11. The paragraph break takes position 11, so the second paragraph starts at
    // 12.
    select(0, 2);
    clickToolbar(QStringLiteral("粗体"));
    select(3, 8);
    main->mnuTxtItalic->trigger();
    clickToolbar(QStringLiteral("下划线"));
    answerDialog([&] { main->mnuTxtColor->trigger(); }, chooseColour(QStringLiteral("#c00000")));
    select(8, 11);
    answerDialog([&] { main->mnuTxtFont->trigger(); },
                 chooseFont(QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("15")));
    select(13, 14);
    clickToolbar(QStringLiteral("置中"));
    // An empty selection is enough here, as alignment belongs to the whole paragraph that holds
    // the cursor.
    select(0, 0);
    main->mnuTxtR->trigger();

    const QString file = path(QStringLiteral("往返.rtf"));
    answerDialog([&] { main->mnuFileSaveAs->trigger(); }, chooseFile(file));
    // Empties the editor, so that everything checked below comes from the file.
    main->mnuFileNew->trigger();
    ASSERT_EQ(main->RichTextBox1->text(), QString());
    answerDialog([&] { clickToolbar(QStringLiteral("打开")); }, chooseFile(file));

    RichTextBox* box = main->RichTextBox1;
    EXPECT_EQ(main->caption(), file);
    EXPECT_EQ(box->text(), QStringLiteral("中文 Latin 混排\n第二段 centred"));
    select(0, 2);
    EXPECT_EQ(box->selectionBold(), True);
    EXPECT_EQ(box->selectionItalic(), False);
    EXPECT_EQ(box->selectionAlignment(), Alignment::Right);
    // The space between two formatted runs must stay plain; bold reaching one character too far
    // would show here.
    select(2, 3);
    EXPECT_EQ(box->selectionBold(), False);
    select(3, 8);
    EXPECT_EQ(box->selectionItalic(), True);
    EXPECT_EQ(box->selectionUnderline(), True);
    // The colour value keeps red in its lowest byte, so #c00000 reads back as 0x000000C0.
    EXPECT_EQ(box->selectionColour(), Colour(0x000000C0));
    select(8, 11);
    EXPECT_EQ(box->selectionItalic(), False);
    EXPECT_EQ(box->selectionUnderline(), False);
    EXPECT_EQ(box->selectionFontName(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(box->selectionFontSize(), 15.0f);
    select(13, 14);
    EXPECT_EQ(box->selectionAlignment(), Alignment::Centre);
}

} // namespace
