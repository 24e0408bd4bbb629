#include "platform/vision/vision_engines.h"

#include "core/deferred_module.h"

namespace tovra::vision {

const VisionEngines &visionEngines()
{
    using EntryPoint = const VisionEngines *(*)();
    const auto entry = reinterpret_cast<EntryPoint>(
        deferredModuleEntry(QStringLiteral(TOVRA_VISION_MODULE_PATH), "tovraVisionEngines"));
    return *entry();
}

} // namespace tovra::vision
