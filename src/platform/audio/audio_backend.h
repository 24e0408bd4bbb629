#pragma once

#include <QString>

#include <functional>

namespace tovra {

/// What the audio module gives: a player without tasks or Qt objects in its interface, so that
/// the module and the application share no more than this header.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    virtual void setSource(const QString &url) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setSpeed(double speed) = 0;
    virtual void setLooping(bool looping) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual void stop() = 0;

    /// Set by the owner before the source; called on the thread that made the backend.
    std::function<void(qint64 positionMs)> onPosition;
    std::function<void(qint64 durationMs)> onLoaded;
    std::function<void(const QString &message)> onError;
};

} // namespace tovra
