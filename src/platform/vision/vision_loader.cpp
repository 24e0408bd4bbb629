#include "platform/vision/vision_engines.h"

#include "core/deferred_module.h"

namespace tovra::vision {

const VisionEngines &visionEngines()
{
    using EntryPoint = const VisionEngines *(*)();
    // Tesseract's OpenMP team spins against every other busy core (a recognition took six
    // times as long on a loaded machine); frames are recognised one at a time anyway. OpenMP
    // reads the limit once, when the module brings it in.
    if (!qEnvironmentVariableIsSet("OMP_THREAD_LIMIT"))
        qputenv("OMP_THREAD_LIMIT", "1");
    const auto entry = reinterpret_cast<EntryPoint>(
        deferredModuleEntry(QStringLiteral(TOVRA_VISION_MODULE_PATH), "tovraVisionEngines"));
    return *entry();
}

} // namespace tovra::vision
