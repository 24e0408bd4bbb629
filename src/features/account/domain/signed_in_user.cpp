/*
 * Holds the process's current user information and hands each replacement to listeners; a complete
 * load passes through the same setter before the whole user goes out.
 */
#include "features/account/domain/signed_in_user.h"

namespace tovra::account {

rx::Stream<UserInfoV2> SignedInUser::userInfoValue() const
{
    const rx::Stream<UserInfoV2> changes = m_userInfoChanges.stream();
    // The holder outlives every listener: it lives as long as the process.
    return rx::Stream<UserInfoV2>(
        [this, changes](std::shared_ptr<const rx::Observer<UserInfoV2>> observer) {
            // Read on subscription, so a late listener starts with the value current then, not
            // when the stream was made.
            if (m_userInfo)
                observer->data(*m_userInfo);
            return changes.subscribe(std::move(observer));
        });
}

void SignedInUser::setUserInfo(UserInfoV2 userInfo)
{
    m_userInfo = std::move(userInfo);
    m_userInfoChanges.add(*m_userInfo);
}

void SignedInUser::publish(UserData data)
{
    setUserInfo(data.userInfo);
    m_userDataChanges.add(data);
}

SignedInUser &signedInUser()
{
    static SignedInUser user;
    return user;
}

} // namespace tovra::account
