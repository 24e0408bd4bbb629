#pragma once

#include <QString>

namespace tovra::authentication {

/// Addresses and domains of the registration flow; each is a setting (environment variable)
/// with a default.
struct RegisterSettings
{
    /// TOVRA_TERMS_OF_USE_URL
    [[nodiscard]] static QString termsOfUseUrl();
    /// TOVRA_PRIVACY_POLICY_URL
    [[nodiscard]] static QString privacyPolicyUrl();
    /// TOVRA_APPLE_PRIVATE_RELAY_DOMAIN: the domain of Apple's relay addresses.
    [[nodiscard]] static QString applePrivateRelayDomain();
};

} // namespace tovra::authentication
