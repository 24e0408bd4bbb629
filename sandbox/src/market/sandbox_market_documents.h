#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <utility>
#include <vector>

namespace tovra::sandbox {

struct MarketCatalog;

/// The letters' colour on a brand colour RRGGBB: "FFFFFF" on dark or reddish ones, else "000000".
[[nodiscard]] QString marketTextColor(const QString &backgroundColor);

/// The market's reference documents in plain JSON by path: "companies/{symbol}",
/// "company_groups/{code}", "company_group/{code}", "company_tops/{type}" and the news
/// "contents/{id}", whose times are `nowMs` less their age.
[[nodiscard]] std::vector<std::pair<QString, nlohmann::ordered_json>>
marketReferenceDocuments(const MarketCatalog &catalog, qint64 nowMs);

} // namespace tovra::sandbox
