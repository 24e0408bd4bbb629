#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace tovra {
class StorageClient;
}

namespace tovra::community {

/// Puts a room's pictures into file storage. Each user has one avatar and one banner object,
/// which every later upload replaces.
class CmStorageService
{
public:
    virtual ~CmStorageService() = default;

    /// The stored avatar's download address; the file is scaled to at most 300 pixels a side.
    [[nodiscard]] virtual QCoro::Task<QString> uploadRoomAvatar(QString filePath,
                                                                QString userId) = 0;
    /// As the avatar, at most 900 pixels a side.
    [[nodiscard]] virtual QCoro::Task<QString> uploadRoomBanner(QString filePath,
                                                                QString userId) = 0;
};

class CmStorageServiceImpl final : public CmStorageService
{
public:
    explicit CmStorageServiceImpl(StorageClient &client);

    [[nodiscard]] QCoro::Task<QString> uploadRoomAvatar(QString filePath, QString userId) override;
    [[nodiscard]] QCoro::Task<QString> uploadRoomBanner(QString filePath, QString userId) override;

    /// "community/room/<user id>-avatar" or "-banner".
    [[nodiscard]] static QString roomPicturePath(const QString &userId, bool banner);

private:
    [[nodiscard]] QCoro::Task<QString> upload(QString filePath, QString objectPath, int maxSide);

    StorageClient &m_client;
};

/// The storage client the community's uploads use; set by the application.
void setCommunityStorageClient(std::function<StorageClient &()> provider);
[[nodiscard]] StorageClient &communityStorageClient();

} // namespace tovra::community
