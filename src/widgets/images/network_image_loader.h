#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace tovra {

class ImageDiskCache;

struct ImageRequest
{
    QString url;
    bool useDiskCache = true;
    /// Decoded no wider than this (0 = natural size).
    int maxWidth = 0;
    /// Memory-cache key; the URL, width and cover box when empty.
    QString cacheKey;
    /// Decoded no larger than it takes to cover a box of this many pixels, whatever the fit it is
    /// drawn with (empty = natural size).
    QSize cover;
};

struct ImageResult
{
    QImage image;
    /// The HTTP status of a refused download (0 when the failure was not an HTTP answer).
    int httpStatus = 0;
    bool fromNetwork = false;
    [[nodiscard]] bool ok() const { return !image.isNull(); }
    [[nodiscard]] bool isHttpError() const { return httpStatus >= 400; }
};

/// Loads images by URL: memory cache, then the disk cache, then the network. Reading the disk
/// and decoding run on worker threads; callbacks come back on the UI thread, and only while
/// their context object lives. Equal requests in flight share one download.
class NetworkImageLoader final : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(const ImageResult &result)>;

    NetworkImageLoader(std::shared_ptr<ImageDiskCache> disk, QObject *parent = nullptr);
    ~NetworkImageLoader() override;

    /// The application's loader; created on first use with a disk cache in the cache folder.
    static NetworkImageLoader &shared();
    /// Replaces the application's loader (tests); the caller keeps ownership.
    static void setShared(NetworkImageLoader *loader);

    void load(const ImageRequest &request, QObject *context, Callback done);
    /// Empties the in-memory images (not the disk).
    void clearMemoryCache();
    /// Lets go of the in-memory images that nothing shows any more; done each time a page has
    /// gone, so that a page's pictures do not stay after it. A page opened again reads them
    /// from the disk.
    void dropUnshownImages();

    [[nodiscard]] int networkRequestCount() const { return m_networkRequests; }
    [[nodiscard]] int memoryCacheCount() const { return m_memory.count(); }
    [[nodiscard]] ImageDiskCache *diskCache() const { return m_disk.get(); }

private:
    struct Waiter
    {
        QPointer<QObject> context;
        Callback done;
    };
    struct Pending
    {
        ImageRequest request;
        QList<Waiter> waiters;
    };

    void fromDisk(const QString &key);
    void fromNetwork(const QString &key);
    void finish(const QString &key, const ImageResult &result);
    [[nodiscard]] static QString memoryKey(const ImageRequest &request);

    std::shared_ptr<ImageDiskCache> m_disk;
    QNetworkAccessManager *m_network = nullptr;
    QCache<QString, QImage> m_memory;
    QHash<QString, Pending> m_pending;
    int m_networkRequests = 0;
};

/// Decodes image bytes at 8 bits a channel, scaled down to `maxWidth` when wider (0 = natural
/// size) and to the smallest size that still covers `cover` (empty = natural size). Thread-safe.
[[nodiscard]] QImage decodeImage(const QByteArray &bytes, int maxWidth, QSize cover = {});

} // namespace tovra
