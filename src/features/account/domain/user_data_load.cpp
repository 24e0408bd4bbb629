/*
 * Joins two overlapping reads into one user, which is published before it is returned.
 */
#include "features/account/domain/user_data_load.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace tovra::account {

QCoro::Task<UserData> fetchUserData(UserDataSources sources)
{
    // A QCoro task starts when called, so both reads are under way before the first wait.
    auto infoTask = sources.userInfo();
    auto profileTask = sources.myProfile();
    std::exception_ptr error;
    nlohmann::ordered_json info;
    // Kept rather than thrown here, so the profile read is still awaited.
    try {
        info = co_await std::move(infoTask);
    } catch (...) {
        error = std::current_exception();
    }
    std::optional<CmProfile> profile = co_await std::move(profileTask);
    if (error)
        std::rethrow_exception(error);
    UserData data{UserInfoV2::fromJson(info), std::move(profile)};
    signedInUser().publish(data);
    co_return data;
}

} // namespace tovra::account
