#pragma once

#include <QString>

namespace tovra::ekyc {

/// Addresses and numbers of the referral pages; each a setting (environment first).
struct ReferralSettings
{
    /// The invite-me header shown for a campaign without a picture of its own
    /// (TOVRA_REFERRAL_HEADER_IMAGE_URL).
    QString defaultHeaderImage;
    /// The company's web site, without a trailing "/" (TOVRA_WEBSITE_URL).
    QString website;
    /// The support hotline the support card dials (TOVRA_SUPPORT_HOTLINE).
    QString supportHotline;

    [[nodiscard]] static ReferralSettings fromEnvironment();
    [[nodiscard]] QString termsOfUseUrl() const
    {
        return website + QStringLiteral("/dieu-khoan-su-dung");
    }
};

} // namespace tovra::ekyc
