/*
 * Keeps one set of hooks for the whole process. Before `configureMagazine` runs its functions are
 * empty, and calling an empty one throws.
 */
#include "features/magazine/magazine_hooks.h"

#include "platform/audio/audio_player.h"

namespace tovra::magazine {

namespace {

MagazineHooks &installed()
{
    static MagazineHooks hooks;
    return hooks;
}

} // namespace

void configureMagazine(MagazineHooks hooks)
{
    // Replaces the contents in place, so a reference obtained earlier from `magazineHooks` sees
    // the new hooks.
    installed() = std::move(hooks);
}

const MagazineHooks &magazineHooks()
{
    return installed();
}

} // namespace tovra::magazine
