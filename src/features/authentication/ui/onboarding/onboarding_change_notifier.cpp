/*
 * Keeps the checklist's step flags in line with the identity-record stream and turns taps into
 * navigation. Each record rebuilds the flags and notifies the listeners; onComplete() and
 * onTapStep() read them to choose a page. When no step is left, onComplete() starts a coroutine
 * that asks for confirmation, submits and closes the checklist.
 */
#include "features/authentication/ui/onboarding/onboarding_change_notifier.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "features/authentication/navigation/onboarding_navigator.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "platform/cache/cache_service.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"

#include <QPointer>

namespace tovra::authentication {

OnboardingChangeNotifier::OnboardingChangeNotifier(
    OnboardingNavigator &navigator, NavigationServiceType &navigation,
    std::shared_ptr<ekyc::EkycGetStreamUserBackendUseCase> recordStream,
    std::shared_ptr<ekyc::EkycConfirmCompleteUseCase> confirmComplete,
    std::function<void()> resetCaptureValues, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(navigator)
    , m_navigation(navigation)
    , m_recordStream(std::move(recordStream))
    , m_confirmComplete(std::move(confirmComplete))
    , m_resetCaptureValues(std::move(resetCaptureValues))
{
    // Without a stream there is no subscription and the flags keep their defaults.
    if (!m_recordStream)
        return;
    // The stream callbacks hold a QPointer, which turns null when the notifier is destroyed, so a
    // late record or error is dropped.
    const QPointer<OnboardingChangeNotifier> self(this);
    listenStream(m_recordStream->call().listen(
        [self](const account::UserBackend &record) {
            if (!self)
                return;
            self->m_flags = OnboardingFlags::fromRecord(record);
            self->notifyListeners();
        },
        [self](std::exception_ptr error) {
            if (self)
                self->trackError(error);
        }));
}

OnboardingChangeNotifier::~OnboardingChangeNotifier()
{
    if (m_resetCaptureValues)
        m_resetCaptureValues();
}

void OnboardingChangeNotifier::onComplete()
{
    // Filled in by nextStep(); a false result means there is no step to open, which leads to the
    // confirmation instead.
    OnboardingStep step{};
    if (!m_flags.nextStep(step)) {
        launch(this, confirmCompleteEkyc());
        return;
    }
    open(step);
}

void OnboardingChangeNotifier::onTapStep(OnboardingStep step)
{
    // A step that cannot be opened yet is ignored silently.
    if (m_flags.canOpen(step))
        open(step);
}

void OnboardingChangeNotifier::open(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::emailVerify:
        m_navigator.toEmailVerify();
        break;
    case OnboardingStep::takeDocument:
        m_navigator.toTakeDocument();
        break;
    case OnboardingStep::detectFace:
        m_navigator.toDetectFace();
        break;
    case OnboardingStep::answerQuestion:
        m_navigator.toAnswerQuestion();
        break;
    }
}

void OnboardingChangeNotifier::saveLastTimeRemind()
{
    // Uses the local calendar day: 23:30 UTC on 1 March is already "02/03" for a user at UTC+7.
    const QString today = datetime_helper::formatDateTime(tovra::clock().now().toLocalTime(),
                                                          QStringLiteral("dd/MM/yyyy"));
    launch(this, CacheService::shared().cacheLastTimeRemindEkyc(today));
}

QCoro::Task<> OnboardingChangeNotifier::confirmCompleteEkyc()
{
    const QPointer<OnboardingChangeNotifier> self(this);
    // Taken before the first await, because the members may be gone once the coroutine resumes.
    NavigationServiceType &navigation = m_navigation;
    const bool confirmed = co_await navigation.showConfirmDialog(
        i18n(QStringLiteral("confirm")), i18n(QStringLiteral("confirm_pending_ekyc_again")),
        i18n(QStringLiteral("Yes")));
    // The order matters: self is tested before m_confirmComplete, which is a member and can be
    // read only while the notifier lives.
    if (!self || !confirmed || !m_confirmComplete)
        co_return;

    // The local shared_ptr keeps the use case alive for the call even if the notifier is destroyed
    // meanwhile.
    const auto confirmComplete = m_confirmComplete;
    // The call is made outside the await: GCC 12 destroys captures of a temporary twice there.
    auto confirming = runWithLoading(
        navigation, [confirmComplete] { return confirmComplete->call(); },
        [self] {
            // Starts the whole flow again, dialog included, rather than just repeating the call.
            if (self)
                launch(self.data(), self->confirmCompleteEkyc());
        });
    const bool done = co_await std::move(confirming);
    if (!done)
        co_return;
    // The streams are cancelled before the page is popped, so no further record updates a
    // checklist that is closing.
    if (self)
        self->cancelAllStream();
    navigation.pop();
}

} // namespace tovra::authentication
