#pragma once

#include "features/totp/navigation/totp_navigator_impl.h"

namespace tovra {
class RouteTable;
}

namespace tovra::totp {

/// The dialogs and the method sheet the navigator shows, built from the Smart OTP container.
[[nodiscard]] TotpNavigatorViews totpNavigatorViews();

/// Installs the page factories of the Smart OTP routes.
void registerTotpPages(RouteTable &table);

/// The page pushed as "totp_success".
[[nodiscard]] QWidget *makeTotpSettingSuccess(bool isChangePassword);

} // namespace tovra::totp
