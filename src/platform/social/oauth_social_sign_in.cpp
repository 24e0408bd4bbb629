#include "platform/social/oauth_social_sign_in.h"

#include "platform/social/social_oauth_session.h"

#include <QCoroSignal>

namespace tovra {

namespace {

// Holds only the session, so it may outlive the sign-in object that started it.
QCoro::Task<SocialSignInResult> socialAwaitSession(std::shared_ptr<SocialOAuthSession> session)
{
    // finished() is always queued, so it cannot have fired before this point.
    co_await qCoro(session.get(), &SocialOAuthSession::finished);
    co_return session->result();
}

} // namespace

OAuthSocialSignIn::OAuthSocialSignIn(SocialSignInSettings settings, SocialSignInOptions options)
    : m_settings(std::move(settings)), m_options(std::move(options))
{}

OAuthSocialSignIn::~OAuthSocialSignIn()
{
    // A waiting caller gets "cancelled" rather than waiting forever.
    cancel();
}

QCoro::Task<SocialSignInResult> OAuthSocialSignIn::signIn()
{
    if (isRunning())
        throw SocialSignInException(
            QStringLiteral("A sign-in with %1 is already running.").arg(m_settings.provider));
    // deleteLater: the session's last owner may let go of it inside one of its own signals.
    m_session = std::shared_ptr<SocialOAuthSession>(
        new SocialOAuthSession(m_settings, m_options),
        [](SocialOAuthSession *session) { session->deleteLater(); });
    m_session->start();
    return socialAwaitSession(m_session);
}

void OAuthSocialSignIn::cancel()
{
    if (m_session)
        m_session->cancel();
}

bool OAuthSocialSignIn::isRunning() const
{
    return m_session && !m_session->isDone();
}

} // namespace tovra
