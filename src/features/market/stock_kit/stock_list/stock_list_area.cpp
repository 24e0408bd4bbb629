/*
 * Draws the notifier's company list as placeholders, an empty view or a virtual list, and turns
 * gestures and row taps into calls. Each change of the notifier runs `render`, which refills the
 * rows model when the company list is a different one and otherwise only touches its rows. A row
 * being bound asks `cardData` for its content, and that call also records the shown price per
 * symbol for the next binding. Pull gestures arrive through the notifier's refresh controller and
 * lead to `reload` or `loadMore`.
 */
#include "features/market/stock_kit/stock_list/stock_list_area.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/market/stock_kit/stock_list/stock_list_change_notifier.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/lists/virtual_list_view.h"
#include "widgets/states/empty_state_list_view.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

/// One reusable row: the card inset by the horizontal spacing, the gap below it.
class StockListRow final : public VirtualListRow
{
public:
    StockListRow(StockListArea &area, QWidget *parent)
        : VirtualListRow(parent), m_area(area), m_card(new LiveStockCard(this))
    {
        auto *box = new QVBoxLayout(this);
        const int side = int(SizeConfig::horizontalPadding());
        box->setContentsMargins(side, 0, side, 0);
        box->addWidget(m_card);
        box->addStretch(1);
    }

    [[nodiscard]] LiveStockCard *card() const { return m_card; }

    void bind(const QModelIndex &index) override
    {
        // Kept because a row widget is reused for different indexes: the tap callback looks the
        // company up by this number.
        m_row = index.row();
        m_card->setData(m_area.cardData(m_row));
    }

    void setCallbacks(LiveStockCard::Callbacks callbacks) { m_card->setCallbacks(callbacks); }
    [[nodiscard]] int boundRow() const { return m_row; }

private:
    StockListArea &m_area;
    LiveStockCard *m_card;
    int m_row = -1;
};

// Three quarters of the vertical padding, cut to whole pixels: a padding of 15 gives 11.25 and so
// 11.
int stockListRowGap()
{
    return int(0.75 * SizeConfig::verticalPadding());
}

} // namespace

int StockListRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the root has children, so a valid parent reports none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StockListRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return m_rows.at(index.row()).symbol;
}

void StockListRowsModel::setRows(QList<CompanySimple> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void StockListRowsModel::touchAll()
{
    // An empty model has no first or last index to name in the signal, so nothing is emitted.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

// False only for a 3-character symbol without warrant terms. "ABC" without terms gives false and
// with terms true; "CABC2401" is true as a warrant; "E1ABCD30" has 8 characters but no leading
// "C", so it is true through the length test.
bool isCoveredWarrantOrEtf(const CompanySimple &company)
{
    const bool coveredWarrant = company.cwDetail || (company.symbol.size() == 8 &&
                                                     company.symbol.startsWith(QLatin1Char('C')));
    return coveredWarrant || company.symbol.size() != 3;
}

StockListArea::StockListArea(StockListChangeNotifier &model, Args args, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_args(std::move(args))
    , m_stack(new QStackedWidget(this))
    , m_list(new VirtualListView(this))
    , m_rows(new StockListRowsModel(this))
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_stack);

    auto *skeleton = new QWidget(this);
    auto *skeletonBox = new QVBoxLayout(skeleton);
    const int side = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding());
    skeletonBox->setContentsMargins(side, vertical, side, vertical);
    skeletonBox->addWidget(new StockListSkeleton(5, skeleton));
    m_skeleton = skeleton;
    m_empty = new EmptyStateListView({.message = i18n(QStringLiteral("empty_search_stock"))}, this);

    m_list->setObjectName(QStringLiteral("stockList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setModel(m_rows);
    // Every row has the same height, card plus gap; the stretch in the row's layout takes up the
    // gap below the card.
    m_list->setRowHeight(LiveStockCard::kHeight + stockListRowGap());
    m_list->setContentMargins(vertical, m_args.bottomSpacing > 0 ? m_args.bottomSpacing : vertical);
    m_list->setRowFactory([this](QWidget *parent) -> VirtualListRow * {
        auto *row = new StockListRow(*this, parent);
        row->setCallbacks({
            .onTap =
                [this, row](const std::optional<Stock> &quote) {
                    // The model may have been refilled with fewer companies since the row was
                    // bound, so the row number is checked before the lookup.
                    if (m_args.onRowTap && row->boundRow() >= 0 &&
                        row->boundRow() < m_rows->rowCount())
                        m_args.onRowTap(m_rows->company(row->boundRow()), quote);
                },
            .onStatusTap =
                [this, row] {
                    if (m_args.onStatusTap)
                        m_args.onStatusTap(row->card()->data().symbol);
                },
            .onAddToWatchList =
                [row] {
                    if (const auto &open = stockListWatchHooks().openAddSheet)
                        open(row->card()->data().symbol);
                },
        });
        return row;
    });
    m_refresher = new SmartRefresher(m_list, m_model.refreshController(),
                                     {.enablePullDown = true, .enablePullUp = true});
    connect(&m_model.refreshController(), &RefreshController::refreshRequested, this,
            [this] { launch(this, m_model.reload()); });
    // Every load request has to end in `loadComplete`. `loadMore` calls it when its request is
    // over; with no further page to fetch it is called here.
    connect(&m_model.refreshController(), &RefreshController::loadRequested, this, [this] {
        if (m_model.canLoadMore())
            launch(this, m_model.loadMore());
        else
            m_model.refreshController().loadComplete();
    });

    m_stack->addWidget(m_skeleton);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_list);
    connect(&m_model, &CoreChangeNotifier::changed, this, &StockListArea::render);
    // The notifier may have changed before the connection above existed, so the first drawing is
    // asked for directly. It comes last because `render` uses the refresher, the stack and the
    // rows model.
    render();
}

StockListArea::~StockListArea() = default;

QWidget *StockListArea::currentView() const
{
    return m_stack->currentWidget();
}

void StockListArea::refreshRows()
{
    m_rows->touchAll();
}

// Not a plain getter: each call moves the symbol's remembered figures on to the current quote. Two
// calls under the same quote make the second one report a previous value equal to the current one.
LiveStockCard::Data StockListArea::cardData(int row)
{
    const CompanySimple &company = m_rows->company(row);
    const Stock *quote = m_model.getStock(company.symbol);
    LiveStockCard::Data data;
    if (quote)
        data.stock = *quote;
    data.symbol = company.symbol;
    data.cwDetail = company.cwDetail;
    data.name = company.name;
    // Read before the entry is overwritten below. If the last build showed 20.0 and the quote is
    // now 20.5, the card gets 20.0 as its previous price and 20.5 is stored for the next build.
    const auto previous = m_previousValues.constFind(company.symbol);
    if (previous != m_previousValues.cend())
        data.previousValue = *previous;
    // A row that had no quote has no previous figures: its first price is shown as it is,
    // not counted up from zero.
    if (quote)
        m_previousValues.insert(company.symbol,
                                StockPreviousValue{quote->priceChangePercent, quote->matchedPrice});
    else
        m_previousValues.remove(company.symbol);
    data.status = m_args.statusOf ? m_args.statusOf(company.symbol) : StockCardStatus::add;
    if (m_args.listSymbols)
        data.watchListSymbols = m_args.listSymbols();
    // Without the hook, `watched` keeps the default of the card's data.
    if (const auto &watched = stockListWatchHooks().watchedSymbols)
        data.watched = watched().contains(company.symbol);
    return data;
}

void StockListArea::render()
{
    // Set ahead of the early return, so the pull-up gesture follows the notifier while the
    // placeholders show too.
    m_refresher->setEnablePullUp(m_model.canLoadMore());
    if (m_model.isLoading()) {
        m_stack->setCurrentWidget(m_skeleton);
        return;
    }
    const QList<CompanySimple> &companies = m_model.companies();
    // The same list (shared data) means only prices moved: rebind what is visible.
    const bool sameList = companies.constData() == m_shownCompanies.constData() &&
                          companies.size() == m_shownCompanies.size();
    if (!sameList) {
        // The copy shares the notifier's buffer, which is what the pointer comparison above relies
        // on. Holding it also keeps that buffer alive, so a new list cannot turn up at the same
        // address and pass for the old one.
        m_shownCompanies = companies;
        QList<CompanySimple> rows;
        rows.reserve(companies.size());
        // The filter affects the rows only. `m_shownCompanies` keeps the unfiltered list, as the
        // next comparison is against the notifier's unfiltered list.
        for (const CompanySimple &company : companies)
            if (!m_args.hideCwAndEtf || !isCoveredWarrantOrEtf(company))
                rows.append(company);
        m_rows->setRows(std::move(rows));
    } else {
        m_rows->touchAll();
    }
    m_stack->setCurrentWidget(companies.isEmpty() ? m_empty : static_cast<QWidget *>(m_list));
}

} // namespace tovra::market
