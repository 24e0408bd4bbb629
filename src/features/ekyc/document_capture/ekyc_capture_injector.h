#pragma once

#include "core/bases/core_injector.h"

namespace tovra::ekyc {

/// The capture's navigators in the identity registry, after the identity core's classes.
class EkycCaptureInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override;
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::ekyc
