#pragma once

#include "features/community/data/cm_post.h"

class QWidget;

namespace tovra::community {

/// The community's post card for lists outside the community (the global search): the author,
/// the text, the media and the reaction bar, with the taps that `where` allows.
[[nodiscard]] QWidget *newCmPostCard(CmPost post, CmPostCardParent where, QWidget *parent);

} // namespace tovra::community
