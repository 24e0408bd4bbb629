#pragma once

#include "core/bases/core_injector.h"

namespace tovra::community {

/// The rooms' state holders in the community registry: the room list and the create-room form.
class CmRoomsInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override;
    [[nodiscard]] QCoro::Task<> initDI() override;
    /// The create-room form is emptied; its holder stays.
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::community
