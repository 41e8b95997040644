/*
 * Turns button clicks and command text into calls on one PlayerSession, and turns that session's
 * signals back into button states and Done reports. Both inputs meet in carryOut(), which settles
 * the notification, deals with Open, Close and the refused commands itself, and passes the others
 * to the session. What the strip shows is not stored: mode() works it out from the session, and
 * updateButtons() must run after whatever may change it. A session is replaced whole by open(),
 * which closes the old one first.
 */
#include "mmcontrol.h"

#include "forms/errors.h"
#include "forms/handlers.h"
#include "playersession.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace forms::media {

namespace {

// Both pointers refer to string literals, so a copy stays valid. The accessible name is UTF-8 and
// has to be read with fromUtf8().
struct ButtonInfo {
    const char* objectName;
    const char* accessibleName;
};

ButtonInfo infoOf(StripButton button) {
    switch (button) {
    case StripButton::Prev:
        return {"PrevButton", "上一个"};
    case StripButton::Next:
        return {"NextButton", "下一个"};
    case StripButton::Play:
        return {"PlayButton", "播放"};
    case StripButton::Pause:
        return {"PauseButton", "暂停"};
    case StripButton::Back:
        return {"BackButton", "后退"};
    case StripButton::Step:
        return {"StepButton", "步进"};
    case StripButton::Stop:
        return {"StopButton", "停止"};
    case StripButton::Record:
        return {"RecordButton", "录制"};
    case StripButton::Eject:
        return {"EjectButton", "弹出"};
    }
    return {"", ""};
}

// The type is compared trimmed and without regard to case, so " waveaudio " passes. The answer
// only admits or refuses: open() hands the session the file name and not the type.
bool isKnownDeviceType(const QString& type) {
    for (const char* known : {"", "MPEGVideo", "AVIVideo", "WaveAudio", "Sequencer"})
        if (type.trimmed().compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The buttons must exist before updateButtons() runs, since it dereferences them. With no session
// yet, it leaves all nine disabled.
MMControl::MMControl(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QWidget>(parent) {
    setUpStrip();
    applyDecl(this, decl, QPalette::Window, QPalette::WindowText);
    updateButtons();
}

// Defined here, where PlayerSession is a complete type, because the unique_ptr member needs that
// to delete it.
MMControl::~MMControl() = default;

void MMControl::setUpStrip() {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QColor ink = palette().color(QPalette::ButtonText);
    for (std::size_t index = 0; index < std::size(allStripButtons); ++index) {
        const StripButton which = allStripButtons[index];
        const ButtonInfo info = infoOf(which);
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(info.objectName));
        button->setAccessibleName(QString::fromUtf8(info.accessibleName));
        button->setToolTip(button->accessibleName());
        button->setIcon(stripGlyph(which, ink, 12));
        button->setAutoRaise(false);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Nine buttons of 8 pixels with no spacing or margins let the strip shrink to 72 pixels in
        // width.
        button->setMinimumSize(8, 8);
        row->addWidget(button);
        buttons_[index] = button;
        // A click takes the same path as setCommand() but leaves command() at the last text
        // written.
        connect(button, &QToolButton::clicked, this,
                [this, which] { runHandler([this, which] { carryOut(commandFor(which)); }); });
    }
}

MMControl::Command MMControl::commandFor(StripButton button) {
    switch (button) {
    case StripButton::Prev:
        return Command::Prev;
    case StripButton::Next:
        return Command::Next;
    case StripButton::Play:
        return Command::Play;
    case StripButton::Pause:
        return Command::Pause;
    case StripButton::Back:
        return Command::Back;
    case StripButton::Step:
        return Command::Step;
    case StripButton::Stop:
        return Command::Stop;
    case StripButton::Record:
        return Command::Record;
    case StripButton::Eject:
        return Command::Eject;
    }
    return Command::Stop;
}

// Indexing by the enum value works because allStripButtons lists the buttons in the order of the
// enum: Play has the value 2 and is stored at buttons_[2]. A new button must be added at the same
// place in both.
QToolButton* MMControl::button(StripButton which) const {
    return buttons_[int(which)];
}

QWidget* MMControl::videoWindow() const {
    return session_ ? session_->videoWindow() : nullptr;
}

// Failure is tested before readiness, since a session that failed while loading never becomes
// ready and would otherwise read as Opening for good. A failed session is still held in session_
// but counts as not open.
Mode MMControl::mode() const {
    if (!session_ || session_->hasFailed())
        return Mode::NotOpen;
    if (!session_->isReady())
        return Mode::Opening;
    if (session_->isPlaying())
        return Mode::Playing;
    if (session_->isPaused())
        return Mode::Paused;
    return Mode::Stopped;
}

qint64 MMControl::position() const {
    return session_ ? session_->position() : 0;
}

qint64 MMControl::length() const {
    return session_ ? session_->length() : 0;
}

void MMControl::setCommand(const QString& text) {
    static const std::pair<const char*, Command> names[] = {
        {"open", Command::Open},     {"close", Command::Close}, {"play", Command::Play},
        {"pause", Command::Pause},   {"stop", Command::Stop},   {"back", Command::Back},
        {"step", Command::Step},     {"prev", Command::Prev},   {"next", Command::Next},
        {"record", Command::Record}, {"eject", Command::Eject}};
    std::optional<Command> command;
    for (const auto& [name, value] : names)
        if (text.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            command = value;
    if (!command)
        throw RuntimeError(ErrorKind::InvalidArgument, QStringLiteral("无效的命令：%1").arg(text));
    // Stored only once the text is recognised, and as it was written, blanks included. A refused
    // text changes neither command() nor the playback.
    command_ = text;
    carryOut(*command);
}

// Open and Play complete later, through the session's signals; the other commands report from
// here. Open leaves before the session check because it makes the session itself.
void MMControl::carryOut(Command command) {
    // Must come first, so that a Play still waiting for its end is reported as superseded before
    // the new command acts on the session.
    beginNotify(command);
    switch (command) {
    case Command::Open:
        open();
        return;
    case Command::Close:
        close();
        finishNotifyLater(NotifyCode::Successful);
        return;
    case Command::Record:
    case Command::Eject:
        fail(QStringLiteral("此设备不能执行该命令"));
        finishNotifyLater(NotifyCode::Failure);
        return;
    default:
        break;
    }
    // A failed session has already set its own message, which names the file; only a missing
    // session needs one here.
    if (!session_ || session_->hasFailed()) {
        if (!session_)
            fail(QStringLiteral("没有打开的文件"));
        finishNotifyLater(NotifyCode::Failure);
        return;
    }
    switch (command) {
    case Command::Play:
        session_->play();
        break;
    case Command::Pause:
        session_->pause();
        break;
    case Command::Stop:
        session_->stop();
        break;
    case Command::Back:
        step(-1);
        break;
    case Command::Step:
        step(1);
        break;
    case Command::Prev:
        session_->seek(0);
        break;
    case Command::Next:
        session_->seekToEnd();
        break;
    default:
        break;
    }
    // Play stays pending until onSessionEnded() or the session's failure reports it.
    if (command != Command::Play)
        finishNotifyLater(NotifyCode::Successful);
    updateButtons();
}

// The old file is closed before the checks, so an Open that fails them leaves nothing open.
void MMControl::open() {
    close();
    if (!isKnownDeviceType(deviceType_)) {
        fail(QStringLiteral("未知的设备类型：%1").arg(deviceType_));
        finishNotifyLater(NotifyCode::Failure);
        return;
    }
    if (fileName_.isEmpty() || !QFileInfo(fileName_).isFile()) {
        fail(QStringLiteral("找不到文件：%1").arg(fileName_));
        finishNotifyLater(NotifyCode::Failure);
        return;
    }
    clearFailure();
    session_ = std::make_unique<PlayerSession>(fileName_, this);
    connect(session_.get(), &PlayerSession::ready, this, &MMControl::onSessionReady);
    connect(session_.get(), &PlayerSession::ended, this, &MMControl::onSessionEnded);
    connect(session_.get(), &PlayerSession::changed, this, &MMControl::updateButtons);
    // The framework's reason goes to the log, while the user sees a message with the bare file
    // name. The notification still pending here is that of Open or Play, and both end in failure.
    connect(session_.get(), &PlayerSession::failed, this, [this](const QString& reason) {
        qWarning().noquote() << "cannot open or play" << fileName_ << "-" << reason;
        fail(QStringLiteral("无法打开或播放此文件：%1").arg(QFileInfo(fileName_).fileName()));
        if (pendingNotify_)
            finishNotify(NotifyCode::Failure);
    });
    updateButtons();
}

// release() empties session_ before discard() runs, so mode() reads NotOpen at once. The session
// then deletes itself from the event loop, which lets a handler close the file during one of the
// session's own signals.
void MMControl::close() {
    if (session_)
        session_.release()->discard();
    clearFailure();
    updateButtons();
}

// Needs a session, which carryOut() has checked. It pauses first so that playback does not run on
// from the new place. For sound, Back at 1000 ms seeks to 900; at 50 ms it asks for -50, which
// seek() clamps to 0.
void MMControl::step(int direction) {
    session_->pause();
    session_->seek(session_->position() + direction * session_->stepLength());
}

// The message stays until clearFailure(), that is, until the next Open or Close. Buttons have tool
// tips of their own, so each must carry it too. The two-argument arg() fills both places in one
// pass, so a "%1" inside a file name is left alone.
void MMControl::fail(const QString& message) {
    errorMessage_ = message;
    setToolTip(message);
    setAccessibleDescription(message);
    for (QToolButton* button : buttons_)
        button->setToolTip(QStringLiteral("%1（%2）").arg(button->accessibleName(), message));
    updateButtons();
}

// Does not refresh the buttons' enabling; open() and close() call updateButtons() afterwards.
void MMControl::clearFailure() {
    errorMessage_.clear();
    setToolTip({});
    setAccessibleDescription({});
    for (QToolButton* button : buttons_)
        button->setToolTip(button->accessibleName());
}

// While paused, for example, Play and Stop are enabled, Pause is not, and the four seeking buttons
// depend on the file.
void MMControl::updateButtons() {
    const Mode now = mode();
    const bool ready = now != Mode::NotOpen && now != Mode::Opening;
    // Testing ready first also guards the pointer, because mode() gives NotOpen when there is no
    // session.
    const bool seekable = ready && session_->isSeekable();
    button(StripButton::Play)->setEnabled(ready && now != Mode::Playing);
    button(StripButton::Pause)->setEnabled(now == Mode::Playing);
    button(StripButton::Stop)->setEnabled(now == Mode::Playing || now == Mode::Paused);
    for (StripButton seeking : {StripButton::Prev, StripButton::Next, StripButton::Back, StripButton::Step})
        button(seeking)->setEnabled(seekable);
    button(StripButton::Record)->setEnabled(false);
    button(StripButton::Eject)->setEnabled(false);
}

// At most one notification is pending at a time. The request is used up by the command that takes
// it, so the one after reports nothing unless asked again.
void MMControl::beginNotify(Command command) {
    if (pendingNotify_)
        finishNotify(NotifyCode::Superseded);
    if (!notifyNext_)
        return;
    notifyNext_ = false;
    pendingNotify_ = true;
    pendingCommand_ = command;
}

void MMControl::finishNotify(NotifyCode code) {
    if (!pendingNotify_)
        return;
    // Cleared before the signal, so that a Done handler may give the next command without this one
    // being reported again as superseded.
    pendingNotify_ = false;
    emit Done(int(code));
}

// The notification is settled now and only its signal waits, so a command given in between cannot
// supersede it. With this object as the timer's context, nothing fires once the control is gone.
void MMControl::finishNotifyLater(NotifyCode code) {
    if (!pendingNotify_)
        return;
    pendingNotify_ = false;
    QTimer::singleShot(0, this, [this, code] { emit Done(int(code)); });
}

// The command is checked because a Play with notify may be given while the file is still opening;
// becoming ready must not complete that Play.
void MMControl::onSessionReady() {
    if (pendingNotify_ && pendingCommand_ == Command::Open)
        finishNotify(NotifyCode::Successful);
    updateButtons();
}

void MMControl::onSessionEnded() {
    if (pendingNotify_ && pendingCommand_ == Command::Play)
        finishNotify(NotifyCode::Successful);
    updateButtons();
}

} // namespace forms::media
