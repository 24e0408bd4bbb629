/*
 * Carries out the trading screen's navigation by turning each request into a call on one
 * NavigationServiceType, which the navigator holds by reference. Pages and sheets are coroutines
 * handed to launch, so the methods return without waiting for the route to close. Confirmation is
 * the exception in shape: a small coroutine waits for its route and then reports back through a
 * callback. The contest transfer bypasses the navigation service and goes through the hook kept
 * with the trading pages.
 */
#include "features/trading/navigation/trading_navigator_impl.h"

#include "core/launch.h"
#include "features/buysell/buysell_routes.h"
#include "features/buysell/domain/buy_sell_confirm_arguments.h"
#include "features/deposit_withdraw/deposit_withdraw_routes.h"
#include "features/deposit_withdraw/navigation/dw_hooks.h"
#include "features/trading/trading_pages.h"
#include "features/trading/trading_routes.h"
#include "features/trading/ui/components/buy_sell_market_price.h"
#include "features/trading/ui/components/cw_warning_matched_price.h"
#include "features/trading/ui/components/escrow_information.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::trading {

namespace {

// A free coroutine with its arguments taken by value: they live in its frame, so `closed` is still
// there when the route ends, long after toConfirm has returned.
QCoro::Task<> pushConfirm(NavigationServiceType *navigation,
                          buysell::BuySellConfirmArguments arguments, std::function<void()> closed)
{
    auto pushing = navigation->push(buysell::kTradingConfirmRoute, std::move(arguments));
    // The route's result is dropped; `closed` learns that the page is gone, not what was decided
    // on it.
    [[maybe_unused]] const std::any result = co_await std::move(pushing);
    if (closed)
        closed();
}

} // namespace

TradingNavigatorImpl::TradingNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

// The symbol is left unnamed because OrderUnitArguments has no place for it; the picker gets the
// side and the callback.
void TradingNavigatorImpl::toOrderUnit(BuySellOptionSelected onSelected, OrderBuySell side,
                                       std::optional<QString>)
{
    launch(nullptr, m_navigation.push(trading::kOrderUnitScreenRoute,
                                      OrderUnitArguments{side, std::move(onSelected)}));
}

void TradingNavigatorImpl::toConfirm(buysell::BuySellConfirmArguments arguments,
                                     std::function<void()> closed)
{
    launch(nullptr, pushConfirm(&m_navigation, std::move(arguments), std::move(closed)));
}

void TradingNavigatorImpl::showSheet(QWidget *sheet)
{
    launch(nullptr, m_navigation.modalBottomPage(sheet));
}

void TradingNavigatorImpl::showEscrowInfo()
{
    // The button's callback captures this navigator, so the navigator has to outlive an open
    // sheet.
    showSheet(new EscrowInformation([this] { m_navigation.pop(); }));
}

void TradingNavigatorImpl::showCWWarning(bool isSell)
{
    showSheet(new CWWarningMatchedPrice(isSell, [this] { m_navigation.pop(); }));
}

void TradingNavigatorImpl::showMarketPriceInfo()
{
    auto *dialog = new BuySellMarketPrice([this] { m_navigation.pop(); });
    dialog->setObjectName(QStringLiteral("marketPriceInfo"));
    launch(nullptr, m_navigation.showWidgetDialogValue(dialog));
}

void TradingNavigatorImpl::toDeposit()
{
    // Set before the push, so the mark is already in place when the deposit route opens.
    deposit_withdraw::setIsFastDeposit(true);
    launch(nullptr, m_navigation.push(deposit_withdraw::kDwDepositInputRoute));
}

void TradingNavigatorImpl::toDepositPreOrder(qint64 amount)
{
    deposit_withdraw::setIsFastDeposit(true);
    launch(nullptr, m_navigation.push(deposit_withdraw::kDwDepositPreOrderRoute, amount));
}

void TradingNavigatorImpl::toMoxTransfer()
{
    openMoxTransfer();
}

void TradingNavigatorImpl::showLoading()
{
    m_navigation.showLoading();
}

void TradingNavigatorImpl::hideLoading()
{
    m_navigation.hideLoading();
}

} // namespace tovra::trading
