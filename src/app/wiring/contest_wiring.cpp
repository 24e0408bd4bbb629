/*
 * Joins the mox contest to the rest of the app in both directions. wireContest installs the UI
 * hooks, then the navigator hooks, then the contest routes; through the hooks, contest screens
 * borrow cards, order entry, user data and prices from other features. The functions outside the
 * anonymous namespace go the other way and offer the app contest widgets, balances, holdings and
 * status. Contest pages and tabs share the blocs and notifiers of MoxProviders, which startContest
 * initialises and endContest disposes of.
 */
#include "app/app_change_notifier.h"
#include "app/app_scope.h"
#include "app/my_app.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/holding_companies.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/account/domain/verification_gate.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/kit/order_simple_card.h"
#include "features/buysell/navigation/order_detail_navigator.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/newsfeed/cm_global_feed_screen.h"
#include "features/community/feed/ui/newsfeed/cm_tab_notifier.h"
#include "features/community/navigation/community_navigator.h"
#include "features/deposit_withdraw/deposit_withdraw_routes.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/domain/model/wallet.h"
#include "features/mox/data/mox_service.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/domain/mox_tracking.h"
#include "features/mox/mox_injector.h"
#include "features/mox/mox_routes.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/contestant/mox_contestant_screen.h"
#include "features/mox/ui/controls/mox_background_field.h"
#include "features/mox/ui/controls/mox_home_button.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_community.h"
#include "features/mox/ui/mox_ui_hooks.h"
#include "features/mox/ui/overview/mox_overview_screen.h"
#include "features/mox/ui/profile/mox_cm_profile_bloc.h"
#include "features/mox/ui/profile/mox_cm_profile_tab.h"
#include "features/mox/ui/register/mox_register_screen.h"
#include "features/mox/ui/state/mox_deposit_notifier.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "features/mox/ui/state/mox_order_history_cubit.h"
#include "features/mox/ui/state/mox_portfolio_notifier.h"
#include "features/mox/ui/state/mox_providers.h"
#include "features/mox/ui/state/mox_transfer_balance_notifier.h"
#include "features/mox/ui/transfer/mox_transfer_balance.h"
#include "features/mox/ui/transfer/mox_transfer_confirm_dialog.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/portfolio/domain/portfolio_pending_order.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/navigation/portfolio_navigator.h"
#include "features/portfolio/portfolio_injector.h"
#include "features/portfolio/ui/widgets/portfolio_stock_item.h"
#include "features/portfolio/ui/widgets/portfolio_user_order_lo.h"
#include "features/trading/navigation/trading_screen_params.h"
#include "features/trading/trading_routes.h"
#include "platform/device/url_app_helper.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "shared/config/config.h"
#include "shared/config/property_keys.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

#include <nlohmann/json.hpp>

namespace tovra::wiring {

namespace {

NavigationServiceType &contestNavigation()
{
    return locator().get<NavigationServiceType>();
}

// Returns a new navigator that the caller owns. Screens are given theirs to keep, while one-off
// calls such as the home button's let it go at the end of the statement.
std::unique_ptr<mox::MoxNavigator> contestNavigator()
{
    return mox::moxInjector().create<mox::MoxNavigator>();
}

// Null while the app state has no user info. The pointer refers into the app state and is not
// owned, so callers here use it at once instead of storing it.
const account::UserInfoV2 *contestUser()
{
    auto &appState = locator().get<AppChangeNotifier>();
    return appState.hasUserInfo() ? &appState.userInfo() : nullptr;
}

// Serves both trading hooks: the UI hook passes its request straight in and so picks the wallet
// itself, while the navigator hook sets contestWallet to true. With sell and contestWallet both
// true the params become Sell on the mox wallet; with both false, Buy on the normal one.
void openOrderEntry(mox::MoxTradingRequest request)
{
    trading::TradingScreenParams params;
    params.side = request.sell ? buysell::OrderBuySell::Sell : buysell::OrderBuySell::Buy;
    params.quote = std::move(request.quote);
    params.holding = std::move(request.holding);
    params.walletType =
        request.contestWallet ? buysell::WalletType::mox : buysell::WalletType::normal;
    if (!request.trackingParams.isEmpty())
        params.trackingParams = request.trackingParams;
    launch(nullptr, contestNavigation().push(trading::kTradingDetailRoute, params));
}

void backToTab(screens::MainTabBarItem tab)
{
    // Pages stacked above the tabs are cleared first; changing the tab alone would switch it
    // underneath them, out of sight.
    contestNavigation().popToRoot();
    locator().get<screens::MainTabBarViewModel>().changeTab(tab);
}

// A missing user fails the gate outright, before the verification check runs, since that check
// takes the user by dereferencing the pointer. The message goes only to the check, so it plays no
// part when there is no user.
bool passContestGate(const QString &message)
{
    const account::UserInfoV2 *user = contestUser();
    return user && locator().get<account::VerificationGate>().checkEkycCondition(*user, message);
}

// Reads the count out of the profile's raw JSON and checks each level, so a missing or mistyped
// key gives 0 where get<int>() on a string would throw. A summary_count of
// {"follower_mx_portfolio_view": 12} gives 12; no profile, no summary_count, one that is not an
// object, or "12" as text gives 0.
int contestFanCount()
{
    const auto &profile = community::cmUser().profile();
    if (!profile)
        return 0;
    const auto summary = profile->raw.find("summary_count");
    if (summary == profile->raw.end() || !summary->is_object())
        return 0;
    const auto fans = summary->find("follower_mx_portfolio_view");
    return fans != summary->end() && fans->is_number_integer() ? fans->get<int>() : 0;
}

// The portfolio list has its own order type, so the contest's orders are converted for display and
// matched back by id when a row is tapped or cancelled. The handlers thus receive the original
// Order and not the converted row.
QWidget *contestPendingOrders(const QList<buysell::Order> &orders,
                              std::function<void(const buysell::Order &)> onTap,
                              std::function<void(const buysell::Order &)> onCancel, QWidget *parent)
{
    QList<portfolio::PortfolioPendingOrder> shown;
    for (const buysell::Order &order : orders)
        shown.append(portfolioPendingOrder(order));
    // Captures the list by value, because the taps come after this function has returned, when the
    // caller's list may be gone. The first order with the id wins, and an id with no match yields
    // a default-constructed Order. QList shares its data implicitly, so the copies held by the two
    // handlers are cheap.
    const auto find = [orders](const portfolio::PortfolioPendingOrder &pending) {
        for (const buysell::Order &order : orders)
            if (order.id == pending.id)
                return order;
        return buysell::Order{};
    };
    return new portfolio::PoftfoliUserOrderLO(
        shown,
        [onTap, find](const portfolio::PortfolioPendingOrder &pending) { onTap(find(pending)); },
        [onCancel, find](const portfolio::PortfolioPendingOrder &pending) {
            onCancel(find(pending));
        },
        parent);
}

mox::MoxUiHooks contestUiHooks()
{
    return required<mox::MoxUiHooks>(
        "mox::MoxUiHooks",
        {
            .cards = {
                .holdingCard = [](const market::HoldingStock &holding,
                                  mox::MoxHoldingActions actions, QWidget *parent) -> QWidget * {
                    // The card hands the holding to onTap and onTrade, but the contest's actions
                    // take no argument, so small lambdas drop it. toIndicator already fits onInfo
                    // and is passed on unchanged.
                    return new portfolio::PortfolioStockItem(
                        {.holding = holding,
                         .isHidden = false,
                         .gainLossType = portfolio::GainLossType::total,
                         .onTap = [detail = actions.toDetail](
                                      const market::HoldingStock &) { detail(); },
                         .onTrade =
                             [trade = actions.toTrading](const market::HoldingStock &) { trade(); },
                         .onInfo = actions.toIndicator},
                        parent);
                },
                .pendingOrders = &contestPendingOrders,
                .orderCard = [](const buysell::Order &order, std::function<void()> onTap,
                                QWidget *parent) -> QWidget * {
                    return new buysell::OrderSimpleCard(
                        {.order = order, .isMox = true, .onTap = std::move(onTap)}, parent);
                },
            },
            .navigation = {
                .openOrderDetail =
                    [](const QString &id) {
                        buysell::buySellInjector().get<buysell::OrderDetailNavigator>().start(id);
                    },
                .openTrading = &openOrderEntry,
                .openStockDetail =
                    [](const QString &symbol) {
                        portfolio::portfolioInjector()
                            .get<portfolio::PortfolioNavigator>()
                            .toStockDetail(symbol, std::nullopt);
                    },
                .openIndicator =
                    [](int index) {
                        portfolio::portfolioInjector()
                            .get<portfolio::PortfolioNavigator>()
                            .toIndicator(index);
                    },
                .toMarketTab = [] { backToTab(screens::MainTabBarItem::marketPlace); },
                .toHomeTab = [] { backToTab(screens::MainTabBarItem::home); },
                .toCommunityTab =
                    [](int) {
                        // The int the hook receives is ignored: each value leads to the same
                        // community tab.
                        community::communityInjector()
                            .create<community::CommunityNavigator>()
                            ->toCommunityTab();
                    },
                .openProfile = &openCommunityProfile,
                .openCommunityStandards =
                    [] {
                        community::communityInjector()
                            .create<community::CommunityNavigator>()
                            ->toPolicy();
                    },
                .passVerification = &passContestGate,
                .toDeposit =
                    [] {
                        if (passContestGate({}))
                            launch(nullptr, contestNavigation().push(
                                                deposit_withdraw::kDwDepositInputRoute));
                    },
                .openUrl = [](const QString &url) { launch(nullptr, UrlAppHelper::open(url)); },
            },
            .user = {
                .hasCmProfile = [] { return community::cmUser().profile().has_value(); },
                .fanCount = &contestFanCount,
                .userId = [] { return signedInUserId().value_or(QString()); },
                .fullName = [] { return contestUser() ? contestUser()->fullName : QString(); },
                .avatarUrl = [] { return contestUser() ? contestUser()->avatarUrl : QString(); },
                .statisticProfileActive = &property_keys::isMxStatisticProfileActive,
            },
            .market = {.livePrices = &livePrices},
        });
}

// Shows the dialog and suspends until it is answered: the callback pops the page with the choice,
// and the awaited page yields that bool. The callback can hold navigation by reference because the
// service comes from the locator and does not live in this coroutine's frame.
QCoro::Task<bool> confirmContestTransfer(qint64 amount)
{
    NavigationServiceType &navigation = contestNavigation();
    auto *dialog = new mox::MoxTransferConfirmDialog(
        amount, [&navigation](bool agreed) { navigation.pop(agreed); });
    auto shown = navigation.showDialogPage(dialog);
    co_return co_await std::move(shown);
}

// Opens the transfer sheet, both for the contest navigator's transferBalance hook and for
// openContestTransferFromTrading. The sheet takes over the notifier, which in turn receives its
// own service and navigator; balance and config are plain pointers to objects the injectors keep,
// and those must outlive the sheet.
void openContestTransfer(QString from)
{
    auto notifier =
        std::make_unique<mox::MoxTransferBalanceNotifier>(mox::MoxTransferBalanceNotifier::Deps{
            .service = mox::moxInjector().create<mox::MoxService>(),
            .balance = &portfolio::portfolioInjector().get<portfolio::GetBalanceOverviewUseCase>(),
            .config = &mox::moxInjector().get<mox::MoxConfig>(),
            .navigator = contestNavigator(),
            .confirmDialog = &confirmContestTransfer,
            .from = std::move(from),
        });
    auto *sheet = new mox::MoxTransferBalance(std::move(notifier));
    launch(nullptr, contestNavigation().modalBottomPage(sheet));
}

mox::MoxNavigatorHooks contestNavigatorHooks()
{
    return required<mox::MoxNavigatorHooks>(
        "mox::MoxNavigatorHooks",
        {
            .trading =
                [](buysell::OrderBuySell side, std::optional<market::Stock> stock,
                   std::optional<market::HoldingStock> holding) {
                    openOrderEntry({.sell = side == buysell::OrderBuySell::Sell,
                                    .contestWallet = true,
                                    .quote = std::move(stock),
                                    .holding = std::move(holding),
                                    .trackingParams = {}});
                },
            .transferBalance = &openContestTransfer,
            .leaderboard =
                [] {
                    // The hook goes to the community tab and sets no feed index itself, although
                    // leaderboardOnScreen counts the leaderboard as visible only at index 1 of
                    // that feed.
                    community::communityInjector()
                        .create<community::CommunityNavigator>()
                        ->toCommunityTab();
                },
            .ruleOverview = [] { launch(nullptr, UrlAppHelper::open(Config::moxRulesUrl())); },
            .deposit =
                [] {
                    if (passContestGate({}))
                        launch(nullptr,
                               contestNavigation().push(deposit_withdraw::kDwDepositInputRoute));
                },
            .homeTab = [] { backToTab(screens::MainTabBarItem::home); },
            .marketTab = [] { backToTab(screens::MainTabBarItem::marketPlace); },
        });
}

// Whether the leaderboard tab is on screen: the community tab with its feed on tab 1.
rx::Stream<bool> leaderboardOnScreen(QWidget *parent)
{
    // Walks up from the parent, itself included, to the feed screen that holds it. Outside such a
    // feed there is no tab index to follow, and the caller gets a default-constructed stream.
    community::CmGlobalFeedScreen *feed = nullptr;
    for (QWidget *widget = parent; widget && !feed; widget = widget->parentWidget())
        feed = qobject_cast<community::CmGlobalFeedScreen *>(widget);
    if (!feed)
        return rx::Stream<bool>();
    // The result is worked out again whenever the main tab or the feed's index changes. The
    // community tab with index 1 gives true; the same tab with index 0, or the home tab with index
    // 1, gives false.
    return rx::combineLatest(locator().get<screens::MainTabBarViewModel>().selectedTabValue(),
                             feed->tabNotifier().indexStream(),
                             [](const screens::MainTabBarItem &tab, const int &index) {
                                 return tab == screens::MainTabBarItem::community && index == 1;
                             });
}

void registerContestPages(RouteTable &table)
{
    // MoxProviders is consulted inside the factories and callbacks, not while the routes are
    // registered, so a page gets the objects held at the time it is built.
    table.registerPage(mox::kMoxOverviewRoute, []() -> QWidget * {
        return new mox::MoxOverviewScreen(mox::MoxProviders::moxLeaderboardBloc(),
                                          contestNavigator());
    });
    table.registerPage(mox::kMoxContestantRoute, []() -> QWidget * {
        return new mox::MoxContestantScreen({mox::MoxProviders::moxPortfolioNotifier(),
                                             mox::MoxProviders::moxLeaderboardBloc(),
                                             mox::MoxProviders::moxOrderHistoryCubit()},
                                            contestNavigator());
    });
    table.registerPage(mox::kMoxRegisterRoute, []() -> QWidget * {
        // startWallet and reloadLeaderboard act on the shared MoxProviders objects, so their
        // effect reaches the contestant and overview pages that use the same ones. The profile
        // repository is passed as a function and looked up only when that is called.
        auto notifier = std::make_unique<mox::MoxDepositNotifier>(mox::MoxDepositNotifier::Deps{
            .service = mox::moxInjector().create<mox::MoxService>(),
            .balance = &portfolio::portfolioInjector().get<portfolio::GetBalanceOverviewUseCase>(),
            .config = &mox::moxInjector().get<mox::MoxConfig>(),
            .navigator = contestNavigator(),
            .profileRepository = []() -> community::CmProfileRepository & {
                return community::communityInjector().get<community::CmProfileRepository>();
            },
            .startWallet = [] { mox::MoxProviders::moxPortfolioNotifier().init(); },
            .reloadLeaderboard =
                [] {
                    mox::MoxProviders::moxLeaderboardBloc().add(
                        mox::MoxGetLeaderboardEvent{.showLoading = false});
                },
        });
        return new mox::MoxRegisterScreen(mox::moxInjector().get<mox::MoxConfig>(),
                                          std::move(notifier));
    });
}

} // namespace

QWidget *contestHomeButton(QWidget *parent)
{
    return new mox::MoxHomeButton([] { contestNavigator()->start(); }, parent);
}

QWidget *contestHomeBackground(QWidget *parent)
{
    return new mox::MoxHomeBackground(parent);
}

void startContest()
{
    mox::MoxProviders::init();
}

void endContest()
{
    mox::MoxProviders::dispose();
}

// The parent does double duty: it is handed to the widget as its Qt parent, and
// leaderboardOnScreen starts its search for the feed from it. It must therefore already sit inside
// the feed's widget tree at this call, or the tab gets no on-screen signal.
QWidget *contestLeaderboardTab(QWidget *parent)
{
    return new mox::MoxLeaderboardCommunity(mox::MoxProviders::moxLeaderboardBloc(),
                                            contestNavigator(), leaderboardOnScreen(parent),
                                            parent);
}

// Returns null when there is no tab to show: before the contest's start time, or while
// isMxStatisticProfileActive is true. With a start at 10:00, a call at 09:59 gives null, and one
// at exactly 10:00 goes on to the flag. Callers have to accept null.
QWidget *contestProfileTab(const community::CmProfile &profile, QWidget *parent)
{
    const mox::MoxConfig &config = mox::moxInjector().get<mox::MoxConfig>();
    if (config.nowTime() < config.startTime() || property_keys::isMxStatisticProfileActive())
        return nullptr;
    auto bloc = std::make_unique<mox::MoxCmProfileBloc>(
        contestNavigation(), profile, mox::moxInjector().create<mox::MoxService>());
    return new mox::MoxCmProfileTab(profile, std::move(bloc), parent);
}

QCoro::Task<std::optional<trading::TradingBalance>> contestTradingBalance()
{
    // Kept in a local so that the service stays alive while the coroutine is suspended on its
    // request. Destroying it earlier would pull it away from under the running call.
    const std::unique_ptr<mox::MoxService> service = mox::moxInjector().create<mox::MoxService>();
    try {
        auto request = service->getBalance();
        const portfolio::BalanceOverview balance = co_await std::move(request);
        // A missing amount counts as 0: an amount of 500 with no blockAmount gives {500, 0}. That
        // still is an answer, unlike nullopt, which stands for a failed request.
        co_return trading::TradingBalance{balance.amount.value_or(0),
                                          balance.blockAmount.value_or(0)};
    } catch (const std::exception &) {
        co_return std::nullopt; // the form keeps what it had
    }
}

// The contest wallet's holdings, named after their companies as the own account's are: those of
// the wallet the contest keeps while it keeps one, else the contest service's.
QCoro::Task<QList<trading::TradingHolding>> contestTradingHoldings()
{
    market::Portfolio portfolio;
    const std::optional<market::Wallet> kept = portfolio::contestWallet();
    // A kept wallet is used as it is, even with no holdings in it, and spares the request. The
    // service is asked only when there is none.
    if (kept) {
        portfolio = kept->portfolio;
    } else {
        const std::unique_ptr<mox::MoxService> service =
            mox::moxInjector().create<mox::MoxService>();
        try {
            auto request = service->getPortfolio();
            portfolio = co_await std::move(request);
        } catch (const std::exception &) {
            co_return QList<trading::TradingHolding>{}; // the Sell page keeps what it had
        }
    }
    QList<trading::TradingHolding> holdings;
    for (const market::HoldingStock &holding : portfolio.holdings)
        holdings.append({.symbol = holding.stockSymbol,
                         .availableQuantity = holding.availableQuantity,
                         .avgCost = holding.avgCost,
                         .companyName = holding.stockInfo.companyName});
    // Company names are added in a second awaited step, after both sources have been brought to
    // the same list type, so kept and fetched holdings are named alike.
    auto naming = withHoldingCompanies(std::move(holdings));
    co_return co_await std::move(naming);
}

qint64 contestBuyingPower()
{
    // Unlike contestTradingBalance this answers synchronously, from the wallet the portfolio
    // feature holds.
    return portfolio::moxWallet().buyingPower;
}

bool contestRegistered()
{
    return mox::moxUser().hasRegistered();
}

bool contestRunning()
{
    return mox::moxInjector().get<mox::MoxConfig>().inEvent();
}

void openContestTransferFromTrading()
{
    openContestTransfer(QStringLiteral("trading-screen"));
}

void contestOrderSubmitted(QString orderId)
{
    mox::MoxTracking::actionSubmitOrder(orderId);
}

void toContestPortfolio()
{
    // The order's pages give way: back leads from the contest to the tabs.
    contestNavigation().popToRoot();
    contestNavigator()->start();
}

// The hooks are set before the routes, so no contest page can be built from the table while its
// hooks are still missing. MoxProviders is not initialised here; that is left to startContest.
void wireContest(RouteTable &table, AppChangeNotifier &)
{
    mox::configureMoxUi(contestUiHooks());
    mox::setMoxNavigatorHooks(contestNavigatorHooks());
    registerContestPages(table);
}

} // namespace tovra::wiring
