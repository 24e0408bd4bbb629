/*
 * Holds the AMAs that are running or still to come and tells listeners when they change. add puts
 * an entry in, tick reclassifies the entries and drops those that are over, and setSeen records
 * which views are visible. updateTicking must follow a change to either the entries or the views,
 * because the periodic timer runs only while both are non-empty.
 */
#include "features/community/feed/ui/ama/cm_ama_timer.h"

#include "shared/datetime/network_time.h"

namespace tovra::community {

CmAmaTimer::CmAmaTimer(Now now, QObject *parent) : CoreChangeNotifier(parent), m_now(std::move(now))
{
    if (!m_now)
        m_now = [] { return NetworkTime::nTime().now(); };
}

CmAmaTimer::~CmAmaTimer()
{
    // The timer's callback captures this object, so it must not outlive it.
    m_timer.cancel();
}

AmaPeriodType CmAmaTimer::getType(const QDateTime &start, const QDateTime &end,
                                  const QDateTime &now)
{
    // Both bounds are exclusive. For 10:00:00 to 11:00:00, 09:59:59.000 is still future,
    // 09:59:59.500 is ongoing and 11:00:00 is past.
    if (now > start.addSecs(-1) && now < end)
        return AmaPeriodType::ongoing;
    if (now < start)
        return AmaPeriodType::future;
    return AmaPeriodType::past;
}

QDateTime CmAmaTimer::now() const
{
    return m_now();
}

std::optional<AmaPeriod> CmAmaTimer::period(const QString &id) const
{
    const auto it = m_periods.constFind(id);
    if (it == m_periods.constEnd())
        return std::nullopt;
    return *it;
}

void CmAmaTimer::add(const QDateTime &end, const QString &id, const QDateTime &start)
{
    if (m_periods.contains(id) || start > end)
        return;
    const QDateTime current = now();
    const AmaPeriodType type = getType(start, end, current);
    if (type == AmaPeriodType::past)
        return;
    AmaPeriod period{type, start, end, std::nullopt};
    if (type == AmaPeriodType::ongoing)
        period.remaining = std::chrono::milliseconds(current.msecsTo(end));
    m_periods.insert(id, period);
    updateTicking();
    notifyListeners();
}

void CmAmaTimer::tick()
{
    const QDateTime current = now();
    bool changed = false;
    QHash<QString, AmaPeriod> next;
    for (auto it = m_periods.constBegin(); it != m_periods.constEnd(); ++it) {
        AmaPeriod period = *it;
        const AmaPeriodType type = getType(period.startTime, period.endTime, current);
        if (type != period.type)
            changed = true;
        // Entries that are over are left out of the new map. Held entries are not past, so the
        // type comparison above has already set `changed`.
        if (type == AmaPeriodType::past)
            continue;
        period.type = type;
        if (type == AmaPeriodType::ongoing) {
            period.remaining = std::chrono::milliseconds(current.msecsTo(period.endTime));
            changed = true; // the countdown moves
        }
        next.insert(it.key(), period);
    }
    m_periods = std::move(next);
    updateTicking();
    if (changed)
        notifyListeners();
}

void CmAmaTimer::setSeen(QObject *view, bool seen)
{
    // Only the step between no view and some view matters. With two views shown, hiding the first
    // changes nothing; hiding the second stops the timer.
    const bool wasSeen = !m_seen.isEmpty();
    if (seen && !m_seen.contains(view))
        m_seen.insert(
            view, connect(view, &QObject::destroyed, this, [this, view] { setSeen(view, false); }));
    else if (!seen && m_seen.contains(view))
        disconnect(m_seen.take(view));
    if (wasSeen == !m_seen.isEmpty())
        return;
    // The periods may be stale after the pause, so they are evaluated now and not up to five
    // seconds later.
    if (!wasSeen && !m_periods.isEmpty())
        tick();
    updateTicking();
}

void CmAmaTimer::updateTicking()
{
    const bool wanted = !m_periods.isEmpty() && !m_seen.isEmpty();
    if (!wanted)
        m_timer.cancel();
    else if (!m_timer.isActive())
        m_timer = clock().periodic(kTick, [this] { tick(); });
}

QString amaCountdownText(std::chrono::milliseconds remaining)
{
    using namespace std::chrono;
    // Adds a minute, then cuts to whole minutes: 1 h 30 min 20 s becomes 91 minutes and reads
    // "01:31", and the last 30 seconds read "00:01".
    const auto shown = duration_cast<minutes>(remaining + minutes(1));
    // Qualified in full because the variable being declared already hides the unit's name.
    const auto hours = duration_cast<std::chrono::hours>(shown);
    const auto withinHour = shown - hours;
    return QStringLiteral("%1:%2")
        .arg(qint64(hours.count()), 2, 10, QLatin1Char('0'))
        .arg(qint64(withinHour.count()), 2, 10, QLatin1Char('0'));
}

} // namespace tovra::community
