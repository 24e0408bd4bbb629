/*
 * Converts points in time between milliseconds, QDateTime, the REST text form and a pair of
 * seconds and nanoseconds. The factories end in the two-argument constructor, which brings the
 * pair into one normal form, so equal instants have equal fields. Text is read strictly from left
 * to right by a small cursor class, and one malformed piece makes the whole text yield no value.
 */
#include "platform/firestore/timestamp.h"

#include "core/clock.h"

#include <QDateTime>
#include <QTimeZone>

#include <optional>
#include <string_view>

namespace tovra {

// Nanos may be negative or exceed a second; the surplus moves into the seconds. For example (5,
// -1) becomes 4 s and 999999999 ns, and (5, 1500000000) becomes 6 s and 500000000 ns. The
// defaulted comparison in the class relies on this form.
Timestamp::Timestamp(qint64 seconds, int nanos) : m_seconds(seconds), m_nanos(nanos)
{
    // Keep nanos in [0, 1e9).
    m_seconds += m_nanos / 1000000000;
    m_nanos %= 1000000000;
    if (m_nanos < 0) {
        m_nanos += 1000000000;
        --m_seconds;
    }
}

Timestamp Timestamp::fromMillisecondsSinceEpoch(qint64 ms)
{
    qint64 seconds = ms / 1000;
    qint64 rest = ms % 1000;
    // Division rounds toward zero, so times before 1970 need a borrow: -1 ms gives 0 s and rest
    // -1, which becomes -1 s and 999 ms.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    return Timestamp(seconds, int(rest * 1000000));
}

Timestamp Timestamp::fromDateTime(const QDateTime &dateTime)
{
    return fromMillisecondsSinceEpoch(dateTime.toMSecsSinceEpoch());
}

Timestamp Timestamp::now()
{
    return fromMillisecondsSinceEpoch(clock().nowMs());
}

namespace {

/// Reads RFC 3339 texts by hand: every price document of a live push carries one, and a pattern
/// or a date format costs many times more.
class RestTimeReader
{
public:
    explicit RestTimeReader(QStringView text) : m_text(text) {}

    [[nodiscard]] bool atEnd() const { return m_at == m_text.size(); }
    /// `count` ASCII digits as a number; -1, reading nothing, when they are not there.
    int digits(qsizetype count)
    {
        // The length check comes first so that the loop cannot index past the end of the text.
        if (m_text.size() - m_at < count)
            return -1;
        int value = 0;
        for (qsizetype i = 0; i < count; ++i) {
            const char16_t c = m_text[m_at + i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        // The position moves on only after every digit has passed, which is what keeps a failed
        // call from consuming part of the text.
        m_at += count;
        return value;
    }
    /// Takes the next character when it is one of `any`.
    std::optional<char16_t> take(std::u16string_view any)
    {
        if (atEnd() || any.find(m_text[m_at].unicode()) == std::u16string_view::npos)
            return std::nullopt;
        return m_text[m_at++].unicode();
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

} // namespace

std::optional<Timestamp> Timestamp::fromRestText(const QString &text)
{
    // yyyy-MM-dd, "T", "t" or a space, hh:mm:ss, an optional fraction of 1 to 9 digits, then
    // "Z", "z" or an offset of ±hh:mm or ±hhmm.
    RestTimeReader in(QStringView(text).trimmed());
    const int year = in.digits(4);
    const bool dayDashes = in.take(u"-").has_value();
    const int month = in.digits(2);
    const bool monthDash = in.take(u"-").has_value();
    const int day = in.digits(2);
    const bool separator = in.take(u"Tt ").has_value();
    const int hour = in.digits(2);
    const bool hourColon = in.take(u":").has_value();
    const int minute = in.digits(2);
    const bool minuteColon = in.take(u":").has_value();
    const int second = in.digits(2);
    // The pieces above are read without stopping at a failure; this one test rejects the text if
    // any of them was absent.
    if (year < 0 || !dayDashes || month < 0 || !monthDash || day < 0 || !separator || hour < 0 ||
        !hourColon || minute < 0 || !minuteColon || second < 0)
        return std::nullopt;
    int nanos = 0;
    if (in.take(u".")) {
        int count = 0;
        for (int digit = 0; count < 9 && (digit = in.digits(1)) >= 0; ++count)
            nanos = nanos * 10 + digit;
        if (count == 0)
            return std::nullopt;
        // Scales a short fraction up to nanoseconds: ".123456" gives 123456 after six digits, and
        // three more factors of ten make it 123456000.
        for (int i = count; i < 9; ++i)
            nanos *= 10;
    }
    int offset = 0;
    const std::optional<char16_t> zone = in.take(u"Zz+-");
    if (!zone)
        return std::nullopt;
    if (*zone == u'+' || *zone == u'-') {
        const int hours = in.digits(2);
        // The colon result is ignored on purpose, which lets both "+02:00" and "+0200" through.
        in.take(u":");
        const int minutes = in.digits(2);
        if (hours < 0 || minutes < 0)
            return std::nullopt;
        offset = (*zone == u'-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    }
    if (!in.atEnd())
        return std::nullopt;
    // The reader checks digits, not ranges; QDate and QTime reject values such as month 13 or hour
    // 24.
    const QDate date(year, month, day);
    const QTime clock(hour, minute, second);
    if (!date.isValid() || !clock.isValid())
        return std::nullopt;
    constexpr qint64 kUnixEpochJulianDay = 2440588;
    // The offset is subtracted to reach UTC: 01:30 at +02:00 has offset 7200 and falls at 23:30
    // UTC on the day before.
    const qint64 seconds = (date.toJulianDay() - kUnixEpochJulianDay) * 86400 +
                           clock.msecsSinceStartOfDay() / 1000 - offset;
    return Timestamp(seconds, nanos);
}

QDateTime Timestamp::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(toMillisecondsSinceEpoch(), QTimeZone::utc());
}

qint64 Timestamp::toMillisecondsSinceEpoch() const
{
    // Nanos are never negative, so dropping the part below a millisecond rounds toward the past,
    // also before 1970.
    return m_seconds * 1000 + m_nanos / 1000000;
}

QString Timestamp::toRestText() const
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(m_seconds, QTimeZone::utc());
    // QDateTime resolves only milliseconds, so the fraction is appended by hand, cut to
    // microseconds and padded with zeros: 5000 ns is written as "000005".
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) +
           QStringLiteral("%1").arg(m_nanos / 1000, 6, 10, QLatin1Char('0')) + QLatin1Char('Z');
}

} // namespace tovra
