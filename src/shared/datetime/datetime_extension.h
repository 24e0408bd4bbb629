#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tovra::DisplayDate {

/// "-" for none, else the time in the device's zone as "dd/MM/yyyy - HH:mm:ss".
[[nodiscard]] QString displayDeviceTimeZone(const std::optional<QDateTime> &time);

} // namespace tovra::DisplayDate
