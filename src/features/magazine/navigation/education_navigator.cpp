#include "features/magazine/navigation/education_navigator.h"

#include "core/launch.h"
#include "features/magazine/magazine_hooks.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::magazine {

namespace {

void push(NavigationServiceType &navigation, const char *route, std::any argument = {})
{
    launch(nullptr, navigation.push(QLatin1String(route), std::move(argument)));
}

void run(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

} // namespace

void EducationNavigatorImpl::start()
{
    push(m_navigation, routes::kEducation);
}

void EducationNavigatorImpl::toSectionDetail(const QString &chapterId,
                                             const ChapterLabels &chapterLabels, int index,
                                             bool hasWatchList)
{
    push(m_navigation, routes::kEducationDetail,
         EducationDetailArgs{chapterId, index, hasWatchList, chapterLabels});
}

void EducationNavigatorImpl::toSearch()
{
    push(m_navigation, routes::kEducationSearch);
}

void EducationNavigatorImpl::toEkyc()
{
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
    push(m_navigation, routes::kDwDepositInput);
}

void EducationDetailNavigatorImpl::start(const EducationDetailArgs &args)
{
    push(m_navigation, routes::kEducationDetail, args);
}

void EducationDetailNavigatorImpl::toCongrats(const CongratsParams &params)
{
    push(m_navigation, routes::kEducationDetailCongrats, params);
}

void EducationDetailNavigatorImpl::toSurvey()
{
    push(m_navigation, routes::kEducationDetailSurvey);
}

void EducationDetailNavigatorImpl::toSaving()
{
    push(m_navigation, routes::kSavingMain);
}

void EducationDetailNavigatorImpl::toWatchList()
{
    run(magazineHooks().showAllWatchLists);
}

void EducationDetailNavigatorImpl::toDeposit()
{
    push(m_navigation, routes::kDwDepositInput);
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
    push(m_navigation, routes::kBlogsDetail, param);
}

void BlogsNavigatorImpl::toSectionList(const BlogTag &tag)
{
    push(m_navigation, routes::kBlogsTag, tag);
}

} // namespace tovra::magazine
