#include "features/market/data/folded_change.h"

#include "features/market/data/live_price_merger.h"

#include <iterator>
#include <utility>

namespace tovra::market {

void FoldedChange::add(const Json &data)
{
    LivePriceMerger::requireMapOfMaps(data);
    auto &entries = m_data.get_ref<Json::object_t &>();
    for (auto it = data.begin(); it != data.end(); ++it) {
        const auto [at, added] = m_at.try_emplace(it.key(), entries.size());
        if (added)
            entries.emplace_back(it.key(), Json::object());
        Json &entry = std::next(entries.begin(), std::ptrdiff_t(at->second))->second;
        for (auto field = it.value().begin(); field != it.value().end(); ++field)
            entry[field.key()] = field.value();
    }
}

FoldedChange::Json FoldedChange::take()
{
    m_at.clear();
    return std::exchange(m_data, Json::object());
}

} // namespace tovra::market
