#pragma once

#include "core/rx/subject.h"
#include "features/account/data/cm_profile.h"
#include "features/account/data/user_info_v2.h"

#include <optional>

namespace tovra::community {

/// The application-wide community user: the user information and the community profile.
class CmUserData
{
public:
    /// Keeps the given information or the previous one; the profile becomes the given one, else
    /// the previous one. Then notifies.
    void set(std::optional<account::UserInfoV2> userInfo = std::nullopt,
             std::optional<account::CmProfile> cmProfile = std::nullopt)
    {
        if (userInfo)
            m_userInfo = std::move(userInfo);
        if (cmProfile)
            m_profile = std::move(cmProfile);
        m_changes.add(true);
    }
    /// Clears everything without notifying.
    void reset()
    {
        m_userInfo.reset();
        m_profile.reset();
    }

    [[nodiscard]] const std::optional<account::UserInfoV2> &userInfo() const { return m_userInfo; }
    [[nodiscard]] const std::optional<account::CmProfile> &profile() const { return m_profile; }
    [[nodiscard]] rx::Stream<bool> changes() const { return m_changes.stream(); }

private:
    std::optional<account::UserInfoV2> m_userInfo;
    std::optional<account::CmProfile> m_profile;
    rx::Subject<bool> m_changes;
};

/// The one community user of the process.
[[nodiscard]] inline CmUserData &cmUser()
{
    static CmUserData user;
    return user;
}

} // namespace tovra::community
