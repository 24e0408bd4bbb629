/*
 * Turns the contest's JSON answers into plain records through a few small readers that decide what
 * a missing key, a null or a wrong type means. Nested records are read by their own functions, so
 * an exception from a deep field climbs until something catches it. The configuration and the
 * profit data are strict, and one bad item fails them whole. The leaderboard is lenient, and
 * confines a failure to the user's own row or to a single board row.
 */
#include "features/mox/data/mox_records.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "core/tracking_service.h"
#include "features/mox/domain/mox_text.h"
#include "shared/datetime/time_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::mox {

namespace {

using Json = nlohmann::ordered_json;

QString textOr(const Json &map, const char *key, const QString &fallback)
{
    return json::optionalString(map, key).value_or(fallback);
}

double numberOr(const Json &map, const char *key)
{
    return json::optionalNum(map, key).value_or(0);
}

// Fails in two ways: the key is missing or not a text, or the text does not parse as a date.
// Unlike lastUpdateOf, it has no fallback date.
QDateTime requireTime(const Json &map, const char *key)
{
    const QString text = json::requireString(map, key);
    const auto time = time_helper::tryParseDate(text);
    if (!time)
        throw json::JsonFormatError(std::string(key) + ": not a date-time");
    return *time;
}

/// The shared lenient parse: a missing, empty or unreadable time is 15 July 2021.
QDateTime lastUpdateOf(const Json &map)
{
    return time_helper::parseUtc(json::optionalString(map, "last_update_time").value_or(QString()));
}

/// Every item must be a map; any bad item fails the whole list.
template<class T> QList<T> strictList(const Json &map, const char *key, T (*read)(const Json &))
{
    // A missing list gives an empty one. The exception is not caught here, so a partly filled list
    // never reaches the caller; with three items and a bad second one, the first is thrown away
    // too.
    QList<T> items;
    const Json *array = json::optionalArray(map, key);
    if (!array)
        return items;
    for (const Json &item : *array) {
        if (!item.is_object())
            throw json::JsonFormatError(std::string(key) + ": expected a map");
        items.append(read(item));
    }
    return items;
}

MoxBuyBalance buyBalanceOf(const Json &map)
{
    return {.stockSymbol = textOr(map, "stock_symbol", {}),
            .buyPrice = numberOr(map, "buy_price"),
            .availableQuantity = numberOr(map, "available_quatity")};
}

MoxStockDividend stockDividendOf(const Json &map)
{
    return {.symbol = textOr(map, "symbol", {}), .quantity = numberOr(map, "quantity")};
}

MoxPurchaseRight purchaseRightOf(const Json &map)
{
    return {.symbol = textOr(map, "symbol", {}),
            .quantity = numberOr(map, "quantity"),
            .buyPrice = numberOr(map, "buy_price")};
}

} // namespace

QString moxDefaultContestantName()
{
    return i18n(QStringLiteral("mox_contestant_default_name"));
}

MoxPrizeConfig MoxPrizeConfig::fromJson(const Json &map)
{
    return {.title = textOr(map, "title", {}), .selection = textOr(map, "selection", {})};
}

MoxConfigData MoxConfigData::fromJson(const Json &map)
{
    // The value of "is_enable" is dropped below; it is read only so that a wrong type fails the
    // record.
    MoxConfigData data;
    data.contestRuleContent = textOr(map, "contest_rule_content", {});
    data.fromTime = requireTime(map, "from_time");
    data.toTime = requireTime(map, "to_time");
    // The array is required, but it may be empty. One bad row rejects the whole configuration,
    // since nothing here catches the exception.
    for (const Json &item : json::requireArray(map, "prizes")) {
        if (!item.is_object())
            throw json::JsonFormatError("prizes: expected a map");
        data.prizes.append(MoxPrizeConfig::fromJson(item));
    }
    (void)json::optionalBool(map, "is_enable");
    // Without "rule_settings" the member's initial 5,000,000 stays; with it but without the
    // amount, value_or gives the same number. The two defaults have to be kept equal.
    if (const Json *rules = json::optionalObject(map, "rule_settings"))
        data.minimumDepositAmount =
            json::optionalInt(*rules, "minimum_deposit_amount").value_or(5'000'000);
    data.bannerUrl = textOr(map, "banner_url", {});
    return data;
}

MoxPnlData MoxPnlData::fromMap(const Json &map)
{
    MoxPnlData data;
    data.rpnl = numberOr(map, "RPNL");
    data.cashPnl = numberOr(map, "cash_PNL");
    data.totalDeposit = numberOr(map, "total_deposit");
    data.buyBalances = strictList(map, "buy_balances", &buyBalanceOf);
    data.stockPnlDetail = strictList(map, "stock_pnl_detail", &stockDividendOf);
    data.purchaseRightDetail = strictList(map, "purchase_right_detail", &purchaseRightOf);
    return data;
}

QString MoxContestant::leaderboardName() const
{
    return genFirstName(fullName);
}

MoxContestant MoxContestant::fromMap(const Json &map)
{
    MoxContestant contestant;
    // The remaining fields already hold their defaults through the member initialisers. The time
    // has to be set by hand, because a default-constructed QDateTime is invalid.
    if (map.is_null()) {
        contestant.lastUpdateTime = time_helper::defaultDateTime();
        return contestant;
    }
    contestant.uid = textOr(map, "user_id", {});
    contestant.fullName =
        textOr(map, "full_name", i18n(QStringLiteral("mox_contestant_default_name")));
    contestant.avatarUrl = textOr(map, "avatar_url", {});
    // Profit and rank stay empty when absent, so an unknown value can be told from a real 0.
    contestant.pnl = json::optionalNum(map, "PNL");
    contestant.rank = json::optionalInt(map, "rank");
    contestant.lastUpdateTime = lastUpdateOf(map);
    contestant.title = textOr(map, "title", QStringLiteral("--"));
    contestant.prize = textOr(map, "prize", QStringLiteral("--"));
    // The profit fields lie beside the contestant's own keys, not in a nested map, so the same map
    // is passed on. A bad balance item therefore fails the whole contestant.
    contestant.data = MoxPnlData::fromMap(map);
    return contestant;
}

MoxLeaderboardResponse MoxLeaderboardResponse::fromJson(const Json &map)
{
    MoxLeaderboardResponse response;
    // For an answer that is not a map, end() stands for "not found", so one test covers both
    // cases. A null "current_rank" is skipped as well, because fromMap would turn it into a
    // contestant of defaults.
    const auto current = map.is_object() ? map.find("current_rank") : map.end();
    if (current != map.end() && !current->is_null()) {
        // The try block covers the user's own row alone, so the board below is still read when
        // that row is broken.
        try {
            if (!current->is_object())
                throw json::JsonFormatError("current_rank: expected a map");
            response.currentRank = MoxContestant::fromMap(*current);
        } catch (const std::exception &) {
            TrackingService::shared().recordError(std::current_exception());
        }
    }
    if (const Json *rows = map.is_object() ? json::optionalArray(map, "mx_leaderboard") : nullptr)
        response.board = json::readList<MoxContestant>(*rows, [](const Json &item) {
            // Without this check a null row would pass through fromMap and appear on the board as
            // a contestant of defaults.
            if (!item.is_object())
                throw json::JsonFormatError("mx_leaderboard: expected a map");
            return MoxContestant::fromMap(item);
        });
    // Presence is tested first, because lastUpdateOf replaces a missing time with its fixed date
    // and would hide the fallback to the first row. With neither a time nor a row, the field stays
    // empty.
    if (map.is_object() && json::optionalString(map, "last_update_time"))
        response.lastUpdateTime = lastUpdateOf(map);
    else if (!response.board.isEmpty())
        response.lastUpdateTime = response.board.first().lastUpdateTime;
    return response;
}

MoxFollowee MoxFollowee::fromMap(const Json &map)
{
    (void)json::optionalString(map, "nickname");
    return {.id = textOr(map, "id", {}),
            .fullName =
                textOr(map, "full_name", i18n(QStringLiteral("mox_contestant_default_name"))),
            .avatarUrl = textOr(map, "avatar_url", {})};
}

} // namespace tovra::mox
