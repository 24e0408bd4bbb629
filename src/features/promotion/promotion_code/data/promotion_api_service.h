#pragma once

#include "features/promotion/promotion_code/data/promotion.h"
#include "platform/legacy/base_response.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace tovra {
class LegacyHttpClient;
}

namespace tovra::promotion {

/// One answer of the code check: the HTTP answer and the promotion read from its body (none
/// when the body is empty).
struct PromotionAnswer
{
    LegacyAnswer answer;
    std::optional<Promotion> promotion;
};

/// POST "promotions/rewards" on the portfolio's older client, with the bare ID token.
class PromotionApiService
{
public:
    /// `client` gives the portfolio's client of the moment (it is made again after a logout).
    explicit PromotionApiService(std::function<LegacyHttpClient &()> client);
    virtual ~PromotionApiService() = default;

    /// None when the transport failed (recorded by the client); an answer that did not arrive
    /// whole is marked unconfirmed, with no promotion. A body that is not a promotion answer
    /// throws json::JsonFormatError. `requestId` goes as "Idempotency-Key".
    [[nodiscard]] virtual QCoro::Task<std::optional<PromotionAnswer>>
    verifyPromotionCode(std::optional<QString> authorization, VerifyPromotionCode body,
                        QString requestId);

private:
    std::function<LegacyHttpClient &()> m_client;
};

} // namespace tovra::promotion
