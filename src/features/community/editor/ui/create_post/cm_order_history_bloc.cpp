/*
 * Pages through the user's filled orders. Each event ends up in load, which asks the use case for
 * one page, appends it to the orders passed in and emits the result; loading and refreshing pass
 * an empty list and so replace what was shown, while loading more passes the current orders. The
 * refresh controller is told only after load has finished.
 */
#include "features/community/editor/ui/create_post/cm_order_history_bloc.h"

#include "widgets/lists/refresh_controller.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::community {

OrderHistoryBloc::OrderHistoryBloc(std::shared_ptr<buysell::BuySellGetUserOrdersUseCase> orders,
                                   NavigationServiceType &navigation, QObject *parent)
    : CoreBloc(OrderHistoryState{}, parent)
    , m_orders(std::move(orders))
    , m_navigation(navigation)
    , m_refresh(new RefreshController(this))
{
    on<OrderHistoryLoadingEvent>(
        [this](OrderHistoryLoadingEvent, Emitter emit) { return onLoading(std::move(emit)); });
    on<OrderHistoryRefreshEvent>(
        [this](OrderHistoryRefreshEvent, Emitter emit) { return onRefresh(std::move(emit)); },
        EventMode::Droppable);
    on<OrderHistoryLoadMoreEvent>(
        [this](OrderHistoryLoadMoreEvent event, Emitter emit) {
            return onLoadMore(event.page, std::move(emit));
        },
        EventMode::Droppable);
}

OrderHistoryBloc::~OrderHistoryBloc() = default;

buysell::BuySellGetUserOrdersDto OrderHistoryBloc::getDto(int page)
{
    return {.page = page,
            .status = buysell::OrderStatus::Filled,
            .stockType = buysell::StockOrderType::StockNormal,
            .orderTypes =
                QStringLiteral("OrderType.LO") + QLatin1Char(',') + QStringLiteral("OrderType.MO")};
}

QCoro::Task<> OrderHistoryBloc::onLoading(Emitter emit)
{
    auto loading = load(1, {}, std::move(emit));
    co_await std::move(loading);
}

QCoro::Task<> OrderHistoryBloc::onRefresh(Emitter emit)
{
    // The bloc may be destroyed while the request is pending, so members are touched afterwards
    // only if this pointer still holds.
    const QPointer<OrderHistoryBloc> self(this);
    auto loading = load(1, {}, std::move(emit));
    co_await std::move(loading);
    if (self)
        m_refresh->refreshCompleted(true);
}

QCoro::Task<> OrderHistoryBloc::onLoadMore(int page, Emitter emit)
{
    const QPointer<OrderHistoryBloc> self(this);
    auto loading = load(page, state().data.value_or(QList<buysell::Order>()), std::move(emit));
    const bool loaded = co_await std::move(loading);
    if (!self)
        co_return;
    // The end is reported only after a successful load; after a failed one hasMore still describes
    // the earlier page.
    if (loaded && !state().hasMore)
        m_refresh->loadNoData();
    else
        m_refresh->loadComplete();
}

QCoro::Task<bool> OrderHistoryBloc::load(int page, QList<buysell::Order> kept, Emitter emit)
{
    const QPointer<OrderHistoryBloc> self(this);
    // The local copy keeps the use case alive through the wait even if the bloc goes away.
    const std::shared_ptr<buysell::BuySellGetUserOrdersUseCase> orders = m_orders;
    buysell::UserOrdersResponse answer;
    try {
        auto asking = orders->call(getDto(page));
        answer = co_await std::move(asking);
    } catch (...) {
        if (self)
            m_navigation.showExceptionDialog(std::current_exception());
        co_return false;
    }
    if (!self)
        co_return false;
    kept.append(answer.items);
    // Counted after appending: 20 kept plus 20 new of 45 gives 40 < 45, so more remain; the next 5
    // make 45 and end the list.
    const bool more = kept.size() < answer.total;
    emit(state().copyWith(std::move(kept), more));
    co_return true;
}

} // namespace tovra::community
