/*
 * Folds change documents into one by writing each field over the earlier value for the same
 * symbol. An index from symbol to position in the ordered data spares a search among the symbols,
 * and must be emptied together with that data.
 */
#include "features/market/data/folded_change.h"

#include "features/market/data/live_price_merger.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tovra::market {

void FoldedChange::add(const Json &data)
{
    // Checked before the first write, so a throw leaves the folded data whole.
    LivePriceMerger::requireMapOfMaps(data);
    auto &entries = m_data.get_ref<Json::object_t &>();
    for (auto it = data.begin(); it != data.end(); ++it) {
        // A new symbol is appended, so the size before appending is its position.
        const auto [at, added] = m_at.try_emplace(it.key(), entries.size());
        if (added)
            entries.emplace_back(it.key(), Json::object());
        auto &fields = std::next(entries.begin(), std::ptrdiff_t(at->second))
                           ->second.get_ref<Json::object_t &>();
        // A quote's changes name its fields in one order: each is looked for first where the
        // one after the last field written stands.
        std::ptrdiff_t next = 0;
        for (auto field = it.value().begin(); field != it.value().end(); ++field) {
            const std::string &key = field.key();
            auto place = fields.begin() + std::min(next, std::ptrdiff_t(fields.size()));
            if (place == fields.end() || place->first != key)
                place = std::find_if(fields.begin(), fields.end(),
                                     [&](const auto &entry) { return entry.first == key; });
            // Worked out before emplace_back() can invalidate `place`. Appending to two fields
            // gives 3, the new end.
            next = std::distance(fields.begin(), place) + 1;
            if (place == fields.end())
                fields.emplace_back(key, field.value());
            else
                place->second = field.value();
        }
    }
}

FoldedChange::Json FoldedChange::take()
{
    // Positions kept past this point would refer to entries no longer there.
    m_at.clear();
    return std::exchange(m_data, Json::object());
}

} // namespace tovra::market
