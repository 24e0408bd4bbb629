#include "features/community/data/cm_create_post_service.h"

#include "core/json/json_reader.h"
#include "features/community/data/cm_backend_call.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_profile_records.h"
#include "platform/storage_client/storage_client.h"
#include "shared/config/config.h"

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

QString contentTypeOf(const MediaFile &file, bool recompressed)
{
    if (recompressed)
        return QStringLiteral("image/jpeg");
    const QString extension = file.extension.value_or(QString()).toLower();
    if (extension == u"png" || extension == u"gif" || extension == u"webp")
        return QStringLiteral("image/") + extension;
    return QStringLiteral("image/jpeg");
}

} // namespace

CmPostAuthorFields cmCurrentPostAuthor()
{
    const CmUserData &user = cmUser();
    if (!user.userInfo() || !user.profile())
        throw std::runtime_error("The community user is not ready.");
    const CmProfile profile = CmProfile::fromMap(user.profile()->raw);
    return {.fullName = user.userInfo()->fullName,
            .nickname = user.nickname(),
            .avatarUrl = user.avatarUrl(),
            .ownedPageId = profile.ownedPageId};
}

CmCreatePostServiceImpl::CmCreatePostServiceImpl()
    : m_url(Config::baseUrl() + QStringLiteral("community/posts"))
{}

QCoro::Task<CmPost> CmCreatePostServiceImpl::createPost(CmNewPost post)
{
    nlohmann::ordered_json body = cmCreatePostBody(cmCurrentPostAuthor(), post);
    QString url = m_url;
    auto sending = backendSend(std::move(url), HTTPMethodAPI::post, {.body = std::move(body)});
    const nlohmann::ordered_json data = co_await std::move(sending);
    if (!data.is_object())
        throw json::JsonFormatError("create post: expected a map");
    co_return CmPost::fromJson(data);
}

int CmStorageService::compressionQuality(qint64 size)
{
    if (size <= 0)
        return 100;
    return int(100.0 - double(size - kCompressAbove) / double(size) * 100.0);
}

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
    const bool recompress = !gif && file.size > kCompressAbove;
    if (recompress)
        bytes = compressed(bytes, compressionQuality(file.size));
    const QString path =
        QStringLiteral("community/post/") + userId + QLatin1Char('/') + QString::number(m_nowMs());
    StorageClient &storage = m_storage();
    auto uploading = storage.upload(path, std::move(bytes), contentTypeOf(file, recompress));
    co_await std::move(uploading);
    auto addressing = storage.downloadUrl(path);
    const QString url = co_await std::move(addressing);
    co_return url;
}

void setCommunityStorage(std::function<StorageClient &()> storage)
{
    storageProvider() = std::move(storage);
}

const std::function<StorageClient &()> &communityStorage()
{
    return storageProvider();
}

} // namespace tovra::community
