#pragma once

#include "core/bases/core_injector.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace tovra {
class Container;
namespace account {
struct UserBackend;
}
namespace watch_list {
struct WatchList;
}
} // namespace tovra

namespace tovra::quiz {

/// The own container of this feature.
[[nodiscard]] Container &quizInjector();

/// What the quiz takes from its neighbours; set before the first page opens.
struct QuizHooks
{
    /// The identity record last loaded, none when none was; sends no request.
    std::function<std::optional<account::UserBackend>()> currentUserBackend;
    /// The watch lists' read-only stock view with live prices, for the suggested list.
    std::function<QWidget *(const watch_list::WatchList &list)> stockView;
    /// Writes the list's stored document.
    std::function<QCoro::Task<>(watch_list::WatchList list)> updateWatchList;
};
void configureQuiz(QuizHooks hooks);
[[nodiscard]] const QuizHooks &quizHooks();

/// Factories only: every lookup makes a new object. The reset step does nothing.
class QuizInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return quizInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::quiz
