#pragma once

#include "core/registry/per_request.h"
#include "features/buysell/domain/buy_sell_repository.h"

namespace tovra::buysell {

/// The query of the order list; the first page is 1.
struct BuySellGetUserOrdersDto
{
    int page = 1;
    std::optional<OrderStatus> status;
    std::optional<StockOrderType> stockType;
    /// A comma-separated list, sent unchanged.
    std::optional<QString> orderTypes;
};

/// Pages through the user's orders; never filters by a single order type.
class BuySellGetUserOrdersUseCase
{
public:
    explicit BuySellGetUserOrdersUseCase(BuySellRepository &repository);

    [[nodiscard]] QCoro::Task<UserOrdersResponse> call(BuySellGetUserOrdersDto query);

private:
    BuySellRepository &m_repository;
};

PerRequest registryKind(const BuySellGetUserOrdersUseCase *);

} // namespace tovra::buysell
