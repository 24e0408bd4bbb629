/*
 * Connects ordering with the services around it: market data, balances, confirmation by e-mail or
 * Smart OTP, submission, results, the portfolio's pending orders and the order history. wireOrders
 * configures the buy and sell feature, then registers pages with functions that build their
 * dependencies when called. orderSourceDeps supplies the trading form, orderConfirmHooks the
 * confirmation, orderBlocDeps the submission and its results, and orderProcessHooks the steps
 * around the outcome. The pieces share the user information in AppChangeNotifier, the cached OTP
 * token and the flag of a trade that follows eKYC.
 */
#include "app/app_change_notifier.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/holding_companies.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/account/data/user_info_v2.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/buy_sell_pages.h"
#include "features/buysell/data/model/order_record.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/buysell/domain/get_balances_use_case.h"
#include "features/buysell/domain/notification_use_case.h"
#include "features/buysell/domain/order_labels.h"
#include "features/buysell/domain/order_road.h"
#include "features/buysell/domain/submit_order_use_case.h"
#include "features/buysell/order_history_pages.h"
#include "features/buysell/ui/buy_sell/buy_sell_bloc.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/editor/ui/create_post/cm_create_post_screen.h"
#include "features/community/editor/ui/create_post/cm_share_order_button.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_flag.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/email_otp/navigation/email_verify_otp_navigator.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_bottom_sheet.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"
#include "features/feedback_center/feedback_center_pages.h"
#include "features/market/domain/helpers/company_helper.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/domain/model/company_detail.h"
#include "features/market/domain/model/wallet.h"
#include "features/market/market_injector.h"
#include "features/portfolio/domain/portfolio_order_hooks.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/navigation/totp_navigator.h"
#include "features/totp/totp_injector.h"
#include "features/trading/trading_pages.h"
#include "platform/cache/cache_service.h"
#include "platform/repositories/user_repository.h"
#include "platform/services/authentication_service.h"
#include "platform/services/in_app_review_service.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "widgets/navigation/app_routes.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::wiring {

namespace {

NavigationServiceType &orderNavigation()
{
    return locator().get<NavigationServiceType>();
}

// The use case is created for this call alone while the stream is handed on, so the stream has to
// keep for itself whatever it needs.
rx::Stream<market::LivePrices> orderLivePrices()
{
    return market::marketInjector().create<market::MarketLiveStocksUseCase>()->call();
}

// The detail changes little in a day: the stock page's cache serves the form too.
QCoro::Task<std::optional<trading::TradingCompanyFacts>> orderCompanyFacts(QString symbol)
{
    // The call and the wait are both inside the try, so a failure at either point becomes nullopt.
    // Something thrown that is not a std::exception still reaches the caller.
    try {
        auto task = market::CompanyHelper::instance().getCompanyDetail(std::move(symbol));
        const market::CompanyDetail detail = co_await std::move(task);
        co_return trading::TradingCompanyFacts::fromCompanyDetail(detail);
    } catch (const std::exception &) {
        co_return std::nullopt; // the form keeps what it had
    }
}

// The order's way to the backend: the feature's own use case, made for each order.
class WiredOrderSubmitter final : public buysell::OrderSubmitter
{
public:
    QCoro::Task<buysell::OrderSubmission> submit(buysell::StockOrder order,
                                                 QString requestId) override
    {
        // The use case belongs to this coroutine and must stay alive until the backend has
        // answered. Nothing is caught here: a failed submission reaches the awaiting caller as its
        // exception.
        const std::unique_ptr<buysell::SubmitOrderUseCase> useCase =
            buysell::buySellInjector().create<buysell::SubmitOrderUseCase>();
        auto task = useCase->call(std::move(order), std::move(requestId));
        co_return co_await std::move(task);
    }
};

// The order's e-mail code sheet; `dismissed` runs when it closes without a verified code. The
// sheet pops itself before it hands over the token, so its pop marks the success.
QCoro::Task<> orderAskEmailCode(std::function<std::optional<ekyc::EmailOtpIdentity>()> identity,
                                QString uniqueKey, buysell::BuySellConfirm::TokenCallback done,
                                buysell::BuySellConfirm::Dismissed dismissed)
{
    auto &navigation = orderNavigation();
    auto deps = ekyc::emailOtpSheetDeps(navigation, std::move(identity));
    // The flag is shared because the pop callback moves away into the sheet while this coroutine
    // still has to read it after the sheet has closed.
    auto verified = std::make_shared<bool>(false);
    // The original pop is captured before it is replaced, so the wrapper can still call it. The
    // flag is set first, since popping may resume the wait below, which then reads it.
    deps.pop = [pop = deps.pop, verified] {
        *verified = true;
        if (pop)
            pop();
    };
    ekyc::EmailVerifyOtpChangeNotifier::Inputs inputs;
    inputs.onSuccess = std::move(done);
    inputs.uniqueKey = std::move(uniqueKey);
    // deps and inputs are moved into the sheet, so nothing after this point may read them; the
    // flag is the only thing kept back.
    QWidget *sheet = ekyc::buildEmailVerifyOtpSheet(std::move(deps), std::move(inputs));
    auto showing = navigation.modalBottomPage(sheet);
    [[maybe_unused]] const std::any closed = co_await std::move(showing);
    // An accepted code goes through the wrapped pop, so the flag is true and `dismissed` stays
    // silent. A sheet closed by other means leaves it false and `dismissed` runs, unless the
    // callback is empty.
    if (!*verified && dismissed)
        dismissed();
}

// Each call creates its own use case and stream. The order bloc receives this function directly,
// while the trading form sees its results filtered by orderCashMoved.
rx::Stream<buysell::NotificationMsg> orderResults()
{
    return buysell::buySellInjector().create<buysell::NotificationUseCase>()->call();
}

// A deposit or withdrawal that went through, as its detail screen reads its result.
rx::Stream<QString> orderCashMoved()
{
    return orderResults()
        .where([](const buysell::NotificationMsg &result) {
            // Both conditions must hold. The status is compared in lower case, so "SUCCESS" and
            // "Success" both pass, while referType has to be exactly "banking".
            return result.referType == QLatin1String("banking") &&
                   result.status().toLower() == QLatin1String("success");
        })
        .map([](const buysell::NotificationMsg &result) { return result.referId; });
}

QCoro::Task<std::optional<trading::TradingBalance>> orderOwnBalance()
{
    const std::unique_ptr<buysell::GetBalancesUseCase> balances =
        buysell::buySellInjector().create<buysell::GetBalancesUseCase>();
    auto task = balances->call();
    const BaseResponse<market::WalletBalance> answer = co_await std::move(task);
    // A status other than 200, or a 200 without data, means that the balance is unknown. It is
    // returned as nullopt so that it can't be taken for a balance of zero.
    if (answer.statusCode() != 200 || !answer.data())
        co_return std::nullopt;
    // Within a good answer a missing part counts as 0: an amount of 5000000 without a blocked
    // amount gives a balance of 5000000 and 0.
    co_return trading::TradingBalance{answer.data()->amount.value_or(0),
                                      answer.data()->blockAmount.value_or(0)};
}

// The own account's holdings in holding order, named after their companies; a failed load
// leaves the Sell page as it was.
QCoro::Task<QList<trading::TradingHolding>> orderOwnHoldings()
{
    auto reading = ownPortfolio();
    const std::optional<market::Portfolio> portfolio = co_await std::move(reading);
    QList<trading::TradingHolding> holdings;
    // A missing portfolio returns the same empty list as an account without holdings, but skips
    // the company lookup.
    if (!portfolio)
        co_return holdings;
    for (const market::HoldingStock &holding : portfolio->holdings)
        holdings.append({.symbol = holding.stockSymbol,
                         .availableQuantity = holding.availableQuantity,
                         .avgCost = holding.avgCost,
                         .companyName = holding.stockInfo.companyName});
    // The names taken from the portfolio are a starting point; the whole list then passes through
    // the lookup, and its result is what the form receives.
    auto naming = withHoldingCompanies(std::move(holdings));
    co_return co_await std::move(naming);
}

// Recorded once: a user whose first-time step is done has traded before.
void orderMarkFirstTrade()
{
    auto &appState = locator().get<AppChangeNotifier>();
    // Without user information the step is unknown, so nothing is recorded. A step already at done
    // ends here too, which keeps later orders from repeating the call.
    if (!appState.hasUserInfo() || appState.userInfo().firstTimeStep == FirstTimeUserStep::done)
        return;
    // The use case is taken by reference from the injector, not created here: the launched call
    // can still be running when this function returns, and a local object would be gone by then.
    auto &useCase = ekyc::ekycInjector().get<ekyc::MarkFistTradeUseCase>();
    launch(nullptr, useCase.call());
}

void orderTrack(QString event)
{
    TrackingService::shared().trackFirebaseEvent(event, {});
}

void orderTrackWith(QString event, QHash<QString, QString> params)
{
    // The tracking call takes variants, so each string value is wrapped under its own key. Keys
    // are unique in the hash, so no value overwrites another.
    QVariantMap values;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        values.insert(it.key(), it.value());
    TrackingService::shared().trackFirebaseEvent(event, values);
}

// The pages above the main tab bar are popped before the tab changes, so the chosen tab is what
// the user returns to.
void backToMainTab(screens::MainTabBarItem tab)
{
    orderNavigation().popToPath(QLatin1String(routes::kMainTabBar));
    locator().get<screens::MainTabBarViewModel>().changeTab(tab);
}

QCoro::Task<> orderMarkBoughtStock()
{
    const std::unique_ptr<UserRepository> repository = locator().create<UserRepository>();
    // The write goes first: if it throws, the held information keeps its earlier step and does not
    // claim something the backend has not stored.
    auto writing = repository->updateFirstTimeStepUser(FirstTimeUserStep::done);
    const UserFirestore written = co_await std::move(writing);
    // The held information follows the write: the home's checklist reads it next and would
    // otherwise write its own, earlier step over the finished one.
    auto &appState = locator().get<AppChangeNotifier>();
    // The user may have signed out or changed during the write. If the write was for user A and
    // B's information is held by now, the ids differ and B's step is left alone.
    if (!appState.hasUserInfo() || appState.userInfo().id != written.uid)
        co_return;
    // The change is made on a copy and handed back through setUserInfo, so the application state
    // is replaced in one step and its other fields stay as they were.
    account::UserInfoV2 userInfo = appState.userInfo();
    userInfo.firstTimeStep = FirstTimeUserStep::done;
    appState.setUserInfo(std::move(userInfo));
}

// The order's confirmations: the e-mail code sheet of the identity feature, Smart OTP.
class WiredOrderConfirmation final : public buysell::OrderConfirmation
{
public:
    // What is stored is the function that finds the identity, not an identity, so each e-mail
    // sheet can ask for the one that is current.
    explicit WiredOrderConfirmation(
        std::function<std::optional<ekyc::EmailOtpIdentity>()> emailIdentity)
        : m_emailIdentity(std::move(emailIdentity))
    {}

    void byEmail(QString uniqueKey, TokenCallback done, Dismissed dismissed) override
    {
        // The identity function is copied while the callbacks are moved, so the same object can
        // serve further confirmations.
        launch(nullptr, orderAskEmailCode(m_emailIdentity, std::move(uniqueKey), std::move(done),
                                          std::move(dismissed)));
    }

    // The navigator is told only about `done`. `dismissed` goes to the navigation service instead,
    // and unlike in the e-mail flow no flag records whether a code was confirmed.
    void bySmartOtp(TokenCallback done, Dismissed dismissed) override
    {
        totp::totpInjector().create<totp::TotpNavigator>()->start(
            totp::TokenCompletion(std::move(done)));
        // Its refusals are dialogs; its confirmation is a page, which covers the order.
        orderNavigation().afterOverlays(nullptr, std::move(dismissed));
    }

    void pickMethod(buysell::ConfirmMethod current,
                    std::function<void(buysell::ConfirmMethod)> onChoice) override
    {
        // The order form and the Smart OTP feature each have their own enum, so the current choice
        // is translated on the way in and the picked one on the way back. In both directions
        // anything other than smartOtp counts as email.
        totp::totpInjector().create<totp::TotpNavigator>()->toOtpMethod(
            current == buysell::ConfirmMethod::smartOtp ? totp::OtpMethodType::smartOtp
                                                        : totp::OtpMethodType::email,
            [onChoice = std::move(onChoice)](totp::OtpMethodType picked) {
                onChoice(picked == totp::OtpMethodType::smartOtp ? buysell::ConfirmMethod::smartOtp
                                                                 : buysell::ConfirmMethod::email);
            });
    }

private:
    std::function<std::optional<ekyc::EmailOtpIdentity>()> m_emailIdentity;
};

buysell::BuySellConfirm::Hooks
orderConfirmHooks(const std::function<std::optional<ekyc::EmailOtpIdentity>()> &emailIdentity)
{
    buysell::BuySellConfirm::Hooks hooks;
    // This is a plain value, read once as the hooks are built, whereas the tokens and the user id
    // below are read at each call. Switching Smart OTP on or off shows only in hooks built
    // afterwards.
    hooks.smartOtpOffered = totp::totpInjector().get<totp::TotpService>().isActive();
    hooks.cachedToken = [] { return CacheService::shared().getCacheOtpToken(); };
    hooks.saveToken = [](QString token) { CacheService::shared().saveOtpToken(token); };
    // Dropping uses the same save call as storing, with a null string written in place of the
    // token.
    hooks.dropToken = [] { CacheService::shared().saveOtpToken(QString()); };
    hooks.currentUserId = [] {
        const auto user = locator().get<AuthenticationService>().currentUser();
        // Without a signed-in user the id is a null string, not an error, so whoever compares ids
        // has to allow for it.
        return user ? user->uid : QString();
    };
    hooks.confirmation = std::make_shared<WiredOrderConfirmation>(emailIdentity);
    hooks.track = &orderTrack;
    // toProcess and back are not assigned in this function, and their names go to required with
    // the hooks. Keep that list in step with the assignments above.
    return required<buysell::BuySellConfirm::Hooks>("buysell::BuySellConfirm::Hooks", hooks,
                                                    {"toProcess", "back"});
}

buysell::BuySellProcess::Hooks orderProcessHooks()
{
    buysell::BuySellProcess::Hooks hooks;
    // The flag is copied when the hooks are built. When toHome clears it later, these hooks keep
    // their value and only those built afterwards see the change.
    hooks.afterEkycTrade = ekyc::isFromCongratulationFinish();
    hooks.toHome = [] {
        // The gift's first trade ends on the home tab: later orders are typed and chosen freely.
        ekyc::clearIsFromCongratulationFinish();
        // The main tab page is pushed anew here, while toPortfolio and toMarket pop back to the
        // one already open.
        launch(nullptr, orderNavigation().pushAndRemoveUntil(kMainTabBarRoute));
    };
    hooks.toPortfolio = [] { backToMainTab(screens::MainTabBarItem::categories); };
    hooks.toMarket = [] { backToMainTab(screens::MainTabBarItem::marketPlace); };
    hooks.toContestPortfolio = &toContestPortfolio;
    hooks.requestReview = [] { launch(nullptr, InAppReviewService::share().requestReview()); };
    // This writes the finished step through the user repository and updates the held information.
    // markFirstTrade in the bloc's dependencies is a separate path through the identity feature.
    hooks.markBoughtStock = [] { launch(nullptr, orderMarkBoughtStock()); };
    hooks.track = &orderTrackWith;
    hooks.feedbackRequest = &feedback_center::feedbackCenterRequest;
    // tryAgain and reconfirm are likewise not assigned here, so they are named to required.
    return required<buysell::BuySellProcess::Hooks>("buysell::BuySellProcess::Hooks", hooks,
                                                    {"tryAgain", "reconfirm"});
}

buysell::BuySellBloc::Deps orderBlocDeps()
{
    // The two streams are passed as functions, so building the dependencies opens neither of them.
    // wireOrders relies on this when it builds a set only to drop it.
    return required<buysell::BuySellBloc::Deps>(
        "buysell::BuySellBloc::Deps",
        {
            .submitOrder = std::make_shared<WiredOrderSubmitter>(),
            .notifications = &orderResults,
            .livePrices = &orderLivePrices,
            .markFirstTrade = &orderMarkFirstTrade,
            .cacheAdvancedPayment =
                [](bool value) {
                    launch(nullptr, CacheService::shared().cacheEnabledAdvancedPayment(value));
                },
            .contestOrderSubmitted = &contestOrderSubmitted,
        });
}

buysell::BuySellBloc *orderBloc(QObject *parent)
{
    // The dependencies are built for each bloc, so no two blocs share a submitter.
    return new buysell::BuySellBloc(orderBlocDeps(), parent);
}

// Calling this has an effect beyond its result: loadWallet runs each time, also when wireOrders'
// deferred hook builds the dependencies and drops them. The members are functions, so no balance
// or holding is requested until one of them is called.
trading::TradingDataSourceImpl::Deps orderSourceDeps()
{
    // Opening the trading screen: the wallet its orders carry must be at hand.
    loadWallet();
    return required<trading::TradingDataSourceImpl::Deps>(
        "trading::TradingDataSourceImpl::Deps", {
                                                    .ownBalance = &orderOwnBalance,
                                                    .ownHoldings = &orderOwnHoldings,
                                                    .companyDetail = &orderCompanyFacts,
                                                    .livePrices = &orderLivePrices,
                                                    .cashMoved = &orderCashMoved,
                                                    .contestBalance = &contestTradingBalance,
                                                    .contestHoldings = &contestTradingHoldings,
                                                    .contestBuyingPower = &contestBuyingPower,
                                                    .contestRegistered = &contestRegistered,
                                                    .contestRunning = &contestRunning,
                                                });
}

QCoro::Task<QList<portfolio::PortfolioPendingOrder>> portfolioPendingLoOrders()
{
    // The repository is a reference into the injector, which keeps it, so it remains usable across
    // the wait.
    auto &repository = buysell::buySellInjector().get<buysell::BuySellRepository>();
    // Only page 1 is requested, filtered to pending LO orders, so the list holds no more than the
    // backend puts on one page.
    auto request = repository.getUserOrders(buysell::OrderStatus::Pending, 1,
                                            {.orderType = buysell::OrderType::LO});
    const buysell::UserOrdersResponse page = co_await std::move(request);
    QList<portfolio::PortfolioPendingOrder> orders;
    orders.reserve(page.items.size());
    for (const buysell::Order &order : page.items)
        orders.append(portfolioPendingOrder(order));
    co_return orders;
}

QCoro::Task<> portfolioCancelOrder(QString orderId)
{
    auto &repository = buysell::buySellInjector().get<buysell::BuySellRepository>();
    // The id is passed without being moved because the detail request below needs it again. If the
    // cancel itself fails, its exception leaves the coroutine and no notification is posted.
    auto request = repository.cancelUserOrders(orderId);
    co_await std::move(request);
    // The lists showing the order as pending learn it was cancelled, as they do after a cancel
    // from the order's own page; a card would otherwise stay pending until a pull-to-refresh.
    std::optional<buysell::Order> cancelled;
    try {
        // The order is read again after the cancel, so that the posted copy carries the status the
        // backend now reports and not the one the list showed.
        auto reading = repository.getOrderDetail(std::move(orderId));
        cancelled = co_await std::move(reading);
    } catch (const std::exception &) {
        co_return; // cancelled all the same; the next reload shows it
    }
    // Posting happens outside the try, so an exception from a receiver is not mistaken for a
    // failed reading. The payload is a buysell::Order, the type portfolioLimitOrder looks for.
    NotificationCenter::post(QStringLiteral("did_update_order_detail"),
                             QVariant::fromValue(*cancelled));
}

// Unpacks a notification's payload for the portfolio hooks. The type is checked first because
// QVariant::value gives a default-constructed order on a mismatch, which could pass for a real
// one.
std::optional<buysell::Order> portfolioLimitOrder(const QVariant &payload)
{
    if (!payload.canConvert<buysell::Order>())
        return std::nullopt;
    auto order = payload.value<buysell::Order>();
    if (order.orderType != buysell::OrderType::LO)
        return std::nullopt;
    return order;
}

void wirePortfolioOrders()
{
    portfolio::setPortfolioOrderHooks(required<portfolio::PortfolioOrderHooks>(
        "portfolio::PortfolioOrderHooks",
        {
            .pendingLoOrders = &portfolioPendingLoOrders,
            .cancelOrder = &portfolioCancelOrder,
            .isLimitOrder =
                [](const QVariant &payload) { return portfolioLimitOrder(payload).has_value(); },
            .settledLimitOrderId = [](const QVariant &payload) -> std::optional<QString> {
                const auto order = portfolioLimitOrder(payload);
                // Any status but Pending counts as settled. A cancelled LO order with id "A1"
                // gives "A1"; the same order while pending gives nullopt, and so does an order of
                // another type.
                if (!order || order->status == buysell::OrderStatus::Pending)
                    return std::nullopt;
                return order->id;
            },
        }));
}

// The pages receive functions instead of finished hooks, so the Smart OTP state and the eKYC flag
// are read when the hooks are requested, not at registration.
void wireOrderEntry(RouteTable &table)
{
    trading::registerTradingPages(
        table,
        required<trading::TradingPageHooks>("trading::TradingPageHooks",
                                            {
                                                .sourceDeps = &orderSourceDeps,
                                                .afterEkycTrade = &ekyc::isFromCongratulationFinish,
                                                .track = &orderTrack,
                                                .toMoxTransfer = &openContestTransferFromTrading,
                                            }));
    buysell::registerBuySellPages(
        table,
        required<buysell::BuySellPageHooks>(
            "buysell::BuySellPageHooks",
            {
                .makeBloc = &orderBloc,
                .confirmHooks = [] { return orderConfirmHooks(&ekyc::currentEmailOtpIdentity); },
                .processHooks = &orderProcessHooks,
            }));
}

/// Offered unless the user's community profile may not post.
QWidget *shareOrderButton(const buysell::Order &order, QWidget *parent)
{
    // A null button means that sharing is not offered. While no profile is loaded the permission
    // is not consulted and the button is still built.
    if (community::cmUser().profile() && !community::cmUser().canCreatePost())
        return nullptr;
    return new community::CmShareOrderButtonBordered(
        order,
        [](const buysell::Order &shared) {
            // The lambda captures nothing and uses the order the button passes to it, so it holds
            // no reference to the caller's order after this function returns.
            community::CmCreatePostScreen::push(navigation(), {.order = shared});
        },
        parent);
}

} // namespace

// Reduces an order to what the portfolio's pending list shows; it stands outside the unnamed
// namespace so that other sources can call it. Two enums become flags here: a side other than Buy
// gives buy = false, and a stock type other than CoveredWarrant gives coveredWarrant = false.
portfolio::PortfolioPendingOrder portfolioPendingOrder(const buysell::Order &order)
{
    return {
        .id = order.id,
        .stockSymbol = order.stockSymbol,
        .coveredWarrant = order.stockType == buysell::StockOrderType::CoveredWarrant,
        .buy = order.orderBuySell == buysell::OrderBuySell::Buy,
        .statusText = buysell::SupportOrderStatus::text(order.status),
        .quantity = order.quantity,
        .price = order.quotedPrice,
        .createdAt = order.createdAt,
    };
}

void wireOrders(RouteTable &table, AppChangeNotifier &)
{
    // Each deferred call builds one set of hooks and drops the result, so what counts is the work
    // done while building: the call to required and, for this first one, loadWallet. A new set of
    // hooks built on demand needs a line of its own here.
    addDeferredHooks([] { (void)orderSourceDeps(); });
    addDeferredHooks([] { (void)orderConfirmHooks(&ekyc::currentEmailOtpIdentity); });
    addDeferredHooks([] { (void)orderProcessHooks(); });
    addDeferredHooks([] { (void)orderBlocDeps(); });
    buysell::configureBuySell(required<buysell::BuySellAppHooks>(
        "buysell::BuySellAppHooks", {.documents = &documents,
                                     .userId = &signedInUserId,
                                     .currentWallet = &currentWallet,
                                     .shareOrderButton = &shareOrderButton}));
    // The navigators are registered in the buy and sell injector itself, after the feature has
    // been configured and before the pages are registered.
    buysell::registerOrderHistoryNavigators(buysell::buySellInjector());
    wireOrderEntry(table);
    wirePortfolioOrders();
    buysell::registerOrderHistoryPages(table, &openSupportPage);
}

} // namespace tovra::wiring
