#pragma once

#include "features/magazine/domain/model/article.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace tovra::market {

/// The news the market shows. The magazine keeps the articles, so the application's wiring
/// implements this over the magazine's news.
class MarketNewsSource
{
public:
    virtual ~MarketNewsSource() = default;

    [[nodiscard]] virtual QCoro::Task<QList<magazine::Article>> latest(int limit) = 0;
    /// Articles that mention `symbol`.
    [[nodiscard]] virtual QCoro::Task<QList<magazine::Article>> aboutStock(QString symbol,
                                                                           int limit) = 0;
    /// Several sources at once.
    [[nodiscard]] virtual QCoro::Task<QList<magazine::Article>> fromSeveralSources(int limit) = 0;
};

} // namespace tovra::market
