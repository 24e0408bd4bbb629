/*
 * Lists the system's cameras by name and opens one by index.
 */
#pragma once

#include "platform/vision/vision_engines.h"

namespace tovra::vision {

[[nodiscard]] QStringList systemCameraNames();
[[nodiscard]] CameraFeed *openSystemCamera(int index);

} // namespace tovra::vision
