/*
 * Holds one set of editor callbacks for the whole process, created on first use.
 */
#include "features/community/editor/cm_create_post_hooks.h"

namespace tovra::community {

namespace {

CmCreatePostHooks &createPostHooks()
{
    static CmCreatePostHooks hooks;
    return hooks;
}

} // namespace

// Replaces the whole set: a callback left out becomes empty, even if set before.
void configureCmCreatePost(CmCreatePostHooks hooks)
{
    createPostHooks() = std::move(hooks);
}

const CmCreatePostHooks &cmCreatePostHooks()
{
    return createPostHooks();
}

} // namespace tovra::community
