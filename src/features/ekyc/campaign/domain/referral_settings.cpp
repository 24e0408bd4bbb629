/*
 * Fills the referral settings from environment variables, each with a built-in fallback.
 */
#include "features/ekyc/campaign/domain/referral_settings.h"

#include "shared/config/config.h"

namespace tovra::ekyc {

namespace {

QString referralSetting(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    // An unset variable and one set to an empty text both read as empty here, so neither can blank
    // a setting.
    return value.isEmpty() ? fallback : value;
}

} // namespace

ReferralSettings ReferralSettings::fromEnvironment()
{
    // Variables are read anew on each call, so a later change shows only in settings built after
    // it.
    return {
        .defaultHeaderImage = referralSetting(
            "TOVRA_REFERRAL_HEADER_IMAGE_URL",
            Config::storageUrl() +
                QStringLiteral("/public%2Fcampaigns%2Freferral-v2%2Fheader_image.png?alt=media")),
        .website = referralSetting("TOVRA_WEBSITE_URL", QStringLiteral("https://tovra.vn")),
        .supportHotline = referralSetting("TOVRA_SUPPORT_HOTLINE", QStringLiteral("19006886")),
    };
}

} // namespace tovra::ekyc
