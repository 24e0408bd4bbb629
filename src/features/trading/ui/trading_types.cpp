/*
 * Builds TradingCompanyFacts from the profile and statistic JSON of a company detail, turning the
 * values it reads into text.
 */
#include "features/trading/ui/trading_types.h"

#include "features/market/domain/model/stock_detail_records.h"

#include <nlohmann/json.hpp>

namespace tovra::trading {

namespace {

QString textOf(const nlohmann::ordered_json &map, const char *key, const QString &fallback)
{
    const auto found = map.find(key);
    if (found == map.end() || found->is_null())
        return fallback;
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    // Numbers and other values become their JSON text: 25.5 gives "25.5". Strings take the branch
    // above because dump() would keep their quotes.
    return QString::fromStdString(found->dump());
}

} // namespace

TradingCompanyFacts TradingCompanyFacts::fromCompanyDetail(const market::CompanyDetail &detail)
{
    const QString zero = QStringLiteral("0");
    TradingCompanyFacts facts;
    if (detail.profile.is_object())
        facts.exchange = textOf(detail.profile, "exchange", {});
    // The "0" default covers a key that is missing or null; without a statistic object the fields
    // keep their own defaults.
    if (detail.statistic.is_object()) {
        facts.ceilPrice = textOf(detail.statistic, "ceil_price", zero);
        facts.floorPrice = textOf(detail.statistic, "floor_price", zero);
        facts.refPrice = textOf(detail.statistic, "ref_price", zero);
        facts.indexFund = textOf(detail.statistic, "stock_type", {}) == QLatin1String("index_fund");
    }
    return facts;
}

} // namespace tovra::trading
