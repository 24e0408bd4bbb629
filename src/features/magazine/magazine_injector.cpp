#include "features/magazine/magazine_injector.h"

#include "core/registry/container.h"
#include "features/magazine/data/magazine_news_repository_impl.h"

#include <stdexcept>

namespace tovra::magazine {

namespace {

std::function<firestore::DocumentClient &()> &documentClientProvider()
{
    static std::function<firestore::DocumentClient &()> provider;
    return provider;
}

} // namespace

Container &magazineInjector()
{
    static Container container;
    return container;
}

void setMagazineDocumentClient(std::function<firestore::DocumentClient &()> provider)
{
    documentClientProvider() = std::move(provider);
}

QCoro::Task<> MagazineInjector::initDI()
{
    Container &c = container();
    if (!c.isRegistered<MagazineFirestoreDataSource>())
        c.registerLazySingleton<MagazineFirestoreDataSource>([] {
            if (!documentClientProvider())
                throw std::logic_error("magazine: the document database is not configured");
            return std::make_unique<MagazineFirestoreDataSourceImpl>(documentClientProvider()());
        });
    if (!c.isRegistered<MagazineNewsRepository>())
        c.registerFactory<MagazineNewsRepository>([] {
            return std::make_unique<MagazineNewsRepositoryImpl>(
                magazineInjector().get<MagazineFirestoreDataSource>());
        });
    co_await c.allReady();
}

} // namespace tovra::magazine
