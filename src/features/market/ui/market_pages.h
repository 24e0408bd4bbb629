#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::market {

/// Installs the page factories of "/market_index", "/market_industry" and
/// "/market_company_sector"; each takes its code as a QString.
void registerMarketPages(RouteTable &table);

} // namespace tovra::market
