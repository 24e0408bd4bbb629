#pragma once

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// Opens the verification finished screen and, from it, the VN30 group of the market.
class CongratulationFinishEkycNavigator
{
public:
    virtual ~CongratulationFinishEkycNavigator() = default;

    /// Pushes "/ekyc/congratulation_finish" with every earlier route removed.
    virtual void start() = 0;
    /// Pushes the group screen "/market_company_sector" with the code "vn30" on top.
    virtual void toVN30() = 0;
    /// The screen's way out, as the only route: the main tab bar in its place.
    virtual void toMainTabBar() = 0;
};

class CongratulationFinishEkycNavigatorImpl final : public CongratulationFinishEkycNavigator
{
public:
    explicit CongratulationFinishEkycNavigatorImpl(NavigationServiceType &navigation);

    void start() override;
    void toVN30() override;
    void toMainTabBar() override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::ekyc
