#pragma once

#include <QCoroTask>

#include <chrono>

namespace tovra {

/// Completes once the clock in use has moved `delay` on (a fake clock in tests).
[[nodiscard]] QCoro::Task<> clockDelay(std::chrono::milliseconds delay);

} // namespace tovra
