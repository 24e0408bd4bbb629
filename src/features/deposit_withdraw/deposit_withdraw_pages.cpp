/*
 * Registers the builders for the deposit, withdrawal, dividend and bank account pages. When a
 * builder runs, it makes a state holder from navigators and use cases taken out of this feature's
 * container, constructs the screen over that holder and makes the holder a child of the screen.
 * The builders stay in the route table and capture the container and the navigation service by
 * reference, so both must outlive the table. Withdrawable cash, the identity record and the
 * notification source come from the containers of the portfolio, identity and buy-sell features.
 */
#include "features/deposit_withdraw/deposit_withdraw_pages.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/buysell/domain/notification_use_case.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/deposit_withdraw_routes.h"
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/domain/dw_withdrawable_cash.h"
#include "features/deposit_withdraw/navigation/dw_hooks.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/account_detail_screen.h"
#include "features/deposit_withdraw/ui/add_account_screen.h"
#include "features/deposit_withdraw/ui/deposit_information_screen.h"
#include "features/deposit_withdraw/ui/deposit_input_change_notifier.h"
#include "features/deposit_withdraw/ui/deposit_input_screen.h"
#include "features/deposit_withdraw/ui/deposit_pre_order_screen.h"
#include "features/deposit_withdraw/ui/dividend_detail_screen.h"
#include "features/deposit_withdraw/ui/dw_detail_screen.h"
#include "features/deposit_withdraw/ui/user_accounts_screen.h"
#include "features/deposit_withdraw/ui/withdraw_input_screen.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/balance_overview.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/portfolio/domain/portfolio_repository.h"
#include "features/portfolio/portfolio_injector.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

#include <QPointer>

namespace tovra::deposit_withdraw {

namespace {

// The page owns its state holder, which goes with it.
template<class Holder> QWidget *owning(QWidget *page, Holder *holder)
{
    // The screen keeps working on this holder by reference. QWidget deletes its children in the
    // base destructor, after the derived screen's destructor has run, so the holder is still alive
    // for whatever that destructor touches.
    holder->setParent(page);
    return page;
}

// The holder's name is the identity record's; when the identity feature holds none yet, the
// form asks for it and fills the name when it comes.
QCoro::Task<> fetchHolderName(QPointer<AddAccountChangeNotifier> holder)
{
    // Kept in a local of the coroutine so that the use case stays alive until its task has
    // finished.
    auto fetch = ekyc::ekycInjector().create<ekyc::EkycGetUserBackendUseCase>();
    try {
        auto task = fetch->call();
        const account::UserBackend record = co_await std::move(task);
        // The page can be closed while the request runs. The QPointer then reads null and the
        // answer is dropped instead of being written to a deleted holder.
        if (holder)
            holder->setHolderName(record.fullName);
    } catch (...) {
        // The backend refuses an account without a name; the form shows why on save.
        TrackingService::shared().recordError(std::current_exception());
    }
}

// Handed to the withdraw form as a callback. The contest wallet's buying power goes in as the
// second argument, and 0 takes its place when there is no contest wallet.
QCoro::Task<qint64> availableForWithdrawal()
{
    const auto &contest = portfolio::contestWallet();
    // The contest wallet is read here, before the wait, so a change to it while the task runs does
    // not enter this result.
    auto task =
        dwWithdrawableCash(portfolio::portfolioInjector().get<portfolio::PortfolioRepository>(),
                           contest ? contest->buyingPower : 0);
    const qint64 available = co_await std::move(task);
    co_return available;
}

// Uses the identity record already held, if there is one, and sets the name at once. Otherwise it
// launches the request and returns without waiting, so the form can open with a blank name.
void fillHolderName(AddAccountChangeNotifier *holder)
{
    const auto record = ekyc::ekycInjector().create<ekyc::EkycCurrentUserBackendUseCase>()->call();
    if (record)
        holder->setHolderName(record->fullName);
    else
        launch(holder, fetchHolderName(holder));
}

} // namespace

// Called at the end of registerDwPages with the same table and navigation service, so one call
// from outside installs the account routes too.
void registerAccountPages(RouteTable &table, NavigationServiceType &navigation)
{
    // The builders below keep this reference and ask the container only when a page is built, so
    // nothing is resolved during registration.
    Container &c = depositWithdrawInjector();
    table.registerPage(kDwUserAccountsRoute, [&c, &navigation]() -> QWidget * {
        auto *holder = new UserAccountsChangeNotifier(c.get<UserAccountsNavigator>(),
                                                      c.create<UserAccountUseCases>(), navigation);
        return owning(new UserAccountsScreen(*holder), holder);
    });
    table.registerPage(
        kDwAccountDetailRoute, [&c, &navigation](const qint64 &argument) -> QWidget * {
            auto *holder =
                new AccountDetailChangeNotifier(argument, c.get<AccountDetailNavigator>(),
                                                c.create<AccountDetailUseCases>(), navigation);
            return owning(new AccountDetailScreen(*holder), holder);
        });
    table.registerPage(
        kDwAddAccountRoute,
        [&c, &navigation](const std::optional<std::function<void()>> &argument) -> QWidget * {
            // With no route argument this becomes an empty std::function. Calling an empty one
            // throws std::bad_function_call, so it has to be tested before use.
            auto onSaved = argument.value_or(nullptr);
            // The holder name starts as a null QString and is filled by the next step.
            auto *holder = new AddAccountChangeNotifier(c.get<AddAcountNavigator>(),
                                                        c.create<DwCreateUserAccountUseCase>(),
                                                        navigation, QString());
            // Runs before the screen is constructed, so a name that is already known is in the
            // holder when the screen first reads it.
            fillHolderName(holder);
            return owning(new AddAccountScreen(
                              *holder, [&navigation] { navigation.pop(); }, std::move(onSaved)),
                          holder);
        });
}

void registerDwPages(RouteTable &table, NavigationServiceType &navigation)
{
    Container &c = depositWithdrawInjector();
    // A factory for back handlers: each back() call yields a new callback that pops the current
    // page. The returned lambda refers to the navigation service itself and not to this local, so
    // it stays valid after this function has returned.
    const auto back = [&navigation] { return [&navigation] { navigation.pop(); }; };

    table.registerPage(kDwDepositInputRoute, [&c, back]() -> QWidget * {
        // The flag rides along to the confirmation this screen opens.
        const bool fast = takeIsFastDeposit();
        auto *holder = new DepositInputChangeNotifier(c.get<DepositInputNavigator>(), fast);
        return owning(new DepositInputScreen(*holder, back()), holder);
    });
    // The route argument carries only the amount. The fast-deposit flag is fetched separately
    // through takeIsFastDeposit() when the builder runs, so it must already be in place when this
    // route is opened.
    table.registerPage(kDwDepositPreOrderRoute,
                       [&c, &navigation, back](const qint64 &argument) -> QWidget * {
                           const qint64 amount = argument;
                           auto *holder = new DepositPreOrderChangeNotifier(
                               amount, takeIsFastDeposit(), c.get<DepositPreOrderNavigator>(),
                               c.create<DwCreateDeposit9PayRequestUseCase>(), navigation);
                           return owning(new DepositPreOrderScreen(*holder, back()), holder);
                       });
    // The whole gateway order travels in the route argument, which is why this holder gets a
    // navigator but no use case to load anything.
    table.registerPage(kDwDepositInformationRoute, [&c](const Deposit9Pay &argument) -> QWidget * {
        auto *holder =
            new DepositInformationChangeNotifier(argument, c.get<DepositInformationNavigator>());
        return owning(new DepositInformationScreen(*holder), holder);
    });
    table.registerPage(
        kDwDepositDetailRoute, [&c, &navigation](const DepositDetail &argument) -> QWidget * {
            // This handle is local to the builder. The holder receives only what call() returned,
            // not the use case.
            auto notifications = buysell::buySellInjector().create<buysell::NotificationUseCase>();
            // The holder starts from the order in the route argument and also gets the use cases
            // for cancelling an order and for loading its detail.
            auto *holder = new DepositDetailChangeNotifier(
                argument, {.navigator = c.get<DepositDetailNavigator>(),
                           .cancel = c.create<DwCancelDepositRequestUseCase>(),
                           .detail = c.create<DwGetDepositDetailUseCase>(),
                           .notifications = notifications->call(),
                           .navigation = navigation});
            return owning(new DepositDetailScreen(*holder), holder);
        });
    table.registerPage(
        kDwWithdrawDetailRoute, [&c, &navigation](const WithdrawDetail &argument) -> QWidget * {
            // Wired like the deposit detail page, but with the withdrawal's own navigator, cancel
            // and detail use cases.
            auto notifications = buysell::buySellInjector().create<buysell::NotificationUseCase>();
            auto *holder = new WithdrawDetailChangeNotifier(
                argument, {.navigator = c.get<WithdrawDetailNavigator>(),
                           .cancel = c.create<DwCancelWithdrawRequestUseCase>(),
                           .detail = c.create<DwGetWithdrawDetailUseCase>(),
                           .notifications = notifications->call(),
                           .navigation = navigation});
            return owning(new WithdrawDetailScreen(*holder), holder);
        });
    table.registerPage(
        kDwWithdrawInputRoute,
        [&c, back](const std::optional<SavingWithdrawSource> &argument) -> QWidget * {
            // The lambda is passed uncalled, so the portfolio is asked when the holder invokes it
            // and not while the page is being built. The optional saving source goes through
            // unchanged, and its absence is a valid way to open the page.
            auto *holder = new WithdrawInputChangeNotifier(
                c.get<WithdrawInputNavigator>(), argument, [] { return availableForWithdrawal(); });
            return owning(new WithdrawInputView(*holder, back()), holder);
        });
    table.registerPage(
        kDwDividendDetailRoute, [&c, &navigation](const Dividend &argument) -> QWidget * {
            auto *holder =
                new DividendDetailChangeNotifier(argument, c.create<RegisterPurchaseRightUseCase>(),
                                                 c.get<DividendDetailNavigator>(), navigation);
            return owning(new DividendDetailScreen(*holder), holder);
        });
    // Must stay in this function: the account pages have no other registration call here, and
    // their routes would have no builder without it.
    registerAccountPages(table, navigation);
}

} // namespace tovra::deposit_withdraw
