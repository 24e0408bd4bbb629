#pragma once

#include "core/bases/core_bloc.h"
#include "features/market/domain/model/live_price_map.h"

#include <variant>

namespace tovra::live_stock {

/// (Re)subscribes to the price stream of the current sign-in.
struct ListenNewLiveStockStreamEvent
{};
/// One map of the price stream; added by the holder itself.
struct UpdateLiveStockEvent
{
    market::LivePrices data;
};

using LiveStockEvent = std::variant<ListenNewLiveStockStreamEvent, UpdateLiveStockEvent>;

/// The app-wide live price map. Outlives logout: the main tab bar asks it to listen again after
/// each sign-in; until then it keeps the last map it received. Every map of the stream is a new
/// state, as maps compare by identity.
class LiveStockBloc final : public CoreBloc<LiveStockEvent, market::LivePrices>
{
public:
    explicit LiveStockBloc(QObject *parent = nullptr);
    ~LiveStockBloc() override;

    void close() override;

private:
    void listen();

    rx::Subscription m_subscription;
};

} // namespace tovra::live_stock
