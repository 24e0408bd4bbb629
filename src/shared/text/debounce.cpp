/*
 * Restarts one single-shot timer per call, dropping the action still waiting.
 */
#include "shared/text/debounce.h"

namespace tovra {

void Debounce::run(std::function<void()> action)
{
    m_timer.cancel();
    m_timer = clock().singleShot(m_delay, std::move(action));
}

} // namespace tovra
