#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tovra::time_helper {

/// 15 July 2021 at 00:00, device-local time.
[[nodiscard]] QDateTime defaultDateTime();

/// The lenient date parse: "2021-07-15", "20210715", "2021-07-15 10:00:00", "…T10:00:00.123Z",
/// "…+07:00"; out-of-range months, days and times roll over. Without a zone the text is local
/// time. None when the text does not parse.
[[nodiscard]] std::optional<QDateTime> tryParseDate(const QString &text);

/// tryParseDate(text), or defaultDateTime() when it does not parse, in device-local time.
[[nodiscard]] QDateTime parseUtc(const QString &text);

} // namespace tovra::time_helper
