/*
 * Drives a rich text box inside a shown form by typing, selecting and pressing keys, then compares
 * what the control reports with the formats held in its Qt document. Later parts send the document
 * through RTF files, failing saves and a PDF printer. Positions count characters from 0, a
 * paragraph break takes one position, and the end of a selection is exclusive. Fixtures build on
 * one another: the base one focuses the box, and others add a temporary folder or a table of
 * cases. Refused operations throw RuntimeError, and the tests around them check that the text or
 * the file on disk survives.
 */
#include "documentform.h"
#include "forms/clipboard.h"
#include "forms/errors.h"
#include "forms/testing/formstest.h"
#include "forms/testing/savefailures.h"

#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <optional>

using namespace forms;
using documenttests::DocumentForm;

namespace {

class RichTextBoxTest : public forms::testing::ShownForm<DocumentForm> {
protected:
    // The base class must show the form before the box can be reached, and the window must be
    // active before setFocus takes effect. If the wait fails, GoogleTest skips the test body.
    void SetUp() override {
        ShownForm::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        box = form->RichTextBox1;
        box->setFocus();
    }

    void type(const QString& text) { forms::testing::typeText(form, text); }

    void select(int start, int end) { forms::testing::selectText(box, start, end); }
    // Gives the format of the character that starts at the position: after formatting select(1,
    // 3), positions 1 and 2 carry it and 3 does not.
    QTextCharFormat formatAt(int position) const { return forms::testing::formatAt(box, position); }

    // Borrowed from the form, never deleted here.
    RichTextBox* box = nullptr;
};

// ---- Styles ------------------------------------------------------------------------------

struct StyleCase {
    const char* name;
    // The accessors are pointers to members, so one set of tests serves all the styles. isSet
    // looks at the Qt format directly, which checks the control's own answer by a second route.
    Truth (RichTextBox::*read)() const;
    void (RichTextBox::*write)(Truth);
    bool (*isSet)(const QTextCharFormat&);
};

class StyleTest : public RichTextBoxTest, public ::testing::WithParamInterface<StyleCase> {
protected:
    Truth read() const { return (box->*GetParam().read)(); }
    void write(Truth value) { (box->*GetParam().write)(value); }
    bool isSetAt(int position) const { return GetParam().isSet(formatAt(position)); }
};

TEST_P(StyleTest, ReadsTrueFalseOrMixedOverTheWholeSelection) {
    type(QStringLiteral("普通abc样式字"));
    // Positions 5 to 7 are the last three characters and become the styled part; 0 to 4 stay
    // plain.
    select(5, 8);
    write(True);
    select(0, 4);
    EXPECT_EQ(read(), False);
    select(5, 8);
    EXPECT_EQ(read(), True);
    // Takes in two plain letters at 3 and 4 and two styled characters at 5 and 6, hence neither
    // true nor false.
    select(3, 7);
    EXPECT_EQ(read(), Mixed);
    EXPECT_NE(invert(Mixed), True);
    EXPECT_NE(invert(Mixed), False) << "inverting mixed keeps it mixed";
}

TEST_P(StyleTest, InvertingTheStateTogglesItAndMixedSetsTheWholeSelection) {
    type(QStringLiteral("一二三四五"));
    select(1, 3);
    // The read gives False here, so its inverse sets the style; the same call further down reads
    // True and clears it.
    write(invert(read()));
    EXPECT_TRUE(isSetAt(1) && isSetAt(2));
    EXPECT_FALSE(isSetAt(0) || isSetAt(3));
    write(invert(read()));
    EXPECT_FALSE(isSetAt(1) || isSetAt(2));

    // Only character 2 is styled now, so the whole text reads Mixed. Inverting leaves it Mixed,
    // and writing Mixed must style all five characters instead of flipping each one.
    select(2, 3);
    write(True);
    select(0, 5);
    write(invert(read()));
    for (int position = 0; position < 5; ++position)
        EXPECT_TRUE(isSetAt(position)) << position;
    EXPECT_EQ(read(), True);
}

TEST_P(StyleTest, AtTheCaretItSetsWhatTypedTextGets) {
    type(QStringLiteral("前"));
    EXPECT_EQ(read(), False);
    // With nothing selected there is no text to change: the style is held for the next typed
    // character, and the one already there stays plain.
    write(invert(read()));
    EXPECT_EQ(read(), True);
    type(QStringLiteral("后"));
    EXPECT_FALSE(isSetAt(0));
    EXPECT_TRUE(isSetAt(1));
}

// The names become part of the test names. Bold accepts any weight from QFont::Bold upwards, so
// heavier faces count as bold.
INSTANTIATE_TEST_SUITE_P(
    Styles, StyleTest,
    ::testing::Values(
        StyleCase{"Bold", &RichTextBox::selectionBold, &RichTextBox::setSelectionBold,
                  [](const QTextCharFormat& format) { return format.fontWeight() >= QFont::Bold; }},
        StyleCase{"Italic", &RichTextBox::selectionItalic, &RichTextBox::setSelectionItalic,
                  [](const QTextCharFormat& format) { return format.fontItalic(); }},
        StyleCase{"Underline", &RichTextBox::selectionUnderline, &RichTextBox::setSelectionUnderline,
                  [](const QTextCharFormat& format) { return format.fontUnderline(); }},
        StyleCase{"Strikethrough", &RichTextBox::selectionStrikethrough,
                  &RichTextBox::setSelectionStrikethrough,
                  [](const QTextCharFormat& format) { return format.fontStrikeOut(); }}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

// ---- Colour, face and size ---------------------------------------------------------------

TEST_F(RichTextBoxTest, ColourFaceAndSizeApplyToTheSelectionAndReadBackWhenUniform) {
    type(QStringLiteral("红色和宋体"));
    select(0, 2);
    box->setSelectionColour(0x000000FF);
    box->setSelectionFontName(QStringLiteral("WenQuanYi Micro Hei"));
    box->setSelectionFontSize(18.5f);
    EXPECT_EQ(box->selectionColour(), Colour(0x000000FF));
    EXPECT_EQ(box->selectionFontName(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(box->selectionFontSize(), 18.5f);
    EXPECT_EQ(formatAt(1).foreground().color(), QColor(255, 0, 0));
    // NoBrush means that the character has no colour of its own, so the write did not spill past
    // the end of the selection.
    EXPECT_EQ(formatAt(2).foreground().style(), Qt::NoBrush);

    // Character 1 is formatted and 2 and 3 are not. Without a common value the getters return an
    // empty optional, not the value of the first character.
    select(1, 4);
    EXPECT_EQ(box->selectionColour(), std::nullopt);
    EXPECT_EQ(box->selectionFontName(), std::nullopt);
    EXPECT_EQ(box->selectionFontSize(), std::nullopt);
    // Zero is no valid size and is refused with an error, not ignored.
    EXPECT_THROW(box->setSelectionFontSize(0), RuntimeError);
}

// ---- Paragraph alignment -----------------------------------------------------------------

struct AlignmentCase {
    std::int16_t code;
    Qt::Alignment qt;
};

class AlignmentTest : public RichTextBoxTest, public ::testing::WithParamInterface<AlignmentCase> {
protected:
    // Tests single flags because a Qt alignment can combine several. Whatever is neither centred
    // nor right counts as left.
    static std::int16_t alignmentCodeOf(const QTextBlock& block) {
        const Qt::Alignment alignment = block.blockFormat().alignment();
        return alignment & Qt::AlignHCenter ? Alignment::Centre
               : alignment & Qt::AlignRight ? Alignment::Right
                                            : Alignment::Left;
    }
};

// The four paragraphs start at 0, 4, 8 and 12. Selecting 5 to 9 touches only part of the second
// and third, yet both must be aligned as a whole, and the first and fourth must keep the other
// alignment.
TEST_P(AlignmentTest, TheCodeAlignsEverySelectedParagraphAndNoOther) {
    box->setText(QStringLiteral("第一段\n第二段\n第三段\n第四段"));
    // Picks an alignment that differs from the one under test, so that a paragraph wrongly changed
    // or wrongly left alone shows up.
    const std::int16_t other = GetParam().code == Alignment::Centre ? Alignment::Right : Alignment::Centre;
    select(0, 15);
    box->setSelectionAlignment(other);
    select(5, 9);
    box->setSelectionAlignment(GetParam().code);
    const QTextBlock first = box->document()->firstBlock();
    EXPECT_EQ(alignmentCodeOf(first), other);
    EXPECT_EQ(first.next().blockFormat().alignment(), GetParam().qt);
    EXPECT_EQ(first.next().next().blockFormat().alignment(), GetParam().qt);
    EXPECT_EQ(alignmentCodeOf(first.next().next().next()), other);
    EXPECT_EQ(box->selectionAlignment(), GetParam().code);
    // Runs from the first paragraph into the second, whose alignments differ, so there is no
    // single code to return.
    select(2, 6);
    EXPECT_EQ(box->selectionAlignment(), std::nullopt);
    // A caret alone reports the alignment of the paragraph it stands in.
    select(6, 6);
    EXPECT_EQ(box->selectionAlignment(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Codes, AlignmentTest,
                         ::testing::Values(AlignmentCase{Alignment::Left, Qt::AlignLeft},
                                           AlignmentCase{Alignment::Right, Qt::AlignRight},
                                           AlignmentCase{Alignment::Centre, Qt::AlignHCenter}));

TEST_F(RichTextBoxTest, AnAlignmentCodeOutsideTheThreeIsRefused) {
    type(QStringLiteral("段"));
    // Both sides of the valid range are tried, and the paragraph must still be aligned left
    // afterwards.
    EXPECT_THROW(box->setSelectionAlignment(3), RuntimeError);
    EXPECT_THROW(box->setSelectionAlignment(-1), RuntimeError);
    EXPECT_EQ(box->selectionAlignment(), Alignment::Left);
}

// ---- Text and selected text --------------------------------------------------------------

TEST_F(RichTextBoxTest, SelectedTextIsPlainWithLineEnds) {
    type(QStringLiteral("甲乙"));
    QTest::keyClick(box, Qt::Key_Return);
    type(QStringLiteral("丙丁"));
    EXPECT_EQ(box->selectionLength(), 0);
    EXPECT_EQ(box->selectedText(), QString());
    // The break at position 2 counts as one character: the selection holds the second character,
    // the break and the third, so its length is 3. Qt's own cursor would give the break as U+2029;
    // the control gives a line feed.
    select(1, 4);
    EXPECT_EQ(box->selectionLength(), 3);
    EXPECT_EQ(box->selectedText(), QStringLiteral("乙\n丙"));
    EXPECT_EQ(box->text(), QStringLiteral("甲乙\n丙丁"));
    box->setText(QString());
    EXPECT_EQ(box->text(), QString());
    // A Qt document is never without a paragraph, so empty text still means one block.
    EXPECT_EQ(box->document()->blockCount(), 1);
}

TEST_F(RichTextBoxTest, WrittenSelectedTextTakesTheFormatTypedTextWouldGet) {
    type(QStringLiteral("粗体普通"));
    select(0, 2);
    box->setSelectionBold(True);

    select(0, 2);
    // The replacement takes over the bold of the text it replaces, and afterwards nothing is
    // selected.
    box->setSelectedText(QStringLiteral("新"));
    EXPECT_EQ(box->text(), QStringLiteral("新普通"));
    EXPECT_GE(formatAt(0).fontWeight(), QFont::Bold) << "typing over bold text stays bold";
    EXPECT_EQ(box->selectionLength(), 0);

    select(1, 3);
    // The carriage return and line feed pair must turn into one paragraph break, not two. The text
    // replaced was plain, so the new text is plain too.
    box->setSelectedText(QStringLiteral("行一\r\n行二"));
    EXPECT_EQ(box->text(), QStringLiteral("新行一\n行二"));
    EXPECT_LT(formatAt(1).fontWeight(), QFont::Bold);

    // With an empty selection the write is an insertion at the caret and removes nothing.
    select(0, 0);
    box->setSelectedText(QStringLiteral("前"));
    EXPECT_EQ(box->text(), QStringLiteral("前新行一\n行二"));
}

// ---- Keys and the clipboard --------------------------------------------------------------

TEST_F(RichTextBoxTest, CutCopyAndPasteKeysGoToTheFormsShortcuts) {
    // The actions live on the stack and are destroyed before the form, which detaches them from
    // it, so no shortcut is left for later code.
    QAction copy(form);
    copy.setShortcut(QKeySequence::Copy);
    form->addAction(&copy);
    QAction paste(form);
    paste.setShortcut(QKeySequence::Paste);
    form->addAction(&paste);
    int copies = 0;
    int pastes = 0;
    QObject::connect(&copy, &QAction::triggered, form, [&copies] { ++copies; });
    QObject::connect(&paste, &QAction::triggered, form, [&pastes] { ++pastes; });
    // A marker: if the box handled the copy key as well, its own text would replace this, and if
    // it handled paste, the marker would turn up in the document.
    setClipboardText(QStringLiteral("不变"));
    type(QStringLiteral("内容"));
    select(0, 2);

    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(clipboardText(), QStringLiteral("不变"));
    EXPECT_EQ(box->text(), QStringLiteral("内容"));
}

// Here the form has no such shortcuts, so the box handles the same keys itself.
TEST_F(RichTextBoxTest, OwnCopyPutsPlainTextOnlyAndPasteDropsFormatting) {
    type(QStringLiteral("粗体字"));
    select(0, 3);
    box->setSelectionBold(True);
    box->setSelectionColour(0x0000FF00);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    // The clipboard owns this object and may replace it, so it is read before new data is set.
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    EXPECT_EQ(copied->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(clipboardText(), QStringLiteral("粗体字"));

    // Ownership passes to the clipboard with setMimeData, so it is not deleted here. It offers
    // both HTML and plain text, and the paste must take the plain one.
    auto* rich = new QMimeData;
    rich->setHtml(QStringLiteral("<b style=\"color:red\">别处</b>"));
    rich->setText(QStringLiteral("别处"));
    QApplication::clipboard()->setMimeData(rich);
    box->setText(QStringLiteral("普通"));
    select(2, 2);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("普通别处"));
    // The pasted characters stand at 2 and 3, after the two already there; neither bold nor red
    // may have come along.
    select(2, 4);
    EXPECT_EQ(box->selectionBold(), False);
    EXPECT_EQ(formatAt(2).foreground().style(), Qt::NoBrush);
}

TEST_F(RichTextBoxTest, PlainClipboardTextAndDataWithoutTextReadAsExpected) {
    setClipboardText(QStringLiteral("一行\n两行"));
    EXPECT_EQ(clipboardText(), QStringLiteral("一行\n两行"));
    auto* picture = new QMimeData;
    // A picture carries no text, and reading the clipboard then gives an empty string, not an
    // error.
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(picture);
    EXPECT_EQ(clipboardText(), QString());
}

// ---- Document files ----------------------------------------------------------------------

class DocumentFileTest : public RichTextBoxTest {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    // Each test gets a fresh fixture, hence its own folder, which is deleted with its contents
    // afterwards.
    QTemporaryDir folder;
};

TEST_F(DocumentFileTest, ASavedDocumentLoadsWithItsTextAndFormatting) {
    box->setText(QStringLiteral("中文 Latin 粗体\n居中的段落"));
    // Positions 3 to 7 are "Latin", 9 and 10 the two characters after the space, 11 the paragraph
    // break, and 13 lies inside the second paragraph.
    select(3, 8);
    box->setSelectionBold(True);
    box->setSelectionColour(0x000000FF);
    select(9, 11);
    box->setSelectionItalic(True);
    box->setSelectionUnderline(True);
    box->setSelectionFontName(QStringLiteral("WenQuanYi Micro Hei"));
    box->setSelectionFontSize(16);
    select(13, 13);
    box->setSelectionAlignment(Alignment::Centre);
    box->saveDocument(path(QStringLiteral("文档.rtf")));

    // Emptied first, so what is read below can only come from the file.
    box->setText(QString());
    box->loadDocument(path(QStringLiteral("文档.rtf")));
    EXPECT_EQ(box->text(), QStringLiteral("中文 Latin 粗体\n居中的段落"));
    select(3, 8);
    EXPECT_EQ(box->selectionBold(), True);
    EXPECT_EQ(box->selectionColour(), Colour(0x000000FF));
    // The characters before the formatted word must not have picked up its bold.
    select(0, 3);
    EXPECT_EQ(box->selectionBold(), False);
    select(9, 11);
    EXPECT_EQ(box->selectionItalic(), True);
    EXPECT_EQ(box->selectionUnderline(), True);
    EXPECT_EQ(box->selectionFontName(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(box->selectionFontSize(), 16.0f);
    select(0, 2);
    EXPECT_EQ(box->selectionAlignment(), Alignment::Left);
    select(13, 13);
    EXPECT_EQ(box->selectionAlignment(), Alignment::Centre);
}

// The editing area's own font is 9 points here; a file's text without a size is 12 points in
// every RTF reader, and so it must be here.
TEST_F(DocumentFileTest, TextAFileGivesNoSizeShowsInTwelvePoints) {
    box->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QFile file(path(QStringLiteral("sizes.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // RTF sizes are in half points, so \fs40 is 20 points, and \plain returns to the default of
    // 12. The space after a control word only ends it, which is why the text reads "plain
    // bigreset". The last \par closes the paragraph without adding an empty one.
    file.write(R"({\rtf1 plain {\fs40 big}\plain reset\par})");
    // Closing flushes the text to disk before the control reads the file.
    file.close();
    box->loadDocument(file.fileName());
    ASSERT_EQ(box->text(), QStringLiteral("plain bigreset"));
    select(0, 6);
    EXPECT_EQ(box->selectionFontSize(), 12.0f);
    select(6, 9);
    EXPECT_EQ(box->selectionFontSize(), 20.0f);
    select(9, 14);
    EXPECT_EQ(box->selectionFontSize(), 12.0f);
}

TEST_F(DocumentFileTest, TextTypedIntoAnEmptyParagraphOfAFileIsTwelvePoints) {
    box->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QFile file(path(QStringLiteral("empty.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({\rtf1 a\par\par b\par})");
    file.close();
    box->loadDocument(file.fileName());
    // Position 0 is "a" and 1 its break, so 2 is the caret in the empty paragraph, which has no
    // character to carry a size. The 9 points of the box must not show through there.
    select(2, 2);
    EXPECT_EQ(box->selectionFontSize(), 12.0f);
    type(QStringLiteral("x"));
    ASSERT_EQ(box->text(), QStringLiteral("a\nx\nb"));
    select(2, 3);
    EXPECT_EQ(box->selectionFontSize(), 12.0f);
}

// An empty paragraph shows in the format in force where it ends, as other word processors show
// it: its line is as high as the large text's before it, and typing there goes on in that format.
TEST_F(DocumentFileTest, AnEmptyParagraphOfAFileShowsAndTypesInTheFormatItEndsIn) {
    box->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QFile file(path(QStringLiteral("marks.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The second \par ends an empty paragraph in 20-point serif, and the third ends another inside
    // the group that sets bold and 14 points. "Next" follows \plain, in 12 points.
    file.write(R"({\rtf1{\fonttbl{\f0 DejaVu Serif;}}\f0\fs40 Big\par\par{\b\fs28\par}\plain Next\par})");
    file.close();
    box->loadDocument(file.fileName());
    ASSERT_EQ(box->text(), QStringLiteral("Big\n\n\nNext"));
    const QTextDocument* document = box->document();
    const auto lineHeight = [document](int block) {
        return document->documentLayout()->blockBoundingRect(document->findBlockByNumber(block)).height();
    };
    // Paragraph 1 is empty yet as high as "Big" above it; paragraph 2, at 14 points, is higher
    // than "Next" at 12.
    EXPECT_EQ(lineHeight(1), lineHeight(0));
    EXPECT_GT(lineHeight(2), lineHeight(3));
    // The empty paragraphs lie at positions 4 and 5. The later one is checked first, because the
    // character typed at 4 below moves everything after it.
    select(5, 5);
    EXPECT_EQ(box->selectionFontSize(), 14.0f);
    EXPECT_EQ(box->selectionBold(), True);
    select(4, 4);
    EXPECT_EQ(box->selectionFontSize(), 20.0f);
    EXPECT_EQ(box->selectionFontName(), QStringLiteral("DejaVu Serif"));
    type(QStringLiteral("x"));
    select(4, 5);
    EXPECT_EQ(box->selectionFontSize(), 20.0f);
    EXPECT_EQ(box->selectionFontName(), QStringLiteral("DejaVu Serif"));
}

TEST_F(DocumentFileTest, EmptyParagraphsTypedAfterLargeTextKeepTheirSizeOnceSaved) {
    box->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // Set at the caret before typing, so the size must pass through both Return keys and into the
    // empty paragraph between them.
    box->setSelectionFontSize(20);
    type(QStringLiteral("Big"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Return);
    type(QStringLiteral("Next"));
    ASSERT_EQ(box->text(), QStringLiteral("Big\n\nNext"));
    box->saveDocument(path(QStringLiteral("typed.rtf")));

    box->setText(QString());
    box->loadDocument(path(QStringLiteral("typed.rtf")));
    ASSERT_EQ(box->text(), QStringLiteral("Big\n\nNext"));
    // Position 4 is the empty paragraph: "Big" fills 0 to 2 and its break is 3.
    select(4, 4);
    EXPECT_EQ(box->selectionFontSize(), 20.0f);
    const QTextDocument* document = box->document();
    EXPECT_EQ(document->documentLayout()->blockBoundingRect(document->findBlockByNumber(1)).height(),
              document->documentLayout()->blockBoundingRect(document->findBlockByNumber(0)).height());
}

// Typed text has no format of its own; saved, it keeps the face and size it was shown in, also
// when an editing area with another font loads it.
TEST_F(DocumentFileTest, TypedTextIsSavedInTheFaceAndSizeItIsShownIn) {
    QFont shown(QStringLiteral("DejaVu Serif"));
    // Half a point is the finest step of an RTF size: 10.5 points is 21 half points and survives
    // the file exactly.
    shown.setPointSizeF(10.5);
    box->setFont(shown);
    type(QStringLiteral("中文 Latin"));
    select(0, 8);
    ASSERT_EQ(box->selectionFontName(), QStringLiteral("DejaVu Serif"));
    ASSERT_EQ(box->selectionFontSize(), 10.5f);
    box->saveDocument(path(QStringLiteral("typed.rtf")));

    box->setText(QString());
    // Another face and size for the box, so a format lost in saving would show as 20-point DejaVu
    // Sans.
    box->setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    box->loadDocument(path(QStringLiteral("typed.rtf")));
    ASSERT_EQ(box->text(), QStringLiteral("中文 Latin"));
    // The Chinese and the Latin characters are checked apart, so a face or size lost for only one
    // script is reported with its start position.
    for (const auto& [start, end] : {std::pair{0, 2}, std::pair{3, 8}}) {
        select(start, end);
        EXPECT_EQ(box->selectionFontName(), QStringLiteral("DejaVu Serif")) << start;
        EXPECT_EQ(box->selectionFontSize(), 10.5f) << start;
    }
}

struct RefusedFileCase {
    const char* name;
    QByteArray content; // empty: the file does not exist
    ErrorKind kind;
};

class RefusedFileTest : public DocumentFileTest, public ::testing::WithParamInterface<RefusedFileCase> {};

TEST_P(RefusedFileTest, AFileThatCannotBeLoadedIsAnErrorAndTheDocumentStays) {
    const QString refused = path(QStringLiteral("refused.rtf"));
    // The case without content skips the writing, so the load meets a path where nothing exists.
    if (!GetParam().content.isEmpty()) {
        QFile file(refused);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().content);
    }
    // Formatted text already in the box: a load that cleared or partly filled the document before
    // failing would change it.
    type(QStringLiteral("原来的文字"));
    select(0, 2);
    box->setSelectionBold(True);
    try {
        box->loadDocument(refused);
        // Records a failure without leaving the test, so the checks on the document below still
        // run.
        ADD_FAILURE() << "the file was loaded";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), GetParam().kind);
        EXPECT_FALSE(error.message().isEmpty());
    }
    EXPECT_EQ(box->text(), QStringLiteral("原来的文字"));
    EXPECT_GE(formatAt(0).fontWeight(), QFont::Bold);
}

// The second case fails at its very first bytes. The third has a valid header and then opens 5000
// groups one inside another without closing them, so it is refused further on, though with the
// same kind of error.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(RefusedFileCase{"Missing", {}, ErrorKind::FileCannotBeRead},
                      RefusedFileCase{"NotRtf", "PK\x03\x04 a zip file", ErrorKind::InvalidFileFormat},
                      RefusedFileCase{"TooDeep", QByteArray("{\\rtf1 ") + QByteArray(5000, '{'),
                                      ErrorKind::InvalidFileFormat}),
    [](const ::testing::TestParamInfo<RefusedFileCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentFileTest, AFileThatCannotBeWrittenIsAnError) {
    type(QStringLiteral("文字"));
    // A folder takes the name of the target file, so the save must fail and the folder must still
    // be there.
    QDir(folder.path()).mkdir(QStringLiteral("folder.rtf"));
    try {
        box->saveDocument(path(QStringLiteral("folder.rtf")));
        ADD_FAILURE() << "a folder was written over";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileCannotBeWritten);
    }
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.rtf"))).isDir());
    // Saving does not create the folders that lead to the file.
    EXPECT_THROW(box->saveDocument(path(QStringLiteral("no/such/folder.rtf"))), RuntimeError);
}

// What a user meets when a save fails: the folder's disk filled up, a file-size limit, a folder
// that refuses writing, a folder removed since the file was opened.
enum class SaveTrouble { DiskFull, FileTooLarge, FolderNotWritable, FolderMissing };

struct FailedSaveCase {
    const char* name;
    SaveTrouble trouble;
    const char16_t* reason;
};

class FailedSaveTest : public DocumentFileTest, public ::testing::WithParamInterface<FailedSaveCase> {
protected:
    // A file that cannot be opened gives empty bytes, the same as an empty file. The check that
    // the first version starts with an RTF header keeps the later comparison from matching nothing
    // with nothing.
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Each case saves a short first version while all is well, then brings on its trouble and saves a
// longer one. That save must throw with the full message, and the first version must remain byte
// for byte.
TEST_P(FailedSaveTest, NamesTheFileAndTheReasonAndKeepsTheFileAsItWas) {
    const SaveTrouble trouble = GetParam().trouble;
    // Created only for the case that needs it. Being declared at the top, it outlives the checks
    // that read files from it.
    std::optional<forms::testing::FullDisk> disk;
    QString where = folder.path();
    if (trouble == SaveTrouble::DiskFull) {
        disk.emplace();
        if (!disk->active())
            GTEST_SKIP() << "no small disk to fill: " << disk->whyNot();
        where = disk->folder();
    }
    if (trouble == SaveTrouble::FolderMissing)
        where += QStringLiteral("/子文件夹");
    ASSERT_TRUE(QDir().mkpath(where));
    const QString file = where + QStringLiteral("/文档.rtf");
    type(QStringLiteral("第一版"));
    box->saveDocument(file);
    const QByteArray saved = bytesOf(file);
    ASSERT_TRUE(saved.startsWith("{\\rtf1"));

    QStringList lines;
    // Long enough to pass the limit set below: 400 lines of at least 12 characters make over 4800,
    // against 4096 bytes.
    for (int line = 1; line <= 400; ++line)
        lines << QStringLiteral("第二版，第%1行 line").arg(line);
    box->setText(lines.join(u'\n'));
    std::optional<forms::testing::FileSizeLimit> limit;
    std::optional<forms::testing::PermissionsObeyed> obeyed;
    switch (trouble) {
    case SaveTrouble::DiskFull:
        disk->fill();
        break;
    case SaveTrouble::FileTooLarge:
        limit.emplace(4096);
        break;
    case SaveTrouble::FolderNotWritable:
        // Without write permission on the folder no new file can be created in it, though the
        // existing document itself stays writable. A save that simply overwrote the document would
        // therefore succeed here and fail the test.
        ASSERT_TRUE(QFile::setPermissions(where, QFile::ReadOwner | QFile::ExeOwner));
        obeyed.emplace();
        break;
    case SaveTrouble::FolderMissing:
        ASSERT_TRUE(QDir(where).removeRecursively());
        break;
    }
    QString message;
    try {
        box->saveDocument(file);
        ADD_FAILURE() << "the save succeeded";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileCannotBeWritten);
        message = error.message();
    }
    // The restrictions are lifted before any comparison, so they cannot disturb it, and write
    // permission is given back so that the temporary folder can be removed. For the removed folder
    // the last call has nothing to act on, and its result is ignored.
    obeyed.reset();
    limit.reset();
    QFile::setPermissions(where, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The whole message is compared: a headline saying that the old file is unchanged, then the
    // full path, then the reason, each on its own line.
    EXPECT_EQ(message, QStringLiteral("无法写入文件，原有文件保持不变。\n文件：") + file +
                           QStringLiteral("\n原因：") + QString::fromUtf16(GetParam().reason));
    if (trouble == SaveTrouble::FolderMissing) {
        // The failed save must not bring the removed folder back.
        EXPECT_FALSE(QFileInfo::exists(where));
    } else {
        EXPECT_EQ(bytesOf(file), saved);
        // The document is the only file listed, so a partly written second file left beside it
        // would fail here.
        EXPECT_EQ(QDir(where).entryList(QDir::Files), QStringList{QStringLiteral("文档.rtf")});
    }
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("第二版"))) << "the text is kept to save elsewhere";
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, FailedSaveTest,
    ::testing::Values(
        FailedSaveCase{"DiskFull", SaveTrouble::DiskFull, u"磁盘空间已满。请腾出空间，或保存到其他磁盘。"},
        FailedSaveCase{"FileTooLarge", SaveTrouble::FileTooLarge, u"文件超过了系统允许的大小。"},
        FailedSaveCase{"FolderNotWritable", SaveTrouble::FolderNotWritable,
                       u"没有在该文件夹中写入的权限。请保存到其他文件夹。"},
        FailedSaveCase{"FolderMissing", SaveTrouble::FolderMissing,
                       u"该文件夹已不存在。请选择其他文件夹保存。"}),
    [](const ::testing::TestParamInfo<FailedSaveCase>& info) { return std::string(info.param.name); });

// ---- Printing ----------------------------------------------------------------------------

class PrintTest : public RichTextBoxTest {
protected:
    // The printed text as pdftotext reads it back, whitespace removed.
    QString printToPdf() {
        const QString path = folder.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        // Printing to PDF needs no real printer and leaves a file whose text can be read back.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        box->printSelection(&printer);
        QProcess pdftotext;
        // The dash sends the extracted text to standard output. If the program is not installed,
        // the wait returns false and the expectation fails.
        pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return withoutSpace(QString::fromUtf8(pdftotext.readAllStandardOutput()));
    }
    static QString withoutSpace(QString text) {
        // Line wraps, spacing and the form feeds between pages depend on the layout. The pattern
        // matches them all, so only the characters and their order are compared.
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    }
    QTemporaryDir folder;
};

TEST_F(PrintTest, WithoutASelectionEveryPageIsPrintedWithoutPageNumbers) {
    QStringList lines;
    // 150 lines are meant to run over more than one page. A page number would appear as extra
    // digits between two lines and break the exact match.
    for (int line = 1; line <= 150; ++line)
        lines << QStringLiteral("第%1行 line").arg(line);
    box->setText(lines.join(u'\n'));
    EXPECT_EQ(printToPdf(), withoutSpace(lines.join(QString())));
}

TEST_F(PrintTest, WithASelectionOnlyTheSelectionIsPrinted) {
    box->setText(QStringLiteral("开头 alpha\n中间 gamma\n结尾 omega"));
    // Position 3 is the start of "alpha" and 17 the break after "gamma", so the selection crosses
    // one paragraph break and leaves out the words at both ends.
    select(3, 17);
    EXPECT_EQ(printToPdf(), QStringLiteral("alpha中间gamma"));
}

TEST_F(PrintTest, NoPrinterOrAFailingPrintIsAnError) {
    box->setText(QStringLiteral("文字"));
    try {
        // A null printer is a case the control must handle: it reports a printer error and does
        // not dereference it.
        box->printSelection(nullptr);
        ADD_FAILURE() << "printing without a printer succeeded";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::PrinterError);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the PDF cannot be opened for writing. Only the error type is
    // checked here, not its kind.
    printer.setOutputFileName(folder.filePath(QStringLiteral("no/such/folder/out.pdf")));
    EXPECT_THROW(box->printSelection(&printer), RuntimeError);
}

} // namespace
