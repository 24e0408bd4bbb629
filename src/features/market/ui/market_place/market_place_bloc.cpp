/*
 * Loads the market overview and turns the answers into states for the screens. Added events land
 * in one queue that pump drains through handle, awaiting each before taking the next. Slower side
 * reads are launched next to it; they emit a state directly or add a success event that joins the
 * same queue. Live price maps arrive by subscription, replace the shared map that stockOf reads,
 * and may trigger the movers list. A coroutine can outlive the holder, so methods keep a QPointer
 * to it and test it after a co_await before touching members.
 */
#include "features/market/ui/market_place/market_place_bloc.h"

#include "core/launch.h"
#include "core/tracking_service.h"
#include "features/market/domain/market_use_cases.h"
#include "widgets/lists/refresh_controller.h"

#include <QPointer>

#include <algorithm>

namespace tovra::market {

namespace {

// Group codes given to getListCompanyByGroup; they match what MarketHorizontalSession::groupCode
// returns.
const QString kCoveredWarrantsGroup = QStringLiteral("covered_warrants");
const QString kEtfGroup = QStringLiteral("etf");

} // namespace

MarketPlaceBloc::MarketPlaceBloc(MarketPlaceNavigator &navigator,
                                 std::unique_ptr<MarketPlaceUseCases> useCases, QObject *parent)
    : CoreBloc(place::LoadState{}, parent)
    , m_navigator(navigator)
    , m_useCases(std::move(useCases))
    , m_refreshController(std::make_unique<RefreshController>())
    , m_liveStocks(std::make_shared<const LivePriceMap>())
{
    // Every event goes through one queue, so that each runs to its end before the next starts.
    const auto queued = [this](const auto &event, const Emitter &) { enqueue(event); };
    // An event type has to be registered here as well as handled in handle, or adding it would not
    // reach the queue.
    onSync<place::LoadEvent>(queued);
    onSync<place::ReloadEvent>(queued);
    onSync<place::LoadNewsSuccess>(queued);
    onSync<place::LoadIndustriesSuccess>(queued);
    onSync<place::LoadCompaniesByIndustry>(queued);
    onSync<place::LoadCompaniesByIndustrySuccess>(queued);
    onSync<place::LoadBannerIndustryEvent>(queued);
    onSync<place::LoadBannerGroupEvent>(queued);
    onSync<place::GetIndustryByCode>(queued);
    onSync<place::GetGroupByCode>(queued);
    onSync<place::GetTopStocks>(queued);
}

MarketPlaceBloc::~MarketPlaceBloc()
{
    // Covers an owner that did not close the holder itself; after an earlier close this call
    // returns at once.
    close();
}

const Stock *MarketPlaceBloc::stockOf(const QString &symbol) const
{
    // The next live update replaces the map, so use the returned pointer at once and do not keep
    // it.
    return m_liveStocks->find(symbol);
}

void MarketPlaceBloc::refreshData()
{
    add(place::ReloadEvent{});
}

void MarketPlaceBloc::close()
{
    if (isClosed())
        return;
    // Waiting events are dropped first, so pump finds nothing more to start when its current event
    // returns.
    m_queue.clear();
    CoreBloc::close();
}

void MarketPlaceBloc::enqueue(place::Event event)
{
    m_queue.push_back(std::move(event));
    // While a pump is running it will reach the new event itself; a second one would let two
    // events overlap. The task starts running at the call, so m_pumping is already set when the
    // next event comes in.
    if (!m_pumping)
        launch(this, pump());
}

QCoro::Task<> MarketPlaceBloc::pump()
{
    const QPointer<MarketPlaceBloc> self(this);
    m_pumping = true;
    while (!m_queue.empty() && !isClosed()) {
        place::Event event = std::move(m_queue.front());
        // Taken off the queue before the await, because handling may add further events or close
        // the holder and clear the queue.
        m_queue.pop_front();
        std::exception_ptr error;
        try {
            // An exception that a handler does not catch ends here, so one failed event is
            // reported and the loop goes on to the next. The banner and by-code reads rely on
            // this, as they have no catch of their own.
            co_await handle(std::move(event));
        } catch (...) {
            error = std::current_exception();
        }
        // The holder may have been destroyed during the await; even m_queue is gone then, so leave
        // without touching members.
        if (!self)
            co_return;
        if (error)
            trackError(error);
    }
    m_pumping = false;
}

// The event is taken by value so that it lives in the coroutine's frame, which keeps the get_if
// pointers below valid across the awaits.
QCoro::Task<> MarketPlaceBloc::handle(place::Event event)
{
    if (std::holds_alternative<place::LoadEvent>(event)) {
        co_await onLoad(false);
    } else if (std::holds_alternative<place::ReloadEvent>(event)) {
        co_await onLoad(true);
    } else if (auto *news = std::get_if<place::LoadNewsSuccess>(&event)) {
        emitState(place::LoadNewsState{news->articles});
    } else if (auto *industries = std::get_if<place::LoadIndustriesSuccess>(&event)) {
        emitState(place::LoadIndustriesState{industries->indistries});
    } else if (auto *byIndustry = std::get_if<place::LoadCompaniesByIndustry>(&event)) {
        co_await loadCompaniesByIndustry(byIndustry->icbCode);
    } else if (auto *companies = std::get_if<place::LoadCompaniesByIndustrySuccess>(&event)) {
        emitState(place::LoadCompaniesByIndustryState{companies->companies});
    } else if (auto *bannerIndustry = std::get_if<place::LoadBannerIndustryEvent>(&event)) {
        co_await loadBannerIndustry(bannerIndustry->industry);
    } else if (auto *bannerGroup = std::get_if<place::LoadBannerGroupEvent>(&event)) {
        co_await loadBannerGroup(bannerGroup->sector);
    } else if (auto *industryCode = std::get_if<place::GetIndustryByCode>(&event)) {
        const QPointer<MarketPlaceBloc> self(this);
        auto industry = co_await m_useCases->getIndustryByCode(industryCode->code);
        if (self)
            emitState(place::LoadIndustry{std::move(industry)});
    } else if (auto *groupCode = std::get_if<place::GetGroupByCode>(&event)) {
        const QPointer<MarketPlaceBloc> self(this);
        auto group = co_await m_useCases->getGroupByCode(groupCode->code);
        if (self)
            emitState(place::LoadGroup{std::move(group)});
    } else if (auto *top = std::get_if<place::GetTopStocks>(&event)) {
        co_await getTopStock(top->topStockType, false);
    }
}

// Runs a first load or a reload. The strips are started without waiting, the top stocks are
// awaited, then news is started on the side, and the industries come last. A failure in the top
// stocks or the industries is caught and reported in their own methods, so the later steps still
// run.
QCoro::Task<> MarketPlaceBloc::onLoad(bool reload)
{
    const QPointer<MarketPlaceBloc> self(this);
    startStrip(kCoveredWarrantsGroup, true);
    startStrip(kEtfGroup, false);
    co_await getTopCompanies(reload);
    if (!self)
        co_return;
    if (reload) {
        m_articles.clear();
        // Makes emitTopChangeStocks compare the current leaders again instead of repeating the
        // stored list.
        m_isTopChangeLoaded = false;
        launch(this, emitTopChangeStocks());
        launch(this, loadNews(true));
    } else {
        std::exception_ptr error;
        try {
            // Only a first load subscribes; on a reload the existing subscription keeps delivering
            // maps.
            listenLiveStock();
            launch(this, loadNews(false));
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            emitState(place::ErrorState{error});
            trackError(error);
        }
    }
    co_await mapToIndustryState(reload);
}

void MarketPlaceBloc::startStrip(const QString &group, bool coveredWarrants)
{
    // The lambda captures nothing and takes its values as parameters: it is a local of startStrip,
    // so captures would be gone when the coroutine resumes, while parameters are kept in the
    // coroutine's frame.
    auto read = [](QPointer<MarketPlaceBloc> self, MarketPlaceUseCases *useCases, QString code,
                   bool warrants) -> QCoro::Task<> {
        auto companies = co_await useCases->getListCompanyByGroup(code, kStripLimit);
        if (!self)
            co_return;
        if (warrants)
            self->emitState(place::CoveredWarrantsState{std::move(companies)});
        else
            self->emitState(place::EtfState{std::move(companies)});
    };
    launch(this, read(QPointer<MarketPlaceBloc>(this), m_useCases.get(), group, coveredWarrants));
}

QCoro::Task<> MarketPlaceBloc::getTopCompanies(bool reload)
{
    const QPointer<MarketPlaceBloc> self(this);
    std::exception_ptr error;
    try {
        auto top = co_await m_useCases->getCompaniesTop();
        if (!self)
            co_return;
        m_companiesTop = std::move(top);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    // Without the rankings there are no symbols to look up, so the top stocks step ends here.
    if (error) {
        trackError(error);
        co_return;
    }
    co_await getTopStock(m_topStockType, reload);
}

// Makes the type current and emits its companies, from the stored list if there is one. Otherwise
// the ranking gives the symbols and a second read gives their companies.
QCoro::Task<> MarketPlaceBloc::getTopStock(TopStockType type, bool reload)
{
    const QPointer<MarketPlaceBloc> self(this);
    m_topStockType = type;
    std::exception_ptr error;
    try {
        if (reload) {
            auto top = co_await m_useCases->getCompaniesTop();
            if (!self)
                co_return;
            m_companiesTop = std::move(top);
            // New rankings make the stored lists of all types stale, not just the one being shown.
            m_topStocks.clear();
        }
        const auto stored = m_topStocks.find(type);
        // An empty stored list counts as missing and is read again.
        if (stored != m_topStocks.end() && !stored->second.isEmpty()) {
            emitState(place::TopStocksState{type, stored->second});
            co_return;
        }
        if (!m_companiesTop) {
            auto top = co_await m_useCases->getCompaniesTop();
            if (!self)
                co_return;
            m_companiesTop = std::move(top);
        }
        const QStringList symbols = m_companiesTop->list(companiesTopTypeOf(type));
        auto companies = co_await m_useCases->getListCompanyBySymbols(symbols);
        if (!self)
            co_return;
        // The state gets a copy first; the list is then moved into the store.
        emitState(place::TopStocksState{type, companies});
        m_topStocks[type] = std::move(companies);
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self)
        trackError(error);
}

QCoro::Task<> MarketPlaceBloc::mapToIndustryState(bool reload)
{
    const QPointer<MarketPlaceBloc> self(this);
    std::exception_ptr error;
    try {
        auto industries = co_await m_useCases->getIndustries();
        if (!self)
            co_return;
        // Highest change rate first: 2.5, 0.0, -1.0. Being stable, the sort keeps equal rates in
        // the order they were received.
        std::stable_sort(industries.begin(), industries.end(),
                         [](const Industry &a, const Industry &b) {
                             return a.changeRateDoubleValue() > b.changeRateDoubleValue();
                         });
        m_industries = std::move(industries);
        // A reload keeps the tiles of the load on screen.
        if (!reload)
            add(place::LoadIndustriesSuccess{m_industries});
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self)
        trackError(error);
}

void MarketPlaceBloc::listenLiveStock()
{
    const QPointer<MarketPlaceBloc> self(this);
    addToStreams(m_useCases->getLiveStockPrices().listen(
        [self](const LivePrices &map) {
            // A null map is ignored, which keeps m_liveStocks non-null for stockOf.
            if (self && map)
                self->onLivePrices(map);
        },
        [](std::exception_ptr error) { TrackingService::shared().recordError(error); }));
}

void MarketPlaceBloc::onLivePrices(const LivePrices &map)
{
    // The map and the sorted slots are replaced together, because a slot number has meaning only
    // in the map it came from.
    m_liveStocks = map;
    m_sortedStocks.clear();
    m_sortedStocks.reserve(std::size_t(map->size()));
    // Slots can be empty, so the loop runs to slotCount and keeps only the filled ones; the sort
    // can then dereference them without a test.
    for (LivePriceMap::Slot slot = 0; slot < map->slotCount(); ++slot)
        if (map->at(slot))
            m_sortedStocks.push_back(slot);
    std::sort(m_sortedStocks.begin(), m_sortedStocks.end(),
              [&map](LivePriceMap::Slot a, LivePriceMap::Slot b) {
                  return map->at(a)->priceChangePercent > map->at(b)->priceChangePercent;
              });
    launch(this, emitTopChangeStocks());
}

QCoro::Task<> MarketPlaceBloc::emitTopChangeStocks()
{
    // Fewer than eight quotes cannot fill the list: with seven, nothing is emitted until a larger
    // map arrives.
    if (m_volatilityType != VolatilityType::gain ||
        m_sortedStocks.size() < std::size_t(kMoversCount))
        co_return;
    // Once loaded, the movers stay the same until a reload, and later maps emit the stored list
    // again so that views can pick up newer quotes.
    if (m_isTopChangeLoaded && !m_topChangeCompanies.isEmpty()) {
        emitState(place::VolatilityStocksState{m_topChangeCompanies, VolatilityType::gain});
        co_return;
    }
    QStringList symbols;
    for (int i = 0; i < kMoversCount; ++i)
        symbols.append(m_liveStocks->symbolAt(m_sortedStocks[std::size_t(i)]));
    m_isTopChangeLoaded = true;
    // The same eight symbols in the same order need no new read.
    if (symbols == m_topChangeSymbols)
        co_return;
    // Stored before the await, so another map with the same leaders does not start a second read
    // meanwhile.
    m_topChangeSymbols = symbols;
    const QPointer<MarketPlaceBloc> self(this);
    auto companies = co_await m_useCases->getListCompanyBySymbols(symbols);
    if (!self)
        co_return;
    m_topChangeCompanies = std::move(companies);
    emitState(place::VolatilityStocksState{m_topChangeCompanies, VolatilityType::gain});
}

QCoro::Task<> MarketPlaceBloc::loadNews(bool reload)
{
    const QPointer<MarketPlaceBloc> self(this);
    std::exception_ptr error;
    QList<NewsArticle> articles;
    try {
        auto task = reload ? m_useCases->getFirstListArticleDocumentSnapshot(kNewsLimit)
                           : m_useCases->getMultiArticleDocumentSnapshot(kNewsLimit);
        articles = co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    if (error)
        TrackingService::shared().recordError(error);
    else {
        m_articles = articles;
        add(place::LoadNewsSuccess{std::move(articles)});
    }
    // Reached after success and failure alike, so a failed read also ends the pull-down indicator.
    if (reload)
        m_refreshController->refreshCompleted();
}

QCoro::Task<> MarketPlaceBloc::loadBannerIndustry(Industry industry)
{
    const QString key = industry.icbCode;
    // Each industry's address is read once and then kept by its code.
    if (const auto stored = m_industryBanners.constFind(key); stored != m_industryBanners.cend()) {
        emitState(place::LoadBannerState{*stored});
        co_return;
    }
    const QPointer<MarketPlaceBloc> self(this);
    // A code of 8300 gives "stocks/industries/8300/thumbnail.png".
    const QString path =
        QStringLiteral("stocks/industries/") + key + QStringLiteral("/thumbnail.png");
    const QString url = co_await m_useCases->getSectorImageUrl(path);
    if (!self)
        co_return;
    emitState(place::LoadBannerState{url});
    m_industryBanners.insert(key, url);
}

QCoro::Task<> MarketPlaceBloc::loadBannerGroup(CompanySector sector)
{
    Q_UNUSED(sector); // a group's banner is not looked up by its record
    const QPointer<MarketPlaceBloc> self(this);
    const QString url = co_await m_useCases->getSectorImageUrl(QString());
    if (self)
        emitState(place::LoadBannerState{url});
}

QCoro::Task<> MarketPlaceBloc::loadCompaniesByIndustry(QString icbCode)
{
    const QPointer<MarketPlaceBloc> self(this);
    std::exception_ptr error;
    try {
        auto companies = co_await m_useCases->getListCompanyByGroup(icbCode);
        if (!self)
            co_return;
        // The list comes back as a success event, so it is emitted in its turn in the queue,
        // whereas a failure below becomes an ErrorState at once.
        add(place::LoadCompaniesByIndustrySuccess{std::move(companies)});
    } catch (...) {
        error = std::current_exception();
    }
    if (error && self) {
        emitState(place::ErrorState{error});
        trackError(error);
    }
}

} // namespace tovra::market
