#pragma once

class QDateTime;

namespace tovra {

/// The sign-in period ends at the turn of the Vietnam date: true when the last activity fell on
/// another year, month or day than `vietnamNow`, both read in Vietnam time.
[[nodiscard]] bool isSessionPeriodEnded(const QDateTime &lastActive, const QDateTime &vietnamNow);

} // namespace tovra
