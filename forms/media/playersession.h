#pragma once
// One opened media file: the Qt Multimedia player with its audio output and, for a file with
// video, a top-level picture window. It lives from "Open" to "Close"; discard() stops it at
// once and leaves its deletion to the event loop, so it may be closed from inside one of its
// own signals.

#include <QMediaPlayer>
#include <QObject>

#include <memory>

class QAudioOutput;
class QVideoWidget;

namespace forms::media {

class PlayerSession : public QObject {
    Q_OBJECT
public:
    // The picture window opens just below `owner`'s window, which it would otherwise cover.
    PlayerSession(const QString& fileName, QWidget* owner);
    ~PlayerSession() override;

    void discard();

    bool isReady() const { return ready_; }
    bool hasFailed() const { return failed_; }
    bool isPlaying() const;
    bool isPaused() const;
    bool isSeekable() const;

    // Milliseconds within [0, length()]; an MPEG program stream counts from its start time.
    qint64 position() const;
    qint64 length() const;
    // How far Back and Step move: one frame of a video, a tenth of a second of sound.
    qint64 stepLength() const;

    void play();
    void pause();
    void stop();
    void seek(qint64 milliseconds);
    // To the end, with a video's last frame in the picture window.
    void seekToEnd();

    QWidget* videoWindow() const;

signals:
    void ready();
    // `reason` is the media framework's own text, for the log.
    void failed(const QString& reason);
    void ended();
    void changed();

private:
    void onStatus(QMediaPlayer::MediaStatus status);
    void onVideo(bool hasVideo);
    void setFailed(const QString& reason);

    QMediaPlayer player_;
    QAudioOutput* audio_;
    QWidget* owner_;
    std::unique_ptr<QVideoWidget> video_;
    bool ready_ = false;
    bool reloading_ = false; // to play again from the start
    bool atEnd_ = false;     // moved to the end; a video shows its last frame
    bool failed_ = false;
};

} // namespace forms::media
