#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::authentication {

/// Installs the page factory of the identity-verification checklist ("/onboarding").
void registerOnboardingPages(RouteTable &table);

} // namespace tovra::authentication
