#pragma once

#include "features/market/domain/model/company_simple.h"

#include <QString>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::market {

struct Stock;
struct StockListNavigatorDto;

/// The ways out of the stock lists and their rows. Every operation returns at once.
class StockListNavigator
{
public:
    virtual ~StockListNavigator() = default;
    /// "/market/stock_list" with the argument (or none).
    virtual void start(std::optional<StockListNavigatorDto> dto) = 0;
    virtual void toDetail(QString symbol, std::optional<CWDetail> cwDetail) = 0;
    virtual void toBuy() = 0;
    virtual void toSell() = 0;
    /// Only for a verified user.
    virtual void toDeposit() = 0;
    virtual void toWithdrawal() = 0;
};

/// `verified` runs the verification gate on the signed-in user's information (it shows why it
/// refused); the application installs it.
class StockListNavigatorImpl final : public StockListNavigator
{
public:
    StockListNavigatorImpl(NavigationServiceType &navigation, std::function<bool()> verified);

    void start(std::optional<StockListNavigatorDto> dto) override;
    void toDetail(QString symbol, std::optional<CWDetail> cwDetail) override;
    void toBuy() override;
    void toSell() override;
    void toDeposit() override;
    void toWithdrawal() override;

private:
    NavigationServiceType &m_navigation;
    std::function<bool()> m_verified;
};

} // namespace tovra::market
