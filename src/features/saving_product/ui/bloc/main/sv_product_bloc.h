#pragma once

#include "core/bases/core_bloc.h"
#include "core/rx/stream.h"
#include "features/saving_product/domain/saving_contract_signer.h"
#include "features/saving_product/domain/saving_neighbours.h"
#include "features/saving_product/domain/saving_request_id.h"
#include "features/saving_product/domain/sv_product_profile.h"
#include "features/saving_product/ui/bloc/saving_action_guard.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tovra::saving_product {

class SvProductNavigator;
class SvGetAccountUseCase;
class SvProductActionAccountUseCase;
class SvProductActivatedAccountUseCase;
class SvGetTotalAccountUseCase;
class SvTimeCheckingUseCase;

/// What the app-wide holder takes from the application: the hide-balances choice, the valued
/// trading wallet's cash, the contract signature and the navigation's feedback.
struct SvProductBlocHooks
{
    std::shared_ptr<SavingBalanceVisibility> visibility;
    /// Its wallet cash only.
    std::shared_ptr<SavingCashSource> cash;
    /// Its last signed contract only.
    std::shared_ptr<SavingUserRecords> records;
    std::shared_ptr<SavingContractSigner> signContract;
    std::shared_ptr<SavingFeedback> feedback;
};

struct SvProductState
{
    std::optional<SvProductProfile> profile;
    bool showAppBar = false;
    bool isHiddenBalance = false;
    /// The trading account's cash; none before its wallet is known.
    std::optional<qint64> walletCash;
    bool totalAccountActive = false;
    bool isLoading = false;
    /// The last account load failed for another reason than the user having none: the page
    /// offers to try again instead of showing empty figures.
    bool loadFailed = false;

    bool operator==(const SvProductState &) const = default;
};

struct GetAccountEvent
{};
struct SvProductCreateAccount
{};
struct SvProductChangeAppBarEvent
{
    bool value = false;
};
struct SvProductActionAccount
{
    QString id;
    SvProductStatus status = SvProductStatus::none;
};
struct SvProductHiddenBalanceEvent
{};
struct UpdateWalletChangeEvent
{};
struct UpdateShowAppBar
{};
struct LoadTotalAccount
{};

using SvProductEvent =
    std::variant<GetAccountEvent, SvProductCreateAccount, SvProductChangeAppBarEvent,
                 SvProductActionAccount, SvProductHiddenBalanceEvent, UpdateWalletChangeEvent,
                 UpdateShowAppBar, LoadTotalAccount>;

/// The flexible account for the whole run: loaded at the main screen's start, kept after a
/// logout until the next start loads again.
class SvProductBloc final : public CoreBloc<SvProductEvent, SvProductState>
{
public:
    SvProductBloc(std::unique_ptr<SvProductNavigator> navigator,
                  std::unique_ptr<SvGetAccountUseCase> getAccount,
                  std::unique_ptr<SvProductActionAccountUseCase> actionAccount,
                  std::unique_ptr<SvProductActivatedAccountUseCase> activatedAccount,
                  std::unique_ptr<SvGetTotalAccountUseCase> totalAccount,
                  std::unique_ptr<SvTimeCheckingUseCase> timeChecking, SvProductBlocHooks hooks);
    ~SvProductBloc() override;

    /// Follows the hide-balances choice and the wallet (again, when already following).
    void listenDataStream();
    /// Ends what `listenDataStream` follows; the holder stays usable.
    void dispose();
    /// Hides or shows amounts in every screen that follows the application's choice.
    void update(bool hidden);
    [[nodiscard]] QCoro::Task<> loadCheckingTime();
    /// Closed while no window was ever read.
    [[nodiscard]] bool timeValid() const;
    [[nodiscard]] bool hasTimeChecking() const { return m_timeChecking.has_value(); }
    /// The main screen's start: load the account and the window.
    void initSavingProduct();

    [[nodiscard]] SvProductNavigator &navigator() const { return *m_navigator; }

private:
    QCoro::Task<> onGetAccount(Emitter emit);
    QCoro::Task<> onCreateAccount(Emitter emit);
    QCoro::Task<> onActionAccount(SvProductActionAccount event, Emitter emit);
    QCoro::Task<> onLoadTotalAccount(Emitter emit);
    void signSavingContract();

    std::unique_ptr<SvProductNavigator> m_navigator;
    std::unique_ptr<SvGetAccountUseCase> m_getAccount;
    std::unique_ptr<SvProductActionAccountUseCase> m_actionAccount;
    std::unique_ptr<SvProductActivatedAccountUseCase> m_activatedAccount;
    SavingRequestId m_activationId;
    SavingActionGuard m_activation;
    SavingActionGuard m_action;
    std::unique_ptr<SvGetTotalAccountUseCase> m_totalAccount;
    std::unique_ptr<SvTimeCheckingUseCase> m_timeCheckingUseCase;
    SvProductBlocHooks m_hooks;
    std::optional<SvProductTimeChecking> m_timeChecking;
    std::optional<qint64> m_lastWalletCash;
    rx::Subscription m_hiddenSub;
    rx::Subscription m_walletSub;
    TimerHandle m_startTimer;
};

} // namespace tovra::saving_product
