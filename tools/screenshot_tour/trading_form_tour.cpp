/*
 * Shows a real order form four times over canned data and hands each filled form to the caller for
 * saving. A fake data source answers the state holder with fixed figures, and a fake navigator
 * keeps the order-unit callback, so a layout can be picked without a picker on screen. For each
 * layout a page is pushed, given time to load, filled, saved and popped; filling before that wait
 * could compare against a unit not yet loaded.
 */
#include "trading_form_tour.h"

#include "features/buysell/domain/buy_sell_confirm_arguments.h"
#include "features/trading/domain/trading_data_source.h"
#include "features/trading/navigation/trading_navigator.h"
#include "features/trading/ui/components/trading_input.h"
#include "features/trading/ui/trading_change_notifier.h"
#include "widgets/navigation/navigation_service.h"

#include <QLineEdit>

#include <memory>

namespace tovra::tour {

namespace {

using namespace tovra::trading;

// Sample figures of the tour: a HOSE stock at about 25.000 đ, 10 million đ of cash and 120
// shares held.
class TourTradingSource final : public TradingDataSource
{
public:
    explicit TourTradingSource(OrderUnit unit) : m_unit(unit) {}

    QCoro::Task<OrderUnit> getOrderUnit() override
    {
        const OrderUnit unit = m_unit;
        co_return unit;
    }
    // The choice is dropped, so getOrderUnit() keeps answering with the unit the page was built
    // for.
    void cacheOrderUnit(OrderUnit) override {}
    QCoro::Task<bool> getEnabledAdvancedPayment() override { co_return false; }
    QCoro::Task<std::optional<TradingBalance>> ownBalance() override
    {
        co_return TradingBalance{10000000, 0};
    }
    QCoro::Task<std::optional<TradingBalance>> contestBalance() override { co_return std::nullopt; }
    QCoro::Task<QList<TradingHolding>> ownHoldings() override { co_return QList<TradingHolding>{}; }
    QCoro::Task<QList<TradingHolding>> contestHoldings() override
    {
        co_return QList<TradingHolding>{};
    }
    QCoro::Task<std::optional<TradingCompanyFacts>> companyDetail(QString) override
    {
        co_return company();
    }
    qint64 contestBuyingPower() const override { return 0; }
    bool contestRegistered() const override { return false; }
    bool contestRunning() const override { return false; }
    bool portfolioWalletHoldsStock() const override { return false; }
    rx::Stream<market::LivePrices> livePrices() const override { return {}; }
    rx::Stream<QString> cashMoved() const override { return {}; }

    static TradingCompanyFacts company()
    {
        // 26750 and 23250 are 25000 plus and minus 7%, the HOSE daily band, so the sample limit
        // prices 25200 and 25130 both lie inside it.
        return TradingCompanyFacts{QStringLiteral("HOSE"), false, QStringLiteral("26750"),
                                   QStringLiteral("23250"), QStringLiteral("25000")};
    }

private:
    OrderUnit m_unit;
};

// Keeps the form alone on screen: the order-unit request is stored for the page to answer, and the
// other destinations do nothing.
class TourTradingNavigator final : public TradingNavigator
{
public:
    void toOrderUnit(BuySellOptionSelected onSelected, OrderBuySell,
                     std::optional<QString>) override
    {
        m_selected = std::move(onSelected);
    }
    void toConfirm(buysell::BuySellConfirmArguments, std::function<void()>) override {}
    void showEscrowInfo() override {}
    void showCWWarning(bool) override {}
    void showMarketPriceInfo() override {}
    void toDeposit() override {}
    void toDepositPreOrder(qint64) override {}
    void toMoxTransfer() override {}
    void showLoading() override {}
    void hideLoading() override {}

    // Answers the last stored request at once; before toOrderUnit() has run there is no callback
    // and the call has no effect.
    void choose(const BuySellOptionDto &option) const
    {
        if (m_selected)
            m_selected(option);
    }

private:
    BuySellOptionSelected m_selected;
};

/// One form with its own state holder, as a trading page would hold it.
class TourTradingPage final : public QWidget
{
public:
    TourTradingPage(OrderBuySell side, OrderUnit unit, OrderType type) : m_source(unit)
    {
        setAutoFillBackground(true);
        market::Stock stock;
        stock.symbol = QStringLiteral("FPT");
        stock.exchange = QStringLiteral("HOSE");
        stock.matchedPrice = 25100;
        stock.orderBook[0] = {25050, 1200, 25100, 800};
        TradingChangeNotifier::Opening opening;
        opening.stock = stock;
        opening.company = TourTradingSource::company();
        opening.holding = TradingHolding{QStringLiteral("FPT"), 120, 21500};
        opening.side = side;
        m_notifier = std::make_unique<TradingChangeNotifier>(m_source, m_navigator, opening);
        m_type = type;
        m_unit = unit;
    }

    /// Picks the layout once the state holder has its order, then types the sample input.
    void fill(const QString &price, const QString &amount)
    {
        // A market order whose unit already matches needs no pick; a limit order goes through it
        // even then, as its type still has to be set.
        if (m_type != OrderType::MO || m_unit != m_notifier->orderUnit()) {
            // The request comes first because choose() needs the callback that toOrderUnit()
            // stores.
            m_notifier->toPickOrderUnit();
            m_navigator.choose(BuySellOptionDto{m_unit, m_type});
        }
        // Made after the pick, so the form is built for the chosen layout. The page has no layout
        // object, so the size is set by hand, and a child added to a page already on screen stays
        // hidden until show().
        m_form = new TradingInput(*m_notifier, m_navigator, false, this);
        m_form->resize(size());
        m_form->show();
        // Market layouts pass an empty price, which leaves the price untouched.
        if (!price.isEmpty())
            m_notifier->setLimitPriceText(price);
        m_notifier->setAmountText(amount);
        m_notifier->calculateCost(amount);
    }

protected:
    // The page can be resized before fill() has made the form, hence the null check.
    void resizeEvent(QResizeEvent *) override
    {
        if (m_form)
            m_form->resize(size());
    }

private:
    TourTradingSource m_source;
    TourTradingNavigator m_navigator;
    std::unique_ptr<TradingChangeNotifier> m_notifier;
    TradingInput *m_form = nullptr;
    OrderType m_type = OrderType::MO;
    OrderUnit m_unit = OrderUnit::Dollars;
};

} // namespace

void tourTradingForms(NavigationService &navigation,
                      const std::function<void(QWidget &, const QString &, const QString &)> &save,
                      const std::function<void(int ms)> &settle)
{
    struct Layout
    {
        const char *name;
        const char *note;
        OrderBuySell side;
        OrderUnit unit;
        OrderType type;
        const char *price;
        const char *amount;
    };
    // Prices are in thousands of đ with a decimal comma: 25,2 is 25200, above the matched 25100,
    // and 25,13 is 25130, not a multiple of the 50 đ step. In amounts the dot groups digits, so
    // 5.000.000 is half the sample cash; selling 50 or 40 shares stays below the 120 held.
    const Layout layouts[] = {
        {"trading_form_buy_limit", "order form: limit buy, price above the market (warning)",
         OrderBuySell::Buy, OrderUnit::Shares, OrderType::LO, "25,2", "100"},
        {"trading_form_buy_market", "order form: market buy by money, quick amounts",
         OrderBuySell::Buy, OrderUnit::Dollars, OrderType::MO, "", "5.000.000"},
        {"trading_form_sell_limit", "order form: limit sell, step message", OrderBuySell::Sell,
         OrderUnit::Shares, OrderType::LO, "25,13", "50"},
        {"trading_form_sell_market", "order form: market sell by shares", OrderBuySell::Sell,
         OrderUnit::Shares, OrderType::MO, "", "40"},
    };
    for (const Layout &layout : layouts) {
        const int before = navigation.routeCount();
        auto *page = new TourTradingPage(layout.side, layout.unit, layout.type);
        auto route = navigation.pushPage(page);
        settle(300);
        page->fill(QLatin1String(layout.price), QString::fromUtf8(layout.amount));
        settle(500);
        save(*page->window(), QLatin1String(layout.name), QString::fromUtf8(layout.note));
        // Popping down to the saved count also removes a route opened on top of the form, so the
        // next layout starts from the same stack.
        while (navigation.routeCount() > before)
            navigation.pop();
        settle(100);
    }
}

} // namespace tovra::tour
