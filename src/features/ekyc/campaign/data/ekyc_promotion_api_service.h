#pragma once

#include <QString>

namespace tovra::ekyc {

/// The referral and campaign client. Its requests belong to the referral feature, which adds
/// them here; the identity registry only builds it.
class EkycPromotionApiService
{
public:
    virtual ~EkycPromotionApiService() = default;
    [[nodiscard]] virtual const QString &baseUrl() const = 0;
};

class EkycPromotionApiServiceImpl final : public EkycPromotionApiService
{
public:
    explicit EkycPromotionApiServiceImpl(QString baseUrl);
    [[nodiscard]] const QString &baseUrl() const override { return m_baseUrl; }

private:
    QString m_baseUrl;
};

} // namespace tovra::ekyc
