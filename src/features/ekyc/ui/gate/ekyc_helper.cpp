/*
 * Turns a user's verification status into a yes or no and, when the answer is no, explains it in a
 * message sheet. The function returns without waiting for the sheet, so the result does not depend
 * on what the user does there.
 */
#include "features/ekyc/ui/gate/ekyc_helper.h"

#include "core/i18n.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::ekyc {

bool checkEkycCondition(const account::UserInfoV2 &userInfo, NavigationServiceType &navigation,
                        std::function<void()> openOnboarding,
                        const std::optional<QString> &customMessage)
{
    switch (userInfo.ekycStatus) {
    case EkycStatus::complete:
        return true;
    case EkycStatus::incomplete: {
        // An empty custom text counts as none, so the sheet is not left without a message.
        const QString message = customMessage && !customMessage->isEmpty()
                                    ? *customMessage
                                    : i18n(QStringLiteral("ekyc_incomplete_mesage"));
        navigation.showMessageBottomSheet(message, std::nullopt,
                                          i18n(QStringLiteral("ekyc_incomplete_button")),
                                          std::move(openOnboarding));
        return false;
    }
    case EkycStatus::failed:
        navigation.showMessageBottomSheet(i18n(QStringLiteral("ekyc_failed_mesage")), std::nullopt,
                                          i18n(QStringLiteral("ekyc_failed_button")),
                                          std::move(openOnboarding));
        return false;
    // A pending user has nothing to do but wait, so the sheet gets a title and no action, and
    // `openOnboarding` is dropped.
    case EkycStatus::pending:
        navigation.showMessageBottomSheet(i18n(QStringLiteral("ekyc_pending_mesage")),
                                          i18n(QStringLiteral("ekyc_pending_title")));
        return false;
    }
    // Reached only by a status that matches no case; it is refused, without a sheet.
    return false;
}

} // namespace tovra::ekyc
