#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
class UserBackendApi;
} // namespace tovra

namespace tovra::ekyc {

/// The own container of this feature.
[[nodiscard]] Container &ekycInjector();

class EkycInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return ekycInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
    /// Drops the identity client with its record stream; everything else survives logout.
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

/// What the application core's user repository calls; resolves the identity client of this
/// container at each call, so it follows the client across logouts.
[[nodiscard]] UserBackendApi &ekycUserBackendApi();

} // namespace tovra::ekyc
