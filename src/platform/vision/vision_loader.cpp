#include "platform/vision/vision_engines.h"

#include <QLibrary>

#include <stdexcept>

namespace tovra::vision {

namespace {

using EntryPoint = const VisionEngines *(*)();

QString visionModulePath()
{
    const QString chosen = qEnvironmentVariable("TOVRA_VISION_MODULE");
    return chosen.isEmpty() ? QStringLiteral(TOVRA_VISION_MODULE_PATH) : chosen;
}

const VisionEngines *loadVisionEngines()
{
    // Kept loaded for the rest of the run: the engines' code lives in it.
    static QLibrary module(visionModulePath());
    const auto entry = reinterpret_cast<EntryPoint>(module.resolve("tovraVisionEngines"));
    if (!entry)
        throw std::runtime_error("the vision module does not load: " +
                                 module.errorString().toStdString());
    return entry();
}

} // namespace

const VisionEngines &visionEngines()
{
    // Loaded once, whichever worker thread asks first.
    static const VisionEngines *engines = loadVisionEngines();
    return *engines;
}

} // namespace tovra::vision
