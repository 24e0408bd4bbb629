#pragma once

#include "core/registry/per_request.h"
#include "features/community/data/cm_create_post_body.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace tovra {
class StorageClient;
}

namespace tovra::community {

/// The community's uploads to file storage: post pictures under "community/post/{uid}/{ms}",
/// and a room's pictures, one avatar and one banner object per user that every later upload
/// replaces.
class CmStorageService
{
public:
    virtual ~CmStorageService() = default;

    /// The download address of the uploaded picture. A GIF over 1 MiB is refused; any other
    /// picture over 2 MiB is compressed first (`compressionQuality`).
    [[nodiscard]] virtual QCoro::Task<QString> uploadImage(MediaFile file, QString userId) = 0;
    /// The stored avatar's download address; the file is scaled to at most 300 pixels a side.
    [[nodiscard]] virtual QCoro::Task<QString> uploadRoomAvatar(QString filePath,
                                                                QString userId) = 0;
    /// As the avatar, at most 900 pixels a side.
    [[nodiscard]] virtual QCoro::Task<QString> uploadRoomBanner(QString filePath,
                                                                QString userId) = 0;

    static constexpr qint64 kMaxGifBytes = 1024 * 1024;
    static constexpr qint64 kCompressAbove = 2 * 1024 * 1024;
    /// 100 − (size − 2 MiB) / size × 100, cut to an integer.
    [[nodiscard]] static int compressionQuality(qint64 size);
};

PerRequest registryKind(const CmStorageService *);

class CmStorageServiceImpl final : public CmStorageService
{
public:
    using Storage = std::function<StorageClient &()>;
    using Clock = std::function<qint64()>;

    /// Without a clock the system time is used.
    explicit CmStorageServiceImpl(Storage storage, Clock nowMs = {});

    [[nodiscard]] QCoro::Task<QString> uploadImage(MediaFile file, QString userId) override;
    [[nodiscard]] QCoro::Task<QString> uploadRoomAvatar(QString filePath, QString userId) override;
    [[nodiscard]] QCoro::Task<QString> uploadRoomBanner(QString filePath, QString userId) override;

    /// "community/room/<user id>-avatar" or "-banner".
    [[nodiscard]] static QString roomPicturePath(const QString &userId, bool banner);

private:
    [[nodiscard]] QCoro::Task<QString> uploadRoomPicture(QString filePath, QString objectPath,
                                                         int maxSide);
    [[nodiscard]] QCoro::Task<QString> store(QString path, QByteArray bytes, QString contentType);

    Storage m_storage;
    Clock m_nowMs;
};

/// The file storage the community uploads to; set by the application.
void setCommunityStorage(std::function<StorageClient &()> storage);
[[nodiscard]] const std::function<StorageClient &()> &communityStorage();

} // namespace tovra::community
