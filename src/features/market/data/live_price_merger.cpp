#include "features/market/data/live_price_merger.h"

#include "core/json/json_reader.h"
#include "core/tracking_service.h"

namespace tovra::market {

namespace {

void requireMapOfMaps(const nlohmann::ordered_json &data)
{
    if (!data.is_object())
        throw json::JsonFormatError(std::string("\"data\": expected a map, got ") +
                                    data.type_name());
    for (auto it = data.begin(); it != data.end(); ++it)
        if (!it.value().is_object())
            throw json::JsonFormatError("\"data\"." + it.key() + ": expected a map, got " +
                                        it.value().type_name());
}

QString symbolText(const std::string &key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

} // namespace

LivePriceMerger::LivePriceMerger()
    : LivePriceMerger([](const QString &symbol, std::exception_ptr error) {
        TrackingService::shared().recordError(QStringLiteral("live price of ") + symbol +
                                              QStringLiteral(" kept, unreadable value: ") +
                                              exceptionText(error));
    })
{}

LivePriceMerger::LivePriceMerger(FailureRecorder recorder)
    : m_recorder(std::move(recorder)), m_current(std::make_shared<const LivePriceMap>())
{}

LivePriceMap::Quote LivePriceMerger::readQuote(const QString &symbol, const Json &entry,
                                               const LivePriceMap::Quote &previous)
{
    try {
        Stock stock = Stock::fromMap(entry);
        if (previous && *previous == stock)
            return previous;
        return std::make_shared<const Stock>(std::move(stock));
    } catch (const json::JsonFormatError &) {
        if (m_recorder)
            m_recorder(symbol, std::current_exception());
        return previous;
    }
}

LivePrices LivePriceMerger::applySnapshot(const Json &data)
{
    requireMapOfMaps(data);
    const LivePriceMap &previous = *m_current;
    std::vector<QString> symbols;
    std::vector<LivePriceMap::Quote> quotes;
    std::vector<Json> raw;
    symbols.reserve(data.size());
    quotes.reserve(data.size());
    raw.reserve(data.size());
    for (auto it = data.begin(); it != data.end(); ++it) {
        QString symbol = symbolText(it.key());
        quotes.push_back(readQuote(symbol, it.value(), previous.quote(symbol)));
        symbols.push_back(std::move(symbol));
        raw.push_back(it.value());
    }
    m_raw = std::move(raw);
    m_current = std::make_shared<const LivePriceMap>(
        LivePriceMap::fromSnapshot(std::move(symbols), quotes));
    m_hasFullSnapshot = true;
    return m_current;
}

std::optional<LivePrices> LivePriceMerger::applyChange(const Json &data)
{
    if (!m_hasFullSnapshot)
        return std::nullopt;
    requireMapOfMaps(data);
    if (data.empty())
        return std::nullopt;
    std::vector<std::pair<LivePriceMap::Slot, LivePriceMap::Quote>> changed;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const QString symbol = symbolText(it.key());
        const auto slot = m_current->slotOf(symbol);
        if (!slot)
            continue;
        Json &entry = m_raw[std::size_t(*slot)];
        for (auto field = it.value().begin(); field != it.value().end(); ++field)
            entry[field.key()] = field.value();
        const LivePriceMap::Quote &before = m_current->at(*slot);
        LivePriceMap::Quote after = readQuote(symbol, entry, before);
        if (after != before)
            changed.emplace_back(*slot, std::move(after));
    }
    m_current = std::make_shared<const LivePriceMap>(m_current->withQuotes(changed));
    return m_current;
}

} // namespace tovra::market
