#pragma once

#include "sandbox_market_rules.h"

#include <QDate>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <random>
#include <vector>

class QDateTime;

namespace tovra::sandbox {

struct MarketCatalog;

/// One symbol's live quote; prices and volumes are whole đồng and shares.
struct MarketQuote
{
    qint64 reference = 0;
    MarketPriceLimits limits;
    qint64 matchedPrice = 0;
    qint64 matchedVolume = 0;
    qint64 totalTradedQty = 0;
    QString session;
    // The three best levels, best first; 0 where a level is empty.
    std::array<qint64, 3> bid{};
    std::array<qint64, 3> bidVol{};
    std::array<qint64, 3> offer{};
    std::array<qint64, 3> offerVol{};
};

struct MarketIndexValue
{
    double startValue = 0;
    double value = 0;
    qint64 totalQty = 0;
};

/// Moves the catalog's prices: a pure model without I/O, so that the same seed, start and times
/// give the same quotes.
class MarketSimulator
{
public:
    /// Starts `tradingDay` from the catalog's reference prices.
    MarketSimulator(const MarketCatalog &catalog, quint64 seed, const QDate &tradingDay);

    /// One tick at a Vietnam local time: a new trading day first rolls the references over to
    /// the last prices; then sessions follow the clock and prices move where orders are matched.
    /// Returns the changed keys per symbol, {} when nothing changed.
    [[nodiscard]] nlohmann::ordered_json step(const QDateTime &vietnamTime);
    /// Sets the sessions of the clock's time without moving prices.
    void followClock(const QDateTime &vietnamTime);
    /// Whether the last `step` started a new trading day (every quote changed).
    [[nodiscard]] bool rolledOver() const { return m_rolledOver; }

    /// The quote map of a symbol with the keys the application reads.
    [[nodiscard]] nlohmann::ordered_json quoteJson(int symbolIndex) const;
    /// Symbol → quote map of every symbol.
    [[nodiscard]] nlohmann::ordered_json allQuotes() const;
    /// The index list; indices follow their members' prices, weighted by shares outstanding.
    [[nodiscard]] nlohmann::ordered_json indicesJson() const;

    [[nodiscard]] const MarketQuote &quote(int symbolIndex) const
    {
        return m_quotes[size_t(symbolIndex)];
    }
    [[nodiscard]] const MarketQuote *quoteOf(const QString &symbol) const;
    [[nodiscard]] const std::vector<MarketIndexValue> &indices() const { return m_indices; }
    [[nodiscard]] const QDate &tradingDay() const { return m_tradingDay; }

private:
    void startDay(bool fromCatalog);
    /// The keys of a symbol's quote that differ from `before`.
    [[nodiscard]] nlohmann::ordered_json quoteChanges(const MarketQuote &before,
                                                      int symbolIndex) const;
    void match(int symbolIndex);
    void rebuildBook(int symbolIndex);
    [[nodiscard]] qint64 lots(int symbolIndex, int scale);
    [[nodiscard]] quint64 bounded(quint64 n) { return m_random() % n; }
    void updateIndices();

    const MarketCatalog &m_catalog;
    std::mt19937_64 m_random;
    QDate m_tradingDay;
    std::vector<MarketQuote> m_quotes;
    std::vector<MarketIndexValue> m_indices;
    std::vector<std::vector<int>> m_indexMembers;
    bool m_rolledOver = false;
};

} // namespace tovra::sandbox
