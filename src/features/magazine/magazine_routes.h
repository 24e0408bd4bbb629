/*
 * Ties each of the magazine's route names to the type of argument its page takes. The navigators
 * push with these keys and `registerMagazinePages` registers builders for them, so both sides
 * share one definition and a push with an unsuitable argument does not compile.
 */
#pragma once

#include "features/magazine/domain/model/blog.h"
#include "features/magazine/navigation/magazine_route_params.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::magazine {

inline constexpr RouteKey<void> kEducationRoute{routes::kEducation};
inline constexpr RouteKey<void> kEducationSearchRoute{routes::kEducationSearch};
inline constexpr RouteKey<EducationDetailArgs> kEducationDetailRoute{routes::kEducationDetail};
inline constexpr RouteKey<CongratsParams> kEducationDetailCongratsRoute{
    routes::kEducationDetailCongrats};
inline constexpr RouteKey<void> kEducationDetailSurveyRoute{routes::kEducationDetailSurvey};
inline constexpr RouteKey<BlogTag> kBlogsTagRoute{routes::kBlogsTag};
inline constexpr RouteKey<BlogDetailParam> kBlogsDetailRoute{routes::kBlogsDetail};

} // namespace tovra::magazine
