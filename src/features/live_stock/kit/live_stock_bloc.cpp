/*
 * Turns the market's live price stream into bloc states. A listen event opens the subscription,
 * each map from the stream comes back as an update event, and that event's map is emitted as the
 * new state.
 */
#include "features/live_stock/kit/live_stock_bloc.h"

#include "core/registry/container.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"

namespace tovra::live_stock {

LiveStockBloc::LiveStockBloc(QObject *parent)
    : CoreBloc(std::make_shared<const market::LivePriceMap>(), parent)
{
    onSync<ListenNewLiveStockStreamEvent>(
        [this](const ListenNewLiveStockStreamEvent &, const Emitter &) { listen(); });
    onSync<UpdateLiveStockEvent>(
        [](const UpdateLiveStockEvent &event, const Emitter &emit) { emit(event.data); });
}

LiveStockBloc::~LiveStockBloc()
{
    m_subscription.cancel();
}

void LiveStockBloc::listen()
{
    // Cancelled first, so that a second listen event replaces the old stream and does not run
    // beside it.
    m_subscription.cancel();
    const auto useCase = market::marketInjector().create<market::MarketLiveStocksUseCase>();
    QPointer<LiveStockBloc> self(this);
    m_subscription = useCase->call().listen([self](const market::LivePrices &prices) {
        if (self)
            self->add(UpdateLiveStockEvent{prices});
    });
}

void LiveStockBloc::close()
{
    // Stops the stream before the base class closes, so it adds no further events.
    m_subscription.cancel();
    CoreBloc::close();
}

} // namespace tovra::live_stock
