#pragma once

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// Opens the usage agreement and, once the verification is confirmed, the finished screen.
class UsageAgreementNavigator
{
public:
    virtual ~UsageAgreementNavigator() = default;

    /// Pushes "/ekyc/usage_agreement" without arguments.
    virtual void start() = 0;
    /// The finished screen replaces the whole navigation history.
    virtual void toCongratulationFinish() = 0;
};

class UsageAgreementNavigatorImpl final : public UsageAgreementNavigator
{
public:
    explicit UsageAgreementNavigatorImpl(NavigationServiceType &navigation);

    void start() override;
    /// Through the identity registry's `CongratulationFinishEkycNavigator` when registered.
    void toCongratulationFinish() override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::ekyc
