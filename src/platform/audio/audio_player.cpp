/*
 * Puts the task-based AudioPlayer interface over the callback-based backend that the audio module
 * creates. setUrl starts a load and waits on the settled signal until a backend callback has
 * stored an outcome, then returns the length or throws. The other controls forward to the backend
 * and complete at once. Position reports go straight to the listener.
 */
#include "platform/audio/audio_player.h"

#include "core/deferred_module.h"
#include "platform/audio/audio_backend.h"

#include <QCoroSignal>
#include <QObject>

#include <optional>
#include <stdexcept>

namespace tovra {

namespace {

/// Turns the module's callbacks into tasks; the backend lives as long as the player.
class SystemAudioPlayer final : public QObject, public AudioPlayer
{
    Q_OBJECT

public:
    explicit SystemAudioPlayer(std::unique_ptr<AudioBackend> backend)
        : m_backend(std::move(backend))
    {
        m_backend->onPosition = [this](qint64 at) {
            if (m_listener)
                m_listener(at);
        };
        m_backend->onLoaded = [this](qint64 length) {
            // The outcome is stored before the signal, because setUrl checks it as soon as it
            // wakes.
            m_outcome = Outcome{length, {}};
            Q_EMIT settled();
        };
        m_backend->onError = [this](const QString &message) {
            m_outcome = Outcome{std::nullopt, message};
            Q_EMIT settled();
        };
    }

    QCoro::Task<qint64> setUrl(QString url) override
    {
        // The reset must precede setSource, which can fail before it returns. Clearing afterwards
        // would wipe that outcome and leave the loop waiting for a signal already sent.
        m_outcome.reset();
        m_backend->setSource(url);
        // An outcome stored during setSource skips the wait altogether.
        while (!m_outcome) {
            auto waiting = qCoro(this, &SystemAudioPlayer::settled);
            co_await std::move(waiting);
        }
        const Outcome outcome = *m_outcome;
        // A missing length marks the failure, whatever the error text holds.
        if (!outcome.length)
            throw std::runtime_error("narration: " + outcome.error.toStdString());
        co_return *outcome.length;
    }
    QCoro::Task<> setVolume(double volume) override
    {
        m_backend->setVolume(volume);
        co_return;
    }
    QCoro::Task<> setSpeed(double speed) override
    {
        m_backend->setSpeed(speed);
        co_return;
    }
    QCoro::Task<> setLooping(bool looping) override
    {
        m_backend->setLooping(looping);
        co_return;
    }
    QCoro::Task<> play() override
    {
        m_backend->play();
        co_return;
    }
    QCoro::Task<> pause() override
    {
        m_backend->pause();
        co_return;
    }
    QCoro::Task<> seek(qint64 positionMs) override
    {
        m_backend->seek(positionMs);
        co_return;
    }
    QCoro::Task<> stop() override
    {
        m_backend->stop();
        co_return;
    }
    void setPositionListener(PositionListener listener) override
    {
        m_listener = std::move(listener);
    }

Q_SIGNALS:
    void settled();

private:
    struct Outcome
    {
        std::optional<qint64> length;
        QString error;
    };

    std::unique_ptr<AudioBackend> m_backend;
    PositionListener m_listener;
    std::optional<Outcome> m_outcome;
};

} // namespace

std::unique_ptr<AudioPlayer> createSystemAudioPlayer()
{
    using EntryPoint = AudioBackend *(*)();
    // The cast is unchecked, so EntryPoint must match the signature of the function the module
    // exports under this name.
    const auto entry = reinterpret_cast<EntryPoint>(
        deferredModuleEntry(QStringLiteral(TOVRA_AUDIO_MODULE_PATH), "tovraCreateAudioBackend"));
    // Ownership of the raw pointer is taken here, and the player then keeps the backend until its
    // own end.
    return std::make_unique<SystemAudioPlayer>(std::unique_ptr<AudioBackend>(entry()));
}

} // namespace tovra

#include "audio_player.moc"
