/*
 * Asks the storage client for download addresses, either for a given path or for one built from a
 * stock symbol.
 */
#include "platform/services/firebase_storage_service.h"

#include "platform/storage_client/storage_client.h"

namespace tovra {

FirebaseStorageService::FirebaseStorageService(StorageClient &client) : m_client(client) {}

QString FirebaseStorageService::stockImagePath(const QString &symbol)
{
    // The symbol is inserted unchanged: ABC gives stocks/images/ABC.png.
    return QStringLiteral("stocks/images/") + symbol + QStringLiteral(".png");
}

QCoro::Task<QString> FirebaseStorageService::getDownloadURL(QString path)
{
    co_return co_await m_client.downloadUrl(path);
}

QCoro::Task<QString> FirebaseStorageService::getImagesStockUrl(QString symbol)
{
    co_return co_await m_client.downloadUrl(stockImagePath(symbol));
}

} // namespace tovra
