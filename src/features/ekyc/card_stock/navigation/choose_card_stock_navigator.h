#pragma once

#include <QString>

#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// Opens the free-stock card game for an award.
class ChooseCardStockNavigator
{
public:
    virtual ~ChooseCardStockNavigator() = default;

    /// Pushes "/ekyc/choose_card_stock" with the award id (a text) as the argument.
    virtual void start(std::optional<QString> awardId = std::nullopt) = 0;
    /// Pops every route down to the first one.
    virtual void toMainTabBar() = 0;
    virtual void close() = 0;
};

class ChooseCardStockNavigatorImpl final : public ChooseCardStockNavigator
{
public:
    explicit ChooseCardStockNavigatorImpl(NavigationServiceType &navigation);

    void start(std::optional<QString> awardId = std::nullopt) override;
    void toMainTabBar() override;
    void close() override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::ekyc
