/*
 * Sends the contest's requests and turns the answers into records. Each method builds its address,
 * query or body first, awaits one request through moxRequest, and then hands the JSON to a reader.
 * A null answer becomes an empty map or an empty list for every read except the configuration.
 * Apart from the address prefix the object holds no state, so calls do not depend on one another
 * here, and failures travel to the caller through the awaited task.
 */
#include "features/mox/data/mox_service.h"

#include "core/json/json_reader.h"
#include "features/buysell/data/model/order_record.h"
#include "features/community/data/cm_user_data.h"
#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/balance_overview.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"

#include <nlohmann/json.hpp>

namespace tovra::mox {

namespace {

using Json = nlohmann::ordered_json;
using Parameters = APIInput::Parameters;

// Addresses, queries and bodies are built by the callers, outside the coroutine frame.
QCoro::Task<Json> moxRequest(QString url, HTTPMethodAPI method, APIInput::Options options)
{
    // The arguments were taken by value, so they live in this coroutine's frame and outlast the
    // caller's temporaries.
    APIInput input(std::move(url), method, std::move(options));
    const Json data = co_await ApiManagerV2::shared().request(std::move(input));
    co_return data;
}

QCoro::Task<Json> moxGet(QString url, std::optional<Parameters> parameters)
{
    // Not a coroutine itself: it moves its arguments into moxRequest and returns that task, so no
    // second frame is created.
    return moxRequest(std::move(url), HTTPMethodAPI::get, {.parameters = std::move(parameters)});
}

QCoro::Task<Json> moxGet(QString url)
{
    return moxRequest(std::move(url), HTTPMethodAPI::get, {});
}

QCoro::Task<Json> moxPost(QString url, Json body)
{
    return moxRequest(std::move(url), HTTPMethodAPI::post, {.body = std::move(body)});
}

const Json &orEmptyMap(const Json &data)
{
    // Both branches are const lvalues, so nothing is copied and the result may refer to `data`
    // itself. The caller has to keep `data` alive while using it; the static empty map lives as
    // long as the process.
    static const Json kEmpty = Json::object();
    return data.is_null() ? kEmpty : data;
}

template<class T> QList<T> itemsOf(const Json &data, T (*read)(const Json &))
{
    // A null answer counts as an empty list. The type check inside the lambda runs before `read`,
    // so a bad item fails as a format error of that item alone.
    if (data.is_null())
        return {};
    return json::readList<T>(data, [read](const Json &item) {
        if (!item.is_object())
            throw json::JsonFormatError("expected a map");
        return read(item);
    });
}

QList<buysell::Order> ordersOf(const Json &data)
{
    // A null answer and a map without "items" both end as an empty list, while any other non-map
    // fails the whole page.
    const Json &map = orEmptyMap(data);
    if (!map.is_object())
        throw json::JsonFormatError("orders: expected a map");
    const Json *items = json::optionalArray(map, "items");
    return items ? itemsOf(*items, &buysell::Order::fromMap) : QList<buysell::Order>{};
}

market::HoldingStock holdingOf(const Json &map)
{
    return market::HoldingStock::fromJson(map);
}

} // namespace

MoxService::MoxService(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

QCoro::Task<MoxConfigData> MoxService::fetchMoxConfig()
{
    const QString url = m_baseUrl + QStringLiteral("community/mx-leaderboard/event-config");
    const Json data = co_await moxGet(url);
    // The answer goes on without an empty-map substitute: the two times and the prizes are
    // required, so there are no defaults to fall back on.
    co_return MoxConfigData::fromJson(data);
}

QCoro::Task<MoxLeaderboardResponse> MoxService::getLeaderboard()
{
    const QString url = m_baseUrl + QStringLiteral("community/mx-leaderboard");
    const Json data = co_await moxGet(url);
    co_return MoxLeaderboardResponse::fromJson(orEmptyMap(data));
}

QCoro::Task<MoxContestant> MoxService::getContestant(QString uid)
{
    const QString url = m_baseUrl + QStringLiteral("community/mx-leaderboard/") + uid;
    const Json data = co_await moxGet(url);
    // A null answer is read as an empty map, so every key takes its default, and profit and rank
    // stay empty.
    co_return MoxContestant::fromMap(orEmptyMap(data));
}

QCoro::Task<QList<MoxFollowee>> MoxService::getFollowees(QString uid, std::optional<QString> lastId)
{
    const QString url =
        m_baseUrl + QStringLiteral("community/users/") + uid + QStringLiteral("/followees");
    Parameters parameters{{QStringLiteral("mode"), QStringLiteral("mx_portfolio_view")},
                          {QStringLiteral("limit"), 10}};
    // The first page is asked for without "last"; later pages pass the id after which to continue.
    if (lastId)
        parameters.append({QStringLiteral("last"), *lastId});
    const Json data = co_await moxGet(url, std::move(parameters));
    co_return itemsOf(data, &MoxFollowee::fromMap);
}

QCoro::Task<portfolio::BalanceOverview> MoxService::getBalance()
{
    const QString url = m_baseUrl + QStringLiteral("portfolios/mxs/balance");
    const Json data = co_await moxGet(url);
    co_return portfolio::BalanceOverview::fromMap(orEmptyMap(data));
}

QCoro::Task<market::Portfolio> MoxService::getPortfolio(std::optional<QString> uid)
{
    // The uid becomes a path segment of its own: "42" gives "portfolios/mxs/42/portfolio", and no
    // uid gives "portfolios/mxs/portfolio".
    const QString url = m_baseUrl + QStringLiteral("portfolios/mxs/") +
                        (uid ? *uid + QStringLiteral("/") : QString()) +
                        QStringLiteral("portfolio");
    const Json data = co_await moxGet(url);
    // The answer is a bare list of holdings, so only that field is filled; the rest of the
    // portfolio keeps its initial values.
    market::Portfolio portfolio;
    portfolio.holdings = itemsOf(data, &holdingOf);
    co_return portfolio;
}

QCoro::Task<QList<buysell::Order>> MoxService::getOrderHistory(std::optional<qint64> eventOrderId,
                                                               std::optional<QString> uid)
{
    // Here the uid comes last in the path and brings its own leading slash: "42" gives
    // "stock-orders/event-orders/42".
    const QString url = m_baseUrl + QStringLiteral("stock-orders/event-orders") +
                        (uid ? QStringLiteral("/") + *uid : QString());
    Parameters parameters;
    // The order id is the paging cursor, sent only when given; the page size of ten always goes
    // along.
    if (eventOrderId)
        parameters.append({QStringLiteral("last_id"), *eventOrderId});
    parameters.append({QStringLiteral("take"), 10});
    const Json data = co_await moxGet(url, std::move(parameters));
    co_return ordersOf(data);
}

QCoro::Task<QList<buysell::Order>> MoxService::getLatestPendingLoOrders()
{
    // The filter is written straight into the address, so no parameters are passed. No page size
    // is sent either, unlike in getOrderHistory.
    const QString url =
        m_baseUrl + QStringLiteral("stock-orders/event-orders?order-type=LO&status=Pending");
    const Json data = co_await moxGet(url);
    co_return ordersOf(data);
}

QCoro::Task<> MoxService::registerMox(qint64 amount)
{
    const QString url = m_baseUrl + QStringLiteral("portfolios/mxs");
    // User information that is not there and an empty full name are treated alike: both send the
    // default text below.
    const auto &info = community::cmUser().userInfo();
    const QString name = info ? info->fullName : QString();
    // The wire default is Vietnamese whatever the interface language.
    const QString fullName = name.isEmpty() ? QStringLiteral("Người dùng") : name;
    Json body{{"cash_balance_amount", amount}, {"full_name", fullName.toStdString()}};
    co_await moxPost(url, std::move(body));
}

QCoro::Task<> MoxService::transferBalance(qint64 amount, QString requestId)
{
    const QString url = m_baseUrl + QStringLiteral("portfolios/mxs/transfer");
    Json body{{"cash_balance_amount", amount}};
    // Calls moxRequest directly because moxPost carries only a body, and this request also has to
    // be marked as moving money and bear the confirmation's id. A retry has to reuse the same
    // requestId; a fresh one would make it look like another transfer.
    auto sending = moxRequest(
        url, HTTPMethodAPI::post,
        {.body = std::move(body), .movesMoney = true, .requestId = std::move(requestId)});
    co_await std::move(sending);
}

QCoro::Task<> MoxService::cancel(QList<market::HoldingStock> holdings)
{
    const QString url = m_baseUrl + QStringLiteral("portfolios/mxs/cancel");
    Json body = Json::object();
    // Without holdings the body stays an empty map and "stocks" is left out, rather than sent as
    // an empty list.
    if (!holdings.isEmpty()) {
        Json stocks = Json::array();
        // `stocks` is already an array, so each nested list is appended as one object with two
        // keys.
        for (const auto &holding : holdings)
            stocks.push_back({{"symbol", holding.stockSymbol.toStdString()},
                              {"market_price", holding.marketPrice}});
        body["stocks"] = std::move(stocks);
    }
    co_await moxPost(url, std::move(body));
}

} // namespace tovra::mox
