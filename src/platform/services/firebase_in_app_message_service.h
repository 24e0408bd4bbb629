#pragma once

#include <QCoroTask>

namespace tovra {

/// The hosted in-app messaging client; the desktop has none, so its event does nothing.
class FirebaseInAppMessageService
{
public:
    /// Created on first use; start-up calls it once.
    [[nodiscard]] static FirebaseInAppMessageService &share();

    [[nodiscard]] QCoro::Task<> triggerCommunityEvent();

private:
    FirebaseInAppMessageService() = default;
};

} // namespace tovra
