#pragma once

#include "features/market/domain/model/news_article.h"
#include "features/market/domain/model/stock.h"

#include <QList>

namespace tovra::market {

class MarketPlaceBloc;

/// The chips of a news card: the live quotes of the article's symbols, in its order; a symbol
/// without a quote is left out.
[[nodiscard]] QList<Stock> newsStocks(const NewsArticle &article, const MarketPlaceBloc &bloc);

} // namespace tovra::market
