#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>

namespace tovra {

/// What storage says of one stored object.
struct StorageMetadata
{
    QString name;
    QString bucket;
    QString contentType;
    qint64 size = 0;
    QString md5Hash;
    QString timeCreated;
    QString updated;
    QStringList downloadTokens;
};

/// File storage over its REST v0 shapes. Object paths are encoded as one component, so a
/// path can never leave the bucket's object space. Failures are `DocumentException`s
/// ("not-found", "permission-denied", …).
class StorageClient
{
public:
    using IdTokenProvider = std::function<QCoro::Task<QString>(bool forceRefresh)>;

    /// `storageUrl` is the root that "/v0/b/<bucket>/o" hangs under.
    StorageClient(QString storageUrl, QString bucket, IdTokenProvider idToken);

    [[nodiscard]] QCoro::Task<StorageMetadata> upload(QString path, QByteArray bytes,
                                                      QString contentType);
    [[nodiscard]] QCoro::Task<StorageMetadata> metadata(QString path);
    /// The address that downloads the object with its download token.
    [[nodiscard]] QCoro::Task<QString> downloadUrl(QString path);
    [[nodiscard]] QCoro::Task<QByteArray> download(QString path);
    [[nodiscard]] QCoro::Task<> remove(QString path);

    /// "<root>/v0/b/<bucket>/o/<path as one encoded component>"
    [[nodiscard]] QString objectUrl(const QString &path) const;

private:
    [[nodiscard]] QCoro::Task<QByteArray> call(QByteArray method, QString url,
                                               std::optional<QByteArray> body, QString contentType);

    QString m_root;
    QString m_bucket;
    IdTokenProvider m_idToken;
};

} // namespace tovra
