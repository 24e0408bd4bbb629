#pragma once

#include "platform/models/first_time_user_step.h"

#include <QString>

namespace tovra::screens {

/// The home's analytics events.
class HomeTracking
{
public:
    static void trackHomeScreen();
    /// The first-time card's banner; nothing for `done`.
    static void trackStartCardClick(FirstTimeUserStep step);
    /// `stepTitle` is the current step's checklist title.
    static void trackStartCardChevronClick(const QString &stepTitle);
    static void trackCampaign(const QString &name);
};

} // namespace tovra::screens
