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
    bool operator==(const MarketIndexValue &) const = default;
};

/// The keys of a quote map, in the order the map lists them.
enum class MarketQuoteKey : quint8 {
    Exchange,
    MatchedPrice,
    MatchedVolume,
    NmTotalTradedQty,
    PriceChange,
    PriceChangePercent,
    Session,
    StockNo,
    Symbol,
    // best1Bid, best1BidVol, best1Offer, best1OfferVol, then levels 2 and 3
    BestFirst,
    BestLast = BestFirst + 11,
    Ceiling,
    Floor,
};
/// A set of `MarketQuoteKey`s, one bit each.
using MarketQuoteKeys = quint32;
constexpr MarketQuoteKeys kAllMarketQuoteKeys = (1u << (int(MarketQuoteKey::Floor) + 1)) - 1;

/// What one tick changed of one symbol's quote.
struct MarketQuoteChange
{
    int symbolIndex = 0;
    MarketQuoteKeys keys = 0;
};
using MarketQuoteChanges = std::vector<MarketQuoteChange>;

/// Receives the fields of a quote or an index map, in the map's order; keys are ASCII.
class MarketFieldSink
{
public:
    virtual ~MarketFieldSink() = default;
    virtual void integer(const char *key, qint64 value) = 0;
    virtual void real(const char *key, double value) = 0;
    virtual void text(const char *key, const QString &value) = 0;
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
    /// Returns the symbols whose quotes changed, in catalog order, with the keys that changed.
    [[nodiscard]] MarketQuoteChanges step(const QDateTime &vietnamTime);
    /// Sets the sessions of the clock's time without moving prices.
    void followClock(const QDateTime &vietnamTime);
    /// Whether the last `step` started a new trading day (every quote changed).
    [[nodiscard]] bool rolledOver() const { return m_rolledOver; }

    /// The `keys` of a symbol's quote map, with the keys the application reads.
    void writeQuote(int symbolIndex, MarketQuoteKeys keys, MarketFieldSink &sink) const;
    /// The map of an index of the list.
    void writeIndex(size_t index, MarketFieldSink &sink) const;

    /// The same maps as plain JSON: a symbol's quote, symbol → quote of every symbol, symbol →
    /// changed keys of `changes`, and the index list.
    [[nodiscard]] nlohmann::ordered_json quoteJson(int symbolIndex) const;
    [[nodiscard]] nlohmann::ordered_json allQuotes() const;
    [[nodiscard]] nlohmann::ordered_json changesJson(const MarketQuoteChanges &changes) const;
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
    [[nodiscard]] MarketQuoteKeys quoteChanges(const MarketQuote &before, int symbolIndex) const;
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
