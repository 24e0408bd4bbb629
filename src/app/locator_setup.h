#pragma once

#include <QCoroTask>

namespace tovra {

/// Fills the global registry, then runs every feature's registration step in order.
[[nodiscard]] QCoro::Task<> setupLocator();
/// The logout step: resets what must not outlive the signed-in user, in order.
[[nodiscard]] QCoro::Task<> resetLocator();

} // namespace tovra
