#pragma once

#include <QCoroTask>
#include <QString>

#include <any>

namespace tovra {
class NavigationServiceType;
}
namespace tovra::account {
struct UserInfoV2;
}

namespace tovra::screens {

/// Where the home's taps lead; each returns at once.
class HomeNavigator
{
public:
    virtual ~HomeNavigator() = default;
    /// The verification checklist.
    virtual void toEkyc() = 0;
    /// The deposit input, once the verification gate lets `userInfo` through.
    virtual void toDeposit(const account::UserInfoV2 &userInfo) = 0;
    /// Back to the tab bar on the market tab.
    virtual void toMarketPlace() = 0;
    virtual void toEducation() = 0;
    virtual void toInviteMe() = 0;
    virtual void toAward() = 0;
    virtual void toDetailCampaign(const QString &id) = 0;
    /// The education introduction; its button opens education.
    virtual void toEduIntroduce() = 0;
    virtual void toSaving() = 0;
};

class HomeNavigatorImpl final : public HomeNavigator
{
public:
    explicit HomeNavigatorImpl(NavigationServiceType &navigation);

    void toEkyc() override;
    void toDeposit(const account::UserInfoV2 &userInfo) override;
    void toMarketPlace() override;
    void toEducation() override;
    void toInviteMe() override;
    void toAward() override;
    void toDetailCampaign(const QString &id) override;
    void toEduIntroduce() override;
    void toSaving() override;

private:
    static void open(QCoro::Task<std::any> pushing);

    NavigationServiceType &m_navigation;
};

} // namespace tovra::screens
