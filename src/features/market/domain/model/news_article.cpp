/*
 * Compares news articles by content; a defaulted operator would include rowId as well, so a newly
 * added field must be listed here by hand.
 */
#include "features/market/domain/model/news_article.h"

namespace tovra::market {

bool NewsArticle::operator==(const NewsArticle &other) const
{
    return category == other.category && contentType == other.contentType && id == other.id &&
           imageUrl == other.imageUrl && source == other.source && stocks == other.stocks &&
           subtitle == other.subtitle && timestamp == other.timestamp && title == other.title;
}

} // namespace tovra::market
