/*
 * Names the news sources and the interface that reads their articles. Enum and name table work as
 * a pair: a category's value picks the tag by which the data source filters.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/magazine/domain/model/article.h"

#include <QCoroTask>
#include <QList>

#include <array>
#include <string_view>

namespace tovra::magazine {

/// The news sources; each value's name is also the tag its articles carry.
enum class NewsCategory : quint8 { all, vnexpress, cafef, vsd, vietstock };
// Indexed by the enum's value, so order and length have to match it: value 2 picks the third name.
// "all" has to stay first, as the merged feed counts its sources from 1.
inline constexpr std::array<std::string_view, 5> kNewsCategoryNames = {"all", "vnexpress", "cafef",
                                                                       "vsd", "vietstock"};

/// The market's news source.
class MagazineNewsRepository
{
public:
    virtual ~MagazineNewsRepository() = default;
    [[nodiscard]] virtual QCoro::Task<QList<Article>>
    getFirstListArticleDocumentSnapshot(int limit) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Article>>
    getFirstListArticleByCategoryDocumentSnapshot(NewsCategory category, int limit) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Article>>
    getFirstListArticleByStockDocumentSnapshot(QString symbol, int limit) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Article>>
    getMultiArticleDocumentSnapshot(int limit) = 0;
};

PerRequest registryKind(const MagazineNewsRepository *);

} // namespace tovra::magazine
