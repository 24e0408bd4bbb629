/*
 * Reads the balance and chart answers into plain records and throws on wrongly typed keys instead
 * of guessing. BalanceOverview::fromJson unwraps the envelope and fills gaps with 0, while fromMap
 * takes the bare object and keeps them. A chart is read whole or not at all.
 */
#include "features/portfolio/domain/balance_overview.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::portfolio {

BalanceOverview BalanceOverview::fromJson(const nlohmann::ordered_json &map)
{
    // Checked before "data" is looked at, so the content of an error answer is not parsed.
    if (json::requireInt(map, "status") != 200)
        return {};
    BalanceOverview record;
    const auto *data = json::optionalObject(map, "data");
    const auto empty = nlohmann::ordered_json::object();
    // A missing "data" reads as an empty object: {"status":200} gives no account number and three
    // amounts of 0, whereas a status of 500 leaves the amounts absent.
    const auto &body = data ? *data : empty;
    record.accountNo = json::optionalString(body, "account_no");
    record.amount = json::optionalInt(body, "amount").value_or(0);
    record.pendingAmount = json::optionalInt(body, "pending_amount").value_or(0);
    // The value is dropped; the read is there to reject a mistyped timestamp.
    [[maybe_unused]] const auto timestamp = json::optionalString(body, "timestamp");
    record.blockAmount = json::optionalInt(body, "block_amount").value_or(0);
    return record;
}

BalanceOverview BalanceOverview::fromMap(const nlohmann::ordered_json &map)
{
    BalanceOverview record;
    record.accountNo = json::optionalString(map, "account_no");
    record.amount = json::optionalInt(map, "amount");
    record.pendingAmount = json::optionalInt(map, "pending_amount");
    [[maybe_unused]] const auto timestamp = json::optionalString(map, "timestamp");
    record.blockAmount = json::optionalInt(map, "block_amount");
    return record;
}

PortfolioCharts PortfolioCharts::fromJson(const nlohmann::ordered_json &map)
{
    PortfolioCharts charts;
    const auto *data = json::optionalArray(map, "data");
    if (!data)
        return charts;
    for (const auto &point : *data) {
        if (!point.is_object())
            throw json::JsonFormatError("portfolio-history point is not an object");
        // These four reads only check the point. {"total_asset":10,"change_percent":0.5} passes
        // and gives value 0; without "total_asset" it throws, and the points gathered so far are
        // lost.
        [[maybe_unused]] const auto time = json::optionalInt(point, "time");
        [[maybe_unused]] const auto total = json::requireInt(point, "total_asset");
        [[maybe_unused]] const auto change = json::optionalInt(point, "change_value");
        [[maybe_unused]] const auto percent = json::requireNum(point, "change_percent");
        charts.points.append(PortfolioChart{json::optionalInt(point, "value").value_or(0)});
    }
    return charts;
}

const QList<QString> &PortfolioCharts::periods()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<QString> kPeriods{QStringLiteral("D"), QStringLiteral("W"),
                                         QStringLiteral("1M"), QStringLiteral("3M"),
                                         QStringLiteral("All")};
    return kPeriods;
}

} // namespace tovra::portfolio
