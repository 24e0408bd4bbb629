/*
 * Pairs an article's symbols with copies of the quotes the bloc holds; order and repeats are kept,
 * and a null quote is skipped.
 */
#include "features/market/ui/market_news/news_stocks.h"

#include "features/market/ui/market_place/market_place_bloc.h"

namespace tovra::market {

QList<Stock> newsStocks(const NewsArticle &article, const MarketPlaceBloc &bloc)
{
    QList<Stock> stocks;
    for (const SymbolCompany &company : article.stocks)
        if (const Stock *quote = bloc.stockOf(company.symbol))
            stocks.append(*quote);
    return stocks;
}

} // namespace tovra::market
