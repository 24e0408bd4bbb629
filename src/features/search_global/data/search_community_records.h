#pragma once

#include "features/community/data/cm_post.h"
#include "features/community/data/cm_room_basics.h"
#include "features/community/domain/cm_user.h"

namespace tovra::search_global {

// The community's own post, user and room records, as the search reads and shows them.
using community::CmPost;
using community::CmRoomBasics;
using community::CmUser;

} // namespace tovra::search_global
