#pragma once

#include <functional>

namespace tovra {
class NavigationServiceType;
class RouteTable;
} // namespace tovra

namespace tovra::magazine {

/// The magazine's routes: "/education" and its lesson pages, the course search and the blog's
/// two named routes.
void registerMagazinePages(RouteTable &table);

/// The first-time invitation to the course as a dialog that a tap outside closes; its button
/// sends "edu_1st_time_user" and opens the course over it.
void showEducationFirstTimeUser(NavigationServiceType &navigation);

} // namespace tovra::magazine
