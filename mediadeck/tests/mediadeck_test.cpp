/*
 * Drives the real player form with simulated clicks over a temporary folder of media samples.
 * Player copies the samples, shows the form and offers helpers that unfold it, browse to the
 * folder and start a file; the tests then check the folding, the lists and the playback. Opening
 * and playing finish some time after the click, so the tests wait on a condition before they look
 * at the result. Formats repeats the open-and-play test for one file of each kind.
 */
#include "forms/errors.h"
#include "forms/media/tests/mediafixture.h"
#include "forms/testing/formstest.h"
#include "mediadeck.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace forms;
using forms::media::Mode;
using forms::media::StripButton;
using forms::testing::answerMessageBoxes;
using forms::testing::clickEntry;
using forms::testing::colourShare;
using forms::testing::itemTexts;
using forms::testing::mediaSample;
using forms::testing::waitForMedia;

namespace {

// The player's window as the program shows it, over a folder of media samples:
// media/{tone.wav, other.wav, TUNE.MID, clip.avi, CLIP.MPG, program.dat, videocd.DAT, noise.dat,
// notes.txt, Music/{deep.wav}}.
class Player : public forms::testing::ShownForm<mediadeck> {
protected:
    // The samples are copied before the base class's SetUp shows the form, so they are on disk
    // before any list can read the folder.
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(mediaSample("tone.wav")).isFile())
            << "the media_audio fixture makes the samples";
        QDir root(tree.path());
        ASSERT_TRUE(root.mkpath("media/Music"));
        // Cleaned so that it compares equal, as text, to the path the folder list reports.
        media = QDir::cleanPath(root.filePath("media"));
        // Some names change to upper case to test that the pattern ignores case. notes.txt holds
        // real sound, so only its extension can keep it out of the list.
        const std::pair<const char*, const char*> copies[] = {
            {"tone.wav", "tone.wav"},       {"other.wav", "other.wav"}, {"tune.mid", "TUNE.MID"},
            {"clip.avi", "clip.avi"},       {"clip.mpg", "CLIP.MPG"},   {"program.dat", "program.dat"},
            {"videocd.dat", "videocd.DAT"}, {"noise.dat", "noise.dat"}, {"short.wav", "notes.txt"},
            {"short.wav", "Music/deep.wav"}};
        for (const auto& [from, to] : copies)
            ASSERT_TRUE(QFile::copy(mediaSample(from), media + "/" + to)) << to;
        ShownForm::SetUp();
    }

    // Clicks only while folded, so calling it twice does not fold the window again.
    void unfold() {
        if (form->ShowCommand->caption() == QStringLiteral("Select"))
            QTest::mouseClick(form->ShowCommand, Qt::LeftButton);
    }

    // Opens the sample folder as a user does: from the drive's root, one double click a level.
    void browseToMedia() {
        unfold();
        form->Drive1->setDrive(QStringLiteral("/"));
        // A path such as "/tmp/x/media" becomes the entries tmp, x and media, each opened in turn
        // from the root.
        for (const QString& part : media.split(u'/', Qt::SkipEmptyParts))
            clickEntry(*form->Dir1, part, true);
        ASSERT_EQ(form->Dir1->path(), media);
    }

    QToolButton* stripButton(StripButton which) const { return form->MMControl1->button(which); }

    void chooseAndPlay(const QString& name) {
        clickEntry(*form->File1, name);
        // Play becomes enabled once the file is open; a click before that would do nothing.
        ASSERT_TRUE(waitForMedia([&] { return stripButton(StripButton::Play)->isEnabled(); }));
        QTest::mouseClick(stripButton(StripButton::Play), Qt::LeftButton);
        ASSERT_TRUE(waitForMedia([&] { return form->MMControl1->mode() == Mode::Playing; }));
    }

    // Deletes the folder and its samples when the fixture is destroyed after each test.
    QTemporaryDir tree;
    QString media;
};

// Section: folding.

TEST_F(Player, OpensFoldedToTheStripRow) {
    EXPECT_EQ(form->caption(), QStringLiteral("多媒体播放器"));
    EXPECT_EQ(form->ShowCommand->caption(), QStringLiteral("Select"));
    // The declared 0x00FF0000 has its blue in the high byte, hence full blue here.
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 0, 255));
    const QRect client = form->rect();
    EXPECT_TRUE(client.contains(form->MMControl1->geometry()));
    EXPECT_TRUE(client.contains(form->ShowCommand->geometry()));
    // The lists and the line are not hidden, just placed outside the client area, so the check
    // compares geometry and not visibility.
    for (QWidget* below : {static_cast<QWidget*>(form->Drive1), static_cast<QWidget*>(form->Dir1),
                           static_cast<QWidget*>(form->File1), static_cast<QWidget*>(form->Line1)})
        EXPECT_FALSE(client.intersects(below->geometry())) << below->objectName().toStdString();
    EXPECT_EQ(form->MMControl1->deviceType(), QStringLiteral("MPEGVideo"));
    EXPECT_EQ(form->MMControl1->mode(), Mode::NotOpen);
}

TEST_F(Player, TheButtonUnfoldsAndFoldsTheWindow) {
    QTest::mouseClick(form->ShowCommand, Qt::LeftButton);
    EXPECT_EQ(form->ShowCommand->caption(), QStringLiteral("Ok"));
    // The form's height is in twips, and 15 twips are one pixel at 96 dpi. 2940 is exactly 196
    // pixels, but 950 is 63.3, so the folded height can't be hit exactly.
    EXPECT_NEAR(form->height(), 2940, 15);
    for (QWidget* list : {static_cast<QWidget*>(form->Drive1), static_cast<QWidget*>(form->Dir1),
                          static_cast<QWidget*>(form->File1)})
        EXPECT_TRUE(form->rect().contains(list->geometry())) << list->objectName().toStdString();
    QTest::mouseClick(form->ShowCommand, Qt::LeftButton);
    EXPECT_EQ(form->ShowCommand->caption(), QStringLiteral("Select"));
    EXPECT_NEAR(form->height(), 950, 15);
    EXPECT_TRUE(form->rect().contains(form->ShowCommand->geometry()));
}

// The heights made by hand contradict the caption: 400 pixels while it says Select, 30 while it
// says Ok. Each click must still follow the caption.
TEST_F(Player, TheCaptionDecidesNotAHandMadeHeight) {
    // resize takes pixels, so the width is asked of QWidget by name; the form's own measures are
    // in twips.
    form->resize(form->QWidget::width(), 400);
    QTest::mouseClick(form->ShowCommand, Qt::LeftButton);
    EXPECT_EQ(form->ShowCommand->caption(), QStringLiteral("Ok"));
    EXPECT_NEAR(form->height(), 2940, 15);
    form->resize(form->QWidget::width(), 30);
    QTest::mouseClick(form->ShowCommand, Qt::LeftButton);
    EXPECT_EQ(form->ShowCommand->caption(), QStringLiteral("Select"));
    EXPECT_NEAR(form->height(), 950, 15);
}

// Section: the lists.

TEST_F(Player, DriveFolderAndFileListsFollowEachOther) {
    unfold();
    // Only the drive is set here; the folder and file paths must follow through the form's Change
    // handlers.
    form->Drive1->setDrive(QStringLiteral("/"));
    EXPECT_EQ(form->Dir1->path(), QStringLiteral("/"));
    EXPECT_EQ(form->File1->path(), QStringLiteral("/"));
    browseToMedia();
    EXPECT_EQ(form->File1->path(), media);
    // The expected order ignores case: CLIP.MPG stands between clip.avi and noise.dat.
    EXPECT_EQ(itemTexts(*form->File1), QStringList({"clip.avi", "CLIP.MPG", "noise.dat", "other.wav",
                                                    "program.dat", "tone.wav", "TUNE.MID", "videocd.DAT"}))
        << "every media extension in either case, and nothing else";
    clickEntry(*form->Dir1, QStringLiteral("Music"), true);
    EXPECT_EQ(form->File1->path(), media + "/Music");
    EXPECT_EQ(itemTexts(*form->File1), QStringList({"deep.wav"}));
}

TEST_F(Player, TheThreeListsArePaintedInTheirDeclaredYellow) {
    browseToMedia();
    const QColor yellow(255, 255, 0);
    // More than half, not all, since text, borders and the highlight cover part of each list.
    EXPECT_GT(colourShare(form->Drive1->grab().toImage(), yellow), 0.5);
    EXPECT_GT(colourShare(form->Dir1->viewport()->grab().toImage(), yellow), 0.5);
    EXPECT_GT(colourShare(form->File1->viewport()->grab().toImage(), yellow), 0.5);
}

TEST_F(Player, TheFullPathHasOneSeparatorInASubfolder) {
    browseToMedia();
    clickEntry(*form->Dir1, QStringLiteral("Music"), true);
    clickEntry(*form->File1, QStringLiteral("deep.wav"));
    EXPECT_EQ(form->MMControl1->fileName(), media + "/Music/deep.wav");
}

TEST_F(Player, TheFullPathInTheRootFolderUsesItsOwnSeparator) {
    unfold();
    form->Drive1->setDrive(QStringLiteral("/"));
    ASSERT_EQ(form->Dir1->path(), QStringLiteral("/"));
    // The root folder holds no media file to click, so the file list alone shows the samples.
    form->File1->setPath(media);
    clickEntry(*form->File1, QStringLiteral("tone.wav"));
    EXPECT_EQ(form->MMControl1->fileName(), QStringLiteral("/tone.wav"));
}

TEST_F(Player, AFolderThatCannotBeReadIsReportedAndThePlayerGoesOn) {
    browseToMedia();
    chooseAndPlay(QStringLiteral("tone.wav"));
    // Both lists are noted before the failure, to compare with afterwards.
    const QStringList folders = itemTexts(*form->Dir1);
    const QStringList files = itemTexts(*form->File1);
    // Removed behind the list's back: the entry still shows and can be double-clicked, but its
    // folder is gone.
    ASSERT_TRUE(QDir(media + "/Music").removeRecursively());
    const auto boxes = answerMessageBoxes([&] { clickEntry(*form->Dir1, QStringLiteral("Music"), true); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("mediadeck"));
    EXPECT_EQ(boxes[0].text, standardMessage(ErrorKind::PathNotFound));
    // The failed change must leave everything as it was: path, entries, highlight, files and the
    // sound still playing.
    EXPECT_EQ(form->Dir1->path(), media);
    EXPECT_EQ(itemTexts(*form->Dir1), folders);
    ASSERT_NE(form->Dir1->currentItem(), nullptr);
    EXPECT_EQ(form->Dir1->currentItem()->text(), QStringLiteral("media"))
        << "highlighted: the folder on view";
    EXPECT_EQ(itemTexts(*form->File1), files);
    EXPECT_EQ(form->MMControl1->mode(), Mode::Playing);
    EXPECT_TRUE(form->isVisible());
}

// Section: opening and playing.

TEST_F(Player, ClickingAFileOpensItWithoutPlayingIt) {
    browseToMedia();
    clickEntry(*form->File1, QStringLiteral("tone.wav"));
    EXPECT_EQ(form->MMControl1->fileName(), media + "/tone.wav");
    EXPECT_EQ(form->MMControl1->notify(), True);
    ASSERT_TRUE(waitForMedia([&] { return stripButton(StripButton::Play)->isEnabled(); }));
    // Gives playback that wrongly started by itself time to show in the mode and position.
    QTest::qWait(500);
    EXPECT_EQ(form->MMControl1->mode(), Mode::Stopped);
    EXPECT_EQ(form->MMControl1->position(), 0);
}

TEST_F(Player, ChoosingAnotherFileStopsTheOneThatPlays) {
    browseToMedia();
    chooseAndPlay(QStringLiteral("tone.wav"));
    clickEntry(*form->File1, QStringLiteral("other.wav"));
    // Checked straight after the click, with no wait, because the handler closes the old file
    // before it returns.
    EXPECT_NE(form->MMControl1->mode(), Mode::Playing);
    ASSERT_TRUE(waitForMedia([&] { return stripButton(StripButton::Play)->isEnabled(); }));
    QTest::qWait(500);
    EXPECT_EQ(form->MMControl1->fileName(), media + "/other.wav");
    EXPECT_EQ(form->MMControl1->mode(), Mode::Stopped);
    EXPECT_EQ(form->MMControl1->position(), 0);
}

TEST_F(Player, TheStripPlaysPausesAndStopsAWaveFile) {
    browseToMedia();
    chooseAndPlay(QStringLiteral("tone.wav"));
    // Lets the sound get under way, so that pausing happens in the middle and not at the start.
    ASSERT_TRUE(waitForMedia([&] { return form->MMControl1->position() > 300; }));
    QTest::mouseClick(form->ShowCommand, Qt::LeftButton);
    EXPECT_EQ(form->MMControl1->mode(), Mode::Playing) << "folding leaves playback alone";
    QTest::mouseClick(stripButton(StripButton::Pause), Qt::LeftButton);
    ASSERT_TRUE(waitForMedia([&] { return form->MMControl1->mode() == Mode::Paused; }));
    const qint64 paused = form->MMControl1->position();
    QTest::qWait(400);
    // The 50 allows for a position that moves on slightly while the pause takes hold.
    EXPECT_LE(form->MMControl1->position(), paused + 50);
    QTest::mouseClick(stripButton(StripButton::Play), Qt::LeftButton);
    // Going well past the paused position shows that playback really resumed.
    ASSERT_TRUE(waitForMedia([&] { return form->MMControl1->position() > paused + 200; }));
    QTest::mouseClick(stripButton(StripButton::Stop), Qt::LeftButton);
    ASSERT_TRUE(waitForMedia([&] { return form->MMControl1->mode() == Mode::Stopped; }));
    EXPECT_FALSE(stripButton(StripButton::Stop)->isEnabled());
}

// One sample and whether playing it should bring up a picture window.
struct MediaFile {
    const char* name;
    bool video;
};

// GoogleTest finds this by argument lookup, so it must stay in the type's namespace. Failures then
// show the file name in place of raw bytes.
void PrintTo(const MediaFile& file, std::ostream* out) {
    *out << file.name;
}

// Takes the fixture from Player and the sample from WithParamInterface, which is how GoogleTest
// adds parameters to an existing fixture.
class Formats : public Player, public ::testing::WithParamInterface<MediaFile> {};

TEST_P(Formats, OpenFromTheListAndPlay) {
    browseToMedia();
    // Choosing and playing run inside the call, so that a message box would be answered and
    // counted instead of blocking the test.
    const auto boxes = answerMessageBoxes([&] { chooseAndPlay(QString::fromLatin1(GetParam().name)); });
    EXPECT_TRUE(boxes.isEmpty());
    // Measured from here and not from zero, as playback has already begun.
    const qint64 started = form->MMControl1->position();
    ASSERT_TRUE(waitForMedia([&] { return form->MMControl1->position() > started + 200; }));
    QWidget* picture = form->MMControl1->videoWindow();
    // A sound file must give no window at all, a video file must give one.
    EXPECT_EQ(picture != nullptr, GetParam().video);
    if (picture) {
        EXPECT_TRUE(picture->isVisible());
        EXPECT_TRUE(picture->isWindow());
        EXPECT_NE(picture->window(), form->window()) << "the picture has a window of its own";
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, Formats,
                         ::testing::Values(MediaFile{"tone.wav", false}, MediaFile{"TUNE.MID", false},
                                           MediaFile{"clip.avi", true}, MediaFile{"CLIP.MPG", true},
                                           MediaFile{"program.dat", true}, MediaFile{"videocd.DAT", true}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "tone.wav" becomes "tone_wav".
                             return QString::fromLatin1(info.param.name).replace(u'.', u'_').toStdString();
                         });

TEST_F(Player, AFileTheDeviceCannotPlayBringsNoMessageFromTheProgram) {
    browseToMedia();
    const auto boxes = answerMessageBoxes([&] {
        // The file's extension matches the pattern, so it can be clicked; the failure shows only
        // when the device tries to open it.
        clickEntry(*form->File1, QStringLiteral("noise.dat"));
        ASSERT_TRUE(waitForMedia([&] { return !form->MMControl1->errorMessage().isEmpty(); }));
    });
    // The error is left to the strip: no box appears, every button is disabled and the tooltip is
    // filled.
    EXPECT_TRUE(boxes.isEmpty());
    for (StripButton which : forms::media::allStripButtons)
        EXPECT_FALSE(stripButton(which)->isEnabled());
    EXPECT_FALSE(form->MMControl1->toolTip().isEmpty());
}

} // namespace

// The tests have their own main because runMediaTests does the starting, under the program's name.
int main(int argc, char** argv) {
    return forms::testing::runMediaTests(argc, argv, QStringLiteral("mediadeck"));
}
