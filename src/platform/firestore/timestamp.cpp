#include "platform/firestore/timestamp.h"

#include "core/clock.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace tovra {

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

std::optional<Timestamp> Timestamp::fromRestText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2})[Tt ](\d{2}:\d{2}:\d{2})(?:\.(\d{1,9}))?(Z|z|[+-]\d{2}:?\d{2})$)"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Read by hand: every price document of a live push carries one, and parsing a date format
    // costs many times more.
    const QStringView day = match.capturedView(1);
    const QStringView time = match.capturedView(2);
    const QDate date(day.left(4).toInt(), day.mid(5, 2).toInt(), day.mid(8, 2).toInt());
    const QTime clock(time.left(2).toInt(), time.mid(3, 2).toInt(), time.mid(6, 2).toInt());
    if (!date.isValid() || !clock.isValid())
        return std::nullopt;
    constexpr qint64 kUnixEpochJulianDay = 2440588;
    qint64 seconds =
        (date.toJulianDay() - kUnixEpochJulianDay) * 86400 + clock.msecsSinceStartOfDay() / 1000;
    const QString zone = match.captured(4);
    if (zone != QLatin1String("Z") && zone != QLatin1String("z")) {
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int offset = digits.left(2).toInt() * 3600 + digits.mid(2, 2).toInt() * 60;
        seconds -= zone.startsWith(QLatin1Char('-')) ? -offset : offset;
    }
    const QString fraction = match.captured(3).leftJustified(9, QLatin1Char('0'));
    return Timestamp(seconds, fraction.isEmpty() ? 0 : fraction.toInt());
}

QDateTime Timestamp::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(toMillisecondsSinceEpoch(), QTimeZone::utc());
}

qint64 Timestamp::toMillisecondsSinceEpoch() const
{
    return m_seconds * 1000 + m_nanos / 1000000;
}

QString Timestamp::toRestText() const
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(m_seconds, QTimeZone::utc());
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) +
           QStringLiteral("%1").arg(m_nanos / 1000, 6, 10, QLatin1Char('0')) + QLatin1Char('Z');
}

} // namespace tovra
