#pragma once

#include "features/account/data/user_info_v2.h"

#include <QString>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// The verification gate over the given navigation service: true only for a verified user.
/// Otherwise it shows at once why in a message sheet, whose button runs `openOnboarding` (the
/// verification checklist) when the user can do something about it. `customMessage` replaces
/// the default text of the incomplete case when not empty.
[[nodiscard]] bool checkEkycCondition(const account::UserInfoV2 &userInfo,
                                      NavigationServiceType &navigation,
                                      std::function<void()> openOnboarding,
                                      const std::optional<QString> &customMessage = std::nullopt);

} // namespace tovra::ekyc
