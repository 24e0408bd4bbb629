/*
 * Wraps the code in a request body and passes it to the repository.
 */
#include "features/promotion/promotion_code/domain/verify_promotion_use_case.h"

#include "features/promotion/promotion_code/data/promotion_repository.h"

namespace tovra::promotion {

VerifyPromotionUseCase::VerifyPromotionUseCase(PromotionRepository &repository)
    : m_repository(repository)
{}

QCoro::Task<BaseResponse<Promotion>> VerifyPromotionUseCase::call(QString code, QString requestId)
{
    // The repository's task is returned as it is, so its exceptions reach whoever awaits it.
    return m_repository.verifyPromotionCode(VerifyPromotionCode{std::move(code)},
                                            std::move(requestId));
}

} // namespace tovra::promotion
