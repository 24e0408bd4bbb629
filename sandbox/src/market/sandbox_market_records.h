#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <limits>

namespace tovra::sandbox {

struct MarketCatalog;
struct MarketIndustryInfo;
struct MarketSymbolInfo;
class MarketSimulator;

/// What the backend's market records are made of: the reference data, today's prices and the
/// sandbox clock. Figures the catalog does not hold (indicators, histories, events) are derived
/// from the symbol alone, so that they are the same at every request of a day.
struct MarketView
{
    const MarketCatalog &catalog;
    const MarketSimulator &simulator;
    qint64 nowMs = 0;
};

/// A company row of the lists: "symbol", "name", "exchange", "background_color",
/// "close_price" and, for a warrant, "cw_detail".
[[nodiscard]] nlohmann::ordered_json marketCompanyRow(const MarketView &view,
                                                      const MarketSymbolInfo &info);
/// {"profile", "statistic"} of a company's detail.
[[nodiscard]] nlohmann::ordered_json marketCompanyDetail(const MarketView &view,
                                                         const MarketSymbolInfo &info);
/// The chart periods "1D" to "5Y", each {"period", "prices"}; prices in thousands of đồng.
[[nodiscard]] nlohmann::ordered_json marketClosePrices(const MarketView &view,
                                                       const MarketSymbolInfo &info);
/// The close-price points of one period, oldest first, ending at today's price; only the last
/// `lastPoints` of them when fewer are asked for (the others are not built).
[[nodiscard]] nlohmann::ordered_json
marketClosePoints(const MarketView &view, const MarketSymbolInfo &info, const QString &period,
                  std::size_t lastPoints = std::numeric_limits<std::size_t>::max());
/// {"icb_code", "icb_name", "level", "change_rate", "stocks"}; the rate is the members' mean
/// change today, "+1.25%", "-0.40%" or "0.00%".
[[nodiscard]] nlohmann::ordered_json marketIndustry(const MarketView &view,
                                                    const MarketIndustryInfo &industry);
/// The industry's averages, every figure a double.
[[nodiscard]] nlohmann::ordered_json marketIndustryIndicator(const MarketIndustryInfo &industry);
/// A share's indicators around its industry's; null for funds and warrants.
[[nodiscard]] nlohmann::ordered_json marketStockIndicator(const MarketView &view,
                                                          const MarketSymbolInfo &info);
/// A share's dividend calendar: a past general meeting and a coming cash dividend.
[[nodiscard]] nlohmann::ordered_json marketEvents(const MarketView &view,
                                                  const MarketSymbolInfo &info);

} // namespace tovra::sandbox
