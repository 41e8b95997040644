/*
 * Drives the open, save, printer, colour and font dialogs of one CommonDialog control as a user
 * would and checks what the control remembers. Showing a dialog blocks, so each test hands
 * answerModal() two functions: one that shows the dialog, and one that gets the dialog's widget to
 * inspect, fill in and close it. The tests follow one pattern: a confirmed dialog stores its
 * result, the next dialog starts from it, and a cancel changes nothing. The parameterised tests
 * add how the flags value is kept and how it shapes the printer dialog.
 */
#include "documentform.h"
#include "forms/testing/dialoganswers.h"
#include "forms/testing/formstest.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace forms;
using documenttests::DocumentForm;
using forms::testing::answerModal;

namespace {

using forms::testing::cancelDialog;
using forms::testing::chooseFile;
using forms::testing::typeInto;

QLineEdit* fileNameField(QWidget* dialog) {
    // This is the object name inside Qt's own file dialog, so the lookup gives null for a dialog
    // without such a field.
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

class CommonDialogTest : public forms::testing::ShownForm<DocumentForm> {
protected:
    void SetUp() override {
        ShownForm::SetUp();
        // The form exists only once ShownForm::SetUp() has run, so the pointer cannot be taken
        // earlier.
        dialog = form->dlgCommonDialog;
    }

    // Makes a small file to pick in an open dialog, which accepts only names that exist. The QFile
    // closes on return, so the content is on disk before the path is used.
    QString existingFile(const QString& name) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 x}");
        return path;
    }

    QTemporaryDir folder;
    // Borrowed from the form and valid as long as the form is.
    CommonDialog* dialog = nullptr;
};

// ---- Open and save -----------------------------------------------------------------------

TEST_F(CommonDialogTest, ACancelIsToldApartAndKeepsTheFileName) {
    // Starts as true so that the false after the cancel must have come from showOpen().
    bool confirmed = true;
    EXPECT_TRUE(answerModal([&] { confirmed = dialog->showOpen(); }, cancelDialog));
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(dialog->fileName(), QString());

    const QString saved = folder.filePath(QStringLiteral("保存.rtf"));
    EXPECT_TRUE(answerModal([&] { confirmed = dialog->showSave(); }, chooseFile(saved)));
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(dialog->fileName(), saved);

    // A name is stored by now, so this cancel shows that the old name survives, which the first
    // cancel, with nothing stored, could not.
    EXPECT_TRUE(answerModal([&] { confirmed = dialog->showSave(); }, cancelDialog));
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(dialog->fileName(), saved);
}

TEST_F(CommonDialogTest, TheLastConfirmedNameIsProposedByTheNextDialog) {
    const QString opened = existingFile(QStringLiteral("opened.rtf"));
    ASSERT_TRUE(answerModal([&] { EXPECT_TRUE(dialog->showOpen()); }, chooseFile(opened)));

    QString proposedFolder;
    QString proposedName;
    // Reads the proposal while the dialog is open, then cancels, so that looking does not change
    // the stored name.
    auto readProposal = [&](QWidget* shown) {
        proposedFolder = static_cast<QFileDialog*>(shown)->directory().absolutePath();
        proposedName = fileNameField(shown)->text();
        cancelDialog(shown);
    };
    ASSERT_TRUE(answerModal([&] { dialog->showSave(); }, readProposal));
    // Both sides go through QDir::absolutePath() so that the same folder is compared in the same
    // spelling.
    EXPECT_EQ(proposedFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(proposedName, QStringLiteral("opened.rtf"));

    const QString saved = folder.filePath(QStringLiteral("saved.rtf"));
    ASSERT_TRUE(answerModal([&] { EXPECT_TRUE(dialog->showSave()); }, chooseFile(saved)));
    // Now the other way round: a name confirmed in the save dialog is proposed by the open dialog,
    // so the two share one stored name.
    ASSERT_TRUE(answerModal([&] { dialog->showOpen(); }, readProposal));
    EXPECT_EQ(proposedName, QStringLiteral("saved.rtf"));
}

TEST_F(CommonDialogTest, TitleAndFilterAreShownAndStarDotStarMatchesEveryFile) {
    // The name has no dot, so a literal reading of "*.*" would not match it.
    const QString plain = existingFile(QStringLiteral("README"));
    dialog->setDialogTitle(QStringLiteral("打开"));
    dialog->setFilter(QStringLiteral("所有文件 (*.*)|*.*"));
    QString title;
    QStringList filterTexts;
    ASSERT_TRUE(answerModal([&] { EXPECT_TRUE(dialog->showOpen()); },
                            [&](QWidget* shown) {
                                title = shown->windowTitle();
                                auto* types = shown->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                                // The filter is a text and a pattern split by "|". One such pair
                                // must give one entry that shows the text alone.
                                for (int index = 0; index < types->count(); ++index)
                                    filterTexts << types->itemText(index);
                                chooseFile(plain)(shown);
                            }));
    EXPECT_EQ(title, QStringLiteral("打开"));
    EXPECT_EQ(filterTexts, QStringList{QStringLiteral("所有文件 (*.*)")});
    EXPECT_EQ(dialog->fileName(), plain);
    EXPECT_EQ(dialog->dialogTitle(), QStringLiteral("打开"));
    EXPECT_EQ(dialog->filter(), QStringLiteral("所有文件 (*.*)|*.*"));
}

// ---- Flags -------------------------------------------------------------------------------

class FlagsTest : public CommonDialogTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(FlagsTest, ReadBackAsWrittenAndNoDialogWritesThem) {
    dialog->setFlags(GetParam());
    EXPECT_EQ(dialog->flags(), GetParam());
    std::int32_t seenByFont = 0;
    ASSERT_TRUE(answerModal([&] { dialog->showFont(); },
                            [&](QWidget* shown) {
                                // Read while the dialog is open, so even a change that was undone
                                // on closing would be noticed.
                                seenByFont = dialog->flags();
                                static_cast<QDialog*>(shown)->accept();
                            }));
    ASSERT_TRUE(answerModal([&] { dialog->showColor(); },
                            [](QWidget* shown) { static_cast<QDialog*>(shown)->accept(); }));
    ASSERT_TRUE(answerModal([&] { dialog->showPrinter(); }, cancelDialog));
    EXPECT_EQ(seenByFont, GetParam());
    EXPECT_EQ(dialog->flags(), GetParam());
}

// -1 has all 32 bits set, so it would reveal a bit that is dropped or a sign that is lost.
INSTANTIATE_TEST_SUITE_P(Values, FlagsTest, ::testing::Values(0, 3, 264, 265, -1));

// One flags value and the printer dialog it must lead to, both as the options set on the dialog
// and as the range choices the user sees.
struct PrinterFlagsCase {
    std::int32_t flags;
    bool offersPageRange;
    bool offersSelection;
    QAbstractPrintDialog::PrintRange startRange;
    QStringList choices;
    bool pageFields;
};

class PrinterFlagsTest : public CommonDialogTest, public ::testing::WithParamInterface<PrinterFlagsCase> {};

TEST_P(PrinterFlagsTest, ThePrinterDialogOffersTheRangesTheFlagsAsk) {
    dialog->setFlags(GetParam().flags);
    QPrintDialog* seen = nullptr;
    bool pageRange = false;
    bool selection = false;
    // No case expects CurrentPage, so a range that was never read from the dialog fails the
    // comparison.
    QAbstractPrintDialog::PrintRange range = QAbstractPrintDialog::CurrentPage;
    forms::testing::OfferedRange offered;
    ASSERT_TRUE(answerModal([&] { dialog->showPrinter(); },
                            [&](QWidget* shown) {
                                seen = qobject_cast<QPrintDialog*>(shown);
                                ASSERT_NE(seen, nullptr);
                                pageRange = seen->testOption(QAbstractPrintDialog::PrintPageRange);
                                selection = seen->testOption(QAbstractPrintDialog::PrintSelection);
                                range = seen->printRange();
                                // Everything is copied out before the dialog closes, as its
                                // widgets need not exist once showPrinter() has returned.
                                offered = forms::testing::offeredRange(shown);
                                cancelDialog(shown);
                            }));
    EXPECT_EQ(pageRange, GetParam().offersPageRange);
    EXPECT_EQ(selection, GetParam().offersSelection);
    EXPECT_EQ(range, GetParam().startRange);
    EXPECT_EQ(offered.choices, GetParam().choices) << "as the user sees the dialog";
    EXPECT_EQ(offered.pageFields, GetParam().pageFields);
}

// The three cases differ in one step each. 264 offers neither pages nor a selection. 265, which
// adds the lowest bit, also offers the selection and starts on it. 0 offers the page range with
// its fields and starts on all pages.
INSTANTIATE_TEST_SUITE_P(
    Values, PrinterFlagsTest,
    ::testing::Values(
        PrinterFlagsCase{
            264, false, false, QAbstractPrintDialog::AllPages, {QStringLiteral("打印全部")}, false},
        PrinterFlagsCase{265,
                         false,
                         true,
                         QAbstractPrintDialog::Selection,
                         {QStringLiteral("打印全部"), QStringLiteral("选择")},
                         false},
        PrinterFlagsCase{0,
                         true,
                         false,
                         QAbstractPrintDialog::AllPages,
                         {QStringLiteral("打印全部"), QStringLiteral("页数从")},
                         true}));

// ---- Printer -----------------------------------------------------------------------------

TEST_F(CommonDialogTest, ThePrinterOfTheLastConfirmedPrinterDialogIsKept) {
    EXPECT_EQ(dialog->printer(), nullptr);
    bool confirmed = true;
    ASSERT_TRUE(answerModal([&] { confirmed = dialog->showPrinter(); }, cancelDialog));
    EXPECT_FALSE(confirmed);
    // A cancel before any confirmed dialog leaves the printer null, so callers must check for null
    // before they print.
    EXPECT_EQ(dialog->printer(), nullptr);

    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(answerModal([&] { confirmed = dialog->showPrinter(); }, forms::testing::printToFile(pdf)));
    EXPECT_TRUE(confirmed);
    ASSERT_NE(dialog->printer(), nullptr);
    EXPECT_EQ(dialog->printer()->outputFileName(), pdf);

    QString proposed;
    ASSERT_TRUE(answerModal([&] { dialog->showPrinter(); },
                            [&](QWidget* shown) {
                                // The output file field of Qt's print dialog is found by its
                                // object name; its text shows that the stored printer was handed
                                // to the new dialog.
                                proposed = shown->findChild<QLineEdit*>(QStringLiteral("filename"))->text();
                                cancelDialog(shown);
                            }));
    EXPECT_EQ(proposed, pdf);
    EXPECT_EQ(dialog->printer()->outputFileName(), pdf);
}

// ---- Colour and font ---------------------------------------------------------------------

TEST_F(CommonDialogTest, TheColourOfTheLastConfirmedDialogIsKeptAndOffered) {
    EXPECT_EQ(dialog->colour(), Colour(0));
    // Builds an answer that types a colour and confirms. The text is captured by value because the
    // answer runs after this call has returned.
    auto typeColour = [](const QString& html) {
        return [html](QWidget* shown) {
            // The dialog holds several line edits, so the one for the HTML colour is told by the
            // "#" its text starts with.
            for (QLineEdit* edit : shown->findChildren<QLineEdit*>())
                if (edit->text().startsWith(u'#'))
                    typeInto(edit, html);
            static_cast<QDialog*>(shown)->accept();
        };
    };
    bool confirmed = false;
    ASSERT_TRUE(answerModal([&] { confirmed = dialog->showColor(); }, typeColour(QStringLiteral("#ff8000"))));
    EXPECT_TRUE(confirmed);
    // The stored number has red in its lowest byte: #ff8000 is red FF, green 80 and blue 00, which
    // gives 0x000080FF.
    EXPECT_EQ(dialog->colour(), Colour(0x000080FF));

    QColor offered;
    ASSERT_TRUE(answerModal([&] { confirmed = dialog->showColor(); },
                            [&](QWidget* shown) {
                                offered = static_cast<QColorDialog*>(shown)->currentColor();
                                typeColour(QStringLiteral("#0000ff"))(shown);
                                cancelDialog(shown);
                            }));
    EXPECT_EQ(offered, QColor(255, 128, 0));
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(dialog->colour(), Colour(0x000080FF));
}

TEST_F(CommonDialogTest, TheFontOfTheLastConfirmedDialogIsKeptAndOffered) {
    EXPECT_EQ(dialog->fontName(), QString());
    EXPECT_EQ(dialog->fontBold(), False);
    const QString face = QStringLiteral("WenQuanYi Micro Hei");
    bool confirmed = false;
    ASSERT_TRUE(answerModal([&] { confirmed = dialog->showFont(); },
                            [&](QWidget* shown) {
                                // The dialog's first list view is the one with the font families.
                                // The test needs the named family to be installed, or the match
                                // below finds nothing.
                                auto* families = shown->findChildren<QListView*>().constFirst();
                                const QModelIndexList found =
                                    families->model()->match(families->model()->index(0, 0), Qt::DisplayRole,
                                                             face, 1, Qt::MatchExactly);
                                ASSERT_EQ(found.size(), 1);
                                // Without scrolling, the row could lie outside the viewport and
                                // the click would miss it.
                                families->scrollTo(found.first());
                                QTest::mouseClick(families->viewport(), Qt::LeftButton, {},
                                                  families->visualRect(found.first()).center());
                                // The third line edit is the size field, as the 14.0 read back
                                // below confirms.
                                typeInto(shown->findChildren<QLineEdit*>().at(2), QStringLiteral("14"));
                                // The check boxes are for strikeout and underline. Both start off,
                                // so one press of the space bar turns each on.
                                for (QCheckBox* box : shown->findChildren<QCheckBox*>()) {
                                    box->setFocus();
                                    QTest::keyClick(box, Qt::Key_Space);
                                }
                                static_cast<QDialog*>(shown)->accept();
                            }));
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(dialog->fontName(), face);
    EXPECT_EQ(dialog->fontSize(), 14.0f);
    EXPECT_EQ(dialog->fontUnderline(), True);
    EXPECT_EQ(dialog->fontStrikethrough(), True);
    EXPECT_EQ(dialog->fontItalic(), False);

    QFont offered;
    ASSERT_TRUE(answerModal([&] { confirmed = dialog->showFont(); },
                            [&](QWidget* shown) {
                                offered = static_cast<QFontDialog*>(shown)->currentFont();
                                // A size typed before a cancel must be lost: the control still
                                // reports 14, not 30.
                                typeInto(shown->findChildren<QLineEdit*>().at(2), QStringLiteral("30"));
                                cancelDialog(shown);
                            }));
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(offered.family(), face);
    EXPECT_EQ(offered.pointSize(), 14);
    EXPECT_EQ(dialog->fontSize(), 14.0f);
}

} // namespace

// The tests need a running Qt application, so they start through runTests() and not through a
// plain GoogleTest main.
int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("forms"));
}
