#include "app/wiring/waiting_hooks.h"

namespace tovra::wiring {

std::span<const WaitingHook> waitingHooks()
{
    // Every hook has its provider; a hook added before its feature is built is listed here.
    return {};
}

} // namespace tovra::wiring
