/*
 * Keys of the feature's two routes, used both to register the pages and to push them.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::feedback_center {

inline constexpr RouteKey<void> kFeedbackCenterRoute{routes::kFeedbackCenter};
inline constexpr RouteKey<void> kFeedbackHistoryRoute{routes::kFeedbackHistory};

} // namespace tovra::feedback_center
