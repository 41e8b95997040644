#pragma once
// The multimedia control: a player strip of nine buttons (previous, next, play, pause, back,
// step, stop, record, eject) over a media device, driven by a device type, a file name and
// commands given as text.
//
// Commands are carried out when written to setCommand(), matched without regard to case and
// surrounding blanks: "Open", "Close", "Play", "Pause", "Stop", "Back", "Step", "Prev", "Next",
// "Record", "Eject". Any other text is refused with an InvalidArgument RuntimeError. "Open"
// opens fileName() with the device of deviceType() ("MPEGVideo", "AVIVideo", "WaveAudio",
// "Sequencer" or empty: all play audio and video files through Qt Multimedia), closing what was
// open; opening finishes asynchronously, and a file with video shows its picture in a window of
// its own (videoWindow()). "Close" stops playback and closes the file, and is accepted when
// nothing is open. "Stop" stops playback and goes back to the start.
//
// The strip enables its buttons by itself from what the open file allows: nothing while no file
// is open, play while not playing, pause while playing, stop while playing or paused, the
// seeking buttons while the file is seekable (a MIDI file is not), record and eject never. A
// failure of the device (a file it cannot open or play, a command it cannot carry out) is not a
// run-time error: it leaves the buttons disabled and the strip says so itself, in its tool tip
// and accessible description (errorMessage()); the command's Done, if asked for, reports it.
//
// Notify: after setNotify(True) the next command, from the program or a strip button, reports
// its completion once as Done(NotifyCode); a command that finishes at once reports after the
// current event, "Play" when the end is reached, "Open" when the file is ready or has failed.
// Positions and lengths are milliseconds, kept within [0, length] (an MPEG program stream counts
// from its start time). "Next" moves to the end, where a video shows its last frame.

#include "forms/controls/control.h"
#include "stripglyphs.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QToolButton;

namespace forms::media {

enum class NotifyCode { Successful = 1, Superseded = 2, Failure = 8 };
enum class Mode { NotOpen = 524, Stopped = 525, Playing = 526, Seeking = 528, Paused = 529, Opening = 530 };

class PlayerSession;

class MMControl : public ControlBase<QWidget> {
    Q_OBJECT
public:
    MMControl(const ControlDecl& decl, QWidget* parent);
    ~MMControl() override;

    QString deviceType() const { return deviceType_; }
    void setDeviceType(const QString& type) { deviceType_ = type; }
    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    QString command() const { return command_; }
    void setCommand(const QString& command);
    Truth notify() const { return truth(notifyNext_); }
    void setNotify(Truth value) { notifyNext_ = isTrue(value); }

    Mode mode() const;
    qint64 position() const;
    qint64 length() const;
    QString errorMessage() const { return errorMessage_; }

    QToolButton* button(StripButton which) const;
    // The open file's picture window, or null when the open file has no video.
    QWidget* videoWindow() const;

signals:
    void Done(int notifyCode);

private:
    enum class Command { Open, Close, Play, Pause, Stop, Back, Step, Prev, Next, Record, Eject };

    static Command commandFor(StripButton button);
    void setUpStrip();
    void carryOut(Command command);
    void open();
    void close();
    void step(int direction);
    void fail(const QString& message);
    void clearFailure();
    void updateButtons();

    void beginNotify(Command command);
    void finishNotify(NotifyCode code);
    void finishNotifyLater(NotifyCode code);
    void onSessionReady();
    void onSessionEnded();

    QString deviceType_;
    QString fileName_;
    QString command_;
    QString errorMessage_;
    bool notifyNext_ = false;
    bool pendingNotify_ = false;
    Command pendingCommand_ = Command::Close;
    std::unique_ptr<PlayerSession> session_;
    QToolButton* buttons_[std::size(allStripButtons)] = {};
};

} // namespace forms::media
