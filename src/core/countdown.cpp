/*
 * Steps a seconds counter on a periodic clock timer; restart() cancels the running timer first, so
 * two never count together.
 */
#include "core/countdown.h"

#include <chrono>

namespace tovra {

using namespace std::chrono_literals;

SecondsCountdown::SecondsCountdown(int seconds, std::function<void()> onTick)
    : m_onTick(std::move(onTick)), m_secondsLeft(seconds)
{}

void SecondsCountdown::restart(int seconds)
{
    m_timer.cancel();
    m_secondsLeft = seconds;
    m_running = true;
    m_timer = clock().periodic(1s, [this] {
        // The stop comes one tick after zero: from 2, two ticks leave 1 and 0, and the third ends
        // the run, with onTick called each time.
        if (m_secondsLeft < 1) {
            m_running = false;
            m_timer.cancel();
        } else {
            --m_secondsLeft;
        }
        if (m_onTick)
            m_onTick();
    });
}

void SecondsCountdown::stop()
{
    m_timer.cancel();
    m_running = false;
}

QString SecondsCountdown::text() const
{
    return QStringLiteral("%1:%2").arg((m_secondsLeft / 60) % 60).arg(m_secondsLeft % 60);
}

} // namespace tovra
