#pragma once

#include <QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra {

/// What the application state needs of the signed-in identity user and the user repository.
class AppAccount
{
public:
    virtual ~AppAccount() = default;

    [[nodiscard]] virtual bool isSignedIn() const = 0;
    /// The current identity user's e-mail; none without a user.
    [[nodiscard]] virtual std::optional<QString> currentEmail() const = 0;
    /// The user information as the backend sends it.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> getUserInfo() = 0;
    [[nodiscard]] virtual QCoro::Task<> logOut() = 0;
    /// Forces a new ID token for the current user.
    [[nodiscard]] virtual QCoro::Task<> refreshIdToken() = 0;
};

} // namespace tovra
