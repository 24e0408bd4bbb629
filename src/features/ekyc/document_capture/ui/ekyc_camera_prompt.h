#pragma once

#include <QCoroTask>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// The camera could not start: offers the system settings, then closes the camera page.
[[nodiscard]] QCoro::Task<> ekycOpenCameraSettings(NavigationServiceType &navigation);

} // namespace tovra::ekyc
