#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::quiz {

/// The own container of this feature.
[[nodiscard]] Container &quizInjector();

class QuizInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return quizInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::quiz
