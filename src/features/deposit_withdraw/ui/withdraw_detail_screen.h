#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/rx/stream.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"
#include "features/deposit_withdraw/ui/dw_order_detail_screen.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

namespace tovra {
class NavigationServiceType;
}
namespace tovra::buysell {
struct NotificationMsg;
}

namespace tovra::deposit_withdraw {

class WithdrawDetailNavigator;
class DwCancelWithdrawRequestUseCase;
class DwGetWithdrawDetailUseCase;

/// One withdrawal order: cancelled while it waits, reloaded when its transfer completes.
class WithdrawDetailChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        WithdrawDetailNavigator &navigator;
        std::unique_ptr<DwCancelWithdrawRequestUseCase> cancel;
        std::unique_ptr<DwGetWithdrawDetailUseCase> detail;
        /// The user's result notifications created from now on.
        rx::Stream<buysell::NotificationMsg> notifications;
        NavigationServiceType &navigation;
    };

    WithdrawDetailChangeNotifier(WithdrawDetail order, Deps deps, QObject *parent = nullptr);
    ~WithdrawDetailChangeNotifier() override;

    [[nodiscard]] const WithdrawDetail &order() const { return m_order; }
    [[nodiscard]] WithdrawDetailNavigator &navigator() { return m_deps.navigator; }
    [[nodiscard]] QCoro::Task<> onCancel();
    /// Fetches the order again, shows it and tells the history.
    [[nodiscard]] QCoro::Task<> onGetDetail();

private:
    void replace(WithdrawDetail order);

    WithdrawDetail m_order;
    Deps m_deps;
};

/// "Chi tiết giao dịch" of a withdrawal.
class WithdrawDetailScreen final : public DwOrderDetailScreen
{
    Q_OBJECT

public:
    explicit WithdrawDetailScreen(WithdrawDetailChangeNotifier &notifier,
                                  QWidget *parent = nullptr);

private:
    [[nodiscard]] DwOrderDetailView view();

    WithdrawDetailChangeNotifier &m_notifier;
};

} // namespace tovra::deposit_withdraw
