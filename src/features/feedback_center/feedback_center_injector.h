#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::feedback_center {

/// The own container of this feature.
[[nodiscard]] Container &feedbackInjector();

class FeedbackCenterInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return feedbackInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::feedback_center
