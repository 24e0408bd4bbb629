#include "features/market/ui/market_index/market_index_detail_screen.h"

#include "core/i18n.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/market_place/market_place_bloc.h"
#include "features/market/widgets/market_stocks/market_member_stock_list.h"
#include "features/market/widgets/market_stocks/stock_pick_controls.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/fill_background.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::market {

MarketIndexDetailScreen::MarketIndexDetailScreen(QString code,
                                                 std::unique_ptr<MarketPlaceBloc> bloc,
                                                 rx::Stream<LivePrices> livePrices,
                                                 std::function<void()> onPop, QWidget *parent)
    : QWidget(parent), m_code(std::move(code)), m_bloc(std::move(bloc)), m_onPop(std::move(onPop))
{
    setObjectName(QStringLiteral("MarketIndexDetailScreen"));
    fillBackground(*this, Qt::white);
    const int side = int(SizeConfig::horizontalPadding());

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_appBar = new TovraAppBar({.title = m_code.toUpper(), .onBack = [this] { back(); }}, this);
    page->addWidget(m_appBar);

    m_picks = new StockPickControls({.suggest = [this] { return m_code.toUpper(); },
                                     .clearText = i18n("market_clear_picks"),
                                     .warnAboveSuggested = true},
                                    this);
    m_picks->counter()->setAlignment(Qt::AlignCenter);
    page->addWidget(m_picks->counter());
    m_appBar->addAction(m_picks->clearButton());
    m_picks->clearButton()->setFixedHeight(32);

    auto *createRow = new QHBoxLayout();
    createRow->setContentsMargins(side, 8, side, 8);
    createRow->addWidget(m_picks->createButton());
    page->addLayout(createRow);

    auto *scroll = new ScrollPage({}, this);
    m_list = new MarketMemberStockList(
        {.livePrices = std::move(livePrices),
         .onOpen =
             [this](const CompanySimple &company) {
                 m_bloc->navigator().toStockDetail(company.symbol, company.cwDetail);
             },
         .onSelectionChanged = [this](const QString &symbol) { m_picks->toggle(symbol); }},
        scroll->content());
    scroll->column()->addWidget(m_list);
    scroll->column()->addStretch(1);
    page->addWidget(scroll, 1);

    auto *doneRow = new QHBoxLayout();
    doneRow->setContentsMargins(side, 8, side, side);
    doneRow->addWidget(m_picks->doneButton());
    page->addLayout(doneRow);

    connect(m_picks, &StockPickControls::selectionChanged, this, &MarketIndexDetailScreen::render);
    connect(m_bloc.get(), &CoreBlocBase::stateChanged, this, [this] {
        if (const auto *members =
                std::get_if<place::LoadCompaniesByIndustryState>(&m_bloc->state()))
            m_list->setCompanies(members->companies);
        render();
    });
    m_bloc->add(place::LoadCompaniesByIndustry{m_code.toLower()});
    render();
}

MarketIndexDetailScreen::~MarketIndexDetailScreen() = default;

void MarketIndexDetailScreen::back()
{
    if (!m_picks->leave() && m_onPop)
        m_onPop();
}

void MarketIndexDetailScreen::render()
{
    const StockPickSelection &selection = m_picks->selection();
    m_list->setSelection(selection.isSelecting(), selection.picked());
}

} // namespace tovra::market
