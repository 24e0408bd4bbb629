#pragma once

#include <functional>

namespace tovra {
class RouteTable;
}

namespace tovra::authentication {

/// Installs the page factory of the identity-verification checklist ("/onboarding");
/// `resetCaptureValues` runs when a checklist page closes.
void registerOnboardingPages(RouteTable &table, std::function<void()> resetCaptureValues);

} // namespace tovra::authentication
