/*
 * Shows the members of a list as cards in one of three modes: live prices, sorting with selection
 * and drag handles, or adding with search and paging. Each change of the notifier runs render(),
 * which picks the loading, empty or rows page, rebuilds the cards if the symbols or their order
 * differ, and then refreshes the card data. Taps change the selection held here and drags change
 * the order in the notifier; both are then reported to the owner through the callbacks in the
 * arguments. The owner pushes its own changes in through setWatchList() and setSelection().
 */
#include "features/watch_list/ui/member_list/watch_list_screen.h"

#include "core/i18n.h"
#include "features/market/domain/model/stock.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/market/stock_kit/market_stocks/watch_stock_card.h"
#include "features/watch_list/ui/member_list/watch_list_change_notifier.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/states/empty_state_list_view.h"
#include "widgets/theme/theme_model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tovra::watch_list {

namespace {

// Properties set on the widgets: the symbol lets renderPrices() match a card to its row, the index
// tells eventFilter() which row a handle belongs to.
constexpr auto kMemberSymbol = "watchListMemberSymbol";
constexpr auto kMemberIndex = "watchListMemberIndex";

// Used as indexes into the stacked layout, so the order must match the addWidget() calls on
// m_pages.
enum MemberPage : quint8 { kLoadingPage, kEmptyPage, kRowsPage };

} // namespace

WatchListScreen::WatchListScreen(std::unique_ptr<WatchListChangeNotifier> notifier, Args args,
                                 QWidget *parent)
    : QWidget(parent)
    , m_notifier(std::move(notifier))
    , m_args(std::move(args))
    , m_selection(m_args.selectedSymbols)
{
    setObjectName(QStringLiteral("WatchListScreen"));
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(m_args.insets);
    column->setSpacing(0);
    const bool adding = m_args.mode == market::WatchStockMode::adding;
    if (adding) {
        m_search = new market::StockSearchField(
            {.onTap = {},
             .onClear = [this] { m_notifier->searchCompany(QString()); },
             .onChanged = [this](const QString &text) { m_notifier->searchCompany(text); }});
        column->addWidget(m_search);
        column->addSpacing(8);
    }

    m_pages = new QStackedLayout;
    m_loading = new market::StockListSkeleton;
    if (adding) {
        m_empty = new EmptyStateListView(
            {.message = i18n(QStringLiteral("empty_search_stock")), .children = {}});
    } else {
        auto *empty = new QLabel(i18n(QStringLiteral("watch_list_empty")));
        empty->setFont(theme.titleMedium.font());
        empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        empty->setContentsMargins(0, 32, 0, 32);
        m_empty = empty;
    }
    m_empty->setObjectName(QStringLiteral("watchListMembersEmpty"));
    m_scroll = new ScrollPage({});
    m_rows = new QVBoxLayout;
    // Quote rows carry their own margins; the boxes of the other modes keep apart.
    m_rows->setSpacing(m_args.mode == market::WatchStockMode::live_price ? 0 : 8);
    m_scroll->column()->addLayout(m_rows);
    m_scroll->column()->addSpacing(12);
    m_scroll->column()->addStretch(1);
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_empty);
    m_pages->addWidget(m_scroll);
    column->addLayout(m_pages, 1);

    if (adding) {
        // Exists in adding mode alone; render() tests this pointer before touching the paging. It
        // is made first because the refresher takes a reference to it.
        m_refresh = std::make_unique<RefreshController>();
        m_refresher = new SmartRefresher(m_scroll, *m_refresh,
                                         {.enablePullDown = false, .enablePullUp = true});
        connect(m_refresh.get(), &RefreshController::loadRequested, this,
                [this] { m_notifier->loadMoreCompaniesForAdding(); });
        // A drag of the list puts the keyboard away.
        connect(m_scroll->verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] {
            if (m_search && m_search->input())
                m_search->input()->clearFocus();
        });
    }

    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    // The notifier began loading in its own constructor, before the connection above, so its
    // present state has to be drawn once by hand.
    render();
}

WatchListScreen::~WatchListScreen()
{
    // Without this, a change sent during teardown could still call render() on a page being
    // destroyed.
    disconnect(m_notifier.get(), nullptr, this, nullptr);
    m_notifier->dispose();
}

void WatchListScreen::setWatchList(const WatchList &list, const QStringList &selectedSymbols)
{
    switch (m_args.mode) {
    case market::WatchStockMode::live_price:
        m_notifier->setList(list);
        m_notifier->loadCompanyByStocks(list.stocks);
        break;
    case market::WatchStockMode::sorting: {
        const QStringList shown = m_notifier->companySymbols();
        m_notifier->setList(list);
        // Avoids a fetch when rows were merely removed or moved. With 3 rows shown, a list of 4
        // needs a load, a list of 2 is trimmed in place, and another list of 3 counts as the same
        // members, whose order the rows already have after a drag. When both are empty, the load
        // ends without a request and clears the loading state.
        if ((shown.isEmpty() && list.stocks.isEmpty()) || shown.size() < list.stocks.size()) {
            m_notifier->loadCompanyByStocks(list.stocks);
        } else {
            m_notifier->refreshCompanies(list.stocks);
            m_selection = selectedSymbols;
            // refreshCompanies() has already drawn once through the changed signal, but with the
            // old selection; this pass applies the new one.
            render();
        }
        break;
    }
    case market::WatchStockMode::adding:
        break;
    }
}

// Does not call onSelectionChanged, so an owner can push its selection without having it echoed
// back.
void WatchListScreen::setSelection(QStringList selection)
{
    m_selection = std::move(selection);
    renderPrices();
}

QStringList WatchListScreen::shownSymbols() const
{
    // The symbols the cards were last built for. During a reload these are still the former ones;
    // on the empty page there are none.
    return m_rowsBuiltFor;
}

void WatchListScreen::dropRow(int oldIndex, int newIndex)
{
    // The notifier signals the move itself, so the cards are rebuilt in the new order before the
    // owner hears of it.
    const QStringList order = m_notifier->updateIndexCompany(oldIndex, newIndex);
    if (m_args.onReorder)
        m_args.onReorder(order);
}

void WatchListScreen::tapRow(const QString &symbol)
{
    switch (m_args.mode) {
    case market::WatchStockMode::live_price:
        return;
    case market::WatchStockMode::sorting:
        // removeOne() returns true if the symbol was selected, which makes this a toggle: a second
        // tap takes the symbol out again.
        if (!m_selection.removeOne(symbol))
            m_selection.append(symbol);
        break;
    case market::WatchStockMode::adding:
        // Symbols already in the list are locked and cannot be toggled.
        if (m_args.listedSymbols.contains(symbol))
            return;
        // The latest pick goes to the front here, whereas sorting mode appends it.
        if (!m_selection.removeOne(symbol))
            m_selection.prepend(symbol);
        if (m_search && m_search->input())
            m_search->input()->clearFocus();
        break;
    }
    if (m_args.onSelectionChanged)
        m_args.onSelectionChanged(m_selection);
    renderPrices();
}

bool WatchListScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The drag handle of a sorting row: the drop lands before the first row whose middle lies
    // below the pointer.
    if (event->type() == QEvent::MouseButtonPress) {
        // Consuming the press keeps it from the handle's own processing. Qt sends the matching
        // release to the same widget even when the pointer has left it, so the drop arrives here
        // too.
        m_dragFrom = watched->property(kMemberIndex).toInt();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && m_dragFrom >= 0) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QWidget *rowsHost = m_scroll->widget();
        // Row geometry is relative to the scrolled content, so mapping into that widget accounts
        // for the scroll position.
        const QPoint at = rowsHost->mapFromGlobal(mouse->globalPosition().toPoint());
        // With row middles at 20, 60 and 100, a drop at 70 gives target 2, the gap before the
        // third row. Dragging row 0 there makes updateIndexCompany(0, 2) insert it at index 1.
        int target = 0;
        for (int i = 0; i < m_rows->count(); ++i)
            if (const QWidget *row = m_rows->itemAt(i)->widget();
                row && row->geometry().center().y() < at.y())
                target = i + 1;
        const int from = m_dragFrom;
        m_dragFrom = -1;
        // The gaps just before and just after the dragged row both mean its present place, so
        // neither counts as a move.
        if (target != from && target != from + 1)
            dropRow(from, target);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WatchListScreen::render()
{
    // Done before the early returns below, so that a pull for more rows is finished whichever page
    // is shown.
    if (m_refresh) {
        if (m_notifier->hasMore())
            m_refresh->loadComplete();
        else
            m_refresh->loadNoData();
        m_refresher->setEnablePullUp(m_notifier->hasMore());
    }
    // Tested before the empty case: on the first load there are no rows yet, and the empty message
    // would show while waiting. m_rowsBuiltFor is kept, so an answer with the same symbols reuses
    // the cards.
    if (m_notifier->loading()) {
        m_pages->setCurrentIndex(kLoadingPage);
        return;
    }
    if (m_notifier->companies().isEmpty()) {
        m_pages->setCurrentIndex(kEmptyPage);
        m_rowsBuiltFor.clear();
        return;
    }
    m_pages->setCurrentIndex(kRowsPage);
    // The comparison includes the order, so a drag rebuilds the cards while a price push does not.
    if (m_notifier->companySymbols() != m_rowsBuiltFor)
        renderRows();
    renderPrices();
}

void WatchListScreen::renderRows()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            // Detaching takes the old card out of the findChildren() search in renderPrices() at
            // once. Deletion is deferred because a rebuild can start from the release event of a
            // handle inside that very card.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands the layout item over to the caller; deleting it does not delete the
        // widget.
        delete item;
    }
    m_rowsBuiltFor = m_notifier->companySymbols();
    int index = 0;
    for (const market::CompanySimple &company : m_notifier->companies()) {
        auto *card = new market::WatchStockCard;
        card->setProperty(kMemberSymbol, company.symbol);
        // The callbacks keep copies, since the company rows can be replaced while the card is
        // still alive.
        const QString symbol = company.symbol;
        const std::optional<market::CWDetail> cwDetail = company.cwDetail;
        card->setCallbacks({.onTap =
                                [this, symbol, cwDetail](const std::optional<market::Stock> &) {
                                    if (m_args.openStock)
                                        m_args.openStock(symbol, cwDetail);
                                },
                            .onSelect = [this, symbol](bool) { tapRow(symbol); }});
        card->setData(rowData(company));
        if (QLabel *handle = card->dragHandle()) {
            // The index stays right without updates, because a change of order or membership
            // builds new cards.
            handle->setProperty(kMemberIndex, index);
            handle->installEventFilter(this);
        }
        m_rows->addWidget(card);
        ++index;
    }
}

// Not a plain getter: each call stores the present quote as the previous one for the next call. If
// a price goes from 10 to 11, the call after the push returns 10 as previous and stores 11; a
// further call without a push returns 11.
market::WatchStockCard::Data WatchListScreen::rowData(const market::CompanySimple &company)
{
    const market::Stock *quote = m_notifier->getStock(company.symbol);
    const market::StockPreviousValue now{quote ? quote->priceChangePercent : 0,
                                         quote ? quote->matchedPrice : 0};
    std::optional<market::StockPreviousValue> before;
    if (const auto last = m_previousQuotes.constFind(company.symbol);
        last != m_previousQuotes.cend())
        before = *last;
    // A row without a quote has no previous figures: its first price shows as it is.
    if (quote)
        m_previousQuotes.insert(company.symbol, now);
    else
        m_previousQuotes.remove(company.symbol);
    return {.mode = m_args.mode,
            .stock = quote ? std::optional<market::Stock>(*quote) : std::nullopt,
            .symbol = company.symbol,
            .name = company.name,
            .cwDetail = company.cwDetail,
            .previousValue = before,
            .selectedSymbols = m_selection,
            .lockedSymbols = m_args.listedSymbols};
}

void WatchListScreen::renderPrices()
{
    const QList<market::CompanySimple> &companies = m_notifier->companies();
    for (auto *card : m_scroll->widget()->findChildren<market::WatchStockCard *>()) {
        const QString symbol = card->property(kMemberSymbol).toString();
        // Matched by symbol, not by position, as the cards may still be those of an earlier set of
        // rows; a card whose row is gone is skipped.
        const auto company = std::find_if(
            companies.cbegin(), companies.cend(),
            [&symbol](const market::CompanySimple &row) { return row.symbol == symbol; });
        if (company == companies.cend())
            continue;
        market::WatchStockCard::Data data = rowData(*company);
        // A row whose quote and marks are as drawn is left alone: a price push repaints only
        // the rows it moved.
        const market::WatchStockCard::Data &shown = card->data();
        if (shown.stock == data.stock && shown.selectedSymbols == data.selectedSymbols &&
            shown.lockedSymbols == data.lockedSymbols)
            continue;
        card->setData(std::move(data));
    }
}

} // namespace tovra::watch_list
