/*
 * Keeps the hooks the profile update borrows from elsewhere and opens its pages. The hooks must be
 * configured before the first e-mail check, address pick or document tap, since reading them
 * earlier throws.
 */
#include "features/update_account/navigation/update_account_navigator.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/update_account/update_account_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

#include <stdexcept>

namespace tovra::update_account {

namespace {

// A function-local static is built on first use, so configuring does not depend on the
// initialization order of other globals.
std::optional<UpdateAccountHooks> &installed()
{
    static std::optional<UpdateAccountHooks> hooks;
    return hooks;
}

} // namespace

void configureUpdateAccount(UpdateAccountHooks hooks)
{
    // A second call replaces the whole set, not single hooks.
    installed() = std::move(hooks);
}

const UpdateAccountHooks &updateAccountHooks()
{
    if (!installed())
        throw std::logic_error("the profile update was not configured");
    return *installed();
}

void UpdateAccountNavigatorImpl::start(const account::UserBackend &record)
{
    launch(nullptr, locator().get<NavigationServiceType>().push(
                        update_account::kUpdateAccountScreenRoute, record));
}

void UpdateAccountNavigatorImpl::toVerifyOTP(const QString &email,
                                             std::function<void(QString token)> onSuccess)
{
    updateAccountHooks().verifyEmail(email, std::move(onSuccess));
}

} // namespace tovra::update_account
