#pragma once

#include <QtGlobal>

#include <optional>

namespace tovra::portfolio {
struct BalanceOverview;
}

namespace tovra::mox {

/// The own money that can be moved: the amount less the blocked amount, at least 0; 0 without a
/// balance.
[[nodiscard]] qint64 moxFreeBalance(const std::optional<portfolio::BalanceOverview> &balance);

} // namespace tovra::mox
