/*
 * Keeps one shared flag, stored before the signal so listeners read the new value.
 */
#include "core/window_seen.h"

namespace tovra {

WindowSeen &WindowSeen::shared()
{
    static WindowSeen instance;
    return instance;
}

void WindowSeen::setSeen(bool seen)
{
    if (seen == m_seen)
        return;
    m_seen = seen;
    Q_EMIT changed(seen);
}

} // namespace tovra
