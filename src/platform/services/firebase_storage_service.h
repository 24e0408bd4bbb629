#pragma once

#include <QCoroTask>
#include <QString>

namespace tovra {

class StorageClient;

/// Turns storage paths into download addresses.
class FirebaseStorageService
{
public:
    explicit FirebaseStorageService(StorageClient &client);

    [[nodiscard]] QCoro::Task<QString> getDownloadURL(QString path);
    /// The logo of `symbol`: stocks/images/<symbol>.png.
    [[nodiscard]] QCoro::Task<QString> getImagesStockUrl(QString symbol);

    [[nodiscard]] static QString stockImagePath(const QString &symbol);

private:
    StorageClient &m_client;
};

} // namespace tovra
