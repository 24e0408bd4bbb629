#pragma once

namespace tovra {
class Container;
}

namespace tovra::deposit_withdraw {

/// Registers the navigators over the global navigation service.
void registerDwNavigators(Container &container);

} // namespace tovra::deposit_withdraw
