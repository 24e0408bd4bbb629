#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/authentication/ui/onboarding/onboarding_flags.h"

#include <functional>
#include <memory>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {
class EkycConfirmCompleteUseCase;
class EkycGetStreamUserBackendUseCase;
} // namespace tovra::ekyc

namespace tovra::authentication {

class OnboardingNavigator;

/// The checklist's state: the step flags follow the identity-record stream.
class OnboardingChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    OnboardingChangeNotifier(OnboardingNavigator &navigator, NavigationServiceType &navigation,
                             std::shared_ptr<ekyc::EkycGetStreamUserBackendUseCase> recordStream,
                             std::shared_ptr<ekyc::EkycConfirmCompleteUseCase> confirmComplete,
                             std::function<void()> resetCaptureValues = {},
                             QObject *parent = nullptr);
    /// Closing the checklist forgets the identity capture in progress.
    ~OnboardingChangeNotifier() override;

    [[nodiscard]] const OnboardingFlags &flags() const { return m_flags; }
    [[nodiscard]] bool isEmailVerified() const { return m_flags.isEmailVerified; }
    [[nodiscard]] bool isDocumentTaken() const { return m_flags.isDocumentTaken; }
    [[nodiscard]] bool isFaceDetected() const { return m_flags.isFaceDetected; }
    [[nodiscard]] bool isQuestionDone() const { return m_flags.isQuestionDone; }
    [[nodiscard]] bool isEkycFailed() const { return m_flags.isEkycFailed; }

    /// Opens the next step to do, or asks to submit a failed verification again.
    void onComplete();
    /// A tap on a step row: opens it only when the row can be opened.
    void onTapStep(OnboardingStep step);
    /// Remembers today (dd/MM/yyyy) so that sign-in skips the checklist for the rest of the day.
    void saveLastTimeRemind();

private:
    void open(OnboardingStep step);
    [[nodiscard]] QCoro::Task<> confirmCompleteEkyc();

    OnboardingNavigator &m_navigator;
    NavigationServiceType &m_navigation;
    std::shared_ptr<ekyc::EkycGetStreamUserBackendUseCase> m_recordStream;
    std::shared_ptr<ekyc::EkycConfirmCompleteUseCase> m_confirmComplete;
    std::function<void()> m_resetCaptureValues;
    OnboardingFlags m_flags;
};

} // namespace tovra::authentication
