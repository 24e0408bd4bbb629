/*
 * Resolves stock symbols and storage paths to image addresses, calling out through one replaceable
 * table of functions. An empty symbol or path is answered on the spot; otherwise `launch` starts a
 * coroutine that tries the stored address where that is wanted, then the storage, and saves what
 * the storage gives. The coroutines hold the asker as a QPointer and test it before they answer. A
 * separate set of claimed keys lets callers limit their repeated lookups.
 */
#include "widgets/images/image_url_resolver.h"

#include "core/launch.h"
#include "core/tracking_service.h"
#include "widgets/images/image_url_services.h"

#include <QObject>
#include <QPointer>
#include <QSet>

namespace tovra {

namespace {
ImageUrlServices &storedImageServices()
{
    static ImageUrlServices services;
    return services;
}

QSet<QString> &freshLookups()
{
    static QSet<QString> keys;
    return keys;
}

QCoro::Task<> resolveLogo(QString symbol, bool network, QPointer<QObject> context,
                          image_url_resolver::Answer answer)
{
    // The reference stays valid across each co_await, because setImageUrlServices assigns into the
    // same static object; a function looked up after such a change is the new one.
    const auto &services = imageUrlServices();
    QString url;
    bool failed = false;
    // With `network` set the stored address is not read, but the fresh one is still handed to
    // cacheCompanyImage below.
    if (!network && services.getImageBySymbol) {
        QString cached;
        try {
            cached = co_await services.getImageBySymbol(symbol);
        } catch (...) {
            cached.clear(); // an unreadable cache entry counts as none
        }
        if (!cached.isEmpty()) {
            // The asker may have been destroyed while the coroutine was suspended, so this is
            // tested after the wait.
            if (context)
                answer(cached);
            co_return;
        }
    }
    try {
        // Thrown so that a missing function takes the same way as a failed call: recorded, not
        // cached, and answered with "".
        if (!services.getImagesStockUrl)
            throw std::runtime_error("no storage client");
        url = co_await services.getImagesStockUrl(symbol);
    } catch (...) {
        TrackingService::shared().recordError(std::current_exception());
        failed = true;
    }
    if (!failed && services.cacheCompanyImage)
        services.cacheCompanyImage(symbol, url);
    if (failed)
        url.clear();
    if (context)
        answer(url);
}

QCoro::Task<std::optional<QString>> cloudUrlFromStorage(QString path)
{
    const auto &services = imageUrlServices();
    std::optional<QString> url;
    try {
        if (services.getDownloadURL)
            url = co_await services.getDownloadURL(path);
    } catch (...) {
        url.reset(); // no error is shown: the placeholder stays
    }
    if (url && services.saveImageFromCloudStorage)
        services.saveImageFromCloudStorage(path, *url);
    co_return url;
}

QCoro::Task<> resolveCachedCloudUrl(QString path, QPointer<QObject> context,
                                    image_url_resolver::CloudAnswer answer)
{
    const auto &services = imageUrlServices();
    if (services.getImageFromCloudStorage) {
        std::optional<QString> cached;
        try {
            cached = co_await services.getImageFromCloudStorage(path);
        } catch (...) {
            cached.reset(); // an unreadable cache entry counts as none
        }
        // Tests for a value, not for text: a stored "" counts as a hit here, while resolveLogo
        // takes "" as nothing stored.
        if (cached) {
            if (context)
                answer(cached, true);
            co_return;
        }
    }
    const std::optional<QString> url = co_await cloudUrlFromStorage(path);
    if (context)
        answer(url, false);
}

QCoro::Task<> resolveCloudUrl(QString path, QPointer<QObject> context,
                              image_url_resolver::OptionalAnswer answer)
{
    const std::optional<QString> url = co_await cloudUrlFromStorage(path);
    if (context)
        answer(url);
}

} // namespace

ImageUrlServices &imageUrlServices()
{
    return storedImageServices();
}

void setImageUrlServices(ImageUrlServices services)
{
    storedImageServices() = std::move(services);
}

namespace image_url_resolver {

void companyLogo(const QString &symbol, bool network, QObject *context, Answer answer)
{
    if (symbol.isEmpty()) { // a row still without its stock: there is no logo to ask for
        // Runs before companyLogo returns, so the caller must be ready for its answer by then.
        answer(QString());
        return;
    }
    launch(context, resolveLogo(symbol, network, QPointer<QObject>(context), std::move(answer)));
}

void cloudUrlFromNetwork(const QString &path, QObject *context, OptionalAnswer answer)
{
    if (path.isEmpty()) {
        // An optional holding "", which the caller can tell from the empty optional of a failed
        // lookup.
        answer(QString());
        return;
    }
    launch(context, resolveCloudUrl(path, QPointer<QObject>(context), std::move(answer)));
}

void cloudUrl(const QString &path, QObject *context, CloudAnswer answer)
{
    if (path.isEmpty()) {
        answer(QString(), false);
        return;
    }
    launch(context, resolveCachedCloudUrl(path, QPointer<QObject>(context), std::move(answer)));
}

bool claimFreshLookup(const QString &key)
{
    auto &keys = freshLookups();
    if (keys.contains(key))
        return false;
    // A claim is not given back when the lookup ends, whatever its outcome; only resetFreshLookups
    // removes it.
    keys.insert(key);
    return true;
}

void resetFreshLookups()
{
    freshLookups().clear();
}

} // namespace image_url_resolver

} // namespace tovra
