#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::market {

/// Installs the page factories of "/market_index", "/market_industry" and
/// "/market_company_sector", each taking its code as a QString, and "/stockScreenV2" with a
/// `StockDetalArgs`.
void registerMarketPages(RouteTable &table);

} // namespace tovra::market
