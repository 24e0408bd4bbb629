#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace tovra::sandbox {

struct LedgerCashEntry;

/// Every movement of a cash log as the cash transactions answer writes one, newest first:
/// its kind as a transaction type, the balance before and after it (the log adds up to the
/// cash) and the log's own description.
[[nodiscard]] nlohmann::ordered_json cashHistoryItems(const QString &uid,
                                                      const std::vector<LedgerCashEntry> &log);

} // namespace tovra::sandbox
