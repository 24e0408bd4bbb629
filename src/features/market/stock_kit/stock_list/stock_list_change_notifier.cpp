/*
 * Fetches and pages the companies of a stock list and keeps the latest live prices beside them.
 * First page, search, reload and further pages share one request counter: each takes a tag, awaits
 * its use case, then checks that the notifier still lives and that the tag is the newest before it
 * changes the list. Suggestions run on a counter of their own. Each applied answer ends in
 * `notifyListeners`, and the refresh controller is told when a reload or further page is over.
 */
#include "features/market/stock_kit/stock_list/stock_list_change_notifier.h"

#include "core/clock_delay.h"
#include "core/launch.h"
#include "core/tracking_service.h"
#include "features/market/domain/market_tracking.h"
#include "features/market/stock_kit/navigation/stock_list_navigator.h"
#include "features/market/stock_kit/stock_list/stock_list_use_cases.h"
#include "shared/config/trading_config.h"
#include "widgets/lists/refresh_controller.h"

#include <QPointer>

namespace tovra::market {

namespace {

// The configuration's functions in their intended order; only those switched on are shown.
const QStringList &stockListFunctionOrder()
{
    static const QStringList order{QStringLiteral("withdraw"), QStringLiteral("deposit"),
                                   QStringLiteral("buy"), QStringLiteral("sell")};
    return order;
}

QStringList stockListFunctionsOn()
{
    QStringList on;
    const auto &flags = TradingConfig::defaultFunctions();
    // A function missing from the flags counts as off. With only "sell" and "deposit" on, the
    // result is "deposit", "sell": the order comes from the list above, not from the flags.
    for (const QString &name : stockListFunctionOrder())
        if (flags.value(name, false))
            on.append(name);
    return on;
}

} // namespace

StockListChangeNotifier::StockListChangeNotifier(Args args, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_args(std::move(args))
    , m_refreshController(std::make_unique<RefreshController>())
    , m_suggestions(TradingConfig::defaultSuggestions())
{
    launch(this, loadFirstPage());
    // An update replaces the whole price map and leaves the company list untouched, which lets the
    // list area rebind its rows without refilling them.
    listenStream(m_args.livePrices.listen([this](const LivePrices &prices) {
        m_liveStocks = prices;
        Q_EMIT pricesChanged();
        notifyListeners();
    }));
    m_functions = stockListFunctionsOn();
    notifyListeners();
}

// Defined here because the header only forward-declares the types held by `unique_ptr`; destroying
// them needs their full definitions.
StockListChangeNotifier::~StockListChangeNotifier() = default;

const Stock *StockListChangeNotifier::getStock(const QString &symbol) const
{
    // Null until the first price map has arrived.
    return m_liveStocks ? m_liveStocks->find(symbol) : nullptr;
}

QCoro::Task<QList<CompanySimple>> StockListChangeNotifier::firstPage(QString last)
{
    if (isWholeMarket())
        return m_args.useCases->getListCompany();
    // The industry code wins if a sector is given as well. Past this test the sector must be set,
    // since the whole-market case has already returned, so dereferencing it below is valid.
    if (m_args.icbCode)
        return m_args.useCases->getListCompanyByIndustry(*m_args.icbCode, std::move(last));
    return m_args.useCases->getListCompanyBySector(*m_args.sector, std::move(last));
}

QCoro::Task<> StockListChangeNotifier::loadFirstPage()
{
    // The notifier can be destroyed while the request is out. After the await this pointer is
    // tested first, before any member is read.
    const QPointer<StockListChangeNotifier> self(this);
    const quint64 tag = tagRequest();
    m_isLoading = true;
    notifyListeners();
    // A failed first page keeps the placeholders; the error reaches `launch`'s recorder.
    auto companies = co_await firstPage(QString());
    if (!self || isDisposed() || !isNewest(tag))
        co_return;
    m_isLoading = false;
    applyFirstPage(std::move(companies));
}

void StockListChangeNotifier::applyFirstPage(QList<CompanySimple> companies)
{
    // Assumes there is more; `applyNextPage` turns it off once a further page comes back empty.
    m_canLoadMore = true;
    m_companies = std::move(companies);
    if (!m_companies.isEmpty())
        m_lastSymbol = m_companies.constLast().symbol;
    notifyListeners();
}

void StockListChangeNotifier::onSearch(const QString &keyword)
{
    // Each keystroke restarts the wait: input at 0, 200 and 400 ms leads to a single search at 900
    // ms.
    m_searchDebounce.cancel();
    const auto delay = keyword.isEmpty() ? std::chrono::milliseconds(0) : kSearchDebounce;
    m_searchDebounce =
        clock().singleShot(delay, [this, keyword] { launch(this, search(keyword)); });
}

QCoro::Task<> StockListChangeNotifier::search(QString keyword)
{
    const QPointer<StockListChangeNotifier> self(this);
    const quint64 tag = tagRequest();
    // Back to the first page, so the next `loadMore` of a whole-market search asks for page 2.
    m_page = 1;
    m_keyword = keyword;
    launch(this, refreshSuggestions(keyword));
    const OnSearched onSearched = m_args.onSearched;
    // The error is stored rather than handled in the catch block, so the check below comes first
    // and the failure of an outdated search cannot clear a newer list.
    std::exception_ptr failure;
    QList<CompanySimple> companies;
    try {
        if (keyword.isEmpty())
            companies = co_await m_args.useCases->getListCompany();
        else
            companies = co_await m_args.useCases->searchListCompany(keyword);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isDisposed() || !isNewest(tag))
        co_return; // a newer request owns the list now
    if (failure) {
        m_companies.clear();
        trackError(failure);
        notifyListeners();
        co_return;
    }
    m_companies = std::move(companies);
    // Reports the size of the answer just received, and only for a real keyword that is still the
    // newest request.
    if (!keyword.isEmpty() && onSearched)
        onSearched(keyword, int(m_companies.size()));
    m_canLoadMore = true;
    if (!m_companies.isEmpty())
        m_lastSymbol = m_companies.constLast().symbol;
    notifyListeners();
}

QCoro::Task<> StockListChangeNotifier::refreshSuggestions(QString keyword)
{
    const QPointer<StockListChangeNotifier> self(this);
    // Counted apart from the list requests, so a reload or further page does not drop suggestions
    // that are on their way.
    const quint64 tag = ++m_newestSuggestion;
    QStringList suggestions = TradingConfig::defaultSuggestions();
    if (!keyword.isEmpty()) {
        try {
            suggestions = co_await m_args.useCases->getSuggestions(keyword);
        } catch (...) {
            if (self)
                trackError(std::current_exception());
            co_return; // the previous suggestions stay
        }
    }
    if (!self || isDisposed() || tag != m_newestSuggestion)
        co_return;
    // What the user has already typed is not offered back as a suggestion.
    suggestions.removeAll(keyword);
    m_suggestions = std::move(suggestions);
    notifyListeners();
}

QCoro::Task<> StockListChangeNotifier::reload()
{
    const QPointer<StockListChangeNotifier> self(this);
    const quint64 tag = tagRequest();
    m_page = 1;
    const QString keyword = m_keyword;
    std::exception_ptr failure;
    QList<CompanySimple> companies;
    try {
        if (!keyword.isEmpty())
            companies = co_await m_args.useCases->searchListCompany(keyword);
        else
            companies = co_await firstPage(QString());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isDisposed())
        co_return;
    // Unlike in `search`, an error is recorded even when a newer request has taken over, and the
    // companies already shown stay.
    if (failure)
        trackError(failure);
    else if (isNewest(tag))
        applyFirstPage(std::move(companies));
    // Reached after success, failure and an outdated answer alike, so the pull-down gesture is
    // always closed while the notifier lives.
    m_refreshController->refreshCompleted();
}

QCoro::Task<> StockListChangeNotifier::loadMore()
{
    const QPointer<StockListChangeNotifier> self(this);
    auto pause = clockDelay(kLoadMoreDelay);
    co_await std::move(pause);
    if (!self || isDisposed())
        co_return;
    const quint64 tag = tagRequest();
    const bool wholeMarket = isWholeMarket();
    const bool searching = !m_keyword.isEmpty();
    // Only the whole-market search asks by page number; the other requests continue from the last
    // symbol.
    if (wholeMarket)
        ++m_page;
    // Copied before the await, as a search or reload may change these members while the request is
    // out.
    const int page = m_page;
    const QString keyword = m_keyword;
    const QString last = m_lastSymbol;
    std::exception_ptr failure;
    QList<CompanySimple> next;
    try {
        if (wholeMarket && searching)
            next = co_await m_args.useCases->searchMoreListCompany(page, keyword);
        else if (wholeMarket)
            next = co_await m_args.useCases->getMoreListCompany(last);
        else if (m_args.icbCode)
            next = co_await m_args.useCases->getListCompanyByIndustry(*m_args.icbCode, last);
        else
            next = co_await m_args.useCases->getListCompanyBySector(*m_args.sector, last);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isDisposed())
        co_return;
    if (isNewest(tag)) {
        if (failure) {
            // Takes back the step made above. An outdated request leaves the counter alone, since
            // a newer search or reload has already set it to 1.
            if (wholeMarket)
                --m_page;
            // Stops further pull-ups until a first page, search or reload succeeds and switches
            // them on again.
            m_canLoadMore = false;
            trackError(failure);
            notifyListeners();
        } else {
            applyNextPage(next);
        }
    }
    m_refreshController->loadComplete();
}

void StockListChangeNotifier::applyNextPage(const QList<CompanySimple> &next)
{
    // Appending to a buffer shared with the list area's copy moves this list to a new one, which
    // is how the area notices that the rows changed.
    m_companies.append(next);
    if (!next.isEmpty())
        m_lastSymbol = next.constLast().symbol;
    m_canLoadMore = !next.isEmpty();
    notifyListeners();
}

// Takes the names listed in `stockListFunctionOrder`; any other is ignored. The deposit is tracked
// as a tap, whether or not the navigator's verification lets it through.
void StockListChangeNotifier::toFunction(const QString &name)
{
    if (name == QLatin1String("withdraw")) {
        m_args.navigator.toWithdrawal();
    } else if (name == QLatin1String("deposit")) {
        m_args.navigator.toDeposit();
        MarketTracking::trackDepositFn();
    } else if (name == QLatin1String("buy")) {
        m_args.navigator.toBuy();
    } else if (name == QLatin1String("sell")) {
        m_args.navigator.toSell();
    }
}

void StockListChangeNotifier::dispose()
{
    // The refresh controller lives until destruction: the list's refresher may still hold it.
    m_searchDebounce.cancel();
    // Runs after the pending search is cancelled, because the timer's callback holds a plain
    // `this`.
    CoreChangeNotifier::dispose();
}

} // namespace tovra::market
