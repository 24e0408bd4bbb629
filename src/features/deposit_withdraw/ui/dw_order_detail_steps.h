#pragma once

#include "core/i18n.h"
#include "core/tracking_service.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <optional>

namespace tovra::deposit_withdraw {

// The steps a deposit's and a withdrawal's detail take alike. `owner` is the state holder that
// owns the use case: once it is gone, nothing more is sent.

/// Asks the user (with `description` under the title, when there is one), then cancels the
/// order `id` under the loading overlay; true once the backend took it. A refusal shows in the
/// exception dialog.
template<class CancelUseCase>
[[nodiscard]] QCoro::Task<bool>
dwCancelAfterConfirm(QPointer<QObject> owner, NavigationServiceType &navigation,
                     QString description, CancelUseCase *cancel, qint64 id)
{
    std::optional<QString> shown;
    if (!description.isEmpty())
        shown = std::move(description);
    auto asked = navigation.showConfirmDialog(
        i18n(QStringLiteral("dw_cancel_transaction_question")), std::move(shown),
        i18n(QStringLiteral("confirm")), i18n(QStringLiteral("skip")));
    const bool confirmed = co_await std::move(asked);
    if (!confirmed || !owner)
        co_return false;
    navigation.showLoading();
    std::exception_ptr error;
    try {
        auto task = cancel->call(id);
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    navigation.hideLoading();
    if (error) {
        navigation.showExceptionDialog(error);
        co_return false;
    }
    co_return !owner.isNull();
}

/// The order `id` as the backend has it now; none when it could not be had, and the order
/// shown stays (the history reloads it on its own).
template<class Order, class DetailUseCase>
[[nodiscard]] QCoro::Task<std::optional<Order>> dwFetchOrderAgain(QPointer<QObject> owner,
                                                                  DetailUseCase *detail, qint64 id)
{
    std::optional<Order> fresh;
    try {
        auto task = detail->call(id);
        fresh = co_await std::move(task);
    } catch (...) {
        TrackingService::shared().recordError(std::current_exception());
    }
    if (!owner)
        fresh.reset();
    co_return fresh;
}

} // namespace tovra::deposit_withdraw
