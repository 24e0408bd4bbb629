#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tovra {

/// What the image controls need of the preference cache and the file storage. The
/// application fills these at start-up; a missing function behaves as "nothing stored" or
/// "the storage cannot answer".
struct ImageUrlServices
{
    /// The logo address stored for a symbol, or "".
    std::function<QCoro::Task<QString>(QString symbol)> getImageBySymbol;
    std::function<void(const QString &symbol, const QString &url)> cacheCompanyImage;
    /// The download address stored for a storage path, or none.
    std::function<QCoro::Task<std::optional<QString>>(QString path)> getImageFromCloudStorage;
    std::function<void(const QString &path, const QString &url)> saveImageFromCloudStorage;
    /// The download address of "stocks/images/<symbol>.png"; throws when unreadable.
    std::function<QCoro::Task<QString>(QString symbol)> getImagesStockUrl;
    /// The download address of any storage path; throws when unreadable.
    std::function<QCoro::Task<QString>(QString path)> getDownloadURL;
};

[[nodiscard]] ImageUrlServices &imageUrlServices();
void setImageUrlServices(ImageUrlServices services);

class CacheService;
class FirebaseStorageService;

/// The services over the preference cache and the file storage; both must outlive their use.
[[nodiscard]] ImageUrlServices platformImageUrlServices(CacheService &cache,
                                                        FirebaseStorageService &storage);

} // namespace tovra
