#include "playersession.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QUrl>
#include <QVideoWidget>

#include <algorithm>

namespace forms::media {

namespace {
constexpr qint64 soundStep = 100;
}

PlayerSession::PlayerSession(const QString& fileName, QWidget* owner)
    : audio_(new QAudioOutput(this))
    , owner_(owner)
    , video_(std::make_unique<QVideoWidget>()) {
    video_->setWindowTitle(QFileInfo(fileName).fileName());
    video_->setAccessibleName(video_->windowTitle());
    video_->resize(352, 240); // a video CD picture, until the file tells its own size
    player_.setAudioOutput(audio_);
    player_.setVideoOutput(video_.get());
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, &PlayerSession::onStatus);
    connect(&player_, &QMediaPlayer::hasVideoChanged, this, &PlayerSession::onVideo);
    connect(&player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { setFailed(text); });
    connect(&player_, &QMediaPlayer::playbackStateChanged, this, &PlayerSession::changed);
    connect(&player_, &QMediaPlayer::seekableChanged, this, &PlayerSession::changed);
    player_.setSource(QUrl::fromLocalFile(fileName));
}

PlayerSession::~PlayerSession() = default;

void PlayerSession::discard() {
    // Cut first, so that stopping the player does not send changed() to a control that has already
    // let go of this session.
    disconnect(&player_, nullptr, this, nullptr);
    player_.stop();
    video_->hide();
    deleteLater();
}

bool PlayerSession::isPlaying() const {
    return player_.playbackState() == QMediaPlayer::PlayingState;
}

bool PlayerSession::isPaused() const {
    return player_.playbackState() == QMediaPlayer::PausedState;
}

bool PlayerSession::isSeekable() const {
    return ready_ && !failed_ && player_.isSeekable();
}

qint64 PlayerSession::position() const {
    if (atEnd_)
        return length();
    const qint64 reported = std::max<qint64>(0, player_.position());
    return length() > 0 ? std::min(reported, length()) : reported;
}

qint64 PlayerSession::length() const {
    return std::max<qint64>(0, player_.duration());
}

qint64 PlayerSession::stepLength() const {
    const double framesPerSecond = player_.metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    // One frame in whole milliseconds: 25 frames per second give 40, and 30 give 33. The minimum
    // of 1 keeps very high rates from making a step of nothing.
    return player_.hasVideo() && framesPerSecond > 0 ? std::max<qint64>(1, qint64(1000 / framesPerSecond))
                                                     : soundStep;
}

void PlayerSession::play() {
    if (player_.mediaStatus() == QMediaPlayer::EndOfMedia) {
        // Played again from the start of a file loaded afresh: a player that has reached the end
        // and is rewound may stall in its sound output on a busy machine.
        atEnd_ = false;
        reloading_ = true;
        const QUrl source = player_.source();
        player_.setSource(QUrl());
        player_.setSource(source);
        return;
    }
    player_.play();
}

void PlayerSession::pause() {
    player_.pause();
}

void PlayerSession::stop() {
    atEnd_ = false;
    player_.stop();
}

void PlayerSession::seek(qint64 milliseconds) {
    atEnd_ = false;
    player_.setPosition(std::clamp<qint64>(milliseconds, 0, length()));
}

void PlayerSession::seekToEnd() {
    // At the very end no frame is drawn: a video stops half a frame before it, within its last
    // frame, which counts as the end, so that playing on ends at once.
    const qint64 end = length();
    seek(player_.hasVideo() ? end - std::max<qint64>(1, stepLength() / 2) : end);
    atEnd_ = true;
}

QWidget* PlayerSession::videoWindow() const {
    return ready_ && player_.hasVideo() ? video_.get() : nullptr;
}

void PlayerSession::onStatus(QMediaPlayer::MediaStatus status) {
    switch (status) {
    case QMediaPlayer::LoadedMedia:
        if (reloading_) {
            reloading_ = false;
            player_.play();
        }
        if (!ready_ && !failed_) {
            ready_ = true;
            onVideo(player_.hasVideo());
            emit ready();
        }
        break;
    case QMediaPlayer::EndOfMedia:
        emit ended();
        break;
    case QMediaPlayer::InvalidMedia:
        setFailed(player_.errorString().isEmpty() ? QStringLiteral("invalid media") : player_.errorString());
        break;
    default:
        break;
    }
    emit changed();
}

void PlayerSession::onVideo(bool hasVideo) {
    // While the file loads afresh the picture window stays as it is.
    if (failed_ || reloading_)
        return;
    if (!hasVideo) {
        video_->hide();
        return;
    }
    if (video_->isVisible())
        return;
    // Sized only before it shows: resizing while the first frames flow breaks the video sink.
    const QSize size = player_.metaData().value(QMediaMetaData::Resolution).toSize();
    if (!size.isEmpty())
        video_->resize(size);
    if (owner_)
        video_->move(owner_->window()->frameGeometry().bottomLeft() + QPoint(0, 1));
    video_->show();
}

void PlayerSession::setFailed(const QString& reason) {
    if (failed_)
        return;
    failed_ = true;
    player_.stop();
    video_->hide();
    emit failed(reason);
}

} // namespace forms::media
