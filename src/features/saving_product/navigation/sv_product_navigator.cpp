/*
 * Moves between the savings pages by pushing typed route keys on the navigation service, which is
 * looked up in the locator at each move. Two moves leave the feature and go through the money
 * pages, which the wiring has to set first. The navigator keeps no fields of its own, so pages can
 * each have their own instance.
 */
#include "features/saving_product/navigation/sv_product_navigator.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/saving_product/domain/saving_neighbours.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/saving_product_routes.h"
#include "features/saving_product/ui/widget/sv_dialogs.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::saving_product {

namespace {

// Null until configureSvProductMoney() runs; toDepositPreOrder() and toWithdrawFromSaving()
// dereference it without a check, so the wiring must come first.
std::shared_ptr<SavingMoneyPages> &moneyPages()
{
    static std::shared_ptr<SavingMoneyPages> pages;
    return pages;
}

// type_identity_t keeps the argument out of type deduction, so Args comes from the key alone and
// the argument converts to it. That is how toHistory() can pass std::nullopt for a
// std::optional<int>.
template<class Args> void push(const RouteKey<Args> &key, std::type_identity_t<Args> argument)
{
    auto &navigation = locator().get<NavigationServiceType>();
    launch(nullptr, navigation.push(key, std::move(argument)));
}

void push(const RouteKey<void> &key)
{
    launch(nullptr, locator().get<NavigationServiceType>().push(key));
}

} // namespace

void configureSvProductMoney(std::shared_ptr<SavingMoneyPages> pages)
{
    moneyPages() = std::move(pages);
}

NavigationServiceType &SvProductNavigatorImpl::navigation() const
{
    return locator().get<NavigationServiceType>();
}

void SvProductNavigatorImpl::start(std::optional<std::monostate>)
{
    push(kSavingMainRoute);
}

void SvProductNavigatorImpl::toFlexi()
{
    push(kSvProductRoute);
}

void SvProductNavigatorImpl::toFixedList(std::shared_ptr<SavingProfileV2> profile)
{
    push(kSavingFixedListRoute, std::move(profile));
}

void SvProductNavigatorImpl::toEst(qint64 availableCash)
{
    push(kSavingEstRoute, availableCash);
}

void SvProductNavigatorImpl::toRegister(SavingFixedRegisterParam param)
{
    push(kSavingFixedRegisterRoute, std::move(param));
}

void SvProductNavigatorImpl::toNewSvProduct(std::optional<NewSvProductParam> param)
{
    push(kNewSvProductRoute, std::move(param));
}

void SvProductNavigatorImpl::toDepositPreOrder(qint64 amount)
{
    moneyPages()->depositPreOrder(amount);
}

void SvProductNavigatorImpl::toWithdrawFromSaving(std::shared_ptr<SavingFixedProfile> contract)
{
    // Read before the call below, because the contract is moved into the callback and the order in
    // which arguments are evaluated is not fixed.
    const qint64 held = contract->savingsAmount;
    moneyPages()->withdrawFromSaving(held, [contract = std::move(contract)](qint64 amount) {
        // The callback shares ownership of the contract until the amount is chosen: with 2000000
        // held and 500000 entered, the confirmation page gets the contract and 500000.
        push(kSavingWithdralConfirmRoute, SavingWithdrawParam{contract, amount});
    });
}

void SvProductNavigatorImpl::toRule()
{
    push(kNewSvProductRuleRoute);
}

void SvProductNavigatorImpl::toHistory()
{
    push(kSvProductHistoryRoute, std::nullopt);
}

void SvProductNavigatorImpl::toHome()
{
    navigation().popToRoot();
}

QCoro::Task<> SvProductNavigatorImpl::showActiveSuccessDialog()
{
    // The service is looked up again after the dialog closes, so nothing from before the wait is
    // needed to choose the way back.
    auto showing = navigation().showDialogPage(new SvActiveSuccessDialog());
    const bool toSavings = co_await std::move(showing);
    if (toSavings)
        navigation().popToPath(QLatin1String(routes::kSavingMain));
    else
        toHome();
}

} // namespace tovra::saving_product
