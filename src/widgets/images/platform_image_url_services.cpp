/*
 * Joins the image URL lookups to the two services behind them: the returned table sends four calls
 * to the cache and two to the storage, passing arguments and results through unchanged.
 */
#include "widgets/images/image_url_services.h"

#include "platform/cache/cache_service.h"
#include "platform/services/firebase_storage_service.h"

namespace tovra {

ImageUrlServices platformImageUrlServices(CacheService &cache, FirebaseStorageService &storage)
{
    ImageUrlServices services;
    // The lambdas hold the services by reference, so `cache` and `storage` must outlive the
    // returned table and its copies.
    services.getImageBySymbol = [&cache](QString symbol) {
        return cache.getImageBySymbol(std::move(symbol));
    };
    services.cacheCompanyImage = [&cache](const QString &symbol, const QString &url) {
        cache.cacheCompanyImage(symbol, url);
    };
    services.getImageFromCloudStorage = [&cache](QString path) {
        return cache.getImageFromCloudStorage(std::move(path));
    };
    services.saveImageFromCloudStorage = [&cache](const QString &path, const QString &url) {
        cache.saveImageFromCloudStorage(path, url);
    };
    services.getImagesStockUrl = [&storage](QString symbol) {
        return storage.getImagesStockUrl(std::move(symbol));
    };
    services.getDownloadURL = [&storage](QString path) {
        return storage.getDownloadURL(std::move(path));
    };
    return services;
}

} // namespace tovra
