#include "features/ekyc/campaign/data/ekyc_promotion_api_service.h"

namespace tovra::ekyc {

EkycPromotionApiServiceImpl::EkycPromotionApiServiceImpl(QString baseUrl)
    : m_baseUrl(std::move(baseUrl))
{}

} // namespace tovra::ekyc
