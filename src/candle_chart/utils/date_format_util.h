#pragma once

#include <QString>
#include <QStringList>

class QDateTime;

namespace tovra::candle_chart {

/// Formats `time` (as it stands: callers turn entry times into local date-times) token by token.
[[nodiscard]] QString dateFormat(const QDateTime &time, const QStringList &tokens);

/// An entry time in milliseconds as a device-local date-time, formatted by `dateFormat`.
[[nodiscard]] QString formatEntryTime(qint64 millis, const QStringList &tokens);

} // namespace tovra::candle_chart
