#pragma once

#include "platform/social/social_sign_in.h"

#include <memory>

namespace tovra {

class SocialOAuthSession;

/// Google or Facebook through the OAuth authorization-code flow with PKCE and a loopback redirect
/// (the way a desktop application, a public client, signs in with a browser).
class OAuthSocialSignIn : public SocialSignIn
{
public:
    OAuthSocialSignIn(SocialSignInSettings settings, SocialSignInOptions options);
    ~OAuthSocialSignIn() override;

    [[nodiscard]] QString provider() const override { return m_settings.provider; }
    [[nodiscard]] QCoro::Task<SocialSignInResult> signIn() override;
    void cancel() override;
    [[nodiscard]] bool isRunning() const override;

private:
    SocialSignInSettings m_settings;
    SocialSignInOptions m_options;
    std::shared_ptr<SocialOAuthSession> m_session;
};

} // namespace tovra
