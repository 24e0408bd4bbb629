#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::sandbox {

class SandboxContext;

/// The contest order history of a seeded contestant, who never traded here: each holding
/// bought in lots over the season, and one buy-and-sell round trip on it, as filled market
/// orders, newest first. Empty for anyone not seeded.
[[nodiscard]] nlohmann::ordered_json contestSeedOrders(SandboxContext &context, const QString &uid);

/// One page of `orders` (newest first): up to `take` orders whose contest order id is below
/// `lastId`.
[[nodiscard]] nlohmann::ordered_json contestOrderPage(const nlohmann::ordered_json &orders,
                                                      std::optional<qint64> lastId, int take);

} // namespace tovra::sandbox
