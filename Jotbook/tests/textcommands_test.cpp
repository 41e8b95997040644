/*
 * Drives the bold, italic, underline, alignment, colour and font commands and checks the formats
 * they leave in the document. Style and alignment tests take their cases from tables, so the
 * commands of a group go through identical steps and differ in the menu item and the property read
 * back. The colour and font dialogs are modal, so the command runs inside answerDialog together
 * with a function that fills in the dialog and confirms or cancels it.
 */
#include "commands.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>

using namespace forms;
using namespace editor;

namespace {

// ---- Bold, italic, underline -------------------------------------------------------------

struct StyleCase {
    // The object name by which the menu item is looked up; it also serves as the name of the test
    // case.
    const char* item;
    const char16_t* button;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*isSet)(const QTextCharFormat&);
};

class StyleCommands : public Commands, public ::testing::WithParamInterface<StyleCase> {
protected:
    // Runs the same command by either route, so a test can demand the same result from the button
    // and the menu item.
    void run(bool fromToolbar) {
        if (fromToolbar)
            clickToolbar(QString::fromUtf16(GetParam().button));
        else
            main->findChild<MenuItem*>(QString::fromLatin1(GetParam().item))->trigger();
    }
    // Which of the five characters carry the style, as "10010".
    QString styled() const {
        QString marks;
        for (int position = 0; position < 5; ++position)
            marks += GetParam().isSet(formatAt(position)) ? u'1' : u'0';
        return marks;
    }
};

TEST_P(StyleCommands, InvertThePlainOrStyledSelectionAndStyleAMixedOneWhole) {
    for (const bool fromToolbar : {false, true}) {
        // New starts the second pass with an empty document, so the menu route does not inherit
        // styles from the toolbar route.
        main->mnuFileNew->trigger();
        type(QStringLiteral("一二三四五"));
        // The end of a selection is exclusive: 1 to 3 covers the second and third characters,
        // hence "01100".
        select(1, 3);
        run(fromToolbar);
        EXPECT_EQ(styled(), QStringLiteral("01100")) << "plain selection";
        run(fromToolbar);
        EXPECT_EQ(styled(), QStringLiteral("00000")) << "styled selection";
        // Styles the third character alone, giving "00100". The whole text is then a mixed
        // selection, which must become "11111" and not the inverted "11011".
        select(2, 3);
        run(fromToolbar);
        select(0, 5);
        run(fromToolbar);
        EXPECT_EQ(styled(), QStringLiteral("11111")) << "mixed selection";
        // The style items carry no check mark, even while the selection has the style.
        EXPECT_EQ(main->findChild<MenuItem*>(QString::fromLatin1(GetParam().item))->checked(), False);
    }
}

TEST_P(StyleCommands, WithNothingSelectedInvertWhatTypedTextGets) {
    type(QStringLiteral("一"));
    // With no selection the command changes the format for text typed next, so the character
    // already there stays plain.
    run(false);
    type(QStringLiteral("二"));
    EXPECT_FALSE(GetParam().isSet(formatAt(0)));
    EXPECT_TRUE(GetParam().isSet(formatAt(1)));
}

// Bold is tested as "at least QFont::Bold", so heavier weights count as bold too.
INSTANTIATE_TEST_SUITE_P(
    Styles, StyleCommands,
    ::testing::Values(
        StyleCase{"mnuTxtBold", u"粗体",
                  [](const QTextCharFormat& format) { return format.fontWeight() >= QFont::Bold; }},
        StyleCase{"mnuTxtItalic", u"斜体", [](const QTextCharFormat& format) { return format.fontItalic(); }},
        StyleCase{"mnuTxtUnderline", u"下划线",
                  [](const QTextCharFormat& format) { return format.fontUnderline(); }}),
    [](const auto& info) { return std::string(info.param.item); });

// ---- Alignment ---------------------------------------------------------------------------

struct AlignmentCase {
    const char* item;
    std::int16_t code;
    QString marks; // check marks of mnuTxtL, mnuTxtC, mnuTxtR
};

class AlignmentCommands : public Commands, public ::testing::WithParamInterface<AlignmentCase> {
protected:
    QString marks() const {
        QString result;
        for (const MenuItem* item : {main->mnuTxtL, main->mnuTxtC, main->mnuTxtR})
            result += item->checked() == True ? u'1' : u'0';
        return result;
    }
};

TEST_P(AlignmentCommands, AlignTheSelectedParagraphsAndMoveTheCheckMark) {
    // No item is ticked at the start, although the text is aligned left: the marks follow the
    // commands, not the paragraph.
    EXPECT_EQ(marks(), QStringLiteral("000"));
    main->RichTextBox1->setText(QStringLiteral("第一段\n第二段\n第三段"));
    // Each paragraph has three characters and a line break, so they start at 0, 4 and 8. The
    // selection from 5 to 9 touches the second and third only in part, yet both must be aligned
    // whole.
    select(5, 9);
    auto* item = main->findChild<MenuItem*>(QString::fromLatin1(GetParam().item));
    item->trigger();
    EXPECT_EQ(marks(), GetParam().marks);
    EXPECT_EQ(main->RichTextBox1->selectionAlignment(), GetParam().code);
    // The caret goes into the first paragraph, which lay outside the selection and must have kept
    // its left alignment.
    select(1, 1);
    EXPECT_EQ(main->RichTextBox1->selectionAlignment(), Alignment::Left);
    for (const ToolbarButton* button : main->tbToolBar->buttons())
        EXPECT_EQ(button->value(), False) << "the menu leaves the toolbar's buttons alone";

    // Running a ticked item again must leave it ticked, not switch it off.
    item->trigger();
    EXPECT_EQ(marks(), GetParam().marks);
    main->mnuFileNew->trigger();
    EXPECT_EQ(marks(), GetParam().marks) << "New leaves the check marks";
}

INSTANTIATE_TEST_SUITE_P(Items, AlignmentCommands,
                         ::testing::Values(AlignmentCase{"mnuTxtL", Alignment::Left, QStringLiteral("100")},
                                           AlignmentCase{"mnuTxtC", Alignment::Centre, QStringLiteral("010")},
                                           AlignmentCase{"mnuTxtR", Alignment::Right, QStringLiteral("001")}),
                         [](const auto& info) { return std::string(info.param.item); });

// ---- Colour and font ---------------------------------------------------------------------

class DialogCommands : public Commands {
protected:
    static std::function<void(QWidget*)> chooseColour(const QString& html) {
        // The text is captured by value because the function runs after chooseColour has returned.
        return [html](QWidget* dialog) {
            // The dialog's fields have no names to rely on here, so the field for the colour code
            // is recognised by the "#" its text begins with.
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                if (edit->text().startsWith(u'#'))
                    forms::testing::typeInto(edit, html);
            static_cast<QDialog*>(dialog)->accept();
        };
    }
    // Picks the face, types the size, leaves the styles unticked and confirms.
    static std::function<void(QWidget*)> chooseFont(const QString& face, const QString& size) {
        return [face, size](QWidget* dialog) {
            auto* families = dialog->findChildren<QListView*>().constFirst();
            const QModelIndexList found = families->model()->match(
                families->model()->index(0, 0), Qt::DisplayRole, face, 1, Qt::MatchExactly);
            // A failed assertion leaves just this lambda, which is possible because the lambda
            // returns nothing.
            ASSERT_EQ(found.size(), 1);
            // The click needs a position inside the visible part of the list, so the row is
            // scrolled into view before its rectangle is asked for.
            families->scrollTo(found.first());
            QTest::mouseClick(families->viewport(), Qt::LeftButton, {},
                              families->visualRect(found.first()).center());
            // The line edits of Qt's own font dialog come in the order family, style, size, so
            // index 2 is the size.
            forms::testing::typeInto(dialog->findChildren<QLineEdit*>().at(2), size);
            static_cast<QDialog*>(dialog)->accept();
        };
    }
};

TEST_F(DialogCommands, TheColourCommandColoursTheSelectionAndACancelChangesNothing) {
    type(QStringLiteral("颜色文字"));
    select(0, 2);
    answerDialog([&] { main->mnuTxtColor->trigger(); }, cancelDialog);
    EXPECT_EQ(formatAt(0).foreground().style(), Qt::NoBrush) << "no black before any colour was chosen";

    answerDialog([&] { main->mnuTxtColor->trigger(); }, chooseColour(QStringLiteral("#00ff00")));
    EXPECT_EQ(main->RichTextBox1->selectionColour(), Colour(0x0000FF00));
    // A colour has been chosen by now. Cancelling over characters that have none shows that the
    // earlier choice is not applied again.
    select(2, 4);
    answerDialog([&] { main->mnuTxtColor->trigger(); }, cancelDialog);
    EXPECT_EQ(formatAt(2).foreground().style(), Qt::NoBrush) << "a cancel applies no colour";
}

TEST_F(DialogCommands, TheFontCommandSetsFaceSizeAndAllFourStylesAndACancelChangesNothing) {
    type(QStringLiteral("字体文字"));
    select(0, 4);
    // Bold and underline are set first, so that the unticked styles of the dialog have something
    // to clear.
    main->mnuTxtBold->trigger();
    main->mnuTxtUnderline->trigger();
    const SeenDialog seen =
        answerDialog([&] { main->mnuTxtFont->trigger(); },
                     chooseFont(QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("20")));
    EXPECT_EQ(seen.flags, 3);
    EXPECT_EQ(main->RichTextBox1->selectionFontName(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(main->RichTextBox1->selectionFontSize(), 20.0f);
    EXPECT_EQ(main->RichTextBox1->selectionBold(), False) << "a font without bold clears bold";
    EXPECT_EQ(main->RichTextBox1->selectionUnderline(), False);

    select(0, 2);
    // Size 9 and bold differ from the 20 points without bold chosen before, so a cancel that
    // applied the earlier font again would be noticed.
    main->RichTextBox1->setSelectionFontSize(9);
    main->mnuTxtBold->trigger();
    answerDialog([&] { main->mnuTxtFont->trigger(); }, cancelDialog);
    EXPECT_EQ(main->RichTextBox1->selectionFontSize(), 9.0f);
    EXPECT_EQ(main->RichTextBox1->selectionBold(), True);
}

} // namespace
