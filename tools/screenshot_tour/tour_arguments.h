#pragma once

#include <QString>

#include <any>

namespace tovra::tour {

/// A sample argument for a route's page; empty for pages without one. Each feature adds its
/// routes' samples here.
[[nodiscard]] std::any sampleArgument(const QString &routeName);

} // namespace tovra::tour
