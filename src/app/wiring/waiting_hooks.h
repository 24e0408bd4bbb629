#pragma once

#include <QString>

#include <span>

namespace tovra::wiring {

/// A hook left empty until the feature it waits for is built.
struct WaitingHook
{
    /// As the wiring check names it: "type.field".
    const char *hook;
    const char *feature;
};

/// The one table of hooks that wait; each feature built removes its rows.
[[nodiscard]] std::span<const WaitingHook> waitingHooks();

} // namespace tovra::wiring
