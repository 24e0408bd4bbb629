/*
 * Shows the notifier's holdings as a searchable column of live cards, or a centred message when
 * there is nothing to list. Typing goes to the notifier as a filter; its change signal then leads
 * to render(), which reconciles the existing cards with the new symbol list instead of rebuilding
 * them. A tap looks the quote up again in the notifier and passes it to the selection callback.
 */
#include "features/trading/ui/pages/my_holding_stocks.h"

#include "core/i18n.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/trading/ui/trading_change_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/scroll_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::trading {

MyHoldingStocks::MyHoldingStocks(TradingChangeNotifier &notifier,
                                 std::function<void(const market::Stock &)> onSelect,
                                 QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_onSelect(std::move(onSelect))
{
    auto *layout = new QVBoxLayout(this);
    const int padding = int(SizeConfig::horizontalPadding());
    layout->setContentsMargins(padding, 0, padding, 0);
    // Each account has its own filter, so the text goes to the one being traded at the moment of
    // typing.
    const auto filter = [this](const QString &text) {
        if (m_notifier.isWalletMox())
            m_notifier.filterMoxHoldingCompany(text);
        else
            m_notifier.filterHoldingCompany(text);
    };
    m_search =
        new market::StockSearchField({.onTap = {},
                                      .onClear = [filter] { filter(QString()); },
                                      .onChanged = filter,
                                      .readOnly = false,
                                      .placeholder = i18n(QStringLiteral("search_by_symbol"))},
                                     this);
    layout->addWidget(m_search);
    auto *scroll = new ScrollPage({.spacing = int(SizeConfig::verticalPadding() * 3 / 4)}, this);
    m_rows = scroll->content();
    m_rowLayout = scroll->column();
    // The stretch stays behind the cards and keeps a short list at the top.
    m_rowLayout->addStretch();
    layout->addWidget(scroll, 1);
    m_empty = new QLabel(this);
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_empty, 1);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

QStringList MyHoldingStocks::shownSymbols() const
{
    return m_shown;
}

QString MyHoldingStocks::emptyText() const
{
    // isHidden() reports the widget's own flag, so the answer is right even before the window is
    // on screen, when isVisible() would still be false.
    return m_empty->isHidden() ? QString() : m_empty->text();
}

void MyHoldingStocks::tapSymbol(const QString &symbol)
{
    // A holding without a live quote cannot be traded from here.
    if (const auto quote = m_notifier.getStock(symbol); quote && m_onSelect)
        m_onSelect(*quote);
}

void MyHoldingStocks::render()
{
    // Whichever account is traded, the portfolio's own wallet decides whether there is a list.
    const bool anyHolding = m_notifier.portfolioWalletHoldsStock();
    m_shown = anyHolding ? m_notifier.holdingCompanies() : QStringList();
    m_search->setVisible(anyHolding);
    m_empty->setVisible(m_shown.isEmpty());
    // With holdings in the portfolio an empty list is put down to the search; otherwise there is
    // nothing to sell at all.
    m_empty->setText(anyHolding ? i18n(QStringLiteral("stock_not_match"))
                                : i18n(QStringLiteral("You have no any stock")));
    // Hides the widget two levels above the rows, so this line depends on how ScrollPage nests its
    // content.
    m_rows->parentWidget()->parentWidget()->setVisible(!m_shown.isEmpty());
    // Only the card goes; its m_previous entry stays, so a symbol that a later search brings back
    // starts from the values it last showed.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (!m_shown.contains(it.key())) {
            it.value()->deleteLater();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        const QString &symbol = m_shown.at(i);
        market::LiveStockCard *card = m_cards.value(symbol);
        if (!card) {
            card = new market::LiveStockCard(m_rows);
            card->setCallbacks(
                {.onTap = [this,
                           symbol](const std::optional<market::Stock> &) { tapSymbol(symbol); },
                 .onStatusTap = {},
                 .onAddToWatchList = {}});
            m_cards.insert(symbol, card);
        }
        // Taking the card out and putting it back at i makes the column follow m_shown. With A and
        // C on screen and A, B, C wanted, B goes in at 1 and C lands at 2, ahead of the stretch.
        m_rowLayout->removeWidget(card);
        m_rowLayout->insertWidget(int(i), card);
        const auto quote = m_notifier.getStock(symbol);
        const auto previous = m_previous.constFind(symbol);
        card->setData({.stock = quote,
                       .symbol = symbol,
                       .cwDetail = m_notifier.holdingCwDetail(symbol),
                       .name = m_notifier.holdingName(symbol),
                       .previousValue = previous == m_previous.constEnd()
                                            ? std::nullopt
                                            : std::optional(*previous),
                       .status = market::StockCardStatus::add});
        // Written after setData(), so that the card was given the last pass's values and not
        // these. A symbol without a quote is remembered as 0 and 0.
        m_previous.insert(symbol,
                          {quote ? quote->priceChangePercent : 0, quote ? quote->matchedPrice : 0});
    }
}

} // namespace tovra::trading
