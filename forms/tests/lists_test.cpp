/*
 * Runs the folder, file and drive list controls as shown windows against temporary folders and the
 * machine's own volumes. Fixtures build the files first and then show the control, waiting until
 * the window is exposed so that mouse clicks and grabbed images work. Tests write a path, pattern
 * or drive, or click an entry, and compare the entry texts, the chosen entry, the count of signals
 * raised and the kind of error thrown. The failure tests record the state beforehand and expect it
 * unchanged, with no Change signal where one is watched.
 */
#include "forms/controls/drivelist.h"
#include "forms/controls/filelist.h"
#include "forms/controls/folderlist.h"
#include "forms/errors.h"
#include "forms/testing/formstest.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/fsuid.h>
#include <unistd.h>

using namespace forms;
using forms::testing::answerMessageBoxes;
using forms::testing::clickEntry;
using forms::testing::colourShare;
using forms::testing::itemTexts;
using forms::testing::waitUntil;

namespace {

// Creates an empty file, closed when the QFile goes out of scope. The assertion returns from this
// helper alone: the caller carries on after a failure, though the test is marked failed.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A folder tree: root/{Music/{Old}, Video, .hidden} and a plain file.
class FolderListTest : public ::testing::Test {
protected:
    // Lays out what must be shown (Music, Video) beside what must not: a dot folder, a plain file,
    // and Old, which lies one level too deep until Music is opened.
    void SetUp() override {
        ASSERT_TRUE(tree.isValid());
        QDir root(tree.path());
        ASSERT_TRUE(root.mkpath("Music/Old"));
        ASSERT_TRUE(root.mkpath("Video"));
        ASSERT_TRUE(root.mkpath(".hidden"));
        touch(root.filePath("notes.txt"));
        // Colours keep red in the lowest byte, so 0x0000FFFF is red 255, green 255, blue 0: the
        // yellow that the palette check expects.
        list = std::make_unique<FolderList>(
            ControlDecl{.name = QStringLiteral("Dir1"), .rect = {0, 0, 3000, 4000}, .backColor = 0x0000FFFF},
            nullptr);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }

    QTemporaryDir tree;
    // Declared after the tree, so it is destroyed first and the control is gone before its folder
    // is deleted.
    std::unique_ptr<FolderList> list;
};

TEST_F(FolderListTest, ShowsTheAncestorsTheFolderAndItsVisibleSubfolders) {
    list->setPath(tree.path());
    // The split includes the folder itself: "/tmp/xy" gives "tmp" and "xy". With "/" in row 0, the
    // folder on view stands in row 2, which equals the size of this list.
    const QStringList ancestors = QDir::cleanPath(tree.path()).split(u'/', Qt::SkipEmptyParts);
    QStringList expected{QStringLiteral("/")};
    expected << ancestors << QStringLiteral("Music") << QStringLiteral("Video");
    EXPECT_EQ(itemTexts(*list), expected);
    EXPECT_EQ(list->currentRow(), ancestors.size()) << "the current folder is the chosen entry";
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(255, 255, 0));
}

TEST_F(FolderListTest, WritingThePathRaisesChangeEveryTime) {
    QSignalSpy changes(list.get(), &FolderList::Change);
    // The trailing slash is there to be dropped: the path reads back in its cleaned form.
    list->setPath(tree.path() + "/Music/");
    EXPECT_EQ(list->path(), QDir::cleanPath(tree.path() + "/Music"));
    // Writing the path it already has must still raise Change, so the count reaches 2 without any
    // real move.
    list->setPath(list->path());
    EXPECT_EQ(changes.count(), 2);
    // The root is the one path whose slash has to survive the cleaning.
    list->setPath("/");
    EXPECT_EQ(list->path(), QStringLiteral("/"));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("/"));
}

TEST_F(FolderListTest, ADoubleClickOpensASubfolderOrAnAncestor) {
    list->setPath(tree.path());
    QSignalSpy changes(list.get(), &FolderList::Change);
    // The true argument makes it a double click, the gesture that opens an entry.
    clickEntry(*list, QStringLiteral("Music"), true);
    EXPECT_EQ(list->path(), QDir::cleanPath(tree.path() + "/Music"));
    EXPECT_EQ(itemTexts(*list).last(), QStringLiteral("Old"));
    // Row 0 is the root, so this goes up several levels in one step, and the second Change comes
    // from it.
    clickEntry(*list, list->item(0)->text(), true);
    EXPECT_EQ(list->path(), QStringLiteral("/"));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(FolderListTest, OpeningAFolderThatHasGoneReportsTheErrorAndKeepsTheList) {
    list->setPath(tree.path());
    const QStringList before = itemTexts(*list);
    // Removed behind the control's back: the list still shows Video, so the double click tries to
    // open a folder that no longer exists.
    ASSERT_TRUE(QDir(tree.path() + "/Video").removeRecursively());
    QSignalSpy changes(list.get(), &FolderList::Change);
    // A user's double click has no caller to catch an exception, so the error arrives as a message
    // box. The helper runs the action and returns the boxes it answered.
    const auto boxes = answerMessageBoxes([&] { clickEntry(*list, QStringLiteral("Video"), true); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, standardMessage(ErrorKind::PathNotFound));
    EXPECT_EQ(list->path(), QDir::cleanPath(tree.path()));
    EXPECT_EQ(itemTexts(*list), before);
    EXPECT_EQ(changes.count(), 0);
    // The click fell on Video, so the current entry and the selection must both return to the
    // folder on view; each is checked, as Qt keeps them separately.
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), QFileInfo(tree.path()).fileName())
        << "the highlight goes back to the folder on view";
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>({list->currentItem()}));
}

struct BadFolder {
    const char* name;
    const char* relative; // below the test tree
    ErrorKind kind;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadFolder. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadFolder& folder, std::ostream* out) {
    *out << folder.name;
}

// Writes the path as an ordinary user would: the superuser reads every folder, unless its
// filesystem identity is dropped for the call (which also drops its override of permissions).
void setPathAsUser(FolderList& list, const QString& path) {
    const bool superuser = ::geteuid() == 0;
    if (superuser)
        ::setfsuid(65534);
    // The identity has to come back on both ways out, since the callers expect setPath to throw.
    // Left dropped, it would stay with this thread for the tests that follow.
    try {
        list.setPath(path);
    } catch (...) {
        if (superuser)
            ::setfsuid(0);
        throw;
    }
    if (superuser)
        ::setfsuid(0);
}

class FolderErrors : public FolderListTest, public ::testing::WithParamInterface<BadFolder> {};

// Covers errors met when the path is written from code: they are thrown to the caller, unlike
// those of a double click, and leave path, entries and signal count alone.
TEST_P(FolderErrors, AreRunTimeErrorsThatChangeNothing) {
    QDir(tree.path()).mkpath("Locked");
    // Write permission alone: the folder exists, but nobody without an override can read its
    // entries.
    QFile::setPermissions(tree.path() + "/Locked", QFileDevice::WriteOwner);
    // A temporary folder is open to its owner only. Execute permission for the others lets the
    // dropped identity pass through it and reach Locked; without that, every case would already
    // fail at the parent.
    QFile::setPermissions(tree.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                           QFileDevice::ExeOther);
    list->setPath(tree.path());
    const QStringList before = itemTexts(*list);
    QSignalSpy changes(list.get(), &FolderList::Change);
    try {
        setPathAsUser(*list, tree.path() + "/" + GetParam().relative);
        // Reached only if nothing was thrown; it records the failure and leaves the test.
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), GetParam().kind);
    }
    EXPECT_EQ(list->path(), QDir::cleanPath(tree.path()));
    EXPECT_EQ(itemTexts(*list), before);
    EXPECT_EQ(changes.count(), 0);
    // Reading must be allowed again, or an ordinary user's clean-up could not list and remove the
    // folder.
    QFile::setPermissions(tree.path() + "/Locked",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A plain file counts as a path not found, just like a name that does not exist; only a real
// folder that refuses reading is a permission error. The last argument names the cases, so the
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Folders, FolderErrors,
                         ::testing::Values(BadFolder{"Missing", "NoSuchFolder", ErrorKind::PathNotFound},
                                           BadFolder{"AFile", "notes.txt", ErrorKind::PathNotFound},
                                           BadFolder{"Unreadable", "Locked", ErrorKind::PermissionDenied}),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder holding each media extension in both cases, and files that must not be listed.
class FileListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The last four names are near misses: no media extension, one that is not at the end, a
        // name without a dot, and a hidden file that would otherwise match.
        for (const char* name : {"a.wav", "B.WAV", "c.mid", "D.MID", "e.avi", "F.Avi", "g.mpg", "H.MPG",
                                 "i.dat", "J.DAT", "notes.txt", "k.wav.bak", "wav", ".hidden.wav"})
            touch(folder.filePath(name));
        // A folder whose name matches the pattern, to show that names alone do not decide: it must
        // not appear among the files.
        QDir(folder.path()).mkdir("folder.wav");
        list = std::make_unique<FileList>(
            FileListDecl{.control = {.name = QStringLiteral("File1"), .rect = {0, 0, 3000, 4000}},
                         .pattern = QStringLiteral("*.wav;*.mid;*.avi;*.mpg;*.dat")},
            nullptr);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }

    QTemporaryDir folder;
    std::unique_ptr<FileList> list;
};

struct PatternCase {
    const char* name;
    const char* pattern;
    QStringList listed;
};

void PrintTo(const PatternCase& pattern, std::ostream* out) {
    *out << pattern.pattern;
}

class FilePatterns : public FileListTest, public ::testing::WithParamInterface<PatternCase> {};

// The expected order ignores case: a.wav, B.WAV, c.mid. Sorting by character code would put the
// capitals first.
TEST_P(FilePatterns, ListTheMatchingVisibleFilesByName) {
    list->setPattern(GetParam().pattern);
    list->setPath(folder.path());
    EXPECT_EQ(itemTexts(*list), GetParam().listed);
}

// Patterns are separated by semicolons, trimmed of spaces and matched without regard to case.
// "*.*" stands for every visible file, so it lists "wav" although that has no dot, while the
// hidden file and the folder stay out.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FilePatterns,
    ::testing::Values(PatternCase{"MediaFiles",
                                  "*.wav;*.mid;*.avi;*.mpg;*.dat",
                                  {"a.wav", "B.WAV", "c.mid", "D.MID", "e.avi", "F.Avi", "g.mpg", "H.MPG",
                                   "i.dat", "J.DAT"}},
                      PatternCase{"UpperCasePattern", "*.WAV", {"a.wav", "B.WAV"}},
                      PatternCase{"SpacesAroundPatterns", " *.mid ; *.txt ", {"c.mid", "D.MID", "notes.txt"}},
                      PatternCase{"SingleCharacter", "?.dat", {"i.dat", "J.DAT"}},
                      PatternCase{"EveryFile",
                                  "*.*",
                                  {"a.wav", "B.WAV", "c.mid", "D.MID", "e.avi", "F.Avi", "g.mpg", "H.MPG",
                                   "i.dat", "J.DAT", "k.wav.bak", "notes.txt", "wav"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileListTest, AClickChoosesAFileAndRaisesClick) {
    list->setPath(folder.path());
    EXPECT_EQ(list->fileName(), QString()) << "nothing is chosen at first";
    QSignalSpy clicks(list.get(), &FileList::Click);
    // Rows count from 0 in the sorted list: a.wav, B.WAV, then c.mid in row 2.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list->fileName(), QStringLiteral("c.mid"));
    list->setFocus();
    // Moving with the keyboard counts as a click too: Down goes to row 3 and raises the signal a
    // second time.
    QTest::keyClick(list.get(), Qt::Key_Down);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(list->fileName(), QStringLiteral("D.MID"));
}

TEST_F(FileListTest, AnUnreadablePathKeepsTheList) {
    list->setPath(folder.path());
    const QStringList before = itemTexts(*list);
    // Nothing called "gone" was ever created, so the write throws and the earlier folder stays
    // listed.
    EXPECT_THROW(list->setPath(folder.filePath("gone")), RuntimeError);
    EXPECT_EQ(list->path(), QDir::cleanPath(folder.path()));
    EXPECT_EQ(itemTexts(*list), before);
}

class DriveListTest : public ::testing::Test {
protected:
    void SetUp() override {
        list = std::make_unique<DriveList>(
            ControlDecl{.name = QStringLiteral("Drive1"), .rect = {0, 0, 3000, 300}}, nullptr);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    std::unique_ptr<DriveList> list;
};

TEST_F(DriveListTest, ListsTheRootVolumeAndNoPseudoFilesystem) {
    ASSERT_GE(list->count(), 1);
    // An entry's text starts with the volume's root path, and anything more follows a space;
    // section keeps the part before the first space.
    EXPECT_EQ(list->itemText(0).section(u' ', 0, 0), QStringLiteral("/"));
    for (int index = 0; index < list->count(); ++index) {
        const QString root = list->itemText(index).section(u' ', 0, 0);
        for (const char* pseudo : {"/proc", "/sys", "/dev", "/run/user"})
            EXPECT_FALSE(root.startsWith(pseudo)) << root.toStdString();
    }
    // The working folder's volume may be one that the list leaves out. findData then gives -1 and
    // the root is expected instead. It searches the entries' data, not their texts, so that data
    // must hold the bare root path.
    const QString working = QStorageInfo(QDir::currentPath()).rootPath();
    EXPECT_EQ(list->drive(), list->findData(working) >= 0 ? working : QStringLiteral("/"))
        << "it starts at the volume of the working folder";
}

TEST_F(DriveListTest, TheDriveIsAPathTheFolderListTakes) {
    QSignalSpy changes(list.get(), &DriveList::Change);
    list->setDrive("/");
    // One Change is due even if the list already stood at "/", as it may at the start.
    EXPECT_EQ(changes.count(), 1);
    FolderList folders(ControlDecl{.name = QStringLiteral("Dir1")}, nullptr);
    folders.setPath(list->drive());
    EXPECT_EQ(folders.path(), QStringLiteral("/"));
}

TEST_F(DriveListTest, AnUnknownDriveIsNotReadyAndChangesNothing) {
    // Set before the spy exists, so its own Change is not counted below.
    list->setDrive("/");
    QSignalSpy changes(list.get(), &DriveList::Change);
    try {
        list->setDrive("/no/such/volume");
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::DeviceNotReady);
    }
    EXPECT_EQ(list->drive(), QStringLiteral("/"));
    EXPECT_EQ(changes.count(), 0);
}

TEST(DriveListColours, TheDeclaredBackgroundFillsTheClosedAndTheOpenList) {
    const QColor yellow(255, 255, 0);
    DriveList list(
        ControlDecl{.name = QStringLiteral("Drive1"), .rect = {0, 0, 1935, 300}, .backColor = 0x0000FFFF},
        nullptr);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // More than half leaves room for the text, arrow and frame, which have colours of their own.
    EXPECT_GT(colourShare(list.grab().toImage(), yellow), 0.5) << "the closed list's field";

    QTest::mouseClick(&list, Qt::LeftButton);
    QAbstractItemView* open = list.view();
    // The popup opens through the event loop, so its visibility is waited for before anything is
    // grabbed.
    ASSERT_TRUE(waitUntil([&] { return open->isVisible(); }));
    // The chosen entry is highlighted and framed: with none chosen, the background shows.
    open->selectionModel()->clear();
    EXPECT_GT(colourShare(open->viewport()->grab().toImage(), yellow), 0.5) << "the open list";
    // Closes the popup before the list, a local object, is destroyed at the end of the test.
    QTest::keyClick(open, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !open->isVisible(); }));
}

} // namespace

int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("forms"));
}
