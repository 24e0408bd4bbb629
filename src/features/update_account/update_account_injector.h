/*
 * Declares the injector whose registrations go to the shared container that
 * updateAccountInjector() returns, rather than to a container of the feature's own.
 */
#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::update_account {

/// The global container of this feature.
[[nodiscard]] Container &updateAccountInjector();

class UpdateAccountInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return updateAccountInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::update_account
