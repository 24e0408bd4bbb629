/*
 * Implements an immutable price map as a shared symbol table plus blocks of 64 shared quotes.
 * fromSnapshot builds both, and withQuotes derives the next map by copying only the touched
 * blocks, so slots found with slotOf stay right across updates. Lookups go from symbol to slot to
 * block, and a slot may hold a null quote, which the count leaves out.
 */
#include "features/market/domain/model/live_price_map.h"

namespace tovra::market {

// The table is never null, so lookups and slotCount work on an empty map without a check.
LivePriceMap::LivePriceMap() : m_symbols(std::make_shared<const Symbols>()) {}

// The pointer owns nothing: it is valid only while a map or a Quote keeps the stock alive. Use
// quote to hold it longer.
const Stock *LivePriceMap::find(const QString &symbol) const
{
    const auto slot = slotOf(symbol);
    return slot ? at(*slot).get() : nullptr;
}

LivePriceMap::Quote LivePriceMap::quote(const QString &symbol) const
{
    const auto slot = slotOf(symbol);
    return slot ? at(*slot) : Quote();
}

std::optional<LivePriceMap::Slot> LivePriceMap::slotOf(const QString &symbol) const
{
    const auto it = m_symbols->slots.constFind(symbol);
    if (it == m_symbols->slots.constEnd())
        return std::nullopt;
    return *it;
}

bool LivePriceMap::sameQuotes(const LivePriceMap &other) const
{
    // Equal counts make both lists below equally long, so indexing theirs by mine's size stays in
    // range.
    if (m_count != other.m_count)
        return false;
    std::vector<std::pair<const QString *, const Stock *>> mine;
    std::vector<std::pair<const QString *, const Stock *>> theirs;
    forEach([&](const QString &symbol, const Stock &q) { mine.emplace_back(&symbol, &q); });
    other.forEach([&](const QString &symbol, const Stock &q) { theirs.emplace_back(&symbol, &q); });
    // Shared quotes are recognised by address, which skips the field comparison for what an update
    // left alone.
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (*mine[i].first != *theirs[i].first ||
            (mine[i].second != theirs[i].second && !(*mine[i].second == *theirs[i].second)))
            return false;
    return true;
}

LivePriceMap LivePriceMap::fromSnapshot(std::vector<QString> symbols,
                                        const std::vector<Quote> &quotes)
{
    Q_ASSERT(symbols.size() == quotes.size());
    auto table = std::make_shared<Symbols>();
    table->slots.reserve(qsizetype(symbols.size()));
    for (std::size_t i = 0; i < symbols.size(); ++i)
        table->slots.insert(symbols[i], Slot(i));
    // Moved only after the loop, which still reads the symbols to fill the hash.
    table->names = std::move(symbols);

    LivePriceMap map;
    map.m_symbols = std::move(table);
    // 100 quotes make two blocks: one full, one with 36 entries and 28 left null.
    for (std::size_t first = 0; first < quotes.size(); first += std::size_t(kBlockSize)) {
        auto block = std::make_shared<Block>();
        for (std::size_t i = 0; i < std::size_t(kBlockSize) && first + i < quotes.size(); ++i) {
            (*block)[i] = quotes[first + i];
            if ((*block)[i])
                ++map.m_count;
        }
        map.m_blocks.push_back(std::move(block));
    }
    return map;
}

LivePriceMap LivePriceMap::withQuotes(const std::vector<std::pair<Slot, Quote>> &changes) const
{
    LivePriceMap map(*this);
    // Each touched block is copied once per update, the others stay shared.
    std::vector<Block *> copied(m_blocks.size(), nullptr);
    // Slot 130 lies in block 2 at position 2. If a slot is listed twice, the last quote wins.
    for (const auto &[slot, quote] : changes) {
        Q_ASSERT(slot >= 0 && slot < slotCount());
        const auto blockIndex = std::size_t(slot / kBlockSize);
        if (!copied[blockIndex]) {
            auto block = std::make_shared<Block>(*m_blocks[blockIndex]);
            // The map holds blocks as const, so this pointer is kept for writing; the map's own
            // shared_ptr keeps it alive.
            copied[blockIndex] = block.get();
            map.m_blocks[blockIndex] = std::move(block);
        }
        Quote &target = (*copied[blockIndex])[std::size_t(slot % kBlockSize)];
        // Must run before the assignment, as it needs the old quote: filling an empty slot adds 1,
        // clearing one subtracts 1, replacing changes nothing.
        map.m_count += (quote ? 1 : 0) - (target ? 1 : 0);
        target = quote;
    }
    return map;
}

} // namespace tovra::market
