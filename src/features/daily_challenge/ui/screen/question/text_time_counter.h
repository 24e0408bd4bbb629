#pragma once

#include "core/clock.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tovra::daily_challenge {

class ChallengeQuestionCubit;

/// The question's countdown text. Once started it ticks every second on the application's
/// clock; the tick after "00:00" calls the holder's `endTime`. An answer on its way stops it and
/// hands the time left, as a fraction of the limit, to `onCancel`.
class TextTimeCounter final : public QWidget
{
    Q_OBJECT

public:
    TextTimeCounter(ChallengeQuestionCubit &question, qint64 seconds,
                    std::function<void(double fraction)> onCancel, QWidget *parent = nullptr);

    /// Starts the timer (again) when `started` turns true.
    void setStarted(bool started);
    /// "mm:ss", or none once the timer stopped.
    [[nodiscard]] std::optional<QString> textTimer() const;
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] bool isRunning() const { return m_running; }

private:
    void startTimer();
    void stopTimer();
    void tick();
    void render();

    ChallengeQuestionCubit &m_question;
    qint64 m_seconds;
    std::function<void(double)> m_onCancel;
    qint64 m_timeLeft;
    bool m_started = false;
    bool m_hasTimer = false;
    bool m_running = false;
    TimerHandle m_timer;
    QLabel *m_text = nullptr;
};

} // namespace tovra::daily_challenge
