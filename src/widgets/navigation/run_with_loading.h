#pragma once

#include "core/i18n.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace tovra {

namespace run_with_loading_detail {

inline void showFailure(NavigationServiceType &navigation, std::exception_ptr error,
                        std::function<void()> retry)
{
    if (retry)
        navigation.showExceptionDialog(error, std::nullopt, i18n(QStringLiteral("Try again")),
                                       std::move(retry));
    else
        navigation.showExceptionDialog(error);
}

} // namespace run_with_loading_detail

/// Shows the loading overlay, awaits the task that `work()` returns, hides the overlay and, when
/// the task threw, shows the exception dialog for it. True when the work completed.
/// `work` is called only after the overlay is up. The navigation service outlives every page,
/// so callers need no guard for it; they check their own guard after the await.
/// In a coroutine, make the call in a statement of its own and await the named task: GCC 12
/// destroys the captures of a lambda temporary inside a co_await expression twice.
/// With `retry`, the dialog's button reads "Try again" and runs it; it must guard its own target.
template<class Work>
[[nodiscard]] QCoro::Task<bool> runWithLoading(NavigationServiceType &navigation, Work work,
                                               std::function<void()> retry = {})
{
    navigation.showLoading();
    std::exception_ptr error;
    try {
        co_await work();
    } catch (...) {
        error = std::current_exception();
    }
    navigation.hideLoading();
    if (error) {
        run_with_loading_detail::showFailure(navigation, error, std::move(retry));
        co_return false;
    }
    co_return true;
}

/// As runWithLoading, for work with a result: the result, or none when the work threw.
template<class Work, class T = typename std::invoke_result_t<Work>::value_type>
[[nodiscard]] QCoro::Task<std::optional<T>>
runWithLoadingValue(NavigationServiceType &navigation, Work work, std::function<void()> retry = {})
{
    navigation.showLoading();
    std::optional<T> result;
    std::exception_ptr error;
    try {
        T value = co_await work();
        result = std::move(value);
    } catch (...) {
        error = std::current_exception();
    }
    navigation.hideLoading();
    if (error)
        run_with_loading_detail::showFailure(navigation, error, std::move(retry));
    co_return result;
}

} // namespace tovra
