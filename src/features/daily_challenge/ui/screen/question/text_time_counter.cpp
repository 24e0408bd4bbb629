/*
 * Shows a question's remaining time in a label and counts it down, one second per clock tick,
 * until the time runs out or an answer is submitted. `setStarted(true)` begins the ticking, `tick`
 * lowers the time left and `render` redraws the text. Both endings go through `stopTimer`, and the
 * running flag it clears keeps the second ending from acting after the first.
 */
#include "features/daily_challenge/ui/screen/question/text_time_counter.h"

#include "core/launch.h"
#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"
#include "features/daily_challenge/ui/challenge_look.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::daily_challenge {

namespace {

QString getMinute(qint64 value)
{
    return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

} // namespace

TextTimeCounter::TextTimeCounter(ChallengeQuestionCubit &question, qint64 seconds,
                                 std::function<void(double)> onCancel, QWidget *parent)
    : QWidget(parent)
    , m_question(question)
    , m_seconds(seconds)
    , m_onCancel(std::move(onCancel))
    , m_timeLeft(seconds)
{
    setObjectName(QStringLiteral("TextTimeCounter"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    m_text =
        challengeLabel(QString(), kChallengeHeading.withWeight(700), Qt::AlignCenter, false, this);
    m_text->setObjectName(QStringLiteral("challengeTimerText"));
    layout->addWidget(m_text);
    connect(&m_question, &CoreBlocBase::stateChanged, this, [this] {
        if (!m_question.state().submitted || !m_running)
            return;
        stopTimer();
        // With a limit of 30 seconds and 12 left the callback gets 0.4; a limit of zero gives 0.0
        // instead of a division by zero.
        if (m_onCancel)
            m_onCancel(m_seconds > 0 ? double(m_timeLeft) / double(m_seconds) : 0.0);
        render();
    });
    render();
}

void TextTimeCounter::setStarted(bool started)
{
    if (started == m_started)
        return;
    m_started = started;
    if (m_started)
        startTimer();
}

void TextTimeCounter::startTimer()
{
    // Cancelling first keeps two periodic timers from ticking at once. The time left is not reset,
    // so a restart goes on from where it stood.
    m_timer.cancel();
    m_hasTimer = true;
    m_running = true;
    const QPointer<TextTimeCounter> self(this);
    m_timer = clock().periodic(std::chrono::seconds(1), [self] {
        if (self)
            self->tick();
    });
}

void TextTimeCounter::stopTimer()
{
    m_timer.cancel();
    m_running = false;
}

void TextTimeCounter::tick()
{
    // From 2 seconds the ticks give 1, then 0, and the third one ends the question. Stopping
    // before `endTime` keeps a submitted state that follows from also reaching `onCancel`.
    if (m_timeLeft < 1) {
        stopTimer();
        launch(this, m_question.endTime());
    } else {
        --m_timeLeft;
    }
    render();
}

std::optional<QString> TextTimeCounter::textTimer() const
{
    // A stopped timer has no text even with time left, while one not yet started shows the full
    // limit: 125 seconds read "02:05".
    if (m_hasTimer && !m_running)
        return std::nullopt;
    return getMinute((m_timeLeft / 60) % 60) + QLatin1Char(':') + getMinute(m_timeLeft % 60);
}

QString TextTimeCounter::shownText() const
{
    return textTimer().value_or(QStringLiteral("00:00"));
}

void TextTimeCounter::render()
{
    m_text->setText(shownText());
}

} // namespace tovra::daily_challenge
