#pragma once

#include <QCoroTask>
#include <QString>

namespace tovra {

class IdTokenSource;

/// Hands the signed-in user's ID token to the backend clients.
class AuthService
{
public:
    static AuthService &shared();

    /// Installs the identity client (not owned; it outlives its use here), or nullptr.
    void setTokenSource(IdTokenSource *source);

    /// Starts a profile reload of the current user (not awaited), then returns its ID token,
    /// a fresh one when `force`. Without a signed-in user it throws std::runtime_error
    /// "Account disabled or locked by Admin"; the identity client's errors pass through.
    [[nodiscard]] QCoro::Task<QString> getAccessToken(bool force = false);
    [[nodiscard]] QCoro::Task<> dispose();

private:
    AuthService() = default;
    [[nodiscard]] QCoro::Task<QString> getJWT(bool force);

    IdTokenSource *m_source = nullptr;
};

} // namespace tovra
