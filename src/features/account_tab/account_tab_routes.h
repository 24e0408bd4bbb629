/*
 * Declares the typed route keys of the account pages, pairing each route name with the type of
 * argument its page expects, so that registering and opening a page can agree on it.
 */
#pragma once

#include "features/account/data/user_backend.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::account_tab {

// A forward declaration is enough, since the key below carries only a pointer.
class SettingViewModel;

inline constexpr RouteKey<void> kMainTabBarAccountSettingRoute{routes::kMainTabBarAccountSetting};
inline constexpr RouteKey<void> kMainTabBarAccountSettingChangePasswordRoute{
    routes::kMainTabBarAccountSettingChangePassword};
inline constexpr RouteKey<void> kMainTabBarAccountSettingLanguageRoute{
    routes::kMainTabBarAccountSettingLanguage};
inline constexpr RouteKey<void> kMainTabBarAccountHelpCenterRoute{
    routes::kMainTabBarAccountHelpCenter};
inline constexpr RouteKey<account::UserBackend> kUserInformationScreenRoute{
    routes::kUserInformationScreen};
// The pointer must not be null, because the page factory dereferences it.
inline constexpr RouteKey<SettingViewModel *> kMainTabBarAccountSettingManageAccountRoute{
    routes::kMainTabBarAccountSettingManageAccount};
inline constexpr RouteKey<void> kMainTabBarAccountSettingDeleteReportRoute{
    routes::kMainTabBarAccountSettingDeleteReport};

} // namespace tovra::account_tab
