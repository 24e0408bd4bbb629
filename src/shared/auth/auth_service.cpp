/*
 * Gets ID tokens from the installed identity client through one shared instance, and throws when
 * there is no client or no signed-in user.
 */
#include "shared/auth/auth_service.h"

#include "shared/auth/id_token_source.h"

#include <stdexcept>

namespace tovra {

AuthService &AuthService::shared()
{
    static AuthService instance;
    return instance;
}

void AuthService::setTokenSource(IdTokenSource *source)
{
    m_source = source;
}

QCoro::Task<QString> AuthService::getAccessToken(bool force)
{
    // The reload is skipped without a user; getJWT then makes the same check and throws.
    if (m_source && m_source->hasCurrentUser())
        m_source->reloadCurrentUser();
    co_return co_await getJWT(force);
}

QCoro::Task<> AuthService::dispose()
{
    co_return;
}

QCoro::Task<QString> AuthService::getJWT(bool force)
{
    if (!m_source || !m_source->hasCurrentUser())
        throw std::runtime_error("Account disabled or locked by Admin");
    co_return co_await m_source->idToken(force);
}

} // namespace tovra
