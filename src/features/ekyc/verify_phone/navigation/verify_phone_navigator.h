#pragma once

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// Navigation of the phone-number screen: it only closes itself.
class VerifyPhoneNavigator
{
public:
    virtual ~VerifyPhoneNavigator() = default;

    /// Pops the top route.
    virtual void pop() = 0;
};

class VerifyPhoneNavigatorImpl final : public VerifyPhoneNavigator
{
public:
    explicit VerifyPhoneNavigatorImpl(NavigationServiceType &navigation);

    void pop() override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::ekyc
