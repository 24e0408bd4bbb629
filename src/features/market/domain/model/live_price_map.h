#pragma once

#include "features/market/domain/model/stock.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tovra::market {

/// The complete price map of one emission: symbol -> quote, in the order of the full snapshot.
/// Immutable; a new map shares every quote and every block of quotes it did not change with the
/// map it was made from, so an update costs the size of the change.
class LivePriceMap
{
public:
    using Quote = std::shared_ptr<const Stock>;
    /// A position of the snapshot's symbol list; stable until the next full snapshot.
    using Slot = qsizetype;

    /// The empty map.
    LivePriceMap();

    [[nodiscard]] qsizetype size() const { return m_count; }
    [[nodiscard]] bool isEmpty() const { return m_count == 0; }
    [[nodiscard]] bool contains(const QString &symbol) const { return find(symbol) != nullptr; }
    /// The symbol's quote, nullptr when the map holds none.
    [[nodiscard]] const Stock *find(const QString &symbol) const;
    [[nodiscard]] Quote quote(const QString &symbol) const;

    /// Calls `f(symbol, quote)` for every quote in snapshot order.
    template<class F> void forEach(F &&f) const
    {
        for (Slot slot = 0; slot < slotCount(); ++slot)
            if (const Quote &q = at(slot))
                f(m_symbols->names[std::size_t(slot)], *q);
    }

    /// Same symbols in the same order with equal quotes.
    [[nodiscard]] bool sameQuotes(const LivePriceMap &other) const;

    // Building (the price feed's merge):

    /// A map over a new symbol list; `quotes[i]` belongs to `symbols[i]` and may be null for a
    /// symbol that has no readable quote yet.
    [[nodiscard]] static LivePriceMap fromSnapshot(std::vector<QString> symbols,
                                                   const std::vector<Quote> &quotes);
    /// This map with the quotes of some slots replaced; everything else is shared.
    [[nodiscard]] LivePriceMap withQuotes(const std::vector<std::pair<Slot, Quote>> &changes) const;
    [[nodiscard]] std::optional<Slot> slotOf(const QString &symbol) const;
    [[nodiscard]] Slot slotCount() const { return Slot(m_symbols->names.size()); }
    [[nodiscard]] const QString &symbolAt(Slot slot) const
    {
        return m_symbols->names[std::size_t(slot)];
    }
    [[nodiscard]] const Quote &at(Slot slot) const
    {
        return (*m_blocks[std::size_t(slot / kBlockSize)])[std::size_t(slot % kBlockSize)];
    }

private:
    static constexpr qsizetype kBlockSize = 64;
    using Block = std::array<Quote, kBlockSize>;

    struct Symbols
    {
        std::vector<QString> names;
        QHash<QString, Slot> slots;
    };

    std::shared_ptr<const Symbols> m_symbols;
    std::vector<std::shared_ptr<const Block>> m_blocks;
    qsizetype m_count = 0;
};

/// What the price stream carries: each emission is a new object, so identity tells emissions
/// apart while equal quotes stay equal by value.
using LivePrices = std::shared_ptr<const LivePriceMap>;

} // namespace tovra::market
