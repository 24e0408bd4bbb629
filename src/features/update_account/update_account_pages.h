#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::update_account {

/// Installs "/update_account_screen"; its argument is the identity record.
void registerUpdateAccountPages(RouteTable &table);

} // namespace tovra::update_account
