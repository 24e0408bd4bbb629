/*
 * Scales a chosen picture file, stores it as JPEG under a path made from the user's id, and
 * returns its download address. Both public uploads differ only in path and size limit and meet in
 * `upload`. The storage client comes from a provider that the application has to set before
 * `communityStorageClient` is called.
 */
#include "features/community/data/cm_room_storage.h"

#include "platform/storage_client/storage_client.h"

#include <QBuffer>
#include <QImage>

#include <stdexcept>

namespace tovra::community {

namespace {

// A function-local static is built on first use, so the provider can be set at any point of
// start-up.
std::function<StorageClient &()> &roomStorageProvider()
{
    static std::function<StorageClient &()> provider;
    return provider;
}

/// The picture as JPEG, scaled down to fit `maxSide`; a file that is no picture is refused.
QByteArray roomScaledJpeg(const QString &filePath, int maxSide)
{
    QImage image(filePath);
    if (image.isNull())
        throw std::runtime_error("the chosen file is not a picture");
    // Only shrinks, keeping the proportions: with a limit of 300, 600×400 becomes 300×200, while
    // 200×100 keeps its size. Either way the picture is encoded anew as JPEG.
    if (image.width() > maxSide || image.height() > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

} // namespace

void setCommunityStorageClient(std::function<StorageClient &()> provider)
{
    roomStorageProvider() = std::move(provider);
}

// Asks the provider at each call, so a provider set later takes effect with the next call.
StorageClient &communityStorageClient()
{
    if (!roomStorageProvider())
        throw std::runtime_error("no file storage client");
    return roomStorageProvider()();
}

CmStorageServiceImpl::CmStorageServiceImpl(StorageClient &client) : m_client(client) {}

QString CmStorageServiceImpl::roomPicturePath(const QString &userId, bool banner)
{
    return QStringLiteral("community/room/") + userId +
           (banner ? QStringLiteral("-banner") : QStringLiteral("-avatar"));
}

QCoro::Task<QString> CmStorageServiceImpl::uploadRoomAvatar(QString filePath, QString userId)
{
    return upload(std::move(filePath), roomPicturePath(userId, false), 300);
}

QCoro::Task<QString> CmStorageServiceImpl::uploadRoomBanner(QString filePath, QString userId)
{
    return upload(std::move(filePath), roomPicturePath(userId, true), 900);
}

QCoro::Task<QString> CmStorageServiceImpl::upload(QString filePath, QString objectPath, int maxSide)
{
    // Taken before the first wait; from then on the coroutine uses only its own variables, and
    // only the client has to outlive the upload.
    StorageClient &client = m_client;
    QByteArray bytes = roomScaledJpeg(filePath, maxSide);
    auto uploading = client.upload(objectPath, std::move(bytes), QStringLiteral("image/jpeg"));
    co_await std::move(uploading);
    // Asked for only after the upload has finished, because the address belongs to the object just
    // stored.
    auto addressing = client.downloadUrl(objectPath);
    const QString url = co_await std::move(addressing);
    co_return url;
}

} // namespace tovra::community
