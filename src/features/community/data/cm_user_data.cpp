/*
 * Holds the signed-in user's account record and community profile for the whole process and
 * answers questions about them. `set` fills both and `reset` empties them. Room ownership,
 * permission and status are read from the profile's raw JSON at each call, so a change to that
 * JSON shows at once.
 */
#include "features/community/data/cm_user_data.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/account/domain/verification_gate.h"
#include "features/community/community_injector.h"
#include "features/community/navigation/community_navigator.h"

namespace tovra::community {

namespace {

// Gives null for a missing key. The pointer leads into `profile.raw` and is good only until the
// profile changes.
const nlohmann::ordered_json *userProfileField(const account::CmProfile &profile, const char *key)
{
    const auto it = profile.raw.find(key);
    return it == profile.raw.end() ? nullptr : &*it;
}

} // namespace

void CmUserData::set(std::optional<account::UserInfoV2> userInfo,
                     std::optional<account::CmProfile> cmProfile)
{
    // A profile passed on its own wins over the one inside the account record. The record's
    // profile is copied before the record is moved below. An empty argument keeps the stored
    // value, so only `reset` can clear it.
    if (cmProfile)
        m_profile = std::move(cmProfile);
    else if (userInfo && userInfo->community)
        m_profile = userInfo->community;
    if (userInfo)
        m_userInfo = std::move(userInfo);
    m_changes.add(true);
}

void CmUserData::reset()
{
    m_userInfo.reset();
    m_profile.reset();
    m_avatarUrlOverride.reset();
}

void CmUserData::updateOwningRoomStatus(const QString &roomId)
{
    Q_ASSERT(m_profile);
    if (!m_profile)
        return;
    // Edits a copy, so an exception from the JSON access leaves the stored profile as it was.
    // Afterwards `isRoomOwner` is true for a non-empty id and `canCreateRoom` is false, without
    // asking the backend.
    account::CmProfile updated = *m_profile;
    updated.raw["owned_room_id"] = roomId.toStdString();
    updated.raw["permission"]["can_create_private_room"] = false;
    m_profile = std::move(updated);
    m_changes.add(true);
}

QString CmUserData::id() const
{
    Q_ASSERT(m_userInfo);
    return m_userInfo ? m_userInfo->id : QString();
}

// Falls back to a fixed text, which the join request sends; `shownName` falls back to a translated
// one.
QString CmUserData::fullName() const
{
    const QString name = m_userInfo ? m_userInfo->fullName : QString();
    return name.isEmpty() ? QString::fromUtf16(kCmDefaultUserName) : name;
}

QString CmUserData::shownName() const
{
    const QString name = m_userInfo ? m_userInfo->fullName : QString();
    return name.isEmpty() ? i18n(QStringLiteral("cm_default_user_name")) : name;
}

// An override wins even when it is empty, since only its presence is tested.
QString CmUserData::avatarUrl() const
{
    if (m_avatarUrlOverride)
        return *m_avatarUrlOverride;
    return m_userInfo ? m_userInfo->avatarUrl : QString();
}

QString CmUserData::nickname() const
{
    Q_ASSERT(m_profile);
    return m_profile ? m_profile->nickname : QString();
}

bool CmUserData::isRoomOwner() const
{
    return !owningRoomId().isEmpty();
}

QString CmUserData::owningRoomId() const
{
    if (!m_profile)
        return {};
    const auto *room = userProfileField(*m_profile, "owned_room_id");
    return room && room->is_string() ? QString::fromStdString(room->get<std::string>()) : QString();
}

bool CmUserData::canCreatePost() const
{
    return m_profile && !hasInactiveProfile();
}

// A missing or non-text status counts as active, whereas `canCreateRoom` takes a missing
// permission as a no.
bool CmUserData::hasInactiveProfile() const
{
    if (!m_profile)
        return false;
    const auto *status = userProfileField(*m_profile, "status");
    return status && status->is_string() && status->get<std::string>() == "inactive";
}

bool CmUserData::canCreateRoom() const
{
    if (!m_profile)
        return false;
    const auto *permission = userProfileField(*m_profile, "permission");
    if (!permission || !permission->is_object())
        return false;
    const auto it = permission->find("can_create_private_room");
    return it != permission->end() && it->is_boolean() && it->get<bool>();
}

// False means that the user may go on. The checks run in order: account record, verification,
// profile. `onDone` is handed on only when just the profile is missing; the earlier exits drop it.
bool CmUserData::needPaperwork(std::function<void()> onDone) const
{
    Q_ASSERT(m_userInfo);
    if (!m_userInfo)
        return true;
    if (!locator().get<account::VerificationGate>().checkEkycCondition(*m_userInfo))
        return true;
    if (m_profile)
        return false;
    communityInjector().create<CommunityNavigator>()->showConfirmPolicyDialog(std::move(onDone));
    return true;
}

CmUserData &cmUser()
{
    static CmUserData user;
    return user;
}

} // namespace tovra::community
