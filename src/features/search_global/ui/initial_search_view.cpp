/*
 * Lays out what is shown before the first search: keyword rows, shortcuts and a stock list that
 * fills the remaining height. The keyword rows talk to the bloc, while the list is driven by a
 * stock holder that this view owns. A tap on a stock goes straight to its detail page and adds no
 * event to the bloc.
 */
#include "features/search_global/ui/initial_search_view.h"

#include "core/i18n.h"
#include "features/market/stock_kit/navigation/stock_list_navigator.h"
#include "features/market/stock_kit/stock_list/stock_list_area.h"
#include "features/market/stock_kit/stock_list/stock_list_change_notifier.h"
#include "features/search_global/ui/search_keyword_views.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::search_global {

InitialSearchView::InitialSearchView(GlobalSearchBloc &bloc,
                                     std::unique_ptr<market::StockListChangeNotifier> stocks,
                                     QWidget *parent)
    : QWidget(parent), m_stocks(std::move(stocks))
{
    setObjectName(QStringLiteral("InitialSearchView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SearchKeywordRows(bloc, SearchKeywordRows::Shown::allRows, this));
    column->addWidget(new SearchFunctionView(this));
    auto *header = new QLabel(i18n(QStringLiteral("stock_list_stocks")), this);
    header->setObjectName(QStringLiteral("stocksHeader"));
    header->setStyleSheet(ThemeModel::current().titleSmall.withWeight(700).styleSheet());
    // In a row of its own: a style sheet on the label would drop margins set on it.
    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(16, 12, 16, 0);
    headerRow->addWidget(header);
    column->addLayout(headerRow);
    // The area works on the holder by reference, so m_stocks must outlive it. Every row gets the
    // same status, add, whatever its symbol.
    m_area = new market::StockListArea(
        *m_stocks,
        {.statusOf = [](const QString &) { return market::StockCardStatus::add; },
         .onRowTap =
             [this](const market::CompanySimple &company, const std::optional<market::Stock> &) {
                 m_stocks->navigator().toDetail(company.symbol, company.cwDetail);
             }},
        this);
    column->addWidget(m_area, 1);
}

// The area is a child widget, which QWidget would delete only after m_stocks is gone, so it is
// deleted by hand first.
InitialSearchView::~InitialSearchView()
{
    // The list's refresher holds the holder's refresh controller.
    delete m_area;
    // The holder is disposed once its list no longer exists and before the unique_ptr frees it.
    m_stocks->dispose();
}

} // namespace tovra::search_global
