// The audio module: Qt Multimedia, loaded at the first narration.
#include "platform/audio/audio_backend.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace {

class MediaPlayerBackend final : public tovra::AudioBackend
{
public:
    MediaPlayerBackend()
    {
        m_player.setAudioOutput(&m_output);
        QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_player, [this](qint64 at) {
            if (onPosition)
                onPosition(at);
        });
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::LoadedMedia) {
                                 loaded();
                             } else if (status == QMediaPlayer::InvalidMedia) {
                                 fail(m_player.errorString());
                             }
                         });
        QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_player,
                         [this](qint64 length) {
                             if (length > 0)
                                 loaded();
                         });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player,
                         [this](QMediaPlayer::Error, const QString &message) { fail(message); });
    }

    void setSource(const QString &url) override
    {
        m_reported = false;
        m_player.setSource(QUrl(url));
    }
    void setVolume(double volume) override { m_output.setVolume(float(volume)); }
    void setSpeed(double speed) override { m_player.setPlaybackRate(speed); }
    void setLooping(bool looping) override
    {
        m_player.setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void seek(qint64 positionMs) override { m_player.setPosition(positionMs); }
    void stop() override { m_player.stop(); }

private:
    void loaded()
    {
        if (m_reported || m_player.duration() <= 0)
            return;
        m_reported = true;
        if (onLoaded)
            onLoaded(m_player.duration());
    }

    void fail(const QString &message)
    {
        if (m_reported)
            return;
        m_reported = true;
        if (onError)
            onError(message);
    }

    QAudioOutput m_output;
    QMediaPlayer m_player;
    bool m_reported = false;
};

} // namespace

extern "C" Q_DECL_EXPORT tovra::AudioBackend *tovraCreateAudioBackend()
{
    return new MediaPlayerBackend();
}
