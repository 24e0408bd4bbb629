/*
 * Keeps the state behind one open stock page and calls notifyListeners when it changes.
 * Construction starts the independent loads and attaches the live price listener; each emission
 * then passes through onLiveStocks, which updates the quote, asks for the holdings until they are
 * in, and on the first emission starts the detail load. That detail in turn feeds the colours, the
 * fund sectors and the company groups. The loads are coroutines that can outlast the page, so they
 * hold a QPointer to the notifier and test it after an await before touching members.
 */
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "features/market/domain/helpers/company_helper.h"
#include "features/market/domain/market_use_cases.h"
#include "platform/cache/cache_service.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/color_helper.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

#include <algorithm>

namespace tovra::market {

namespace {

const QString kDidUpdateWatchList = QStringLiteral("didUpdateWatchList");
constexpr qint64 kLivePointSpacingSeconds = 180;
constexpr int kNewsCount = 15;
constexpr int kSameGroupCount = 30;

// Handler for the news, event and indicator loads: a failure there leaves that part of the state
// as it was and raises no dialog.
void ignoreFailure(std::exception_ptr) {}

} // namespace

StockChangeNotifier::StockChangeNotifier(StockDetailDependencies dependencies, QString symbol,
                                         std::optional<CWDetail> cwDetail, QObject *parent)
    : CoreChangeNotifier(parent)
    , symbol(std::move(symbol))
    , cwDetail(std::move(cwDetail))
    , m_deps(std::move(dependencies))
{
    runFuture(getColorPattern());
    // Cleared before the listener is attached, because the first emission reads this flag to start
    // the detail load and then sets it.
    isStatisticsRequested = false;
    listenStream(
        m_deps.liveStocks.call().listen([this](const LivePrices &map) { onLiveStocks(map); }));
    runFuture(checkFollowingCompany());
    runFuture(getNews(), {}, &ignoreFailure);
    runFuture(getEvents(), {}, &ignoreFailure);
    // Every saved watch list posts this notification, so a change made here or elsewhere reloads
    // the lists. The subscription is keyed by this object and dispose must remove it.
    NotificationCenter::subscribe(kDidUpdateWatchList, this,
                                  [this](const QVariant &) { runFuture(checkFollowingCompany()); });
    // The parameter of the same name has already been moved from, so the test has to go through
    // the member. Warrants get no stock or industry indicator.
    if (!this->cwDetail)
        runFuture(getStockIndicator(), {}, &ignoreFailure);
}

StockChangeNotifier::~StockChangeNotifier()
{
    dispose();
}

void StockChangeNotifier::dispose()
{
    NotificationCenter::unsubscribe(kDidUpdateWatchList, this);
    CoreChangeNotifier::dispose();
}

QString StockChangeNotifier::asset() const
{
    return cwDetail ? cwDetail->underlyingAsset : symbol;
}

void StockChangeNotifier::retry()
{
    // Only a load that ended without any detail can be repeated. This also keeps
    // mappingStockWithCompanySector to a single run per notifier, which matters because it appends
    // to etfStocksBySector without emptying it.
    if (!m_loadFailed)
        return;
    m_loadFailed = false;
    isLoading = true;
    notifyListeners();
    runFuture(getStatisticsData(stock && stock->isLive()));
}

void StockChangeNotifier::setMenuShowing(bool showing)
{
    isMenuShowing = showing;
    notifyListeners();
}

void StockChangeNotifier::setCandle(bool candle)
{
    isCandle = candle;
    reValidateColor();
    notifyListeners();
}

void StockChangeNotifier::setColorPattern(ColorPattern pattern)
{
    m_colorPattern = pattern;
    reValidateColor();
    notifyListeners();
    m_deps.cache.cacheColorPattern(pattern);
}

bool StockChangeNotifier::isExistInWatchList(const QString &other) const
{
    return std::any_of(watchLists.begin(), watchLists.end(), [&other](const StockWatchList &list) {
        return list.stocks.contains(other);
    });
}

void StockChangeNotifier::removeFromWatchList()
{
    launch(this, confirmRemoval());
}

QColor StockChangeNotifier::companyTextColor() const
{
    return market::companyTextColor(m_colors);
}

QColor StockChangeNotifier::chartColor() const
{
    // The rules need both a quote and a reference price; until both are there the line takes the
    // page's own foreground.
    if (!stock || !m_companyDetail)
        return m_colors.color;
    return market::chartColor(m_colors, *stock, m_companyDetail->statistic.refValue());
}

QString StockChangeNotifier::animDotPath() const
{
    const double reference = m_companyDetail ? m_companyDetail->statistic.refValue() : 0;
    return market::animDotPath(m_colors, stock ? &*stock : nullptr, reference);
}

QString StockChangeNotifier::remainDate() const
{
    return market::remainDate(cwDetail, datetime_helper::getVNTimeNow().toSecsSinceEpoch());
}

// Handles one emission of the shared price map, which may be null or lack this symbol. In both
// cases the quote stays as it was, but the portfolio and the detail load are still started.
void StockChangeNotifier::onLiveStocks(const LivePrices &map)
{
    liveStocks = map;
    runFuture(getPortfolio());
    const Stock *quote = map ? map->find(symbol) : nullptr;
    if (quote) {
        std::optional<Stock> underlying = underlyingStock;
        // For a warrant the underlying's quote is looked up in the same map and becomes none when
        // missing there, so a stale one is not kept beside a fresh warrant quote.
        if (cwDetail) {
            const Stock *found = map->find(cwDetail->underlyingAsset);
            underlying = found ? std::optional(*found) : std::nullopt;
        }
        // Most emissions move other symbols: the page redraws only when its own quote moved.
        if (stock != *quote || underlying != underlyingStock) {
            stock = *quote;
            underlyingStock = std::move(underlying);
            notifyListeners();
            if (holdingStock)
                updateHoldingStockFollowMarketValue();
        }
        // Outside the comparison above on purpose of timing: a point is due once the spacing has
        // passed, even when the quote did not move.
        if (!isCandle)
            handleCloseEndpoint();
    }
    // The detail load waits for the first emission so that it can pass on whether the quote is
    // live; without a quote it passes false.
    if (!isStatisticsRequested) {
        runFuture(getStatisticsData(stock && stock->isLive()));
        isStatisticsRequested = true;
    }
}

QCoro::Task<> StockChangeNotifier::getColorPattern()
{
    const QPointer<StockChangeNotifier> self(this);
    const ColorPattern pattern = co_await m_deps.cache.getColorPattern();
    if (self)
        m_colorPattern = pattern;
}

// Loads the detail, publishes it, then adds the price periods to the same shared object. The
// symbol, the warrant terms and the use case references are taken into the coroutine before the
// first await, so the calls do not read them through the notifier.
QCoro::Task<> StockChangeNotifier::getStatisticsData(bool live)
{
    const QPointer<StockChangeNotifier> self(this);
    CompanyHelper &helper = m_deps.companyHelper;
    MarketPlaceUseCases &marketPlace = m_deps.marketPlace;
    GetClosePricesUseCase &closePrices = m_deps.closePrices;
    const QString code = symbol;
    const std::optional<CWDetail> terms = cwDetail;
    std::exception_ptr failure;
    try {
        CompanyDetail fetched = co_await helper.getCompanyDetail(code);
        if (!self)
            co_return;
        auto detail = std::make_shared<CompanyDetail>(std::move(fetched));
        // A warrant shows its underlying's description, website and industry, while its statistics
        // and the rest of its profile stay its own. The detail is published only after this merge,
        // so listeners never see it half filled.
        if (terms) {
            const CompanyDetail underlying =
                co_await marketPlace.getCompanyDetail(terms->underlyingAsset);
            if (!self)
                co_return;
            detail->profile.description = underlying.profile.description;
            detail->profile.website = underlying.profile.website;
            detail->profile.industryName = underlying.profile.industryName;
            isCoveredWarrant = true;
        }
        // From here hasCompanyDetail is true. The colours, the sector mapping and getCompanyGroup
        // all read this member, so it has to be set before they run.
        m_companyDetail = detail;
        isEtf = detail->statistic.stockType == StockType::index_fund;
        detail->statistic.setLive(live);
        reValidateColor();
        mappingStockWithCompanySector();
        runFuture(getCompanyGroup());

        const QList<StockPrice> periods = co_await closePrices.getStockPrices(code);
        if (!self)
            co_return;
        for (const StockPrice &period : periods) {
            detail->statistic.addStockPrices(period);
            // The one-day series is enough to end the loading state, so listeners are told at once
            // while the remaining periods are still being added.
            if (period.period == QLatin1String("1D")) {
                isLoading = false;
                notifyListeners();
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // An await that threw can also have outlived the page, so the pointer is tested again before
    // the failure is stored or shown.
    if (!self)
        co_return;
    if (failure) {
        // Without a detail the page has nothing to draw: it shows the error body with a retry.
        m_loadFailed = m_companyDetail == nullptr;
        m_deps.navigation.showExceptionDialog(failure);
    }
    isLoading = false;
    notifyListeners();
}

// Loads the holdings and picks out the one for this symbol. The loaded flag is set only at the
// end, so emissions that arrive before the first answer start further requests. An answer of none
// counts as an empty portfolio and also ends the loading.
QCoro::Task<> StockChangeNotifier::getPortfolio()
{
    if (isPortfolioLoaded)
        co_return;
    const QPointer<StockChangeNotifier> self(this);
    // The application-wide wallet stands in while the request runs; the wallet built from the
    // answer replaces it below.
    if (m_deps.currentWallet)
        wallet = m_deps.currentWallet();
    auto request = m_deps.getPortfolios();
    const std::optional<Portfolio> portfolio = co_await std::move(request);
    if (!self)
        co_return;
    Wallet own = Wallet::create(WalletBalance{0, 0, 0}, portfolio.value_or(Portfolio{}));
    own.mappingToMarketPrice(liveStocks.get());
    holdingStock.reset();
    for (const HoldingStock &holding : own.portfolio.holdings) {
        if (holding.stockSymbol == symbol) {
            holdingStock = holding;
            break;
        }
    }
    wallet = std::move(own);
    isLoadingPortfolio = false;
    notifyListeners();
    isPortfolioLoaded = true;
}

void StockChangeNotifier::updateHoldingStockFollowMarketValue()
{
    if (!stock || !holdingStock)
        return;
    // Only the price change and its percent text follow the quote here. The text has two decimals:
    // 1.234 becomes "1.23".
    holdingStock->priceChange = double(stock->priceChange);
    holdingStock->changePercentText = QString::number(stock->priceChangePercent, 'f', 2);
    notifyListeners();
}

void StockChangeNotifier::handleCloseEndpoint()
{
    if (!stock)
        return;
    const QDateTime now = datetime_helper::getVNTimeNow();
    // Takes at most one point per 180 seconds. With the last point at 10:00:00, a call at 10:02:59
    // is dropped and one at 10:03:00 is kept; the first call has no last time and is always kept.
    if (lastLivePointTime && now.addSecs(-kLivePointSpacingSeconds) < *lastLivePointTime)
        return;
    liveClosePrices.append(stock->toClosePrice());
    notifyListeners();
    lastLivePointTime = now;
}

QCoro::Task<> StockChangeNotifier::getStockIndicator()
{
    const QPointer<StockChangeNotifier> self(this);
    auto indicator = co_await m_deps.marketPlace.getStockIndicators(asset());
    if (!self)
        co_return;
    stockIndicator = std::move(indicator);
    // Started only now because the industry request takes its industry from the indicator just
    // stored.
    runFuture(getIndustryIndicator(), {}, &ignoreFailure);
    notifyListeners();
}

QCoro::Task<> StockChangeNotifier::getIndustryIndicator()
{
    const QPointer<StockChangeNotifier> self(this);
    const QString industry = stockIndicator ? stockIndicator->industry : QString();
    const IndustryIndicator indicator = co_await m_deps.marketPlace.getIndustryIndicator(industry);
    if (!self)
        co_return;
    industryIndicator = indicator;
    notifyListeners();
}

QCoro::Task<> StockChangeNotifier::getEvents()
{
    const QPointer<StockChangeNotifier> self(this);
    const QList<Event> loaded = co_await m_deps.marketPlace.getEvents(asset());
    if (!self)
        co_return;
    events = loaded;
    notifyListeners();
}

QCoro::Task<> StockChangeNotifier::getNews()
{
    const QPointer<StockChangeNotifier> self(this);
    const QList<NewsArticle> articles =
        co_await m_deps.marketPlace.getFirstListArticleByStockDocumentSnapshot(asset(), kNewsCount);
    if (!self)
        co_return;
    news.append(articles);
    notifyListeners();
}

QCoro::Task<> StockChangeNotifier::checkFollowingCompany()
{
    if (!m_deps.getWatchLists)
        co_return;
    const QPointer<StockChangeNotifier> self(this);
    auto request = m_deps.getWatchLists();
    const QList<StockWatchList> lists = co_await std::move(request);
    if (!self)
        co_return;
    watchLists = lists;
    isFollowing = isExistInWatchList(symbol);
    notifyListeners();
}

// Nothing changes unless the user confirms. The star is then cleared before the saves finish, and
// every list is saved, including those that did not hold the symbol.
QCoro::Task<> StockChangeNotifier::confirmRemoval()
{
    const QPointer<StockChangeNotifier> self(this);
    const QString title =
        i18n(QStringLiteral("stock_remove_everywhere"), {{QStringLiteral("symbol"), symbol}});
    const bool confirmed = co_await m_deps.navigation.showConfirmDialog(title);
    if (!self || !confirmed)
        co_return;
    isFollowing = false;
    notifyListeners();
    for (StockWatchList list : watchLists) {
        list.stocks.removeAll(symbol);
        runFuture(saveWatchList(m_deps.updateWatchList, std::move(list)));
    }
}

QCoro::Task<>
StockChangeNotifier::saveWatchList(std::function<QCoro::Task<>(StockWatchList)> update,
                                   StockWatchList list)
{
    auto saving = update(std::move(list));
    co_await std::move(saving);
    NotificationCenter::post(kDidUpdateWatchList);
}

QCoro::Task<> StockChangeNotifier::getCompanyGroup()
{
    const QPointer<StockChangeNotifier> self(this);
    MarketPlaceUseCases &marketPlace = m_deps.marketPlace;
    const QStringList groups = m_companyDetail->profile.groups;
    const QList<CompanySector> all = co_await marketPlace.getCompanyGroups(std::nullopt);
    if (!self)
        co_return;
    sectors.clear();
    for (const CompanySector &sector : all)
        if (groups.contains(sector.code))
            sectors.append(sector);
    // The loop suspends for each image, so it walks a copy rather than the member, which other
    // code could change in the meantime.
    const QList<CompanySector> chosen = sectors;
    for (const CompanySector &sector : chosen) {
        const QString image = co_await marketPlace.getSectorImageUrl(sector.code);
        if (!self)
            co_return;
        sectorImages.insert(sector.code, image);
    }
    notifyListeners();
    if (groups.isEmpty())
        co_return;
    // Peers come from the last group in the profile. The limit applies before the page's own
    // symbol is removed, so 30 answers that include it leave 29.
    QList<CompanySimple> companies =
        co_await marketPlace.getListCompanyByGroup(groups.back(), kSameGroupCount);
    if (!self)
        co_return;
    companies.removeIf([this](const CompanySimple &company) { return company.symbol == symbol; });
    sameGroupCompanies = std::move(companies);
    notifyListeners();
}

void StockChangeNotifier::mappingStockWithCompanySector()
{
    etfSectorChart.clear();
    double total = 0;
    for (EtfStock &constituent : m_companyDetail->statistic.stocks) {
        total += constituent.percentage;
        // The colour is written through the reference before the constituent is copied into its
        // sector, so the statistic and the grouped list show the same one.
        constituent.color = color_helper::getRandomBaseColor();
        auto sector = std::find_if(
            etfStocksBySector.begin(), etfStocksBySector.end(),
            [&constituent](const auto &entry) { return entry.first == constituent.superSector; });
        if (sector == etfStocksBySector.end())
            sector = etfStocksBySector.insert(etfStocksBySector.end(),
                                              {constituent.superSector, QList<EtfStock>()});
        sector->second.append(constituent);
    }
    for (const auto &[name, constituents] : etfStocksBySector) {
        double weight = 0;
        QList<std::optional<QColor>> colours;
        for (const EtfStock &constituent : constituents) {
            weight += constituent.percentage;
            colours.append(constituent.color);
        }
        // Weights that sum to nothing give no share rather than an undefined one.
        etfSectorChart.append({name, weight, total > 0 ? weight / total * 100 : 0,
                               color_helper::averagesColors(colours)});
    }
}

void StockChangeNotifier::reValidateColor()
{
    // Does nothing before the detail arrives. A pattern or candle choice made earlier is kept in
    // its member and applied when getStatisticsData calls this.
    if (m_companyDetail)
        m_colors = market::reValidateColor(m_colorPattern, isCandle, m_companyDetail->profile);
}

} // namespace tovra::market
