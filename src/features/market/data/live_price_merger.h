#pragma once

#include "features/market/domain/model/live_price_map.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tovra::market {

/// A full snapshot read into a price map, not yet the merger's current one. Made on any thread
/// (`LivePriceMerger::readSnapshot`), installed on the merger's.
struct LivePriceSnapshot
{
    LivePrices prices;
    /// The entries as received, by slot of `prices`.
    std::vector<nlohmann::ordered_json> raw;
    /// The quotes that could not be read, for the merger's recorder.
    std::vector<std::pair<QString, std::exception_ptr>> failures;
    /// By slot of `prices`: the entry as received could not be read.
    std::vector<bool> unreadable;
};

/// Turns the live-price record's full snapshots and change documents into complete price maps.
/// Only the symbols a change names are read again; the rest of the map is shared with the
/// previous one. A quote that cannot be read is recorded and the symbol keeps its last good
/// quote, so one bad value never stops the other prices. Not thread-safe; one per data source.
class LivePriceMerger
{
public:
    using Json = nlohmann::ordered_json;
    /// Told about every quote that could not be read.
    using FailureRecorder = std::function<void(const QString &symbol, std::exception_ptr error)>;

    /// Records through the analytics facade's error log.
    LivePriceMerger();
    explicit LivePriceMerger(FailureRecorder recorder);

    /// The latest map: empty until the first full snapshot.
    [[nodiscard]] const LivePrices &current() const { return m_current; }
    [[nodiscard]] bool hasFullSnapshot() const { return m_hasFullSnapshot; }

    /// The map of a full snapshot's "data": every symbol of it, nothing else. Throws
    /// `json::JsonFormatError` (and changes nothing) when `data` is not a map of maps.
    LivePrices applySnapshot(Json data);
    /// `applySnapshot` in two steps, so the reading can run on a worker thread: it touches only
    /// its arguments (`previous` is the map it replaces; its equal quotes are kept).
    [[nodiscard]] static LivePriceSnapshot readSnapshot(Json data, const LivePrices &previous);
    /// Makes a read snapshot the current map and records its unreadable quotes.
    LivePrices installSnapshot(LivePriceSnapshot snapshot);
    /// Writes a change document's "data" into the quotes it names. Nothing to emit (none) before
    /// the first full snapshot and for an empty change; symbols outside the snapshot are dropped
    /// and the map is emitted all the same. Throws like `applySnapshot`, changing nothing.
    std::optional<LivePrices> applyChange(const Json &data);
    /// Throws `json::JsonFormatError` when a record's "data" is not a map of maps.
    static void requireMapOfMaps(const Json &data);

private:
    FailureRecorder m_recorder;
    LivePrices m_current;
    /// The entries as received, with every change written in, by slot of `m_current`.
    std::vector<Json> m_raw;
    /// By slot: the entry's last read failed, so its quote is not the entry's and a change is
    /// read with the whole entry rather than over the quote.
    std::vector<bool> m_unreadable;
    bool m_hasFullSnapshot = false;
};

} // namespace tovra::market
