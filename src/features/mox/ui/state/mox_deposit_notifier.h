#pragma once

#include "core/bases/core_change_notifier.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::community {
class CmProfileRepository;
}
namespace tovra::portfolio {
class GetBalanceOverviewUseCase;
}

namespace tovra::mox {

class MoxConfig;
class MoxNavigator;
class MoxService;

/// The registration with a first transfer: the own money that can be moved, the amount chosen
/// in steps from the configured minimum, and the registration itself.
class MoxDepositNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        std::unique_ptr<MoxService> service;
        portfolio::GetBalanceOverviewUseCase *balance = nullptr;
        MoxConfig *config = nullptr;
        std::unique_ptr<MoxNavigator> navigator;
        /// Reached at call time: the community's repository belongs to the signed-in user.
        std::function<community::CmProfileRepository &()> profileRepository;
        /// Starts the application's contest wallet holder.
        std::function<void()> startWallet;
        /// Reloads the board silently: the new player's own row is on it from now on.
        std::function<void()> reloadLeaderboard;
    };

    /// Reads the balance and listens to "didRecieveDeposit" to read it again.
    explicit MoxDepositNotifier(Deps deps, QObject *parent = nullptr);
    ~MoxDepositNotifier() override;

    /// The configuration's smallest first transfer, read at construction.
    [[nodiscard]] qint64 minimumDepositAmount() const { return m_minimumDepositAmount; }
    /// Own money that can be moved: amount less the blocked amount, at least 0.
    [[nodiscard]] qint64 availableBalance() const { return m_availableBalance; }
    [[nodiscard]] bool balanceLoaded() const { return m_balanceLoaded; }
    /// The chosen amount; the minimum until one is chosen.
    [[nodiscard]] qint64 inputPrice() const;
    [[nodiscard]] bool removeButtonActive() const;
    /// The shortfall; meaningful when positive.
    [[nodiscard]] qint64 enoughPrice() const;
    [[nodiscard]] bool priceValid() const;

    void refreshBalance();
    /// One registration step up.
    void addPrice();
    /// One registration step down; the screen offers it only while `removeButtonActive`.
    void removePrice();
    void setInputPrice(qint64 amount);
    void toDeposit();

    /// The button: registers, then posts "didChangePortfolios" and starts the contest wallet,
    /// whatever the outcome.
    [[nodiscard]] QCoro::Task<> moxRegister();
    /// Creates the community profile when there is none, then registers; sends the event and
    /// posts "didChangePortfolios" whatever the registration's outcome. Failures show the
    /// exception dialog and are not passed on.
    [[nodiscard]] QCoro::Task<> registerMox();
    /// The request: on success the user is registered and the contestant screen opens; on
    /// failure the exception dialog shows and the balance is read again.
    [[nodiscard]] QCoro::Task<> transferBalanceAndRegister();

    void dispose() override;

private:
    [[nodiscard]] QCoro::Task<> readBalance();

    Deps m_deps;
    qint64 m_minimumDepositAmount = 0;
    qint64 m_availableBalance = 0;
    bool m_balanceLoaded = false;
    std::optional<qint64> m_enteredAmount;
};

} // namespace tovra::mox
