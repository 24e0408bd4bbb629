#pragma once

#include <QCoroTask>

namespace tovra {

class Container;

/// A feature's registration class: `initDI` fills its container and completes when it is ready;
/// `resetDI` drops what must not outlive a signed-in user (nothing unless overridden).
class CoreInjector
{
public:
    virtual ~CoreInjector() = default;

    [[nodiscard]] virtual Container &container() = 0;
    [[nodiscard]] virtual QCoro::Task<> initDI() = 0;
    [[nodiscard]] virtual QCoro::Task<> resetDI() { co_return; }
};

} // namespace tovra
