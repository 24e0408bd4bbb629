/*
 * Binds the magazine's route keys to functions that build their pages from the container, the
 * hooks and the navigation service. Registering resolves nothing: dependencies are fetched
 * whenever a page is built, so hooks and container must be ready before the first page opens, not
 * before `registerMagazinePages`. Notifiers are made for one page and handed over to it, while the
 * blog's blocs and the course navigator are shared through the container.
 */
#include "features/magazine/magazine_pages.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/magazine/blog_pages.h"
#include "features/magazine/data/magazine_blog_service.h"
#include "features/magazine/domain/magazine_education_repository.h"
#include "features/magazine/magazine_hooks.h"
#include "features/magazine/magazine_injector.h"
#include "features/magazine/magazine_routes.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/blogs/blog_bloc.h"
#include "features/magazine/ui/blogs/blogs_screen.h"
#include "features/magazine/ui/congrats/congrats_change_notifier.h"
#include "features/magazine/ui/congrats/congrats_screen.h"
#include "features/magazine/ui/education/edu_first_time_dialog.h"
#include "features/magazine/ui/education/education_change_notifier.h"
#include "features/magazine/ui/education/education_screen.h"
#include "features/magazine/ui/education_detail/education_detail_screen.h"
#include "features/magazine/ui/education_search/education_search_notifier.h"
#include "features/magazine/ui/education_search/education_search_screen.h"
#include "features/magazine/ui/magazine_tab_bar/magazine_tab_bar.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "platform/audio/audio_player.h"
#include "shared/layout/size_config.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::magazine {

namespace {

// Pages use the application's navigation service from the global locator, the same one that the
// container's navigators are built on.
NavigationServiceType &pagesNavigation()
{
    return locator().get<NavigationServiceType>();
}

// A new repository owned by the caller. The lesson page is given this function itself, the other
// pages its result.
std::unique_ptr<MagazineEducationRepository> repository()
{
    return magazineInjector().create<MagazineEducationRepository>();
}

// The blocs come from `get`, so the blog tab, the tag page and the detail page share their state.
// The navigator is made for one page, and the last member is a function that makes a blog service
// whenever it is called.
BlogScreenDeps blogDeps()
{
    Container &own = magazineInjector();
    return BlogScreenDeps{own.get<BlogBloc>(),
                          own.get<BlogTagBloc>(),
                          std::shared_ptr<BlogsNavigator>(own.create<BlogsNavigator>()),
                          pagesNavigation(),
                          magazineBlogSettings().tagIds,
                          [] { return magazineInjector().create<MagazineBlogService>(); }};
}

QWidget *educationScreen()
{
    const MagazineHooks &hooks = magazineHooks();
    auto &navigator = magazineInjector().get<EducationNavigator>();
    // User information, watch-list count and screen width are passed as functions, not values, so
    // the notifier can ask for the current state instead of one fixed at opening.
    auto notifier = std::make_unique<EducationChangeNotifier>(
        EducationChangeNotifier::Deps{repository(), navigator, pagesNavigation(), hooks.userInfo,
                                      hooks.watchListCount, &SizeConfig::screenWidth});
    return new EducationScreen(std::move(notifier), navigator, pagesNavigation());
}

} // namespace

// A builder's parameter follows the argument type of its key: a `RouteKey<void>` has a builder
// without parameters, `kBlogsTagRoute` one that takes a `BlogTag`. Change the key and the builder
// together.
void registerMagazinePages(RouteTable &table)
{
    table.registerPage(kEducationRoute, []() -> QWidget * {
        // The tab bar gets two builder functions instead of finished screens. `blogDeps` is called
        // inside the second, so the blog's blocs are not created until the blog screen is built.
        return new MagazineTabBarView(MagazineTabBarType::edu, &educationScreen,
                                      [] { return new BlogScreen(blogDeps()); });
    });
    table.registerPage(kEducationSearchRoute, []() -> QWidget * {
        // A new model for each opening; its navigator is the singleton that the course screen uses
        // too.
        auto model = std::make_unique<EducationSearchNotifier>(EducationSearchNotifier::Deps{
            repository(), magazineInjector().get<EducationNavigator>(), pagesNavigation(),
            magazineHooks().watchListCount});
        return new EducationSearchScreen(std::move(model), pagesNavigation());
    });
    table.registerPage(kEducationDetailRoute, [](const EducationDetailArgs &argument) -> QWidget * {
        const MagazineHooks &hooks = magazineHooks();
        // `&repository` passes the function, so the page makes a repository when it needs one. The
        // audio player comes as a factory in the same way.
        return new EducationDetailScreen(
            argument, {&repository, magazineInjector().get<EducationDetailNavigator>(),
                       hooks.downloadUrl, hooks.createAudioPlayer});
    });
    table.registerPage(
        kEducationDetailCongratsRoute, [](const CongratsParams &argument) -> QWidget * {
            // The argument is const, so it is copied to have something that can be moved into the
            // screen.
            auto params = argument;
            // Must come before the `std::move` below, as it still reads `params`.
            auto notifier = std::make_unique<CongratsChangeNotifier>(
                params.index, params.hasWatchList, params.isLast, magazineHooks().userInfo);
            return new CongratsScreen(std::move(params), std::move(notifier), pagesNavigation());
        });
    table.registerPage(kEducationDetailSurveyRoute, []() -> QWidget * {
        auto notifier = std::make_unique<EducationSurveyChangeNotifier>(
            EducationSurveyChangeNotifier::Deps{repository(), pagesNavigation()});
        return new EducationSurveyScreen(std::move(notifier), pagesNavigation());
    });
    // Tag and detail pages call `blogDeps` at each opening: a new navigator, but the same two
    // blocs.
    table.registerPage(kBlogsTagRoute, [](const BlogTag &argument) -> QWidget * {
        return new BlogsTagScreen(argument, blogDeps());
    });
    table.registerPage(kBlogsDetailRoute, [](const BlogDetailParam &argument) -> QWidget * {
        return new BlogDetailScreen(argument, blogDeps());
    });
}

// Shows the dialog on the navigation service it is given and returns without waiting for the
// dialog to close.
void showEducationFirstTimeUser(NavigationServiceType &navigation)
{
    // The callback captures nothing and looks up the navigator when it runs, so it holds no
    // reference that a later `initDI` could leave dangling. The course then opens through the
    // container's navigator, not through the `navigation` passed in here.
    auto *dialog = new EducationFirstTimeUser([] {
        EduTracking::trackFirstTimeUser();
        magazineInjector().get<EducationNavigator>().start();
    });
    launch(nullptr, navigation.showDialogPage(dialog));
}

} // namespace tovra::magazine
