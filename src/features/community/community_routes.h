/*
 * Typed keys for the community's routes. The type argument states what a page is opened with: a
 * text for the post detail, a report pointer for the report page, nothing for the feed.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <QString>

namespace tovra::community {

class CmPostReport;

inline constexpr RouteKey<QString> kNewsfeedCommunityPostDetailRoute{
    routes::kNewsfeedCommunityPostDetail};
inline constexpr RouteKey<CmPostReport *> kNewsfeedCommunityPostReportRoute{
    routes::kNewsfeedCommunityPostReport};
inline constexpr RouteKey<void> kNewsfeedCommunityRoute{routes::kNewsfeedCommunity};

} // namespace tovra::community
