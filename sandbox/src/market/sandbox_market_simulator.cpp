/*
 * Keeps a live quote for each catalog symbol and moves it with random matches, one tick per call
 * of step. A tick rolls the day over if needed, sets the sessions, moves prices or book volumes,
 * recomputes the indices and returns the changed keys as bit sets. Those sets then select what
 * writeQuote sends to a sink, and the JSON functions are thin layers over the same writers. A
 * symbol's position in the catalog identifies it throughout, so quotes, index members and changes
 * all share that numbering. All random draws come from one generator, so adding, removing or
 * reordering a draw changes the quotes that follow for a given seed.
 */
#include "sandbox_market_simulator.h"

#include "sandbox_market_catalog.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// Per tick and symbol, in per cent: a match, else only the order book's volumes move.
constexpr quint64 kMatchChance = 18;
constexpr quint64 kBookChance = 10;

double simulatorRound2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

/// Always a double, also when whole.
double simulatorChangePercent(const MarketQuote &q)
{
    // A price of 25,550 against a reference of 25,300 gives 0.99; a reference of 0 gives 0.0
    // instead of a division by zero.
    return q.reference > 0
               ? simulatorRound2(double(q.matchedPrice - q.reference) * 100.0 / double(q.reference))
               : 0.0;
}

} // namespace

// The catalog is held by reference: it must outlive the simulator and keep the order and number of
// its symbols, since the quotes are matched to it by position.
MarketSimulator::MarketSimulator(const MarketCatalog &catalog, quint64 seed,
                                 const QDate &tradingDay)
    : m_catalog(catalog), m_random(seed), m_tradingDay(tradingDay)
{
    m_quotes.resize(catalog.symbols.size());
    for (const auto &index : catalog.indices) {
        // Member symbols are resolved to positions once here, which spares updateIndices a text
        // lookup per member on each tick.
        std::vector<int> members;
        for (const QString &symbol : catalog.indexMembers(index))
            members.push_back(catalog.symbolIndex.value(symbol));
        m_indexMembers.push_back(members);
        m_indices.push_back({index.startValue, index.startValue, 0});
    }
    // This comes last because it fills the quotes and index values sized above.
    startDay(true);
}

// Returns nullptr for an unknown symbol; otherwise the pointer refers to the live quote, whose
// contents change with later ticks.
const MarketQuote *MarketSimulator::quoteOf(const QString &symbol) const
{
    const auto it = m_catalog.symbolIndex.constFind(symbol);
    return it == m_catalog.symbolIndex.constEnd() ? nullptr : &m_quotes[size_t(*it)];
}

// Opens a day either from the catalog or, on a rollover, from the previous day's last prices and
// index values. It also draws new book volumes, so it advances the random generator.
void MarketSimulator::startDay(bool fromCatalog)
{
    // Shares first: a warrant's band depends on its underlying share's.
    for (const bool warrants : {false, true}) {
        for (size_t i = 0; i < m_quotes.size(); ++i) {
            const auto &info = m_catalog.symbols[i];
            if ((info.type == MarketSecurityType::CoveredWarrant) != warrants)
                continue;
            MarketQuote &q = m_quotes[i];
            // On a rollover the last price has to be read here, before the fields below are reset
            // for the new day.
            q.reference = fromCatalog ? info.reference : q.matchedPrice;
            const MarketQuote *underlying =
                info.warrant ? quoteOf(info.warrant->underlying) : nullptr;
            // The underlying's reference and limits already belong to the new day, thanks to the
            // first pass. A warrant whose underlying is not found falls back to its exchange's
            // ordinary band.
            q.limits = underlying ? marketWarrantLimits(q.reference, underlying->reference,
                                                        underlying->limits, info.warrant->ratio())
                                  : marketLimits(info.exchange, info.type, q.reference);
            q.matchedPrice = q.reference;
            q.matchedVolume = 0;
            q.totalTradedQty = 0;
            // This takes effect on the first start; on a rollover the old session stays until step
            // sets the new one.
            if (q.session.isEmpty())
                q.session = QStringLiteral("CLOSED");
            // The book is built from the matched price and the limits, so both must be set first.
            rebuildBook(int(i));
        }
    }
    for (auto &index : m_indices) {
        // The last value has to become the new start before anything resets it; the index then
        // opens the day unchanged.
        if (!fromCatalog)
            index.startValue = index.value;
        index.value = index.startValue;
        index.totalQty = 0;
    }
}

void MarketSimulator::followClock(const QDateTime &vietnamTime)
{
    // The trading day is not advanced here, so a later date shows "CLOSED" until step rolls over.
    const bool open = vietnamTime.date() == m_tradingDay;
    for (size_t i = 0; i < m_quotes.size(); ++i) {
        m_quotes[i].session = open ? marketSession(m_catalog.symbols[i].exchange, vietnamTime)
                                   : QStringLiteral("CLOSED");
    }
}

MarketQuoteChanges MarketSimulator::step(const QDateTime &vietnamTime)
{
    m_rolledOver = false;
    const QDate today = vietnamTime.date();
    // The day moves forwards only, and a gap of several days makes a single rollover. Weekends and
    // earlier dates leave the day as it is and count as closed below.
    if (marketTradingDay(today) && today > m_tradingDay) {
        m_tradingDay = today;
        startDay(false);
        m_rolledOver = true;
    }
    // Compared after the rollover, so the first tick of a new day already gets its real session.
    const bool open = today == m_tradingDay;
    const QString closed = QStringLiteral("CLOSED");
    // The order must follow the values of MarketExchange, because both arrays are indexed with the
    // exchange below.
    const QString sessions[] = {open ? marketSession(MarketExchange::Hose, vietnamTime) : closed,
                                open ? marketSession(MarketExchange::Hnx, vietnamTime) : closed,
                                open ? marketSession(MarketExchange::Upcom, vietnamTime) : closed};
    const bool moving[] = {marketSessionMoves(sessions[0]), marketSessionMoves(sessions[1]),
                           marketSessionMoves(sessions[2])};
    MarketQuoteChanges changes;
    for (size_t i = 0; i < m_quotes.size(); ++i) {
        const auto &info = m_catalog.symbols[i];
        MarketQuote &q = m_quotes[i];
        // Copied before the session is set, so that a change of session alone is reported too.
        const MarketQuote before = q;
        q.session = sessions[size_t(info.exchange)];
        if (moving[size_t(info.exchange)]) {
            // One roll from 0 to 99 decides: 0 to 17 is a match, 18 to 27 redraws one book volume,
            // and 28 to 99 leaves the quote's prices and volumes alone.
            const quint64 roll = bounded(100);
            if (roll < kMatchChance) {
                match(int(i));
            } else if (roll < kMatchChance + kBookChance) {
                const size_t level = size_t(bounded(3));
                const bool bidSide = bounded(2) == 0;
                const auto &prices = bidSide ? q.bid : q.offer;
                auto &volumes = bidSide ? q.bidVol : q.offerVol;
                // An empty level keeps its volume of 0; a volume without a price would contradict
                // the book.
                if (prices[level] > 0)
                    volumes[level] = lots(int(i), 3);
            }
        }
        // On a rollover the copy above was taken after startDay had run, so a comparison would
        // miss the new references, limits and books. All keys are reported instead.
        const MarketQuoteKeys changed =
            m_rolledOver ? kAllMarketQuoteKeys : quoteChanges(before, int(i));
        if (changed != 0)
            changes.push_back({int(i), changed});
    }
    // Runs after the loop because an index sums the final prices of its members.
    updateIndices();
    return changes;
}

// Draws a direction and a number of price steps, then a volume, and rebuilds the book around the
// new price.
void MarketSimulator::match(int symbolIndex)
{
    const auto &info = m_catalog.symbols[size_t(symbolIndex)];
    MarketQuote &q = m_quotes[size_t(symbolIndex)];
    // Prices drift back towards the reference as they near the band's edges.
    const double span = double(std::max<qint64>(1, q.limits.ceiling - q.limits.floor));
    const double pull = double(q.matchedPrice - q.reference) / span;
    // With a reference of 25,300 and limits of 23,550 and 27,050, the pull at the ceiling is 1,750
    // / 3,500 = 0.5. The roll must then reach 800 of 1,000, a 20 % chance to rise; at the floor it
    // is 80 %, and at the reference 50 %.
    const bool up = double(bounded(1000)) >= 500.0 + pull * 600.0;
    const quint64 size = bounded(20);
    // Of 20 equally likely sizes, 3 trade at an unchanged price, 14 move it one step and 3 move it
    // two.
    const int steps = size < 3 ? 0 : size < 17 ? 1 : 2;
    qint64 price = q.matchedPrice;
    for (int s = 0; s < steps; ++s) {
        // The step is taken anew from the current price, so a two-step move can cross into another
        // tick tier; the limits hold the price inside the band.
        price = up ? std::min(marketStepUp(info.exchange, info.type, price), q.limits.ceiling)
                   : std::max(marketStepDown(info.exchange, info.type, price), q.limits.floor);
    }
    q.matchedPrice = price;
    q.matchedVolume = lots(symbolIndex, 1);
    q.totalTradedQty += q.matchedVolume;
    rebuildBook(symbolIndex);
}

// Lays out three levels around the matched price. At 25,300 on HOSE the bids are 25,300, 25,250
// and 25,200, the offers 25,350, 25,400 and 25,450, as far as the band allows.
void MarketSimulator::rebuildBook(int symbolIndex)
{
    const auto &info = m_catalog.symbols[size_t(symbolIndex)];
    MarketQuote &q = m_quotes[size_t(symbolIndex)];
    qint64 bid = q.matchedPrice;
    qint64 offer = q.matchedPrice;
    for (size_t level = 0; level < 3; ++level) {
        // The best bid is the matched price itself, so stepping starts at the second level, while
        // the offers step from the first.
        if (level > 0)
            bid = bid > 0 ? marketStepDown(info.exchange, info.type, bid) : 0;
        if (bid < q.limits.floor)
            bid = 0;
        // Once a level is empty the deeper ones stay empty; without the test, stepping up from 0
        // would show an offer of one tick.
        offer = offer > 0 ? marketStepUp(info.exchange, info.type, offer) : 0;
        if (offer > q.limits.ceiling)
            offer = 0;
        q.bid[level] = bid;
        q.offer[level] = offer;
        q.bidVol[level] = bid > 0 ? lots(symbolIndex, 3) : 0;
        q.offerVol[level] = offer > 0 ? lots(symbolIndex, 3) : 0;
    }
}

qint64 MarketSimulator::lots(int symbolIndex, int scale)
{
    // Larger companies trade larger lots of 100.
    const qint64 shares = m_catalog.symbols[size_t(symbolIndex)].sharesMillions;
    // The scale raises the largest draw, not the smallest: 1,200 million shares allow 1 to 120
    // lots at scale 1, and 1 to 360 at scale 3. The lower bound of 5 also keeps the divisor in
    // bounded above zero.
    const quint64 most = quint64(std::clamp<qint64>(shares / 10, 5, 500) * scale);
    return qint64(1 + bounded(most)) * 100;
}

// Weights each member by its shares and compares the total at current prices with the total at the
// references. Weights of 100 and 300 at 20,000 and 10,000 total 5,000,000; if the first rises to
// 21,000 the total is 5,100,000, and a start of 1,000 becomes 1,020.
void MarketSimulator::updateIndices()
{
    for (size_t k = 0; k < m_indices.size(); ++k) {
        double now = 0;
        double start = 0;
        qint64 quantity = 0;
        for (const int member : m_indexMembers[k]) {
            const auto &q = m_quotes[size_t(member)];
            const double weight = double(m_catalog.symbols[size_t(member)].sharesMillions);
            now += weight * double(q.matchedPrice);
            start += weight * double(q.reference);
            quantity += q.totalTradedQty;
        }
        auto &index = m_indices[k];
        // Working from the day's start value keeps rounding from building up over the ticks. An
        // index with no weight keeps its value.
        index.value = start > 0 ? simulatorRound2(index.startValue * now / start) : index.value;
        index.totalQty = quantity;
    }
}

// Fields go out in the order of MarketQuoteKey, whatever subset is asked for, so a new key needs
// its place both here and in the enum.
void MarketSimulator::writeQuote(int symbolIndex, MarketQuoteKeys keys, MarketFieldSink &sink) const
{
    // The order must match the twelve bits from BestFirst on: bid, bid volume, offer, offer
    // volume, level by level.
    static constexpr const char *kBestKeys[] = {"best1Bid",      "best1BidVol",   "best1Offer",
                                                "best1OfferVol", "best2Bid",      "best2BidVol",
                                                "best2Offer",    "best2OfferVol", "best3Bid",
                                                "best3BidVol",   "best3Offer",    "best3OfferVol"};
    const auto has = [keys](MarketQuoteKey key) { return (keys >> int(key) & 1u) != 0; };
    const auto &info = m_catalog.symbols[size_t(symbolIndex)];
    const MarketQuote &q = m_quotes[size_t(symbolIndex)];
    if (has(MarketQuoteKey::Exchange))
        sink.text("exchange", marketExchangeText(info.exchange));
    if (has(MarketQuoteKey::MatchedPrice))
        sink.integer("matchedPrice", q.matchedPrice);
    if (has(MarketQuoteKey::MatchedVolume))
        sink.integer("matchedVolume", q.matchedVolume);
    if (has(MarketQuoteKey::NmTotalTradedQty))
        sink.integer("nmTotalTradedQty", q.totalTradedQty);
    if (has(MarketQuoteKey::PriceChange))
        sink.integer("priceChange", q.matchedPrice - q.reference);
    if (has(MarketQuoteKey::PriceChangePercent))
        sink.real("priceChangePercent", simulatorChangePercent(q));
    if (has(MarketQuoteKey::Session))
        sink.text("session", q.session);
    // The number comes from the catalog position, so the first symbol is "1001" and reordering the
    // catalog would renumber the symbols.
    if (has(MarketQuoteKey::StockNo))
        sink.text("stockNo", QString::number(1001 + symbolIndex));
    if (has(MarketQuoteKey::Symbol))
        sink.text("symbol", info.symbol);
    for (size_t level = 0; level < 3; ++level) {
        const qint64 values[] = {q.bid[level], q.bidVol[level], q.offer[level], q.offerVol[level]};
        for (size_t k = 0; k < 4; ++k) {
            // Level index 1 and k = 2 give 6, which is "best2Offer".
            const size_t best = 4 * level + k;
            if (has(MarketQuoteKey(int(MarketQuoteKey::BestFirst) + int(best))))
                sink.integer(kBestKeys[best], values[k]);
        }
    }
    if (has(MarketQuoteKey::Ceiling))
        sink.integer("ceiling", q.limits.ceiling);
    if (has(MarketQuoteKey::Floor))
        sink.integer("floor", q.limits.floor);
}

void MarketSimulator::writeIndex(size_t index, MarketFieldSink &sink) const
{
    sink.text("index", m_catalog.indices[index].code);
    sink.real("start_value", m_indices[index].startValue);
    sink.real("value", m_indices[index].value);
    sink.integer("total_qty", m_indices[index].totalQty);
}

MarketQuoteKeys MarketSimulator::quoteChanges(const MarketQuote &before, int symbolIndex) const
{
    const MarketQuote &q = m_quotes[size_t(symbolIndex)];
    MarketQuoteKeys keys = 0;
    const auto mark = [&keys](MarketQuoteKey key, bool changed) {
        if (changed)
            keys |= 1u << int(key);
    };
    // The change and its percentage also depend on the reference, but that moves only in startDay,
    // after which step reports all keys. For the same reason the ceiling and floor are not
    // compared here.
    const bool priced = q.matchedPrice != before.matchedPrice;
    mark(MarketQuoteKey::MatchedPrice, priced);
    mark(MarketQuoteKey::PriceChange, priced);
    mark(MarketQuoteKey::PriceChangePercent, priced);
    mark(MarketQuoteKey::MatchedVolume, q.matchedVolume != before.matchedVolume);
    mark(MarketQuoteKey::NmTotalTradedQty, q.totalTradedQty != before.totalTradedQty);
    mark(MarketQuoteKey::Session, q.session != before.session);
    for (size_t level = 0; level < 3; ++level) {
        const int best = int(MarketQuoteKey::BestFirst) + 4 * int(level);
        mark(MarketQuoteKey(best), q.bid[level] != before.bid[level]);
        mark(MarketQuoteKey(best + 1), q.bidVol[level] != before.bidVol[level]);
        mark(MarketQuoteKey(best + 2), q.offer[level] != before.offer[level]);
        mark(MarketQuoteKey(best + 3), q.offerVol[level] != before.offerVol[level]);
    }
    return keys;
}

namespace {

/// Collects the fields into a plain JSON map.
class SimulatorPlainSink final : public MarketFieldSink
{
public:
    // The sink writes straight into the caller's object, which must outlive it.
    explicit SimulatorPlainSink(J &out) : m_out(out) {}
    void integer(const char *key, qint64 value) override { m_out[key] = value; }
    void real(const char *key, double value) override { m_out[key] = value; }
    void text(const char *key, const QString &value) override { m_out[key] = value.toStdString(); }

private:
    J &m_out;
};

} // namespace

J MarketSimulator::quoteJson(int symbolIndex) const
{
    J quote = J::object();
    SimulatorPlainSink sink(quote);
    writeQuote(symbolIndex, kAllMarketQuoteKeys, sink);
    return quote;
}

// Goes through changesJson with all keys set, so full and partial maps share one layout.
J MarketSimulator::allQuotes() const
{
    MarketQuoteChanges every;
    for (size_t i = 0; i < m_quotes.size(); ++i)
        every.push_back({int(i), kAllMarketQuoteKeys});
    return changesJson(every);
}

J MarketSimulator::changesJson(const MarketQuoteChanges &changes) const
{
    J all = J::object();
    for (const auto &change : changes) {
        // The reference is used only until the next symbol is inserted, since an insertion may
        // move the stored elements. Resetting the entry means a symbol listed twice keeps just its
        // last set of keys.
        J &quote = all[m_catalog.symbols[size_t(change.symbolIndex)].symbol.toStdString()];
        quote = J::object();
        SimulatorPlainSink sink(quote);
        writeQuote(change.symbolIndex, change.keys, sink);
    }
    return all;
}

J MarketSimulator::indicesJson() const
{
    J list = J::array();
    for (size_t k = 0; k < m_indices.size(); ++k) {
        J index = J::object();
        SimulatorPlainSink sink(index);
        writeIndex(k, sink);
        // Moving the object is possible here because the sink that refers to it has finished
        // writing.
        list.push_back(std::move(index));
    }
    return list;
}

} // namespace tovra::sandbox
