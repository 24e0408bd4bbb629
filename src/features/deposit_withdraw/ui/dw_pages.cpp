/*
 * Registers the four deposit pages with the route table. Each entry is a factory that builds a
 * state holder from the injector's services, gives the screen a reference to it and then makes the
 * screen its parent. What the opener passes must match what the factory reads: a qint64 amount for
 * the pre-order page, a Deposit9Pay for the information page and a DepositDetail for the detail
 * page, while the input page reads no argument.
 */
#include "features/deposit_withdraw/ui/dw_pages.h"

#include "core/registry/container.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/buysell/domain/notification_use_case.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_hooks.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/deposit_detail_screen.h"
#include "features/deposit_withdraw/ui/deposit_information_screen.h"
#include "features/deposit_withdraw/ui/deposit_input_change_notifier.h"
#include "features/deposit_withdraw/ui/deposit_input_screen.h"
#include "features/deposit_withdraw/ui/deposit_pre_order_screen.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

namespace tovra::deposit_withdraw {

namespace {

// The page owns its state holder, which goes with it.
template<class Holder> QWidget *owning(QWidget *page, Holder *holder)
{
    // Qt deletes children in the base class destructor, after the screen's own destructor and
    // members, so the screen's reference to its holder stays valid until then.
    holder->setParent(page);
    return page;
}

} // namespace

void registerDwPages(RouteTable &table, NavigationServiceType &navigation)
{
    // The factories keep references to this container and to `navigation`, so both must outlive
    // the table's use of them.
    Container &c = depositWithdrawInjector();
    // Calling back() makes a separate callback for each screen. The factories copy `back` itself,
    // because it is a local that ends with this function.
    const auto back = [&navigation] { return [&navigation] { navigation.pop(); }; };

    table.registerPage(
        QLatin1String(routes::kDwDepositInput), [&c, back](const RouteSettings &) -> QWidget * {
            // The flag rides along to the confirmation this screen opens.
            const bool fast = takeIsFastDeposit();
            auto *holder = new DepositInputChangeNotifier(c.get<DepositInputNavigator>(), fast);
            return owning(new DepositInputScreen(*holder, back()), holder);
        });
    table.registerPage(QLatin1String(routes::kDwDepositPreOrder),
                       [&c, &navigation, back](const RouteSettings &settings) -> QWidget * {
                           const qint64 amount = routeArgument<qint64>(settings);
                           auto *holder = new DepositPreOrderChangeNotifier(
                               amount, takeIsFastDeposit(), c.get<DepositPreOrderNavigator>(),
                               c.create<DwCreateDeposit9PayRequestUseCase>(), navigation);
                           return owning(new DepositPreOrderScreen(*holder, back()), holder);
                       });
    table.registerPage(QLatin1String(routes::kDwDepositInformation),
                       [&c](const RouteSettings &settings) -> QWidget * {
                           auto *holder = new DepositInformationChangeNotifier(
                               routeArgument<Deposit9Pay>(settings),
                               c.get<DepositInformationNavigator>());
                           return owning(new DepositInformationScreen(*holder), holder);
                       });
    table.registerPage(QLatin1String(routes::kDwDepositDetail),
                       [&c, &navigation](const RouteSettings &settings) -> QWidget * {
                           // Needed only to obtain the stream: this local handle ends with the
                           // factory, and the holder keeps just what call() returns.
                           auto notifications =
                               buysell::buySellInjector().create<buysell::NotificationUseCase>();
                           // The navigator is borrowed by reference, while the two use cases made
                           // by create() pass into the holder's ownership.
                           auto *holder = new DepositDetailChangeNotifier(
                               routeArgument<DepositDetail>(settings),
                               {.navigator = c.get<DepositDetailNavigator>(),
                                .cancel = c.create<DwCancelDepositRequestUseCase>(),
                                .detail = c.create<DwGetDepositDetailUseCase>(),
                                .notifications = notifications->call(),
                                .navigation = navigation});
                           // No back callback is passed, because this screen pops through its
                           // holder's navigator.
                           return owning(new DepositDetailScreen(*holder), holder);
                       });
}

} // namespace tovra::deposit_withdraw
