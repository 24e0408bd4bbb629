#pragma once

#include "widgets/navigation/navigation_service_type.h"

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace tovra {

/// Shows the loading overlay, awaits the task that `work()` returns, hides the overlay and, when
/// the task threw, shows the exception dialog for it. True when the work completed.
/// `work` is called only after the overlay is up. The navigation service outlives every page,
/// so callers need no guard for it; they check their own guard after the await.
/// In a coroutine, make the call in a statement of its own and await the named task: GCC 12
/// destroys the captures of a lambda temporary inside a co_await expression twice.
template<class Work>
[[nodiscard]] QCoro::Task<bool> runWithLoading(NavigationServiceType &navigation, Work work)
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
        navigation.showExceptionDialog(error);
        co_return false;
    }
    co_return true;
}

/// As runWithLoading, for work with a result: the result, or none when the work threw.
template<class Work, class T = typename std::invoke_result_t<Work>::value_type>
[[nodiscard]] QCoro::Task<std::optional<T>> runWithLoadingValue(NavigationServiceType &navigation,
                                                                Work work)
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
        navigation.showExceptionDialog(error);
    co_return result;
}

} // namespace tovra
