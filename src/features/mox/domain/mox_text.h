#pragma once

#include <QString>

#include <optional>

namespace tovra::mox {

/// "--" without a rank, else the number.
[[nodiscard]] QString getRankString(std::optional<qint64> rank);
/// A ratio as a signed percent with three decimals: 0.123456 → "+12.346%", −0.05 → "-5.000%",
/// "--" without a value. A value that rounds to zero reads "0.000%", with no sign either way.
[[nodiscard]] QString getPnlString(std::optional<double> pnl);
/// The short name of the boards: a one-word name as it is, else its last two words;
/// "Tuyển thủ" for a blank name.
[[nodiscard]] QString genFirstName(const QString &name);

} // namespace tovra::mox
