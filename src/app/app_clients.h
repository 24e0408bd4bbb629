#pragma once

#include <memory>

namespace tovra {

struct PlatformClients;

/// The process's clients of the outside world, installed once by start-up and kept until exit.
void installPlatformClients(std::unique_ptr<PlatformClients> clients);
/// Throws std::logic_error before start-up installed them.
[[nodiscard]] PlatformClients &platformClients();
[[nodiscard]] bool hasPlatformClients();
/// Drops the clients (tests and tools that start again).
void releasePlatformClients();

} // namespace tovra
