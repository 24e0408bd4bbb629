#pragma once

#include "core/bases/core_bloc.h"
#include "core/registry/per_request.h"
#include "features/buysell/data/model/order_record.h"
#include "features/buysell/domain/buy_sell_get_user_orders_use_case.h"

#include <memory>
#include <optional>
#include <variant>

namespace tovra {
class NavigationServiceType;
class RefreshController;
} // namespace tovra

namespace tovra::community {

struct OrderHistoryState
{
    /// The orders loaded so far; none until the first answer.
    std::optional<QList<buysell::Order>> data;
    bool hasMore = false;

    [[nodiscard]] OrderHistoryState copyWith(QList<buysell::Order> orders, bool more) const
    {
        return OrderHistoryState{.data = std::move(orders), .hasMore = more};
    }
    bool operator==(const OrderHistoryState &) const = default;
};

struct OrderHistoryLoadingEvent
{};
struct OrderHistoryRefreshEvent
{};
struct OrderHistoryLoadMoreEvent
{
    int page = 1;
};
using OrderHistoryEvent =
    std::variant<OrderHistoryLoadingEvent, OrderHistoryRefreshEvent, OrderHistoryLoadMoreEvent>;

/// The post editor's order picker: the user's filled LO and MO orders of ordinary stocks, a page
/// at a time. A failed page shows the exception dialog and keeps what was loaded.
class OrderHistoryBloc final : public CoreBloc<OrderHistoryEvent, OrderHistoryState>
{
    Q_OBJECT

public:
    OrderHistoryBloc(std::shared_ptr<buysell::BuySellGetUserOrdersUseCase> orders,
                     NavigationServiceType &navigation, QObject *parent = nullptr);
    ~OrderHistoryBloc() override;

    /// The picker list's pull-to-refresh and pull-up state.
    [[nodiscard]] RefreshController &refreshController() const { return *m_refresh; }
    [[nodiscard]] static buysell::BuySellGetUserOrdersDto getDto(int page);

private:
    [[nodiscard]] QCoro::Task<> onLoading(Emitter emit);
    [[nodiscard]] QCoro::Task<> onRefresh(Emitter emit);
    [[nodiscard]] QCoro::Task<> onLoadMore(int page, Emitter emit);
    /// Emits `kept` followed by the page's orders; false when the request failed.
    [[nodiscard]] QCoro::Task<bool> load(int page, QList<buysell::Order> kept, Emitter emit);

    std::shared_ptr<buysell::BuySellGetUserOrdersUseCase> m_orders;
    NavigationServiceType &m_navigation;
    RefreshController *m_refresh;
};

PerRequest registryKind(const OrderHistoryBloc *);

} // namespace tovra::community
