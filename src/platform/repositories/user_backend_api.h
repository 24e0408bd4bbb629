#pragma once

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra {

/// What the user repository needs of the identity record's backend user API; the identity
/// record feature provides it.
class UserBackendApi
{
public:
    virtual ~UserBackendApi() = default;

    /// The user information as the backend sends it.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> getUserInfo() = 0;
    /// The custom token to sign in to the identity service with.
    [[nodiscard]] virtual QCoro::Task<QString>
    signInWithProvider(QString provider, QString providerToken,
                       std::optional<QString> rawNonce) = 0;
};

} // namespace tovra
