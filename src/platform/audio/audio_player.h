#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tovra {

/// One audio player: loads an address, plays, pauses, seeks and reports its position while it
/// plays. Times are in milliseconds. Owned by whoever made it; stops when destroyed.
class AudioPlayer
{
public:
    using PositionListener = std::function<void(qint64 positionMs)>;

    virtual ~AudioPlayer() = default;

    /// Completes with the length once the address has loaded; fails when it cannot be loaded.
    [[nodiscard]] virtual QCoro::Task<qint64> setUrl(QString url) = 0;
    [[nodiscard]] virtual QCoro::Task<> setVolume(double volume) = 0;
    [[nodiscard]] virtual QCoro::Task<> setSpeed(double speed) = 0;
    [[nodiscard]] virtual QCoro::Task<> setLooping(bool looping) = 0;
    [[nodiscard]] virtual QCoro::Task<> play() = 0;
    [[nodiscard]] virtual QCoro::Task<> pause() = 0;
    [[nodiscard]] virtual QCoro::Task<> seek(qint64 positionMs) = 0;
    [[nodiscard]] virtual QCoro::Task<> stop() = 0;
    /// Replaces the listener of position reports.
    virtual void setPositionListener(PositionListener listener) = 0;
};

/// A player on the system's audio output (Qt Multimedia, loaded at the first call).
[[nodiscard]] std::unique_ptr<AudioPlayer> createSystemAudioPlayer();

} // namespace tovra
