/*
 * Connects the order-entry routes to their widgets. Registration stores the application's hooks,
 * and each page is then built when its route is opened, from the pushed argument and those hooks.
 * For the trading screen, the argument is first turned into the notifier's opening state, with the
 * data source deciding whether the contest wallet may be used. The transfer hook is kept apart in
 * a static, so that openMoxTransfer can reach it without a route table.
 */
#include "features/trading/trading_pages.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/stock_kit/stock_list/stock_list_screen_v2.h"
#include "features/trading/navigation/trading_navigator.h"
#include "features/trading/navigation/trading_screen_params.h"
#include "features/trading/trading_injector.h"
#include "features/trading/trading_routes.h"
#include "features/trading/ui/order_unit/buy_sell_order_unit.h"
#include "features/trading/ui/trading_screen.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

namespace tovra::trading {

namespace {

// Openers that know only the side push "buy" or "sell".
TradingChangeNotifier::Opening openingOf(const TradingScreenParams &params, bool contestRunning)
{
    TradingChangeNotifier::Opening opening;
    // The mere presence of warrant details sets the flag; their contents are not copied here.
    opening.coveredWarrantTerms = params.cwDetail.has_value();
    opening.stock = params.quote;
    if (params.companyDetail)
        opening.company = TradingCompanyFacts::fromCompanyDetail(*params.companyDetail);
    if (params.holding)
        opening.holding =
            TradingHolding{params.holding->stockSymbol, params.holding->availableQuantity,
                           params.holding->avgCost};
    opening.side = params.side.value_or(OrderBuySell::Buy);
    // The contest wallet is honoured while the contest runs; a route asking for mox afterwards
    // opens with the normal wallet.
    opening.walletType = params.walletType == WalletType::mox && contestRunning
                             ? WalletType::mox
                             : WalletType::normal;
    opening.trackingParams = params.trackingParams;
    opening.copiedPost = params.copiedPost;
    return opening;
}

// Matches the makeStockList callback of the trading screen; in the contest, covered warrants and
// ETFs are left out of the list.
QWidget *tradingStockList(bool contest, BuyPage::OnStockTap onTap, QWidget *parent)
{
    market::StockListScreenV2::Args args;
    args.type = market::StockListType::paging;
    args.isTrading = true;
    args.showFunctions = true;
    args.isMultiSelect = false;
    args.hideCwAndEtf = contest;
    args.onTap = std::move(onTap);
    return new market::StockListScreenV2(std::move(args), parent);
}

// A function-local static, built on first use and empty until the pages are registered.
std::function<void()> &moxTransferOpener()
{
    static std::function<void()> opener;
    return opener;
}

} // namespace

void openMoxTransfer()
{
    if (moxTransferOpener())
        moxTransferOpener()();
}

void registerTradingPages(RouteTable &table, TradingPageHooks hooks)
{
    // Copied before `hooks` is moved into the detail page's lambda below; after that move the
    // member could be empty.
    moxTransferOpener() = hooks.toMoxTransfer;
    table.registerPage(kOrderUnitScreenRoute, [](const OrderUnitArguments &argument) -> QWidget * {
        // The pushed argument is const, so a copy is made from which onSelected can be moved.
        auto arguments = argument;
        const auto pop = [] { locator().get<NavigationServiceType>().pop(); };
        BuySellOrderUnit::Args args;
        args.side = arguments.side;
        args.onSelected = std::move(arguments.onSelected);
        args.close = pop;
        args.showSheet = [](QWidget *sheet) {
            launch(nullptr, locator().get<NavigationServiceType>().modalBottomPage(sheet));
        };
        args.closeSheet = pop;
        return new BuySellOrderUnit(std::move(args));
    });
    table.registerPage(
        kTradingDetailRoute,
        [hooks = std::move(hooks)](const TradingScreenParams &params) -> QWidget * {
            // Without a sourceDeps hook the source starts from default Deps.
            auto source = std::make_unique<TradingDataSourceImpl>(
                hooks.sourceDeps ? hooks.sourceDeps() : TradingDataSourceImpl::Deps{});
            // The source is asked here because it is moved into the screen below and is null
            // afterwards.
            const TradingChangeNotifier::Opening opening =
                openingOf(params, source->contestRunning());
            TradingScreen::Args args{
                .afterEkycTrade = hooks.afterEkycTrade && hooks.afterEkycTrade(),
                .onBack = [] { locator().get<NavigationServiceType>().pop(); },
                .makeStockList = &tradingStockList,
                .track = hooks.track,
            };
            return new TradingScreen(std::move(source), tradingInjector().get<TradingNavigator>(),
                                     opening, std::move(args));
        });
}

} // namespace tovra::trading
