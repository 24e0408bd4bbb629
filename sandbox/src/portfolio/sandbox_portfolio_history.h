#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::sandbox {

class SandboxContext;

/// The points of "/portfolio-history" for `period` ("D", "W", "1M", "3M", "All"), oldest first:
/// at each point the user's cash and quantities as they were then, unwinding what came later
/// (the ledger's cash entries and the orders' fills), valued at each symbol's price history;
/// the last point is now, at the current prices. The first entry of the cash log is the
/// opening balance, there from the start.
[[nodiscard]] nlohmann::ordered_json
portfolioHistoryPoints(SandboxContext &context, const QString &uid, const QString &period);

/// The same points for a seeded member without books, from the profile's "seed_history"
/// ({"start", "end"} in đồng): a steady path between the two with a small daily swing.
[[nodiscard]] nlohmann::ordered_json
portfolioSeededHistoryPoints(const nlohmann::ordered_json &seed, const QString &period,
                             qint64 nowMs);

} // namespace tovra::sandbox
