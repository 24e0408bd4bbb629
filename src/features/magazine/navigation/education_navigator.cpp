/*
 * Carries out the navigators' operations in two ways. Pages with a route key are pushed on the
 * navigation service, while the checklist, the watch lists, the deposit form and the market are
 * reached through the installed hooks, which keeps their features out of this code. The course
 * navigator makes a tracking call before each hook; the lesson navigator makes none.
 */
#include "features/magazine/navigation/education_navigator.h"

#include "core/launch.h"
#include "features/magazine/magazine_hooks.h"
#include "features/magazine/magazine_routes.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "features/saving_product/saving_product_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::magazine {

namespace {

// `type_identity_t` keeps the argument out of template deduction, so the key alone decides the
// type: with `kBlogsTagRoute` it is `BlogTag`, and whatever is passed must convert to that.
template<class Args>
void push(NavigationServiceType &navigation, const RouteKey<Args> &key,
          std::type_identity_t<Args> argument)
{
    launch(nullptr, navigation.push(key, std::move(argument)));
}

// A key without an argument needs its own overload, as no function can take a parameter of type
// `void`.
void push(NavigationServiceType &navigation, const RouteKey<void> &key)
{
    launch(nullptr, navigation.push(key));
}

// Calling an empty `std::function` throws, so a hook that is not installed turns the operation
// into one that does nothing.
void run(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

} // namespace

void EducationNavigatorImpl::start()
{
    push(m_navigation, kEducationRoute);
}

void EducationNavigatorImpl::toSectionDetail(const QString &chapterId,
                                             const ChapterLabels &chapterLabels, int index,
                                             bool hasWatchList)
{
    // The members are filled by position, and the labels come last here although they are the
    // second parameter.
    push(m_navigation, kEducationDetailRoute,
         EducationDetailArgs{chapterId, index, hasWatchList, chapterLabels});
}

void EducationNavigatorImpl::toSearch()
{
    push(m_navigation, kEducationSearchRoute);
}

void EducationNavigatorImpl::toEkyc()
{
    // Tracked before the hook is looked at, so the call is made even when no hook is installed.
    EduTracking::trackEkyc();
    run(magazineHooks().openOnboarding);
}

void EducationNavigatorImpl::toWatchList()
{
    EduTracking::trackWatchList();
    run(magazineHooks().showAllWatchLists);
}

void EducationNavigatorImpl::toDeposit()
{
    EduTracking::trackDeposit();
    run(magazineHooks().openDeposit);
}

void EducationDetailNavigatorImpl::start(const EducationDetailArgs &args)
{
    push(m_navigation, kEducationDetailRoute, args);
}

void EducationDetailNavigatorImpl::toCongrats(const CongratsParams &params)
{
    push(m_navigation, kEducationDetailCongratsRoute, params);
}

void EducationDetailNavigatorImpl::toSurvey()
{
    push(m_navigation, kEducationDetailSurveyRoute);
}

void EducationDetailNavigatorImpl::toSaving()
{
    // The one push here whose key belongs to another feature; the other outside pages go through
    // hooks.
    push(m_navigation, saving_product::kSavingMainRoute);
}

void EducationDetailNavigatorImpl::toWatchList()
{
    // Uses the same hook as the course navigator but without its tracking call, so taps in a
    // lesson are not counted here.
    run(magazineHooks().showAllWatchLists);
}

void EducationDetailNavigatorImpl::toDeposit()
{
    run(magazineHooks().openDeposit);
}

void EducationDetailNavigatorImpl::pop()
{
    m_navigation.pop();
}

void EducationDetailNavigatorImpl::toEkyc()
{
    run(magazineHooks().openOnboarding);
}

void EducationDetailNavigatorImpl::toMarket()
{
    run(magazineHooks().openMarket);
}

void EducationDetailNavigatorImpl::popToRoot()
{
    m_navigation.popToRoot();
}

void BlogsNavigatorImpl::toSectionDetail(const BlogDetailParam &param)
{
    // Opens a blog page, although the method shares its name with the one that opens a chapter in
    // `EducationNavigator`.
    push(m_navigation, kBlogsDetailRoute, param);
}

void BlogsNavigatorImpl::toSectionList(const BlogTag &tag)
{
    push(m_navigation, kBlogsTagRoute, tag);
}

} // namespace tovra::magazine
