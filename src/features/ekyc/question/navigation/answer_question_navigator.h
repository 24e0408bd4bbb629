#pragma once

#include <QString>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// Opens the identity questionnaire and leads on from it.
class AnswerQuestionNavigator
{
public:
    virtual ~AnswerQuestionNavigator() = default;

    /// Pushes "/ekyc/answer_question".
    virtual void start() = 0;
    /// Pushes it and removes every route above "/onboarding".
    virtual void startWithPreviousIsOnboarding() = 0;
    /// The question's hint as a bottom sheet.
    virtual void openHintIdentify(const QString &hint) = 0;
    virtual void toUsageAgreement() = 0;
    /// Pops down to "/onboarding".
    virtual void backToOnboarding() = 0;
};

class AnswerQuestionNavigatorImpl final : public AnswerQuestionNavigator
{
public:
    explicit AnswerQuestionNavigatorImpl(NavigationServiceType &navigation);

    void start() override;
    void startWithPreviousIsOnboarding() override;
    void openHintIdentify(const QString &hint) override;
    /// Through the identity registry's `UsageAgreementNavigator` when registered.
    void toUsageAgreement() override;
    void backToOnboarding() override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::ekyc
