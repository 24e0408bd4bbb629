/*
 * Computes a list's average price change since a month ago and tells listeners when the figure
 * moves. goLive takes the closes from a run-wide cache or fetches them, then follow subscribes to
 * the live prices and averageChange turns each price map into one fraction. Symbols are sorted
 * first, so the same list in another order shares a cache entry. A generation number keeps a late
 * fetch from replacing the subscription of a newer call.
 */
#include "features/community/feed/ui/newsfeed/media/cm_watch_list_overview_notifier.h"

#include "features/market/domain/market_company_repository.h"
#include "features/market/domain/model/close_price.h"

#include <algorithm>

namespace tovra::community {

namespace {

/// By the list's sorted symbols, for the whole run: the closes of a month ago do not change
/// within it, and every card of the same list reuses them.
QHash<QString, CmWatchListOverviewNotifier::Closes> &priceCache()
{
    static QHash<QString, CmWatchListOverviewNotifier::Closes> cache;
    return cache;
}

// Holds the repository for as long as the request runs, whatever happens to the card.
QCoro::Task<CmWatchListOverviewNotifier::Closes>
fetchCloses(std::shared_ptr<market::MarketCompanyRepository> companies, QStringList symbols)
{
    auto request = companies->getLastMonthPrices(std::move(symbols));
    const QHash<QString, market::ClosePrice> points = co_await std::move(request);
    CmWatchListOverviewNotifier::Closes closes;
    for (auto it = points.cbegin(); it != points.cend(); ++it)
        closes.insert(it.key(), it.value().price);
    co_return closes;
}

} // namespace

CmWatchListOverviewNotifier::CmWatchListOverviewNotifier(
    std::shared_ptr<market::MarketCompanyRepository> companies, LivePrices livePrices,
    QObject *parent)
    : CoreChangeNotifier(parent)
    , m_companies(std::move(companies))
    , m_livePrices(std::move(livePrices))
{}

CmWatchListOverviewNotifier::~CmWatchListOverviewNotifier()
{
    m_live.cancel();
}

void CmWatchListOverviewNotifier::goLive(QStringList symbols)
{
    m_alive = true;
    m_live.cancel();
    const int generation = ++m_generation;
    std::sort(symbols.begin(), symbols.end());
    const QString key = symbols.join(QString());
    if (const auto cached = priceCache().constFind(key); cached != priceCache().cend()) {
        follow(symbols, *cached);
        return;
    }
    runFuture<Closes>(fetchCloses(m_companies, symbols),
                      [this, generation, key, symbols](Closes closes) {
                          // Stored even when a newer call has taken over: the closes belong to the
                          // key, not to the call, so the next card with this list finds them.
                          priceCache().insert(key, closes);
                          if (generation == m_generation)
                              follow(symbols, closes);
                      });
}

void CmWatchListOverviewNotifier::follow(const QStringList &symbols, const Closes &closes)
{
    m_live = m_livePrices().listen([this, symbols, closes](const market::LivePrices &prices) {
        if (!prices)
            return;
        const std::optional<double> change = averageChange(symbols, closes, *prices);
        // With no usable quote the last value stays, and an equal average is dropped so that
        // listeners are not woken for nothing.
        if (!change || change == m_value)
            return;
        m_value = change;
        if (m_alive)
            notifyListeners();
    });
}

std::optional<double> CmWatchListOverviewNotifier::averageChange(const QStringList &symbols,
                                                                 const Closes &closes,
                                                                 const market::LivePriceMap &prices)
{
    double sum = 0;
    int counted = 0;
    for (const QString &symbol : symbols) {
        const market::Stock *quote = prices.find(symbol);
        // A missing close reads as 0 and is skipped below. Closes are in thousands, so 20 becomes
        // 20000; a live 21000 then gives (21000 - 20000) / 20000 = 0.05.
        const double close = closes.value(symbol) * 1000;
        if (!quote || quote->matchedPrice <= 0 || close <= 0)
            continue;
        sum += (double(quote->matchedPrice) - close) / close;
        ++counted;
    }
    if (counted == 0)
        return std::nullopt;
    // Each counted symbol weighs the same: 0.05 and -0.01 give 0.02.
    return sum / counted;
}

void CmWatchListOverviewNotifier::dispose()
{
    m_alive = false;
    m_live.cancel();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::community
