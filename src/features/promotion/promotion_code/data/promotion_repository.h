#pragma once

#include "features/promotion/promotion_code/data/promotion.h"
#include "platform/legacy/base_response.h"

#include <QCoroTask>

#include <functional>

namespace tovra::promotion {

class PromotionApiService;

class PromotionRepository
{
public:
    virtual ~PromotionRepository() = default;
    /// HTTP 200 with a promotion is a success; any other answer a failure with its HTTP status
    /// (-1 without one). A missing sign-in or an unreadable body is thrown, and so is an answer
    /// that did not arrive whole (a NetworkException that may have gone through). `requestId`
    /// is the user's confirmation, the same on every retry of it.
    [[nodiscard]] virtual QCoro::Task<BaseResponse<Promotion>>
    verifyPromotionCode(VerifyPromotionCode body, QString requestId) = 0;
};

class PromotionRepositoryImpl final : public PromotionRepository
{
public:
    using TokenProvider = std::function<QCoro::Task<QString>()>;

    PromotionRepositoryImpl(PromotionApiService &service, TokenProvider token);

    [[nodiscard]] QCoro::Task<BaseResponse<Promotion>>
    verifyPromotionCode(VerifyPromotionCode body, QString requestId) override;

private:
    PromotionApiService &m_service;
    TokenProvider m_token;
};

} // namespace tovra::promotion
