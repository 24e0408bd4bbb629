#pragma once

#include "features/market/domain/model/news_article.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace tovra::market {

/// The news outlets the news page has a tab for; `all` is every outlet at once.
enum class NewsCategory : quint8 { all, vnexpress, cafef, vsd, vietstock };

/// The news the market shows. The magazine keeps the articles, so the application's wiring
/// implements this over the magazine's news.
class MarketNewsSource
{
public:
    virtual ~MarketNewsSource() = default;

    [[nodiscard]] virtual QCoro::Task<QList<NewsArticle>> latest(int limit) = 0;
    /// The newest of one outlet; `all` is `latest`.
    [[nodiscard]] virtual QCoro::Task<QList<NewsArticle>> fromOutlet(NewsCategory outlet,
                                                                     int limit) = 0;
    /// Articles that mention `symbol`.
    [[nodiscard]] virtual QCoro::Task<QList<NewsArticle>> aboutStock(QString symbol, int limit) = 0;
    /// Several sources at once.
    [[nodiscard]] virtual QCoro::Task<QList<NewsArticle>> fromSeveralSources(int limit) = 0;
};

} // namespace tovra::market
