#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/market/domain/model/copied_post.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/stock.h"
#include "features/trading/domain/trading_order_rules.h"
#include "features/trading/domain/trading_types.h"
#include "shared/config/config.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace tovra::trading {

class TradingDataSource;
class TradingNavigator;

/// The trading screen's state: the order being composed, the traded quote and company, the two
/// accounts' balances and holdings, and the form's messages. Every edit of the form ends in
/// `calculateCost`, which recomputes the order and its messages.
class TradingChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Opening
    {
        /// The screen was opened for a covered warrant with its terms.
        bool coveredWarrantTerms = false;
        std::optional<market::Stock> stock;
        std::optional<TradingCompanyFacts> company;
        std::optional<TradingHolding> holding;
        OrderBuySell side = OrderBuySell::Buy;
        WalletType walletType = WalletType::normal;
        /// Analytics values handed to the confirmation.
        std::optional<QHash<QString, QString>> trackingParams;
        /// Handed to the confirmation of a market order.
        std::optional<market::CopiedPost> copiedPost;
        /// The gift's first trade after verification: its buy amount comes from the chips alone
        /// and its unit cannot be chosen.
        bool afterEkycTrade = false;
    };

    /// Starts the order's creation, the balance load and the live prices; the source and the
    /// navigator outlive the holder.
    TradingChangeNotifier(TradingDataSource &source, TradingNavigator &navigator, Opening opening,
                          QObject *parent = nullptr);
    ~TradingChangeNotifier() override;

    [[nodiscard]] const std::optional<buysell::StockOrder> &order() const { return m_order; }
    [[nodiscard]] OrderBuySell orderBuySell() const { return m_orderBuySell; }
    [[nodiscard]] OrderUnit orderUnit() const { return m_orderUnit; }
    [[nodiscard]] WalletType walletType() const { return m_walletType; }
    [[nodiscard]] const std::optional<market::Stock> &stockChange() const { return m_stockChange; }
    [[nodiscard]] const std::optional<TradingCompanyFacts> &companyDetail() const
    {
        return m_company;
    }
    [[nodiscard]] bool hasCoveredWarrantTerms() const { return m_coveredWarrantTerms; }
    [[nodiscard]] const std::optional<TradingBalance> &ownBalance() const { return m_ownBalance; }
    [[nodiscard]] const std::optional<TradingHolding> &ownHolding() const { return m_ownHolding; }
    [[nodiscard]] const std::optional<TradingHolding> &contestHolding() const
    {
        return m_contestHolding;
    }
    [[nodiscard]] bool advancedPaymentDefault() const { return m_advancedPaymentDefault; }
    [[nodiscard]] bool showOrderUnit() const { return m_showOrderUnit; }
    [[nodiscard]] int buyIndex() const { return m_buyIndex; }
    [[nodiscard]] int sellIndex() const { return m_sellIndex; }

    // Messages of the form; empty when valid.
    [[nodiscard]] const QString &buyMessage() const { return m_messages.buy; }
    [[nodiscard]] const QString &sellMessage() const { return m_messages.sell; }
    [[nodiscard]] const QString &limitQuantityMessage() const { return m_messages.limitQuantity; }
    [[nodiscard]] const QString &limitPriceMessage() const { return m_messages.limitPrice; }
    [[nodiscard]] const QString &limitPriceWarning() const { return m_messages.limitPriceWarning; }
    [[nodiscard]] qint64 missingAmount() const { return m_messages.missingAmount; }
    [[nodiscard]] qint64 coveredWarrantEscrow() const { return m_messages.coveredWarrantEscrow; }
    [[nodiscard]] const QString &lastInputText() const { return m_lastInputText; }

    // The fields' texts: the amount (or limit quantity) and the limit price in thousands.
    [[nodiscard]] const QString &amountText() const { return m_amountText; }
    [[nodiscard]] const QString &limitPriceText() const { return m_limitPriceText; }
    void setAmountText(const QString &text) { m_amountText = text; }
    void setLimitPriceText(const QString &text) { m_limitPriceText = text; }

    [[nodiscard]] bool isCW() const;
    [[nodiscard]] bool isETF() const;
    [[nodiscard]] bool isWalletMox() const { return m_walletType == WalletType::mox; }
    [[nodiscard]] bool walletMoxEnable() const;
    /// Buying power of the traded account; the own account's may be negative.
    [[nodiscard]] qint64 availableAmount() const;
    [[nodiscard]] double availableQty() const;
    [[nodiscard]] double holdingStockCashValue() const;
    /// Level 1 of the quote's book on the order's side: the bid for a sale, else the offer.
    [[nodiscard]] qint64 bestPrice() const;
    [[nodiscard]] QString exchange() const;
    [[nodiscard]] double ceilPrice() const;
    [[nodiscard]] double floorPrice() const;
    [[nodiscard]] QString ceilPriceString() const;
    [[nodiscard]] QString floorPriceString() const;
    [[nodiscard]] double intputNumberOfSharesLO() const;
    [[nodiscard]] double intputPriceAmountLO() const;
    [[nodiscard]] QString getTitleOption() const;
    [[nodiscard]] bool isAllowTrade() const;
    /// From the trade button's tap until the order's confirmation closes.
    [[nodiscard]] bool isConfirming() const { return m_confirming; }
    /// "ETF" for an index fund, else the exchange, trimmed and upper-cased; "" before the
    /// company detail is known, which finds no bands.
    [[nodiscard]] QString getExchangeOrEtf() const;
    [[nodiscard]] static QList<StepPriceLO> getListStepPriceFromExchange(const QString &key);

    void setOrderBuySell(OrderBuySell side);
    /// Every caller passes Shares; clears the form.
    void setOrderUnit(OrderUnit unit);
    void setBuyIndex(int index);
    void setSellIndex(int index);
    void setShowOrderUnit(bool value);
    /// Refused for the contest account when the symbol is a covered warrant or an ETF.
    void setWalletType(WalletType type);

    /// The Buy page's choice: trades `quote` from a cleared form.
    void setStockChange(const market::Stock &quote);
    /// Loads the holdings of both accounts (the Sell page's lists come from them).
    void getHoldingCompanies();
    /// The Sell page's choice: trades `quote` with the accounts' holdings of it. Behind the
    /// loading overlay until the company detail is in; `then` runs once it is (or failed).
    void selectHoldingStock(const market::Stock &quote, std::function<void()> then = {});
    /// The covered-warrant terms of a symbol the account traded holds, none for a share.
    [[nodiscard]] std::optional<market::CWDetail> holdingCwDetail(const QString &symbol) const;
    [[nodiscard]] const QHash<QString, TradingHolding> &ownHoldings() const
    {
        return m_ownHoldings;
    }
    [[nodiscard]] const QHash<QString, TradingHolding> &contestHoldings() const
    {
        return m_contestHoldings;
    }

    /// Whether the portfolio's application-wide own wallet holds a stock, whatever the account
    /// traded; false while it is not loaded.
    [[nodiscard]] bool portfolioWalletHoldsStock() const;
    /// The held symbols of the account traded, in holding order, filtered.
    [[nodiscard]] QStringList holdingCompanies() const;
    /// The company name of a symbol the account traded holds; empty when unknown.
    [[nodiscard]] QString holdingName(const QString &symbol) const;
    void filterHoldingCompany(const QString &text);
    void filterMoxHoldingCompany(const QString &text);
    /// The live quote of `symbol`, none when the map holds none.
    [[nodiscard]] std::optional<market::Stock> getStock(const QString &symbol) const;
    /// Shows the order-type chooser exactly on the form page of the side in front.
    void validatorUnitTypeHidden();

    void calculateCost(const QString &text);
    void sellAll();
    /// Completes the order from the screen's state and opens its confirmation, once: nothing
    /// while a confirmation is open.
    void toConfirm();
    void toPickOrderUnit();
    void showCWWarningBottomSheet();
    /// A new live map: follows only the best price an order of the side would take.
    void onLivePrices(const market::LivePrices &prices);

    void dispose() override;

private:
    [[nodiscard]] QCoro::Task<> init();
    /// Reads the cash again: a deposit or withdrawal went through.
    void reloadCash();
    void getBalance();
    void getMoxBalanceOverview();
    void getCompanyDetail();
    void applyHoldings(const QList<TradingHolding> &holdings, bool contest);
    /// The holdings of the account traded, by symbol.
    [[nodiscard]] const QHash<QString, TradingHolding> &shownAccountHoldings() const;
    /// The held symbols of one account in holding order, filtered by that account's search.
    [[nodiscard]] QStringList shownHoldings(bool contest) const;
    void holdingLoadEnded();
    void updateOrderByUnit(const BuySellOptionDto &option);
    void resetController();
    /// What the order rules read of the form as it is now.
    [[nodiscard]] OrderCheckFacts checkFacts() const;
    void refuseZeroPrice();
    void refuseUnfitShares();
    void clearOrderFigures();
    /// `text` under the side shown, nothing under the other.
    void showSideMessage(const QString &text);
    /// The market-order rules of the traded symbol's kind on `value` shares or đồng.
    void checkMarketOrder(double value);

    TradingDataSource &m_source;
    TradingNavigator &m_navigator;
    Opening m_opening;

    bool m_coveredWarrantTerms = false;
    std::optional<QString> m_chosenSymbol;
    OrderMessages m_messages;
    bool m_showOrderUnit = false;
    OrderUnit m_orderUnit = OrderUnit::Dollars;
    std::optional<buysell::StockOrder> m_order;
    OrderBuySell m_orderBuySell = OrderBuySell::Buy;
    int m_buyIndex = 0;
    int m_sellIndex = 0;
    WalletType m_walletType = WalletType::normal;
    std::optional<TradingBalance> m_ownBalance;
    std::optional<TradingBalance> m_contestBalance;
    bool m_advancedPaymentDefault = false;
    bool m_confirming = false;
    std::optional<market::Stock> m_stockChange;
    QString m_lastInputText;
    std::optional<TradingCompanyFacts> m_company;
    QHash<QString, TradingHolding> m_ownHoldings;
    /// The symbols of each account in holding order.
    QStringList m_ownHoldingOrder;
    QStringList m_contestHoldingOrder;
    int m_holdingLoads = 0;
    QHash<QString, TradingHolding> m_contestHoldings;
    /// The deposits and withdrawals already read again for.
    QSet<QString> m_cashMoves;
    market::LivePrices m_livePrices;
    QString m_amountText;
    QString m_limitPriceText;
    QString m_holdingFilter;
    QString m_moxHoldingFilter;
    std::optional<TradingHolding> m_ownHolding;
    std::optional<TradingHolding> m_contestHolding;
};

} // namespace tovra::trading
