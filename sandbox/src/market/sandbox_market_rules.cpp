/*
 * Maps an exchange, a security type and a price to the price step, and builds on that step for
 * stepping, rounding and the day's price band. Apart from one constant time zone no state is kept,
 * so results depend on the arguments alone. A band comes from scaling the reference and rounding
 * both ends inwards onto valid prices; a warrant's band takes the finished band of its underlying
 * share as input. The clock functions expect times already converted with marketVietnamTime,
 * because the session cut-offs are compared as local wall time.
 */
#include "sandbox_market_rules.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace tovra::sandbox {

// The match is exact and case-sensitive: "hose" gives nullopt, as does any other unknown text.
std::optional<MarketExchange> marketExchangeFromText(const QString &text)
{
    if (text == QLatin1String("HOSE"))
        return MarketExchange::Hose;
    if (text == QLatin1String("HNX"))
        return MarketExchange::Hnx;
    if (text == QLatin1String("UPCOM"))
        return MarketExchange::Upcom;
    return std::nullopt;
}

QString marketExchangeText(MarketExchange exchange)
{
    // There is no default label, so compilers that check enum switches can report an exchange
    // added without a text; the return after the switch covers values outside the enum.
    switch (exchange) {
    case MarketExchange::Hose:
        return QStringLiteral("HOSE");
    case MarketExchange::Hnx:
        return QStringLiteral("HNX");
    case MarketExchange::Upcom:
        return QStringLiteral("UPCOM");
    }
    return {};
}

std::optional<MarketSecurityType> marketSecurityTypeFromText(const QString &text)
{
    if (text == QLatin1String("stock"))
        return MarketSecurityType::Stock;
    if (text == QLatin1String("index_fund"))
        return MarketSecurityType::IndexFund;
    if (text == QLatin1String("covered_warrant"))
        return MarketSecurityType::CoveredWarrant;
    return std::nullopt;
}

QString marketSecurityTypeText(MarketSecurityType type)
{
    switch (type) {
    case MarketSecurityType::Stock:
        return QStringLiteral("stock");
    case MarketSecurityType::IndexFund:
        return QStringLiteral("index_fund");
    case MarketSecurityType::CoveredWarrant:
        return QStringLiteral("covered_warrant");
    }
    return {};
}

qint64 marketTickSize(MarketExchange exchange, MarketSecurityType type, qint64 price)
{
    // The type is tested before the exchange, so a fund on HNX steps by 10 and not by that
    // exchange's 100.
    if (type != MarketSecurityType::Stock)
        return 10;
    if (exchange != MarketExchange::Hose)
        return 100;
    if (price < 10000)
        return 10;
    return price < 50000 ? 50 : 100;
}

bool marketOnTick(MarketExchange exchange, MarketSecurityType type, qint64 price)
{
    // Zero is divisible by every tick, so the sign test is what keeps it from counting as a valid
    // price.
    return price > 0 && price % marketTickSize(exchange, type, price) == 0;
}

qint64 marketStepUp(MarketExchange exchange, MarketSecurityType type, qint64 price)
{
    // The tick of the starting price is right at a tier's edge too: 9,990 + 10 = 10,000 and 49,950
    // + 50 = 50,000.
    return price + marketTickSize(exchange, type, price);
}

qint64 marketStepDown(MarketExchange exchange, MarketSecurityType type, qint64 price)
{
    // The step below a tier's first price is the lower tier's: 10,000 - 10, not 10,000 - 50.
    return price - marketTickSize(exchange, type, price - 1);
}

namespace {

qint64 rulesRoundDown(MarketExchange exchange, MarketSecurityType type, double raw)
{
    // The small allowance keeps a product that lands a hair under a whole number from losing a
    // full đồng, which could cost a whole tick.
    const qint64 whole = qint64(std::floor(raw + 1e-6));
    const qint64 tick = marketTickSize(exchange, type, whole);
    return whole / tick * tick;
}

qint64 rulesRoundUp(MarketExchange exchange, MarketSecurityType type, double raw)
{
    const qint64 whole = qint64(std::ceil(raw - 1e-6));
    const qint64 tick = marketTickSize(exchange, type, whole);
    // Rounding up may reach the next tier, as 49,990 does to 50,000; the result is still valid
    // because the tier borders are multiples of the ticks on both sides.
    return (whole + tick - 1) / tick * tick;
}

} // namespace

qint64 marketRoundToTick(MarketExchange exchange, MarketSecurityType type, qint64 price)
{
    const qint64 down = rulesRoundDown(exchange, type, double(price));
    const qint64 up = rulesRoundUp(exchange, type, double(price));
    // A tie goes down: 10,025 lies 25 from both 10,000 and 10,050 and becomes 10,000. The lower
    // bound of one tick keeps a price of 0 from staying 0.
    return std::max<qint64>(price - down <= up - price ? down : up,
                            marketTickSize(exchange, type, 0));
}

MarketPriceLimits marketLimits(MarketExchange exchange, MarketSecurityType type, qint64 reference)
{
    const double band = exchange == MarketExchange::Hose  ? 0.07
                        : exchange == MarketExchange::Hnx ? 0.10
                                                          : 0.15;
    const qint64 lowest = marketTickSize(exchange, type, 0);
    // A HOSE share at 25,300 gives 27,071 and 23,529 before rounding, so the ceiling is 27,050 and
    // the floor 23,550.
    return {rulesRoundDown(exchange, type, double(reference) * (1.0 + band)),
            std::max(lowest, rulesRoundUp(exchange, type, double(reference) * (1.0 - band)))};
}

MarketPriceLimits marketWarrantLimits(qint64 reference, qint64 underlyingReference,
                                      const MarketPriceLimits &underlying, double ratio)
{
    const auto exchange = MarketExchange::Hose;
    const auto type = MarketSecurityType::CoveredWarrant;
    // A ratio of zero or less counts as 1, which keeps the divisions below defined.
    const double divisor = ratio > 0 ? ratio : 1.0;
    const double up = double(underlying.ceiling - underlyingReference) / divisor;
    const double down = double(underlyingReference - underlying.floor) / divisor;
    const qint64 lowest = marketTickSize(exchange, type, 0);
    // With a share at 25,300, limits 27,050 and 23,550 and a ratio of 4, the warrant may move
    // 437.5 either way: a reference of 1,500 gives 1,930 and 1,070. A reference of 200 would fall
    // below zero, so its floor becomes 10.
    return {rulesRoundDown(exchange, type, double(reference) + up),
            std::max(lowest, rulesRoundUp(exchange, type, double(reference) - down))};
}

bool marketTradingDay(const QDate &date)
{
    // Qt returns day 0 for an invalid date, which would pass the weekday test alone.
    return date.isValid() && date.dayOfWeek() <= 5;
}

QString marketSession(MarketExchange exchange, const QDateTime &vietnamTime)
{
    if (!marketTradingDay(vietnamTime.date()))
        return QStringLiteral("CLOSED");
    const QTime t = vietnamTime.time();
    // The cut-offs are exclusive and tested in time order, so each test relies on the earlier ones
    // having returned: 9:15:00 sharp on HOSE is already "LO".
    const auto before = [&t](int hour, int minute) { return t < QTime(hour, minute); };
    if (before(9, 0))
        return QStringLiteral("CLOSED");
    if (exchange == MarketExchange::Hose && before(9, 15))
        return QStringLiteral("ATO");
    if (before(11, 30))
        return QStringLiteral("LO");
    if (before(13, 0))
        return QStringLiteral("BREAK");
    // UPCOM leaves here because it has no closing auction: "LO" runs from 13:00 to 15:00.
    if (exchange == MarketExchange::Upcom)
        return before(15, 0) ? QStringLiteral("LO") : QStringLiteral("CLOSED");
    if (before(14, 30))
        return QStringLiteral("LO");
    if (before(14, 45))
        return QStringLiteral("ATC");
    return before(15, 0) ? QStringLiteral("PT") : QStringLiteral("CLOSED");
}

bool marketSessionMoves(const QString &session)
{
    return session == QLatin1String("ATO") || session == QLatin1String("LO") ||
           session == QLatin1String("ATC");
}

const QTimeZone &marketVietnamZone()
{
    // A fixed offset in seconds needs no time zone database, and the static object keeps the
    // returned reference valid.
    static const QTimeZone zone(7 * 3600);
    return zone;
}

QDateTime marketVietnamTime(qint64 epochMs)
{
    return QDateTime::fromMSecsSinceEpoch(epochMs, marketVietnamZone());
}

qint64 marketNextTradingMorningMs(qint64 epochMs)
{
    const QDateTime now = marketVietnamTime(epochMs);
    // Starting from tomorrow means that even 08:00 on a trading day gives a later day; from a
    // Friday the loop passes the weekend to Monday. The day is Vietnam's: Sunday 18:00 UTC is
    // already Monday there, so the answer is Tuesday.
    QDate day = now.date().addDays(1);
    while (!marketTradingDay(day))
        day = day.addDays(1);
    return QDateTime(day, QTime(10, 0), now.timeZone()).toMSecsSinceEpoch();
}

} // namespace tovra::sandbox
