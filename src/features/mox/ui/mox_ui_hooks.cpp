/*
 * Holds one hook set for the whole process, empty until configureMoxUi() replaces it as a whole.
 */
#include "features/mox/ui/mox_ui_hooks.h"

namespace tovra::mox {

namespace {

MoxUiHooks &stored()
{
    static MoxUiHooks hooks;
    return hooks;
}

} // namespace

void configureMoxUi(MoxUiHooks hooks)
{
    stored() = std::move(hooks);
}

const MoxUiHooks &moxUiHooks()
{
    return stored();
}

} // namespace tovra::mox
