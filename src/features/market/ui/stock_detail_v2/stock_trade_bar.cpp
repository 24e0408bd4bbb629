/*
 * Switches between a spinner and the trade buttons according to the notifier's state. The bar does
 * not listen for changes itself: its owner calls render() after each one. Clicks leave as signals,
 * so the order logic stays with the owner.
 */
#include "features/market/ui/stock_detail_v2/stock_trade_bar.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "features/market/ui/stock_detail_v2/stock_detail_palette.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/states/platform_loading_indicator.h"

#include <QHBoxLayout>
#include <QStackedLayout>

namespace tovra::market {

StockTradeBar::StockTradeBar(StockChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    setObjectName(QStringLiteral("StockTradeBar"));
    setFixedHeight(64);
    m_stack = new QStackedLayout(this);
    auto *spinner = new QWidget(this);
    auto *spinnerRow = new QHBoxLayout(spinner);
    spinnerRow->addWidget(new PlatformLoadingIndicator(24, std::nullopt, spinner), 0,
                          Qt::AlignCenter);
    // Added first, so the spinner is index 0 and the buttons are index 1; showsSpinner() and
    // render() rely on this order.
    m_stack->addWidget(spinner);

    auto *buttons = new QWidget(this);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(16, 8, 16, 12);
    row->setSpacing(12);
    m_buy = new RoundedTovraButton({.title = i18n(QStringLiteral("Buy")),
                                    .onPressed = [this] { Q_EMIT buyRequested(); },
                                    .fillColor = QColor(kStockBuyGreen)},
                                   buttons);
    m_buy->setObjectName(QStringLiteral("StockBuyButton"));
    m_sell = new RoundedTovraButton({.title = i18n(QStringLiteral("Sell")),
                                     .onPressed = [this] { Q_EMIT sellRequested(); },
                                     .fillColor = QColor(kStockSellRed)},
                                    buttons);
    m_sell->setObjectName(QStringLiteral("StockSellButton"));
    row->addWidget(m_buy, 1);
    row->addWidget(m_sell, 1);
    m_stack->addWidget(buttons);
    render();
}

bool StockTradeBar::showsSpinner() const
{
    return m_stack->currentIndex() == 0;
}

void StockTradeBar::render()
{
    m_stack->setCurrentIndex(m_notifier.isTradeReady() ? 1 : 0);
    // Company data is tested first because the symbol comes from the profile, and the wallet
    // before it is asked. If either is missing, Sell is hidden and Buy takes the full width.
    const bool holds = m_notifier.hasCompanyDetail() && m_notifier.wallet &&
                       m_notifier.wallet->hasStock(m_notifier.stockProfile().symbol);
    m_sell->setVisible(holds);
    if (!m_notifier.hasCompanyDetail())
        return;
    const QColor title = m_notifier.stockProfile().getTradeButtonTitleColor();
    for (RoundedTovraButton *button : {m_buy, m_sell}) {
        // Works on a copy of the current arguments, so title, callback and fill colour survive;
        // setArgs is called only when the text colour differs.
        auto args = button->args();
        if (args.textColor != title) {
            args.textColor = title;
            button->setArgs(std::move(args));
        }
    }
}

} // namespace tovra::market
