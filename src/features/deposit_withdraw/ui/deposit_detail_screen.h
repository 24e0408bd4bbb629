#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/rx/stream.h"
#include "features/deposit_withdraw/domain/dw_deposit_records.h"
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

class DepositDetailNavigator;
class DwCancelDepositRequestUseCase;
class DwGetDepositDetailUseCase;

/// One deposit order: cancelled while it waits, reloaded when its transfer completes.
class DepositDetailChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        DepositDetailNavigator &navigator;
        std::unique_ptr<DwCancelDepositRequestUseCase> cancel;
        std::unique_ptr<DwGetDepositDetailUseCase> detail;
        /// The user's result notifications created from now on.
        rx::Stream<buysell::NotificationMsg> notifications;
        NavigationServiceType &navigation;
    };

    DepositDetailChangeNotifier(DepositDetail order, Deps deps, QObject *parent = nullptr);
    ~DepositDetailChangeNotifier() override;

    [[nodiscard]] const DepositDetail &order() const { return m_order; }
    [[nodiscard]] DepositDetailNavigator &navigator() { return m_deps.navigator; }
    [[nodiscard]] QCoro::Task<> onCancel();
    /// Fetches the order again, shows it and tells the history.
    [[nodiscard]] QCoro::Task<> onGetDetail();

private:
    void replace(DepositDetail order);

    DepositDetail m_order;
    Deps m_deps;
};

/// "Chi tiết giao dịch" of a deposit.
class DepositDetailScreen final : public DwOrderDetailScreen
{
    Q_OBJECT

public:
    explicit DepositDetailScreen(DepositDetailChangeNotifier &notifier, QWidget *parent = nullptr);

private:
    [[nodiscard]] DwOrderDetailView view();

    DepositDetailChangeNotifier &m_notifier;
};

} // namespace tovra::deposit_withdraw
