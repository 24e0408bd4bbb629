/*
 * Stacks a stock list (page 0) and an order form (page 1) under a clickable header, all fed by one
 * shared notifier. A tapped stock goes to the notifier first and then turns the pager to the form;
 * a click on the header turns it back. Page turns are reported to the notifier and to the optional
 * tracker, and the notifier's change signal redraws the header.
 */
#include "features/trading/ui/pages/buy_page.h"

#include "core/i18n.h"
#include "features/buysell/domain/order_labels.h"
#include "features/trading/ui/components/trading_input.h"
#include "features/trading/ui/pages/trading_side_header.h"
#include "features/trading/ui/trading_change_notifier.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::trading {

BuyPage::BuyPage(TradingChangeNotifier &notifier, TradingNavigator &navigator, Args args,
                 QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_args(std::move(args))
    , m_header(new TradingSideHeader(i18n(QStringLiteral("Buy")), buysell::kBuyColor, this))
    , m_pager(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_pager, 1);
    // Must be set before buildStockList(), which hands it to the list's maker, and before
    // render(), which compares the wallet with it.
    m_listForContest = m_notifier.isWalletMox();
    buildStockList();
    auto *form = new TradingInput(m_notifier, navigator, m_args.afterEkycTrade, m_pager);
    m_pager->addWidget(form);
    connect(form, &TradingInput::confirmRequested, this, [this] { m_notifier.toConfirm(); });
    connect(m_header, &QAbstractButton::clicked, this, [this] { showPage(0); });
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    if (m_args.openedWithStock) {
        m_pager->setCurrentIndex(1);
        m_notifier.setBuyIndex(1);
        m_notifier.setShowOrderUnit(true);
        track(QStringLiteral("trade_buy_input"));
    } else {
        m_pager->setCurrentIndex(0);
    }
    render();
}

void BuyPage::track(const QString &event) const
{
    if (m_args.track)
        m_args.track(event);
}

int BuyPage::currentPage() const
{
    return m_pager->currentIndex();
}

void BuyPage::buildStockList()
{
    // Without a maker an empty widget still fills page 0, so the form stays at index 1.
    QWidget *list = m_args.makeStockList ? m_args.makeStockList(
                                               m_listForContest,
                                               [this](const std::optional<market::Stock> &quote) {
                                                   if (quote)
                                                       pickStock(*quote);
                                               },
                                               m_pager)
                                         : new QWidget(m_pager);
    // Removing page 0 shifts the form to 0 and inserting the new list shifts it back to 1. If the
    // list was showing (0), the form would be left current at 1, so the index saved beforehand is
    // put back.
    if (m_stockList) {
        const int current = m_pager->currentIndex();
        m_pager->removeWidget(m_stockList);
        m_stockList->deleteLater();
        m_pager->insertWidget(0, list);
        m_pager->setCurrentIndex(current);
    } else {
        m_pager->insertWidget(0, list);
    }
    m_stockList = list;
}

void BuyPage::showPage(int index)
{
    // Asking for the page already shown neither notifies nor tracks.
    if (m_pager->currentIndex() == index)
        return;
    m_pager->setCurrentIndex(index);
    m_notifier.setBuyIndex(index);
    track(index == 1 ? QStringLiteral("trade_buy_input") : QStringLiteral("trade_buy_stock_listt"));
}

void BuyPage::pickStock(const market::Stock &quote)
{
    track(QStringLiteral("trade_buy_stock_change"));
    m_notifier.setStockChange(quote);
    showPage(1);
}

void BuyPage::render()
{
    const auto &stock = m_notifier.stockChange();
    // The underline depends on how the page was opened, not on whether a stock has been picked
    // since.
    m_header->render(stock ? stock->symbol : QString(), !m_args.openedWithStock);
    // The list is rebuilt only when the account really changed, since this runs on each notifier
    // change.
    if (m_notifier.isWalletMox() != m_listForContest) {
        m_listForContest = m_notifier.isWalletMox();
        buildStockList();
    }
}

} // namespace tovra::trading
