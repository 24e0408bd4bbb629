#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::notification_in_app {

/// The own container of this feature.
[[nodiscard]] Container &notificationInjector();

class NotificationInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return notificationInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::notification_in_app
