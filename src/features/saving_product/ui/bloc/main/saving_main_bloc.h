#pragma once

#include "core/bases/core_bloc.h"
#include "core/rx/stream.h"
#include "features/saving_product/domain/saving_neighbours.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/navigation/sv_product_navigator.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tovra::saving_product {

class SavingGetProfileV2UseCase;
class SavingUpdateSettlementUseCase;
class SvProductNavigator;

/// What the savings home takes from the portfolio and the application.
struct SavingMainHooks
{
    /// Its balance and the contest's part of it.
    std::shared_ptr<SavingCashSource> cash;
    std::shared_ptr<SavingBalanceVisibility> visibility;
    /// Whether a fixed-term contract was ever registered; may be none.
    std::shared_ptr<SavingUserRecords> records;
    std::shared_ptr<SavingFeedback> feedback;
};

struct SavingMainLoad
{
    bool isRefresh = false;
};
struct SavingMainEstimateProfit
{
    SavingType type = SavingType::FixedTerm;
    qint64 amount = 0;
};
struct SavingMainRegister
{
    SavingType type = SavingType::FixedTerm;
    qint64 amount = 0;
    SvRenew renew = SvRenew::RenewTotal;
};
struct SavingDetailLoad
{
    SavingType type = SavingType::FixedTerm;
    std::shared_ptr<SavingProfileV2> profile;
};
struct HideProfile
{
    bool hidden = false;
};
struct SavingMainDeposit
{
    qint64 amount = 0;
};
struct SavingSeeBenefitDetail
{};

using SavingMainEvent =
    std::variant<SavingMainLoad, SavingMainEstimateProfit, SavingMainRegister, SavingDetailLoad,
                 HideProfile, SavingMainDeposit, SavingSeeBenefitDetail, SavingUpdateSettlement>;

struct SavingInit
{
    bool operator==(const SavingInit &) const = default;
};
/// The profile compares by identity: every load is a new state.
struct SavingLoadedProfile
{
    std::shared_ptr<SavingProfileV2> profile;
    bool hidden = false;
    bool operator==(const SavingLoadedProfile &) const = default;
};
struct SavingMainEstimatedProfit
{
    SavingType type = SavingType::FixedTerm;
    qint64 profit = 0;
    /// The amount minus the available cash; negative when the cash suffices.
    qint64 missingAmount = 0;
    bool operator==(const SavingMainEstimatedProfit &) const = default;
};

/// The profile or the balance could not be loaded: the page offers to try again.
struct SavingLoadFailed
{
    bool operator==(const SavingLoadFailed &) const = default;
};

using SavingMainState =
    std::variant<SavingInit, SavingLoadedProfile, SavingMainEstimatedProfit, SavingLoadFailed>;

/// The savings home's holder; lives as long as its screen.
class SavingMainBloc final : public CoreBloc<SavingMainEvent, SavingMainState>
{
public:
    SavingMainBloc(std::unique_ptr<SavingUpdateSettlementUseCase> updateSettlement,
                   std::unique_ptr<SvProductNavigator> navigator,
                   std::unique_ptr<SavingGetProfileV2UseCase> profile, SavingMainHooks hooks);
    ~SavingMainBloc() override;
    void close() override;

    [[nodiscard]] const std::shared_ptr<SavingProfileV2> &profile() const { return m_profile; }
    [[nodiscard]] bool isHidden() const { return m_isHidden; }
    [[nodiscard]] qint64 availableCash() const { return m_availableCash; }
    /// The amount field's first text: the free cash (available cash less the flexible account's
    /// amount, whatever its status) while it is above 0; none otherwise, so that money the user
    /// does not have is never offered.
    [[nodiscard]] static std::optional<QString> prefillText(const SavingProfileV2 &profile);
    /// Whether a savings home is open, which alone sends a contract's renew-method change.
    [[nodiscard]] static bool isOpen();
    /// Asks the focus to leave the amount field.
    std::function<void()> unfocus;

private:
    QCoro::Task<> onLoad(SavingMainLoad event, Emitter emit);
    void onEstimate(const SavingMainEstimateProfit &event, const Emitter &emit);
    void onRegister(const SavingMainRegister &event);
    void onDetail(const SavingDetailLoad &event);
    void onHide(const HideProfile &event, const Emitter &emit);
    void onBenefitDetail();
    QCoro::Task<> onUpdateSettlement(SavingUpdateSettlement event);
    [[nodiscard]] NewSvProductParam introParam(int tab) const;

    std::unique_ptr<SavingUpdateSettlementUseCase> m_updateSettlement;
    std::unique_ptr<SvProductNavigator> m_navigator;
    std::unique_ptr<SavingGetProfileV2UseCase> m_getProfile;
    SavingMainHooks m_hooks;
    std::shared_ptr<SavingProfileV2> m_profile;
    bool m_isHidden = true;
    bool m_hasUsedFixedTerm = false;
    qint64 m_availableCash = 0;
    bool m_open = true;
};

} // namespace tovra::saving_product
