#pragma once

class QDateTime;

namespace tovra {

/// The sign-in period ends at the turn of the Vietnam date: true when the last activity fell on
/// another year, month or day than `vietnamNow`, both read in Vietnam time.
[[nodiscard]] bool isSessionPeriodEnded(const QDateTime &lastActive, const QDateTime &vietnamNow);

/// Now on the device's own clock, in Vietnam time. The last activity is written and compared on
/// it: the time server's offset arrives after the first activity of a start is written, so a
/// record on the corrected clock would be compared with an uncorrected one, or the reverse.
[[nodiscard]] QDateTime sessionClockNow();

} // namespace tovra
