/*
 * Keeps one row widget per company and refreshes the quotes of all rows whenever the price stream
 * emits. The newest prices stay in m_prices, so rows built later by setCompanies show quotes at
 * once. A tap reads m_selecting at the moment of the click, so changing the mode needs no rebuild.
 */
#include "features/market/widgets/market_stocks/market_member_stock_list.h"

#include "features/market/widgets/market_stocks/market_stock_row.h"
#include "shared/layout/size_config.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tovra::market {

MarketMemberStockList::MarketMemberStockList(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_column(new QVBoxLayout(this))
{
    const int side = int(SizeConfig::horizontalPadding());
    m_column->setContentsMargins(side, 0, side, 0);
    m_column->setSpacing(0);
    // The guarded pointer turns null once the widget is destroyed, so a late emission returns
    // early.
    const QPointer<MarketMemberStockList> self(this);
    m_subscription = m_args.livePrices.listen([self](const LivePrices &prices) {
        if (!self)
            return;
        self->m_prices = prices;
        self->showQuotes();
    });
}

void MarketMemberStockList::setCompanies(const QList<CompanySimple> &companies)
{
    // Deleting a row also takes it out of the layout. New rows start with the check mark hidden,
    // so in selection mode setSelection has to follow this call.
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const CompanySimple &company : companies) {
        auto *row = new MarketStockRow(company, this);
        connect(row, &QAbstractButton::clicked, this, [this, row] {
            if (m_selecting) {
                if (m_args.onSelectionChanged)
                    m_args.onSelectionChanged(row->company().symbol);
            } else if (m_args.onOpen) {
                m_args.onOpen(row->company());
            }
        });
        m_column->addWidget(row);
        m_rows.append(row);
    }
    showQuotes();
}

void MarketMemberStockList::setSelection(bool selecting, const QStringList &picked)
{
    m_selecting = selecting;
    for (MarketStockRow *row : std::as_const(m_rows))
        row->setSelection(selecting, picked.contains(row->company().symbol));
}

void MarketMemberStockList::showQuotes()
{
    for (MarketStockRow *row : std::as_const(m_rows))
        row->setQuote(m_prices ? m_prices->find(row->company().symbol) : nullptr);
}

} // namespace tovra::market
