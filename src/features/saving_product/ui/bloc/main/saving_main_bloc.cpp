/*
 * Drives the savings home: events become loads, profit estimates, navigation or a renew-method
 * change, and results leave as states or through the feedback hook. A load joins the profile with
 * the cash left after blocked and contest money, and later events reuse both from m_profile and
 * m_availableCash. Notifications from other screens are turned into the same events, so they take
 * the same handlers. A static count of open homes tells other screens whether a home is there to
 * send settlement changes; close() must run to give the count back, and the destructor sees to
 * that.
 */
#include "features/saving_product/ui/bloc/main/saving_main_bloc.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/domain/saving_helper.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "shared/text/text_helper.h"

#include <QPointer>

namespace tovra::saving_product {

namespace {

const QString kDidChangeProfile = QStringLiteral("savingDidChangeProfile");
const QString kDidChangeSettlement = QStringLiteral("savingDidChangeSettlement");

// A count rather than a flag, so that closing one home while another is open still leaves isOpen()
// true.
int &openHomes()
{
    static int count = 0;
    return count;
}

} // namespace

SavingMainBloc::SavingMainBloc(std::unique_ptr<SavingUpdateSettlementUseCase> updateSettlement,
                               std::unique_ptr<SvProductNavigator> navigator,
                               std::unique_ptr<SavingGetProfileV2UseCase> profile,
                               SavingMainHooks hooks)
    : CoreBloc(SavingInit{})
    , m_updateSettlement(std::move(updateSettlement))
    , m_navigator(std::move(navigator))
    , m_getProfile(std::move(profile))
    , m_hooks(std::move(hooks))
{
    ++openHomes();
    if (m_hooks.records) {
        QPointer<SavingMainBloc> self(this);
        // The bloc and records are passed as parameters, which the coroutine frame keeps; captures
        // would vanish with the temporary lambda at the first suspension. Until the answer
        // arrives, m_hasUsedFixedTerm stays false.
        launch(this,
               [](QPointer<SavingMainBloc> bloc,
                  std::shared_ptr<SavingUserRecords> records) -> QCoro::Task<> {
                   auto reading = records->hasUsedFixedTerm();
                   const bool used = co_await std::move(reading);
                   if (bloc)
                       bloc->m_hasUsedFixedTerm = used;
               }(self, m_hooks.records));
    }
    on<SavingMainLoad>([this](SavingMainLoad e, Emitter emit) { return onLoad(e, emit); });
    onSync<SavingMainEstimateProfit>(
        [this](const SavingMainEstimateProfit &e, const Emitter &emit) { onEstimate(e, emit); });
    onSync<SavingMainRegister>(
        [this](const SavingMainRegister &e, const Emitter &) { onRegister(e); });
    onSync<SavingDetailLoad>([this](const SavingDetailLoad &e, const Emitter &) { onDetail(e); });
    onSync<HideProfile>([this](const HideProfile &e, const Emitter &emit) { onHide(e, emit); });
    onSync<SavingMainDeposit>([this](const SavingMainDeposit &e, const Emitter &) {
        m_navigator->toDepositPreOrder(e.amount);
    });
    onSync<SavingSeeBenefitDetail>(
        [this](const SavingSeeBenefitDetail &, const Emitter &) { onBenefitDetail(); });
    on<SavingUpdateSettlement>(
        [this](SavingUpdateSettlement e, Emitter) { return onUpdateSettlement(std::move(e)); });
    // The stream replays at once: the handlers must be in place.
    if (m_hooks.visibility)
        addToStreams(m_hooks.visibility->hidden().listen([this](const bool &hidden) {
            // Equal values are dropped, which also stops the echo of onHide() writing back to the
            // same source. As m_isHidden starts true, a first value of true adds no event.
            if (hidden == m_isHidden)
                return;
            m_isHidden = hidden;
            // With no profile there is nothing to show again, so a full load with overlay runs;
            // its state carries the new hidden flag.
            if (!m_profile)
                add(SavingMainLoad{false});
            else
                add(HideProfile{hidden});
        }));
    // Another screen changed the savings: reload as a refresh, without the loading overlay.
    NotificationCenter::subscribe(kDidChangeProfile, this,
                                  [this](const QVariant &) { add(SavingMainLoad{true}); });
    NotificationCenter::subscribe(kDidChangeSettlement, this, [this](const QVariant &payload) {
        // A payload of another type is ignored instead of becoming a default-constructed change.
        if (payload.canConvert<SavingUpdateSettlement>())
            add(payload.value<SavingUpdateSettlement>());
    });
}

SavingMainBloc::~SavingMainBloc()
{
    // Repeating an earlier close() is harmless to the count, since m_open lets the release happen
    // once.
    close();
}

void SavingMainBloc::close()
{
    // Without this test a close() followed by the destructor would lower the count twice and could
    // hide another open home.
    if (m_open) {
        m_open = false;
        --openHomes();
        NotificationCenter::unsubscribe(kDidChangeProfile, this);
        NotificationCenter::unsubscribe(kDidChangeSettlement, this);
    }
    CoreBloc::close();
}

std::optional<QString> SavingMainBloc::prefillText(const SavingProfileV2 &profile)
{
    // The flexible plan counts this same cash and holds none apart: all of it can go in.
    if (profile.availableCash <= 0)
        return std::nullopt;
    return text_helper::formatBalance(profile.availableCash);
}

bool SavingMainBloc::isOpen()
{
    return openHomes() > 0;
}

QCoro::Task<> SavingMainBloc::onLoad(SavingMainLoad event, Emitter emit)
{
    const bool overlay = !event.isRefresh;
    if (overlay)
        m_hooks.feedback->loading(true);
    // Tracks whether the overlay is still up, so that an error thrown after it was hidden does not
    // hide it again.
    bool overlayShown = overlay;
    try {
        // QCoro tasks start when called, so creating both before awaiting either lets the two
        // loads overlap.
        auto balanceLoad = m_hooks.cash->balance();
        auto profileLoad = m_getProfile->call();
        const std::optional<SavingCashBalance> balance = co_await std::move(balanceLoad);
        SavingProfileV2 loaded = co_await std::move(profileLoad);
        if (overlay) {
            m_hooks.feedback->loading(false);
            overlayShown = false;
        }
        m_profile = std::make_shared<SavingProfileV2>(std::move(loaded));
        if (!balance)
            throw std::runtime_error("the balance answer carries no data");
        // Both subtractions stop at 0. With an amount of 1,000,000, 200,000 blocked and a contest
        // part of 300,000, cash is 800,000 and 500,000 is available; with 900,000 in the contest
        // it is 0, not -100,000. A missing amount or block counts as 0.
        const qint64 cash =
            std::max<qint64>(0, balance->amount.value_or(0) - balance->blockAmount.value_or(0));
        m_availableCash = std::max<qint64>(0, cash - m_hooks.cash->contestBuyingPower());
        m_profile->availableCash = m_availableCash;
        emit(SavingLoadedProfile{m_profile, m_isHidden});
    } catch (...) {
        if (overlayShown)
            m_hooks.feedback->loading(false);
        // Never empty figures in place of the user's savings: the page offers to try again.
        TrackingService::shared().recordError(std::current_exception());
        emit(SavingLoadFailed{});
    }
}

void SavingMainBloc::onEstimate(const SavingMainEstimateProfit &event, const Emitter &emit)
{
    const SavingHelper &helper = SavingHelper::instance();
    // The flexible plan is estimated over 60 days; the fixed one uses the helper's own defaults.
    const qint64 profit = event.type == SavingType::FixedTerm
                              ? helper.calcInterestValue(event.amount)
                              : helper.calcFlexiCashInterestRate(60, event.amount);
    // A positive amount shows at least 1 even when its interest comes out as 0, while an amount of
    // 0 may show 0.
    const qint64 shown = std::max<qint64>(profit, event.amount > 0 ? 1 : 0);
    // For an amount of 5,000,000 with 3,000,000 available the last field is 2,000,000; with
    // 6,000,000 available it is -1,000,000.
    emit(SavingMainEstimatedProfit{event.type, shown, event.amount - m_availableCash});
}

void SavingMainBloc::onRegister(const SavingMainRegister &event)
{
    if (unfocus)
        unfocus();
    // A profile that has not loaded counts as unregistered, so the user is led to the rules first.
    const bool registered = m_profile && !m_profile->isUnRegister();
    if (event.type == SavingType::Normal) {
        registered ? m_navigator->toFlexi() : m_navigator->toRule();
        return;
    }
    if (!registered) {
        m_navigator->toRule();
        return;
    }
    // Both limits are inclusive: an amount equal to the minimum or the maximum passes. The
    // available cash is not compared here.
    if (event.amount < SavingRateConfig::fixedMinDeposit) {
        m_hooks.feedback->messageDialog(
            i18n(QStringLiteral("sv_min_deposit"),
                 {{QStringLiteral("amount"),
                   text_helper::formatDong(SavingRateConfig::fixedMinDeposit)}}));
        return;
    }
    if (event.amount > SavingRateConfig::fixedMaxDeposit) {
        m_hooks.feedback->messageDialog(
            i18n(QStringLiteral("sv_max_deposit"),
                 {{QStringLiteral("amount"),
                   text_helper::formatDong(SavingRateConfig::fixedMaxDeposit)}}));
        return;
    }
    m_navigator->toRegister({SavingRateConfig::fixedPlanId, event.amount, event.renew});
}

// Opens the introduction on the given tab, 0 for fixed-term and 1 for flexible in onDetail();
// without a profile the flexible plan counts as inactive.
NewSvProductParam SavingMainBloc::introParam(int tab) const
{
    return {tab, false, m_profile && m_profile->isFlexiActive(), {}};
}

void SavingMainBloc::onDetail(const SavingDetailLoad &event)
{
    if (unfocus)
        unfocus();
    // Decides on the profile sent with the event, not on m_profile, though introParam() and the
    // cash below still read the bloc's own members.
    const std::shared_ptr<SavingProfileV2> &profile = event.profile;
    if (event.type == SavingType::FixedTerm) {
        if (profile && !profile->isUnRegister()) {
            // The estimate page is for users with no sign of a fixed contract, neither in the
            // records nor in the profile; either one leads to the list.
            if (!m_hasUsedFixedTerm && !profile->fixedActived())
                m_navigator->toEst(m_availableCash);
            else
                m_navigator->toFixedList(profile);
            return;
        }
        m_navigator->toNewSvProduct(introParam(0));
        return;
    }
    if (profile && profile->flexiAccount &&
        profile->flexiAccount->status != SvProductStatus::Unsubscribe)
        m_navigator->toFlexi();
    else
        m_navigator->toNewSvProduct(introParam(1));
}

void SavingMainBloc::onHide(const HideProfile &event, const Emitter &emit)
{
    // Set before setHidden() below, so the listener finds the value unchanged when the source
    // reports it back.
    m_isHidden = event.hidden;
    emit(SavingLoadedProfile{m_profile, event.hidden});
    if (m_hooks.visibility)
        m_hooks.visibility->setHidden(event.hidden);
}

void SavingMainBloc::onBenefitDetail()
{
    NewSvProductParam param = introParam(0);
    QPointer<SavingMainBloc> self(this);
    // Runs later from the introduction page, when the bloc may be gone; the cash is read at that
    // moment, so a reload in between counts, and a missing profile gives 0.
    param.onContinue = [self] {
        if (!self)
            return;
        const std::shared_ptr<SavingProfileV2> &profile = self->m_profile;
        self->m_navigator->toEst(profile ? profile->availableCash : 0);
    };
    m_navigator->toNewSvProduct(std::move(param));
}

QCoro::Task<> SavingMainBloc::onUpdateSettlement(SavingUpdateSettlement event)
{
    m_hooks.feedback->loading(true);
    bool overlayShown = true;
    try {
        auto sending = m_updateSettlement->call(event.id, enumText(event.renew));
        co_await std::move(sending);
        m_hooks.feedback->loading(false);
        overlayShown = false;
        if (!m_profile)
            throw std::runtime_error("no savings profile");
        // Looked up after the await, since a reload may have replaced m_profile while the request
        // ran. The contracts are held by pointer, so holders of the same contract see the new
        // method.
        const auto it =
            std::find_if(m_profile->fixedContracts.begin(), m_profile->fixedContracts.end(),
                         [&event](const auto &contract) { return contract->id == event.id; });
        if (it == m_profile->fixedContracts.end())
            throw std::runtime_error("no such contract");
        (*it)->settlementType = event.renew;
        m_hooks.feedback->snackBar(i18n(QStringLiteral("sv_renew_update_success")), false);
    } catch (...) {
        if (overlayShown)
            m_hooks.feedback->loading(false);
        m_hooks.feedback->snackBar(i18n(QStringLiteral("sv_renew_update_failure")), true);
    }
}

} // namespace tovra::saving_product
