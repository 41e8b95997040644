/*
 * Drives the media strip through its commands, buttons and Done signal, with sample files and a
 * running sound server. Each test gets a fresh, visible strip from SetUp(), starts a file with
 * open() and then waits for a mode, position or enabled button before it checks anything. The
 * waiting matters because opening, playing and seeking finish in the event loop, not within the
 * call that starts them. Checks made without a wait are deliberate: they pin down what has to
 * happen at once.
 */
#include "errors.h"
#include "formstest.h"
#include "mediafixture.h"
#include "mmcontrol.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace forms;
using namespace forms::media;

using forms::testing::mediaLoadTimeout;
using forms::testing::mediaSample;

namespace {

// GoogleTest builds a new fixture object for each test, so no open file, notify setting or error
// message carries over from one test to the next.
class MMControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops here with a clear message if the samples are absent; otherwise tests would only
        // fail later, by running into their timeouts.
        ASSERT_TRUE(QFileInfo(mediaSample("tone.wav")).isFile())
            << "the media_audio fixture makes the samples";
        strip = std::make_unique<MMControl>(
            ControlDecl{.name = QStringLiteral("MMControl1"), .rect = {240, 120, 2955, 300}, .tabIndex = 0},
            nullptr);
        strip->setDeviceType(QStringLiteral("MPEGVideo"));
        strip->show();
        // The buttons are clicked with simulated mouse events, so the window has to be on screen
        // before a test body runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.get()));
    }

    // Only starts the opening. The file name has to be set before the command, and the caller must
    // wait for the outcome: an enabled Play button, ready(), a Done signal or an error message.
    void open(const char* name) {
        strip->setFileName(mediaSample(name));
        strip->setCommand(QStringLiteral("Open"));
    }

    // Stopped is also the mode after a file has played out, so this tells that opening has
    // finished only when asked straight after an Open.
    bool ready() const { return strip->mode() == Mode::Stopped; }
    // A disabled button ignores the click without failing the test, so wait for enabled() first
    // where the state may still be changing.
    void click(StripButton which) { QTest::mouseClick(strip->button(which), Qt::LeftButton); }
    bool enabled(StripButton which) const { return strip->button(which)->isEnabled(); }

    std::unique_ptr<MMControl> strip;
};

TEST_F(MMControlTest, NineAccessibleButtonsAllDisabledWhileNothingIsOpen) {
    QStringList names;
    // Collects the names in the order of allStripButtons; the expected list below follows that
    // order and has to change with it.
    for (StripButton which : allStripButtons) {
        names << strip->button(which)->accessibleName();
        EXPECT_FALSE(enabled(which)) << names.last().toStdString();
        EXPECT_FALSE(strip->button(which)->icon().isNull());
    }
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
    ASSERT_TRUE(forms::testing::waitUntil([&] { return ready(); }, mediaLoadTimeout));
    // Surrounding blanks are accepted as well as any mix of case.
    strip->setCommand(QStringLiteral(" PLAY "));
    ASSERT_TRUE(forms::testing::waitUntil([&] { return strip->mode() == Mode::Playing; }, mediaLoadTimeout));
    try {
        // The refusal must leave playback alone, which the mode check after the handler confirms.
        // FAIL() ends the test if nothing is thrown.
        strip->setCommand(QStringLiteral("Rewind"));
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::InvalidArgument);
    }
    EXPECT_EQ(strip->mode(), Mode::Playing);
    strip->setCommand(QStringLiteral("Close"));
    EXPECT_EQ(strip->mode(), Mode::NotOpen);
}

TEST_F(MMControlTest, TheButtonsPlayPauseAndStopAWaveFile) {
    open("tone.wav");
    ASSERT_TRUE(forms::testing::waitUntil([&] { return enabled(StripButton::Play); }, mediaLoadTimeout));
    EXPECT_FALSE(enabled(StripButton::Pause));
    EXPECT_FALSE(enabled(StripButton::Record));
    EXPECT_FALSE(enabled(StripButton::Eject));
    EXPECT_EQ(strip->position(), 0);

    click(StripButton::Play);
    // Waits for the position as well as the mode, since only a moving position shows that sound is
    // really being played.
    ASSERT_TRUE(forms::testing::waitUntil([&] { return strip->position() > 300; }, mediaLoadTimeout));
    EXPECT_EQ(strip->mode(), Mode::Playing);
    QProcess streams;
    // Lists the streams now playing on the sound server. It has to run before the pause below,
    // while the strip's own stream is active.
    streams.start(QStringLiteral("pactl"),
                  {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    ASSERT_TRUE(streams.waitForFinished(10000));
    EXPECT_FALSE(streams.readAllStandardOutput().trimmed().isEmpty()) << "the sound goes to the sound server";
    EXPECT_FALSE(enabled(StripButton::Play));
    EXPECT_TRUE(enabled(StripButton::Stop));

    ASSERT_TRUE(enabled(StripButton::Pause));
    click(StripButton::Pause);
    ASSERT_TRUE(forms::testing::waitUntil([&] { return strip->mode() == Mode::Paused; }, mediaLoadTimeout));
    const qint64 paused = strip->position();
    // A file that kept running would gain about 400 ms here, far beyond the 50 ms allowed for a
    // position that is still settling: paused at 320, it may read 370 at most.
    QTest::qWait(400);
    EXPECT_LE(strip->position(), paused + 50) << "a paused file stays where it is";
    EXPECT_TRUE(enabled(StripButton::Play));

    click(StripButton::Stop);
    ASSERT_TRUE(forms::testing::waitUntil([&] { return strip->mode() == Mode::Stopped; }, mediaLoadTimeout));
    EXPECT_FALSE(enabled(StripButton::Stop));
    EXPECT_TRUE(enabled(StripButton::Play));
}

TEST_F(MMControlTest, TheSeekingButtonsMoveThroughASeekableFile) {
    open("tone.wav");
    ASSERT_TRUE(forms::testing::waitUntil([&] { return enabled(StripButton::Play); }, mediaLoadTimeout));
    click(StripButton::Play);
    // Plays past one second first, so that Back has room to move before it reaches the start.
    ASSERT_TRUE(forms::testing::waitUntil([&] { return strip->position() > 1000; }, mediaLoadTimeout));
    click(StripButton::Pause);
    ASSERT_TRUE(forms::testing::waitUntil([&] { return strip->mode() == Mode::Paused; }, mediaLoadTimeout));
    ASSERT_TRUE(forms::testing::waitUntil([&] { return enabled(StripButton::Step); }, mediaLoadTimeout));
    // Read only once the strip is paused; while playing, the position would grow by itself and the
    // comparisons below would prove nothing about the buttons.
    const qint64 paused = strip->position();
    click(StripButton::Back);
    ASSERT_TRUE(forms::testing::waitUntil([&] { return strip->position() < paused; }, mediaLoadTimeout));
    const qint64 back = strip->position();
    click(StripButton::Step);
    ASSERT_TRUE(forms::testing::waitUntil([&] { return strip->position() > back; }, mediaLoadTimeout));
    click(StripButton::Prev);
    ASSERT_TRUE(forms::testing::waitUntil([&] { return strip->position() == 0; }, mediaLoadTimeout));
    click(StripButton::Next);
    ASSERT_TRUE(
        forms::testing::waitUntil([&] { return strip->position() == strip->length(); }, mediaLoadTimeout));
}

struct Format {
    const char* file;
    bool video;
};

// GoogleTest finds this by argument-dependent lookup and prints the file name in failure messages;
// without it the parameter would appear as raw bytes.
void PrintTo(const Format& format, std::ostream* out) {
    *out << format.file;
}

class Formats : public MMControlTest, public ::testing::WithParamInterface<Format> {};

TEST_P(Formats, OpenAndPlayAndShowTheirPicture) {
    open(GetParam().file);
    ASSERT_TRUE(forms::testing::waitUntil([&] { return enabled(StripButton::Play); }, mediaLoadTimeout));
    EXPECT_EQ(strip->errorMessage(), QString());
    EXPECT_GT(strip->length(), 0);
    click(StripButton::Play);
    ASSERT_TRUE(forms::testing::waitUntil([&] { return strip->mode() == Mode::Playing; }, mediaLoadTimeout));
    const qint64 started = strip->position();
    // Compares with the position read just before, not with zero, so a stream that doesn't start
    // counting at zero can't pass without advancing.
    ASSERT_TRUE(
        forms::testing::waitUntil([&] { return strip->position() > started + 200; }, mediaLoadTimeout));
    EXPECT_LE(strip->position(), strip->length());
    if (GetParam().video) {
        ASSERT_NE(strip->videoWindow(), nullptr);
        EXPECT_TRUE(strip->videoWindow()->isVisible());
        EXPECT_TRUE(strip->videoWindow()->isWindow());
        EXPECT_EQ(strip->videoWindow()->windowTitle(), QFileInfo(mediaSample(GetParam().file)).fileName());
    } else {
        EXPECT_EQ(strip->videoWindow(), nullptr);
    }
    // Fetched before the close, because the strip has no file to ask afterwards. No events are
    // processed between the close and the visibility check, so the window must be hidden at once
    // while its deletion waits for the event loop.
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
                             // "tone.wav" becomes "tone_wav".
                             return QString::fromLatin1(info.param.file).replace(u'.', u'_').toStdString();
                         });

TEST_F(MMControlTest, AMidiFileIsNotSeekable) {
    open("tune.mid");
    ASSERT_TRUE(forms::testing::waitUntil([&] { return enabled(StripButton::Play); }, mediaLoadTimeout));
    click(StripButton::Play);
    ASSERT_TRUE(forms::testing::waitUntil([&] { return strip->mode() == Mode::Playing; }, mediaLoadTimeout));
    // The four buttons could be disabled merely because playback has just begun; the pause gives
    // them time to be enabled wrongly.
    QTest::qWait(300);
    for (StripButton seeking : {StripButton::Prev, StripButton::Next, StripButton::Back, StripButton::Step})
        EXPECT_FALSE(enabled(seeking));
}

TEST_F(MMControlTest, AProgramStreamPositionStaysWithinItsLength) {
    open("clip.mpg");
    ASSERT_TRUE(forms::testing::waitUntil([&] { return enabled(StripButton::Play); }, mediaLoadTimeout));
    // Attached before Play, so the signal can't slip by unseen.
    QSignalSpy done(strip.get(), &MMControl::Done);
    strip->setNotify(True);
    click(StripButton::Play);
    // Samples the position about every 100 ms until Done arrives, for at most 100 rounds or
    // roughly ten seconds. wait() returns early on the signal, so the checks after the loop see
    // the finished state.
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
    ASSERT_TRUE(
        forms::testing::waitUntil([&] { return !strip->errorMessage().isEmpty(); }, mediaLoadTimeout));
    // Leaves time for a late status change to enable a button after the error has been reported.
    QTest::qWait(200);
    for (StripButton which : allStripButtons)
        EXPECT_FALSE(enabled(which));
    EXPECT_TRUE(strip->errorMessage().contains(QStringLiteral("noise.dat")));
    EXPECT_EQ(strip->toolTip(), strip->errorMessage());
    EXPECT_EQ(strip->accessibleDescription(), strip->errorMessage());
    EXPECT_EQ(strip->mode(), Mode::NotOpen);

    // Reuses the same strip, to show that a failed open doesn't block the next one.
    open("tone.wav");
    ASSERT_TRUE(forms::testing::waitUntil([&] { return enabled(StripButton::Play); }, mediaLoadTimeout));
    EXPECT_EQ(strip->errorMessage(), QString()) << "a good file clears the message";
    EXPECT_EQ(strip->toolTip(), QString());
}

TEST_F(MMControlTest, AMissingFileOrUnknownDeviceFailsWithoutARunTimeError) {
    strip->setFileName(mediaSample("no-such-file.wav"));
    EXPECT_NO_THROW(strip->setCommand(QStringLiteral("Open")));
    // Checked without waiting: a missing file has to be reported before the command returns.
    EXPECT_FALSE(strip->errorMessage().isEmpty());
    strip->setDeviceType(QStringLiteral("Videodisc"));
    strip->setFileName(mediaSample("tone.wav"));
    EXPECT_NO_THROW(strip->setCommand(QStringLiteral("Open")));
    EXPECT_TRUE(strip->errorMessage().contains(QStringLiteral("Videodisc")));
    EXPECT_EQ(strip->mode(), Mode::NotOpen);
}

// Notify is a one-shot setting: the next command uses it up and it reads False again. The running
// count of Done signals therefore shows which commands reported.
TEST_F(MMControlTest, NotifyReportsTheNextCommandOnly) {
    QSignalSpy done(strip.get(), &MMControl::Done);
    strip->setNotify(True);
    EXPECT_EQ(strip->notify(), True);
    open("short.wav");
    ASSERT_TRUE(forms::testing::waitUntil([&] { return done.count() == 1; }, mediaLoadTimeout));
    EXPECT_EQ(done[0][0].toInt(), int(NotifyCode::Successful)) << "the file is open";
    EXPECT_EQ(strip->notify(), False);

    strip->setCommand(QStringLiteral("Play"));
    // The mode may still read Stopped just after Play, so the position above zero is what tells a
    // finished run from one that hasn't begun.
    ASSERT_TRUE(forms::testing::waitUntil(
        [&] { return strip->mode() == Mode::Stopped && strip->position() > 0; }, mediaLoadTimeout));
    QTest::qWait(100);
    EXPECT_EQ(done.count(), 1) << "a command without notify reports nothing";

    strip->setNotify(True);
    strip->setCommand(QStringLiteral("Play"));
    ASSERT_TRUE(forms::testing::waitUntil([&] { return done.count() == 2; }, mediaLoadTimeout));
    EXPECT_EQ(done[1][0].toInt(), int(NotifyCode::Successful)) << "played to the end";

    strip->setNotify(True);
    strip->setCommand(QStringLiteral("Play"));
    // Play's pending report is delivered inside the Stop call, hence no wait before the count.
    // Stop itself has no notify set and adds nothing.
    strip->setCommand(QStringLiteral("Stop"));
    EXPECT_EQ(done.count(), 3);
    EXPECT_EQ(done[2][0].toInt(), int(NotifyCode::Superseded)) << "stopped before the end";

    strip->setNotify(True);
    strip->setCommand(QStringLiteral("Eject"));
    EXPECT_EQ(done.count(), 3) << "reported after the current event";
    ASSERT_TRUE(forms::testing::waitUntil([&] { return done.count() == 4; }, mediaLoadTimeout));
    EXPECT_EQ(done[3][0].toInt(), int(NotifyCode::Failure)) << "this device cannot eject";
}

} // namespace

// The sound server's address has to be in the environment before a test opens its first player.
int main(int argc, char** argv) {
    return forms::testing::runMediaTests(argc, argv, QStringLiteral("forms"));
}
