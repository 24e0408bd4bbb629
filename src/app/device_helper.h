#pragma once

#include <QCoroTask>
#include <QString>

namespace tovra::device_helper {

/// The device identifier sent in backend headers and at Smart OTP enrolment; empty until
/// `initPlatformState` has run.
[[nodiscard]] QString deviceId();

/// Settles `deviceId`: the stored "device_id", or else a new random UUID stored there. The
/// desktop has no device identifier of its own, so each installation makes one once.
[[nodiscard]] QCoro::Task<> initPlatformState();

} // namespace tovra::device_helper
