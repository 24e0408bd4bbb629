#pragma once

#include <QString>

class QDateTime;

namespace tovra::notification_in_app {

/// A card's time label against the clock's now: "vài giây trước" under a minute (a time in the
/// future too), whole minutes under an hour, whole hours under a day, else "dd/MM/yyyy H:mm".
[[nodiscard]] QString getFormattedTimeString(const QDateTime &time);

} // namespace tovra::notification_in_app
