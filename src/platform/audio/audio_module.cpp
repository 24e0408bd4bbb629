// The audio module: Qt Multimedia, loaded at the first narration.
#include "platform/audio/audio_backend.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPluginLoader>
#include <QUrl>

#include <memory>

namespace {

// Qt Multimedia ends the process when no back end loads, so its plug-ins are looked at before
// the first player: one named by QT_MEDIA_BACKEND when that is set, else any.
bool mediaBackendLoads()
{
    const QString wanted = qEnvironmentVariable("QT_MEDIA_BACKEND");
    for (const QString &folder : QCoreApplication::libraryPaths()) {
        // A library path without this folder simply lists no files.
        const QDir plugins(folder + QStringLiteral("/multimedia"));
        for (const QString &file : plugins.entryList(QDir::Files)) {
            QPluginLoader loader(plugins.filePath(file));
            // The metadata can be read without loading the library, so a plug-in that does not
            // match is never loaded.
            const QJsonArray keys = loader.metaData()
                                        .value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            if (keys.isEmpty() || (!wanted.isEmpty() && !keys.contains(wanted)))
                continue;
            // One plug-in that loads is enough, and it stays loaded when loader goes out of scope.
            if (loader.load())
                return true;
        }
    }
    return false;
}

/// Why nothing can be played here, or empty when it can.
QString unplayableReason()
{
    // The plug-in search runs once per process and its result is kept, while the output device is
    // looked up on each call. A device connected later can therefore make the next setSource
    // succeed.
    static const bool backendLoads = mediaBackendLoads();
    if (!backendLoads)
        return QStringLiteral("no multimedia back end");
    if (QMediaDevices::defaultAudioOutput().isNull())
        return QStringLiteral("no audio output device");
    return {};
}

// Wraps a QMediaPlayer that does not exist until the first setSource that can play. Until then the
// other controls do nothing, so setSource has to come before any setting that is meant to take
// effect. Each source reports one outcome, either onLoaded or onError.
class MediaPlayerBackend final : public tovra::AudioBackend
{
public:
    void setSource(const QString &url) override
    {
        // Opens the report for the new source. This must come before fail, which stays silent
        // while the flag is set.
        m_reported = false;
        if (!m_player) {
            const QString reason = unplayableReason();
            if (!reason.isEmpty()) {
                // onError runs inside this call, before setSource returns, so the owner must be
                // ready for it by then. The player stays unset and the next source tries again.
                fail(reason);
                return;
            }
            makePlayer();
        }
        m_player->setSource(QUrl(url));
    }
    void setVolume(double volume) override
    {
        if (m_output)
            m_output->setVolume(float(volume));
    }
    void setSpeed(double speed) override
    {
        if (m_player)
            m_player->setPlaybackRate(speed);
    }
    void setLooping(bool looping) override
    {
        if (m_player)
            m_player->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    }
    void play() override
    {
        if (m_player)
            m_player->play();
    }
    void pause() override
    {
        if (m_player)
            m_player->pause();
    }
    void seek(qint64 positionMs) override
    {
        if (m_player)
            m_player->setPosition(positionMs);
    }
    void stop() override
    {
        if (m_player)
            m_player->stop();
    }

private:
    void makePlayer()
    {
        // The player gets only a raw pointer to the output and does not own it.
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        QMediaPlayer &player = *m_player;
        player.setAudioOutput(m_output.get());
        // The player is also the context object, so these connections end with it and no callback
        // reaches a destroyed backend through them.
        QObject::connect(&player, &QMediaPlayer::positionChanged, &player, [this](qint64 at) {
            if (onPosition)
                onPosition(at);
        });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::LoadedMedia) {
                                 loaded();
                             } else if (status == QMediaPlayer::InvalidMedia) {
                                 fail(m_player->errorString());
                             }
                         });
        // The length may become known only after LoadedMedia. If that status comes with duration
        // 0, loaded ignores it, and a later change to 61000 reports 61000 ms.
        QObject::connect(&player, &QMediaPlayer::durationChanged, &player, [this](qint64 length) {
            if (length > 0)
                loaded();
        });
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &player,
                         [this](QMediaPlayer::Error, const QString &message) { fail(message); });
    }

    // Called from both the status and the duration signal; the first call that finds a positive
    // length reports it, and the flag stops the other.
    void loaded()
    {
        if (m_reported || m_player->duration() <= 0)
            return;
        m_reported = true;
        if (onLoaded)
            onLoaded(m_player->duration());
    }

    // Invalid media can arrive both as a status and as an error, and only the first is passed on.
    // An error after a successful load is not reported either.
    void fail(const QString &message)
    {
        if (m_reported)
            return;
        m_reported = true;
        if (onError)
            onError(message);
    }

    // Made at the first source that can play; the output outlives the player that uses it.
    std::unique_ptr<QAudioOutput> m_output;
    // Declared after m_output and so destroyed before it; swapping the two would leave the player
    // with a dangling output.
    std::unique_ptr<QMediaPlayer> m_player;
    bool m_reported = false;
};

} // namespace

// C linkage keeps the name unmangled, because the application looks this function up by its text.
// The caller owns the returned object.
extern "C" Q_DECL_EXPORT tovra::AudioBackend *tovraCreateAudioBackend()
{
    return new MediaPlayerBackend();
}
