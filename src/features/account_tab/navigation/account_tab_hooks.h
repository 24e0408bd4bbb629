#pragma once

#include "features/account/data/user_backend.h"
#include "features/account/data/user_info_v2.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>

namespace tovra::account_tab {

/// The logout's steps that belong to the application, run in this order by the account tab.
struct LogoutSteps
{
    std::function<QCoro::Task<>()> disposeAuth;
    std::function<QCoro::Task<>()> resetRegistries;
    std::function<QCoro::Task<>()> signOut;
    /// Clears every preference but the keep-list.
    std::function<QCoro::Task<>()> clearPreferences;
    std::function<void()> resetCommunityUser;
};

/// What the account area takes from the application and its neighbours.
struct AccountTabHooks
{
    struct User
    {
        /// The application's user information; none before it was read.
        std::function<const account::UserInfoV2 *()> userInfo;
        /// The identity service's id of the signed-in user; empty when nobody is.
        std::function<QString()> userId;
        std::function<QCoro::Task<account::UserBackend>()> loadUserBackend;
        /// Reads the user information afresh from the backend into the application's.
        std::function<QCoro::Task<>()> reloadUserInfo;
        /// The claim "is_send_update_info_request" of a freshly refreshed token.
        std::function<QCoro::Task<bool>()> isUpdateRequestPending;
    } user;
    /// The money rows: each runs the verification gate first.
    struct Money
    {
        std::function<void()> toDeposit;
        std::function<void()> toWithdrawal;
        std::function<void()> toBankAccount;
    } money;
    struct Routes
    {
        std::function<void()> toAccountActivity;
        std::function<void()> toSmartOtp;
        /// Every route removed, "walkthrough" pushed.
        std::function<void()> toWalkthrough;
        /// The profile update request with the record.
        std::function<void(const account::UserBackend &record)> toUpdateAccount;
        /// The user's signed contract in the viewer (the one with savings for a savings
        /// profile).
        std::function<void()> openContract;
    } routes;
    LogoutSteps logout;
    struct Support
    {
        /// The user property "chat_bot" puts the user in the support-chat group.
        std::function<bool()> supportChatEnabled;
        std::function<void()> openSupportChat;
    } support;
    struct Avatar
    {
        /// Stores the picture in the user's storage folder; answers its download address.
        std::function<QCoro::Task<QString>(QByteArray jpeg)> uploadAvatar;
        /// Writes the address to the user's document.
        std::function<QCoro::Task<>(QString url)> saveAvatarUrl;
        /// Sets the address on the user's community profile; a user who has not joined the
        /// community has none to set, which is no failure.
        std::function<QCoro::Task<>(QString url)> updateCommunityAvatar;
    } avatar;
    struct Password
    {
        /// Checks the signed-in user's current password with the identity service.
        std::function<QCoro::Task<>(QString password)> reauthenticate;
        std::function<QCoro::Task<>(QString password)> updatePassword;
    } password;
    struct Closing
    {
        std::function<QCoro::Task<>()> deactivateAccount;
        /// A refusal throws `account::DeleteAccountException`.
        std::function<QCoro::Task<>(QString reason)> deleteAccount;
        /// The sign-out after the account was closed: the e-mail is kept and "login" opens.
        std::function<QCoro::Task<bool>()> logoutClosedAccount;
    } closing;
    /// Switches the application's language and keeps it for the next start.
    std::function<bool(const QString &locale)> setLocale;
};

void configureAccountTab(AccountTabHooks hooks);
[[nodiscard]] const AccountTabHooks &accountTabHooks();

} // namespace tovra::account_tab
