#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::account_activity {

/// Installs the account activity's page; its argument, when given, is the first tab's index.
void registerAccountActivityPages(RouteTable &table);

} // namespace tovra::account_activity
