#pragma once

#include "platform/legacy/base_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tovra {
class LegacyHttpClient;
}

namespace tovra::buysell {

struct StockOrder;

/// The order submission on the wire: POST "/stock-orders" with the bare ID token.
class BuySellApiService
{
public:
    virtual ~BuySellApiService() = default;

    /// The answer with its body as text, whatever its status; none when no answer arrived (the
    /// transport failure is already recorded). `requestId` goes as the idempotency key, and an
    /// answer cut short after the request went out comes back `unconfirmed`.
    [[nodiscard]] virtual QCoro::Task<std::optional<LegacyAnswer>>
    submitOrder(std::optional<QString> token, StockOrder order, QString requestId) = 0;
};

/// Over the older client; the token header is left out when there is none.
class BuySellLegacyApiService final : public BuySellApiService
{
public:
    explicit BuySellLegacyApiService(LegacyHttpClient &client);

    [[nodiscard]] QCoro::Task<std::optional<LegacyAnswer>>
    submitOrder(std::optional<QString> token, StockOrder order, QString requestId) override;

private:
    LegacyHttpClient &m_client;
};

} // namespace tovra::buysell
