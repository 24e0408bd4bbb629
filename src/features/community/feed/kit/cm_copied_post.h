#pragma once

#include "features/community/data/cm_post.h"
#include "features/market/domain/model/copied_post.h"

namespace tovra::community {

/// An order post as the stock page carries it into order entry: the placed order is tracked
/// and counted on the post, everywhere the post is shown, and reported to the backend.
[[nodiscard]] market::CopiedPost cmCopiedPost(const CmPost &post);

} // namespace tovra::community
