/*
 * Turns a failed savings action into one dialog, testing for a request that may have gone through
 * before looking at the kind of failure. That order matters: a failure matching both tests must
 * trigger the reload, not just show its own text. Failures with their own text are shown without
 * being recorded; the other two outcomes are recorded.
 */
#include "features/saving_product/ui/bloc/saving_failure.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/saving_product/domain/saving_request_id.h"
#include "platform/api/api_exception.h"
#include "platform/api/may_have_gone_through.h"
#include "platform/api/network_exception.h"
#include "platform/identity/identity_exception.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::saving_product {

namespace {

// Backend refusals and identity failures have texts of their own; a connection that broke has
// the network text.
bool hasItsOwnText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &) {
        return true;
    } catch (const IdentityException &) {
        return true;
    } catch (const NetworkException &network) {
        // Other network errors return false, so they get the plain text and are recorded.
        return network.isSocketError();
    } catch (...) {
        return false;
    }
}

} // namespace

void showSavingFailure(NavigationServiceType &navigation, const std::exception_ptr &failure,
                       const std::optional<QString> &title)
{
    if (mayHaveGoneThrough(failure)) {
        TrackingService::shared().recordError(failure);
        NotificationCenter::post(QStringLiteral("savingDidChangeProfile"));
        navigation.showMessageDialog(i18n(QStringLiteral("sv_request_unconfirmed")));
        return;
    }
    // The null test comes first because rethrowing a null exception_ptr is undefined behaviour.
    if (failure && hasItsOwnText(failure)) {
        navigation.showExceptionDialog(failure, title);
        return;
    }
    TrackingService::shared().recordError(failure);
    navigation.showExceptionDialog(QStringLiteral("sv_request_failed"), title);
}

} // namespace tovra::saving_product
