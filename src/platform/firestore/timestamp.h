#pragma once

#include <QString>

#include <compare>
#include <optional>

class QDateTime;

namespace tovra {

/// A point in time as the document database keeps it: seconds and nanoseconds since the epoch.
class Timestamp
{
public:
    Timestamp() = default;
    Timestamp(qint64 seconds, int nanos);

    [[nodiscard]] static Timestamp fromDateTime(const QDateTime &dateTime);
    [[nodiscard]] static Timestamp fromMillisecondsSinceEpoch(qint64 ms);
    /// Reads an RFC 3339 text ("2024-05-01T01:30:00.123456Z", any number of fraction digits,
    /// "Z" or an offset); none when the text is no such time.
    [[nodiscard]] static std::optional<Timestamp> fromRestText(const QString &text);
    /// The clock's current time.
    [[nodiscard]] static Timestamp now();

    [[nodiscard]] qint64 seconds() const { return m_seconds; }
    [[nodiscard]] int nanos() const { return m_nanos; }
    /// UTC, to the millisecond.
    [[nodiscard]] QDateTime toDateTime() const;
    [[nodiscard]] qint64 toMillisecondsSinceEpoch() const;
    /// "yyyy-MM-ddTHH:mm:ss.ffffffZ" (UTC, microseconds), the REST "timestampValue" form.
    [[nodiscard]] QString toRestText() const;

    auto operator<=>(const Timestamp &) const = default;

private:
    qint64 m_seconds = 0;
    int m_nanos = 0;
};

} // namespace tovra
