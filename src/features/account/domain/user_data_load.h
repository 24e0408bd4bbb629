#pragma once

#include "features/account/domain/signed_in_user.h"

#include <QCoroTask>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

namespace tovra::account {

/// The two reads of the signed-in user's data.
struct UserDataSources
{
    /// The user information as the backend sends it.
    std::function<QCoro::Task<nlohmann::ordered_json>()> userInfo;
    /// The community profile, or none; it never fails.
    std::function<QCoro::Task<std::optional<CmProfile>>()> myProfile;
};

/// Runs both reads together and waits for both, then publishes the user on `signedInUser()`.
/// A failure of the information (its request or its reading) is thrown once both have ended;
/// the holder then keeps the previous user.
[[nodiscard]] QCoro::Task<UserData> fetchUserData(UserDataSources sources);

} // namespace tovra::account
