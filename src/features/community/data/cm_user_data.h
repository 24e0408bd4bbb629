#pragma once

#include "core/rx/subject.h"
#include "features/account/data/cm_profile.h"
#include "features/account/data/user_info_v2.h"

#include <functional>
#include <optional>

namespace tovra::community {

/// The name of a user whose account name is empty, shown and sent in every language.
inline constexpr char16_t kCmDefaultUserName[] = u"Người dùng";

/// The application-wide community user: the account information, the community profile once
/// the user joined, and an avatar address that replaces the account's after a picture change.
class CmUserData
{
public:
    /// Keeps the given information or the previous one; the profile becomes the given one, else
    /// the one inside the given information, else the previous one. Then notifies once.
    void set(std::optional<account::UserInfoV2> userInfo = std::nullopt,
             std::optional<account::CmProfile> cmProfile = std::nullopt);
    /// Clears everything without notifying (sign-out).
    void reset();
    /// Set by the profile repository after a picture change, without notification.
    void setAvatarUrlOverride(QString url) { m_avatarUrlOverride = std::move(url); }
    /// Replaces the profile by one owning that room and no longer allowed to create one; then
    /// notifies. Needs a profile.
    void updateOwningRoomStatus(const QString &roomId);

    [[nodiscard]] const std::optional<account::UserInfoV2> &userInfo() const { return m_userInfo; }
    [[nodiscard]] const std::optional<account::CmProfile> &profile() const { return m_profile; }
    [[nodiscard]] rx::Stream<bool> changes() const { return m_changes.stream(); }

    // The next four need the field they read.
    [[nodiscard]] QString id() const;
    /// "Người dùng" for an empty name: the name as it is sent.
    [[nodiscard]] QString fullName() const;
    /// The name as the member reads it: the translated default for an empty name or none.
    [[nodiscard]] QString shownName() const;
    [[nodiscard]] QString avatarUrl() const;
    [[nodiscard]] QString nickname() const;
    [[nodiscard]] bool isRoomOwner() const;
    /// The room the profile owns; empty without a profile or a room.
    [[nodiscard]] QString owningRoomId() const;
    /// A profile whose post status is active.
    [[nodiscard]] bool canCreatePost() const;
    /// The profile's permission to create a private room; false without a profile.
    [[nodiscard]] bool canCreateRoom() const;
    /// Whether a profile exists and its post status is not active.
    [[nodiscard]] bool hasInactiveProfile() const;

    /// The community's entry gate: true means the action must stop. Unverified users see the
    /// verification sheet; verified users without a profile see the join sheet, which calls
    /// `onDone` once they joined, so the action runs again.
    [[nodiscard]] bool needPaperwork(std::function<void()> onDone) const;

private:
    std::optional<account::UserInfoV2> m_userInfo;
    std::optional<account::CmProfile> m_profile;
    std::optional<QString> m_avatarUrlOverride;
    rx::Subject<bool> m_changes;
};

/// The one community user of the process.
[[nodiscard]] CmUserData &cmUser();

} // namespace tovra::community
