#pragma once

#include <optional>

namespace tovra::market {
struct Wallet;
}

namespace tovra::portfolio {

// Process-wide wallet slots read by order entry, stock detail, savings and withdrawals without
// asking the backend. One thread: no locking; the last writer wins.

[[nodiscard]] const std::optional<market::Wallet> &currentWallet();
void setCurrentWallet(std::optional<market::Wallet> wallet);

/// The contest account's wallet, written by the contest alone.
[[nodiscard]] const std::optional<market::Wallet> &contestWallet();
void setContestWallet(std::optional<market::Wallet> wallet);
/// The stored contest wallet, or a new empty one.
[[nodiscard]] market::Wallet moxWallet();

} // namespace tovra::portfolio
