/*
 * Stacks a holdings picker (page 0) and an order form (page 1) under a clickable header. A picked
 * holding goes to the notifier, which loads its details and calls back to turn the pager to the
 * form; a header click returns to the picker. The page starts on the form when the traded account
 * already has a current holding.
 */
#include "features/trading/ui/pages/sell_page.h"

#include "core/i18n.h"
#include "features/buysell/domain/order_labels.h"
#include "features/trading/ui/components/trading_input.h"
#include "features/trading/ui/pages/my_holding_stocks.h"
#include "features/trading/ui/pages/trading_side_header.h"
#include "features/trading/ui/trading_change_notifier.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::trading {

SellPage::SellPage(TradingChangeNotifier &notifier, TradingNavigator &navigator,
                   bool afterEkycTrade, std::function<void(QString event)> onTrack, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_track(std::move(onTrack))
    , m_header(new TradingSideHeader(i18n(QStringLiteral("Sell")), buysell::kSellColor, this))
    , m_pager(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_pager, 1);
    m_holdings = new MyHoldingStocks(
        m_notifier, [this](const market::Stock &quote) { select(quote); }, m_pager);
    // The order of the two addWidget() calls fixes the indexes: 0 is the picker, shown by default,
    // and 1 is the form.
    m_pager->addWidget(m_holdings);
    auto *form = new TradingInput(m_notifier, navigator, afterEkycTrade, m_pager);
    m_pager->addWidget(form);
    connect(form, &TradingInput::confirmRequested, this, [this] { m_notifier.toConfirm(); });
    connect(m_header, &QAbstractButton::clicked, this, [this] { showPage(0); });
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    const bool held = m_notifier.isWalletMox() ? m_notifier.contestHolding().has_value()
                                               : m_notifier.ownHolding().has_value();
    if (held) {
        m_pager->setCurrentIndex(1);
        m_notifier.setSellIndex(1);
        m_notifier.setShowOrderUnit(true);
        track(QStringLiteral("trade_sell_input"));
    }
    render();
}

void SellPage::track(const QString &event) const
{
    if (m_track)
        m_track(event);
}

int SellPage::currentPage() const
{
    return m_pager->currentIndex();
}

void SellPage::showPage(int index)
{
    // Without a change of page there is no notification and no tracking event.
    if (m_pager->currentIndex() == index)
        return;
    m_pager->setCurrentIndex(index);
    m_notifier.setSellIndex(index);
    track(index == 1 ? QStringLiteral("trade_sell_input")
                     : QStringLiteral("trade_sell_stock_list"));
}

void SellPage::select(const market::Stock &quote)
{
    // Tracked at the tap; the form's own event follows from showPage() once the load has ended.
    track(QStringLiteral("trade_sell_stock_change"));
    // The form shows once the symbol's detail is in, never with the last one's prices.
    const QPointer<SellPage> self(this);
    // The load may end after this page is gone, hence the guarded pointer.
    m_notifier.selectHoldingStock(quote, [self] {
        if (self)
            self->showPage(1);
    });
}

void SellPage::render()
{
    const auto &holding =
        m_notifier.isWalletMox() ? m_notifier.contestHolding() : m_notifier.ownHolding();
    // The underline marks that the traded account has no current holding.
    m_header->render(holding ? holding->symbol : QString(), !holding.has_value());
}

} // namespace tovra::trading
