/*
 * Resolves the web addresses and the relay domain used by registration, reading the environment
 * anew on each call and falling back to a built-in default.
 */
#include "features/authentication/ui/register/register_settings.h"

#include <QtGlobal>

namespace tovra::authentication {

namespace {

// An unset variable and one set to empty text both give the fallback, so a setting cannot be
// blanked.
QString registerSettingOr(const char *name, const char *fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

} // namespace

QString RegisterSettings::termsOfUseUrl()
{
    return registerSettingOr("TOVRA_TERMS_OF_USE_URL", "https://tovra.vn/dieu-khoan-su-dung");
}

QString RegisterSettings::privacyPolicyUrl()
{
    return registerSettingOr("TOVRA_PRIVACY_POLICY_URL", "https://tovra.vn/chinh-sach-bao-mat");
}

QString RegisterSettings::applePrivateRelayDomain()
{
    return registerSettingOr("TOVRA_APPLE_PRIVATE_RELAY_DOMAIN", "privaterelay.appleid.com");
}

} // namespace tovra::authentication
