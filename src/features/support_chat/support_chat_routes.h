/*
 * Gives the navigator and the page registration one shared route key.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::support_chat {

inline constexpr RouteKey<void> kSupportChatRoute{routes::kSupportChat};

} // namespace tovra::support_chat
