/*
 * Asks whether to open the system's webcam privacy settings and then pops the page, whatever the
 * answer. Confirming adds only the opening of the settings; cancelling goes straight to the pop.
 * The navigation service must outlive the dialog, since it is used again after the wait.
 */
#include "features/ekyc/document_capture/ui/ekyc_camera_prompt.h"

#include "core/i18n.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QDesktopServices>
#include <QUrl>

namespace tovra::ekyc {

QCoro::Task<> ekycOpenCameraSettings(NavigationServiceType &navigation)
{
    NavigationServiceType *shown = &navigation;
    auto asking = shown->showConfirmDialog(i18n(QStringLiteral("camera_permission_title")),
                                           i18n(QStringLiteral("camera_permission_description")),
                                           i18n(QStringLiteral("open_setting")),
                                           i18n(QStringLiteral("cancel")));
    const bool confirmed = co_await std::move(asking);
    // The desktop's privacy settings stand for the application's page of the system settings.
    if (confirmed)
        QDesktopServices::openUrl(QUrl(QStringLiteral("ms-settings:privacy-webcam")));
    shown->pop();
}

} // namespace tovra::ekyc
