/*
 * Loads, decodes and caches pictures by URL, merging equal requests. `load` answers a memory hit
 * at once; otherwise it opens a pending entry under the request's key, which goes through fromDisk
 * and fromNetwork as needed and ends in `finish`, where the entry is removed, the picture cached
 * and the waiters called. Worker threads get copies of the request and bytes and a share of the
 * disk cache, not the loader itself. The destructor relies on this when it cuts the signals and
 * waits for the workers.
 */
#include "widgets/images/network_image_loader.h"

#include "core/freed_memory.h"
#include "widgets/images/image_disk_cache.h"
#include "widgets/images/image_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QtConcurrentRun>

#include <cmath>
#include <utility>

namespace tovra {

namespace {
constexpr qint64 kImageDiskLimit = 200LL * 1024 * 1024;
// Decoded pictures kept for reuse: about ten screen-wide pictures and the small logos. The
// widgets showing a picture, and those a few screens from the view, hold their own copy; the
// cache serves what comes back from farther, and a long feed's pictures fill it to its bound.
constexpr int kImageMemoryLimitKb = 8 * 1024;
constexpr int kImageTimeoutMs = 30000;

NetworkImageLoader *&sharedImageLoader()
{
    static NetworkImageLoader *loader = nullptr;
    return loader;
}

// Kept apart from the shared slot so that a loader installed through setShared, which belongs to
// its caller, is not deleted at exit.
NetworkImageLoader *&ownedImageLoader()
{
    static NetworkImageLoader *loader = nullptr;
    return loader;
}

// Runs while the application object still stands: its children would be deleted only after it
// has torn down the event machinery that replies in flight report through.
void deleteOwnedImageLoader()
{
    delete std::exchange(ownedImageLoader(), nullptr);
}

/// The format the bytes' signature names, or none. A reader told nothing asks every image
/// plug-in in turn, and so loads them all.
QByteArray imageFormatOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (bytes.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (bytes.startsWith("GIF8"))
        return "gif";
    // RIFF is a container that other kinds of file use too (WAV for one), so the type at bytes 8
    // to 11 has to match as well.
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return "webp";
    // Leading white space is allowed before the tag. An `<svg` that follows an XML prolog must
    // begin within these 1024 bytes, or no format is named.
    const QByteArray head = bytes.left(1024).trimmed();
    if (head.startsWith("<svg") || (head.startsWith("<?xml") && head.contains("<svg")))
        return "svg";
    return {};
}
} // namespace

QImage decodeImage(const QByteArray &bytes, int maxWidth, QSize cover)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, imageFormatOf(bytes));
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    // When the header gives no usable size, no scale can be worked out and the picture is decoded
    // as it is.
    if (natural.isValid() && !natural.isEmpty()) {
        double scale = 1;
        if (maxWidth > 0)
            scale = std::min(scale, double(maxWidth) / natural.width());
        // The larger of the two ratios makes both sides reach the box, and the smaller of that and
        // the width limit wins. A 4000x2000 picture with maxWidth 1000 starts at 0.25; a cover of
        // 300x250 gives max(0.075, 0.125) = 0.125, so it is decoded at 500x250.
        if (!cover.isEmpty())
            scale = std::min(scale, std::max(double(cover.width()) / natural.width(),
                                             double(cover.height()) / natural.height()));
        // Scales down only. Rounding up keeps a fraction of a pixel from leaving the box
        // uncovered, and the floor of 1 keeps a very thin picture from losing a side.
        if (scale < 1)
            reader.setScaledSize(QSize(std::max(1, int(std::ceil(natural.width() * scale))),
                                       std::max(1, int(std::ceil(natural.height() * scale)))));
    }
    return atScreenDepth(reader.read());
}

NetworkImageLoader::NetworkImageLoader(std::shared_ptr<ImageDiskCache> disk, QObject *parent)
    : QObject(parent)
    , m_disk(std::move(disk))
    , m_network(new QNetworkAccessManager(this))
    , m_memory(kImageMemoryLimitKb)
{
    // Redirects are followed, but not from https to http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    trimWhenPagesGo(this, [this] { dropUnshownImages(); });
}

NetworkImageLoader::~NetworkImageLoader()
{
    // Nothing it started runs on after it: a disk read or a decode still in the pool would
    // report to a deleted loader.
    for (QFutureWatcherBase *watcher :
         findChildren<QFutureWatcherBase *>(Qt::FindDirectChildrenOnly)) {
        watcher->disconnect(this);
        watcher->waitForFinished();
    }
    for (QNetworkReply *reply : m_network->findChildren<QNetworkReply *>()) {
        // abort() emits `finished`, so the reply is disconnected first; otherwise its handler
        // would run on a loader that is being destroyed.
        reply->disconnect(this);
        reply->abort();
    }
    // Another loader may have been installed since; its slot is then left alone.
    if (sharedImageLoader() == this)
        sharedImageLoader() = nullptr;
}

NetworkImageLoader &NetworkImageLoader::shared()
{
    auto *&loader = sharedImageLoader();
    if (!loader) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                            QStringLiteral("/images");
        loader = new NetworkImageLoader(std::make_shared<ImageDiskCache>(dir, kImageDiskLimit));
        ownedImageLoader() = loader;
        qAddPostRoutine(deleteOwnedImageLoader);
    }
    return *loader;
}

void NetworkImageLoader::setShared(NetworkImageLoader *loader)
{
    sharedImageLoader() = loader;
}

QString NetworkImageLoader::memoryKey(const ImageRequest &request)
{
    // A key set by the caller stands alone: requests that share it share one picture, even if
    // their URLs or sizes differ.
    if (!request.cacheKey.isEmpty())
        return request.cacheKey;
    // URL "u" with maxWidth 200 and a 40x30 cover gives "u@200#40x30", so each decoded size is
    // cached separately.
    QString key = request.url + QLatin1Char('@') + QString::number(request.maxWidth);
    if (!request.cover.isEmpty())
        key += QStringLiteral("#%1x%2").arg(request.cover.width()).arg(request.cover.height());
    return key;
}

void NetworkImageLoader::clearMemoryCache()
{
    m_memory.clear();
}

void NetworkImageLoader::dropUnshownImages()
{
    // A control that shows an image holds a copy of it: one that only the cache holds is
    // detached.
    for (const QString &key : m_memory.keys()) {
        // keys() returned a list of its own, so removing entries does not disturb the loop.
        if (const QImage *image = m_memory.object(key); image && image->isDetached())
            m_memory.remove(key);
    }
}

void NetworkImageLoader::load(const ImageRequest &request, QObject *context, Callback done)
{
    const QString key = memoryKey(request);
    if (const QImage *hit = m_memory.object(key)) {
        ImageResult result;
        result.image = *hit;
        // A memory hit calls back before `load` returns.
        done(result);
        return;
    }
    auto it = m_pending.find(key);
    if (it != m_pending.end()) {
        // The request already in flight sets the URL, size and disk use for everyone who joins it.
        it->waiters.append(Waiter{context, std::move(done)});
        return;
    }
    // Inserted before the URL is checked, because `finish` finds the callbacks to call through
    // this entry.
    m_pending.insert(key, Pending{request, {Waiter{context, std::move(done)}}});
    const QUrl url(request.url);
    if (request.url.isEmpty() || !url.isValid() || url.isRelative()) {
        finish(key, ImageResult{});
        return;
    }
    if (request.useDiskCache && m_disk)
        fromDisk(key);
    else
        fromNetwork(key);
}

void NetworkImageLoader::fromDisk(const QString &key)
{
    const ImageRequest request = m_pending.value(key).request;
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key] {
        watcher->deleteLater();
        const QImage image = watcher->result();
        // Null stands both for nothing on the disk and for stored bytes that do not decode; either
        // way the network is tried next.
        if (image.isNull()) {
            fromNetwork(key);
            return;
        }
        ImageResult result;
        result.image = image;
        finish(key, result);
    });
    // The future is set after the connection is made, so that a very quick read cannot finish
    // unnoticed.
    watcher->setFuture(QtConcurrent::run([disk = m_disk, request]() -> QImage {
        const auto bytes = disk->read(request.url);
        return bytes ? decodeImage(*bytes, request.maxWidth, request.cover) : QImage();
    }));
}

void NetworkImageLoader::fromNetwork(const QString &key)
{
    const ImageRequest request = m_pending.value(key).request;
    ++m_networkRequests;
    QNetworkRequest get{QUrl(request.url)};
    // Limits the time in which no bytes arrive, not the whole download: a slow but steady one may
    // take longer than 30 seconds.
    get.setTransferTimeout(kImageTimeoutMs);
    QNetworkReply *reply = m_network->get(get);
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, request] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status >= 400) {
            ImageResult failed;
            failed.httpStatus = status;
            failed.fromNetwork = true;
            finish(key, failed);
            return;
        }
        // The reply is read here, on its own thread; the worker gets only the bytes.
        const QByteArray bytes = reply->readAll();
        auto *watcher = new QFutureWatcher<QImage>(this);
        connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key] {
            watcher->deleteLater();
            ImageResult result;
            result.image = watcher->result();
            result.fromNetwork = true;
            finish(key, result);
        });
        const std::shared_ptr<ImageDiskCache> disk = request.useDiskCache ? m_disk : nullptr;
        watcher->setFuture(QtConcurrent::run([disk, request, bytes]() -> QImage {
            QImage image = decodeImage(bytes, request.maxWidth, request.cover);
            // Only what decodes is worth keeping.
            if (disk && !image.isNull())
                disk->store(request.url, bytes);
            return image;
        }));
    });
}

void NetworkImageLoader::finish(const QString &key, const ImageResult &result)
{
    // Taken out before the callbacks run, so one that loads the same key again starts afresh
    // instead of joining a list already being walked.
    const Pending pending = m_pending.take(key);
    if (result.ok()) {
        const qsizetype kb = std::max<qsizetype>(1, result.image.sizeInBytes() / 1024);
        // QCache discards an object that costs more than its limit, so the cost is capped. A
        // 2000x1500 picture at 4 bytes a pixel is 11718 KB; counted as 8192 it is kept, at the
        // price of the others.
        m_memory.insert(key, new QImage(result.image),
                        static_cast<int>(std::min<qsizetype>(kb, kImageMemoryLimitKb)));
    }
    for (const Waiter &waiter : pending.waiters) {
        if (waiter.context)
            waiter.done(result);
    }
}

} // namespace tovra
