#pragma once

#include <memory>

namespace tovra {

/// Marks, for its lifetime, a load on its way: a request waiting for its answer, or a logout
/// whose pages still refer to what it drops. The coroutines
/// waiting on it may resume inside objects a registry has dropped meanwhile (a logout resets the
/// registries while a page still loads), so while any load is in flight the registries keep what
/// they drop and delete it once none is.
/// A load counts as ended one event-loop turn after its marker goes: by then the continuation
/// its end resumed has run up to its next suspension, and a chain that sent its next request
/// meanwhile is in flight again. Markers may end on any thread; counting ends and deleting
/// happen on the application's.
class LoadInFlight
{
public:
    LoadInFlight();
    ~LoadInFlight();
    LoadInFlight(const LoadInFlight &) = delete;
    LoadInFlight &operator=(const LoadInFlight &) = delete;

    /// Loads started and not yet counted as ended.
    [[nodiscard]] static int count();
};

using DroppedInstance = std::unique_ptr<void, void (*)(void *)>;

/// Deletes `instance` now when no load is in flight, otherwise once none is (in the order the
/// instances were dropped).
void deleteWhenNoLoadInFlight(DroppedInstance instance);

/// Instances handed to `deleteWhenNoLoadInFlight` and still waiting.
[[nodiscard]] int instancesWaitingForLoads();

} // namespace tovra
