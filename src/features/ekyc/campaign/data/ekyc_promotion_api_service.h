#pragma once

#include <QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::ekyc {

/// The referral and campaign client. Its requests belong to the referral feature, which adds
/// them here; the identity registry only builds it.
class EkycPromotionApiService
{
public:
    virtual ~EkycPromotionApiService() = default;
    [[nodiscard]] virtual const QString &baseUrl() const = 0;
    /// GET "campaigns" with carousel=true; the answer's data.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> getCampaignShowOnCarousel() = 0;
    /// PUT "ekyc/users/user-step" with the step "trade_success".
    [[nodiscard]] virtual QCoro::Task<> markFistTrade(QString userId) = 0;
};

class EkycPromotionApiServiceImpl final : public EkycPromotionApiService
{
public:
    explicit EkycPromotionApiServiceImpl(QString baseUrl);
    [[nodiscard]] const QString &baseUrl() const override { return m_baseUrl; }
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> getCampaignShowOnCarousel() override;
    [[nodiscard]] QCoro::Task<> markFistTrade(QString userId) override;

private:
    QString m_baseUrl;
};

} // namespace tovra::ekyc
