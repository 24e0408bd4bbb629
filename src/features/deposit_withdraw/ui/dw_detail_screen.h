#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/rx/stream.h"
#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"
#include "features/deposit_withdraw/ui/dw_order_detail_screen.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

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
class WithdrawDetailNavigator;
class DwCancelWithdrawRequestUseCase;
class DwGetWithdrawDetailUseCase;

/// What tells a deposit's detail from a withdrawal's.
template<class Order> struct DwDetailKind;

template<> struct DwDetailKind<DepositDetail>
{
    using Navigator = DepositDetailNavigator;
    using CancelUseCase = DwCancelDepositRequestUseCase;
    using DetailUseCase = DwGetDepositDetailUseCase;
    static constexpr char kName[] = "deposit";
    /// Posted with the order whenever it changes, for the history.
    static constexpr char kUpdatedNotice[] = "did_update_deposit_detail";
    static constexpr DepositStatus kCancelled = DepositStatus::cancel;
    /// Under the cancel question; empty for none.
    [[nodiscard]] static QString cancelNote();
    static void trackOpened();
};

template<> struct DwDetailKind<WithdrawDetail>
{
    using Navigator = WithdrawDetailNavigator;
    using CancelUseCase = DwCancelWithdrawRequestUseCase;
    using DetailUseCase = DwGetWithdrawDetailUseCase;
    static constexpr char kName[] = "withdraw";
    static constexpr char kUpdatedNotice[] = "did_update_withdraw_detail";
    static constexpr WithdrawStatus kCancelled = WithdrawStatus::cancel;
    [[nodiscard]] static QString cancelNote();
    static void trackOpened();
};

/// One deposit or withdrawal order: cancelled while it waits, reloaded when its transfer
/// completes.
template<class Order> class DwDetailChangeNotifier final : public CoreChangeNotifier
{
public:
    using Kind = DwDetailKind<Order>;

    struct Deps
    {
        typename Kind::Navigator &navigator;
        std::unique_ptr<typename Kind::CancelUseCase> cancel;
        std::unique_ptr<typename Kind::DetailUseCase> detail;
        /// The user's result notifications created from now on.
        rx::Stream<buysell::NotificationMsg> notifications;
        NavigationServiceType &navigation;
    };

    DwDetailChangeNotifier(Order order, Deps deps, QObject *parent = nullptr);
    ~DwDetailChangeNotifier() override;

    [[nodiscard]] const Order &order() const { return m_order; }
    [[nodiscard]] typename Kind::Navigator &navigator() { return m_deps.navigator; }
    [[nodiscard]] QCoro::Task<> onCancel();
    /// Fetches the order again, shows it and tells the history.
    [[nodiscard]] QCoro::Task<> onGetDetail();

private:
    void replace(Order order);

    Order m_order;
    Deps m_deps;
};

/// "Chi tiết giao dịch" of a deposit or a withdrawal.
template<class Order> class DwDetailScreenOf : public DwOrderDetailScreen
{
public:
    explicit DwDetailScreenOf(DwDetailChangeNotifier<Order> &notifier, QWidget *parent = nullptr);

private:
    /// Each kind lays out its own rows.
    [[nodiscard]] DwOrderDetailView view();

    DwDetailChangeNotifier<Order> &m_notifier;
};

template<> DwOrderDetailView DwDetailScreenOf<DepositDetail>::view();
template<> DwOrderDetailView DwDetailScreenOf<WithdrawDetail>::view();

using DepositDetailChangeNotifier = DwDetailChangeNotifier<DepositDetail>;
using WithdrawDetailChangeNotifier = DwDetailChangeNotifier<WithdrawDetail>;

// Classes of their own, so that a page can be told by its type.
class DepositDetailScreen final : public DwDetailScreenOf<DepositDetail>
{
    Q_OBJECT

public:
    using DwDetailScreenOf::DwDetailScreenOf;
};

class WithdrawDetailScreen final : public DwDetailScreenOf<WithdrawDetail>
{
    Q_OBJECT

public:
    using DwDetailScreenOf::DwDetailScreenOf;
};

extern template class DwDetailChangeNotifier<DepositDetail>;
extern template class DwDetailChangeNotifier<WithdrawDetail>;
extern template class DwDetailScreenOf<DepositDetail>;
extern template class DwDetailScreenOf<WithdrawDetail>;

} // namespace tovra::deposit_withdraw
