/*
 * Declares the step between the promotion screen's state holder and the repository, virtual so
 * that another implementation can take its place.
 */
#pragma once

#include "features/promotion/promotion_code/data/promotion.h"
#include "platform/legacy/base_response.h"

#include <QCoroTask>

namespace tovra::promotion {

class PromotionRepository;

class VerifyPromotionUseCase
{
public:
    explicit VerifyPromotionUseCase(PromotionRepository &repository);
    virtual ~VerifyPromotionUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<BaseResponse<Promotion>> call(QString code,
                                                                    QString requestId);

private:
    // Not owned: the repository must outlive this object.
    PromotionRepository &m_repository;
};

} // namespace tovra::promotion
