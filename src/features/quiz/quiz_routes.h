/*
 * Defines a compile-time route key from routes::kQuiz, with void as its type argument.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::quiz {

inline constexpr RouteKey<void> kQuizRoute{routes::kQuiz};

} // namespace tovra::quiz
