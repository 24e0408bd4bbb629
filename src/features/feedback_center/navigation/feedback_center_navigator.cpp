/*
 * Keeps the hooks installed by the application and carries out the feature's navigation.
 * configureFeedbackCenter() has to run before feedbackCenterHooks() is first called, which throws
 * otherwise. The navigator pushes the two routes and shows the success dialog, whose callbacks
 * lead to the history or to the toHome hook.
 */
#include "features/feedback_center/navigation/feedback_center_navigator.h"

#include "core/launch.h"
#include "features/feedback_center/feedback_center_routes.h"
#include "features/feedback_center/ui/feedback_success_dialog.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

#include <optional>
#include <stdexcept>

namespace tovra::feedback_center {

namespace {

// The optional tells hooks that were never installed from installed hooks whose functions are
// empty.
std::optional<FeedbackCenterHooks> &installed()
{
    static std::optional<FeedbackCenterHooks> hooks;
    return hooks;
}

} // namespace

void configureFeedbackCenter(FeedbackCenterHooks hooks)
{
    // A later call replaces all the hooks at once, and references handed out earlier then see the
    // new ones.
    installed() = std::move(hooks);
}

const FeedbackCenterHooks &feedbackCenterHooks()
{
    if (!installed())
        throw std::logic_error("the feedback center was not configured");
    return *installed();
}

void FeedBackCenterNavigatorImpl::start()
{
    launch(nullptr, m_navigation.push(feedback_center::kFeedbackCenterRoute));
}

void FeedBackCenterNavigatorImpl::showFeedbackSuccess()
{
    NavigationServiceType &navigation = m_navigation;
    auto *dialog = new FeedbackSuccessDialog([this] { toHistory(); },
                                             [] {
                                                 // Looked up when the callback runs; without a toHome
                                                 // hook it does nothing.
                                                 if (feedbackCenterHooks().toHome)
                                                     feedbackCenterHooks().toHome();
                                             });
    launch(nullptr, navigation.showDialogPage(dialog));
}

void FeedBackCenterNavigatorImpl::toHistory()
{
    launch(nullptr, m_navigation.push(feedback_center::kFeedbackHistoryRoute));
}

} // namespace tovra::feedback_center
