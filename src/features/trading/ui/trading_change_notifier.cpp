/*
 * Holds the state behind a buy and sell screen: the current stock, the order being built, both
 * accounts' balances and holdings, and the messages on the typed input. Asynchronous loads and
 * live prices write into that state and then notify the listeners. Typed text goes through
 * calculateCost(), which values the order and has it checked; isAllowTrade() reads the outcome,
 * and toConfirm() hands a copy of the order to the navigator. The order exists only once init()
 * has finished, so most steps test m_order first.
 */
#include "features/trading/ui/trading_change_notifier.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/buysell/domain/buy_sell_confirm_arguments.h"
#include "features/buysell/domain/buy_sell_util.h"
#include "features/trading/domain/trading_data_source.h"
#include "features/trading/domain/trading_order_rules.h"
#include "features/trading/navigation/trading_navigator.h"
#include "shared/text/text_helper.h"

#include <QPointer>

#include <cmath>

namespace tovra::trading {

using buysell::BuySellUtil;
using buysell::StockOrder;
using buysell::StockOrderType;

namespace {

const QString kDidRecieveDeposit = QStringLiteral("didRecieveDeposit");
const QString kDidMoxTransferBalance = QStringLiteral("didMoxTransferBalance");

} // namespace

TradingChangeNotifier::TradingChangeNotifier(TradingDataSource &source, TradingNavigator &navigator,
                                             Opening opening, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_source(source)
    , m_navigator(navigator)
    , m_opening(std::move(opening))
    , m_coveredWarrantTerms(m_opening.coveredWarrantTerms)
    , m_showOrderUnit(m_opening.holding.has_value())
    , m_orderBuySell(m_opening.side)
    , m_walletType(m_opening.walletType)
    , m_stockChange(m_opening.stock)
    , m_company(m_opening.company)
    , m_ownHolding(m_opening.holding)
{
    // The own account's slot takes the opening holding in any case; the contest slot gets it only
    // when the screen opens on that account.
    if (m_walletType == WalletType::mox)
        m_contestHolding = m_opening.holding;
    // init() waits on the source before it creates m_order, so balances and prices requested below
    // may arrive first. Their handlers must cope with a missing order.
    runFuture(init());
    getBalance();
    listenStream(m_source.livePrices().listen(
        [this](const market::LivePrices &prices) { onLivePrices(prices); }));
    NotificationCenter::subscribe(kDidRecieveDeposit, this,
                                  [this](const QVariant &) { reloadCash(); });
    // Nothing posts the deposit message: a transfer that arrives while the form is open (the
    // form's own deposit link returns here) is learnt from its result, once per transfer.
    listenStream(m_source.cashMoved().listen([this](const QString &id) {
        if (m_cashMoves.contains(id))
            return;
        m_cashMoves.insert(id);
        reloadCash();
    }));
    NotificationCenter::subscribe(kDidMoxTransferBalance, this,
                                  [this](const QVariant &) { getMoxBalanceOverview(); });
}

TradingChangeNotifier::~TradingChangeNotifier()
{
    dispose();
}

// The load counter is zeroed as it is read, so a second run, such as the destructor's after an
// explicit call, does not hide the overlay again.
void TradingChangeNotifier::dispose()
{
    NotificationCenter::unsubscribe(kDidRecieveDeposit, this);
    NotificationCenter::unsubscribe(kDidMoxTransferBalance, this);
    // A load cut short by the screen's end must not leave the overlay up.
    if (std::exchange(m_holdingLoads, 0) > 0)
        m_navigator.hideLoading();
    CoreChangeNotifier::dispose();
}

// Reads the stored unit and the advanced payment setting, then builds the first order from them
// and the opening arguments. The object can be destroyed during either wait, so self is tested
// after each one before a member is touched.
QCoro::Task<> TradingChangeNotifier::init()
{
    const QPointer<TradingChangeNotifier> self(this);
    TradingDataSource &source = m_source;
    const OrderUnit stored = co_await source.getOrderUnit();
    if (!self)
        co_return;
    m_orderUnit = stored;
    getCompanyDetail();
    const bool advanced = co_await source.getEnabledAdvancedPayment();
    if (!self)
        co_return;
    m_advancedPaymentDefault = advanced;
    // The stored unit gives way to the kind of trade. A stored Dollars becomes Shares for a sale
    // or a covered warrant, and a stored Shares becomes Dollars for a buy that follows eKYC.
    if (isCW() || m_orderBuySell == OrderBuySell::Sell)
        m_orderUnit = OrderUnit::Shares;
    else if (m_opening.afterEkycTrade)
        m_orderUnit = OrderUnit::Dollars;
    StockOrder order;
    order.orderType = OrderType::MO;
    order.orderBuySell = m_orderBuySell;
    order.orderUnit = m_orderUnit;
    if (m_opening.stock) {
        order.stockNo = m_opening.stock->stockNo;
        order.stockSymbol = m_opening.stock->symbol;
        order.exchange = m_opening.stock->exchange;
    }
    order.stockType = isCW() ? StockOrderType::CoveredWarrant : StockOrderType::StockNormal;
    order.eventType = buysell::OrderEventType::NORMAL;
    m_order = order;
    // Requested after m_order is set, because the balance handler revalues the order only if there
    // is one.
    if (source.contestRegistered())
        getMoxBalanceOverview();
    // Covered warrants and ETFs trade on the own account only.
    if (isCW() || isETF())
        m_walletType = WalletType::normal;
    notifyListeners();
}

void TradingChangeNotifier::reloadCash()
{
    getBalance();
    if (walletMoxEnable())
        getMoxBalanceOverview();
}

void TradingChangeNotifier::getBalance()
{
    runFuture<std::optional<TradingBalance>>(m_source.ownBalance(),
                                             [this](std::optional<TradingBalance> balance) {
                                                 // A missing answer keeps the last known balance; the
                                                 // contest balance below is overwritten even by an
                                                 // empty one.
                                                 if (!balance)
                                                     return;
                                                 m_ownBalance = balance;
                                                 notifyListeners();
                                             });
}

void TradingChangeNotifier::getMoxBalanceOverview()
{
    runFuture<std::optional<TradingBalance>>(m_source.contestBalance(),
                                             [this](std::optional<TradingBalance> balance) {
                                                 m_contestBalance = balance;
                                                 // The last typed text is valued again, since what
                                                 // the account can afford may have changed.
                                                 // calculateCost() does the notifying.
                                                 if (m_order)
                                                     calculateCost(m_lastInputText);
                                             });
}

void TradingChangeNotifier::getCompanyDetail()
{
    if (!m_stockChange)
        return;
    runFuture<std::optional<TradingCompanyFacts>>(
        m_source.companyDetail(m_stockChange->symbol),
        [this](std::optional<TradingCompanyFacts> company) {
            if (company)
                m_company = company;
            notifyListeners();
        });
}

void TradingChangeNotifier::getHoldingCompanies()
{
    // Loaded once per screen: while both accounts' lists show rows, they are reused.
    if (!shownHoldings(false).isEmpty() && !shownHoldings(true).isEmpty()) {
        notifyListeners();
        return;
    }
    // Both accounts load together behind the overlay, which goes when the second one is in.
    if (m_holdingLoads == 0)
        m_navigator.showLoading();
    // Counts the loads still out: 2 after a first call, and 4 if a second call comes before either
    // has ended, with the overlay shown just once. It is raised before the loads start, so one
    // that ends at once is counted correctly.
    m_holdingLoads += 2;
    const auto loaded = [this](const QList<TradingHolding> &holdings, bool contest) {
        applyHoldings(holdings, contest);
        holdingLoadEnded();
    };
    // A failed load keeps the rows there were but still counts as ended; otherwise the overlay
    // would stay up.
    runFuture<QList<TradingHolding>>(
        m_source.contestHoldings(),
        [loaded](QList<TradingHolding> holdings) { loaded(holdings, true); },
        [this](std::exception_ptr) { holdingLoadEnded(); });
    runFuture<QList<TradingHolding>>(
        m_source.ownHoldings(),
        [loaded](QList<TradingHolding> holdings) { loaded(holdings, false); },
        [this](std::exception_ptr) { holdingLoadEnded(); });
}

void TradingChangeNotifier::holdingLoadEnded()
{
    // The test for more than 0 covers a load that ends after dispose() has zeroed the counter and
    // hidden the overlay.
    if (m_holdingLoads > 0 && --m_holdingLoads == 0)
        m_navigator.hideLoading();
}

// Replaces one account's holdings. The hash serves lookups and the list beside it keeps the order
// of arrival, which a QHash does not. A repeated symbol keeps its first place but takes the last
// row's data: A, B, A gives the order A, B with A read from the third row.
void TradingChangeNotifier::applyHoldings(const QList<TradingHolding> &holdings, bool contest)
{
    auto &map = contest ? m_contestHoldings : m_ownHoldings;
    auto &order = contest ? m_contestHoldingOrder : m_ownHoldingOrder;
    auto &current = contest ? m_contestHolding : m_ownHolding;
    map.clear();
    order.clear();
    for (const TradingHolding &holding : holdings) {
        if (!map.contains(holding.symbol))
            order.append(holding.symbol);
        map.insert(holding.symbol, holding);
        if (m_stockChange && holding.symbol == m_stockChange->symbol)
            current = holding;
    }
    if (!contest && m_opening.stock) {
        const auto found = map.constFind(m_opening.stock->symbol);
        current = found == map.constEnd() ? std::nullopt : std::optional(*found);
    }
    notifyListeners();
}

void TradingChangeNotifier::setStockChange(const market::Stock &quote)
{
    m_stockChange = quote;
    // Cleared before isCW() is asked, because the flag alone would make any new stock count as a
    // covered warrant.
    m_coveredWarrantTerms = false;
    m_chosenSymbol = quote.symbol;
    if (isCW())
        m_orderUnit = OrderUnit::Shares;
    // Revalues the order before resetController(), which then wipes any message this call leaves,
    // such as the price range shown when the book has no best price.
    calculateCost(QString());
    resetController();
    getCompanyDetail();
    notifyListeners();
}

// Makes a held stock the current one and calls `then` when its company details are in. Both
// accounts' current holdings are looked up in the lists already loaded; an account that does not
// hold the symbol ends up with none.
void TradingChangeNotifier::selectHoldingStock(const market::Stock &quote,
                                               std::function<void()> then)
{
    m_stockChange = quote;
    m_coveredWarrantTerms = false;
    const auto holdingOf = [&quote](const QHash<QString, TradingHolding> &map) {
        const auto found = map.constFind(quote.symbol);
        return found == map.constEnd() ? std::optional<TradingHolding>() : std::optional(*found);
    };
    m_contestHolding = holdingOf(m_contestHoldings);
    m_ownHolding = holdingOf(m_ownHoldings);
    if (isCW())
        setOrderUnit(OrderUnit::Shares);
    // The form opens on the chosen symbol's ceiling, floor and exchange, not the last one's.
    m_navigator.showLoading();
    // Shared by success and failure, so the overlay always goes and `then` runs even if the
    // details could not be loaded. The inputs and the order are cleared before `then`, which may
    // show the form.
    const auto ready = [this, then = std::move(then)] {
        m_navigator.hideLoading();
        resetController();
        if (m_order)
            m_order->reset();
        notifyListeners();
        if (then)
            then();
    };
    runFuture<std::optional<TradingCompanyFacts>>(
        m_source.companyDetail(quote.symbol),
        [this, ready](std::optional<TradingCompanyFacts> company) {
            if (company)
                m_company = company;
            ready();
        },
        [ready](std::exception_ptr) { ready(); });
    notifyListeners();
}

std::optional<market::CWDetail> TradingChangeNotifier::holdingCwDetail(const QString &symbol) const
{
    return shownAccountHoldings().value(symbol).cwDetail;
}

// The flag from the opening arguments outranks the symbol test until another stock is chosen.
bool TradingChangeNotifier::isCW() const
{
    if (m_coveredWarrantTerms)
        return true;
    return m_stockChange && order_rules::isCoveredWarrantSymbol(m_stockChange->symbol);
}

bool TradingChangeNotifier::isETF() const
{
    // The warrant test goes first, so one stock never counts as both.
    if (isCW())
        return false;
    return m_stockChange && order_rules::isFundSymbol(m_stockChange->symbol);
}

bool TradingChangeNotifier::walletMoxEnable() const
{
    return m_source.contestRegistered() && m_source.contestRunning();
}

qint64 TradingChangeNotifier::availableAmount() const
{
    const bool contest = isWalletMox();
    return order_rules::buyingPower(m_ownBalance, m_contestBalance,
                                    contest ? 0 : m_source.contestBuyingPower(), contest);
}

double TradingChangeNotifier::availableQty() const
{
    return order_rules::sellableShares(m_ownHolding, m_contestHolding, isWalletMox());
}

// A sale is valued at the best bid and a buy at the best offer. The result is 0 without a stock,
// and calculateCost() treats 0 or less as no price.
qint64 TradingChangeNotifier::bestPrice() const
{
    if (!m_stockChange)
        return 0;
    const bool sell = m_order && m_order->orderBuySell == OrderBuySell::Sell;
    const market::StockOrderBook &level = m_stockChange->orderBook[0];
    return sell ? level.bid : level.offer;
}

double TradingChangeNotifier::holdingStockCashValue() const
{
    if (!m_stockChange)
        return 0;
    return availableQty() * double(bestPrice());
}

QString TradingChangeNotifier::exchange() const
{
    return m_company ? m_company->exchange : QString();
}

double TradingChangeNotifier::ceilPrice() const
{
    return m_company ? order_rules::parsedPrice(m_company->ceilPrice) : 0;
}

double TradingChangeNotifier::floorPrice() const
{
    return m_company ? order_rules::parsedPrice(m_company->floorPrice) : 0;
}

QString TradingChangeNotifier::ceilPriceString() const
{
    // Shown in thousands, the scale in which a limit price is typed: 25300 is passed on as 25.3.
    return text_helper::compatDoubleText(ceilPrice() / 1000, 2);
}

QString TradingChangeNotifier::floorPriceString() const
{
    return text_helper::compatDoubleText(floorPrice() / 1000, 2);
}

double TradingChangeNotifier::intputNumberOfSharesLO() const
{
    return order_rules::parsedNumber(m_amountText);
}

double TradingChangeNotifier::intputPriceAmountLO() const
{
    return order_rules::parsedNumber(m_limitPriceText);
}

QString TradingChangeNotifier::getTitleOption() const
{
    if (!m_order)
        return QStringLiteral("VND");
    switch (m_order->orderType) {
    case OrderType::LO:
        return i18n(QStringLiteral("trading_limit"));
    case OrderType::FO:
        return {};
    case OrderType::MO:
        break;
    }
    if (m_order->orderUnit == OrderUnit::Dollars)
        return QStringLiteral("VND");
    return isCW() ? i18n(QStringLiteral("covered_warrant")) : i18n(QStringLiteral("Shares"));
}

// Blocks a zero total even when no message is shown, and blocks covered warrants and funds on the
// contest account. After that the messages decide: the current side's for a market order, price
// and quantity for a limit order. Before init() has built the order only the side's message
// counts, but toConfirm() still refuses to go on without one.
bool TradingChangeNotifier::isAllowTrade() const
{
    if (m_order && m_order->totalValue == 0)
        return false;
    if (isWalletMox() && (isCW() || isETF()))
        return false;
    if (!m_order || m_order->orderType != OrderType::LO)
        return m_orderBuySell == OrderBuySell::Buy ? m_messages.buy.isEmpty()
                                                   : m_messages.sell.isEmpty();
    return m_messages.limitPrice.isEmpty() && m_messages.limitQuantity.isEmpty();
}

QString TradingChangeNotifier::getExchangeOrEtf() const
{
    if (!m_company)
        return {};
    // A fund is looked up under "ETF" whatever its exchange. Trimming and upper case turn " hose "
    // into "HOSE", so spelling does not matter for the price steps.
    const QString key = m_company->indexFund ? QStringLiteral("ETF") : m_company->exchange;
    return key.trimmed().toUpper();
}

QList<StepPriceLO> TradingChangeNotifier::getListStepPriceFromExchange(const QString &key)
{
    return Config::stepPricesFor(key);
}

// Gathers the facts for one check. It is a snapshot, so it has to be taken after the side, unit,
// stock and balances are up to date.
OrderCheckFacts TradingChangeNotifier::checkFacts() const
{
    return OrderCheckFacts{
        .side = m_orderBuySell,
        .unit = m_orderUnit,
        .coveredWarrant = isCW(),
        .availableAmount = availableAmount(),
        .availableQty = availableQty(),
        .bestPrice = bestPrice(),
        .ceilPrice = ceilPrice(),
        .floorPrice = floorPrice(),
        .stepPrices = getListStepPriceFromExchange(getExchangeOrEtf()),
    };
}

void TradingChangeNotifier::setOrderBuySell(OrderBuySell side)
{
    m_orderBuySell = side;
    if (m_order)
        m_order->orderBuySell = side;
    // The gift's buy is typed through the chips, which come by money only: back from the Sell
    // tab's shares, by shares its form would take nothing at all.
    if (side == OrderBuySell::Buy && m_opening.afterEkycTrade && !isCW() &&
        m_orderUnit != OrderUnit::Dollars) {
        setOrderUnit(OrderUnit::Dollars);
        // setOrderUnit() has already notified the listeners.
        return;
    }
    notifyListeners();
}

void TradingChangeNotifier::setOrderUnit(OrderUnit unit)
{
    m_orderUnit = unit;
    if (m_order)
        m_order->orderUnit = unit;
    // Typed input cannot survive a change of unit: 100 entered as shares would be read as an
    // amount of money.
    resetController();
    notifyListeners();
}

void TradingChangeNotifier::setBuyIndex(int index)
{
    m_buyIndex = index;
    // Page 1 is the order form, the one page where the unit choice is shown.
    m_showOrderUnit = index == 1;
    notifyListeners();
}

void TradingChangeNotifier::setSellIndex(int index)
{
    m_sellIndex = index;
    m_showOrderUnit = index == 1;
    notifyListeners();
}

void TradingChangeNotifier::setShowOrderUnit(bool value)
{
    m_showOrderUnit = value;
    notifyListeners();
}

void TradingChangeNotifier::setWalletType(WalletType type)
{
    // Covered warrants and funds cannot move to the contest account; the request is dropped
    // without a notification.
    if (type == WalletType::mox && (isCW() || isETF()))
        return;
    m_walletType = type;
    if (m_order && m_order->orderBuySell == OrderBuySell::Sell)
        getHoldingCompanies();
    // The same input is checked again against the other account's balance or shares.
    if (m_stockChange)
        calculateCost(m_lastInputText);
    else
        notifyListeners();
}

// Clears the typed texts and their messages but not the order's figures. A caller that wants those
// gone resets the order as well, as updateOrderByUnit() does.
void TradingChangeNotifier::resetController()
{
    m_messages.buy.clear();
    m_messages.sell.clear();
    m_messages.limitQuantity.clear();
    m_messages.limitPrice.clear();
    m_messages.limitPriceWarning.clear();
    m_lastInputText.clear();
    m_amountText.clear();
    m_limitPriceText.clear();
}

void TradingChangeNotifier::updateOrderByUnit(const BuySellOptionDto &option)
{
    if (m_order) {
        m_order->reset();
        // Unit and type are written after reset(), so it cannot undo them.
        m_order->orderUnit = option.orderUnit;
        m_order->orderType = option.orderType;
    }
    m_orderUnit = option.orderUnit;
    resetController();
    notifyListeners();
}

void TradingChangeNotifier::toPickOrderUnit()
{
    const QPointer<TradingChangeNotifier> self(this);
    m_navigator.toOrderUnit(
        [self](const BuySellOptionDto &option) {
            // The picker may answer after this notifier is gone.
            if (!self)
                return;
            self->m_source.cacheOrderUnit(option.orderUnit);
            self->updateOrderByUnit(option);
        },
        m_orderBuySell, m_chosenSymbol);
}

void TradingChangeNotifier::showCWWarningBottomSheet()
{
    m_navigator.showCWWarning(m_order && m_order->orderBuySell == OrderBuySell::Sell);
}

void TradingChangeNotifier::sellAll()
{
    // Has to come first, because it clears the amount that the next line fills in.
    setOrderUnit(OrderUnit::Shares);
    m_amountText = text_helper::shortestDoubleText(availableQty());
    notifyListeners();
    calculateCost(m_amountText);
}

void TradingChangeNotifier::onLivePrices(const market::LivePrices &prices)
{
    // Kept even without an order, because getStock() serves the holdings list from it.
    m_livePrices = prices;
    if (!m_order || !prices)
        return;
    const market::Stock *quote = nullptr;
    if (m_order->orderBuySell == OrderBuySell::Sell) {
        // A sale follows the current holding's symbol, a buy the current stock's.
        const auto &holding = m_walletType == WalletType::normal ? m_ownHolding : m_contestHolding;
        if (!holding)
            return;
        quote = prices->find(holding->symbol);
        // Only a move in the price this side trades at is taken over. On a sale a new offer with
        // the same bid changes nothing; on a buy it is the other way round.
        if (m_stockChange && (!quote || quote->orderBook[0].bid == m_stockChange->orderBook[0].bid))
            return;
    } else {
        if (!m_stockChange)
            return;
        quote = prices->find(m_stockChange->symbol);
        if (!quote || quote->orderBook[0].offer == m_stockChange->orderBook[0].offer)
            return;
    }
    // Still null here only on a sale with no current stock whose holding has no live price.
    if (!quote)
        return;
    m_stockChange = *quote;
    notifyListeners();
}

// Values the order from the typed input and has it checked. The text is stored before anything
// else, so it can be replayed when a balance or the account changes. A market order reads `text`
// as shares or money by the unit; a limit order ignores it and reads the stored quantity and price
// texts. Other order types are left as they are.
void TradingChangeNotifier::calculateCost(const QString &text)
{
    m_lastInputText = text;
    if (!m_order)
        return;
    StockOrder &order = *m_order;
    if (order.orderType == OrderType::MO) {
        order.quotedPrice = bestPrice();
        if (order.quotedPrice <= 0) {
            refuseZeroPrice();
            return;
        }
        if (m_orderUnit == OrderUnit::Shares) {
            const double shares = order_rules::parsedNumber(text);
            // Asked before the order is touched, so a count too large to be valued never reaches
            // the update.
            if (!BuySellUtil::costFits(shares, order.quotedPrice)) {
                refuseUnfitShares();
                return;
            }
            BuySellUtil::updateOrderByShare(order, shares);
            notifyListeners();
            checkMarketOrder(shares);
        } else {
            // toLongLong() gives 0 for text that is no number or does not fit, so such an amount
            // is handled as zero.
            const qint64 amount = BuySellUtil::keepNumberValue(text).toLongLong();
            BuySellUtil::updateOrderByValue(order, amount);
            checkMarketOrder(double(amount));
        }
    } else if (order.orderType == OrderType::LO) {
        // The price is typed in thousands, so 25.3 means 25300. Rounding matters because a double
        // can fall just short: 1.005 * 1000 comes out slightly below 1005, and a bare cast would
        // make it 1004.
        const qint64 price = qint64(std::round(intputPriceAmountLO() * 1000));
        if (!BuySellUtil::costFits(intputNumberOfSharesLO(), price)) {
            refuseUnfitShares();
            return;
        }
        BuySellUtil::updateOrderLO(order, price, intputNumberOfSharesLO());
        notifyListeners();
        order_rules::checkLimitOrder(checkFacts(), order, intputPriceAmountLO(),
                                     intputNumberOfSharesLO(), m_messages);
        notifyListeners();
    }
}

void TradingChangeNotifier::refuseUnfitShares()
{
    // A count whose cost does not fit cannot be valued, and the backend would refuse it.
    clearOrderFigures();
    if (m_order->orderType == OrderType::LO) // what does not fit is above the maximum
        m_messages.limitQuantity = order_rules::limitOrderMaxSharesText();
    else
        showSideMessage(i18n(QStringLiteral("Shares out of range")));
    notifyListeners();
}

void TradingChangeNotifier::refuseZeroPrice()
{
    // No best price on the book (locked at a limit): nothing can be valued or traded.
    clearOrderFigures();
    showSideMessage(order_rules::priceRangeText(floorPrice(), ceilPrice()));
    notifyListeners();
}

// Needs an order, which calculateCost() has tested before any refusal. The zero total is also what
// makes isAllowTrade() say no.
void TradingChangeNotifier::clearOrderFigures()
{
    StockOrder &order = *m_order;
    order.quantity = 0;
    order.notionalValue = 0;
    order.fee = 0;
    order.totalValue = 0;
    m_messages.missingAmount = 0;
}

// `value` is a number of shares or an amount of money; the unit in checkFacts() tells the two
// apart.
void TradingChangeNotifier::checkMarketOrder(double value)
{
    if (isCW())
        order_rules::checkCoveredWarrantOrder(checkFacts(), *m_order, value, m_messages);
    else
        order_rules::checkMarketOrder(checkFacts(), *m_order, value, m_messages);
    notifyListeners();
}

void TradingChangeNotifier::showSideMessage(const QString &text)
{
    // Writing one side clears the other, so no old message waits there.
    m_messages.buy = m_orderBuySell == OrderBuySell::Buy ? text : QString();
    m_messages.sell = m_orderBuySell == OrderBuySell::Sell ? text : QString();
}

bool TradingChangeNotifier::portfolioWalletHoldsStock() const
{
    return m_source.portfolioWalletHoldsStock();
}

QStringList TradingChangeNotifier::holdingCompanies() const
{
    return shownHoldings(isWalletMox());
}

QStringList TradingChangeNotifier::shownHoldings(bool contest) const
{
    const QStringList &order = contest ? m_contestHoldingOrder : m_ownHoldingOrder;
    const QString &filter = contest ? m_moxHoldingFilter : m_holdingFilter;
    QStringList symbols;
    // Matches anywhere in the symbol and keeps the order of arrival: "ab" finds both "ABC" and
    // "CAB".
    for (const QString &symbol : order)
        if (symbol.contains(filter, Qt::CaseInsensitive))
            symbols.append(symbol);
    return symbols;
}

QString TradingChangeNotifier::holdingName(const QString &symbol) const
{
    // value() returns a default holding for an unknown symbol, so the name is then that default's
    // and the lookup does not fail.
    return shownAccountHoldings().value(symbol).companyName;
}

const QHash<QString, TradingHolding> &TradingChangeNotifier::shownAccountHoldings() const
{
    // A row is the traded account's own: the other account may name or type it otherwise.
    return isWalletMox() ? m_contestHoldings : m_ownHoldings;
}

void TradingChangeNotifier::filterHoldingCompany(const QString &text)
{
    m_holdingFilter = text;
    notifyListeners();
}

void TradingChangeNotifier::filterMoxHoldingCompany(const QString &text)
{
    m_moxHoldingFilter = text;
    notifyListeners();
}

std::optional<market::Stock> TradingChangeNotifier::getStock(const QString &symbol) const
{
    const market::Stock *quote = m_livePrices ? m_livePrices->find(symbol) : nullptr;
    // Returned as a copy, so the caller does not depend on a price map that the next update
    // replaces.
    return quote ? std::optional(*quote) : std::nullopt;
}

// Works the flag out again from the current side's page, since setOrderBuySell() changes the side
// without touching it. Listeners hear of it only if it changed.
void TradingChangeNotifier::validatorUnitTypeHidden()
{
    const bool visible = m_orderBuySell == OrderBuySell::Buy ? m_buyIndex == 1 : m_sellIndex == 1;
    if (visible == m_showOrderUnit)
        return;
    m_showOrderUnit = visible;
    notifyListeners();
}

// Brings the order in line with the current stock, side, unit and account, then passes a copy to
// the confirm step. While that step is open m_confirming turns further calls away, so a double tap
// opens it once.
void TradingChangeNotifier::toConfirm()
{
    if (!m_order || m_confirming)
        return;
    if (m_stockChange) {
        m_order->stockNo = m_stockChange->stockNo;
        m_order->stockSymbol = m_stockChange->symbol;
        m_order->exchange = m_stockChange->exchange;
    }
    // A stock opened without its exchange (as from the contest's lists) takes the company's.
    if (!exchange().isEmpty())
        m_order->exchange = exchange();
    m_order->orderBuySell = m_orderBuySell;
    m_order->orderUnit = m_orderUnit;
    // Decided here, because the account may have been switched since init() built the order.
    m_order->eventType =
        isWalletMox() ? buysell::OrderEventType::MX : buysell::OrderEventType::NORMAL;
    const auto &holding = isWalletMox() ? m_contestHolding : m_ownHolding;
    buysell::BuySellConfirmArguments arguments{
        .order = *m_order,
        .orderUnit = m_orderUnit,
        .availableQty = availableQty(),
        .exchange = exchange(),
        .isAdvancedDefault = m_advancedPaymentDefault,
        .availableAmount = availableAmount(),
        .holdingAvgCost = holding ? std::optional(holding->avgCost) : std::nullopt,
        .trackingParams = m_opening.trackingParams,
        // Only a market order counts as a copy of the post's trade.
        .copiedPost =
            m_order->orderType == buysell::OrderType::MO ? m_opening.copiedPost : std::nullopt,
    };
    // Set before the navigator is called; if the callback ran at once, setting it afterwards would
    // leave it stuck at true.
    m_confirming = true;
    notifyListeners();
    m_navigator.toConfirm(std::move(arguments), [self = QPointer<TradingChangeNotifier>(this)] {
        if (!self)
            return;
        self->m_confirming = false;
        self->notifyListeners();
    });
}

} // namespace tovra::trading
