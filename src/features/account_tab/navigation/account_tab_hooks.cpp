/*
 * Keeps the account tab's hooks in one function-local static, stored by configureAccountTab and
 * read by accountTabHooks, which throws std::logic_error until they are stored.
 */
#include "features/account_tab/navigation/account_tab_hooks.h"

#include <stdexcept>

namespace tovra::account_tab {

namespace {

std::optional<AccountTabHooks> &installed()
{
    static std::optional<AccountTabHooks> hooks;
    return hooks;
}

} // namespace

void configureAccountTab(AccountTabHooks hooks)
{
    installed() = std::move(hooks);
}

const AccountTabHooks &accountTabHooks()
{
    if (!installed())
        throw std::logic_error("the account tab was not configured");
    return *installed();
}

} // namespace tovra::account_tab
