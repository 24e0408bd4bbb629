#pragma once

#include "features/trading/domain/trading_data_source.h"
#include "features/trading/ui/pages/buy_page.h"
#include "features/trading/ui/trading_change_notifier.h"

#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace tovra::trading {

class SellPage;
class TradingWalletSwitch;
class TradingNavigator;

/// The screen of "/trading_detail": the Buy and Sell tabs over one trading state, with the
/// order-type chooser in the bar. It owns the state holder; the source and the navigator
/// outlive it.
class TradingScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        bool afterEkycTrade = false;
        std::function<void()> onBack;
        std::function<QWidget *(bool contest, BuyPage::OnStockTap onTap, QWidget *parent)>
            makeStockList;
        std::function<void(QString event)> track;
    };

    TradingScreen(TradingDataSource &source, TradingNavigator &navigator,
                  TradingChangeNotifier::Opening opening, Args args, QWidget *parent = nullptr);
    /// Owns its source.
    TradingScreen(std::unique_ptr<TradingDataSource> source, TradingNavigator &navigator,
                  TradingChangeNotifier::Opening opening, Args args, QWidget *parent = nullptr);
    ~TradingScreen() override;

    [[nodiscard]] TradingChangeNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] int currentTab() const;
    void selectTab(int index);
    [[nodiscard]] BuyPage *buyPage() const { return m_buyPage; }
    [[nodiscard]] SellPage *sellPage() const { return m_sellPage; }
    [[nodiscard]] QToolButton *orderTypeChooser() const { return m_chooser; }
    [[nodiscard]] TradingWalletSwitch *walletSwitch() const { return m_walletSwitch; }

private:
    void render();

    // Declared before the holder, which reads it until it goes.
    std::unique_ptr<TradingDataSource> m_ownedSource;
    std::unique_ptr<TradingChangeNotifier> m_notifier;
    Args m_args;
    OrderBuySell m_openedSide;
    QButtonGroup *m_tabs = nullptr;
    QStackedWidget *m_pager = nullptr;
    BuyPage *m_buyPage = nullptr;
    SellPage *m_sellPage = nullptr;
    QToolButton *m_chooser = nullptr;
    TradingWalletSwitch *m_walletSwitch = nullptr;
};

} // namespace tovra::trading
