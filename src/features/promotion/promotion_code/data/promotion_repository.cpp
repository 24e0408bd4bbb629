/*
 * Fetches a token, runs the code check and sorts the outcome into success, failure or exception.
 */
#include "features/promotion/promotion_code/data/promotion_repository.h"

#include "core/tracking_service.h"
#include "features/promotion/promotion_code/data/promotion_api_service.h"
#include "platform/api/network_exception.h"

namespace tovra::promotion {

PromotionRepositoryImpl::PromotionRepositoryImpl(PromotionApiService &service, TokenProvider token)
    : m_service(service), m_token(std::move(token))
{}

QCoro::Task<BaseResponse<Promotion>>
PromotionRepositoryImpl::verifyPromotionCode(VerifyPromotionCode body, QString requestId)
{
    // Taken before the first wait, so the rest of the coroutine does not read members.
    PromotionApiService &service = m_service;
    auto tokenTask = m_token();
    const QString token = co_await std::move(tokenTask);
    auto request = service.verifyPromotionCode(token, std::move(body), std::move(requestId));
    const std::optional<PromotionAnswer> answer = co_await std::move(request);
    if (!answer)
        co_return DataFailed<Promotion>(std::nullopt);
    // Tested before the status code, since an answer cut short says nothing certain about the
    // code.
    if (answer->answer.unconfirmed)
        throw NetworkException(
            QNetworkReply::RemoteHostClosedError,
            QStringLiteral("promotions/rewards: the answer did not arrive whole"), true);
    // Success here means a readable answer: a refusal sent with HTTP 200 also passes, so callers
    // must check errorMessage.
    if (answer->answer.statusCode == 200 && answer->promotion)
        co_return DataSuccess<Promotion>(*answer->promotion);
    // A 200 with an empty body fails without being recorded; a 500 is recorded.
    if (answer->answer.statusCode < 200 || answer->answer.statusCode > 299)
        TrackingService::shared().recordError(
            QStringLiteral("HTTP %1 promotions/rewards").arg(answer->answer.statusCode));
    co_return DataFailed<Promotion>(answer->answer);
}

} // namespace tovra::promotion
