/*
 * Searches the community posts for a stock symbol and keeps the result in a cache shared by the
 * whole process. A call first looks in the cache and sends a request only for an unknown symbol.
 * The cache has no lock, so calls must stay on one thread.
 */
#include "features/community/data/cm_stock_posts.h"

#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <QHash>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;

QHash<QString, QList<CmPost>> &stockPostCache()
{
    static QHash<QString, QList<CmPost>> cache;
    return cache;
}

} // namespace

QCoro::Task<QList<CmPost>> CmStockPosts::getCmPosts(QString symbol)
{
    if (const auto it = stockPostCache().constFind(symbol); it != stockPostCache().cend())
        co_return *it;
    APIInput input(
        Config::baseUrl() + QStringLiteral("community/searches/universe"), HTTPMethodAPI::get,
        {.parameters = APIInput::Parameters{{QStringLiteral("keyword"), symbol},
                                            {QStringLiteral("type"), QStringLiteral("post")},
                                            {QStringLiteral("size"), kSize}}});
    auto searching = ApiManagerV2::shared().request(std::move(input));
    const Json data = co_await std::move(searching);
    QList<CmPost> posts;
    if (!data.is_null())
        posts =
            json::readList<CmPost>(data, [](const Json &item) { return CmPost::fromJson(item); });
    // The limit is also applied here, so an entry never holds more than `kSize` posts, whatever
    // number the search returns.
    if (posts.size() > kSize)
        posts.resize(kSize);
    // Reached only when the search and the reading succeed; after an exception the next call
    // searches again. An empty result is kept too.
    stockPostCache().insert(symbol, posts);
    co_return posts;
}

void CmStockPosts::clear()
{
    stockPostCache().clear();
}

} // namespace tovra::community
