#include "features/update_account/update_account_injector.h"

#include "core/registry/container.h"

namespace tovra::update_account {

Container &updateAccountInjector()
{
    return locator();
}

QCoro::Task<> UpdateAccountInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::update_account
