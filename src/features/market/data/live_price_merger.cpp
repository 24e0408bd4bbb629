/*
 * Keeps the current price map in step with full snapshots and partial changes by holding, beside
 * it, the entries as received and a flag for each. The three are aligned by index: a slot of the
 * map is also the position in `m_raw` and `m_unreadable`, so a snapshot replaces them together and
 * a change updates them slot by slot. A snapshot goes through `readSnapshot` and then
 * `installSnapshot`; until one is installed, `applyChange` has no entries to write into and
 * returns none.
 */
#include "features/market/data/live_price_merger.h"

#include "core/json/json_reader.h"
#include "core/tracking_service.h"

namespace tovra::market {

namespace {

QString symbolText(const std::string &key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

/// `read()`'s quote, or `previous` when it cannot be read (the error goes to `failure`); the
/// previous quote object itself when the new one is equal to it.
template<class Read>
LivePriceMap::Quote readQuote(Read read, const LivePriceMap::Quote &previous,
                              std::exception_ptr &failure)
{
    try {
        Stock stock = read();
        // Handing back the old pointer for an equal value lets `applyChange` find the quotes that
        // changed by comparing pointers alone.
        if (previous && *previous == stock)
            return previous;
        return std::make_shared<const Stock>(std::move(stock));
    } catch (const json::JsonFormatError &) {
        // Only a format error is absorbed here; other exceptions pass to the caller. If `previous`
        // is null the result is null too, so the symbol keeps its slot without a quote.
        failure = std::current_exception();
        return previous;
    }
}

} // namespace

void LivePriceMerger::requireMapOfMaps(const Json &data)
{
    if (!data.is_object())
        throw json::JsonFormatError(std::string("\"data\": expected a map, got ") +
                                    data.type_name());
    for (auto it = data.begin(); it != data.end(); ++it)
        if (!it.value().is_object())
            throw json::JsonFormatError("\"data\"." + it.key() + ": expected a map, got " +
                                        it.value().type_name());
}

LivePriceMerger::LivePriceMerger()
    : LivePriceMerger([](const QString &symbol, std::exception_ptr error) {
        TrackingService::shared().recordError(QStringLiteral("live price of ") + symbol +
                                              QStringLiteral(" kept, unreadable value: ") +
                                              exceptionText(error));
    })
{}

// An empty recorder is accepted, as both places that call it test it first. The map starts as an
// empty object rather than null, so `current()` can be dereferenced before any snapshot.
LivePriceMerger::LivePriceMerger(FailureRecorder recorder)
    : m_recorder(std::move(recorder)), m_current(std::make_shared<const LivePriceMap>())
{}

LivePrices LivePriceMerger::applySnapshot(Json data)
{
    return installSnapshot(readSnapshot(std::move(data), m_current));
}

LivePriceSnapshot LivePriceMerger::readSnapshot(Json data, const LivePrices &previous)
{
    requireMapOfMaps(data);
    LivePriceSnapshot snapshot;
    std::vector<QString> symbols;
    std::vector<LivePriceMap::Quote> quotes;
    symbols.reserve(data.size());
    quotes.reserve(data.size());
    snapshot.raw.reserve(data.size());
    snapshot.unreadable.reserve(data.size());
    for (auto it = data.begin(); it != data.end(); ++it) {
        QString symbol = symbolText(it.key());
        const LivePriceMap::Quote before = previous ? previous->quote(symbol) : nullptr;
        std::exception_ptr failure;
        const Json &entry = it.value();
        quotes.push_back(readQuote([&entry] { return Stock::fromMap(entry); }, before, failure));
        snapshot.unreadable.push_back(bool(failure));
        if (failure)
            snapshot.failures.emplace_back(symbol, failure);
        symbols.push_back(std::move(symbol));
        // Moved last because `entry` refers to this value and had to be intact for the read above.
        // One push to each list per pass, even after a failed read, keeps the positions equal to
        // the slots.
        snapshot.raw.push_back(std::move(it.value()));
    }
    snapshot.prices = std::make_shared<const LivePriceMap>(
        LivePriceMap::fromSnapshot(std::move(symbols), quotes));
    return snapshot;
}

LivePrices LivePriceMerger::installSnapshot(LivePriceSnapshot snapshot)
{
    m_raw = std::move(snapshot.raw);
    m_unreadable = std::move(snapshot.unreadable);
    m_current = std::move(snapshot.prices);
    m_hasFullSnapshot = true;
    // The new state is in place before the recorder runs, so a recorder that looks at `current()`
    // sees the map its errors belong to.
    if (m_recorder) {
        for (const auto &[symbol, error] : snapshot.failures)
            m_recorder(symbol, error);
    }
    return m_current;
}

std::optional<LivePrices> LivePriceMerger::applyChange(const Json &data)
{
    if (!m_hasFullSnapshot)
        return std::nullopt;
    // Checked before the first write to `m_raw`, so a malformed change throws with entries, flags
    // and map untouched.
    requireMapOfMaps(data);
    if (data.empty())
        return std::nullopt;
    std::vector<std::pair<LivePriceMap::Slot, LivePriceMap::Quote>> changed;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const QString symbol = symbolText(it.key());
        const auto slot = m_current->slotOf(symbol);
        if (!slot)
            continue;
        const std::size_t at = std::size_t(*slot);
        Json &entry = m_raw[at];
        const Json &fields = it.value();
        // Keys are replaced at the top level only: {"a":1,"b":2} with the change {"b":3} becomes
        // {"a":1,"b":3}, while a nested value is swapped whole. The write stays even if the read
        // below fails.
        for (auto field = fields.begin(); field != fields.end(); ++field)
            entry[field.key()] = field.value();
        const LivePriceMap::Quote &before = m_current->at(*slot);
        std::exception_ptr failure;
        // A quote that is its entry's reading takes only the changed keys over it.
        const bool whole = !before || m_unreadable[at];
        // Suppose a change brings an unreadable "b": the old quote stays and the flag is set. A
        // later change to "a" then reads the whole entry, bad "b" included, and fails again; once
        // a good "b" arrives the read succeeds, the flag clears and later changes go through
        // `withFields`.
        LivePriceMap::Quote after =
            whole ? readQuote([&entry] { return Stock::fromMap(entry); }, before, failure)
                  : readQuote([&] { return before->withFields(fields); }, before, failure);
        m_unreadable[at] = bool(failure);
        if (failure && m_recorder)
            m_recorder(symbol, failure);
        if (after != before)
            changed.emplace_back(*slot, std::move(after));
    }
    // Runs even when `changed` is empty, so the caller still gets a new map object. Holders of the
    // earlier map keep it as it was.
    m_current = std::make_shared<const LivePriceMap>(m_current->withQuotes(changed));
    return m_current;
}

} // namespace tovra::market
