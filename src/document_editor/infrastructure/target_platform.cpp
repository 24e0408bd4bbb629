/*
 * Answers which platform's conventions to follow, from an override if one is set and otherwise
 * from the build target.
 */
#include "document_editor/infrastructure/target_platform.h"

#include <QtGlobal>

namespace tovra::document_editor {
namespace {

std::optional<TargetPlatform> &platformOverride()
{
    static std::optional<TargetPlatform> value;
    return value;
}

} // namespace

TargetPlatform targetPlatform()
{
    // Checked at run time before the compiled-in answer, so an override wins on every build.
    if (const auto &forced = platformOverride())
        return *forced;
#if defined(Q_OS_MACOS)
    return TargetPlatform::macOS;
#elif defined(Q_OS_ANDROID)
    return TargetPlatform::android;
#elif defined(Q_OS_IOS)
    return TargetPlatform::iOS;
#else
    return TargetPlatform::windows;
#endif
}

void overrideTargetPlatform(std::optional<TargetPlatform> platform)
{
    platformOverride() = platform;
}

// Ignores the override, since the physical keyboard belongs to the host.
bool hostIsMac()
{
#if defined(Q_OS_MACOS)
    return true;
#else
    return false;
#endif
}

} // namespace tovra::document_editor
