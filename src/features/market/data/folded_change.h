#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <unordered_map>

namespace tovra::market {

/// Change documents of the live-price record folded into one, so that merging it once gives the
/// map of merging each in turn. A hold folds every change it lasts, soon most of the symbols of
/// the market: an entry is found through an index, not looked for among the others.
class FoldedChange
{
public:
    using Json = nlohmann::ordered_json;

    [[nodiscard]] bool isEmpty() const { return m_data.empty(); }
    /// Writes a change document's "data" in. Throws `json::JsonFormatError`, changing nothing,
    /// when it is not a map of maps.
    void add(const Json &data);
    /// The folded change's "data"; this one is empty again.
    [[nodiscard]] Json take();

private:
    Json m_data = Json::object();
    /// Where each symbol's entry is in `m_data`.
    std::unordered_map<std::string, std::size_t> m_at;
};

} // namespace tovra::market
