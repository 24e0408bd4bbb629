#pragma once

#include "platform/models/user_source.h"

#include <QString>
#include <QStringView>

namespace tovra::account {

// The status itself lives with the acquisition source of the platform models, which reads it too.
using ::tovra::EkycStatus;

/// "EkycStatus." + name.
[[nodiscard]] QString ekycStatusText(EkycStatus status);
/// Exact, case-sensitive match with the four names; another text throws json::JsonFormatError.
[[nodiscard]] EkycStatus ekycStatusFromName(QStringView name);

} // namespace tovra::account
