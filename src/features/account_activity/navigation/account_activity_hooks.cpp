/*
 * Keeps the one set of hooks that start-up installs and the rest of the feature reads.
 */
#include "features/account_activity/navigation/account_activity_hooks.h"

#include <stdexcept>

namespace tovra::account_activity {

namespace {

std::optional<AccountActivityHooks> &installed()
{
    static std::optional<AccountActivityHooks> hooks;
    return hooks;
}

} // namespace

void configureAccountActivity(AccountActivityHooks hooks)
{
    installed() = std::move(hooks);
}

// Throws until `configureAccountActivity` has run; configuring again replaces what an earlier
// returned reference shows.
const AccountActivityHooks &accountActivityHooks()
{
    if (!installed())
        throw std::logic_error("the account activity was not configured");
    return *installed();
}

} // namespace tovra::account_activity
