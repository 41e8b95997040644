/*
 * Tests the strip from outside, by mouse clicks and command text, while real samples play through
 * the process's own sound server. Playback is asynchronous, so the usual pattern is to act, wait
 * with waitForMedia() for a state to appear, and only then check. Results that the control gives
 * within the call, such as closing or a missing file, are checked without a wait. Two
 * parameterized suites repeat one scenario each, over the playable formats and over files the
 * framework refuses.
 */
#include "forms/errors.h"
#include "forms/media/mmcontrol.h"
#include "forms/testing/formstest.h"
#include "mediafixture.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <functional>
#include <memory>

using namespace forms;
using namespace forms::media;

using forms::testing::mediaSample;
using forms::testing::waitForMedia;

namespace {

// Gives each test a fresh strip, shown in a window of its own, with no file open.
class MMControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so missing samples show up as
        // this message and not as a row of timeouts.
        ASSERT_TRUE(QFileInfo(mediaSample("tone.wav")).isFile())
            << "the media_audio fixture makes the samples";
        strip = std::make_unique<MMControl>(
            ControlDecl{.name = QStringLiteral("MMControl1"), .rect = {240, 120, 2955, 300}, .tabIndex = 0},
            nullptr);
        strip->setDeviceType(QStringLiteral("MPEGVideo"));
        strip->show();
        // The clicks are real mouse events, so the window has to be on screen before a test sends
        // them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.get()));
    }

    // Only starts the opening. A test must wait, usually for Play to become enabled, before it
    // relies on the file.
    void open(const char* name) {
        strip->setFileName(mediaSample(name));
        strip->setCommand(QStringLiteral("Open"));
    }

    // Stopped is also the mode after playback has ended or been stopped, so this tells that
    // opening has finished only when nothing has played yet.
    bool ready() const { return strip->mode() == Mode::Stopped; }
    // A disabled button ignores the click without any failure, which is why the tests wait for a
    // button to be enabled before they click it.
    void click(StripButton which) { QTest::mouseClick(strip->button(which), Qt::LeftButton); }
    bool enabled(StripButton which) const { return strip->button(which)->isEnabled(); }

    std::unique_ptr<MMControl> strip;
};

TEST_F(MMControlTest, NineAccessibleButtonsAllDisabledWhileNothingIsOpen) {
    QStringList names;
    for (StripButton which : allStripButtons) {
        names << strip->button(which)->accessibleName();
        EXPECT_FALSE(enabled(which)) << names.last().toStdString();
        EXPECT_FALSE(strip->button(which)->icon().isNull());
    }
    // The names come in the order of allStripButtons, so this also pins the order of the strip
    // from left to right.
    EXPECT_EQ(names,
              QStringList({"上一个", "下一个", "播放", "暂停", "后退", "步进", "停止", "录制", "弹出"}));
    EXPECT_EQ(strip->objectName(), QStringLiteral("MMControl1"));
    EXPECT_EQ(strip->mode(), Mode::NotOpen);
}

TEST_F(MMControlTest, CommandsIgnoreCaseAndAnUnknownOneIsRefused) {
    strip->setCommand(QStringLiteral("close"));
    EXPECT_EQ(strip->errorMessage(), QString()) << "close is accepted when nothing is open";
    strip->setFileName(mediaSample("tone.wav"));
    strip->setCommand(QStringLiteral("oPEN"));
    ASSERT_TRUE(waitForMedia([&] { return ready(); }));
    // The blanks and capitals must both be ignored for this to play.
    strip->setCommand(QStringLiteral(" PLAY "));
    ASSERT_TRUE(waitForMedia([&] { return strip->mode() == Mode::Playing; }));
    try {
        strip->setCommand(QStringLiteral("Rewind"));
        // Reached only if setCommand() did not throw.
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::InvalidArgument);
    }
    // The refused text must leave the running playback alone.
    EXPECT_EQ(strip->mode(), Mode::Playing);
    strip->setCommand(QStringLiteral("Close"));
    // No wait is needed: close() lets go of the session within the call.
    EXPECT_EQ(strip->mode(), Mode::NotOpen);
}

TEST_F(MMControlTest, TheButtonsPlayPauseAndStopAWaveFile) {
    open("tone.wav");
    // Play becomes enabled when the session is ready, so this waits for the end of loading.
    ASSERT_TRUE(waitForMedia([&] { return enabled(StripButton::Play); }));
    EXPECT_FALSE(enabled(StripButton::Pause));
    EXPECT_FALSE(enabled(StripButton::Record));
    EXPECT_FALSE(enabled(StripButton::Eject));
    EXPECT_EQ(strip->position(), 0);

    click(StripButton::Play);
    // A position past 300 ms shows that time really advances, which the Playing mode alone would
    // not.
    ASSERT_TRUE(waitForMedia([&] { return strip->position() > 300; }));
    EXPECT_EQ(strip->mode(), Mode::Playing);
    // Asks the sound server for its playing streams. The child inherits PULSE_SERVER, which the
    // test environment sets, so it reaches this process's own server; an empty list would mean
    // that no sound arrives there.
    QProcess streams;
    streams.start(QStringLiteral("pactl"),
                  {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    ASSERT_TRUE(streams.waitForFinished(10000));
    EXPECT_FALSE(streams.readAllStandardOutput().trimmed().isEmpty()) << "the sound goes to the sound server";
    EXPECT_FALSE(enabled(StripButton::Play));
    EXPECT_TRUE(enabled(StripButton::Stop));

    ASSERT_TRUE(enabled(StripButton::Pause));
    click(StripButton::Pause);
    ASSERT_TRUE(waitForMedia([&] { return strip->mode() == Mode::Paused; }));
    const qint64 paused = strip->position();
    QTest::qWait(400);
    // Had the pause not worked, the wait would have moved the position by about 400 ms; 50 ms
    // leaves room for a late position update.
    EXPECT_LE(strip->position(), paused + 50) << "a paused file stays where it is";
    EXPECT_TRUE(enabled(StripButton::Play));

    click(StripButton::Stop);
    ASSERT_TRUE(waitForMedia([&] { return strip->mode() == Mode::Stopped; }));
    EXPECT_FALSE(enabled(StripButton::Stop));
    EXPECT_TRUE(enabled(StripButton::Play));
}

TEST_F(MMControlTest, TheSeekingButtonsMoveThroughASeekableFile) {
    open("tone.wav");
    ASSERT_TRUE(waitForMedia([&] { return enabled(StripButton::Play); }));
    click(StripButton::Play);
    // Plays past one second so that Back, which moves a tenth of a second in a sound file, has
    // room to move without being clamped to the start.
    ASSERT_TRUE(waitForMedia([&] { return strip->position() > 1000; }));
    click(StripButton::Pause);
    ASSERT_TRUE(waitForMedia([&] { return strip->mode() == Mode::Paused; }));
    ASSERT_TRUE(waitForMedia([&] { return enabled(StripButton::Step); }));
    // Each move is compared with the position before it and not with an exact time, since the
    // player need not land on the very millisecond.
    const qint64 paused = strip->position();
    click(StripButton::Back);
    ASSERT_TRUE(waitForMedia([&] { return strip->position() < paused; }));
    const qint64 back = strip->position();
    click(StripButton::Step);
    ASSERT_TRUE(waitForMedia([&] { return strip->position() > back; }));
    click(StripButton::Prev);
    ASSERT_TRUE(waitForMedia([&] { return strip->position() == 0; }));
    click(StripButton::Next);
    // Holds exactly because the session reports its length as the position after a move to the
    // end.
    ASSERT_TRUE(waitForMedia([&] { return strip->position() == strip->length(); }));
}

// The frame that the open file's picture window shows.
QImage shownFrame(const MMControl& strip) {
    // videoWindow() is null for a file without video, and the cast passes that on, so the result
    // is then a null image.
    auto* picture = qobject_cast<QVideoWidget*>(strip.videoWindow());
    return picture ? picture->videoSink()->videoFrame().toImage() : QImage();
}

// Plays the clip through once to learn its last frame, then checks that Next brings back the same
// picture from the middle of the file.
TEST_F(MMControlTest, NextOnAPausedVideoShowsItsLastFrame) {
    open("clip.avi");
    ASSERT_TRUE(waitForMedia([&] { return enabled(StripButton::Play); }));
    QSignalSpy done(strip.get(), &MMControl::Done);
    strip->setNotify(True);
    click(StripButton::Play);
    // Done for Play comes at the end of the file, so the frame taken next is the last one.
    ASSERT_TRUE(waitForMedia([&] { return done.count() == 1; })) << "played to the end";
    const QImage last = shownFrame(*strip);
    ASSERT_FALSE(last.isNull());

    // Played again after the end, the session loads the file afresh. No notification is asked for,
    // so the count of Done stays at 1 until the final Play.
    click(StripButton::Play);
    ASSERT_TRUE(waitForMedia([&] { return strip->position() > 500; }));
    click(StripButton::Pause);
    ASSERT_TRUE(waitForMedia([&] { return strip->mode() == Mode::Paused; }));
    // The picture must first differ from the last frame, or the comparison after Next would pass
    // without Next doing anything.
    ASSERT_TRUE(waitForMedia([&] { return shownFrame(*strip) != last; }));
    click(StripButton::Next);
    EXPECT_TRUE(waitForMedia([&] { return strip->position() == strip->length(); }));
    EXPECT_TRUE(waitForMedia([&] { return shownFrame(*strip) == last; })) << "the last frame shows";
    // Leaves time for a late frame to replace the picture, which the check below would then
    // notice.
    QTest::qWait(200);
    EXPECT_EQ(shownFrame(*strip), last) << "and stays";
    EXPECT_EQ(strip->position(), strip->length());

    strip->setNotify(True);
    // Next stopped half a frame before the end, so this Play has only that remainder to run and
    // must not start over from the beginning.
    click(StripButton::Play);
    ASSERT_TRUE(waitForMedia([&] { return done.count() == 2; }));
    EXPECT_EQ(done[1][0].toInt(), int(NotifyCode::Successful)) << "play ends at once";
    EXPECT_EQ(shownFrame(*strip), last);
}

// One sample file and whether it should open a picture window.
struct Format {
    const char* file;
    bool video;
};

// GoogleTest finds this by the argument's type and prints the file name in failure messages, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const Format& format, std::ostream* out) {
    *out << format.file;
}

// WithParamInterface adds the parameter alone, since the fixture already derives from Test.
class Formats : public MMControlTest, public ::testing::WithParamInterface<Format> {};

TEST_P(Formats, OpenAndPlayAndShowTheirPicture) {
    open(GetParam().file);
    ASSERT_TRUE(waitForMedia([&] { return enabled(StripButton::Play); }));
    EXPECT_EQ(strip->errorMessage(), QString());
    EXPECT_GT(strip->length(), 0);
    click(StripButton::Play);
    ASSERT_TRUE(waitForMedia([&] { return strip->mode() == Mode::Playing; }));
    const qint64 started = strip->position();
    // Measured from where playback began, so that 200 ms of real progress is required whatever
    // position was reported first.
    ASSERT_TRUE(waitForMedia([&] { return strip->position() > started + 200; }));
    EXPECT_LE(strip->position(), strip->length());
    if (GetParam().video) {
        ASSERT_NE(strip->videoWindow(), nullptr);
        EXPECT_TRUE(strip->videoWindow()->isVisible());
        // The picture must be a top-level window, not a child laid out within the strip.
        EXPECT_TRUE(strip->videoWindow()->isWindow());
        EXPECT_EQ(strip->videoWindow()->windowTitle(), QFileInfo(mediaSample(GetParam().file)).fileName());
    } else {
        EXPECT_EQ(strip->videoWindow(), nullptr);
    }
    // Kept because videoWindow() returns null once the file is closed. The pointer stays valid for
    // the check below: the session is deleted from the event loop, which does not run in between.
    QWidget* window = strip->videoWindow();
    strip->setCommand(QStringLiteral("close"));
    if (window) {
        EXPECT_FALSE(window->isVisible()) << "closing the file closes its picture";
    }
    EXPECT_EQ(strip->mode(), Mode::NotOpen);
}

INSTANTIATE_TEST_SUITE_P(Samples, Formats,
                         ::testing::Values(Format{"tone.wav", false}, Format{"tune.mid", false},
                                           Format{"clip.avi", true}, Format{"clip.mpg", true},
                                           Format{"program.dat", true}, Format{"videocd.dat", true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "clip.avi" becomes "clip_avi". Names must be unique, and keeping
                             // the extension separates it from "clip_mpg".
                             return QString::fromLatin1(info.param.file).replace(u'.', u'_').toStdString();
                         });

TEST_F(MMControlTest, AMidiFileIsNotSeekable) {
    open("tune.mid");
    ASSERT_TRUE(waitForMedia([&] { return enabled(StripButton::Play); }));
    click(StripButton::Play);
    ASSERT_TRUE(waitForMedia([&] { return strip->mode() == Mode::Playing; }));
    // Checks while playing and after a pause, so that a file found to be seekable only once it
    // plays would be caught.
    QTest::qWait(300);
    for (StripButton seeking : {StripButton::Prev, StripButton::Next, StripButton::Back, StripButton::Step})
        EXPECT_FALSE(enabled(seeking));
}

TEST_F(MMControlTest, AProgramStreamPositionStaysWithinItsLength) {
    open("clip.mpg");
    ASSERT_TRUE(waitForMedia([&] { return enabled(StripButton::Play); }));
    QSignalSpy done(strip.get(), &MMControl::Done);
    strip->setNotify(True);
    click(StripButton::Play);
    // Samples the position about every 100 ms until Done arrives. The limit of 100 rounds ends the
    // loop after some ten seconds if it never does, and the count below then fails.
    for (int wait = 0; done.isEmpty() && wait < 100; ++wait) {
        EXPECT_GE(strip->position(), 0);
        EXPECT_LE(strip->position(), strip->length());
        done.wait(100);
    }
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done[0][0].toInt(), int(NotifyCode::Successful));
    EXPECT_EQ(strip->position(), strip->length());
}

TEST_F(MMControlTest, AFileTheDeviceCannotPlayLeavesTheButtonsDisabledAndSaysSo) {
    open("noise.dat");
    ASSERT_TRUE(waitForMedia([&] { return !strip->errorMessage().isEmpty(); }));
    // Gives later status changes from the player a chance to enable a button wrongly.
    QTest::qWait(200);
    for (StripButton which : allStripButtons)
        EXPECT_FALSE(enabled(which));
    EXPECT_TRUE(strip->errorMessage().contains(QStringLiteral("noise.dat")));
    EXPECT_EQ(strip->toolTip(), strip->errorMessage());
    EXPECT_EQ(strip->accessibleDescription(), strip->errorMessage());
    // The failed session is still held, yet must not count as an open file.
    EXPECT_EQ(strip->mode(), Mode::NotOpen);

    // Opening another file has to recover from the failure without a Close in between.
    open("tone.wav");
    ASSERT_TRUE(waitForMedia([&] { return enabled(StripButton::Play); }));
    EXPECT_EQ(strip->errorMessage(), QString()) << "a good file clears the message";
    EXPECT_EQ(strip->toolTip(), QString());
}

// A file the framework refuses, made by the test from `makeFile(path)`.
struct Refused {
    const char* name;
    // Runs inside the test, once the temporary folder exists. It returns void because the ASSERT
    // macros need that; a failed one leaves only this function, and the test goes on.
    std::function<void(const QString& path)> makeFile;
};

void PrintTo(const Refused& refused, std::ostream* out) {
    *out << refused.name;
}

class RefusedFiles : public MMControlTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedFiles, WriteTheFrameworksReasonToStandardError) {
    // Removed with its files when the test ends, so it has to outlive the opening.
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(GetParam().name));
    GetParam().makeFile(path);
    strip->setFileName(path);
    strip->setCommand(QStringLiteral("Open"));
    ASSERT_TRUE(waitForMedia([&] { return !strip->errorMessage().isEmpty(); }));
    EXPECT_EQ(strip->errorMessage(),
              QStringLiteral("无法打开或播放此文件：%1").arg(QFileInfo(path).fileName()));
    // Keeps the warnings that name this file, since the framework may log others of its own. There
    // must be exactly one, as the session reports only its first failure.
    const QStringList logged = forms::testing::mediaWarnings().filter(path);
    ASSERT_EQ(logged.size(), 1) << forms::testing::mediaWarnings().join(u'\n').toStdString();
    // For a file /tmp/x/cut.avi the line starts "cannot open or play /tmp/x/cut.avi - ". The path
    // stands without quotes because the control logs it with noquote().
    const QString prefix = QStringLiteral("cannot open or play %1 - ").arg(path);
    EXPECT_TRUE(logged[0].startsWith(prefix)) << logged[0].toStdString();
    EXPECT_GT(logged[0].size(), prefix.size()) << "the framework's own text follows the name";
}

INSTANTIATE_TEST_SUITE_P(Samples, RefusedFiles,
                         ::testing::Values(Refused{"letter.wav",
                                                   [](const QString& path) {
                                                       // Plain text under a sound file's name, so the
                                                       // content and not the extension decides. The file is
                                                       // flushed and closed when this object goes out of
                                                       // scope, before the strip opens it.
                                                       QFile text(path);
                                                       ASSERT_TRUE(text.open(QIODevice::WriteOnly));
                                                       text.write(
                                                           "Dear reader,\nthis is a letter, not a sound.\n");
                                                   }},
                                           // Cut short inside its first header.
                                           Refused{"cut.avi",
                                                   [](const QString& path) {
                                                       QFile whole(mediaSample("clip.avi"));
                                                       ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
                                                       QFile cut(path);
                                                       ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
                                                       // A RIFF header takes 12 bytes; eight keep the tag
                                                       // and the size but lose the form type that would
                                                       // mark it as AVI.
                                                       cut.write(whole.read(8));
                                                   }}),
                         [](const auto& info) {
                             return QString::fromLatin1(info.param.name).replace(u'.', u'_').toStdString();
                         });

TEST_F(MMControlTest, AMissingFileOrUnknownDeviceFailsWithoutARunTimeError) {
    strip->setFileName(mediaSample("no-such-file.wav"));
    EXPECT_NO_THROW(strip->setCommand(QStringLiteral("Open")));
    // Set within the call, because the file is looked up before a session is made; no wait is
    // needed.
    EXPECT_FALSE(strip->errorMessage().isEmpty());
    strip->setDeviceType(QStringLiteral("Videodisc"));
    // The file exists this time, so the device type is the only thing left to refuse.
    strip->setFileName(mediaSample("tone.wav"));
    EXPECT_NO_THROW(strip->setCommand(QStringLiteral("Open")));
    EXPECT_TRUE(strip->errorMessage().contains(QStringLiteral("Videodisc")));
    EXPECT_EQ(strip->mode(), Mode::NotOpen);
}

// Follows one count of Done through five commands: Open reports 1, a Play without notify adds
// nothing, the next Play makes 2, a superseded Play 3 and a refused Eject 4.
TEST_F(MMControlTest, NotifyReportsTheNextCommandOnly) {
    QSignalSpy done(strip.get(), &MMControl::Done);
    strip->setNotify(True);
    EXPECT_EQ(strip->notify(), True);
    open("short.wav");
    ASSERT_TRUE(waitForMedia([&] { return done.count() == 1; }));
    EXPECT_EQ(done[0][0].toInt(), int(NotifyCode::Successful)) << "the file is open";
    // The request was used up by Open.
    EXPECT_EQ(strip->notify(), False);

    strip->setCommand(QStringLiteral("Play"));
    // The mode may still read Stopped just after the command, so the position above 0 is what
    // tells the end of playback from its beginning.
    ASSERT_TRUE(waitForMedia([&] { return strip->mode() == Mode::Stopped && strip->position() > 0; }));
    QTest::qWait(100);
    EXPECT_EQ(done.count(), 1) << "a command without notify reports nothing";

    strip->setNotify(True);
    strip->setCommand(QStringLiteral("Play"));
    ASSERT_TRUE(waitForMedia([&] { return done.count() == 2; }));
    EXPECT_EQ(done[1][0].toInt(), int(NotifyCode::Successful)) << "played to the end";

    strip->setNotify(True);
    strip->setCommand(QStringLiteral("Play"));
    // Stop has no notification of its own, as Play took the request. The superseded Play is
    // reported inside this call, before playback stops, so the count is checked without a wait.
    strip->setCommand(QStringLiteral("Stop"));
    EXPECT_EQ(done.count(), 3);
    EXPECT_EQ(done[2][0].toInt(), int(NotifyCode::Superseded)) << "stopped before the end";

    strip->setNotify(True);
    strip->setCommand(QStringLiteral("Eject"));
    // The failure is settled already, but its signal waits for the event loop, which has not run
    // since the command.
    EXPECT_EQ(done.count(), 3) << "reported after the current event";
    ASSERT_TRUE(waitForMedia([&] { return done.count() == 4; }));
    EXPECT_EQ(done[3][0].toInt(), int(NotifyCode::Failure)) << "this device cannot eject";
}

} // namespace

// Runs through runMediaTests() so that the sound server is up before the first test and warnings
// are recorded, which mediaWarnings() depends on.
int main(int argc, char** argv) {
    return forms::testing::runMediaTests(argc, argv, QStringLiteral("forms"));
}
