#pragma once

#include "core/bases/core_injector.h"

namespace tovra::community {

/// The post editor's state holders in the community registry.
class CmEditorInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override;
    [[nodiscard]] QCoro::Task<> initDI() override;
    /// The next account starts with an empty post document.
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::community
