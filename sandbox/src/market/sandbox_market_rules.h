#pragma once

#include <QString>
#include <QTimeZone>

#include <optional>

class QDate;
class QDateTime;

namespace tovra::sandbox {

enum class MarketExchange : quint8 { Hose, Hnx, Upcom };
enum class MarketSecurityType : quint8 { Stock, IndexFund, CoveredWarrant };

[[nodiscard]] std::optional<MarketExchange> marketExchangeFromText(const QString &text);
/// "HOSE", "HNX", "UPCOM"
[[nodiscard]] QString marketExchangeText(MarketExchange exchange);
[[nodiscard]] std::optional<MarketSecurityType> marketSecurityTypeFromText(const QString &text);
/// "stock", "index_fund", "covered_warrant"
[[nodiscard]] QString marketSecurityTypeText(MarketSecurityType type);

/// The price step at `price` (đồng). HOSE shares: 10 below 10,000, 50 below 50,000, else 100;
/// funds and warrants: 10; HNX and UPCOM shares: 100.
[[nodiscard]] qint64 marketTickSize(MarketExchange exchange, MarketSecurityType type, qint64 price);
[[nodiscard]] bool marketOnTick(MarketExchange exchange, MarketSecurityType type, qint64 price);
/// The next valid price above and below `price`.
[[nodiscard]] qint64 marketStepUp(MarketExchange exchange, MarketSecurityType type, qint64 price);
[[nodiscard]] qint64 marketStepDown(MarketExchange exchange, MarketSecurityType type, qint64 price);
/// The nearest valid price to `price`.
[[nodiscard]] qint64 marketRoundToTick(MarketExchange exchange, MarketSecurityType type,
                                       qint64 price);

struct MarketPriceLimits
{
    qint64 ceiling = 0;
    qint64 floor = 0;
    bool operator==(const MarketPriceLimits &) const = default;
};

/// The day's band around the reference price: HOSE ±7 %, HNX ±10 %, UPCOM ±15 %; the ceiling is
/// the highest valid price inside the band, the floor the lowest.
[[nodiscard]] MarketPriceLimits marketLimits(MarketExchange exchange, MarketSecurityType type,
                                             qint64 reference);
/// A warrant's band follows its underlying share's, divided by the conversion ratio; the floor
/// stays at one tick at least.
[[nodiscard]] MarketPriceLimits marketWarrantLimits(qint64 reference, qint64 underlyingReference,
                                                    const MarketPriceLimits &underlying,
                                                    double ratio);

/// Monday to Friday; the sandbox keeps no holiday calendar.
[[nodiscard]] bool marketTradingDay(const QDate &date);
/// The exchange's session at a Vietnam local time of a trading day: "ATO", "LO", "BREAK",
/// "ATC", "PT" or "CLOSED".
[[nodiscard]] QString marketSession(MarketExchange exchange, const QDateTime &vietnamTime);
/// Prices move while orders are matched: ATO, LO and ATC.
[[nodiscard]] bool marketSessionMoves(const QString &session);
/// Vietnam's time zone (UTC+7), built once: building one per use showed in request profiles.
[[nodiscard]] const QTimeZone &marketVietnamZone();
/// The sandbox clock's time in Vietnam (UTC+7).
[[nodiscard]] QDateTime marketVietnamTime(qint64 epochMs);
/// 10:00 in Vietnam, in the continuous session of every exchange, on the first trading day after
/// the day of `epochMs`.
[[nodiscard]] qint64 marketNextTradingMorningMs(qint64 epochMs);

} // namespace tovra::sandbox
