/*
 * Drives the home screen: events are wrapped in one queue type and pass to a single handler, which
 * emits states or calls the navigator. A load shows the user the app already holds, subscribes to
 * the award badge and watch-list notices, then fills the campaign carousel; a reload fetches the
 * user again where needed and settles the refresh indicator. Both launch side tasks that read the
 * shared user record and last seen first-time step, so the record must be set before them.
 * Coroutines hold a QPointer to the bloc to notice its destruction during an await.
 */
#include "screens/home/home_bloc.h"

#include "core/launch.h"
#include "core/notification_center.h"
#include "features/authentication/domain/sign_in_type.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/buysell/domain/notification_use_case.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "features/saving_product/data/sv_product_repository.h"
#include "platform/cache/cache_service.h"
#include "screens/home/home_navigator.h"
#include "screens/home/home_tracking.h"
#include "screens/home/home_use_cases.h"
#include "widgets/lists/refresh_controller.h"

#include <QPointer>

namespace tovra::screens {

namespace {

// The bloc listens for the first of these notices and posts the second on a reload.
const QString kDidUpdateWatchList = QStringLiteral("didUpdateWatchList");
const QString kDidRefreshHomePage = QStringLiteral("didRefreshHomePage");

// An exact, case-sensitive match: "Filled" counts, "filled" does not.
bool homeIsTradeStatus(const QString &status)
{
    return status == QLatin1String("Filled") || status == QLatin1String("PF") ||
           status == QLatin1String("Pending") || status == QLatin1String("Advanced");
}

} // namespace

HomeBloc::HomeBloc(Deps deps, QObject *parent)
    : CoreBloc(HomeLoadState{false}, parent)
    , m_navigator(deps.navigator)
    , m_useCases(std::move(deps.useCases))
    , m_getFinancialNotifys(std::move(deps.getFinancialNotifys))
    , m_markFistTrade(deps.markFistTrade)
    , m_savings(deps.savings)
    , m_appUserInfo(std::move(deps.appUserInfo))
    , m_setAppUserInfo(std::move(deps.setAppUserInfo))
    , m_refreshController(new RefreshController(this))
{
    // All event kinds share this one Sequential registration, so a tap during a reload waits for
    // its turn. With one handler per kind they could overlap.
    on<HomeQueuedEvent>(
        [this](HomeQueuedEvent queued, Emitter) { return handle(std::move(queued.event)); },
        EventMode::Sequential);
}

// Repeated here for a bloc that is destroyed without close().
HomeBloc::~HomeBloc()
{
    NotificationCenter::unsubscribe(kDidUpdateWatchList, this);
}

void HomeBloc::add(HomeEvent event)
{
    CoreBloc::add(HomeQueuedEvent{std::move(event)});
}

// The sources are cut before the base closes, so that no notice or badge count emits into a closed
// bloc.
void HomeBloc::close()
{
    NotificationCenter::unsubscribe(kDidUpdateWatchList, this);
    m_badgeSubscriptions.clear();
    CoreBloc::close();
}

// True when two set bits lie three places apart: 9 (binary 1001) shifted gives 72 (1001000), and
// both have the bit worth 8. A lone 1 shifted gives 8, which shares nothing with it.
bool HomeBloc::didTrade(qint64 userStep)
{
    return (userStep & (userStep << 3)) != 0;
}

QCoro::Task<> HomeBloc::handle(HomeEvent event)
{
    // Comes before every event, plain navigation included.
    emitState(HomeInProgressState{});
    if (std::holds_alternative<HomeLoadEvent>(event)) {
        auto loading = load();
        co_await std::move(loading);
    } else if (std::holds_alternative<HomeReloadEvent>(event)) {
        auto reloading = reload();
        co_await std::move(reloading);
    } else if (std::holds_alternative<HomeToEkycEvent>(event)) {
        // Without a user this tap and the deposit tap do nothing.
        if (m_userInfo)
            m_navigator.toEkyc();
    } else if (std::holds_alternative<HomeToDepositEvent>(event)) {
        if (m_userInfo)
            m_navigator.toDeposit(*m_userInfo);
    } else if (std::holds_alternative<HomeToMarketPlaceEvent>(event)) {
        m_navigator.toMarketPlace();
    } else if (std::holds_alternative<HomeToEducationEvent>(event)) {
        m_navigator.toEducation();
    } else if (std::holds_alternative<HomeToInviteMeEvent>(event)) {
        m_navigator.toInviteMe();
    } else if (std::holds_alternative<HomeToAwardEvent>(event)) {
        m_navigator.toAward();
    } else if (const auto *tap = std::get_if<HomeOnTapCampaignOnCarouselEvent>(&event)) {
        onTapCampaign(tap->campaign);
    }
}

// getUserInfo goes first because it sets m_userInfo, which getUserFirestore compares with the last
// step. Only the carousel is awaited, so the launched tasks may still be running when the next
// event is taken.
QCoro::Task<> HomeBloc::load()
{
    emitState(HomeCampaignsCasouselState{true, {}});
    getUserInfo();
    launch(this, getUserFirestore());
    listenStream();
    auto carousel = loadCarousel(true);
    co_await std::move(carousel);
}

// Runs the steps and settles the refresh indicator either way. The exception is held until the
// bloc is known to exist and is then rethrown to the event handler; if the bloc is gone, it is
// dropped.
QCoro::Task<> HomeBloc::reload()
{
    const QPointer<HomeBloc> self(this);
    std::exception_ptr failure;
    try {
        auto steps = reloadSteps();
        co_await std::move(steps);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // The indicator must not spin on after a failed reload.
        m_refreshController->refreshFailed();
        std::rethrow_exception(failure);
    }
    m_refreshController->refreshCompleted();
}

QCoro::Task<> HomeBloc::reloadSteps()
{
    const QPointer<HomeBloc> self(this);
    // The user is fetched again until verification is complete and a trade is recorded. After that
    // the held record is kept and the request is spared.
    if (!m_userInfo || m_userInfo->ekycStatus != account::EkycStatus::complete ||
        !didTrade(m_userInfo->userStep)) {
        auto fetching = m_useCases->getUserInfo();
        const account::UserInfoV2 user = co_await std::move(fetching);
        if (!self)
            co_return;
        m_userInfo = user;
        // With the last step already equal to the new record's, getUserFirestore, launched below,
        // sees no change and starts no first-time checks.
        m_lastStep = user.firstTimeStep;
        emitState(HomeFirstTimeUserState{user.firstTimeStep});
        if (m_setAppUserInfo)
            m_setAppUserInfo(user);
    }
    emitState(HomeRefreshWatchListState{});
    NotificationCenter::post(kDidRefreshHomePage);
    launch(this, getUserFirestore());
    launch(this, checkUserDidTrade());
    auto carousel = loadCarousel(false);
    co_await std::move(carousel);
}

// Fills the carousel from the cache or the network. On a load it also waits for the savings
// configuration, whose result is not used here, between reading the cache and applying the rule; a
// reload skips that wait.
QCoro::Task<> HomeBloc::loadCarousel(bool afterSavings)
{
    const QPointer<HomeBloc> self(this);
    auto reading = readCarouselCache();
    std::optional<ekyc::CampaignsResponse> record = co_await std::move(reading);
    if (!self)
        co_return;
    if (afterSavings) {
        auto config = m_savings.getSavingConfig();
        co_await std::move(config);
        if (!self)
            co_return;
    }
    auto applying = applyCarouselCacheRule(std::move(record));
    const QList<ekyc::Campaign> campaigns = co_await std::move(applying);
    if (!self)
        co_return;
    emitState(HomeCampaignsCasouselState{false, campaigns});
}

void HomeBloc::onTapCampaign(const ekyc::Campaign &campaign)
{
    HomeTracking::trackCampaign(QStringLiteral("campaign_") + campaign.title);
    m_navigator.toDetailCampaign(campaign.id);
}

// Takes a copy of the user the app holds and starts the checks on it. Without a getter or a user
// it does nothing, and m_userInfo stays as it was.
void HomeBloc::getUserInfo()
{
    const account::UserInfoV2 *held = m_appUserInfo ? m_appUserInfo() : nullptr;
    if (!held)
        return;
    m_userInfo = *held;
    emitState(HomeUserInfoState{*m_userInfo});
    launch(this, checkFirstTimeStep());
    checkUserSource();
    launch(this, checkUserDidTrade());
}

// Makes no request and awaits nothing itself: it compares the held user's step with the last one
// seen. m_lastStep is updated before the checks start, so the same step does not trigger them
// again on the next call.
QCoro::Task<> HomeBloc::getUserFirestore()
{
    emitState(HomeLoadState{true});
    if (m_userInfo && m_lastStep != m_userInfo->firstTimeStep) {
        m_lastStep = m_userInfo->firstTimeStep;
        emitState(HomeFirstTimeUserState{*m_lastStep});
        launch(this, checkFirstTimeUser());
        launch(this, checkFirstTimeStep());
    }
    checkUserSource();
    emitState(HomeLoadState{true});
    co_return;
}

// Moves the stored step forward: from ekyc to deposit once verification is pending or complete,
// from deposit to trade once it is complete and the first deposit is confirmed. The step is a
// snapshot, so one run makes at most one move: a complete user at ekyc is written to deposit, and
// the deposit check is left to a later run.
QCoro::Task<> HomeBloc::checkFirstTimeStep()
{
    // The running flag keeps two updates from overlapping, as a load can launch this from both
    // getUserInfo and getUserFirestore.
    if (!m_userInfo || !m_lastStep || *m_lastStep == FirstTimeUserStep::done || m_stepUpdateRunning)
        co_return;
    const QPointer<HomeBloc> self(this);
    const account::EkycStatus status = m_userInfo->ekycStatus;
    const FirstTimeUserStep step = *m_lastStep;
    HomeUseCases &useCases = *m_useCases;
    m_stepUpdateRunning = true;
    std::exception_ptr failure;
    try {
        if (status == account::EkycStatus::pending && step == FirstTimeUserStep::ekyc) {
            auto writing = useCases.updateFirstTimeStepUser(FirstTimeUserStep::deposit);
            co_await std::move(writing);
        }
        if (status == account::EkycStatus::complete) {
            if (step == FirstTimeUserStep::ekyc) {
                auto writing = useCases.updateFirstTimeStepUser(FirstTimeUserStep::deposit);
                co_await std::move(writing);
            }
            if (step == FirstTimeUserStep::deposit) {
                auto checking = useCases.checkFirstDepositComplete();
                const bool deposited = co_await std::move(checking);
                if (deposited) {
                    auto writing = useCases.updateFirstTimeStepUser(FirstTimeUserStep::trade);
                    co_await std::move(writing);
                }
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Cleared on every path: a failed update must not block the next one.
    m_stepUpdateRunning = false;
    if (failure)
        trackError(failure);
}

QCoro::Task<> HomeBloc::checkFirstTimeUser()
{
    const QPointer<HomeBloc> self(this);
    auto reading = CacheService::shared().getShowedGuide();
    const bool showedGuide = co_await std::move(reading);
    if (!self)
        co_return;
    // The knowledge guide follows a sign-up, or shows when neither this bloc nor the cache
    // remembers it. The member flag is set at once, so the answer does not depend on when the
    // cache write finishes.
    if (authentication::lastSignInType == authentication::SignInType::signup ||
        (!m_shownKnowledgeGuide && !showedGuide)) {
        m_shownKnowledgeGuide = true;
        emitState(HomeShowMsgKnowledgeGuideState{});
        launch(nullptr, CacheService::shared().cacheShowedGuide());
        launch(nullptr, CacheService::shared().cacheSearchTutorial());
    } else {
        emitState(HomeShowSearchGuideState{});
    }
}

// Tracks an acceptance only when the user's own status is complete while the source is missing or
// not yet complete.
void HomeBloc::checkUserSource()
{
    if (!m_userInfo || m_userInfo->ekycStatus != account::EkycStatus::complete)
        return;
    const auto &source = m_userInfo->source;
    if (!source || source->ekycStatus != account::EkycStatus::complete)
        ekyc::EkycTracking::trackingEkycAccepted();
}

// Looks through the notifications for one with a trade status and marks the first trade once,
// however many match. The request is spared when userStep already shows a trade.
QCoro::Task<> HomeBloc::checkUserDidTrade()
{
    if (!m_userInfo || didTrade(m_userInfo->userStep))
        co_return;
    const QPointer<HomeBloc> self(this);
    auto reading = m_getFinancialNotifys->call();
    const QList<buysell::NotificationMsg> notifications = co_await std::move(reading);
    if (!self)
        co_return;
    for (const buysell::NotificationMsg &notification : notifications) {
        if (homeIsTradeStatus(notification.data.value(QStringLiteral("status")).toString())) {
            launch(nullptr, m_markFistTrade.call());
            break;
        }
    }
}

void HomeBloc::listenStream()
{
    // Drops the subscription of an earlier load, so that one award count is not handled twice.
    m_badgeSubscriptions.clear();
    const QPointer<HomeBloc> self(this);
    m_badgeSubscriptions.add(m_useCases->unreceivedAwardsStream().listen(
        [self](const promotion::AwardsResponse &awards) {
            if (!self)
                return;
            self->emitState(HomeAwardsNumberState{awards});
            self->emitState(HomeLoadState{true});
        },
        [self](std::exception_ptr error) {
            if (!self)
                return;
            // A failed count is tracked but still followed by the load state, as a good one is.
            self->trackError(error);
            self->emitState(HomeLoadState{true});
        }));
    subscribeNotificationCenter();
}

void HomeBloc::subscribeNotificationCenter()
{
    const QPointer<HomeBloc> self(this);
    NotificationCenter::subscribe(kDidUpdateWatchList, this, [self](const QVariant &) {
        if (self)
            self->emitState(HomeRefreshWatchListState{});
    });
}

QCoro::Task<std::optional<ekyc::CampaignsResponse>> HomeBloc::readCarouselCache()
{
    const QPointer<HomeBloc> self(this);
    std::exception_ptr unreadable;
    std::optional<ekyc::CampaignsResponse> record;
    try {
        auto reading = CacheService::shared().getCacheCampaignRes();
        const std::optional<CacheService::Json> stored = co_await std::move(reading);
        if (stored)
            record = ekyc::CampaignsResponse::fromJson(*stored, clock().now());
    } catch (...) {
        // An unreadable record counts as none, so that the next fetch replaces it.
        unreadable = std::current_exception();
        record.reset();
    }
    // Only reported: the caller gets nullopt, the same as for an empty cache, and fetches.
    if (unreadable && self)
        trackError(unreadable);
    co_return record;
}

// An absent or expired record is fetched anew; a valid one is reused with its use count raised,
// say from 2 to 3. Either way the result goes back to the cache, so the raised count is there for
// the next read. After the await only locals and the shared cache are used, which is why no
// QPointer is checked here.
QCoro::Task<QList<ekyc::Campaign>>
HomeBloc::applyCarouselCacheRule(std::optional<ekyc::CampaignsResponse> record)
{
    ekyc::CampaignsResponse current;
    if (!record || record->isExpired(clock().now())) {
        auto fetching = m_useCases->getCampaignShowOnCarousel();
        current = co_await std::move(fetching);
    } else {
        current = std::move(*record);
        ++current.used;
    }
    CacheService::shared().cacheCampaignRes(current.toJson());
    QList<ekyc::Campaign> campaigns;
    // A total of 0 gives an empty carousel even if the record lists items.
    if (current.total != 0)
        campaigns = current.items;
    co_return campaigns;
}

} // namespace tovra::screens
