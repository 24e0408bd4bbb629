#pragma once

#include <functional>
#include <memory>

namespace tovra::account {
struct UserInfoV2;
}

namespace tovra::screens {

class HomeBloc;

/// A home holder over the registries' navigator, use cases, order results, first-trade marker
/// and savings; the application's user information comes through the two hooks.
[[nodiscard]] std::unique_ptr<HomeBloc>
createHomeBloc(std::function<const account::UserInfoV2 *()> appUserInfo,
               std::function<void(const account::UserInfoV2 &)> setAppUserInfo);

} // namespace tovra::screens
