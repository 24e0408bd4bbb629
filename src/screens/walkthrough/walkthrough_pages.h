#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::screens {

/// Installs the page factory of the first-start introduction ("walkthrough").
void registerWalkthroughPages(RouteTable &table);

} // namespace tovra::screens
