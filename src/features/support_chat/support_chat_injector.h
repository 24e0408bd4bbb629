#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::support_chat {

/// The own container of this feature.
[[nodiscard]] Container &supportChatInjector();

class SupportChatInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return supportChatInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
    /// Drops the client, whose conversation is the signed-in user's.
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::support_chat
