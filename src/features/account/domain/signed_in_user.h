#pragma once

#include "core/rx/subject.h"
#include "features/account/data/cm_profile.h"
#include "features/account/data/user_info_v2.h"

#include <optional>

namespace tovra::account {

/// A freshly loaded user: the information with the community profile read beside it.
struct UserData
{
    UserInfoV2 userInfo;
    /// None when the user has no community profile or when it was not read.
    std::optional<CmProfile> cmProfile;
};

/// Who is signed in, for every feature: the user information the backend last sent.
class SignedInUser
{
public:
    /// None until the information was first set.
    [[nodiscard]] const std::optional<UserInfoV2> &userInfo() const { return m_userInfo; }
    /// Starts with the current information when there is one, then every replacement.
    [[nodiscard]] rx::Stream<UserInfoV2> userInfoValue() const;
    /// Replacements only.
    [[nodiscard]] rx::Stream<UserInfoV2> userInfoChanges() const
    {
        return m_userInfoChanges.stream();
    }
    /// Each complete load, for the holders that keep a copy of the user with its profile.
    [[nodiscard]] rx::Stream<UserData> userDataChanges() const
    {
        return m_userDataChanges.stream();
    }

    /// Replaces the information; listeners hear it.
    void setUserInfo(UserInfoV2 userInfo);
    /// A complete load: replaces the information, then hands the whole user on.
    void publish(UserData data);
    /// Forgets the information without notifying.
    void reset() { m_userInfo.reset(); }

private:
    std::optional<UserInfoV2> m_userInfo;
    rx::Subject<UserInfoV2> m_userInfoChanges;
    rx::Subject<UserData> m_userDataChanges;
};

/// The one signed-in user of the process; it lives until the process ends.
[[nodiscard]] SignedInUser &signedInUser();

} // namespace tovra::account
