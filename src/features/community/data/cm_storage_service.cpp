/*
 * Prepares pictures for file storage and uploads them: post pictures as they are or recompressed,
 * room pictures scaled to JPEG. Reading, checking and encoding run synchronously in the caller, so
 * a refused or unreadable file throws from the call itself, before a task exists. Everything then
 * goes through `store`, which uploads the bytes and fetches the download address.
 */
#include "features/community/data/cm_storage_service.h"

#include "platform/storage_client/storage_client.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <stdexcept>

namespace tovra::community {

namespace {

std::function<StorageClient &()> &storageProvider()
{
    static std::function<StorageClient &()> provider;
    return provider;
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The picture cannot be read.");
    return file.readAll();
}

QByteArray compressed(const QByteArray &bytes, int quality)
{
    QBuffer source;
    source.setData(bytes);
    QImageReader reader(&source);
    // Turns the pixels as the file's orientation tag says. The new JPEG does not carry that tag,
    // so without this a photo taken sideways would be shown sideways.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("The picture cannot be read.");
    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    image.save(&target, "JPEG", quality);
    return out;
}

// Recompressed bytes are JPEG whatever the file name says, so that case comes first: a 3 MiB "png"
// is sent as image/jpeg, a small "PNG" as image/png. A missing or other extension counts as JPEG.
QString contentTypeOf(const MediaFile &file, bool recompressed)
{
    if (recompressed)
        return QStringLiteral("image/jpeg");
    const QString extension = file.extension.value_or(QString()).toLower();
    if (extension == u"png" || extension == u"gif" || extension == u"webp")
        return QStringLiteral("image/") + extension;
    return QStringLiteral("image/jpeg");
}

/// The picture as JPEG, scaled down to fit `maxSide`; a file that is no picture is refused.
QByteArray scaledJpeg(const QString &filePath, int maxSide)
{
    QImage image(filePath);
    if (image.isNull())
        throw std::runtime_error("the chosen file is not a picture");
    if (image.width() > maxSide || image.height() > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

} // namespace

// For 4 MiB this gives 100 − 2/4 × 100 = 50, for 3 MiB 66 and for 8 MiB 25. It is meant for sizes
// above `kCompressAbove`: 1 MiB would give 200, beyond the 0 to 100 that Qt takes as quality.
int CmStorageService::compressionQuality(qint64 size)
{
    if (size <= 0)
        return 100;
    return int(100.0 - double(size - kCompressAbove) / double(size) * 100.0);
}

// The storage function is kept and called at each upload, so an empty one shows up only then, as
// `std::bad_function_call`.
CmStorageServiceImpl::CmStorageServiceImpl(Storage storage, Clock nowMs)
    : m_storage(std::move(storage))
    , m_nowMs(nowMs ? std::move(nowMs) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{}

QCoro::Task<QString> CmStorageServiceImpl::uploadImage(MediaFile file, QString userId)
{
    const bool gif = file.extension.value_or(QString()).toLower() == u"gif";
    if (gif && file.size > kMaxGifBytes)
        throw std::runtime_error("The GIF file is too large.");
    QByteArray bytes = readWhole(file.path);
    // A GIF is never recompressed, since encoding it as JPEG would leave a single still frame; the
    // size limit above stands in for that. Both comparisons are strict, so exactly 1 MiB or 2 MiB
    // still passes unchanged.
    const bool recompress = !gif && file.size > kCompressAbove;
    if (recompress)
        bytes = compressed(bytes, compressionQuality(file.size));
    // The clock's milliseconds form the last part, as in "community/post/u7/1234", so later
    // pictures of a user do not replace earlier ones as they do for rooms.
    const QString path =
        QStringLiteral("community/post/") + userId + QLatin1Char('/') + QString::number(m_nowMs());
    return store(path, std::move(bytes), contentTypeOf(file, recompress));
}

QString CmStorageServiceImpl::roomPicturePath(const QString &userId, bool banner)
{
    return QStringLiteral("community/room/") + userId +
           (banner ? QStringLiteral("-banner") : QStringLiteral("-avatar"));
}

QCoro::Task<QString> CmStorageServiceImpl::uploadRoomAvatar(QString filePath, QString userId)
{
    return uploadRoomPicture(std::move(filePath), roomPicturePath(userId, false), 300);
}

QCoro::Task<QString> CmStorageServiceImpl::uploadRoomBanner(QString filePath, QString userId)
{
    return uploadRoomPicture(std::move(filePath), roomPicturePath(userId, true), 900);
}

QCoro::Task<QString> CmStorageServiceImpl::uploadRoomPicture(QString filePath, QString objectPath,
                                                             int maxSide)
{
    return store(std::move(objectPath), scaledJpeg(filePath, maxSide),
                 QStringLiteral("image/jpeg"));
}

QCoro::Task<QString> CmStorageServiceImpl::store(QString path, QByteArray bytes,
                                                 QString contentType)
{
    // The client is fetched before the first wait, and the service itself is not used afterwards.
    StorageClient &storage = m_storage();
    auto uploading = storage.upload(path, std::move(bytes), std::move(contentType));
    co_await std::move(uploading);
    auto addressing = storage.downloadUrl(path);
    const QString url = co_await std::move(addressing);
    co_return url;
}

void setCommunityStorage(std::function<StorageClient &()> storage)
{
    storageProvider() = std::move(storage);
}

// The function may still be empty if the application has not set it. A service built from it keeps
// a copy, so a later `setCommunityStorage` does not reach that service.
const std::function<StorageClient &()> &communityStorage()
{
    return storageProvider();
}

} // namespace tovra::community
