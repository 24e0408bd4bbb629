/*
 * Supplies the rows and prices of a member list and tells its listeners when either changes. Rows
 * come from a fetch by symbols, the market list or a search, and all of these write the same
 * m_companies under the shared m_fetch counter; prices arrive separately from a stream and leave
 * the rows alone. Construction already starts the first load, so a listener connected afterwards
 * has to draw the current state once by itself. Local reorders and removals change the rows
 * without a request.
 */
#include "features/watch_list/ui/member_list/watch_list_change_notifier.h"

#include "core/notification_center.h"
#include "features/market/domain/model/stock.h"
#include "features/market/stock_kit/stock_list/stock_list_use_cases.h"

#include <QCoreApplication>
#include <QPointer>

namespace tovra::watch_list {

namespace {

const QString kMembersDidUpdateWatchList = QStringLiteral("didUpdateWatchList");

}

WatchListChangeNotifier::WatchListChangeNotifier(
    std::unique_ptr<market::StockListUseCases> stockList, rx::Stream<market::LivePrices> livePrices,
    WatchList list, market::WatchStockMode mode, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_stockList(std::move(stockList))
    , m_list(std::move(list))
    , m_mode(mode)
{
    const QPointer<WatchListChangeNotifier> self(this);
    listenStream(livePrices.listen([self](const market::LivePrices &prices) {
        // The stream may still deliver after this object is disposed or destroyed, so the pointer
        // is checked before the flag.
        if (!self || self->isDisposed())
            return;
        self->m_prices = prices;
        self->notifyListeners();
    }));
    subscribeNotification();
    if (m_mode == market::WatchStockMode::adding)
        loadCompaniesForAdding();
    else
        loadCompanyByStocks(m_list.stocks);
}

WatchListChangeNotifier::~WatchListChangeNotifier()
{
    // Does nothing if the owner has disposed already, as dispose() returns early the second time.
    dispose();
}

QStringList WatchListChangeNotifier::companySymbols() const
{
    QStringList symbols;
    for (const market::CompanySimple &row : m_companies)
        symbols.append(row.symbol);
    return symbols;
}

void WatchListChangeNotifier::loadCompanyByStocks(QStringList symbols)
{
    // Counted up before the empty check, so that clearing the list also overtakes a fetch still
    // under way; its late rows would otherwise fill the emptied list.
    const quint64 tag = ++m_fetch;
    if (symbols.isEmpty()) {
        m_loading = false;
        m_companies.clear();
        notifyListeners();
        return;
    }
    m_loading = true;
    notifyListeners();
    // A failure leaves the placeholder until the next load that succeeds.
    runFuture<QList<market::CompanySimple>>(
        m_stockList->getListCompanyBySymbols(std::move(symbols)),
        [this, tag](QList<market::CompanySimple> rows) {
            // If a second load starts before the first answers, the tags are 1 and 2 and m_fetch
            // is 2: the answer tagged 1 returns here and leaves the loading state to the second.
            if (tag != m_fetch)
                return;
            m_loading = false;
            m_companies = std::move(rows);
            notifyListeners();
        },
        [this](std::exception_ptr error) { trackError(error); });
}

const market::Stock *WatchListChangeNotifier::getStock(const QString &symbol) const
{
    // Null until the first price push, so callers must cope with a row that has no quote.
    return m_prices ? m_prices->find(symbol) : nullptr;
}

QStringList WatchListChangeNotifier::updateIndexCompany(int oldIndex, int newIndex)
{
    if (oldIndex >= 0 && oldIndex < m_companies.size()) {
        const market::CompanySimple moved = m_companies.takeAt(oldIndex);
        // newIndex is a gap counted while the row is still in place, so a move down shifts by one
        // once the row is out. With A B C D, moving 0 to 3 inserts at 2 and gives B C A D; moving
        // 3 to 1 inserts at 1 and gives A D B C.
        const int target = oldIndex < newIndex ? newIndex - 1 : newIndex;
        m_companies.insert(qBound(0, target, int(m_companies.size())), moved);
        notifyListeners();
    }
    return companySymbols();
}

void WatchListChangeNotifier::refreshCompanies(const QStringList &symbols)
{
    // The remaining rows keep their present order; the order of `symbols` is not applied and
    // missing rows are not added.
    m_companies.removeIf(
        [&symbols](const market::CompanySimple &row) { return !symbols.contains(row.symbol); });
    notifyListeners();
}

void WatchListChangeNotifier::searchCompany(QString text)
{
    const QPointer<WatchListChangeNotifier> self(this);
    m_search.run([self, text = std::move(text)] {
        if (self && !self->isDisposed())
            self->runSearch(text);
    });
}

void WatchListChangeNotifier::runSearch(QString text)
{
    // Stored before the fetch because loadMoreCompaniesForAdding() picks its source by the
    // keyword.
    m_keyword = text;
    if (text.isEmpty()) {
        loadCompaniesForAdding();
        return;
    }
    const quint64 tag = ++m_fetch;
    runFuture<QList<market::CompanySimple>>(
        m_stockList->searchListCompany(std::move(text)),
        [this, tag](QList<market::CompanySimple> rows) {
            if (tag != m_fetch)
                return;
            m_companies = std::move(rows);
            m_page = 1;
            m_hasMore = true;
            notifyListeners();
        },
        [this, tag](std::exception_ptr error) {
            // The old rows do not match the new keyword, so a failed search empties them, unless a
            // newer fetch owns the rows by now.
            if (tag == m_fetch) {
                m_companies.clear();
                notifyListeners();
            }
            trackError(error);
        });
}

void WatchListChangeNotifier::loadCompaniesForAdding()
{
    m_page = 1;
    const quint64 tag = ++m_fetch;
    runFuture<QList<market::CompanySimple>>(
        m_stockList->getListCompany(),
        [this, tag](QList<market::CompanySimple> rows) {
            if (tag != m_fetch)
                return;
            m_companies = std::move(rows);
            // The last symbol is where the next page of the market list continues; an empty answer
            // leaves the cursor as it was.
            if (!m_companies.isEmpty())
                m_cursor = m_companies.last().symbol;
            m_hasMore = true;
            notifyListeners();
        },
        [this](std::exception_ptr error) { trackError(error); });
}

void WatchListChangeNotifier::loadMoreCompaniesForAdding()
{
    ++m_page;
    const quint64 tag = ++m_fetch;
    // The market list continues after a symbol, the search by page number.
    auto next = m_keyword.isEmpty() ? m_stockList->getMoreListCompany(m_cursor)
                                    : m_stockList->searchMoreListCompany(m_page, m_keyword);
    runFuture<QList<market::CompanySimple>>(
        std::move(next),
        [this, tag](QList<market::CompanySimple> rows) {
            if (tag != m_fetch)
                return;
            // An empty page marks the end; until one arrives more rows are assumed.
            m_hasMore = !rows.isEmpty();
            if (!rows.isEmpty())
                m_cursor = rows.last().symbol;
            m_companies += rows;
            notifyListeners();
        },
        [this, tag](std::exception_ptr error) {
            // Gives the page back so that a retry asks for it again: after page 1 a failed request
            // for page 2 returns m_page to 1.
            if (tag == m_fetch)
                --m_page;
            trackError(error);
        });
}

void WatchListChangeNotifier::subscribeNotification()
{
    const QPointer<WatchListChangeNotifier> self(this);
    NotificationCenter::subscribe(kMembersDidUpdateWatchList, this, [self](const QVariant &) {
        if (self && !self->isDisposed())
            self->loadCompanyByStocks(self->m_list.stocks);
    });
}

void WatchListChangeNotifier::dispose()
{
    if (isDisposed())
        return;
    m_search = Debounce(kSearchDelay);
    // At shutdown the application object may be gone before this one; unsubscribing is skipped
    // then.
    if (QCoreApplication::instance())
        NotificationCenter::unsubscribe(kMembersDidUpdateWatchList, this);
    CoreChangeNotifier::dispose();
}

} // namespace tovra::watch_list
