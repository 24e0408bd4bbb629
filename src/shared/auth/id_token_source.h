#pragma once

#include <QCoroTask>
#include <QString>

namespace tovra {

/// What the access token needs of the identity client; the platform's identity client
/// implements it.
class IdTokenSource
{
public:
    virtual ~IdTokenSource() = default;

    [[nodiscard]] virtual bool hasCurrentUser() const = 0;
    /// Asks the identity service to reload the current user's profile; callers ignore the outcome.
    virtual void reloadCurrentUser() = 0;
    /// The current user's ID token: the cached one (renewed by the client before it expires), or
    /// a new one when `forceRefresh`. Throws the identity service's errors.
    [[nodiscard]] virtual QCoro::Task<QString> idToken(bool forceRefresh) = 0;
};

} // namespace tovra
