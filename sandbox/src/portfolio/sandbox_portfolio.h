#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;

/// One holding as the holdings answers write it, valued at the simulator's price (the average
/// cost without a quote).
[[nodiscard]] nlohmann::ordered_json portfolioHoldingJson(const SandboxContext &context,
                                                          const QString &symbol, double quantity,
                                                          double available, double avgCost);

/// Balances, holdings, history and cash transactions.
void addPortfolioRoutes(SandboxRouteTable &table);
/// The community view of a portfolio; added before the community user's route
/// "community/users/{uid}", which would take its paths for user ids.
void addCommunityPortfolioRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
