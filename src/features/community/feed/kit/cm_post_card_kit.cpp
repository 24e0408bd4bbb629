/*
 * Builds the post card behind a plain QWidget pointer, so callers need not include the card's
 * header.
 */
#include "features/community/feed/kit/cm_post_card_kit.h"

#include "features/community/feed/ui/newsfeed/cm_post_card.h"

namespace tovra::community {

QWidget *newCmPostCard(CmPost post, CmPostCardParent where, QWidget *parent)
{
    return new CmPostCard(std::move(post), where, false, parent);
}

} // namespace tovra::community
