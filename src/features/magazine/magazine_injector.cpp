/*
 * Fills the magazine's container with recipes for its services, navigators, repositories and
 * blocs. The recipes look up the document client, the hooks and the navigation service when they
 * run, not when they are registered. Those must therefore be in place before the first object is
 * requested, though not before `initDI`. The data source, the course and lesson navigators and the
 * blocs are lazy singletons; the rest is made anew for each `create`.
 */
#include "features/magazine/magazine_injector.h"

#include "core/registry/container.h"
#include "features/magazine/data/magazine_blog_service.h"
#include "features/magazine/data/magazine_education_repository_impl.h"
#include "features/magazine/data/magazine_news_repository_impl.h"
#include "features/magazine/magazine_hooks.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/blogs/blog_bloc.h"
#include "platform/cache/cache_service.h"
#include "widgets/navigation/navigation_service_type.h"

#include <stdexcept>

namespace tovra::magazine {

namespace {

// A static inside the function exists from its first use, whichever source file calls first during
// start-up.
std::function<firestore::DocumentClient &()> &documentClientProvider()
{
    static std::function<firestore::DocumentClient &()> provider;
    return provider;
}

// Looks in the application's locator, not the magazine's container, and does so anew on each call.
NavigationServiceType &globalNavigation()
{
    return locator().get<NavigationServiceType>();
}

} // namespace

Container &magazineInjector()
{
    static Container container;
    return container;
}

// Stores the provider without calling it. A data source that is already built keeps its client
// until `initDI` resets it.
void setMagazineDocumentClient(std::function<firestore::DocumentClient &()> provider)
{
    documentClientProvider() = std::move(provider);
}

QCoro::Task<> MagazineInjector::initDI()
{
    Container &c = container();
    // Registrations survive logout; a new start of the application builds them again on its
    // own clients and navigation.
    if (c.isRegistered<MagazineFirestoreDataSource>()) {
        // The data source stands for all five here, since one run of this function registers them
        // together.
        c.resetLazySingleton<MagazineFirestoreDataSource>();
        c.resetLazySingleton<EducationNavigator>();
        c.resetLazySingleton<EducationDetailNavigator>();
        // The blocs own navigators that refer to the earlier navigation service, so they have to
        // be rebuilt along with the two navigators above.
        c.resetLazySingleton<BlogBloc>();
        c.resetLazySingleton<BlogTagBloc>();
    }
    if (!c.isRegistered<MagazineFirestoreDataSource>())
        c.registerLazySingleton<MagazineFirestoreDataSource>([] {
            // Checked when the data source is built, so `initDI` itself succeeds without a
            // provider and the first use throws.
            if (!documentClientProvider())
                throw std::logic_error("magazine: the document database is not configured");
            return std::make_unique<MagazineFirestoreDataSourceImpl>(
                documentClientProvider()(), []() -> std::optional<QString> {
                    // Asked again at each call, so a sign-in or sign-out after the data source is
                    // built is noticed. A hook that is not installed counts as signed out.
                    const auto &userId = magazineHooks().userId;
                    return userId ? userId() : std::nullopt;
                });
        });
    if (!c.isRegistered<MagazineBlogService>())
        c.registerFactory<MagazineBlogService>(
            [] { return std::make_unique<MagazineBlogServiceImpl>(magazineBlogSettings()); });
    if (!c.isRegistered<EducationNavigator>())
        c.registerLazySingleton<EducationNavigator>(
            [] { return std::make_unique<EducationNavigatorImpl>(globalNavigation()); });
    if (!c.isRegistered<EducationDetailNavigator>())
        c.registerLazySingleton<EducationDetailNavigator>(
            [] { return std::make_unique<EducationDetailNavigatorImpl>(globalNavigation()); });
    if (!c.isRegistered<MagazineEducationRepository>())
        c.registerFactory<MagazineEducationRepository>([] {
            // Each repository is new, but all of them work on the one data source.
            return std::make_unique<MagazineEducationRepositoryImpl>(
                magazineInjector().get<MagazineFirestoreDataSource>());
        });
    if (!c.isRegistered<MagazineNewsRepository>())
        c.registerFactory<MagazineNewsRepository>([] {
            return std::make_unique<MagazineNewsRepositoryImpl>(
                magazineInjector().get<MagazineFirestoreDataSource>());
        });
    if (!c.isRegistered<BlogsNavigator>())
        c.registerFactory<BlogsNavigator>(
            [] { return std::make_unique<BlogsNavigatorImpl>(globalNavigation()); });
    // The blog's holders live for the whole run, made at their first use.
    if (!c.isRegistered<BlogBloc>())
        c.registerLazySingleton<BlogBloc>([] {
            // `create` passes ownership of the service and the navigator to the bloc. They are
            // resolved inside the recipe, so the order of the registrations in `initDI` does not
            // matter.
            Container &own = magazineInjector();
            return std::make_unique<BlogBloc>(own.create<MagazineBlogService>(),
                                              CacheService::shared(), own.create<BlogsNavigator>());
        });
    if (!c.isRegistered<BlogTagBloc>())
        c.registerLazySingleton<BlogTagBloc>([] {
            Container &own = magazineInjector();
            return std::make_unique<BlogTagBloc>(own.create<BlogsNavigator>(),
                                                 own.create<MagazineBlogService>());
        });
    co_await c.allReady();
}

} // namespace tovra::magazine
