#pragma once

#include "app/app_account.h"

namespace tovra {

/// The account through the global registry. A new user repository is taken for each operation,
/// so nothing keeps the services that a logout resets.
class RegistryAppAccount final : public AppAccount
{
public:
    [[nodiscard]] bool isSignedIn() const override;
    [[nodiscard]] std::optional<QString> currentEmail() const override;
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> getUserInfo() override;
    [[nodiscard]] QCoro::Task<> logOut() override;
    [[nodiscard]] QCoro::Task<> refreshIdToken() override;
};

} // namespace tovra
