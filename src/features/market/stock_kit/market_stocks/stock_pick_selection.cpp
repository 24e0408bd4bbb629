/*
 * Keeps the picked symbols in pick order and holds the single creation hook shared by the whole
 * process, which is empty until one is installed.
 */
#include "features/market/stock_kit/market_stocks/stock_pick_selection.h"

namespace tovra::market {

namespace {

CreateWatchList &createWatchListHook()
{
    static CreateWatchList hook;
    return hook;
}

} // namespace

QString StockPickSelection::counterText() const
{
    return QString::number(m_picked.size()) + QStringLiteral("/") + QString::number(kSuggestedMax);
}

void StockPickSelection::toggle(const QString &symbol)
{
    // `removeOne` is false when the symbol was absent; one picked again goes to the end.
    if (!m_picked.removeOne(symbol))
        m_picked.append(symbol);
}

void StockPickSelection::finish()
{
    m_selecting = false;
    m_picked.clear();
}

void setMarketCreateWatchList(CreateWatchList create)
{
    createWatchListHook() = std::move(create);
}

const CreateWatchList &marketCreateWatchList()
{
    return createWatchListHook();
}

} // namespace tovra::market
