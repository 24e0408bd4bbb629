/*
 * Binds the order-unit route to a builder that turns the route's typed argument into the chooser
 * page's callbacks. The navigation service is looked up when a callback runs, not at registration,
 * so the table can be filled before that service is needed.
 */
#include "features/trading/ui/trading_pages.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/trading/ui/order_unit/buy_sell_order_unit.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

namespace tovra::trading {

void registerTradingPages(RouteTable &table)
{
    table.registerPage(
        QLatin1String(routes::kOrderUnitScreen), [](const RouteSettings &settings) -> QWidget * {
            auto arguments = routeArgument<OrderUnitArguments>(settings);
            const auto pop = [] { locator().get<NavigationServiceType>().pop(); };
            BuySellOrderUnit::Args args;
            args.side = arguments.side;
            args.onSelected = std::move(arguments.onSelected);
            args.close = pop;
            args.showSheet = [](QWidget *sheet) {
                // The callback returns nothing, so whatever the sheet was closed with does not
                // reach the page this way.
                launch(nullptr, locator().get<NavigationServiceType>().modalBottomPage(sheet));
            };
            args.closeSheet = pop;
            return new BuySellOrderUnit(std::move(args));
        });
}

} // namespace tovra::trading
