/*
 * Reads the user information through one replaceable function in a local static. Nothing is
 * cached: each read calls the source again, and installing another replaces it.
 */
#include "features/ekyc/data/current_user_info.h"

namespace tovra::ekyc {

namespace {

std::function<std::optional<UserInfoV2>()> &currentUserInfoSource()
{
    static std::function<std::optional<UserInfoV2>()> source;
    return source;
}

} // namespace

void setCurrentUserInfoSource(std::function<std::optional<UserInfoV2>()> source)
{
    currentUserInfoSource() = std::move(source);
}

std::optional<UserInfoV2> currentUserInfo()
{
    const auto &source = currentUserInfoSource();
    return source ? source() : std::nullopt;
}

} // namespace tovra::ekyc
