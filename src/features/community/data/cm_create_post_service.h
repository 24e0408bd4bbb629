#pragma once

#include "features/community/data/cm_create_post_body.h"
#include "features/community/data/cm_post.h"

#include <QCoroTask>

#include <functional>

namespace tovra {
class StorageClient;
}

namespace tovra::community {

/// Creates posts: POST "posts" at the community's backend address.
class CmCreatePostService
{
public:
    virtual ~CmCreatePostService() = default;

    /// The author comes from the community user; without account information or a community
    /// profile it fails before anything is sent. The answer must be a post.
    [[nodiscard]] virtual QCoro::Task<CmPost> createPost(CmNewPost post) = 0;
};

class CmCreatePostServiceImpl final : public CmCreatePostService
{
public:
    CmCreatePostServiceImpl();

    [[nodiscard]] QCoro::Task<CmPost> createPost(CmNewPost post) override;

private:
    QString m_url;
};

/// The author fields of the signed-in community user; throws without account information or
/// community profile.
[[nodiscard]] CmPostAuthorFields cmCurrentPostAuthor();

/// Uploads post pictures under "community/post/{uid}/{ms}".
class CmStorageService
{
public:
    virtual ~CmStorageService() = default;

    /// The download address of the uploaded picture. A GIF over 1 MiB is refused; any other
    /// picture over 2 MiB is compressed first (`compressionQuality`).
    [[nodiscard]] virtual QCoro::Task<QString> uploadImage(MediaFile file, QString userId) = 0;

    static constexpr qint64 kMaxGifBytes = 1024 * 1024;
    static constexpr qint64 kCompressAbove = 2 * 1024 * 1024;
    /// 100 − (size − 2 MiB) / size × 100, cut to an integer.
    [[nodiscard]] static int compressionQuality(qint64 size);
};

class CmStorageServiceImpl final : public CmStorageService
{
public:
    using Storage = std::function<StorageClient &()>;
    using Clock = std::function<qint64()>;

    /// Without a clock the system time is used.
    explicit CmStorageServiceImpl(Storage storage, Clock nowMs = {});

    [[nodiscard]] QCoro::Task<QString> uploadImage(MediaFile file, QString userId) override;

private:
    Storage m_storage;
    Clock m_nowMs;
};

/// The file storage the community uploads to; set by the application.
void setCommunityStorage(std::function<StorageClient &()> storage);
[[nodiscard]] const std::function<StorageClient &()> &communityStorage();

} // namespace tovra::community
