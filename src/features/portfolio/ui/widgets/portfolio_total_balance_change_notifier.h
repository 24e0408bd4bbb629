#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/rx/subject.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/balance_overview.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "platform/legacy/base_response.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace tovra::portfolio {

/// What the total-assets card reads; the savings and the prices are other features.
struct PortfolioTotalBalanceDependencies
{
    /// The signed-in user's full name.
    std::function<QString()> fullName;
    /// The application-wide hide-balances switch.
    rx::BehaviorSubject<bool> &hiddenBalance;
    std::function<rx::Stream<market::LivePrices>()> livePrices;
    std::function<rx::Stream<market::Wallet>()> walletChanges;
    /// Throws on failure.
    std::function<QCoro::Task<saving_product::SavingProfileV2>()> savingProfile;
    std::function<QCoro::Task<BaseResponse<BalanceOverview>>()> balance;
};

/// State of the home's total-assets card; lives as long as the card.
class PortfolioTotalBalanceChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    explicit PortfolioTotalBalanceChangeNotifier(PortfolioTotalBalanceDependencies dependencies,
                                                 QObject *parent = nullptr);
    ~PortfolioTotalBalanceChangeNotifier() override;

    /// Starts hidden until the switch replays its value.
    [[nodiscard]] bool isHidden() const { return m_isHidden; }
    [[nodiscard]] const std::optional<market::Wallet> &wallet() const { return m_wallet; }
    [[nodiscard]] const std::optional<saving_product::SavingProfileV2> &savingProfile() const
    {
        return m_savingProfile;
    }
    [[nodiscard]] QString fullName() const;
    /// The wallet's truncated value plus the fixed-term savings; flexible savings left out.
    [[nodiscard]] qint64 totalAsset() const;
    /// Whether the savings row shows: a profile is loaded and the user has savings.
    [[nodiscard]] bool showsSavings() const;

    /// Sets the application-wide switch; the card follows it like every other listener.
    void updateHiddenBalance(bool value);

    void dispose() override;

private:
    void loadSavingProfile();
    [[nodiscard]] QCoro::Task<> reloadBalance();

    PortfolioTotalBalanceDependencies m_deps;
    bool m_isHidden = true;
    std::optional<market::Wallet> m_wallet;
    /// The last wallet the stream published, before prices.
    std::optional<market::Wallet> m_publishedWallet;
    market::LivePrices m_liveStocks;
    std::optional<saving_product::SavingProfileV2> m_savingProfile;
};

} // namespace tovra::portfolio
