/*
 * Runs the File menu's commands against real files in a temporary folder and checks the caption,
 * the text, the bytes on disk and the messages shown. A test triggers a command through
 * answerDialog, which answers the dialog while the command is still running; where a message box
 * is expected, answerMessageBoxes wraps that call. Each test starts a fresh editor with its
 * settings removed. Many go through New before reopening a file, so that the text they then see
 * must have come from the disk. The print tests read the resulting PDF back as text.
 */
#include "commands.h"
#include "forms/testing/savefailures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <optional>

using namespace forms;
using namespace editor;

namespace {

// Description and pattern, separated by a bar.
const QString allFiles = QStringLiteral("所有文件 (*.*)|*.*");

class FileCommands : public Commands {
protected:
    // Saves the editing area as `name` through Save As, confirming the dialog.
    void saveAs(const QString& name) {
        // The returned SeenDialog is not needed here; answerDialog itself fails the test if no
        // dialog appears.
        answerDialog([&] { main->mnuFileSaveAs->trigger(); }, chooseFile(path(name)));
    }
    void open(const QString& name) {
        answerDialog([&] { main->mnuFileOpen->trigger(); }, chooseFile(path(name)));
    }
    // Bare names, without the folder, so that they compare directly with the names given to
    // saveAs.
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files); }
};

// ---- Save, Save As and the caption -------------------------------------------------------

TEST_F(FileCommands, SaveAtStartUpAsksForANameAndACancelWritesNothing) {
    type(QStringLiteral("未保存的文字"));
    const SeenDialog seen = answerDialog([&] { main->mnuFileSave->trigger(); }, cancelDialog);
    EXPECT_EQ(seen.kind, QStringLiteral("save"));
    EXPECT_EQ(seen.title, QStringLiteral("另存为"));
    EXPECT_EQ(main->dlgCommonDialog->filter(), allFiles);
    EXPECT_TRUE(filesInFolder().isEmpty());
    EXPECT_EQ(main->caption(), QStringLiteral("Jotbook"));
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("未保存的文字"));
}

TEST_F(FileCommands, SaveAfterNewWritesTheConfirmedFileAndTakesItsPathAsCaption) {
    type(QStringLiteral("旧文字"));
    main->mnuFileNew->trigger();
    // New writes the caption with a capital B, unlike the caption at start-up, and the comparison
    // is case-sensitive.
    EXPECT_EQ(main->caption(), QStringLiteral("JotBook"));
    EXPECT_EQ(main->RichTextBox1->text(), QString());
    type(QStringLiteral("新文字 new"));
    const SeenDialog seen =
        answerDialog([&] { main->mnuFileSave->trigger(); }, chooseFile(path(QStringLiteral("新.rtf"))));
    EXPECT_EQ(seen.title, QStringLiteral("另存为"));
    EXPECT_EQ(main->caption(), path(QStringLiteral("新.rtf")));
    // The opening bytes of an RTF document show that the formatted text was written, not just its
    // characters.
    EXPECT_TRUE(fileBytes(path(QStringLiteral("新.rtf"))).startsWith("{\\rtf1"));
}

TEST_F(FileCommands, SaveAfterOpenRewritesTheOpenedFileWithoutADialog) {
    type(QStringLiteral("第一版"));
    saveAs(QStringLiteral("doc.rtf"));
    main->mnuFileNew->trigger();
    open(QStringLiteral("doc.rtf"));
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("第一版"));
    EXPECT_EQ(main->caption(), path(QStringLiteral("doc.rtf")));

    // After an open, typing goes in at the start of the text, so the caret has to be moved for the
    // addition to follow the first version.
    main->RichTextBox1->moveCursor(QTextCursor::End);
    type(QStringLiteral("，第二版"));
    // answerModal is called directly because answerDialog would fail the test when no dialog
    // opens, which is the expected result here. The cancel is there only to close a dialog that
    // should not have come.
    const bool dialogShown = answerModal([&] { main->mnuFileSave->trigger(); }, cancelDialog);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(main->caption(), path(QStringLiteral("doc.rtf")));
    main->mnuFileNew->trigger();
    open(QStringLiteral("doc.rtf"));
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("第一版，第二版"));
}

TEST_F(FileCommands, CancelledOpenOrSaveAsChangesNothingThoughTheNameIsStillProposed) {
    type(QStringLiteral("原文"));
    saveAs(QStringLiteral("kept.rtf"));
    // Taken before the edit, to show later that a cancelled Save As left the file byte for byte as
    // it was.
    const QByteArray saved = fileBytes(path(QStringLiteral("kept.rtf")));
    main->mnuFileNew->trigger();
    open(QStringLiteral("kept.rtf"));
    type(QStringLiteral("改动"));

    QString proposed;
    answerDialog([&] { main->mnuFileOpen->trigger(); },
                 [&](QWidget* dialog) {
                     // The name is read before the dialog is cancelled, while its widgets
                     // certainly still exist. fileNameEdit is the object name Qt's own file dialog
                     // gives its name field.
                     proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                     cancelDialog(dialog);
                 });
    EXPECT_EQ(proposed, QStringLiteral("kept.rtf"));
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("改动原文"));
    EXPECT_EQ(main->caption(), path(QStringLiteral("kept.rtf")));

    answerDialog([&] { main->mnuFileSaveAs->trigger(); }, cancelDialog);
    EXPECT_EQ(fileBytes(path(QStringLiteral("kept.rtf"))), saved);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("kept.rtf")});
}

TEST_F(FileCommands, TheLastConfirmedNameIsProposedByTheNextOpenOrSaveDialogAlsoAfterNew) {
    type(QStringLiteral("文字"));
    saveAs(QStringLiteral("first.rtf"));
    main->mnuFileNew->trigger();
    QString proposed;
    // Joins the dialog's folder and name field into a full path, so that a proposal with the right
    // name in the wrong folder fails too.
    const auto readProposal = [&](QWidget* dialog) {
        proposed = QDir(static_cast<QFileDialog*>(dialog)->directory())
                       .filePath(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text());
        cancelDialog(dialog);
    };
    const SeenDialog seen = answerDialog([&] { main->mnuFileOpen->trigger(); }, readProposal);
    EXPECT_EQ(seen.title, QStringLiteral("打开"));
    EXPECT_EQ(proposed, path(QStringLiteral("first.rtf")));
    open(QStringLiteral("first.rtf"));
    answerDialog([&] { main->mnuFileSaveAs->trigger(); }, readProposal);
    EXPECT_EQ(proposed, path(QStringLiteral("first.rtf")));
}

TEST_F(FileCommands, SaveAsOverAnExistingFileReplacesItOnceTheDialogsQuestionIsAnswered) {
    type(QStringLiteral("旧版本"));
    saveAs(QStringLiteral("same.rtf"));
    main->mnuFileNew->trigger();
    type(QStringLiteral("新版本"));

    QStringList questions;
    QTimer replace;
    // The command does not return until its dialogs are closed, so the overwrite question has to
    // be answered from a timer, which keeps firing inside the dialogs' event loops. Ticks before
    // the question find the file dialog or nothing as the active modal widget and do nothing.
    replace.setInterval(10);
    QObject::connect(&replace, &QTimer::timeout, main, [&questions] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!question || !question->button(QMessageBox::Yes))
            return;
        questions << question->text();
        question->button(QMessageBox::Yes)->click();
    });
    replace.start();
    answerDialog([&] { main->mnuFileSaveAs->trigger(); }, chooseFile(path(QStringLiteral("same.rtf"))));
    // Stopped at once, so that it cannot answer a later box.
    replace.stop();
    // One entry means that the user is asked once, without a second question from the editor after
    // the dialog's own.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(main->caption(), path(QStringLiteral("same.rtf")));
    main->mnuFileNew->trigger();
    open(QStringLiteral("same.rtf"));
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("新版本"));
}

TEST_F(FileCommands, ExitClosesTheEditorWithoutAsking) {
    type(QStringLiteral("未保存"));
    const QList<forms::testing::ShownBox> boxes = answerMessageBoxes([&] { main->mnuFileExit->trigger(); });
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(Application::loadedFormCount(), 0);
    // Set-up removed the settings file, and null and empty strings compare equal in Qt, so this
    // needs a width that was really stored.
    EXPECT_NE(storedSetting(QStringLiteral("MainWidth")), QString());
}

// ---- Failures ----------------------------------------------------------------------------

struct FailingOpenCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool fromToolbar;
};

class FailingOpen : public FileCommands, public ::testing::WithParamInterface<FailingOpenCase> {};

TEST_P(FailingOpen, ARefusedFileShowsTheMessageAndKeepsTheDocumentAndCaption) {
    // A PNG signature under an .rtf name, so the refusal must come from the contents. The length
    // of 24 is the 8 signature bytes, the 15 characters after them and the closing null.
    writeFile(path(QStringLiteral("picture.rtf")), QByteArray("\x89PNG\r\n\x1a\n not a document", 24));
    type(QStringLiteral("留下的文字"));
    select(0, 2);
    // Makes the first two characters bold, so that the check after the failure covers the
    // formatting as well as the text.
    main->mnuTxtBold->trigger();
    // The message belongs to the same command as the file dialog and follows its confirmation, so
    // the box handler has to enclose the dialog handler.
    const QList<forms::testing::ShownBox> boxes = answerMessageBoxes([&] {
        answerDialog(
            [&] {
                if (GetParam().fromToolbar)
                    clickToolbar(QStringLiteral("打开"));
                else
                    main->mnuFileOpen->trigger();
            },
            chooseFile(path(QStringLiteral("picture.rtf"))));
    });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Jotbook"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("不是有效的 RTF 文档。"));
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(Application::loadedFormCount(), 1);
    EXPECT_EQ(main->caption(), QStringLiteral("Jotbook"));
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("留下的文字"));
    EXPECT_GE(formatAt(0).fontWeight(), QFont::Bold);

    // The editor must still be usable after the error. The new text is looked for anywhere, since
    // typing may replace the characters selected earlier.
    type(QStringLiteral("还能编辑"));
    EXPECT_TRUE(main->RichTextBox1->text().contains(QStringLiteral("还能编辑")));
}

INSTANTIATE_TEST_SUITE_P(From, FailingOpen,
                         ::testing::Values(FailingOpenCase{"Menu", false}, FailingOpenCase{"Toolbar", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, AFileThatCannotBeWrittenIsReportedFromTheToolbarAndTheCaptionStays) {
    type(QStringLiteral("文字"));
    const QList<forms::testing::ShownBox> boxes = answerMessageBoxes([&] {
        // None of the three folders in this path exists below the temporary folder, so the write
        // has to fail.
        answerDialog([&] { clickToolbar(QStringLiteral("保存")); },
                     chooseFile(path(QStringLiteral("no/such/folder/doc.rtf"))));
    });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("无法写入文件，原有文件保持不变。\n文件：") +
                                 path(QStringLiteral("no/such/folder/doc.rtf")) +
                                 QStringLiteral("\n原因：该文件夹已不存在。请选择其他文件夹保存。"));
    EXPECT_EQ(main->caption(), QStringLiteral("Jotbook"));
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("文字"));
}

// A document saved once, then saved again after its disk filled up, a file-size limit was set,
// its folder stopped taking files or was removed: the message says which file and why.
enum class SaveTrouble { DiskFull, FileTooLarge, FolderNotWritable, FolderMissing };

struct FailedSaveCase {
    const char* name;
    SaveTrouble trouble;
    // Points to a string literal, which lives as long as the program; fromUtf16 reads it up to its
    // closing null.
    const char16_t* reason;
};

class FailedSave : public FileCommands, public ::testing::WithParamInterface<FailedSaveCase> {};

// Saves once successfully, lengthens the text, brings about the trouble and saves again. The
// trouble is lifted before the results are checked, so that the checks and the clean-up are not
// hindered by it.
TEST_P(FailedSave, NamesTheFileAndTheReasonAndKeepsTheFileTheTextAndTheCaption) {
    const SaveTrouble trouble = GetParam().trouble;
    // Filled only for DiskFull; the other cases work in the fixture's temporary folder. It lives
    // to the end of the test because the file on it is read again after the failed save.
    std::optional<forms::testing::FullDisk> disk;
    QString where = folder.path();
    if (trouble == SaveTrouble::DiskFull) {
        disk.emplace();
        // Not every machine can provide the small disk, so its absence skips the case with the
        // reason instead of failing it.
        if (!disk->active())
            GTEST_SKIP() << "no small disk to fill: " << disk->whyNot();
        where = disk->folder();
    }
    // A subfolder, so that removing it later leaves the fixture's own folder in place.
    if (trouble == SaveTrouble::FolderMissing)
        where += QStringLiteral("/旧文件夹");
    // mkpath also succeeds for a folder that already exists, so this line serves all four cases.
    ASSERT_TRUE(QDir().mkpath(where));
    const QString file = where + QStringLiteral("/笔记.rtf");
    type(QStringLiteral("第一版"));
    answerDialog([&] { main->mnuFileSaveAs->trigger(); }, chooseFile(file));
    // Everything below compares with this first save, so the test stops here if it did not work.
    ASSERT_EQ(main->caption(), file);
    const QByteArray saved = fileBytes(file);
    ASSERT_TRUE(saved.startsWith("{\\rtf1"));

    main->RichTextBox1->moveCursor(QTextCursor::End);
    // Adds 33 characters, so the second version cannot fit in the room the first one took.
    type(QStringLiteral("，第二版写了更多的字，比第一版长得多，因此需要更多的空间来保存它。"));
    // Declared outside the switch because they must last through the save; an object local to a
    // case would be destroyed before it.
    std::optional<forms::testing::FileSizeLimit> limit;
    std::optional<forms::testing::PermissionsObeyed> obeyed;
    switch (trouble) {
    case SaveTrouble::DiskFull:
        disk->fill();
        break;
    case SaveTrouble::FileTooLarge:
        // Leaves 16 bytes above the first version: a file of 400 bytes would get a limit of 416.
        // The 33 added characters need more than that, while the old file stays within the limit.
        limit.emplace(static_cast<rlim_t>(saved.size()) + 16);
        break;
    case SaveTrouble::FolderNotWritable:
        // Without the owner's write permission the folder can still be entered and listed, but no
        // file can be created or replaced in it.
        ASSERT_TRUE(QFile::setPermissions(where, QFile::ReadOwner | QFile::ExeOwner));
        obeyed.emplace();
        break;
    case SaveTrouble::FolderMissing:
        ASSERT_TRUE(QDir(where).removeRecursively());
        break;
    }
    // No file dialog is expected, since the document already has a name; the single box is the
    // error message.
    const QList<forms::testing::ShownBox> boxes = answerMessageBoxes([&] { main->mnuFileSave->trigger(); });
    obeyed.reset();
    limit.reset();
    // Gives the write permission back so that the temporary folder can be deleted. In the
    // FolderMissing case there is nothing to change and the result is ignored.
    QFile::setPermissions(where, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Jotbook"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("无法写入文件，原有文件保持不变。\n文件：") + file +
                                 QStringLiteral("\n原因：") + QString::fromUtf16(GetParam().reason));
    if (trouble == SaveTrouble::FolderMissing) {
        // The failed save must not create the folder again.
        EXPECT_FALSE(QFileInfo::exists(where));
    } else {
        EXPECT_EQ(fileBytes(file), saved);
        // No half-written or temporary file may be listed beside the old one.
        EXPECT_EQ(QDir(where).entryList(QDir::Files), QStringList{QStringLiteral("笔记.rtf")});
    }
    EXPECT_EQ(main->caption(), file);
    // The end of the added sentence is still there, so the unsaved changes were not lost with the
    // failure.
    EXPECT_TRUE(main->RichTextBox1->text().endsWith(QStringLiteral("保存它。")));
    EXPECT_EQ(Application::loadedFormCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Troubles, FailedSave,
                         ::testing::Values(FailedSaveCase{"DiskFull", SaveTrouble::DiskFull,
                                                          u"磁盘空间已满。请腾出空间，或保存到其他磁盘。"},
                                           FailedSaveCase{"FileTooLarge", SaveTrouble::FileTooLarge,
                                                          u"文件超过了系统允许的大小。"},
                                           FailedSaveCase{
                                               "FolderNotWritable", SaveTrouble::FolderNotWritable,
                                               u"没有在该文件夹中写入的权限。请保存到其他文件夹。"},
                                           FailedSaveCase{"FolderMissing", SaveTrouble::FolderMissing,
                                                          u"该文件夹已不存在。请选择其他文件夹保存。"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Print -------------------------------------------------------------------------------

class PrintCommand : public FileCommands {
protected:
    // Runs the pdftotext program, which must be installed; the dash sends its text to standard
    // output. All white space is removed because a PDF's line and page breaks say nothing about
    // the document, so expected texts are written without spaces: 全部的文字 all is compared as
    // 全部的文字all.
    QString printedText(const QString& pdf) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput())
            .remove(QRegularExpression(QStringLiteral("\\s")));
    }
};

TEST_F(PrintCommand, WithoutASelectionTheWholeDocumentIsPrintedAndTheDialogGets264) {
    type(QStringLiteral("全部的文字 all"));
    // Moving the caret also drops any selection, which would otherwise change both the flags and
    // what is printed.
    main->RichTextBox1->moveCursor(QTextCursor::End);
    const QString pdf = path(QStringLiteral("all.pdf"));
    const SeenDialog seen = answerDialog([&] { main->mnuFilePrint->trigger(); }, printToFile(pdf));
    EXPECT_EQ(seen.kind, QStringLiteral("printer"));
    EXPECT_EQ(seen.flags, 264);
    EXPECT_EQ(printedText(pdf), QStringLiteral("全部的文字all"));
}

TEST_F(PrintCommand, WithASelectionOnlyItIsPrintedAndTheDialogGets265EveryTime) {
    type(QStringLiteral("前面 选中的 后面"));
    // Positions 0 to 2 hold 前面 and a space, so 3 to 6 covers exactly 选中的.
    select(3, 6);
    // The second round shows that printing leaves the selection in place and that the flags come
    // out as 265 again instead of building up.
    for (const QString& name : {QStringLiteral("first.pdf"), QStringLiteral("second.pdf")}) {
        const SeenDialog seen = answerDialog([&] { main->mnuFilePrint->trigger(); }, printToFile(path(name)));
        EXPECT_EQ(seen.flags, 265);
        EXPECT_EQ(printedText(path(name)), QStringLiteral("选中的"));
    }
}

TEST_F(PrintCommand, ACancelledPrinterDialogPrintsNothing) {
    type(QStringLiteral("文字"));
    const QString pdf = path(QStringLiteral("first.pdf"));
    // A confirmed print first, so that the cancelled one runs when a file has already been chosen
    // once. Its output is then removed, and the file may not reappear.
    answerDialog([&] { main->mnuFilePrint->trigger(); }, printToFile(pdf));
    QFile::remove(pdf);
    answerDialog([&] { main->mnuFilePrint->trigger(); }, cancelDialog);
    EXPECT_FALSE(QFile::exists(pdf));
}

// The commands share one dlgCommonDialog, so flags set for one dialog are still there when the
// next opens, even if the first was cancelled. The values run 0 at the start, 265 after printing
// with a selection, 3 after the font dialog and 264 after printing without a selection; colour,
// open and save show whatever they find.
TEST_F(PrintCommand, OpenSaveAndColourDialogsShowTheFlagsTheLastPrintOrFontLeft) {
    type(QStringLiteral("文字"));
    const SeenDialog beforeAny = answerDialog([&] { main->mnuFileOpen->trigger(); }, cancelDialog);
    EXPECT_EQ(beforeAny.flags, 0);
    select(0, 1);
    answerDialog([&] { main->mnuFilePrint->trigger(); }, cancelDialog);
    EXPECT_EQ(answerDialog([&] { main->mnuTxtColor->trigger(); }, cancelDialog).flags, 265);
    const SeenDialog font = answerDialog([&] { main->mnuTxtFont->trigger(); }, cancelDialog);
    EXPECT_EQ(font.kind, QStringLiteral("font"));
    EXPECT_EQ(font.flags, 3);
    EXPECT_EQ(answerDialog([&] { main->mnuTxtColor->trigger(); }, cancelDialog).flags, 3);
    EXPECT_EQ(answerDialog([&] { main->mnuFileSaveAs->trigger(); }, cancelDialog).flags, 3);
    select(2, 2);
    // Print replaces the flags instead of adding to them: 264 combined with the 3 left by the font
    // dialog would give 267.
    EXPECT_EQ(answerDialog([&] { main->mnuFilePrint->trigger(); }, cancelDialog).flags, 264);
}

} // namespace
