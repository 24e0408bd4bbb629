#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::sandbox {

class SandboxContext;

/// One holding as the holdings answers write it, valued at the simulator's price (the average
/// cost without a quote).
[[nodiscard]] nlohmann::ordered_json portfolioHoldingJson(const SandboxContext &context,
                                                          const QString &symbol, double quantity,
                                                          double available, double avgCost);

} // namespace tovra::sandbox
